/*
 * Wires a single retry button to either a synchronous or an asynchronous handler, and lets the
 * Android back key stand in for that button. Init makes the choice from the context and blocks the
 * back key; Show lifts the block once the base class has been shown. Retry and RetryAsync are read
 * at the click, so they can be assigned after Init.
 */
#include "ui/popups/GUIOfflinePopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Localize.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI {

namespace {
constexpr const char* kRetryButtonId = "Bottom";
}

void GUIOfflinePopup::Init(std::shared_ptr<GUIPopup::InitContextBase> context, FullScreenPopupStack& popupStack,
                           std::shared_ptr<UICoordinator> coordinator) {
    GUIPopup::Init(context, popupStack, std::move(coordinator));
    SetBlockAndroidBackButton(true);
    // A context of another type leaves this null: the button then gets the synchronous handler,
    // and the back key does nothing.
    m_initContext = std::dynamic_pointer_cast<InitContext>(context);
    if (m_initContext && m_initContext->HideRetryButton) SetButtonActive(kRetryButtonId, false);
    if (m_initContext && m_initContext->AsyncRetry) {
        AddAsyncButtonClickHandler([this] { return OnRetryAsync(); }, kRetryButtonId);
    } else {
        AddButtonClickHandler([this] { return OnRetry(); }, kRetryButtonId);
    }
    if (m_initContext && !m_initContext->RetryButtonTextKey.empty() && ButtonLayout() != nullptr) {
        // The key is applied only if the button's text object carries a Localize component;
        // otherwise the text stays as the template has it.
        if (auto entry = (*ButtonLayout())[kRetryButtonId]; entry && entry->Text != nullptr) {
            if (auto* localize = entry->Text->GetComponent<Engine::Widgets::Localize>()) {
                localize->SetKey(m_initContext->RetryButtonTextKey);
            }
        }
    }
    if (GUIPopupContainer* container = Container()) {
        // Only the depth is replaced; x and y keep their values.
        Engine::Vector3 position = container->Transform()->LocalPosition();
        container->Transform()->SetLocalPosition(
            Engine::Vector3(position.x, position.y, m_popupContainerDepthPosition));
    }
}

void GUIOfflinePopup::Show(std::function<void()> onDone) {
    GUIPopup::Show(std::move(onDone));
    SetBlockAndroidBackButton(false);
}

std::shared_ptr<UIOperation> GUIOfflinePopup::OnRetry() {
    Back();
    if (Retry) return Retry();
    // Without a handler the click still gets an operation that is already finished.
    return std::make_shared<FinishedOperation>();
}

Runtime::Task<void> GUIOfflinePopup::OnRetryAsync() {
    if (RetryAsync) return RetryAsync();
    return Runtime::CompletedTask();
}

void GUIOfflinePopup::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    if (BlockAndroidBackButton() || !m_initContext || m_initContext->HideRetryButton) return;
    // Blocking before the click makes a second press do nothing. The click itself takes the same
    // path as a tap, whichever handler Init bound.
    SetBlockAndroidBackButton(true);
    if (ButtonLayout() == nullptr) return;
    if (auto entry = (*ButtonLayout())[kRetryButtonId]; entry && entry->Button != nullptr)
        entry->Button->PerformClick();
}

}  // namespace Brask::Tezra::UI
