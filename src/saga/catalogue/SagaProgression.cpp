/*
 * Answers the saga map's questions about the player's position: last unlocked level, next pickup,
 * next boss. RefreshLevelInfo copies the position from the progress into members, and several
 * methods read those members, so it must be called again after the progress changes. Pickups above
 * a level's own come from the pickup provider. The boss search instead starts from the current run
 * and walks the catalogue.
 */
#include "saga/catalogue/SagaProgression.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Saga {

namespace {

// Each step may be null, for instance outside a run, and then the result is null rather than an
// exception.
std::shared_ptr<Run::StartRunInfo> LocatedRun() {
    auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    auto* run = runInfo ? runInfo->CurrentRun() : nullptr;
    return run ? run->StartRunInfo() : nullptr;
}

}  // namespace

PlayerSagaMapController::PlayerSagaMapController(TweakData tweakData, std::shared_ptr<const LevelCatalogue> levels,
                                                 std::shared_ptr<ProgressProvider> progress,
                                                 std::shared_ptr<SagaPickupProvider> sagaPickupProvider,
                                                 CurrentRun currentRun)
    : m_tweakData(std::move(tweakData)),
      m_levelResources(std::move(levels)),
      m_playerProgress(std::move(progress)),
      m_sagaPickupProvider(std::move(sagaPickupProvider)),
      m_currentRun(currentRun ? std::move(currentRun) : CurrentRun(LocatedRun)) {
    if (!m_levelResources) throw Runtime::ArgumentNullException("levelResources");
    if (!m_playerProgress) throw Runtime::ArgumentNullException("playerProgress");
    // Has to follow the null checks, since it dereferences both pointers.
    RefreshLevelInfo();
}

bool PlayerSagaMapController::HideSagaMap() {
    auto tweak = m_tweakData ? m_tweakData() : nullptr;
    return tweak ? tweak->ShouldPlaySagaLevelsFromStartScreen : false;
}

Level::LevelType PlayerSagaMapController::LastUnlockedLevelType() {
    // Normal is also the answer while no level data has been read.
    if (!m_lastUnlockedLevelData || !m_lastUnlockedLevelData->LevelProxy) return Level::LevelType::Normal;
    return m_lastUnlockedLevelData->LevelProxy->GetLevelType();
}

void PlayerSagaMapController::RefreshLevelInfo() {
    auto progress = m_playerProgress->Value();
    // Without progress the values of the last successful refresh stay in place.
    if (!progress) return;
    m_lastUnlockedLevelNumber = progress->LastLevelUnlocked();
    const LevelData* data = m_levelResources->GetLevelDataForTotalLevelNumber(m_lastUnlockedLevelNumber);
    // The data is copied, so later reads do not depend on the catalogue's pointer.
    m_lastUnlockedLevelData = data ? std::optional<LevelData>(*data) : std::nullopt;
    m_lastPlayableLevel = progress->TotalLevelCountDuringLastSession;
    if (data && data->LevelProxy)
        m_lastUnlockedLevelScore = progress->GetLevelScoreByID(data->LevelProxy->LevelIdentifier());
}

const LevelData* PlayerSagaMapController::GetLevelData(int32_t totalLevelNumber) const {
    return m_levelResources->GetLevelDataForTotalLevelNumber(totalLevelNumber);
}

std::shared_ptr<ChapterDefinition> PlayerSagaMapController::GetChapterDefinitionForLastUnockedLevel() const {
    return m_levelResources->GetChapter(m_lastUnlockedLevelNumber);
}

LevelPickupResult PlayerSagaMapController::TryGetPickupForLevel(int32_t totalLevelNumber) const {
    return m_sagaPickupProvider ? m_sagaPickupProvider->TryGetPickupForLevel(totalLevelNumber) : std::nullopt;
}

