/*
 * Keeps named on/off flags and steers the tutorial plans of a run. Director holds its flags in
 * memory, while TutorialDirector reads and writes them in the player document's first-time data.
 * TutorialDirector::Initialize hooks the event bus, and from then on events drive it: a change to
 * the Run state arms it, the run's setup uses that up, and activated rooms may start plans of
 * their own. Each started plan's path is queued, and a completed run turns the queue into
 * completed actions and step events.
 */
#include "game/orchestration/directors/Director.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/run/RunServices.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/ports/shell/StateServices.h"
#include "game/run/IRoom.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerData.h"
#include "player/document/TutorialSections.h"
#include "ui/ports/game/GameServices.h"

namespace Brask::Tezra::GameStates {

namespace {

constexpr int32_t kMaximumAbilityReminderCount = 5;

std::string ServerNotificationKey(const std::string& id) { return "Server-Notification-" + id; }

}  // namespace

// A key not listed here reads as false until SetValue adds it, so a flag that has to start on
// needs an entry.
Director::Director()
    : m_values{
          {"nestEnabled", true},
          {"arenaEnabled", true},
          {"arenaPlayed", true},
          {"energyBarEnabled", true},
          {"currencyEnabled", true},
          {"optionsEnabled", true},
          {"freeRefillEnabled", false},
          {"dailyQuestTutorialShown", false},
          {"dailyGachaTutorialShown", false},
          {"bonusLevelTutorialShown", false},
          {"clanChatTermsOfServiceShown", false},
          {"towerOfMadnessTutorialShown", false},
          {"existingUserStartScreenTutorialShown", false},
          {"hasSeenPlayerProfileSetup", false},
          {"hasSeenDailyScoreChallengeTutorial", false},
          {"hasSeenHatchlingTutorial", false},
          {"hasSeenGuestBirdUnlockFtue", false},
          {"borrowCardEnabled", true},
          {"fail_backToMenuButtonEnabled", true},
          {"fail_replayLevelEnabled", true},
      } {}

void Director::PreLevelScreen(const std::string&) {}
void Director::Initialize() {}
void Director::TryToShowAbilityReminder(const std::string&) {}
void Director::Cleanup() {}

void Director::SetValue(const std::string& key, bool value) { m_values[key] = value; }

// Looks the key up without inserting it, so asking for an unknown flag leaves the map unchanged.
bool Director::GetValue(const std::string& key) {
    auto found = m_values.find(key);
    return found != m_values.end() && found->second;
}

bool Director::UserHasSeenServerNotification(const std::string& id) const {
    // The default of 0 makes a notification that was never stored count as unseen.
    return Engine::PlayerPrefs::GetInt(ServerNotificationKey(id), 0) > 0;
}

void Director::SetUserHasSeenServerNotification(const std::string& id) {
    // The qualified name reaches the namespace's free function; unqualified, it would find this
    // member and recurse without end.
    GameStates::SetUserHasSeenServerNotification(id);
}

TutorialDirector::TutorialDirector(std::shared_ptr<IEventManager> eventManager,
                                   std::shared_ptr<Player::IPlayerDocumentProvider> player,
                                   std::shared_ptr<StartScreen::IAutomationPlans> automation)
    : m_eventManagerAdapter(std::move(eventManager)),
      m_player(std::move(player)),
      m_automation(std::move(automation)) {}

// Fetches the document afresh on each call instead of caching it, and throws when there is no
// document or no first-time data. The flag accessors and ExecutePlan pass that exception on to
// their callers.
std::shared_ptr<Player::FTUEData> TutorialDirector::FtueData() const {
    auto document = m_player->GetDocument();
    if (!document || !document->FTUEData) {
        throw Runtime::InvalidOperationException("The player document has no first-time data.");
    }
    return document->FTUEData;
}

bool TutorialDirector::GetValue(const std::string& key) {
    auto data = FtueData();
    auto found = data->Properties.find(key);
    return found != data->Properties.end() && found->second;
}

void TutorialDirector::SetValue(const std::string& key, bool value) {
    FtueData()->Properties.insert_or_assign(key, value);
}

void TutorialDirector::Initialize() {
    // The handlers capture this, so the director has to stay alive for as long as the bus can call
    // them.
    m_eventManagerAdapter->RegisterHandler<GameRoomEventArgs>([this](const GameRoomEventArgs& args) {
        switch (args.EventType) {
            case GameRoomEventType::RoomCompleted:
            case GameRoomEventType::RoomReloadRequested:
                Cleanup();
                break;
            case GameRoomEventType::RoomActivated: {
                // After a failed run, room plans stay off until a run completes, since only
                // RunCompleted resets the flag.
                if (m_runAlreadyFailed || args.Room == nullptr || !args.StartRunInfo) break;
                const auto& level = args.StartRunInfo->LevelDefinition;
                int32_t index = args.Room->RoomIndex();
                // The sign is tested before the cast to an unsigned type. With three room
                // definitions, indexes 0 to 2 pass and 3 is ignored.
                if (!level || index < 0 || static_cast<size_t>(index) >= level->m_roomDefinitions->size()) break;
                const std::string& plan = (*level->m_roomDefinitions)[static_cast<size_t>(index)].m_roomLoadedActions;
                if (!plan.empty()) ExecutePlan(plan);
                break;
            }
            case GameRoomEventType::RoomFundamentalsLoaded:
                break;
        }
    });
    m_eventManagerAdapter->RegisterHandler<RunFinishedEventArgs>([this](const RunFinishedEventArgs& args) {
        if (args.EventType == RunFinishedEventType::RunFailed) RunFailed();
        if (args.EventType == RunFinishedEventType::RunCompleted) RunCompleted(args.RunInfo);
    });
    m_eventManagerAdapter->RegisterHandler<RunSetupCompleteEventArgs>([this](const RunSetupCompleteEventArgs& args) {
        RunLoaded(args.RunInfo ? args.RunInfo->LevelDefinition : nullptr);
    });
    m_eventManagerAdapter->RegisterHandler<GameStateChangeEventArgs>(
        [this](const GameStateChangeEventArgs& args) { NotifyGameStateChange(args.RequestedState()); });
    m_eventManagerAdapter->RegisterHandler<LeaveRunEventArgs>([this](const LeaveRunEventArgs&) { Cleanup(); });
    m_eventManagerAdapter->RegisterHandler<Run::ShootableAbilityTriggeredEventArgs>(
        [this](const Run::ShootableAbilityTriggeredEventArgs&) { ++m_abilitiesUsedInLevel; });
}

void TutorialDirector::NotifyGameStateChange(Code::System::GameState state) {
    // Has to happen before the run's setup event arrives, because RunLoaded returns at once when
    // the flag is not set.
    if (state == Code::System::GameState::Run) m_readyToStartRunTutorial = true;
    Cleanup();
}

// Runs the plan stored as text at the path unless it is already complete. The path is queued only
// once Execute has returned, so a plan that can't be loaded is not marked complete and can be
// tried again.
void TutorialDirector::ExecutePlan(const std::string& path) {
    if (FtueData()->IsActionComplete(path)) return;
    std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text || !m_automation) return;
    if (auto plan = m_automation->Load(*text)) {
        m_automation->Execute(std::move(plan));
        m_keysToComplete.push_back(path);
    }
}

