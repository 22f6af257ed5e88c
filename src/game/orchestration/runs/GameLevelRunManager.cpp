/*
 * Assembles the description of a saga level run from the level's loaded definition and a set of
 * optional sources, then launches it. StartLevel drives the path: GetStartRunInfoForLevel loads
 * the definition, may swap it for a clone with an extra room, picks the deck through
 * GetRunDeckProvider and lets the config factory work from the filled description. The sources are
 * the only state, set by the constructor and only read afterwards. An unset source skips its step
 * or gives way to a fallback, except PlaySagaRun, whose absence throws, as do a missing level
 * proxy and a definition that does not load.
 */
#include "game/orchestration/runs/GameLevelRunManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/level/ChapterDefinition.h"
#include "commons/system/ServiceLocator.h"
#include "game/run/setup/PredefinedSagaDecks.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

GameLevelRunManager::GameLevelRunManager(GameLevelRunSources sources) : m_sources(std::move(sources)) {}

void GameLevelRunManager::StartLevel(const SagaLevelData& levelData,
                                     std::shared_ptr<Level::ChapterDefinition> chapterDefinition, int32_t retryCount,
                                     bool shouldGiveBrandedSpell) {
    // Built before the measure starts, so a level that cannot be described throws without leaving
    // a measure open.
    auto startRunInfo =
        GetStartRunInfoForLevel(levelData, std::move(chapterDefinition), retryCount, shouldGiveBrandedSpell);
    if (m_sources.StartMeasure)
        m_sources.StartMeasure("WorldMap", {{"lvl", std::to_string(levelData.TotalLevelNumber)}});
    if (!m_sources.PlaySagaRun) throw Runtime::InvalidOperationException("There is no run entry point.");
    // The false is reuseRunState: a level started here does not take over the state of an earlier
    // run.
    m_sources.PlaySagaRun(std::move(startRunInfo), false);
}

std::shared_ptr<Run::StartRunInfo> GameLevelRunManager::GetStartRunInfoForLevel(
    const SagaLevelData& levelData, std::shared_ptr<Level::ChapterDefinition> chapterDefinition, int32_t retryCount,
    bool shouldGiveBrandedSpell) {
    if (!levelData.LevelProxy) throw Runtime::ArgumentNullException("levelData.LevelProxy");
    auto definition = levelData.LevelProxy->LoadDefinition();
    if (!definition) throw Runtime::InvalidOperationException("The level's definition could not be loaded.");
    std::vector<Run::RunSeed> seeds;
    // Seeded from the loaded definition's ID and the retry count, before an extra room may replace
    // the definition. Without a seed source the list stays empty.
    if (m_sources.RandomSeed) seeds.push_back(m_sources.RandomSeed(definition->ID, retryCount));

    const bool guestBird = m_sources.UnlockedGuestBirdCount && m_sources.UnlockedGuestBirdCount() > 0;
    if (guestBird && m_sources.InjectExtraRoomIfGuestBirdIsUnlocked &&
        m_sources.InjectExtraRoomIfGuestBirdIsUnlocked()) {
        // The chapter is read here, so it may be moved into the description only further down. The
        // local shared pointer keeps the theme alive while the raw pointer is in use; a null theme
        // makes the call below hand back the same definition.
        const auto theme = m_sources.ThemeOfSetting && chapterDefinition
                               ? m_sources.ThemeOfSetting(chapterDefinition->Setting)
                               : nullptr;
        definition = CreateLevelDefinitionWithExtraRoom(definition, theme.get(), levelData.TotalLevelNumber);
    }

    auto info = std::make_shared<Run::StartRunInfo>();
    info->ChapterSettings = std::move(chapterDefinition);
    info->LevelDefinition = std::move(definition);
    info->UseUniqueTowersPerRoom = true;
    info->TotalLevelNumber = levelData.TotalLevelNumber;
    info->RunIndex = levelData.LevelNumberInChapter;
    info->RandomizationSeeds = std::move(seeds);
    info->Mode = Run::RunMode::Regular;
    info->GiveBrandedSpell = shouldGiveBrandedSpell;
    if (m_sources.ServerNow) info->StartRunTime = m_sources.ServerNow();
    info->RunDeckProvider = GetRunDeckProvider(levelData.TotalLevelNumber);
    // Comes last because the factory receives the description itself and can read the fields set
    // above, the deck provider included.
    if (m_sources.RunConfigFactory) info->RunConfig = m_sources.RunConfigFactory->Create(*info);
    return info;
}

// A configuration source that was given wins even if it returns nothing; the service lookup is
// tried only when no such source is set. The result is null when the level has no fixed cards and
// there is no source for the player's own deck.
std::shared_ptr<Run::IRunDeckProvider> GameLevelRunManager::GetRunDeckProvider(int32_t totalLevelNumber) const {
    std::optional<Run::PredefinedSagaLevelDeckConfiguration> configuration;
    if (m_sources.PredefinedDeckConfiguration) {
        configuration = m_sources.PredefinedDeckConfiguration();
    } else if (auto provider = ::ServiceLocator<Run::PredefinedDeckConfigurationProvider>::Service()) {
        configuration = provider->GetConfiguration();
    }
    std::vector<std::string> cards;
    // Only the success of the lookup counts here; the cards are not passed on, as the chosen deck
    // provider is made from the level number alone.
    if (configuration && configuration->TryGetCardsForLevel(totalLevelNumber, cards)) {
        return m_sources.PredefinedRunDeckProvider
                   ? m_sources.PredefinedRunDeckProvider(totalLevelNumber)
                   : Run::PredefinedLevelCardsDeckProviderFactory::CreateRunDeckProvider(totalLevelNumber);
    }
    return m_sources.RunDeckProvider ? m_sources.RunDeckProvider(totalLevelNumber) : nullptr;
}

