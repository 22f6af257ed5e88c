/*
 * Shows one offline popup at a time and turns its fate into a bool task. Three outcomes meet in
 * one shared state: a retry press completes the task with true after the closing tween,
 * destruction before a press cancels it, and a stack that gives no popup cancels it at once. The
 * retry handler and a guard component on the popup's object both hold that state, so it outlives
 * the Create call.
 */
#include "shell/map_menu/RetryPopupFactory.h"

#include <memory>
#include <utility>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/popups/GUIOfflinePopup.h"

namespace Brask::Tezra::StartScreen {

namespace {

// What a popup's retry shares with its handler and its end: the retry runs once.
struct RetryState {
    Runtime::TaskCompletionSource<bool> answer;
    bool retried = false;
};

// Ends the wait cancelled when the popup goes before the player pressed retry.
class RetryPopupGuard final : public Engine::Behaviour {
public:
    std::shared_ptr<RetryState> state;

protected:
    void OnDestroy() override {
        if (state && !state->retried) state->answer.TrySetCanceled();
    }
};

Runtime::Task<void> OnRetryClicked(Engine::Ref<UI::GUIOfflinePopup> popup, std::shared_ptr<RetryState> state) {
    if (state->retried) co_return;
    // Set before the wait below, so a second press returns at once and a guard destroyed during
    // the tween leaves the answer to this coroutine.
    state->retried = true;
    if (UI::GUIOfflinePopup* open = popup.Get()) {
        try {
            co_await open->BackAfterTweenAsync();
        } catch (const Runtime::OperationCanceledException&) {
            // Destroyed while closing: the player did press retry.
        }
    }
    state->answer.TrySetResult(true);
}

}  // namespace

Runtime::Task<bool> RetryPopupFactory::Create() {
    // Both tests are needed: after a retry the popup may still exist while its task is completed,
    // and then a new popup is shown.
    if (m_popup.Get() != nullptr && !m_taskCompletionSource.Task().IsCompleted()) {
        return m_taskCompletionSource.Task();
    }
    UI::IFullScreenPopupStack* stack = UI::CurrentFullScreenPopupStack();
    if (stack == nullptr) {
        throw Runtime::InvalidOperationException(
            "The retry popup needs the UI's popup stack; the UI core is not initialized.");
    }
    auto state = std::make_shared<RetryState>();
    m_taskCompletionSource = state->answer;
    auto context = std::make_shared<UI::GUIOfflinePopup::InitContext>();
    context->HideBackButton = true;
    context->AsyncRetry = true;
    UI::GUIOfflinePopup* popup = stack->Show<UI::GUIOfflinePopup>(context);
    m_popup = Engine::Ref<UI::GUIOfflinePopup>(popup);
    if (popup == nullptr) {
        state->answer.TrySetCanceled();
        return state->answer.Task();
    }
    popup->GameObject()->AddComponent<RetryPopupGuard>()->state = state;
    Engine::Ref<UI::GUIOfflinePopup> handle(popup);
    popup->RetryAsync = [handle, state] { return OnRetryClicked(handle, state); };
    return state->answer.Task();
}

}  // namespace Brask::Tezra::StartScreen
