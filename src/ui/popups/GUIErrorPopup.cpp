/*
 * Shows the shared error popup, labels its buttons for the chosen configuration and reports the
 * player's choice. The task form of Show wraps the routine form, which puts the popup on the UI
 * core's stack and waits for its Exited event. Init fills in the texts and binds each button to
 * Choose, which stores the result and starts the closing tween. The Exited handler then reads that
 * stored result and passes it to onClose, so the result has to be set before the popup closes.
 */
#include "ui/popups/GUIErrorPopup.h"

#include <utility>

#include "bootstrap/commons/async/BraskTaskCompletionSource.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Localization.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra::UI {

namespace {

// Which buttons a configuration shows, with the label key and result of each. The first entry goes
// to the ok button and the second to the cancel button; a count of 0 hides both.
struct ButtonSet {
    int32_t count = -1;  // -1: the template's buttons as they are
    const char* firstKey = nullptr;
    GUIErrorPopup::ErrorPopupResult firstResult = GUIErrorPopup::ErrorPopupResult::None;
    const char* secondKey = nullptr;
    GUIErrorPopup::ErrorPopupResult secondResult = GUIErrorPopup::ErrorPopupResult::None;
};

// Maps a configuration to its buttons. Retry_Abort, for example, gives a count of 2: the ok button
// is labelled with Button-Retry and yields Retry, the cancel button is labelled with Button-Abort
// and yields Abort.
ButtonSet ButtonsOf(GUIErrorPopup::ButtonConfiguration configuration) {
    using C = GUIErrorPopup::ButtonConfiguration;
    using R = GUIErrorPopup::ErrorPopupResult;
    switch (configuration) {
        case C::Back:
            return {1, "Button-Back", R::Back};
        case C::OK:
            return {1, "Button-OK", R::OK};
        case C::Abort:
            return {1, "Button-Abort", R::Abort};
        case C::Retry:
            return {1, "Button-Retry", R::Retry};
        case C::Retry_Abort:
            return {2, "Button-Retry", R::Retry, "Button-Abort", R::Abort};
        case C::Yes_No:
            return {2, "Button-Yes", R::Yes, "Button-No", R::No};
        case C::Unrecoverable:
            return {0};
    }
    // Reached only by a value outside the enum, for which the default count of -1 makes Init leave
    // the buttons alone.
    return {};
}

void SetLabel(Engine::Widgets::Label* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

void SetActive(GUI::Button* button, bool active) {
    if (button != nullptr) button->GameObject()->SetActive(active);
}

}  // namespace

// The parameters are taken by value because the coroutine frame keeps its own copies; references
// could dangle once the caller has moved on while the routine still waits.
Engine::Routine GUIErrorPopup::Show(std::optional<std::string> headerLocalizationKey,
                                    std::optional<std::string> messageLocalizationKey,
                                    std::optional<std::string> errorText, ButtonConfiguration buttonConfiguration,
                                    std::function<void(ErrorPopupResult)> onClose) {
    auto context = std::make_shared<InitContext>();
    context->HeaderLocalizationKey = std::move(headerLocalizationKey);
    context->MessageLocalizationKey = std::move(messageLocalizationKey);
    context->ErrorText = std::move(errorText);
    context->Configuration = buttonConfiguration;
    std::shared_ptr<UICore> core = ::ServiceLocator<UICore>::Service();
    IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    GUIErrorPopup* popup = stack != nullptr ? stack->Show<GUIErrorPopup>(context) : nullptr;
    if (popup == nullptr) {
        Engine::Debug::LogError("The error popup could not be shown: the UI core is not initialized.");
        if (onClose) onClose(ErrorPopupResult::None);
        co_return;
    }
    // Shared with the exit handler, which may outlive this coroutine frame if the routine is
    // dropped early; a local captured by reference would then dangle.
    auto closed = std::make_shared<bool>(false);
    Engine::Ref<GUIErrorPopup> handle(popup);
    // The flag is set only after onClose has run, so the routine cannot end before the result is
    // delivered, and the None report after the loop is skipped.
    popup->Exited.Add([handle, onClose, closed] {
        if (onClose) onClose(handle.Get() != nullptr ? handle->Result() : ErrorPopupResult::None);
        *closed = true;
    });
    while (!*closed && handle.Get() != nullptr) co_yield nullptr;
    // Destroyed without exiting: nobody chose anything, and nobody is left waiting.
    if (!*closed && onClose) onClose(ErrorPopupResult::None);
}

std::shared_ptr<BraskTask<GUIErrorPopup::ErrorPopupResult>> GUIErrorPopup::Show(
    ButtonConfiguration buttonConfiguration, std::optional<std::string> headerLocalizationKey,
    std::optional<std::string> messageLocalizationKey, std::optional<std::string> errorText) {
    auto source = std::make_shared<BraskTaskCompletionSource<ErrorPopupResult>>();
    // Lets only the first report reach the task source, should the popup's exit handler run more
    // than once. A popup that cannot be shown completes the task with None through the same
    // callback.
    auto done = std::make_shared<bool>(false);
    RoutineHelper::RunRoutine(Show(std::move(headerLocalizationKey), std::move(messageLocalizationKey),
                                   std::move(errorText), buttonConfiguration, [source, done](ErrorPopupResult result) {
                                       if (*done) return;
                                       *done = true;
                                       source->SetResult(result);
                                   }));
    return source->Task();
}

void GUIErrorPopup::Init(std::shared_ptr<GUIPopup::InitContextBase> context, FullScreenPopupStack& popupStack,
                         std::shared_ptr<UICoordinator> coordinator) {
    GUIPopup::Init(context, popupStack, std::move(coordinator));
    m_context = std::dynamic_pointer_cast<InitContext>(context);
    // Any other context type, or null, falls back to default values: the two default text keys, an
    // empty error text and the single Back button.
    if (!m_context) m_context = std::make_shared<InitContext>();

    SetLabel(m_headerLabel.Get(),
             Engine::Widgets::Localization::Get(m_context->HeaderLocalizationKey.value_or(HEADER_DEFAULT_KEY)));
    SetLabel(m_messageLabel.Get(),
             Engine::Widgets::Localization::Get(m_context->MessageLocalizationKey.value_or(MESSAGE_DEFAULT_KEY)));
    SetLabel(m_errorLabel.Get(), m_context->ErrorText.value_or(std::string()));
    // Clears the choice of an earlier showing, so that closing without a button press reports
    // None.
    m_result = ErrorPopupResult::None;

    const ButtonSet set = ButtonsOf(m_context->Configuration);
    GUI::Button* ok = m_okButton.Get();
    GUI::Button* cancel = m_cancelButton.Get();
    if (set.count < 0) return;
    if (set.count >= 1) {
        m_okButtonResult = set.firstResult;
        SetLabel(m_okButtonLabel.Get(), Engine::Widgets::Localization::Get(set.firstKey));
        if (ok != nullptr) {
            ok->SetClickDelegate(
                GetInteractionLayer(), [this] { return Choose(m_okButtonResult); }, GetUICoordinator());
            if (set.count == 1) {
                // A lone button is centred by setting its x to 0 while y and z stay: (120, -40, 0)
                // becomes (0, -40, 0). With two buttons the template's positions are kept.
                Engine::Vector3 position = ok->Transform()->Position();
                ok->Transform()->SetPosition(Engine::Vector3(0.0f, position.y, position.z));
            }
        }
    }
    if (set.count == 2) {
        m_cancelButtonResult = set.secondResult;
        SetLabel(m_cancelButtonLabel.Get(), Engine::Widgets::Localization::Get(set.secondKey));
        if (cancel != nullptr) {
            cancel->SetClickDelegate(
                GetInteractionLayer(), [this] { return Choose(m_cancelButtonResult); }, GetUICoordinator());
        }
    }
    // Visibility is set for both buttons each time, so one hidden by an earlier configuration
    // comes back when needed. Unrecoverable, with a count of 0, hides both and leaves the player
    // no button to press.
    SetActive(ok, set.count >= 1);
    SetActive(cancel, set.count == 2);
}

std::shared_ptr<UIOperation> GUIErrorPopup::Choose(ErrorPopupResult result) {
    // Stored before the close begins, because the exit handler reads Result once the popup has
    // gone.
    m_result = result;
    return BackAfterTween();
}

}  // namespace Brask::Tezra::UI
