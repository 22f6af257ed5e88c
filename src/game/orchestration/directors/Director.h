#pragma once
// The store of boolean feature and tutorial flags, and the hook through which
// levels run their scripted tutorial plans.
//
// Director keeps the flags in memory over built-in defaults; a key never set
// reads false. DefaultDirector is that store alone (first-time tutorials off
// on the device). TutorialDirector keeps the flags in the player's first-time
// data and runs the tutorial plans of levels and rooms as runs load, complete
// and fail; Initialize registers its bus handlers (never removed).
//
// Plan paths are resource paths, looked up only among the built-in resources;
// a missing or unparsable plan is skipped.
//
// Main thread only; the handlers run inside the bus's Send.

#include "bootstrap/ports/level/LevelFwd.h"
#include "game/ports/shell/StateServices.h"
#include "player/controller/PlayerDataController.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "commons/persistence/IRepository.h"
#include "engine/routines/Routine.h"

namespace Brask::Tezra::Run {
struct StartRunInfo;
}

namespace Brask::Tezra::GameStates {

// A plan path was completed; `Stage` counts the completed steps.
struct TutorialStepCompletedEventArgs {
    TutorialStepCompletedEventArgs(std::string stepCompleted, int32_t stage)
        : StepCompleted(std::move(stepCompleted)), Stage(stage) {}
    std::string StepCompleted;
    int32_t Stage;
};

struct AbilityReminderToggleEventArgs {
    explicit AbilityReminderToggleEventArgs(bool enabled) : Enabled(enabled) {}
    bool Enabled;
};

class Director : public Commons::Repositories::IRepository<bool> {
public:
    static constexpr const char* kHasCompletedLevelZeroKey = "HasCompletedLevelZero";

    Director();
    ~Director() override = default;

    virtual void PreLevelScreen(const std::string& preLevelActions);
    virtual void Initialize();
    void SetValue(const std::string& key, bool value) override;
    bool GetValue(const std::string& key) override;
    virtual void TryToShowAbilityReminder(const std::string& levelID);
    virtual void Cleanup();

    bool HasCompletedLevelZero() { return GetValue(kHasCompletedLevelZeroKey); }
    void SetHasCompletedLevelZero(bool value) { SetValue(kHasCompletedLevelZeroKey, value); }

    // The device preference "Server-Notification-" + id above 0.
    bool UserHasSeenServerNotification(const std::string& id) const;
    // Stores 1 there and saves the preferences at once.
    void SetUserHasSeenServerNotification(const std::string& id);

private:
    std::unordered_map<std::string, bool> m_values;
};

class DefaultDirector final : public Director {
public:
    using Interfaces = std::tuple<Director, Commons::Repositories::IRepository<bool>>;
};

class TutorialDirector final : public Director {
public:
    using Dependencies = std::tuple<std::shared_ptr<IEventManager>, std::shared_ptr<Player::IPlayerDocumentProvider>,
                                    std::shared_ptr<StartScreen::IAutomationPlans>>;
    using Interfaces = std::tuple<Director, Commons::Repositories::IRepository<bool>>;

    TutorialDirector(std::shared_ptr<IEventManager> eventManager,
                     std::shared_ptr<Player::IPlayerDocumentProvider> player,
                     std::shared_ptr<StartScreen::IAutomationPlans> automation);

    void PreLevelScreen(const std::string& preLevelActions) override;
    void Initialize() override;
    void SetValue(const std::string& key, bool value) override;
    bool GetValue(const std::string& key) override;
    void TryToShowAbilityReminder(const std::string& levelID) override;
    // Disposes the finished plan's actions; their errors are swallowed.
    void Cleanup() override;

    // The run entry point reuses the running run state instead of a change.
    void NotifyGameStateChange(::Code::System::GameState state);

    // The paths of the plans started since start-up, in start order.
    const std::vector<std::string>& KeysToComplete() const noexcept { return m_keysToComplete; }

private:
    std::shared_ptr<Player::FTUEData> FtueData() const;
    void ExecutePlan(const std::string& path);
    void RunLoaded(std::shared_ptr<Saga::LevelDefinition> level);
    Engine::Routine ShowReminderNextFrame(std::string levelId);
    void RunCompleted(const std::shared_ptr<Run::StartRunInfo>& runInfo);
    void RunFailed();

    std::shared_ptr<IEventManager> m_eventManagerAdapter;
    std::shared_ptr<Player::IPlayerDocumentProvider> m_player;
    std::shared_ptr<StartScreen::IAutomationPlans> m_automation;
    std::vector<std::string> m_keysToComplete;
    int32_t m_abilitiesUsedInLevel = 1;
    std::string m_lastLevelAbilityReminderWasShownIn;
    bool m_readyToStartRunTutorial = false;
    bool m_runAlreadyFailed = false;
};

}  // namespace Brask::Tezra::GameStates