std::optional<NextPickup> PlayerSagaMapController::TryGetNextPickup() {
    if (m_lastUnlockedLevelData && m_lastUnlockedLevelData->LevelProxy) {
        // The last unlocked level's own definition wins outright here: the sources are not asked
        // and the collected flag is not checked.
        if (auto own = m_lastUnlockedLevelData->LevelProxy->Metadata().GetFirstOrDefaultPickup())
            return NextPickup{m_lastUnlockedLevelNumber, *own};
    }
    auto tweak = m_tweakData ? m_tweakData() : nullptr;
    const int32_t range =
        tweak ? tweak->LevelPickupSearchRange : Configuration::TweakDataConfiguration{}.LevelPickupSearchRange;
    // The range counts the last unlocked level itself: at level 20 with a range of 5, levels 20 to
    // 24 are searched. Starting there matters because a source may hold a pickup for a level whose
    // definition has none.
    for (int32_t level = m_lastUnlockedLevelNumber; level < m_lastUnlockedLevelNumber + range; ++level) {
        if (auto pickup = TryGetPickupForLevel(level)) return NextPickup{level, *pickup};
    }
    return std::nullopt;
}

bool PlayerSagaMapController::TryGetPreviousLevelWithUnclaimedPickup(const LevelData*& level) const {
    // The output is set before any test, so it can hold a level, or null, even when the result is
    // false.
    level = GetLevelData(m_lastUnlockedLevelNumber - 1);
    if (!level || !level->LevelProxy) return false;
    const auto& metadata = level->LevelProxy->Metadata();
    if (!metadata.GetFirstOrDefaultPickup()) return false;
    auto progress = m_playerProgress->Value();
    auto score = progress ? progress->GetLevelScoreByID(metadata.ID) : nullptr;
    // A level without a score, or a player without progress, counts as unclaimed.
    return !score || !score->PickupCollected;
}

BossType PlayerSagaMapController::GetNextLevelBossType() {
    auto start = m_currentRun ? m_currentRun() : nullptr;
    if (!start || !start->ChapterSettings || !start->LevelDefinition)
        throw Runtime::InvalidOperationException("The next boss is asked for outside a run.");
    return GetNextLevelBossType(*start->ChapterSettings, start->LevelDefinition->ID);
}

// Finds the first boss after the given level, going on through later chapters as needed. In a
// chapter of five levels, a run on the second starts the walk at index 2, the third level.
BossType PlayerSagaMapController::GetNextLevelBossType(const ChapterDefinition& chapter,
                                                       const std::string& levelId) const {
    const ChapterDefinition* current = &chapter;
    // The index in the chapter to walk from: the level after the run's, or past the end.
    size_t from = 0;
    if (const auto* levels = m_levelResources->GetLevels(chapter)) {
        // Stays at the end if the id is not found, so this chapter is skipped and the search goes
        // on with the next one.
        from = levels->Levels.size();
        for (size_t i = 0; i < levels->Levels.size(); ++i) {
            if (levels->Levels[i] && levels->Levels[i]->LevelIdentifier() == levelId) {
                from = i + 1;
                break;
            }
        }
    }
    while (current) {
        if (const auto* levels = m_levelResources->GetLevels(*current)) {
            for (size_t i = from; i < levels->Levels.size(); ++i) {
                const auto* proxy = levels->Levels[i].get();
                if (proxy && proxy->Metadata().BossType != BossType::None) return proxy->Metadata().BossType;
            }
        }
        const ChapterDefinition* next = nullptr;
        for (const auto& candidate : m_levelResources->GetChapters()) {
            // Chapters are followed by number, not by their position in the list. The number rises
            // by one each round, and a gap in the numbering ends the walk.
            if (candidate && candidate->ChapterNumber == current->ChapterNumber + 1) {
                next = candidate.get();
                break;
            }
        }
        current = next;
        // The offset applies to the run's own chapter only; later chapters are searched from their
        // first level.
        from = 0;
    }
    // The fallback when no later level names a boss, as after the last boss of the catalogue.
    return BossType::Brakkel;
}

}  // namespace Brask::Tezra::Saga
