#pragma once
// The shared error popup: a header, a message, a free error text and up to two
// buttons from a fixed set of configurations. The player's choice is its
// Result, which the routine and task forms of Show hand back once the popup
// has exited.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/async/BraskTask.h"
#include "engine/routines/Routine.h"
#include "runtime/Enum.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::UI {

class GUIErrorPopup : public GUIPopup {
public:
    static constexpr const char* HEADER_DEFAULT_KEY = "Clan-Error-Message-Header-Oh-No";
    static constexpr const char* MESSAGE_DEFAULT_KEY = "Generic-Error-Message";

    enum class ButtonConfiguration : int32_t {
        Back = 0,
        OK = 1,
        Abort = 2,
        Retry = 3,
        Retry_Abort = 4,
        Yes_No = 5,
        Unrecoverable = 6
    };
    enum class ErrorPopupResult : int32_t { None = 0, Back = 1, OK = 2, Abort = 3, Retry = 4, Yes = 5, No = 6 };
    TEZRA_NESTED_ENUM(ButtonConfiguration, Back, OK, Abort, Retry, Retry_Abort, Yes_No, Unrecoverable)
    TEZRA_NESTED_ENUM(ErrorPopupResult, None, Back, OK, Abort, Retry, Yes, No)

    struct InitContext : GUIPopup::InitContextBase {
        std::optional<std::string> HeaderLocalizationKey;
        std::optional<std::string> MessageLocalizationKey;
        std::optional<std::string> ErrorText;
        ButtonConfiguration Configuration = ButtonConfiguration::Back;
    };

    // These hide the member Show of the popup bases: call that one through a
    // base pointer.
    // Shows the popup on the UI core's stack and ends once it has exited;
    // onClose hears the result first. A popup that cannot be shown, or is
    // destroyed without exiting, reports None.
    static Engine::Routine Show(std::optional<std::string> headerLocalizationKey = std::nullopt,
                                std::optional<std::string> messageLocalizationKey = std::nullopt,
                                std::optional<std::string> errorText = std::nullopt,
                                ButtonConfiguration buttonConfiguration = ButtonConfiguration::Back,
                                std::function<void(ErrorPopupResult)> onClose = {});
    // The routine on the shared runner; the task ends with the result.
    static std::shared_ptr<BraskTask<ErrorPopupResult>> Show(
        ButtonConfiguration buttonConfiguration, std::optional<std::string> headerLocalizationKey = std::nullopt,
        std::optional<std::string> messageLocalizationKey = std::nullopt,
        std::optional<std::string> errorText = std::nullopt);

    using GUIPopup::Init;
    void Init(std::shared_ptr<GUIPopup::InitContextBase> context, FullScreenPopupStack& popupStack,
              std::shared_ptr<UICoordinator> coordinator) override;

    ErrorPopupResult Result() const noexcept { return m_result; }
    GUI::Button* OkButton() const { return m_okButton.Get(); }
    GUI::Button* CancelButton() const { return m_cancelButton.Get(); }
    Engine::Widgets::Label* HeaderLabel() const { return m_headerLabel.Get(); }
    Engine::Widgets::Label* MessageLabel() const { return m_messageLabel.Get(); }
    Engine::Widgets::Label* ErrorLabel() const { return m_errorLabel.Get(); }
    Engine::Widgets::Label* OkButtonLabel() const { return m_okButtonLabel.Get(); }
    Engine::Widgets::Label* CancelButtonLabel() const { return m_cancelButtonLabel.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIPopup::SceneFields(v, s);
        v("m_headerLabel", s.m_headerLabel);
        v("m_messageLabel", s.m_messageLabel);
        v("m_errorLabel", s.m_errorLabel);
        v("m_okButton", s.m_okButton);
        v("m_okButtonLabel", s.m_okButtonLabel);
        v("m_cancelButton", s.m_cancelButton);
        v("m_cancelButtonLabel", s.m_cancelButtonLabel);
    }

private:
    std::shared_ptr<UIOperation> Choose(ErrorPopupResult result);

    Engine::Ref<Engine::Widgets::Label> m_headerLabel, m_messageLabel, m_errorLabel;
    Engine::Ref<GUI::Button> m_okButton;
    Engine::Ref<Engine::Widgets::Label> m_okButtonLabel;
    Engine::Ref<GUI::Button> m_cancelButton;
    Engine::Ref<Engine::Widgets::Label> m_cancelButtonLabel;
    std::shared_ptr<InitContext> m_context;
    ErrorPopupResult m_result = ErrorPopupResult::None;
    ErrorPopupResult m_okButtonResult = ErrorPopupResult::None;
    ErrorPopupResult m_cancelButtonResult = ErrorPopupResult::None;
};

}  // namespace Brask::Tezra::UI
