#pragma once
// The personalised-ads consent popup: asks whether ads may be personalised, with texts and
// links from the personalised-ads consent, and writes the answer back through the consent
// controller. Shown from the start screen (with a close button, which declines) and from the
// first-run popups (a new player: no close button).
//
// Threads: main thread. Refreshes started by focus changes and by the browser may overlap;
// each opens and closes its own connecting popup. The first registered answer wins.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/compliance/PlayerAgeAnalytics.h"
#include "backend/compliance/ports/UIPorts.h"
#include "backend/sdk/VantorTypes.h"
#include "backend/compliance/PopupWait.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::UI {
class IConnectingPopupStack;
}

namespace Brask::Tezra::Analytics {
class ITrackingAuthorizationAdapter;

// The backend's in-app browser (the analytics subsystem implements it).
class IVantorBrowserAdapter {
public:
    virtual ~IVantorBrowserAdapter() = default;
    // `onStateChanged` may be empty.
    virtual void Open(const std::string& url, std::function<void(::Vantor::BrowserState)> onStateChanged) = 0;
};
}  // namespace Brask::Tezra::Analytics

namespace Brask::Tezra::Backend::Compliance {

class AppTrackingTransparencyStatusProvider;
class IConsentController;
struct ConsentConfiguration;

struct PersonalisedAdsViewData {
    std::string PrivacyUrl;
    std::string PrivacyButtonText;
    std::string OptionsUrl;
    std::string OptionsButtonText;
    std::string TitleText;
    std::string BodyText;
    std::string AcceptButtonText;
    std::string DeclineButtonText;
};

class IPersonalisedAdsPresenter;

class IPersonalisedAdsView {
public:
    virtual ~IPersonalisedAdsView() = default;
    virtual Runtime::Task<void> Show() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    // Null once the presenter goes.
    virtual void SetPresenter(IPersonalisedAdsPresenter* presenter) = 0;
    // Accept, decline, options and privacy buttons, and back (which declines).
    virtual void AddButtonListeners() = 0;
    virtual void SetLabelsText(const PersonalisedAdsViewData& viewData) = 0;
    virtual void SetCloseButtonStatus(bool enabled) = 0;
    // Called once the popup has closed, however it closed.
    virtual void SetExitedHandler(std::function<void()> handler) = 0;
};

// The popup's view over its popup and widgets: each button runs its presenter action as a
// tracked click; the popup's back button (and key) declines.
class PersonalisedAdsView final : public IPersonalisedAdsView, public UI::Ports::IConsentPopupViewInitializable {
public:
    struct Widgets {
        std::shared_ptr<UI::Ports::IButtonWidget> m_declineButton;
        std::shared_ptr<UI::Ports::IButtonWidget> m_acceptButton;
        std::shared_ptr<UI::Ports::IButtonWidget> m_optionsButton;
        std::shared_ptr<UI::Ports::IButtonWidget> m_privacyNoticeButton;
        std::shared_ptr<UI::Ports::ILabelWidget> m_titleLabel;
        std::shared_ptr<UI::Ports::ILabelWidget> m_bodyLabel;
        std::shared_ptr<UI::Ports::ILabelWidget> m_acceptButtonLabel;
        std::shared_ptr<UI::Ports::ILabelWidget> m_declineButtonLabel;
        std::shared_ptr<UI::Ports::ILabelWidget> m_optionsButtonLabel;
        std::shared_ptr<UI::Ports::ILabelWidget> m_privacyNoticeLabel;
    };

    explicit PersonalisedAdsView(Widgets widgets) : m_widgets(std::move(widgets)) {}

