#pragma once
// An action of the start screen's start-up queue, as the features that bring actions write them: the
// queue builds each action from its table entry, hands it the entry and the start screen's
// parameters, asks whether it applies now and runs the routine of each chosen one to its end, one
// after another. The queue belongs to the start screen; the action is declared here, below every
// feature, because actions come from features on both sides of the start screen (compliance, deck,
// saga, events, ...). What the parameters name of higher modules is only forward-declared.
//
// The queue keeps the action alive until its routine has ended. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/ports/startscreen/StartupActionConfig.h"
#include "engine/routines/Routine.h"
#include "runtime/Event.h"

namespace Engine {
class CallbackList;
}
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Player {
class StartupData;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class AsyncOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Offers {
class OfferPopupHandler;
}

namespace Brask::Tezra::StartScreen {

class IStartScreenButtonProvider;
class StartScreenStateInfo;

// What the start screen hands to its queue; every member may be empty.
class StartupParams {
public:
    // The start screen's own interaction layer ("StartScreen").
    std::shared_ptr<UI::UIInteractionLayer> StartScreenInteractionLayer;
    std::shared_ptr<IStartScreenButtonProvider> StartScreenButtonProvider;
    std::shared_ptr<Offers::OfferPopupHandler> OfferPopupHandler;
    // Raised by a popup that leaves the start screen for another game state.
    Runtime::Event<> OnSwitchState;
    // How the start screen was entered.
    std::shared_ptr<StartScreen::StartScreenStateInfo> StartScreenStateInfo;
    // Finished when the start screen is ready.
    std::shared_ptr<UI::AsyncOperation> StartupOperation;
    bool IsFirstTimeInitializingStartScreenState = false;
};

// Made fresh by the queue for every action it runs.
class StartupActionContext {
public:
    // Set by an action to stop the rest of the queue.
    bool ShouldExitFlow = false;
};

class StartupAction {
public:
    // The entry-point value the actions put into their analytics events.
    static constexpr const char* ANALYTICS_ENTRY_POINT = "start_screen";

    virtual ~StartupAction() = default;

    // Set by the queue right after construction.
    StartupActionConfig Config;
    // Set by the queue right after construction; empty when the queue has no parameters (always
    // on the map and after the menu), so an action that can run there must accept none.
    std::shared_ptr<StartScreen::StartupParams> StartupParams;

    // Whether the action applies now.
    virtual bool ConditionPassed() = 0;
    // The identity of the action's run record.
    virtual std::string GetActionId() { return Config.Id; }
    // The cadence rule over the run records of Config.Id: with cadence 0 always; without a record
    // always; with a negative cadence never again; else once the server time is strictly later than
    // the last run plus the cadence.
    virtual bool ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                                Commons::ServerTime::IServerTime& time);
    // The action's work, stepped once a frame until it ends.
    virtual Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) = 0;
    virtual bool ShouldBreakFlow() { return Config.ShouldBreakFlow; }

    // A routine that ends on the first step after the popup's exit notice was raised (at once when
    // it is raised before the first step). The handler is attached now and stays on the notice.
    static Engine::Routine WaitForPopupToClose(Engine::CallbackList& popupExited);
};

// A test double that always applies and takes one frame.
class ActionMockedPassCondition final : public StartupAction {
public:
    bool ConditionPassed() override { return true; }
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;
};

// A test double that never applies.
class ActionMockedFailCondition final : public StartupAction {
public:
    bool ConditionPassed() override { return false; }
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;
};

}  // namespace Brask::Tezra::StartScreen
