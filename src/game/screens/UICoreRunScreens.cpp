/*
 * Serves the run states' screen requests by looking up the UI core in the service locator on each
 * call, so no core is cached here. Popup screens are handed to the core's full-screen popup stack,
 * the HUD is instantiated from its template, and the sleep setting goes to the engine. The one
 * piece of state is the input switch: a held context means that this object has turned the user's
 * input off. A missing core is tolerated throughout, though what the caller gets back then differs
 * by method.
 */
#include "game/screens/UICoreRunScreens.h"

#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/ui/Screen.h"
#include "game/screens/hud/HUDController.h"
#include "game/screens/run_end/PauseMenu.h"
#include "game/screens/run_end/RunCompleted.h"
#include "game/screens/run_end/RunFailed.h"
#include "game/screens/run_end/RunFailedFlockPower.h"
#include "commons/system/ServiceLocator.h"
#include "ui/core/IUICore.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/InputActivation.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/ErrorPopupHandler.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Run {

// Defined here and not in the header, where InputActivationContext is only declared: the
// unique_ptr member needs the complete type to destroy it.
UICoreRunScreens::UICoreRunScreens() = default;

UICoreRunScreens::~UICoreRunScreens() {
    if (m_inputOff) m_inputOff->Dispose();
}

// m_inputOff is both the context to dispose and the flag for being off. Calls do not nest: off,
// off, on leaves the input on.
void UICoreRunScreens::SetUserInteraction(bool enabled) {
    if (enabled) {
        // Moving the context out empties the member before Dispose runs, so a call that comes back
        // in here meanwhile finds nothing to dispose a second time.
        if (auto off = std::move(m_inputOff)) off->Dispose();
        return;
    }
    if (m_inputOff) return;
    // The cast gives null both for a missing core and for one that does not implement the
    // interaction provider, so one test covers both.
    auto* input = dynamic_cast<UI::IUIInteractionProvider*>(::ServiceLocator<UI::IUICore>::Service().get());
    if (input == nullptr) {
        Engine::Debug::LogError("[RunScreens] No UI core to switch the input off on.");
        return;
    }
    try {
        m_inputOff = input->DisableUserInput();
    } catch (const Runtime::Exception& error) {
        // After a throw m_inputOff is still empty, so the next call to switch off tries again.
        Engine::Debug::LogError("[RunScreens] The input could not be switched off: " + error.Message());
    }
}

bool UICoreRunScreens::IsFullscreenPopupStackEmpty() const {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    // No stack counts as empty, so code that waits for the popups to go is not held up by a
    // missing core.
    return stack == nullptr || stack->IsEmpty();
}

void UICoreRunScreens::SetPlayerInfoState(PlayerInfoState state) {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    Profile::IGUIPlayerInfo* playerInfo = uiCore ? uiCore->PlayerInfo() : nullptr;
    if (playerInfo == nullptr) return;
    // Any state other than RunComplete shows as RunFailed; a new PlayerInfoState value needs its
    // own case here.
    playerInfo->SetInState(state == PlayerInfoState::RunComplete ? Profile::GUIPlayerInfoState::RunComplete
                                                                 : Profile::GUIPlayerInfoState::RunFailed);
}

void UICoreRunScreens::SetSleepTimeout(int32_t timeout) { Engine::Screen::SetSleepTimeout(timeout); }

// The pointer returned has a deleter that does nothing, so it stays non-null after the scene has
// destroyed the HUD. Testing it for null only tells whether creation worked.
std::shared_ptr<IRunHud> UICoreRunScreens::CreateHud() {
    RunScreens::HUDController* hud = nullptr;
    try {
        // Looks up the concrete UICore, unlike the other methods, to reach UIRoot. Without one the
        // HUD is still instantiated, with a null parent.
        auto uiCore = ::ServiceLocator<UI::UICore>::Service();
        hud = Engine::Templates::InstantiateComponent<RunScreens::HUDController>(kHudTemplate,
                                                                                 uiCore ? uiCore->UIRoot() : nullptr);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The run's HUD could not be created: " + error.Message());
        return nullptr;
    }
    if (hud == nullptr) {
        Engine::Debug::LogError("The run's HUD destroyed itself while waking.");
        return nullptr;
    }
    // The scene owns the component; the shared pointer only lends it.
    return std::shared_ptr<IRunHud>(static_cast<IRunHud*>(hud), [](IRunHud*) {});
}

std::shared_ptr<IPauseMenuScreen> UICoreRunScreens::ShowPauseMenu(IPauseMenuScreen::InitContext context) {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[RunScreens] No popup stack to show the pause menu on.");
        return nullptr;
    }
    return RunScreens::ShowPauseMenu(*stack, std::move(context));
}

std::shared_ptr<IRunFailedScreen> UICoreRunScreens::ShowRunFailed(IRunFailedScreen::InitContext context) {
    // The flock-power form is chosen before the stack lookup and is not given a stack, so the
    // check below covers the classic form only.
    if (context.UseFlockPowerPresenter) return RunScreens::ShowFlockPowerRunFailed(context);
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[RunScreens] No popup stack to show the run-failed screen on.");
        return nullptr;
    }
    return RunScreens::ShowRunFailed(*stack, context);
}

std::shared_ptr<IRunCompletedScreen> UICoreRunScreens::ShowRunCompleted(IRunCompletedScreen::InitContext context) {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[RunScreens] No popup stack to show the run-complete screen on.");
        return nullptr;
    }
    return RunScreens::ShowRunCompleted(*stack, context);
}

void UICoreRunScreens::ShowErrorPopup(std::function<void()> onClose) {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    if (!core || core->GetFullScreenPopupStack() == nullptr) {
        Engine::Debug::LogError("The run's error popup has no popup stack to open on.");
        // With nowhere to show the popup, onClose still runs, inside this call, so a flow that
        // waits for it goes on. Callers must be ready for it to run before ShowErrorPopup returns.
        if (onClose) onClose();
        return;
    }
    auto handler = std::make_shared<UI::ErrorPopupHandler>(core, nullptr);
    // The handler lives until the popup has gone, however it goes.
    Runtime::Forget(handler->ShowAsync().ContinueWith([handler, onClose](Runtime::Task<void>) {
        // The finished task is not looked at, so onClose runs the same way for whichever outcome
        // reaches this continuation.
        if (onClose) onClose();
    }));
}

}  // namespace Brask::Tezra::Run