void TutorialDirector::RunLoaded(std::shared_ptr<Saga::LevelDefinition> level) {
    if (!m_readyToStartRunTutorial) return;
    // Cleared before the level is checked, so even a setup without a level uses up the arming, and
    // a second setup does nothing until the Run state is requested again.
    m_readyToStartRunTutorial = false;
    if (!level) return;
    if (!level->m_runLoadedActions.empty()) {
        ExecutePlan(level->m_runLoadedActions);
        // A level with its own run-loaded plan gets no ability reminder.
        return;
    }
    if (level->m_runType != Run::RunType::Tutorial && level->m_runType != Run::RunType::SpellTutorial) {
        RoutineHelper::RunRoutine(ShowReminderNextFrame(level->ID));
    }
}

// Takes the id by value because the routine resumes a frame later, when a reference into the level
// could be dangling.
Engine::Routine TutorialDirector::ShowReminderNextFrame(std::string levelId) {
    co_yield nullptr;
    TryToShowAbilityReminder(levelId);
    // Reset only after the check above has read it, so the count spans the time from one reminder
    // check to the next.
    m_abilitiesUsedInLevel = 0;
}

void TutorialDirector::RunCompleted(const std::shared_ptr<Run::StartRunInfo>& runInfo) {
    m_readyToStartRunTutorial = false;
    m_runAlreadyFailed = false;
    if (!runInfo || !runInfo->LevelDefinition) return;
    if (!runInfo->LevelDefinition->m_runCompletedActions.empty()) {
        ExecutePlan(runInfo->LevelDefinition->m_runCompletedActions);
    }
    auto data = FtueData();
    // Stage numbers carry on from the actions already done: with two done and two new paths
    // queued, the events carry stages 3 and 4.
    int32_t stage = 0;
    for (const auto& [action, done] : data->CompletedActions) {
        if (done) ++stage;
    }
    for (const std::string& path : m_keysToComplete) {
        if (data->IsActionComplete(path)) continue;
        // Recorded before the event is sent, so a handler that looks at the first-time data
        // already finds the step there.
        data->CompletedActions.insert_or_assign(path, true);
        ++stage;
        m_eventManagerAdapter->Send(TutorialStepCompletedEventArgs(path, stage));
    }
}

void TutorialDirector::RunFailed() {
    m_readyToStartRunTutorial = false;
    m_runAlreadyFailed = true;
}

void TutorialDirector::PreLevelScreen(const std::string& preLevelActions) {
    if (!preLevelActions.empty()) ExecutePlan(preLevelActions);
}

void TutorialDirector::TryToShowAbilityReminder(const std::string& levelID) {
    // Counts a reminder only if no ability was used since the last check and the level differs
    // from the one last counted, so replaying the same level doesn't count twice in a row.
    if (levelID == m_lastLevelAbilityReminderWasShownIn || m_abilitiesUsedInLevel != 0) return;
    m_lastLevelAbilityReminderWasShownIn = levelID;
    auto data = FtueData();
    // The stored count stops at the maximum: 4 becomes 5, and 5 stays 5.
    if (data->AbilityReminderCount < kMaximumAbilityReminderCount) ++data->AbilityReminderCount;
}

void TutorialDirector::Cleanup() {
    if (!m_automation) return;
    // Runs inside bus handlers, so a failing clean-up is kept from reaching the event's sender.
    try {
        m_automation->CleanupActions();
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("[TutorialDirector] The tutorial clean-up failed: ") + error.what());
    } catch (...) {
    }
}

}  // namespace Brask::Tezra::GameStates
