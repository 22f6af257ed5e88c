#pragma once
// What the game states call of the start screen and app shell, which builds on
// the game module: declared here in the shell's namespace, implemented there.
// The shell hands its implementations to the container (the saga controller,
// the late launch work) or puts them into the service locator (the automation
// plans, the launch progress bar's first animation).

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/system/StateInfo.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Fwd.h"

namespace Engine {
class IEnumerator;
}

namespace Brask::Tezra::GameStates {
class MenuStateInfo;
}
namespace Brask::Tezra::Online {
struct DetailedErrorResponse;
}

namespace Brask::Tezra::StartScreen {

// How the start screen is entered; the start-up actions compare the numbers.
enum class StartScreenEntryAction : int32_t {
    None = 0,
    ConnectedToThirdParty = 1,
    ArenaConnectionLostPopup = 2,
    ReturnFromBonusRun = 3,
    ReturnFromEventRun = 4,
    ReturnFromDailyRun = 5,
    ReturnFromDailyProRun = 6,
    ReturnFromLastDailyProRun = 7,
    ReturnFromLastDailyRun = 8,
    ReturnFromBirdTutorial = 9,
    ReturnFromLevel = 10,
    OpenRezidEdUrereru = 11,
    OpenClans = 12,
    OpenHatAdventure = 13,
    OpenHatShop = 14,
};

// What the start screen needs with a request for GameState::StartScreen.
class StartScreenStateInfo final : public ::StateInfo {
public:
    // Entered without an action: not completed, level 0, nothing skipped, the empty id.
    StartScreenStateInfo()
        : StartScreenStateInfo(StartScreenEntryAction::None, false, 0, false, Runtime::Guid(), false) {}
    // Entered to show a server error.
    explicit StartScreenStateInfo(std::shared_ptr<const Online::DetailedErrorResponse> errorResponse)
        : StartScreenStateInfo() {
        ErrorResponse = std::move(errorResponse);
    }
    StartScreenStateInfo(StartScreenEntryAction entryAction, bool completedLevel, int32_t levelNumber,
                         bool skipCloudSync, Runtime::Guid eventId, bool skipSessionRefresh)
        : EntryAction(entryAction),
          CompletedLevel(completedLevel),
          LevelNumber(levelNumber),
          SkipCloudSync(skipCloudSync),
          EventId(eventId),
          SkipSessionRefresh(skipSessionRefresh) {}

    StartScreenEntryAction EntryAction;
    bool CompletedLevel;
    int32_t LevelNumber;
    bool SkipCloudSync;
    Runtime::Guid EventId;
    bool SkipSessionRefresh;
    std::shared_ptr<const Online::DetailedErrorResponse> ErrorResponse;
};

// The saga map's controller as the map state drives it.
class ISagaController {
public:
    virtual ~ISagaController() = default;
    // Reads the saga configurations.
    virtual void Init() = 0;
    // A frame routine that builds the map and performs the entry action.
    virtual std::shared_ptr<Engine::IEnumerator> Initialize(std::shared_ptr<const GameStates::MenuStateInfo> info) = 0;
    // Ends the saga map (pops its layer).
    virtual void End() = 0;
};

// Scripted tutorial plans: parsing one from its text, starting it, and
// disposing of the finished plan's actions.
class IAutomationPlan {
public:
    virtual ~IAutomationPlan() = default;
};

class IAutomationPlans {
public:
    virtual ~IAutomationPlans() = default;
    // Null when the text holds no plan.
    virtual std::shared_ptr<IAutomationPlan> Load(const std::string& json) = 0;
    virtual void Execute(std::shared_ptr<IAutomationPlan> plan) = 0;
    virtual void CleanupActions() = 0;
};

enum class LaunchStateLateInitializationType : int32_t {
    EarlyTutorial = 0,
    LateTutorial = 1,
    NoTutorial = 2,
};

class ILaunchProgressBarHandler;

// The late launch work of one start-up path (audio, season pass, clan league,
// frame assets, missing-asset downloads, the last with the launch progress
// bar); failures end its task.
class ILaunchStateLateInitializer {
public:
    virtual ~ILaunchStateLateInitializer() = default;
    virtual Runtime::Task<void> Initialize(LaunchStateLateInitializationType type,
                                           std::shared_ptr<ILaunchProgressBarHandler> progressBarHandler) = 0;
};

// The launch progress bar's first animation (to full over 15 seconds, "Login-Status-Logging-In").
class ILaunchProgressBarAnimation {
public:
    virtual ~ILaunchProgressBarAnimation() = default;
    virtual void HandleInitialAnimation() = 0;
};

}  // namespace Brask::Tezra::StartScreen
