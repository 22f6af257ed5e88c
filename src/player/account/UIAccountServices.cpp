/*
 * Connects the account screens' popup, advisor and URL ports to the UI core and the engine. Each
 * popup method finds the full-screen stack through StackOf, shows its popup there and passes the
 * result through Shown, so a missing stack or popup raises an exception at the call and not at a
 * later use. The caller gets a StackedPopup as its handle or, for the error popup, only the task
 * of its closing. The advisor methods look the advisor up at every call and do nothing without
 * one.
 */
#include "player/account/UIAccountServices.h"

#include "engine/Application.h"
#include "engine/scene/Ref.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "ui/popups/GUIErrorPopup.h"
#include "ui/popups/GUIOfflinePopup.h"

namespace Brask::Tezra::Player::Account {

namespace {

// A popup on the stack, closed by its opener with its closing animation; it may have gone already.
class StackedPopup final : public UI::Ports::IClosablePopup {
public:
    explicit StackedPopup(UI::GUIFullscreenPopup* popup) : m_popup(popup) {}

    // An opener can await this without asking first whether the player has closed the popup: one
    // that is gone or no longer open gives a completed task, and no second closing animation
    // starts.
    Runtime::Task<void> CloseAsync() override {
        UI::GUIFullscreenPopup* popup = m_popup.Get();
        if (popup == nullptr || !popup->IsOpen()) return Runtime::CompletedTask();
        return popup->BackAfterTweenAsync();
    }
    Runtime::Task<void> WaitUntilClosedAsync() override {
        UI::GUIFullscreenPopup* popup = m_popup.Get();
        return popup != nullptr ? popup->WaitUntilClosedAsync() : Runtime::CompletedTask();
    }
    Engine::Transform* PopupTransform() const override {
        UI::GUIFullscreenPopup* popup = m_popup.Get();
        return popup != nullptr ? popup->Transform() : nullptr;
    }

private:
    // Read through Get() and tested for null at every use, because this handle can outlive the
    // popup.
    Engine::Ref<UI::GUIFullscreenPopup> m_popup;
};

// A null UI core and a core without a stack end in the same exception, so callers use the
// reference without a check of their own.
UI::IFullScreenPopupStack& StackOf(const std::shared_ptr<UI::IUICore>& uiCore) {
    UI::IFullScreenPopupStack* stack = uiCore != nullptr ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) throw Runtime::InvalidOperationException("The UI core is not initialized.");
    return *stack;
}

// `name` only fills the message: "error popup" gives "The error popup could not be created."
template <class T>
T* Shown(T* popup, const char* name) {
    if (popup == nullptr)
        throw Runtime::InvalidOperationException(std::string("The ") + name + " could not be created.");
    return popup;
}

UI::GUIErrorPopup::ButtonConfiguration ConfigurationOf(UI::Ports::ErrorPopupButtons buttons) {
    using Configuration = UI::GUIErrorPopup::ButtonConfiguration;
    switch (buttons) {
        case UI::Ports::ErrorPopupButtons::Back:
            return Configuration::Back;
        case UI::Ports::ErrorPopupButtons::OK:
            return Configuration::OK;
        case UI::Ports::ErrorPopupButtons::Abort:
            return Configuration::Abort;
        case UI::Ports::ErrorPopupButtons::Retry:
            return Configuration::Retry;
        case UI::Ports::ErrorPopupButtons::RetryAbort:
            return Configuration::Retry_Abort;
        case UI::Ports::ErrorPopupButtons::YesNo:
            return Configuration::Yes_No;
    }
    // Reached only by a value outside the enumerators above. The switch has no default label, so a
    // compiler can warn when a new enumerator lacks its case.
    return Configuration::Back;
}

}  // namespace

UICorePopups::UICorePopups(std::shared_ptr<UI::IUICore> uiCore) : m_uiCore(std::move(uiCore)) {}

std::shared_ptr<UI::Ports::IClosablePopup> UICorePopups::ShowConnectingPopup(UI::ConnectionType type) {
    auto* popup = Shown(
        StackOf(m_uiCore).Show<UI::GUIConnectingPopup>(std::make_shared<UI::GUIConnectingPopup::InitContext>(type)),
        "connecting popup");
    return std::make_shared<StackedPopup>(popup);
}

Runtime::Task<void> UICorePopups::ShowErrorPopupAsync(UI::Ports::ErrorPopupButtons buttons) {
    auto context = std::make_shared<UI::GUIErrorPopup::InitContext>();
    context->Configuration = ConfigurationOf(buttons);
    auto* popup = Shown(StackOf(m_uiCore).Show<UI::GUIErrorPopup>(context), "error popup");
    // The temporary handle is gone when this statement ends, which works because
    // WaitUntilClosedAsync is a plain function that returns the popup's own task. As a coroutine
    // it could still read the handle afterwards.
    return StackedPopup(popup).WaitUntilClosedAsync();
}

std::shared_ptr<UI::Ports::IClosablePopup> UICorePopups::ShowOfflinePopup(std::function<void()> onRetry) {
    auto* popup =
        Shown(StackOf(m_uiCore).Show<UI::GUIOfflinePopup>(std::make_shared<UI::GUIOfflinePopup::InitContext>()),
              "offline popup");
    // The popup closes itself before it calls its retry handler.
    popup->Retry = [onRetry]() -> std::shared_ptr<UI::UIOperation> {
        // onRetry is captured by value because the popup calls it long after this method has
        // returned. It may be empty; the press then only closes the popup. The finished operation
        // leaves the popup nothing to wait for.
        if (onRetry) onRetry();
        return std::make_shared<UI::FinishedOperation>();
    };
    return std::make_shared<StackedPopup>(popup);
}

UICoreAdvisor::UICoreAdvisor(std::shared_ptr<UI::IUICore> uiCore) : m_uiCore(std::move(uiCore)) {}

// A text that arrives while there is no advisor is dropped, not kept for later.
void UICoreAdvisor::SetText(const std::string& localizedText, float seconds, UI::Ports::AdvisorSide side,
                            const std::string& character) {
    UI::GUIAdvisorCharacter* advisor = m_uiCore != nullptr ? m_uiCore->Advisor() : nullptr;
    if (advisor == nullptr) return;
    advisor->SetText(localizedText, seconds,
                     side == UI::Ports::AdvisorSide::Left ? UI::GUIAdvisorCharacter::Side::Left
                                                          : UI::GUIAdvisorCharacter::Side::Right,
                     character);
}

void UICoreAdvisor::ManualHide(bool hide) {
    if (UI::GUIAdvisorCharacter* advisor = m_uiCore != nullptr ? m_uiCore->Advisor() : nullptr)
        advisor->ManualHide(hide);
}

bool UICoreAdvisor::IsOnScreenOrAnimating() const {
    UI::GUIAdvisorCharacter* advisor = m_uiCore != nullptr ? m_uiCore->Advisor() : nullptr;
    return advisor != nullptr && advisor->IsOnScreenOrAnimating();
}

void ApplicationUrlOpener::OpenURL(const std::string& url) { Engine::Application::OpenURL(url); }

}  // namespace Brask::Tezra::Player::Account
