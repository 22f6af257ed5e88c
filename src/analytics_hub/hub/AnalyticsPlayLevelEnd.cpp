// The hub's level-end builders and the run-end routine that logs "level_finished" with them.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "analytics_hub/apptracker/AppTrackers.h"
#include "analytics_hub/hub/Analytics.h"
#include "analytics_hub/hub/AnalyticsPlaySupport.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/ports/run/RunActionRecording.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/pick_your_flock/PickYourFlockAnalyticsHelper.h"
#include "engine/EngineLoop.h"
#include "engine/routines/Routine.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Object.h"
#include "events/core/daily_challenge/BonusEventManager.h"
#include "events/golden_pig/GoldenPigEvents.h"
#include "game/birds/RunRecords.h"
#include "game/level/LevelDefinitions.h"
#include "game/objects/pigs/FunctionalPig.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/Destructible.h"
#include "game/run/RunConfig.h"
#include "game/run/RunEndedAnalytics.h"
#include "game/run/RunInfo.h"
#include "game/run/RunProgress.h"
#include "game/ports/saga/EnergyServices.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/Exception.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/text/NumberFormatting.h"
#include "saga/catalogue/SagaMapConfigurationExtensions.h"
#include "saga/levels/LevelCatalogue.h"

namespace Brask::Tezra::Analytics::Hub {

using GameStates::RunFinishedEventArgs;
using GameStates::RunFinishedEventType;
using GameStates::StartEventRunInfo;

namespace {

std::string Int(int32_t value) { return std::to_string(value); }

// Gives null until the game data is initialised. Callers then fall back to the values of a
// default-constructed configuration, so a flag has a defined value even that early.
std::shared_ptr<const Configuration::TweakDataConfiguration> Tweak(const PlayerStateServices& services) {
    if (services.GameData && services.GameData->IsInitialized()) return services.GameData->TweakData();
    return nullptr;
}

// Null means that there is no player, no progress or no score for this level. Callers treat these
// cases alike and report zeros.
std::shared_ptr<Player::LevelScore> SavedScore(const PlayerStateServices& services, const std::string& levelId) {
    if (!services.Player) return nullptr;
    auto progress = services.Player->GetProgress();
    return progress ? progress->NewLevelScores.Get(levelId) : nullptr;
}

// Decides in HandleGameRunChange whether the daily or the normal builder fills the outcome fields.
// A new daily run type has to be listed here, or its runs are logged as normal levels.
bool IsDailyRunType(Run::RunType type) {
    return type == Run::RunType::Daily || type == Run::RunType::DailyBoss || type == Run::RunType::DailyPro ||
           type == Run::RunType::DailyProBoss;
}

// Gives null both for a null pointer and for a run that is not an event run, so callers need just
// one check before they read event metadata.
const StartEventRunInfo* AsEventRun(const Run::StartRunInfo* info) {
    return dynamic_cast<const StartEventRunInfo*>(info);
}

// Ties a card template name to the event fields that report it. AbilityUsed may be null, in which
// case SetCommonLevelEndData writes no ability field for that bird.
struct BirdKeys {
    const char* Template;
    const char* Used;
    const char* AbilityUsed;
};

// Template has to equal the name recorded with the shot exactly, since CountShots compares whole
// strings. A bird without a row here gets no usage field of its own.
constexpr BirdKeys kBirdKeys[] = {
    {"DarEzid", "level_bird_korrin_used", "level_bird_korrin_ability_used"},
    {"VudariZizu", "level_bird_zipp_used", "level_bird_zipp_ability_used"},
    {"ZoruDevu", "level_bird_trivo_used", "level_bird_trivo_ability_used"},
    {"RadirEvar", "level_bird_dunmor_used", "level_bird_dunmor_ability_used"},
    {"DazizOvev", "level_bird_wrenna_used", "level_bird_wrenna_ability_used"},
    {"PurpleBird", "level_bird_quilla_used", "level_bird_quilla_ability_used"},
    {"PinkBird", "level_bird_pinka_used", "level_bird_pinka_ability_used"},
    {"GreenBird", "level_bird_porrik_used", "level_bird_porrik_ability_used"},
    {"OrangeBird", "level_bird_pellow_used", "level_bird_pellow_ability_used"},
    {"SnortleyBird", "level_bird_snortley_used", "level_bird_snortley_ability_used"},
    {"LyssaBird", "level_bird_lyssa_used", "level_bird_lyssa_ability_used"},
    {"BrumbleBird", "level_bird_brumble_used", nullptr},
};

// Id is matched against two sources: the spells brought into the run for Selected, and the
// recorded shots for Used. It must be spelled as both of them spell it.
struct SpellKeys {
    const char* Id;
    const char* Selected;
    const char* Used;
};

constexpr SpellKeys kSpellKeys[] = {
    {"MagicDuck", "level_spell_magicDuck_selected", "level_spell_magicDuck_used"},
    {"Blizzard", "level_spell_blizzard_selected", "level_spell_blizzard_used"},
    {"Chili", "level_spell_chili_selected", "level_spell_chili_used"},
    {"PigInflater", "level_spell_pigInflater_selected", "level_spell_pigInflater_used"},
    {"AquilorCaller", "level_spell_aquilor_selected", "level_spell_aquilor_used"},
};

// With abilityOnly set, a shot counts only if its ability was triggered. Three "PinkBird" shots,
// two of them with the ability, give 3 without the flag and 2 with it.
int32_t CountShots(const std::vector<Run::UsedShootableEntry>& shots, const std::string& name, bool abilityOnly) {
    int32_t count = 0;
    for (const auto& shot : shots) {
        if (shot.m_cardTemplateName == name && (!abilityOnly || shot.m_wasAbilityUsed)) ++count;
    }
    return count;
}

}  // namespace

// Fills the fields shared by the normal, daily, arena and event-result builders. Without run
// progress it adds nothing at all. A missing level definition is tolerated: room count and minimum
// card level are then taken as 0.
void Analytics::SetCommonLevelEndData(AnalyticsFields& parameters, const RunFinishedEventArgs& runEnd) {
    if (!runEnd.RunProgress) return;
    const auto& progress = *runEnd.RunProgress;
    const auto services = CurrentServices();
    const auto tweak = Tweak(services);
    const Level::LevelDefinition* level = runEnd.RunInfo ? runEnd.RunInfo->LevelDefinition.get() : nullptr;
    parameters.Add("level_score", Int(progress.GetTotalScore()));
    parameters.Add("level_raw_destruction_score", Int(progress.GetRawDestructionScore()));
    parameters.Add("level_raw_bonus_score", Int(progress.GetRawBonusScore()));
    parameters.Add("level_pigs_popped", Int(progress.PigsPopped));
    parameters.Add("level_spells_used", Int(progress.NumberOfSpellsUsed));
    parameters.Add("level_spells", Int(progress.NumberOfSpellsBroughtIntoRun));
    parameters.Add("level_birds", Int(progress.NumberOfBirdsBroughtIntoRun));
    parameters.Add("level_birds_used", Int(progress.NumberOfBirdsUsed));
    parameters.Add("level_extra_cards_gem", Int(progress.TimesExtraBirdsWasBought));
    parameters.Add("level_extra_cards_free", Int(progress.TimesExtraBirdsWasReceivedForFree));
    parameters.Add("level_extra_cards_token", Int(progress.TimesFreeBirdTokensUsed));
    parameters.Add("level_extra_cards_ad", Int(progress.TimesAdsWasWatched));
    parameters.Add("level_bird_back", Int(progress.TimesGotBirdBack));
    parameters.Add("level_spell_back", Int(progress.TimesGotSpellBack));
    parameters.Add("level_rooms", Int(level ? level->NumRooms() : 0));
    parameters.Add("level_rooms_completed", Int(progress.RoomsCompleted));
    parameters.Add("level_birds_extra", Int(progress.BirdsBought));
    parameters.Add("level_spells_extra", Int(progress.SpellsBought));
    parameters.Add("level_tnt", Int(progress.NumberOfTNT));
    parameters.Add("level_goldenpigs", Int(progress.NumberOfGoldenPigsSpawned));
    parameters.Add("level_goldenpigs_collected", Int(progress.NumberOfGoldenPigsPopped));
    parameters.Add("level_rooms_restart", Int(progress.NumberOfReloadRoomUsed));
    parameters.Add("level_extra_cards_used", Int(progress.NumberOfExtraCardsBroughtIntoRun));
    // The minimum card level is reported only while gate levels are enabled. With the feature off,
    // or without a level, the field is still present and holds 0.
    const bool gateLevels =
        tweak ? tweak->GateLevelsEnabled : Configuration::TweakDataConfiguration().GateLevelsEnabled;
    parameters.Add("level_min_card_level", Int(gateLevels && level ? level->m_minCardLevel : 0));
    // Writes one field per pig type and sums them up on the way: counts of 4 and 2 for two types
    // give those two fields and a level_pigs of 6.
    int32_t pigs = 0;
    for (const auto& [pigType, count] : progress.PigsInRun) {
        parameters.Add("level_pig_" + pigType, Int(count));
        pigs += count;
    }
    parameters.Add("level_pigs", Int(pigs));
    parameters.Add("level_rooms_left", Int((level ? level->NumRooms() : 0) - progress.RoomsCompleted));
    // Room numbers in these field names start at 1, so the entry at index 0 becomes
    // level_birds_used_r1. The value is the number of birds used in that room.
    for (size_t room = 0; room < progress.BirdsUsedInRooms.size(); ++room) {
        parameters.Add("level_birds_used_r" + std::to_string(room + 1),
                       Int(static_cast<int32_t>(progress.BirdsUsedInRooms[room].size())));
    }
    // The same two counts, gifts picked up and gifts in the run, go out under gacha or mystery box
    // names depending on the configuration. Only one pair of names appears in an event.
    const bool gachas = tweak ? tweak->UseGachas : Configuration::TweakDataConfiguration().UseGachas;
    parameters.Add(gachas ? "premium_gacha_collected" : "level_mystery_box_collected",
                   Int(static_cast<int32_t>(progress.GiftsPickedup.size())));
    parameters.Add(gachas ? "premium_gacha_spawned" : "level_mystery_box", Int(progress.GiftsInRun));

    const auto& shots = progress.UsedShootableEntries;
    // Birds are reported even at 0, unlike the spells further down, which get a field only when
    // their count is above 0.
    for (const auto& bird : kBirdKeys) {
        parameters.Add(bird.Used, Int(CountShots(shots, bird.Template, false)));
        if (bird.AbilityUsed) parameters.Add(bird.AbilityUsed, Int(CountShots(shots, bird.Template, true)));
    }

    // The mean flock power of the shots whose bird the player owns as a core bird.
    int64_t powerSum = 0;
    int32_t matched = 0;
    // Goes shot by shot, so a bird fired twice weighs twice. Shots of power 120, 120 and 60 plus
    // one spell give 300 / 3 = 100, because the spell matches no core bird and enters neither the
    // sum nor the count.
    if (services.Player && !shots.empty()) {
        const auto coreBirds = services.Player->GetCards(Cards::CardTypes::CoreBirds);
        auto calculator = services.FlockPower ? services.FlockPower->CreateTotalFlockPowerCalculator() : nullptr;
        for (const auto& shot : shots) {
            for (const auto& card : coreBirds) {
                if (!card || card->CardTemplateIdentifier() != shot.m_cardTemplateName) continue;
                // Without a calculator the shot still counts as matched but adds no power, so the
                // mean comes out as 0.
                powerSum += calculator ? calculator->Calculate(card->CardTemplateIdentifier()) : 0;
                ++matched;
                // Stops at the first matching card, so that a shot is counted once even if the
                // list holds the same template again.
                break;
            }
        }
    }
    // The check on matched avoids a division by zero when no shot belongs to an owned core bird;
    // the field is then 0.
    parameters.Add("average_score_multiplier",
                   Runtime::ToString(matched > 0 ? static_cast<float>(powerSum) / static_cast<float>(matched) : 0.0f));

    // Counts how often the spell was brought along, so two copies of one spell give 2. A spell
    // that was not selected leaves no field.
    for (const auto& spell : kSpellKeys) {
        int32_t selected = 0;
        for (const auto& id : progress.SpellsBroughtIntoRun) selected += id == spell.Id ? 1 : 0;
        if (selected > 0) parameters.Add(spell.Selected, Int(selected));
    }
    for (const auto& spell : kSpellKeys) {
        const int32_t used = CountShots(shots, spell.Id, false);
        if (used > 0) parameters.Add(spell.Used, Int(used));
    }

    parameters.Add("swap_card_total_gems", Int(m_gemsSpentOnDeckChangesThisRun));
    parameters.Add("swap_card_total_swaps", Int(m_deckChangesThisRun));
    // Called with the raw run information, which may be null: the gems spent in this attempt are
    // reported even then, while the seed fields below need the run information itself.
    SetLevelGemsSpentData(parameters, progress, runEnd.RunInfo.get());
    if (runEnd.RunInfo) {
        SetCommonLevelSeedData(parameters, *runEnd.RunInfo);
        SetExtendedLevelSeedData(parameters, *runEnd.RunInfo);
    }
    parameters.Add("level_runconfig", runEnd.Config ? Gameplay::RunConfigHashing::GetConfigHash(*runEnd.Config) : "");
    // The run-end data comes from the shared contexts, which is why HandleGameRunChange clears
    // them only after logging. Without contexts the outcome reason is still set, to an empty text.
    if (m_contexts) {
        Run::RunEndedAnalytics(m_contexts).AddRunEndedData(parameters);
    } else {
        parameters.Set(Run::RunEndedAnalytics::OutcomeReasonField, "");
    }
}

// Produces a JSON object keyed by room index, starting at 0. A room without a terrain id becomes
// null instead of being skipped, so two rooms with "ice" and no id give {"0":"ice","1":null}.
void Analytics::SetRoomTerrainData(AnalyticsFields& parameters, const std::vector<Level::RoomDefinition>& rooms) {
    // The ordered variant keeps insertion order. The default JSON object sorts its keys as text
    // and would put "10" before "2".
    nlohmann::ordered_json terrain = nlohmann::ordered_json::object();
    for (size_t index = 0; index < rooms.size(); ++index) {
        const auto& id = rooms[index].m_terrain;
        terrain[std::to_string(index)] = id.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(id);
    }
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters. The
    // default handler would throw and the event would be lost.
    parameters.Add("room_terrain", terrain.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void Analytics::SetArenaLevelEndData(AnalyticsFields& parameters, const RunFinishedEventArgs& runEnd) {
    parameters.Add("level_stars", Int(runEnd.StarsGained));
    parameters.Add("score_ratio", Runtime::ToStringInvariant(runEnd.ArenaScoreRatio));
    // The ratio alone decides the outcome here, not the event type. Exactly 1.0 is a victory and
    // 0.99 is a fail.
    parameters.Add("level_outcome", runEnd.ArenaScoreRatio >= 1.0f ? "victory" : "fail");
}

void Analytics::SetStartTimeData(AnalyticsFields& parameters, const RunFinishedEventArgs& runEnd) {
    if (runEnd.RunInfo) parameters.Add("time_started", runEnd.RunInfo->StartRunTime.ToString());
}

void Analytics::AddArenaRestartAndReloadCounts(AnalyticsFields& parameters, const RunFinishedEventArgs& runEnd) {
    // The counts that earlier attempts carried over; a missing one counts 0.
    const auto* eventRun = AsEventRun(runEnd.RunInfo.get());
    const GameStates::Metadata none;
    const auto& metadata = eventRun ? eventRun->Metadata : none;
    const int32_t reloads = runEnd.RunProgress ? runEnd.RunProgress->NumberOfReloadRoomUsed : 0;
    // The restart count comes from the metadata alone, while reloads add this attempt to the
    // earlier ones: 2 now and 3 carried over give 5.
    parameters.Add("restart_count", Int(PlaySupport::MetadataInt(metadata, "usedRestartMatchCount")));
    parameters.Add("reload_room_count",
                   Int(reloads + PlaySupport::MetadataInt(metadata, "accumulatedReloadRoomCount")));
}

void Analytics::SetNormalLevelEndData(AnalyticsFields& parameters, const RunFinishedEventArgs& runEnd) {
    const auto services = CurrentServices();
    const Level::LevelDefinition* level = runEnd.RunInfo ? runEnd.RunInfo->LevelDefinition.get() : nullptr;
    // Any ending other than RunCompleted counts as a fail. Boss health is added only for a lost
    // boss level.
    if (runEnd.EventType != RunFinishedEventType::RunCompleted) {
        parameters.Add("level_outcome", "fail");
        if (level && level->m_runType == Run::RunType::Boss)
            parameters.Add("level_boss_health", Int(CalculateBossHealth()));
    } else {
        parameters.Add("level_outcome", "victory");
    }
    parameters.Add("level_stars", Int(runEnd.RunProgress ? runEnd.RunProgress->Stars : 0));
    parameters.Add("level_retry", PlaySupport::BoolText(services.RunInfo && services.RunInfo->Replays() > 0));
    int32_t attemptsNice = 0;
    if (level) {
        // Counts the failures beyond the level's extra TNT threshold, and only while the level has
        // not been completed. With a threshold of 5, 7 failures give 2 and 3 failures give 0;
        // after the first completion the value is 0.
        if (auto score = SavedScore(services, level->ID); score && score->TimesCompleted == 0) {
            const int32_t beyond = score->TimesFailed - level->m_numberOfFailsBeforeGettingExtraTNT;
            attemptsNice = beyond > 0 ? beyond : 0;
        }
    }
    parameters.Add("level_attempts_nice", Int(attemptsNice));
    parameters.Add("level_difficulty",
                   Runtime::ToString(runEnd.RunProgress ? CalculateAverageRoomDifficulty(*runEnd.RunProgress) : 0.0f));
    // Energy cost and saved score need the run information, so these fields are absent without it,
    // whereas the stars and the difficulty above fall back to 0.
    if (runEnd.RunInfo) {
        SetLevelFinishedEnergyCostData(parameters, runEnd.RunInfo->TotalLevelNumber);
        SetLevelScoreData(parameters, *runEnd.RunInfo);
    }
}

void Analytics::SetDailyChallengeLevelEndData(AnalyticsFields& parameters, const RunFinishedEventArgs& runEnd) {
    const Level::LevelDefinition* level = runEnd.RunInfo ? runEnd.RunInfo->LevelDefinition.get() : nullptr;
    bool todaysVictory = false;
    // Streaks and attempts are left out when no bonus event manager is registered, and the day
    // then does not count as won.
    if (auto manager = ::ServiceLocator<Events::BonusEventManager>::Service()) {
        const int32_t last = manager->GetLastDailyChallengeLevelPlayed();
        parameters.Add("streak_wins", Int(manager->GetStreakWinsAtLevel(last)));
        parameters.Add("streak_losses", Int(manager->GetStreakLossesAtLevel(last)));
        parameters.Add("daily_challenge_attempts", Int(manager->GetNumberOfAttemptsToday()));
        todaysVictory = manager->IsTodaysOutcomeVictory();
    }
    // This describes the day, whereas level_outcome below describes this run. After a win earlier
    // today, a failed replay reports "victory" here and "fail" there. A completed run on a day not
    // marked as won gets no daily_challenge_outcome.
    if (todaysVictory) {
        parameters.Add("daily_challenge_outcome", "victory");
    } else if (runEnd.EventType == RunFinishedEventType::RunFailed) {
        parameters.Add("daily_challenge_outcome", "fail");
    }
    if (runEnd.EventType != RunFinishedEventType::RunCompleted) {
        parameters.Add("level_outcome", "fail");
        if (level && level->m_runType == Run::RunType::DailyBoss)
            parameters.Add("level_boss_health", Int(CalculateBossHealth()));
    } else {
        parameters.Add("level_outcome", "victory");
    }
    parameters.Add("level_difficulty",
                   Runtime::ToString(runEnd.RunProgress ? CalculateAverageRoomDifficulty(*runEnd.RunProgress) : 0.0f));
}

// Looks the boss up in the live scene and drops the fraction, so 37.8 becomes 37. A result of 0
// can also mean that no engine loop, boss or destructible component was found.
int32_t Analytics::CalculateBossHealth() {
    auto* loop = Engine::EngineLoop::Current();
    if (!loop) return 0;
    auto* boss = Engine::Object::FindObjectOfType<Run::Boss>();
    if (!boss) return 0;
    auto* destructible = boss->GetComponent<Run::Destructible>();
    return destructible ? static_cast<int32_t>(destructible->Health()) : 0;
}

// Averages the Max value of each room with whole-number division before converting to float:
// maxima of 3 and 4 give 7 / 2 = 3, reported as 3.0. The early return for an empty list prevents a
// division by zero.
float Analytics::CalculateAverageRoomDifficulty(const Run::RunProgress& runProgress) {
    if (runProgress.DifficultyRooms.empty()) return 0.0f;
    int64_t sum = 0;
    for (const auto& room : runProgress.DifficultyRooms) sum += room.Max;
    return static_cast<float>(sum / static_cast<int64_t>(runProgress.DifficultyRooms.size()));
}

void Analytics::SetLevelFinishedEnergyCostData(AnalyticsFields& parameters, int32_t levelNumber) {
    const auto services = CurrentServices();
    parameters.Add("energy_cost", Int(services.Energy ? services.Energy->GetEnergyCostForLevel(levelNumber) : 0));
}

// Reads the score from the player's saved progress, not from this run. A level without a saved
// score reports 0 for both fields.
void Analytics::SetLevelScoreData(AnalyticsFields& parameters, const Run::StartRunInfo& runInfo) {
    std::shared_ptr<Player::LevelScore> score;
    if (runInfo.LevelDefinition) score = SavedScore(CurrentServices(), runInfo.LevelDefinition->ID);
    parameters.Add("level_successful_completes", Int(score ? score->TimesCompleted : 0));
    parameters.Add("previous_stars", Int(score ? score->Stars : 0));
}

// Adds the recommendation as "context" only while the saga configuration has it active. In the
// other cases the field is absent instead of 0, so a reader can tell "no recommendation" from a
// low one.
void Analytics::SetRecommendedFlockPower(AnalyticsFields& parameters, int32_t levelNumber) {
    const auto services = CurrentServices();
    if (!services.GameData || !services.GameData->IsInitialized()) return;
    const auto masterData = services.GameData->GameMasterData();
    if (!masterData || !masterData->SagaMapConfiguration) return;
    const auto& configuration = *masterData->SagaMapConfiguration;
    if (!Saga::SagaMapConfigurationExtensions::IsFlockPowerRecommendationActive(configuration)) return;
    parameters.Add("context",
                   Int(Saga::SagaMapConfigurationExtensions::GetRecommendedFlockPower(configuration, levelNumber)));
}

void Analytics::SetCommonLevelSeedData(AnalyticsFields& parameters, const Run::StartRunInfo& runInfo) {
    if (runInfo.LevelDefinition) parameters.Add("level_guid", runInfo.LevelDefinition->ID);
    // A run may come without seeds: then there is no seed to report.
    if (runInfo.RandomizationSeeds.empty()) return;
    // Only the first seed of the run is reported; SetExtendedLevelSeedData reads the same one, so
    // the fields of both methods belong together.
    const auto& seed = runInfo.RandomizationSeeds.front();
    parameters.Add("level_seed", Int(seed.SourceSeed()));
    parameters.Add("level_seed_combined", Int(seed.LossyCombinedSeed()));
}

void Analytics::SetExtendedLevelSeedData(AnalyticsFields& parameters, const Run::StartRunInfo& runInfo) {
    if (!runInfo.RandomizationSeeds.empty()) {
        const auto& seed = runInfo.RandomizationSeeds.front();
        parameters.Add("level_seed_deck", Int(seed.DeckSeed()));
        parameters.Add("level_seed_pigslot", Int(seed.PigSlotsSeed()));
        parameters.Add("level_seed_pigs", Int(seed.PigsSeed()));
        parameters.Add("level_seed_tnt", Int(seed.TNTSeed()));
        parameters.Add("level_seed_towerlist", Int(seed.TowerListSeed()));
        parameters.Add("level_seed_towerslot", Int(seed.TowerSlotSeed()));
    }
    // The recording does not depend on the seeds, so it is added even when the list is empty. An
    // empty recording adds no field.
    if (auto recorder = ::ServiceLocator<CrashUtil::IRunActionRecorder>::Service()) {
        std::string recording = recorder->GetRecordingData();
        if (!recording.empty()) parameters.Add("level_recording", std::move(recording));
    }
}

// Sums up gem spending twice, per category and per room and category, as "name:count:gems" groups
// joined by ";". Spending of 60 and 80 on "Cards" in room 1 and 100 in room 2 gives "Cards:3:240"
// and "1:Cards:2:140;2:Cards:1:100".
void Analytics::SetLevelGemsSpentData(AnalyticsFields& parameters, const Run::RunProgress& runProgress,
                                      const Run::StartRunInfo* runInfo) {
    // Works on a copy, because the progress is shared and the entries of earlier attempts are
    // appended below. Appending to the original would count them again on the next call.
    std::vector<Run::LevelGemsSpentEntry> entries = runProgress.GemsSpent;
    if (const auto* eventRun = AsEventRun(runInfo)) {
        if (const auto* earlier = GameStates::TryGetMetadata<std::vector<Run::LevelGemsSpentEntry>>(
                eventRun->Metadata, "accumulatedGemsSpent"))
            entries.insert(entries.end(), earlier->begin(), earlier->end());
    }
    struct Group {
        int32_t Count = 0;
        int64_t Gems = 0;
    };
    Runtime::OrderedDictionary<std::string, Group> byCategory;
    // Keyed "room:category": the room is a number, so its first ':' ends it.
    Runtime::OrderedDictionary<std::string, Group> byRoom;
    for (const auto& entry : entries) {
        // Looking up a missing key creates a group that starts at zero, so the first entry of a
        // category needs no special case.
        auto& category = byCategory[entry.Category];
        ++category.Count;
        category.Gems += entry.GemCost;
        auto& room = byRoom[std::to_string(entry.RoomNumber) + ":" + entry.Category];
        ++room.Count;
        room.Gems += entry.GemCost;
    }
    std::string spent;
    for (const auto& [category, group] : byCategory) {
        if (!spent.empty()) spent += ";";
        spent += category + ":" + std::to_string(group.Count) + ":" + std::to_string(group.Gems);
    }
    std::string rooms;
    for (const auto& [key, group] : byRoom) {
        if (!rooms.empty()) rooms += ";";
        rooms += key + ":" + std::to_string(group.Count) + ":" + std::to_string(group.Gems);
    }
    parameters.Set("level_gems_spent", spent);
    parameters.Set("room_number", rooms);
}

void Analytics::TryAddBoosterRunData(AnalyticsFields& parameters, const Run::StartRunInfo* runInfo) {
    const Level::LevelDefinition* level = runInfo ? runInfo->LevelDefinition.get() : nullptr;
    if (!level) return;
    const auto type = level->m_runType;
    // Only these four run types get the booster field through this method. The arena and
    // event-result builders do not come through here and add the field themselves.
    if (type == Run::RunType::Normal || type == Run::RunType::Boss || type == Run::RunType::ScoreLevel ||
        type == Run::RunType::HuntLevel)
        parameters.Add("level_booster", GetAvailableBoostersString(level));
}

std::string Analytics::GetAvailableBoostersString(const Level::LevelDefinition*) { return {}; }

void Analytics::TryAddGoldenPigChallengeRunData(AnalyticsFields& parameters, const Run::StartRunInfo* runInfo) {
    const auto* eventRun = AsEventRun(runInfo);
    // Limited to event runs of the Gameplay type. The entry price is looked up by event id, and
    // without a recorded price no entry field is added.
    if (!eventRun || eventRun->EventType != Run::EventRunType::Gameplay) return;
    const auto services = CurrentServices();
    if (!services.GoldenPigEvents) return;
    const auto price = services.GoldenPigEvents->PriceEntryPaid(eventRun->EventId);
    if (!price) return;
    // A price below 1 means a free entry, so 0 gives "free" and 1 or more gives "paid".
    parameters.Add("entry_type", *price < 1 ? "free" : "paid");
    parameters.Add(" entry_value", Int(*price));
}

// Keyed on the metadata and not on the event type: any event run that carries a "PaidPrice" text
// gets the field.
void Analytics::TryAddAdventureRunData(AnalyticsFields& parameters, const Run::StartRunInfo* runInfo) {
    const auto* eventRun = AsEventRun(runInfo);
    if (!eventRun) return;
    if (auto price = PlaySupport::MetadataText(eventRun->Metadata, "PaidPrice")) parameters.Add("type", *price);
}

// Starts the routine that does the logging and returns without waiting for it. Only the exception
// for a missing frame loop is caught here; other exceptions pass through to the caller.
void Analytics::OnGameRunChange(const RunFinishedEventArgs& e) {
    // The routine keeps its own copy of the run end; its run information and progress are shared.
    try {
        RoutineHelper::RunRoutine(HandleGameRunChange(e));
    } catch (const Runtime::InvalidOperationException&) {
        // No frame loop runs (the application is not playing): there is no frame end to wait for.
        PlaySupport::LogDropped(m_logger, "A run end");
    }
}

// Takes the run end by value because the routine outlives the call that started it. A reference
// parameter would dangle once the caller's object is gone. After the wait it picks the builder by
// run and event type, logs, and then clears the contexts.
Engine::Routine Analytics::HandleGameRunChange(RunFinishedEventArgs runEnd) {
    // The hub may be destroyed while the routine waits. The weak pointer lives in the routine
    // itself, so it can be tested afterwards without touching the hub, and no member may be used
    // before that test.
    std::weak_ptr<int> alive = m_lifetime;
    co_yield Engine::WaitForEndOfFrame{};
    if (alive.expired()) co_return;
    const auto& info = runEnd.RunInfo;
    // From here on the run information and its level definition are known to be set, and the
    // builders called below rely on that. Leaving at this point keeps the contexts as they are.
    if (m_sessionCount < 0 || !info || !info->LevelDefinition) co_return;
    const auto* eventRun = AsEventRun(info.get());
    // Arena runs are taken out before the switch, so their event type does not matter to it. Only
    // the run-ended context is cleared for them; the pick-your-flock context stays.
    if (info->LevelDefinition->m_runType == Run::RunType::Event && eventRun &&
        eventRun->EventType == Run::EventRunType::NewArena) {
        HandleArenaRunEnded(runEnd);
        ClearRunEndedContext();
        co_return;
    }
    switch (runEnd.EventType) {
        case RunFinishedEventType::ClanBattleCompleted:
        case RunFinishedEventType::ScoreEventCompleted:
        case RunFinishedEventType::BracketTournamentCompleted:
            // LogEventResultEnd dereferences the progress, hence the check. The contexts are
            // cleared whether or not an event was logged.
            if (runEnd.RunProgress) LogEventResultEnd(runEnd);
            ClearRunContext();
            break;
        case RunFinishedEventType::RunCompleted:
        case RunFinishedEventType::RunFailed: {
            // A level without chapter settings or progress is not logged, but its contexts are
            // still cleared so that they do not leak into the next run.
            if (!info->ChapterSettings || !runEnd.RunProgress) {
                ClearRunContext();
                break;
            }
            const bool completed = runEnd.EventType == RunFinishedEventType::RunCompleted;
            LogLevelEnd(runEnd, IsDailyRunType(info->LevelDefinition->m_runType));
            // Level tracking and the check for the last level apply to completed runs only, and
            // both come after level_finished has been logged.
            if (completed) {
                if (m_appTracker) m_appTracker->TrackCompletedLevel(info->TotalLevelNumber);
                LogAllContentPlayedIfLast(runEnd);
            }
            SendBrandedSpellEventIfValid(&runEnd.RunMetaData);
            ClearRunContext();
            break;
        }
        default:
            ClearRunContext();
            break;
    }
}

// Needs run information, level definition and progress to be set, which HandleGameRunChange checks
// first. The daily flag swaps only the outcome builder; the steps around it are the same for both
// kinds.
void Analytics::LogLevelEnd(const RunFinishedEventArgs& runEnd, bool daily) {
    AnalyticsFields fields;
    SetSessionData(fields);
    SetPlayerState(fields, true);
    SetCommonLevelEndData(fields, runEnd);
    SetRoomTerrainData(fields, *runEnd.RunInfo->LevelDefinition->m_roomDefinitions);
    SetStartTimeData(fields, runEnd);
    if (daily) {
        SetDailyChallengeLevelEndData(fields, runEnd);
    } else {
        SetNormalLevelEndData(fields, runEnd);
    }
    TryAddBoosterRunData(fields, runEnd.RunInfo.get());
    TryAddGoldenPigChallengeRunData(fields, runEnd.RunInfo.get());
    TryAddAdventureRunData(fields, runEnd.RunInfo.get());
    SetRecommendedFlockPower(fields, runEnd.RunInfo->TotalLevelNumber);
    fields.Add("bird_strike", Run::StrikeAnalyticsDataProvider::Get(runEnd.RunProgress->BirdsUsedInRooms));
    LogEvent("level_finished", fields);
}

// Logs the same event name as LogLevelEnd, but with bracket and clan battle data in place of the
// outcome builder, so it calls neither the normal nor the daily one.
void Analytics::LogEventResultEnd(const RunFinishedEventArgs& runEnd) {
    AnalyticsFields fields;
    SetSessionData(fields);
    SetPlayerState(fields, true);
    SetCommonLevelEndData(fields, runEnd);
    SetRoomTerrainData(fields, *runEnd.RunInfo->LevelDefinition->m_roomDefinitions);
    SetStartTimeData(fields, runEnd);
    TryAddBracketInfo(fields);
    TryAddClanBattleInfo(fields);
    fields.Add("bird_strike", Run::StrikeAnalyticsDataProvider::Get(runEnd.RunProgress->BirdsUsedInRooms));
    fields.Add("level_booster", GetAvailableBoostersString(runEnd.RunInfo->LevelDefinition.get()));
    LogEvent("level_finished", fields);
}

void Analytics::HandleArenaRunEnded(const RunFinishedEventArgs& runEnd) {
    // Cleaning up an arena run is not a result, so nothing is logged for it. The caller still
    // clears the run-ended context afterwards.
    if (runEnd.EventType == RunFinishedEventType::CleanUpRun || !runEnd.RunProgress) return;
    AnalyticsFields fields;
    SetSessionData(fields);
    SetPlayerState(fields, true);
    SetCommonLevelEndData(fields, runEnd);
    SetRoomTerrainData(fields, *runEnd.RunInfo->LevelDefinition->m_roomDefinitions);
    SetArenaLevelEndData(fields, runEnd);
    SetStartTimeData(fields, runEnd);
    AddArenaRestartAndReloadCounts(fields, runEnd);
    fields.Add("bird_strike", Run::StrikeAnalyticsDataProvider::Get(runEnd.RunProgress->BirdsUsedInRooms));
    fields.Add("level_booster", GetAvailableBoostersString(runEnd.RunInfo->LevelDefinition.get()));
    LogEvent("level_finished", fields);
}

// Logs once the completed level is the last level of the last chapter, which takes two matches:
// the chapter first, then the level identifier. An empty or missing catalogue, chapter or level
// list ends the check quietly. Completing that level again logs the event again.
void Analytics::LogAllContentPlayedIfLast(const RunFinishedEventArgs& runEnd) {
    auto catalogue = ::ServiceLocator<Saga::LevelCatalogue>::Service();
    if (!catalogue || catalogue->GetChapters().empty()) return;
    const auto& lastChapter = catalogue->GetChapters().back();
    if (!lastChapter || lastChapter != runEnd.RunInfo->ChapterSettings) return;
    const auto* levels = catalogue->GetLevels(*lastChapter);
    if (!levels || levels->Levels.empty() || !levels->Levels.back()) return;
    if (runEnd.RunInfo->LevelDefinition->ID != levels->Levels.back()->LevelIdentifier()) return;
    LogEvent("all_content_played", StampedFields());
}

// Clears both contexts of a finished run. It has to follow the logging, since
// SetCommonLevelEndData still hands the contexts to the run-end data.
void Analytics::ClearRunContext() {
    if (m_contexts) m_contexts->ClearContext<Competitive::PickYourFlock::PickYourFlockAnalyticsRunContext>();
    ClearRunEndedContext();
}

// The narrower form, used alone after arena runs, where the pick-your-flock context has to stay.
void Analytics::ClearRunEndedContext() {
    if (m_contexts) m_contexts->ClearContext<Run::RunEndedAnalyticsContext>();
}

// Prefers the services held by the hub and otherwise asks the service locator anew on each call,
// so services registered later are picked up. Members of the returned set can be null, and callers
// check them before use.
PlayerStateServices Analytics::CurrentServices() const {
    return m_playerStateServices ? *m_playerStateServices : PlayerStateServices::FromServiceLocator();
}

}  // namespace Brask::Tezra::Analytics::Hub
