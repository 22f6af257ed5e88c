#pragma once
// The age check: a popup asks the player's age (a scrolling list of ages, or a slider with an
// introductory sweep), a second popup confirms it, and the age goes to the platform, whose
// answer changes the player's consents and feature eligibility.
//
// The launch completes only once the platform accepted an age, so while it waits the popup's
// back key is blocked (the presenter holds it from Show until Close, or until it goes).
// Presenters own their views; a view reaches its presenter only while the presenter lives.
//
// Threads: main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/ports/shell/StartScreenActions.h"
#include "backend/compliance/ports/UIPorts.h"
#include "backend/compliance/PopupWait.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::Vantor {
class IConsentsAdapter;
struct ConsentResponse;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::StartScreen {
class IRetryPopupFactory;
class IStartScreenLoader;
}

namespace Brask::Tezra::Backend::Compliance {

class IConsentController;
class IFeatureAccessController;
class IFeatureConsentsConfigurationProvider;
class IPlayerAgePopupAnalytics;
class IPlayerAgePopupAnalyticsFactory;

class IPlayerAgeConfirmationPopupPresenter;
class IPlayerAgePopupPresenter;

// ---- confirmation popup

class IPlayerAgeConfirmationPopupView {
public:
    virtual ~IPlayerAgeConfirmationPopupView() = default;
    // Null once the presenter goes.
    virtual void SetPresenter(IPlayerAgeConfirmationPopupPresenter* presenter) = 0;
    virtual Runtime::Task<void> Show(std::string age) = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    // Called once the popup has closed, however it closed.
    virtual void SetExitedHandler(std::function<void()> handler) = 0;
};

class IPlayerAgeConfirmationPopupPresenter {
public:
    virtual ~IPlayerAgeConfirmationPopupPresenter() = default;
    virtual Runtime::Task<void> Show(int32_t value, bool isNewPlayer) = 0;
    virtual Runtime::Task<void> OnYesButtonClicked() = 0;
    virtual Runtime::Task<void> OnCancelButtonClicked() = 0;
    // Completes with the answer; cancelled should the presenter go first.
    virtual Runtime::Task<bool> WaitForConfirmation() = 0;
};

class PlayerAgeConfirmationPopupPresenter final : public IPlayerAgeConfirmationPopupPresenter {
public:
    PlayerAgeConfirmationPopupPresenter(std::shared_ptr<IPlayerAgeConfirmationPopupView> view,
                                        std::shared_ptr<IPlayerAgePopupAnalytics> analytics);
    ~PlayerAgeConfirmationPopupPresenter() override;

    Runtime::Task<void> Show(int32_t value, bool isNewPlayer) override;
    Runtime::Task<void> OnYesButtonClicked() override;
    Runtime::Task<void> OnCancelButtonClicked() override;
    Runtime::Task<bool> WaitForConfirmation() override { return m_waitUntilClosedTask.Task(); }

private:
    Runtime::Task<void> Answer(bool isYes);

