#pragma once
// The three account popups as state models: the erasure notice (with the cancellation of a
// scheduled erasure), the terms of service (with its acceptance) and the question before a
// Facebook connection. Their flows finish the operation they hand back on every path and close the
// connecting popup they opened; addresses from consent data are opened only when https.
//
// Main thread only. Each popup is held by a shared_ptr (its flows keep it alive).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "player/account/ViewParts.h"
#include "player/account/ports/AccountUIPorts.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Backend::Compliance {
class IConsentController;
}
namespace Brask::Tezra::Commons::Vantor {
class EraserController;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class UIOperation;
}

namespace Brask::Tezra::Player::Account {

// What the erasure and Facebook popups use of the eraser controller.
class IErasureActions {
public:
    virtual ~IErasureActions() = default;
    // Calls exactly one of the two, possibly later.
    virtual void CancelErasure(std::function<void()> onSuccess, std::function<void()> onError) = 0;
    virtual void OpenPrivacyWeb() = 0;
};

class EraserControllerActions final : public IErasureActions {
public:
    explicit EraserControllerActions(std::shared_ptr<Commons::Vantor::EraserController> eraser);
    void CancelErasure(std::function<void()> onSuccess, std::function<void()> onError) override;
    void OpenPrivacyWeb() override;

private:
    std::shared_ptr<Commons::Vantor::EraserController> m_eraser;
};

// Open until closed; closing is at once here (the closing animation belongs to the view).
class AccountPopupBase {
public:
    virtual ~AccountPopupBase() = default;
    void Show() { m_isOpen = true; }
    bool IsOpen() const { return m_isOpen; }
    Runtime::Task<void> CloseAsync();

private:
    bool m_isOpen = false;
};

class GUIDataErasurePopup final : public AccountPopupBase, public std::enable_shared_from_this<GUIDataErasurePopup> {
public:
    struct InitContext {
        bool Permanent = false;
    };

    GUIDataErasurePopup(std::shared_ptr<Backend::Compliance::IConsentController> consent,
                        std::shared_ptr<IErasureActions> erasure, std::shared_ptr<UI::Ports::IAccountPopups> popups,
                        std::shared_ptr<UI::Ports::IAdvisor> advisor,
                        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                        std::string storeName);

    // Fills the texts and binds the abort button (hidden for a permanent erasure) and the terms
    // button, whose speech bubble shows only with a "tos" consent and a scheduled erasure.
    void Init(InitContext context);
    // Cancels the erasure; the popup closes after a success and stays after an error.
    std::shared_ptr<UI::AsyncOperation> OnAbortPressed();
    std::shared_ptr<UI::UIOperation> OnTermsOfServicePressed();

    // The parts of the popup's template.
    ButtonPart m_abortButton, m_termsOfServiceButton;
    ObjectPart m_speachBubble;
    LabelPart m_header, m_topMessage, m_infoMessage1, m_infoMessage2;
    std::string TermsButtonLabel;

private:
    Runtime::Task<void> CancelErasure(std::shared_ptr<UI::AsyncOperation> operation);

    std::shared_ptr<Backend::Compliance::IConsentController> m_consent;
    std::shared_ptr<IErasureActions> m_erasure;
    std::shared_ptr<UI::Ports::IAccountPopups> m_popups;
    std::shared_ptr<UI::Ports::IAdvisor> m_advisor;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::string m_storeName;
};

// Shows the erasure popup: made by `make` (over the account screens' services), initialised with
// its context and shown.
class DataErasurePopupFactory {
public:
    using Make = std::function<std::shared_ptr<GUIDataErasurePopup>()>;

    explicit DataErasurePopupFactory(Make make);
    virtual ~DataErasurePopupFactory() = default;

    virtual std::shared_ptr<GUIDataErasurePopup> Show(GUIDataErasurePopup::InitContext context) const;

private:
    Make m_make;
};

class GUITermsOfServicePopup final : public AccountPopupBase,
                                     public std::enable_shared_from_this<GUITermsOfServicePopup> {
public:
    struct InitContext {
        bool NewUser = false;
    };

    GUITermsOfServicePopup(std::shared_ptr<Backend::Compliance::IConsentController> consent,
                           std::shared_ptr<UI::Ports::IAccountPopups> popups,
                           std::shared_ptr<UI::Ports::IUrlOpener> urlOpener,
                           std::shared_ptr<GameStates::IEventManager> eventManager);

    // Binds the accept and terms buttons and fills the texts from the "tos" consent.
    void Init(InitContext context);
    // Accepts "tos"; the popup closes after a success; after an error the offline popup offers a
    // retry, which accepts again.
    std::shared_ptr<UI::AsyncOperation> OnAcceptPressed();
    std::shared_ptr<UI::UIOperation> OnTermsOfServicePressed();

    // The parts of the popup's template.
    ButtonPart m_acceptButton, m_termsOfServiceButton;
    LabelPart m_headerLabel{"GDPR-Terms-Popup-Header"};
    LabelPart m_infoLabel{"GDPR-Terms-Popup-Message"};
    std::string TermsButtonLabel = "GDPR-Terms-Popup-Link";
    const std::string& PrivacyWebUrl() const { return m_privacyWebUrl; }

private:
    Runtime::Task<void> Accept(std::shared_ptr<UI::AsyncOperation> operation);

    std::shared_ptr<Backend::Compliance::IConsentController> m_consent;
    std::shared_ptr<UI::Ports::IAccountPopups> m_popups;
    std::shared_ptr<UI::Ports::IUrlOpener> m_urlOpener;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    InitContext m_context;
    std::string m_privacyWebUrl;
};

class GUIFacebookConnectionPopup final : public AccountPopupBase,
                                         public std::enable_shared_from_this<GUIFacebookConnectionPopup> {
public:
    GUIFacebookConnectionPopup(std::shared_ptr<Backend::Compliance::IConsentController> consent,
                               std::shared_ptr<IErasureActions> erasure,
                               std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    // Binds the connect and terms buttons and fills the terms link's text.
    void Init();
    // Call before Start.
    void OverrideHeader(std::string locaKey) { m_headerLocalKeyOverride = std::move(locaKey); }
    // The back button is always shown and cancels; both arguments are ignored.
    void SetupBackButton(bool hideBackButton, std::function<void()> handler);
    // Sets an overridden header at the end of the current frame.
    Runtime::Task<void> Start();
    std::shared_ptr<UI::UIOperation> OnConnectPressed();
    // Clears the player's "was logged on Facebook" flag and closes.
    std::shared_ptr<UI::UIOperation> CancelAndClose();
    std::shared_ptr<UI::UIOperation> OnTermsOfServicePressed();

    bool FacebookConnectAccepted() const { return m_facebookConnectAccepted; }
    bool BackButtonActive = false;

    // The parts of the popup's template.
    ButtonPart m_connectButton, m_termsOfServiceButton;
    LabelPart m_header{"Facebook-Connect-Popup-Header"};
    LabelPart m_linkText;

private:
    std::shared_ptr<Backend::Compliance::IConsentController> m_consent;
    std::shared_ptr<IErasureActions> m_erasure;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::optional<std::string> m_headerLocalKeyOverride;
    bool m_facebookConnectAccepted = false;
};

}  // namespace Brask::Tezra::Player::Account