    void Initialize(UI::Ports::IConsentPopupView& popup) override { m_popup = &popup; }
    Runtime::Task<void> Show() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    void SetPresenter(IPersonalisedAdsPresenter* presenter) override { m_presenter = presenter; }
    void AddButtonListeners() override;
    void SetLabelsText(const PersonalisedAdsViewData& viewData) override;
    void SetCloseButtonStatus(bool enabled) override;
    void SetExitedHandler(std::function<void()> handler) override { m_popup->SetExitedHandler(std::move(handler)); }
    // Every focus change of the application.
    void OnApplicationFocus(bool hasFocus);

private:
    Widgets m_widgets;
    UI::Ports::IConsentPopupView* m_popup = nullptr;
    IPersonalisedAdsPresenter* m_presenter = nullptr;
};

class IPersonalisedAdsPresenter {
public:
    virtual ~IPersonalisedAdsPresenter() = default;
    // Completes once an answer was registered; cancelled should the popup or the presenter go first.
    virtual Runtime::Task<bool> Show(bool newUser) = 0;
    virtual Runtime::Task<void> Accept() = 0;
    virtual Runtime::Task<void> Decline() = 0;
    virtual void ShowOptions() = 0;
    virtual void ShowPrivacyNotice() = 0;
    virtual Runtime::Task<void> Close() = 0;
    virtual void OnApplicationFocus(bool hasFocus) = 0;
};

class IPersonalisedAdsAnalytics {
public:
    virtual ~IPersonalisedAdsAnalytics() = default;
    virtual void SendBeforePopup() = 0;
    virtual void SendPopupShown(int32_t popupVersion) = 0;
    virtual void SendPopupClosed(::Vantor::ConsentsAnswer answer) = 0;
    virtual void SetOptionsViewed() = 0;
    virtual void SetPrivacyViewed() = 0;
};

class PersonalisedAdsAnalytics final : public IPersonalisedAdsAnalytics {
public:
    PersonalisedAdsAnalytics(Analytics::AnalyticsServices analytics,
                             std::shared_ptr<Analytics::ITrackingAuthorizationAdapter> trackingAdapter,
                             std::shared_ptr<IConsentController> consentController, std::string consentId);
    // "gdpr_consent_user": att_available, att_status, consent_available.
    void SendBeforePopup() override;
    // "gdpr_consent_shown": popup_version.
    void SendPopupShown(int32_t popupVersion) override;
    // "gdpr_consent_closed": response, response_from_options, options_viewed, privacy_viewed.
    void SendPopupClosed(::Vantor::ConsentsAnswer answer) override;
    void SetOptionsViewed() override { m_optionsViewed = true; }
    void SetPrivacyViewed() override { m_privacyViewed = true; }

private:
    Analytics::AnalyticsServices m_analytics;
    std::shared_ptr<Analytics::ITrackingAuthorizationAdapter> m_trackingAuthorizationAdapter;
    std::shared_ptr<IConsentController> m_consentController;
    bool m_optionsViewed = false;
    bool m_privacyViewed = false;
    std::string m_consentId;
};

class PersonalisedAdsPresenter final : public IPersonalisedAdsPresenter {
public:
    PersonalisedAdsPresenter(std::shared_ptr<IPersonalisedAdsView> view, PersonalisedAdsViewData viewData,
                             std::shared_ptr<IPersonalisedAdsAnalytics> analytics,
                             std::shared_ptr<IConsentController> controller,
                             std::shared_ptr<UI::IConnectingPopupStack> fullScreenPopupStack,
                             std::shared_ptr<Analytics::IVantorBrowserAdapter> vantorBrowser,
                             const ConsentConfiguration& configuration);
    ~PersonalisedAdsPresenter() override;

    Runtime::Task<bool> Show(bool newUser) override;
    Runtime::Task<void> Accept() override;
    Runtime::Task<void> Decline() override;
    void ShowOptions() override;
    void ShowPrivacyNotice() override;
    Runtime::Task<void> Close() override;
    void OnApplicationFocus(bool hasFocus) override;

    ::Vantor::ConsentsAnswer Answer() const noexcept { return m_answer; }

private:
    Runtime::Task<void> UpdateAnswer(::Vantor::ConsentsAnswer answer);
    // In the background: a failure is logged, never passed back.
    void RefreshConsents();
    void RegisterAnswer(::Vantor::ConsentsAnswer answer);