    std::shared_ptr<IPlayerAgeConfirmationPopupView> m_view;
    PopupWait<bool> m_waitUntilClosedTask;
    std::shared_ptr<IPlayerAgePopupAnalytics> m_playerAgeAnalytics;
    bool m_isNewPlayer = false;
};

// The confirmation popup's view over its popup and widgets.
class PlayerAgeConfirmationPopupView final : public IPlayerAgeConfirmationPopupView,
                                             public UI::Ports::IConsentPopupViewInitializable {
public:
    static constexpr const char* MESSAGE_LOCALIZATION_KEY = "AgeGate-Confirmation-PopUp-Message";

    struct Widgets {
        std::shared_ptr<UI::Ports::IButtonWidget> yesButton;
        std::shared_ptr<UI::Ports::IButtonWidget> cancelButton;
        std::shared_ptr<UI::Ports::ILabelWidget> messageLabel;
    };

    PlayerAgeConfirmationPopupView(Widgets widgets,
                                   std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    void Initialize(UI::Ports::IConsentPopupView& popup) override;
    // Also makes the back key cancel.
    void SetPresenter(IPlayerAgeConfirmationPopupPresenter* presenter) override;
    Runtime::Task<void> Show(std::string age) override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    void SetExitedHandler(std::function<void()> handler) override;

private:
    Widgets m_widgets;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    IPlayerAgeConfirmationPopupPresenter* m_presenter = nullptr;
    UI::Ports::IConsentPopupView* m_viewImplementor = nullptr;
};

class IPlayerAgeConfirmationPopupFactory {
public:
    virtual ~IPlayerAgeConfirmationPopupFactory() = default;
    virtual std::shared_ptr<IPlayerAgeConfirmationPopupPresenter> Create() = 0;
};

class PlayerAgeConfirmationPopupFactory final : public IPlayerAgeConfirmationPopupFactory {
public:
    PlayerAgeConfirmationPopupFactory(std::shared_ptr<UI::Ports::IPopupStack> popupStack,
                                      std::shared_ptr<IPlayerAgePopupAnalyticsFactory> analyticsFactory);
    std::shared_ptr<IPlayerAgeConfirmationPopupPresenter> Create() override;

private:
    std::shared_ptr<UI::Ports::IPopupStack> m_popupStack;
    std::shared_ptr<IPlayerAgePopupAnalyticsFactory> m_playerAgePopupAnalytics;
};

class IPlayerAgeConfirmationPopupLauncher {
public:
    virtual ~IPlayerAgeConfirmationPopupLauncher() = default;
    virtual Runtime::Task<bool> Launch(int32_t age, bool isNewPlayer) = 0;
};

class PlayerAgeConfirmationPopupLauncher final : public IPlayerAgeConfirmationPopupLauncher {
public:
    PlayerAgeConfirmationPopupLauncher(std::shared_ptr<IPlayerAgeConfirmationPopupFactory> factory,
                                       std::shared_ptr<IFeatureConsentsConfigurationProvider> configuration);
    // True at once unless the configuration asks for confirmation.
    Runtime::Task<bool> Launch(int32_t age, bool isNewPlayer) override;

private:
    std::shared_ptr<IPlayerAgeConfirmationPopupFactory> m_playerAgeConfirmationPopupFactory;
    std::shared_ptr<IFeatureConsentsConfigurationProvider> m_featureConsentsConfiguration;
};

// ---- age popup

class IPlayerAgePopupView {
public:
    virtual ~IPlayerAgePopupView() = default;
    // Null once the presenter goes.
    virtual void SetPresenter(IPlayerAgePopupPresenter* presenter) = 0;
    virtual Runtime::Task<void> Show() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetMessage(const std::string& text) = 0;
    virtual void SetYearsLabelText(const std::string& text) = 0;
    virtual void PlayIntroAnimation() = 0;
    // While set, the back key does nothing.
    virtual void SetBackKeyBlocked(bool blocked) = 0;
    // Called once the popup has closed, however it closed.
    virtual void SetExitedHandler(std::function<void()> handler) = 0;
};

class IPlayerAgePopupPresenter {
public:
    virtual ~IPlayerAgePopupPresenter() = default;
    virtual Runtime::Task<void> Show(bool isNewPlayer) = 0;
    virtual Runtime::Task<void> OnAcceptButtonPressed(int32_t value) = 0;
    // Completes after an accepted age and the close; cancelled should the presenter go first.
    virtual Runtime::Task<void> WaitUntilClosed() = 0;
    virtual void ShowAdvisorBird(const std::string& messageKey) = 0;
};

// The collaborators both age popups' factories and presenters take.
struct PlayerAgePopupServices {
    std::shared_ptr<UI::Ports::IPopupStack> popupStack;
    std::shared_ptr<IPlayerAgeConfirmationPopupLauncher> confirmationPopupLauncher;
    std::shared_ptr<Commons::Vantor::IConsentsAdapter> consentsAdapter;
    std::shared_ptr<IConsentController> consentController;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBirdPresenter;
    std::shared_ptr<StartScreen::IRetryPopupFactory> retryPopupFactory;
    std::shared_ptr<IPlayerAgePopupAnalyticsFactory> analyticsFactory;
    std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger;
};

// The rules both age popups share; the slider popup also sets its texts from the "agecheck"
// consent and plays its intro.
class PlayerAgePopupPresenter : public IPlayerAgePopupPresenter {
public:
    static constexpr int32_t POPUP_VERSION = 1;

    PlayerAgePopupPresenter(std::shared_ptr<IPlayerAgePopupView> view, const PlayerAgePopupServices& services);
    ~PlayerAgePopupPresenter() override;

    Runtime::Task<void> Show(bool isNewPlayer) override;
    // Confirmed, sent and accepted: closes; a refusal of the platform keeps the popup open.
    Runtime::Task<void> OnAcceptButtonPressed(int32_t value) override;
    Runtime::Task<void> WaitUntilClosed() override;
    void ShowAdvisorBird(const std::string& messageKey) override;

protected:
    PlayerAgePopupPresenter(std::shared_ptr<IPlayerAgePopupView> view, const PlayerAgePopupServices& services,
                            int32_t popupVersion);
    virtual void PrepareView() {}

    std::shared_ptr<IPlayerAgePopupView> m_view;
    std::shared_ptr<IConsentController> m_consentController;

private:
    Runtime::Task<Commons::Vantor::ConsentResponse> SetAge(int32_t value);
    Runtime::Task<void> HandleErrorResponse(Commons::Vantor::ConsentResponse response);
    Runtime::Task<void> Close();
    void ReleaseBackKey();

    PopupWait<bool> m_waitUntilClosedTask;
    std::shared_ptr<IPlayerAgeConfirmationPopupLauncher> m_confirmationPopupLauncher;
    std::shared_ptr<Commons::Vantor::IConsentsAdapter> m_consentsAdapter;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisoryBirdPresenter;
    std::shared_ptr<StartScreen::IRetryPopupFactory> m_retryPopupFactory;
    std::shared_ptr<IPlayerAgePopupAnalytics> m_analytics;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    bool m_isNewPlayer = false;
    bool m_backKeyBlocked = false;
    // False once the presenter has gone (with its popup): an accept still in flight then stops.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class PlayerAgeSliderPopupPresenter final : public PlayerAgePopupPresenter {
public:
    static constexpr int32_t POPUP_VERSION = 2;

    PlayerAgeSliderPopupPresenter(std::shared_ptr<IPlayerAgePopupView> view, const PlayerAgePopupServices& services);

protected:
    // The "agecheck" consent's "title", "body" and "years" sections, when it is known (one
    // missing fails Show); else the template's texts stay. Then the intro.
    void PrepareView() override;
};

// The list popup's view: rows of the ages 0 to 99; accept only for a centred age of 1 or more.
class PlayerAgePopupView final : public IPlayerAgePopupView, public UI::Ports::IConsentPopupViewInitializable {
public:
    static constexpr int32_t NUMBER_OF_AGE_ITEMS = 100;
    static constexpr const char* ADVISORY_BIRD_MESSAGE_KEY = "AgeGate-AdvisoryBird-PopUp";

    struct Widgets {
        std::shared_ptr<UI::Ports::IButtonWidget> acceptButton;
        std::shared_ptr<UI::Ports::IAgeGrid> grid;
    };

    explicit PlayerAgePopupView(Widgets widgets) : m_widgets(std::move(widgets)) {}

    void Initialize(UI::Ports::IConsentPopupView& popup) override;
    void SetPresenter(IPlayerAgePopupPresenter* presenter) override { m_presenter = presenter; }
    Runtime::Task<void> Show() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    void SetTitle(const std::string&) override {}
    void SetMessage(const std::string&) override {}
    void SetYearsLabelText(const std::string&) override {}
    void PlayIntroAnimation() override {}
    void SetBackKeyBlocked(bool blocked) override;
    void SetExitedHandler(std::function<void()> handler) override;

    std::optional<int32_t> SelectedValue() const { return m_selectedItem; }

private:
    Widgets m_widgets;
    IPlayerAgePopupPresenter* m_presenter = nullptr;
    UI::Ports::IConsentPopupView* m_viewImplementor = nullptr;
    std::optional<int32_t> m_selectedItem;
};

// The slider popup's view: the value × 100 rounded down is the age (at most 99). The intro
// sweeps the thumb from 0 to the intro's top age and back m_introAnimationRepeats times, a
// frame at a time (Update), keeping accept disabled; any change the player makes ends it.
class PlayerAgeSliderPopupView final : public IPlayerAgePopupView, public UI::Ports::IConsentPopupViewInitializable {
public:
    static constexpr int32_t MAX_AGE = 99;
    static constexpr const char* ADVISORY_BIRD_MESSAGE_KEY = "AgeGate-AdvisoryBird-PopUp";

    struct Widgets {
        std::shared_ptr<UI::Ports::IButtonWidget> acceptButton;
        std::shared_ptr<UI::Ports::ISliderWidget> ageSlider;
        std::shared_ptr<UI::Ports::ILabelWidget> ageLabel;
        std::shared_ptr<UI::Ports::IObjectWidget> notificationBadge;
        std::shared_ptr<UI::Ports::ILabelWidget> title;
        std::shared_ptr<UI::Ports::ILabelWidget> message;
        std::shared_ptr<UI::Ports::ILabelWidget> yearsLabel;
    };

    explicit PlayerAgeSliderPopupView(Widgets widgets) : m_widgets(std::move(widgets)) {}

    void Initialize(UI::Ports::IConsentPopupView& popup) override;
    void SetPresenter(IPlayerAgePopupPresenter* presenter) override { m_presenter = presenter; }
    // At the end of the frame in which the view became active: places the thumb.
    void OnBecameActive();
    // One frame of the intro.
    void Update(float deltaSeconds);

    Runtime::Task<void> Show() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    void SetTitle(const std::string& text) override;
    void SetMessage(const std::string& text) override;
    void SetYearsLabelText(const std::string& text) override;
    void PlayIntroAnimation() override;
    void SetBackKeyBlocked(bool blocked) override;
    void SetExitedHandler(std::function<void()> handler) override;

    static int32_t AgeOf(float sliderValue);
    int32_t CurrentSelectedAge() const noexcept { return m_currentSelectedAge; }
    bool IsIntroRunning() const noexcept { return m_introAnimationCount > 0; }

private:
    void OnValueChange();
    void SetAnimatedValue(float value);

    Widgets m_widgets;
    float m_introAnimationSpeed = 1.0f;
    float m_introAnimationMaxYear = 10.0f;
    int32_t m_introAnimationRepeats = 2;
    IPlayerAgePopupPresenter* m_presenter = nullptr;
    UI::Ports::IConsentPopupView* m_viewImplementor = nullptr;
    int32_t m_currentSelectedAge = 0;
    bool m_notificationState = false;
    int32_t m_introAnimationCount = 0;
    float m_introAnimationPosition = 0.0f;
    float m_introAnimationDirection = 1.0f;
    bool m_animationValueChange = false;
    bool m_initialValueChange = false;
};

class IPlayerAgePopupFactory {
public:
    virtual ~IPlayerAgePopupFactory() = default;
    virtual std::shared_ptr<IPlayerAgePopupPresenter> Create() = 0;
};

class PlayerAgePopupFactory final : public IPlayerAgePopupFactory {
public:
    explicit PlayerAgePopupFactory(PlayerAgePopupServices services) : m_services(std::move(services)) {}
    std::shared_ptr<IPlayerAgePopupPresenter> Create() override;

private:
    PlayerAgePopupServices m_services;
};

class PlayerAgeSliderPopupFactory final : public IPlayerAgePopupFactory {
public:
    explicit PlayerAgeSliderPopupFactory(PlayerAgePopupServices services) : m_services(std::move(services)) {}
    std::shared_ptr<IPlayerAgePopupPresenter> Create() override;

private:
    PlayerAgePopupServices m_services;
};

class IPlayerAgePopupLauncher {
public:
    virtual ~IPlayerAgePopupLauncher() = default;
    virtual Runtime::Task<void> LaunchAsync(bool isNewPlayer) = 0;
    virtual bool ShouldLaunchPopup() = 0;
};

class PlayerAgePopupLauncher final : public IPlayerAgePopupLauncher {
public:
    PlayerAgePopupLauncher(std::shared_ptr<IPlayerAgePopupFactory> popupFactory,
                           std::shared_ptr<Commons::Vantor::IConsentsAdapter> consentsAdapter,
                           std::shared_ptr<IFeatureAccessController> featureAccessController,
                           std::shared_ptr<StartScreen::IStartScreenLoader> startScreenLoader);
    // Shows the popup until an age is accepted; from the start screen, then reloads it.
    Runtime::Task<void> LaunchAsync(bool isNewPlayer) override;
    // The platform asks for the age and the age gate is on.
    bool ShouldLaunchPopup() override;

private:
    std::shared_ptr<IPlayerAgePopupFactory> m_playerAgePopupFactory;
    std::shared_ptr<Commons::Vantor::IConsentsAdapter> m_consentsAdapter;
    std::shared_ptr<IFeatureAccessController> m_featureAccessController;
    std::shared_ptr<StartScreen::IStartScreenLoader> m_startScreenLoader;
};

}  // namespace Brask::Tezra::Backend::Compliance