bool GameLevelRunManager::IsModuleSlot(const Level::Slot& slot) {
    switch (slot.m_type) {
        case Level::TowerType::Small:
        case Level::TowerType::Medium:
        case Level::TowerType::Large:
        case Level::TowerType::ExtraSmall:
        case Level::TowerType::ExtraLarge:
            return true;
        default:
            return false;
    }
}

std::shared_ptr<Level::LevelDefinition> GameLevelRunManager::CreateLevelDefinitionWithExtraRoom(
    std::shared_ptr<Level::LevelDefinition> levelDefinition, const Level::ThemeDefinition* theme,
    int32_t terrainIndex) {
    if (!levelDefinition || theme == nullptr) return levelDefinition;
    const auto& rooms = *levelDefinition->m_roomDefinitions;
    if (rooms.empty()) return levelDefinition;
    const bool boss = levelDefinition->m_bossType != Level::BossType::None;
    // The new room is modelled on the last ordinary room. With a boss and four rooms that is
    // rooms[2]; without a boss it is rooms[3]. A boss level with a single room has only the boss
    // room to copy from.
    const Level::RoomDefinition& reference = boss && rooms.size() >= 2 ? rooms[rooms.size() - 2] : rooms.back();

    const auto& referenceSlots = reference.m_terrainSlots.m_slots;
    const auto preferred = std::count_if(referenceSlots.begin(), referenceSlots.end(), [](const Level::Slot& slot) {
        return IsModuleSlot(slot) && !slot.m_disableSlot;
    });
    // With no enabled module slot to match, each unused terrain would pass the count check below,
    // so the level stays as it is.
    if (preferred == 0) return levelDefinition;

    // The pointers refer to elements of the theme's own list, so the theme must stay unchanged and
    // alive until the chosen terrain has been copied.
    std::vector<const Level::TerrainDefinition*> candidates;
    for (const auto& terrain : theme->Terrains) {
        const bool used = std::any_of(rooms.begin(), rooms.end(), [&](const Level::RoomDefinition& room) {
            return room.m_terrain == terrain.TerrainId;
        });
        if (used) continue;
        const auto& slots = terrain.TerrainSlots.m_slots;
        // Disabled module slots count here, though they did not for the reference room. A chosen
        // terrain may therefore have no enabled module slot, which is why the search for a target
        // slot below can come back empty.
        if (std::count_if(slots.begin(), slots.end(), IsModuleSlot) >= preferred) candidates.push_back(&terrain);
    }
    if (candidates.empty()) return levelDefinition;
    const auto count = static_cast<int32_t>(candidates.size());
    // The double modulo keeps the index in range for negative numbers too: with 3 candidates, 7
    // gives 1, and -1 gives -1, then 2. The same level number and candidate list lead to the same
    // terrain, so a retry gets the same room.
    const Level::TerrainDefinition& chosen = *candidates[((terrainIndex % count) + count) % count];

    Level::RoomDefinition room;
    room.m_difficulty = Commons::System::MinMax(reference.m_difficulty.Min, reference.m_difficulty.Max);
    room.m_terrain = chosen.TerrainId;
    room.m_terrainSlots = chosen.TerrainSlots.Clone();
    room.m_numOfTNT = reference.m_numOfTNT;
    room.MaxFloatingTowersCount = reference.MaxFloatingTowersCount;
    room.m_numOfPig = reference.m_numOfPig;
    room.m_roomFilters = reference.m_roomFilters.Clone();
    // Switched off on the cloned filters, after the copy, so the new room does not take this one
    // over from the reference room.
    room.m_roomFilters.RingOfFire = false;

    auto& newSlots = room.m_terrainSlots.m_slots;
    const auto target = std::find_if(newSlots.begin(), newSlots.end(),
                                     [](const Level::Slot& slot) { return IsModuleSlot(slot) && !slot.m_disableSlot; });
    if (target != newSlots.end()) {
        // Carries tag filters over to a single slot, the first enabled module slot of the new
        // room. Each filtered module slot of the reference room overwrites both lists, so the last
        // one decides.
        for (const auto& slot : referenceSlots) {
            if (!IsModuleSlot(slot) || (slot.m_tagFilter.empty() && slot.m_excludedTagFilter.empty())) continue;
            target->m_tagFilter = slot.m_tagFilter;
            target->m_excludedTagFilter = slot.m_excludedTagFilter;
        }
    }

    // The room goes into a clone, so the definition passed in keeps its rooms.
    auto clone = Level::LevelDefinitionCloner::Clone(*levelDefinition);
    // Four rooms with a boss give index 3, which pushes the boss room to the end; without a boss
    // the index is 4 and the room is appended.
    const int32_t index = boss ? clone->NumRooms() - 1 : clone->NumRooms();
    clone->InsertRoom(index, std::move(room));
    // The clone owns its range.
    if (clone->m_difficulty) {
        // Zero bounds are raised to 1 one by one: 0 to 0 becomes 1 to 1, and 0 to 3 becomes 1 to
        // 3.
        if (clone->m_difficulty->Max == 0) clone->m_difficulty->Max = 1;
        if (clone->m_difficulty->Min == 0) clone->m_difficulty->Min = 1;
    }
    return clone;
}

}  // namespace Brask::Tezra::GameStates