    std::shared_ptr<IPersonalisedAdsView> m_view;
    PersonalisedAdsViewData m_viewData;
    std::shared_ptr<IPersonalisedAdsAnalytics> m_analytics;
    std::shared_ptr<IConsentController> m_controller;
    std::shared_ptr<UI::IConnectingPopupStack> m_fullScreenPopupStack;
    std::shared_ptr<Analytics::IVantorBrowserAdapter> m_vantorBrowser;
    PopupWait<bool> m_showCompletionSource;
    ::Vantor::ConsentsAnswer m_answer = ::Vantor::ConsentsAnswer::None;
    int32_t m_popupVersion;
    std::string m_consentId;
    // Cleared when the presenter goes, so a late refresh changes nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class IPersonalisedAdsFactory {
public:
    virtual ~IPersonalisedAdsFactory() = default;
    virtual std::shared_ptr<IPersonalisedAdsPresenter> Create() = 0;
};

// Creates a PersonalisedAdsView on the popup stack, with its texts from the personalised-ads
// consent's sections (a missing section gives empty texts).
class PersonalisedAdsFactory final : public IPersonalisedAdsFactory {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<ConsentConfiguration>;

    // Section ids of the consent.
    static constexpr const char* TITLE = "title";
    static constexpr const char* BODY = "body";
    static constexpr const char* BUTTON_ACCEPT = "button-accept";
    static constexpr const char* BUTTON_DECLINE = "button-decline";
    static constexpr const char* BUTTON_OPTIONS = "button-options";
    static constexpr const char* BUTTON_PRIVACY = "button-privacy";

    PersonalisedAdsFactory(std::shared_ptr<UI::Ports::IPopupStack> popupStack,
                           std::shared_ptr<IPersonalisedAdsAnalytics> analytics,
                           std::shared_ptr<IConsentController> controller,
                           std::shared_ptr<UI::IConnectingPopupStack> connectingPopupStack,
                           std::function<std::shared_ptr<Analytics::IVantorBrowserAdapter>()> createBrowser,
                           std::shared_ptr<ConfigurationProvider> configuration);
    std::shared_ptr<IPersonalisedAdsPresenter> Create() override;

    static PersonalisedAdsViewData ViewDataOf(const ::Vantor::Consent& consent);

private:
    std::shared_ptr<UI::Ports::IPopupStack> m_popupStack;
    std::shared_ptr<IPersonalisedAdsAnalytics> m_analytics;
    std::shared_ptr<IConsentController> m_controller;
    std::shared_ptr<UI::IConnectingPopupStack> m_connectingPopupStack;
    std::function<std::shared_ptr<Analytics::IVantorBrowserAdapter>()> m_createBrowser;
    std::shared_ptr<ConfigurationProvider> m_configuration;
};

class IPersonalisedAdsVisibilityProvider {
public:
    virtual ~IPersonalisedAdsVisibilityProvider() = default;
    virtual bool ShouldShowConsentPopup() = 0;
};

// UsePersonalizedAds, the consent still required, and tracking accepted (or the prompt forced).
class PersonalisedAdsVisibilityProvider final : public IPersonalisedAdsVisibilityProvider {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<ConsentConfiguration>;
    PersonalisedAdsVisibilityProvider(std::shared_ptr<ConfigurationProvider> configuration,
                                      std::shared_ptr<AppTrackingTransparencyStatusProvider> attStatus)
        : m_configuration(std::move(configuration)), m_attStatus(std::move(attStatus)) {}
    bool ShouldShowConsentPopup() override;

private:
    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::shared_ptr<AppTrackingTransparencyStatusProvider> m_attStatus;
};

class PersonalisedAdsPopupLauncher {
public:
    PersonalisedAdsPopupLauncher(std::shared_ptr<IPersonalisedAdsVisibilityProvider> visibility,
                                 std::shared_ptr<IPersonalisedAdsFactory> factory,
                                 std::shared_ptr<IPersonalisedAdsAnalytics> analytics)
        : m_visibility(std::move(visibility)), m_factory(std::move(factory)), m_analytics(std::move(analytics)) {}

    bool ShouldShowConsentPopup() { return m_visibility->ShouldShowConsentPopup(); }
    // Shows the popup until an answer is registered, then closes it.
    Runtime::Task<void> LaunchPopup(bool newUser);
    // The before-popup event, then the popup for a new player when it must show.
    Runtime::Task<void> ShowPopupWhenEligible();

private:
    std::shared_ptr<IPersonalisedAdsVisibilityProvider> m_visibility;
    std::shared_ptr<IPersonalisedAdsFactory> m_factory;
    std::shared_ptr<IPersonalisedAdsAnalytics> m_analytics;
};

}  // namespace Brask::Tezra::Backend::Compliance
