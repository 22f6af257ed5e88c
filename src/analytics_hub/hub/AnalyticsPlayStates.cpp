// The hub's game-state, screen and run-flow events, and the run-context fields it appends to
// events logged during a run.

#include <memory>
#include <string>

#include "analytics_hub/hub/Analytics.h"
#include "analytics_hub/hub/AnalyticsPlaySupport.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/AQBAnalytics.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "competitive/pick_your_flock/PickYourFlockAnalyticsHelper.h"
#include "engine/scene/GameObject.h"
#include "events/core/analytics/LiveEventAnalytics.h"
#include "events/core/analytics/LiveEventFeatureDataProvider.h"
#include "flock/ports/competitive/PickYourFlockEvents.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/deck/hand/HandEvents.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/events/EventRunSetup.h"
#include "game/run/IRun.h"
#include "game/run/RunEvents.h"
#include "game/run/RunInfo.h"
#include "game/run/RunProgress.h"
#include "game/screens/hud/HUDActionButtons.h"
#include "game/screens/in_run/ShuffleDeckPopup.h"
#include "pet/CustomRunEvents.h"
#include "player/account/BackendPlayerController.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "runtime/text/NumberFormatting.h"
#include "saga/levels/LevelCatalogue.h"

namespace Brask::Tezra::Analytics::Hub {

using ::Code::System::GameState;
using GameStates::StartEventRunInfo;

// Follows the game from state to state, logs screens and run starts, and supplies the run fields
// that other events need. A state change records the run type, level and start info in m_runState;
// later handlers and the TryAdd methods read them back, so the state must be notified before
// events of that run are logged. TrySendContextualData picks the fields by the state machine's
// current state. Deck changes add to per-run counters, and ResetRunStateVariables is called when a
// run starts. Live-event ids come from a helper built on first use, which logs back through this
// same hub.
void Analytics::OnGameStateChanged(const ::GameStateChangeEventArgs& e) {
    NotifyGameStateChange(e.RequestedState(), std::dynamic_pointer_cast<const GameStates::RunStateInfo>(e.StateInfo()));
}

void Analytics::NotifyGameStateChange(GameState requestedState,
                                      const std::shared_ptr<const GameStates::RunStateInfo>& stateInfo) {
    // Cleared on every change, so a state that sets no type of its own, such as Menu or CustomRun,
    // leaves None. This also stops the tutorial-only slingshot events once the tutorial state is
    // left.
    m_runState.LastPlayedRunType = Run::RunType::None;
    // Null when the state carries no run info, or info of another type, since the cast in
    // OnGameStateChanged then fails. The cases below must allow for that.
    const std::shared_ptr<Run::StartRunInfo> info = stateInfo ? stateInfo->StartRunInfo : nullptr;
    switch (requestedState) {
        case GameState::Menu:
            LogScreenEnteredEvent("menu");
            break;
        case GameState::StartScreen:
            // The lobby context is cleared on reaching the start screen, before the screen event
            // is logged.
            ExitAQBLobby();
            LogScreenEnteredEvent("start");
            break;
        case GameState::ClanLobby:
            LogScreenEnteredEvent("clanlobby");
            break;
        case GameState::DailyScoreChallengeLobby:
            LogScreenEnteredEvent("dailyscore");
            break;
        case GameState::Run:
            // Without start info or chapter settings nothing is logged and the run type stays
            // None.
            if (!info || !info->ChapterSettings) return;
            m_runState.LastPlayedLevel = info->LevelDefinition;
            m_runState.LastPlayedRunType =
                info->LevelDefinition ? info->LevelDefinition->m_runType : Run::RunType::Normal;
            m_runState.RunInfo = info;
            LogLevelStarted(*info);
            break;
        case GameState::BrandedRun:
            m_runState.LastPlayedLevel.reset();
            // The run state is written before the logging that may throw, so later events still
            // see the right run type if level_started is dropped.
            m_runState.LastPlayedRunType = Run::RunType::BonusLevel;
            try {
                LogShortLevelStarted(info.get());
            } catch (...) {
                // A failure to build or log this event is noted and swallowed, so it can't break
                // the state change itself.
                PlaySupport::LogDropped(m_logger, "A branded run's level_started");
            }
            break;
        case GameState::DailyRun:
            m_runState.RunInfo = info;
            m_runState.LastPlayedLevel.reset();
            m_runState.LastPlayedRunType = Run::RunType::Daily;
            try {
                LogShortLevelStarted(info.get());
            } catch (...) {
                PlaySupport::LogDropped(m_logger, "A daily run's level_started");
            }
            break;
        case GameState::FirstTimeFTUE:
            m_runState.LastPlayedLevel.reset();
            m_runState.LastPlayedRunType = Run::RunType::Tutorial;
            LogShortLevelStarted(info.get());
            break;
        case GameState::EventRun: {
            m_runState.LastPlayedRunType = Run::RunType::Event;
            m_runState.LastPlayedLevel.reset();
            m_runState.RunInfo = info;
            // The run type is Event even when the info isn't a StartEventRunInfo; in that case
            // only the level_started event is skipped.
            if (const auto* eventRun = dynamic_cast<const StartEventRunInfo*>(info.get()))
                LogEventRunLevelStarted(*eventRun);
            break;
        }
        case GameState::CustomRun:
            // No level_started here: OnCustomRunLevelStarted logs it from its own event, and
            // logging in both places would count the run twice.
            m_runState.LastPlayedLevel.reset();
            break;
        default:
            break;
    }
}

// The full form of level_started, used for the Run state. It adds score, adventure, retry, energy
// cost and flock power fields that LogShortLevelStarted leaves out.
void Analytics::LogLevelStarted(const Run::StartRunInfo& runInfo) {
    AnalyticsFields fields = StampedFields();
    SetLevelScoreData(fields, runInfo);
    SetCommonLevelSeedData(fields, runInfo);
    // The room definitions are dereferenced without a check of their own, so a level definition
    // must come with them.
    if (runInfo.LevelDefinition) SetRoomTerrainData(fields, *runInfo.LevelDefinition->m_roomDefinitions);
    TryAddAdventureRunData(fields, &runInfo);
    const auto services = CurrentServices();
    // A run is a retry from its first replay on: Replays() of 0 is not one, 1 is. Without the run
    // service it is reported as no retry.
    fields.Add("level_retry", PlaySupport::BoolText(services.RunInfo && services.RunInfo->Replays() > 0));
    fields.Add("level_booster", GetAvailableBoostersString(runInfo.LevelDefinition.get()));
    SetLevelFinishedEnergyCostData(fields, runInfo.TotalLevelNumber);
    SetRecommendedFlockPower(fields, runInfo.TotalLevelNumber);
    LogEvent("level_started", fields);
}

// Accepts null, as the branded, daily and tutorial states may arrive without run info. The event
// then goes out without seed and terrain fields, and the booster text is asked for with no level.
void Analytics::LogShortLevelStarted(const Run::StartRunInfo* runInfo) {
    AnalyticsFields fields = StampedFields();
    if (runInfo) {
        SetCommonLevelSeedData(fields, *runInfo);
        if (runInfo->LevelDefinition) SetRoomTerrainData(fields, *runInfo->LevelDefinition->m_roomDefinitions);
    }
    fields.Add("level_booster", GetAvailableBoostersString(runInfo ? runInfo->LevelDefinition.get() : nullptr));
    LogEvent("level_started", fields);
}

void Analytics::LogEventRunLevelStarted(const StartEventRunInfo& runInfo) {
    AnalyticsFields fields = StampedFields();
    SetCommonLevelSeedData(fields, runInfo);
    if (runInfo.LevelDefinition) SetRoomTerrainData(fields, *runInfo.LevelDefinition->m_roomDefinitions);
    const std::string boosters = GetAvailableBoostersString(runInfo.LevelDefinition.get());
    // A new arena run takes its own path and returns from it, so the golden pig, clan battle and
    // bracket fields are not tried for it.
    if (runInfo.EventType == Run::EventRunType::NewArena) {
        TryAddAdventureRunData(fields, &runInfo);
        // A start without the count (or with another kind of value) is a first start.
        if (PlaySupport::MetadataInt(runInfo.Metadata, "usedRestartMatchCount") != 0) {
            LogEvent("level_restarted", fields);
            return;
        }
        fields.Add("level_booster", boosters);
        LogEvent("level_started", fields);
        return;
    }
    // Each helper is handed the fields whatever the kind of event run. The clan battle and bracket
    // helpers check the stored run info themselves and add nothing when it doesn't fit, which is
    // why RunInfo must be set before this method runs.
    TryAddGoldenPigChallengeRunData(fields, &runInfo);
    TryAddAdventureRunData(fields, &runInfo);
    TryAddClanBattleInfo(fields);
    TryAddBracketInfo(fields);
    fields.Add("level_booster", boosters);
    LogEvent("level_started", fields);
}

// Logs episode_started when the player begins the first level of a chapter and has no score for it
// yet. The checks narrow down step by step, and any missing piece ends the method without an
// event.
void Analytics::OnRunStarted(const Run::RunStartedEventArgs& e) {
    // Comes before the early returns, so the reset happens for every run, including those that
    // can't start an episode.
    ResetRunStateVariables();
    const auto& info = e.RunInfo;
    if (!info || !info->ChapterSettings) return;
    const auto& level = info->LevelDefinition;
    // Arena, bonus and event levels are ruled out before the catalogue is consulted, so they never
    // start an episode.
    if (level && (level->m_runType == Run::RunType::Arena || level->m_runType == Run::RunType::BonusLevel ||
                  level->m_runType == Run::RunType::Event))
        return;
    auto catalogue = ::ServiceLocator<Saga::LevelCatalogue>::Service();
    if (!catalogue || !level) return;
    const auto* levels = catalogue->GetLevels(*info->ChapterSettings);
    // An empty chapter has no first level; front() on an empty list would be undefined.
    if (!levels || levels->Levels.empty() || !levels->Levels.front()) return;
    const std::string firstLevelId = levels->Levels.front()->LevelIdentifier();
    if (level->ID != firstLevelId) return;
    const auto services = CurrentServices();
    if (services.Player) {
        // A stored score means the level was played before, so replaying it doesn't start the
        // episode again. Without a player or progress there is nothing to check, and the event is
        // logged.
        if (auto progress = services.Player->GetProgress(); progress && progress->NewLevelScores.Get(firstLevelId))
            return;
    }
    LogEvent("episode_started", StampedFields());
}

// Adds run fields to an event that is about to be logged. The choice rests on the state machine,
// not on the stored run type, so outside a run nothing is added even though m_runState still holds
// the last run's info.
void Analytics::TrySendContextualData(AnalyticsFields& fields) {
    const auto services = CurrentServices();
    if (!services.StateMachine || !services.StateMachine->HasCurrentState()) return;
    switch (services.StateMachine->CurrentState()) {
        case GameState::EventRun:
            // All three are tried for an event run; the bracket and arena helpers drop out by
            // themselves when the run is of another kind.
            TryAddBracketInfo(fields);
            TryAddArenaInfo(fields);
            TryAddLevelInfo(fields);
            break;
        case GameState::Run:
        case GameState::DailyRun:
        case GameState::CustomRun:
            TryAddLevelInfo(fields);
            break;
        default:
            break;
    }
}

void Analytics::TryAddBracketInfo(AnalyticsFields& fields) {
    const auto* eventRun = dynamic_cast<const StartEventRunInfo*>(m_runState.RunInfo.get());
    if (!eventRun) return;
    const auto* state = GameStates::TryGetMetadata<std::shared_ptr<const Events::BracketTournamentRunEventState>>(
        eventRun->Metadata, "BracketEventState");
    // Two checks are needed: the first for a missing metadata entry, the second for an entry that
    // holds a null pointer.
    if (!state || !*state) return;
    if (const auto* tournament = GameStates::TryGetMetadata<Runtime::Guid>(eventRun->Metadata, "TournamentId"))
        fields.Set("last_event_id", (*state)->EventId + "_" + tournament->ToString());
    fields.Add("streak_stage", std::to_string((*state)->RoundNumber));
}

// Reports the player's score relative to the opponent score last shown, for new arena runs only.
void Analytics::TryAddArenaInfo(AnalyticsFields& fields) {
    const auto* eventRun = dynamic_cast<const StartEventRunInfo*>(m_runState.RunInfo.get());
    if (!eventRun || eventRun->EventType != Run::EventRunType::NewArena) return;
    const auto services = CurrentServices();
    // The ratio stays 1 when there is no current run, no opponent score or no progress, so
    // score_ratio is present for every new arena run.
    float ratio = 1.0f;
    if (services.RunInfo && services.RunInfo->CurrentRun()) {
        auto* run = services.RunInfo->CurrentRun();
        const auto* opponent = GameStates::TryGetMetadata<int32_t>(run->MetaData(), "arenaOpponentCurrentScoreShown");
        // The zero test prevents a division by zero, and the casts keep the fraction: 1500 points
        // against 2000 give 0.75, where integer division would give 0.
        if (opponent && *opponent != 0 && run->RunProgress())
            ratio = static_cast<float>(run->RunProgress()->GetTotalScore()) / static_cast<float>(*opponent);
    }
    fields.Add("score_ratio", Runtime::ToStringInvariant(ratio));
}

// Uses the start info stored at the last state change. Level and seed fields are independent, so a
// run without a level definition can still report its seed.
void Analytics::TryAddLevelInfo(AnalyticsFields& fields) {
    const auto& info = m_runState.RunInfo;
    if (!info) return;
    if (info->LevelDefinition) {
        fields.Add("level_guid", info->LevelDefinition->ID);
        SetRoomTerrainData(fields, *info->LevelDefinition->m_roomDefinitions);
    }
    if (!info->RandomizationSeeds.empty()) {
        // Just the first seed is reported, both as its source value and in combined form; further
        // seeds in the list are ignored.
        const auto& seed = info->RandomizationSeeds.front();
        fields.Add("level_seed", std::to_string(seed.SourceSeed()));
        fields.Add("level_seed_combined", std::to_string(seed.LossyCombinedSeed()));
    }
}

void Analytics::TryAddClanBattleInfo(AnalyticsFields& fields) {
    const auto* eventRun = dynamic_cast<const StartEventRunInfo*>(m_runState.RunInfo.get());
    // Tests the stored event type, so calling this for another kind of event run does no harm and
    // adds nothing.
    if (!eventRun || eventRun->EventType != Run::EventRunType::Battle) return;
    if (auto clanId = PlaySupport::MetadataText(eventRun->Metadata, "OpponentClanId"))
        fields.Add("opponent_clan_id", *clanId);
    const auto services = CurrentServices();
    if (services.BackendPlayer) {
        // The clan's base flock power depends on the backend player being in a clan. It is added
        // whether or not the opponent's clan id was found.
        if (const auto clan = services.BackendPlayer->PlayerClan())
            fields.Set("current_clan_base_flockpower", std::to_string(clan->BaseFlockpower()));
    }
}

// Logs a single branded_spell summary from the marks left in the run's metadata. Nothing is sent
// unless the spell was given in that run.
void Analytics::SendBrandedSpellEventIfValid(const GameStates::Metadata* runMetadata) {
    if (!runMetadata || !runMetadata->contains("brandedSpellWasGiven")) return;
    AnalyticsFields fields;
    SetSessionData(fields);
    // These four fields are constant, as the event is sent only for a run in which the spell was
    // given.
    fields.Add("giftGiven", "True");
    fields.Add("selectSpell", "True");
    fields.Add("levelWithSpellStarted", "True");
    fields.Add("spellCardShown", "True");
    // Only the presence of a key counts, not its value: an entry stored as false would still be
    // reported as used.
    fields.Add("spellUsed", PlaySupport::BoolText(runMetadata->contains("brandedSpellUsed")));
    fields.Add("bannerShown", PlaySupport::BoolText(runMetadata->contains("brandedSpellBannerShown")));
    fields.Add("bannerClicked", PlaySupport::BoolText(runMetadata->contains("brandedSpellBannerClicked")));
    LogEvent("branded_spell", fields);
}

void Analytics::OnAQBLobbyEntered(const Competitive::AQBLobbyEnteredEventArgs&) { EnterAQBLobby(); }

void Analytics::EnterAQBLobby() {
    // Stays empty if the controller, the response, the leaderboard or the season is missing. The
    // lobby context is set all the same, without a season id.
    std::optional<int32_t> seasonId;
    if (auto controller = ::ServiceLocator<ScoreTournament::IScoreTournamentController>::Service()) {
        const auto& response = controller->ScoreTournamentResponse();
        if (response && response->SeasonLeaderboard && response->SeasonLeaderboard->Season)
            seasonId = response->SeasonLeaderboard->Season->Id;
    }
    if (m_contexts) m_contexts->SetContext(std::make_shared<ScoreTournament::AQBLobbyAnalyticsContext>(seasonId));
}

void Analytics::ExitAQBLobby() {
    if (m_contexts) m_contexts->ClearContext<ScoreTournament::AQBLobbyAnalyticsContext>();
}

void Analytics::OnFlockPicked(const Competitive::FlockPickedEventArgs& e) {
    // The contexts are optional: without them the run context is not stored, but the pick itself
    // is still logged.
    if (m_contexts) {
        m_contexts->SetContext(std::make_shared<Competitive::PickYourFlock::PickYourFlockAnalyticsRunContext>(
            Competitive::PickYourFlock::PickYourFlockAnalyticsHelper::CreateRunContext(e.PickedFlock,
                                                                                       e.AvailableFlock)));
    }
    AnalyticsFields fields = StampedFields();
    fields.Add("category", e.EventRunAnalyticsName);
    AddLiveEventIds(fields, GameServer::Common::Models::Events::EventType::PickYourFlockEvent);
    LogEvent("pick_your_flock", fields);
}

namespace {

// Gives the object's name without its "(Clone)" marks, so copies of one object are reported under
// the same name. A null shootable gives an empty string.
std::string ShootableName(const Run::Shootable* shootable) {
    if (!shootable) return {};
    std::string name = shootable->GameObject()->Name();
    static const std::string clone = "(Clone)";
    // Erasing shifts the rest of the text down to the same position, so the search goes on from
    // there without skipping a mark that follows directly: "Red(Clone)(Clone)" ends as "Red".
    for (auto at = name.find(clone); at != std::string::npos; at = name.find(clone, at)) name.erase(at, clone.size());
    return name;
}

}  // namespace

void Analytics::OnActivateSlingshot(const Run::ActivateSlingshotEventArgs& e) {
    // Limited to the tutorial by the run type that NotifyGameStateChange stores, so ordinary runs
    // don't log each slingshot use.
    if (m_runState.LastPlayedRunType != Run::RunType::Tutorial) return;
    AnalyticsFields fields = StampedFields();
    fields.Add("details", ShootableName(e.Shootable));
    LogEvent("slingshot_activated", fields);
}

void Analytics::OnShootableFired(const Run::ShootableFiredEventArgs& e) {
    if (m_runState.LastPlayedRunType != Run::RunType::Tutorial) return;
    AnalyticsFields fields = StampedFields();
    fields.Add("details", ShootableName(e.Shootable));
    LogEvent("shootable_fired", fields);
}

void Analytics::OnSpellSwapButtonPressed(const RunScreens::SpellSwapButtonPressedEventArgs&) {
    LogEvent("swap_button_clicked", StampedFields());
}

void Analytics::OnSpellSwapped(const Run::SpellSwapEventArgs& e) {
    // Swaps and shuffles feed the same two counters. A swap for 5 gems followed by a shuffle for
    // 10 leaves 2 changes and 15 gems.
    ++m_deckChangesThisRun;
    m_gemsSpentOnDeckChangesThisRun += e.TotalGemsCost;
    AnalyticsFields fields = StampedFields();
    fields.Add("swap_spell_type", e.CardGivenIdentifier);
    fields.Add("swap_card_replaced", e.CardReplacedIdentifier);
    fields.Add("swap_cost_gems", std::to_string(e.TotalGemsCost));
    LogEvent("swap_card", fields);
}

void Analytics::OnShuffleDeckToggled(const Run::ShuffleDeckToggledEventArgs& e) {
    // The toggle is raised with a flag, and only switching on counts as opening the window;
    // closing logs nothing.
    if (e.Enabled) LogEvent("shufflewindow_opened", StampedFields());
}

// Counts the shuffle and its cost but logs no event of its own, unlike a spell swap.
void Analytics::OnShuffleDeck(const RunScreens::ShuffleDeckEventArgs& e) {
    ++m_deckChangesThisRun;
    m_gemsSpentOnDeckChangesThisRun += e.Cost;
}

void Analytics::OnReloadRoomToggled(const GameStates::ReloadRoomToggledEventArgs& e) {
    if (e.Enabled) LogEvent("reloadroom_popup_opened", StampedFields());
}

namespace {

// Takes the fields by value and returns them, so a handler can pass in a fresh StampedFields() and
// hand the result straight to LogEvent. The shared base type of the custom run events lets one
// helper serve them all.
AnalyticsFields CustomRunFields(AnalyticsFields fields, const Pet::CustomRunEventArgs& e) {
    fields.Add("context", e.CustomRunKey);
    fields.Add("event_id", e.EventId.ToString());
    return fields;
}

}  // namespace

void Analytics::OnCustomRunPopupOpened(const Pet::CustomRunPopupOpenedEventArgs& e) {
    LogEvent("customrun_popup_opend", CustomRunFields(StampedFields(), e));
}

void Analytics::OnCustomRunTutorialStarted(const Pet::CustomRunTutorialStartedEventArgs& e) {
    LogEvent("customrun_tutorial_started", CustomRunFields(StampedFields(), e));
}

void Analytics::OnCustomRunTutorialFinished(const Pet::CustomRunTutorialFinishedEventArgs& e) {
    LogEvent("customrun_tutorial_finished", CustomRunFields(StampedFields(), e));
}

void Analytics::OnCustomRunLevelStarted(const Pet::CustomRunLevelStartedEventArgs& e) {
    // Shares its event name with the other kinds of run; context and event_id tell a custom run
    // apart.
    LogEvent("level_started", CustomRunFields(StampedFields(), e));
}

void Analytics::OnCustomRunLevelFinished(const Pet::CustomRunLevelFinishedEventArgs& e) {
    AnalyticsFields fields = CustomRunFields(StampedFields(), e);
    fields.Add("level_score", std::to_string(e.Score));
    fields.Add("level_outcome", e.Outcome);
    LogEvent("level_finished", fields);
}

// Builds the live-event helper on first use and keeps it. If the event fetcher isn't registered
// yet, null is returned and nothing is stored, so a later call tries again.
std::shared_ptr<Events::LiveEventAnalytics> Analytics::LiveEvents() {
    if (m_lazyLiveEventAnalytics) return m_lazyLiveEventAnalytics;
    auto fetcher = ::ServiceLocator<Events::BossSwapPorts::IRunningEventFetcher>::Service();
    if (!fetcher) return nullptr;
    // The live-event analytics logs through this hub, which owns it: a non-owning handle.
    std::shared_ptr<Analytics> self(this, [](Analytics*) {});
    // The hub is passed three times because it fills three of the helper's constructor parameters
    // itself.
    m_lazyLiveEventAnalytics = std::make_shared<Events::LiveEventAnalytics>(self, self, self, std::move(fetcher));
    return m_lazyLiveEventAnalytics;
}

// Leaves the fields unchanged when the helper can't be built yet, so the calling event is still
// logged, just without live-event ids.
void Analytics::AddLiveEventIds(AnalyticsFields& fields, GameServer::Common::Models::Events::EventType eventType) {
    if (auto liveEvents = LiveEvents()) liveEvents->SetLiveEventIds(fields, eventType);
}

// The same lookup for callers that know the unlocked feature rather than the event type.
void Analytics::AddLiveEventIds(AnalyticsFields& fields, FeatureUnlock::FeatureUnlock feature) {
    if (auto liveEvents = LiveEvents()) liveEvents->SetLiveEventIds(fields, feature);
}

}  // namespace Brask::Tezra::Analytics::Hub
