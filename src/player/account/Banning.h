#pragma once
// The ban popup: the reason, whether the ban is temporary or permanent, the time left of a
// temporary ban (every second and on regained focus), the customer id for support, and a button
// that opens the terms of service. The player can leave only once the ban's end has passed.
//
// BanPopupView is the popup's state model (labels, layouts, back button, back-key block, the
// one-second timer); BanPopupPresenter drives it. The terms address comes from the server and
// is opened only when it is https.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/routines/Coroutine.h"
#include "player/account/ViewParts.h"
#include "player/account/ports/AccountUIPorts.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/players/BanInfo.h"

namespace Brask::Tezra::Backend::Compliance {
class IConsentController;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
}

namespace Brask::Tezra::Players::Banning {

using ModReason = GameServer::Common::Models::Players::ModReason;

// The tuning the ban popup reads: none before the master configuration is set up.
class ITweakDataSource {
public:
    virtual ~ITweakDataSource() = default;
    virtual std::shared_ptr<const Configuration::TweakDataConfiguration> TweakDataIfInitialized() = 0;
};

class GameDataTweakDataSource final : public ITweakDataSource {
public:
    explicit GameDataTweakDataSource(std::shared_ptr<Player::IGameDataProvider> gameData);
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakDataIfInitialized() override;

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
};

// The backend's failure details of a banned login.
struct SessionFailureDetails {
    std::string ReasonCode;
    Runtime::DateTime BannedUntil;
    std::string CustomerId;
};

class BanInfoDeviceTimeSync {
public:
    using Clock = std::function<Runtime::DateTime()>;

    // `utcNow` is the device's clock (the system's UTC time when none).
    BanInfoDeviceTimeSync(ModReason reason, Runtime::DateTime banEndUtc, Clock utcNow = {});
    // Negative after the end.
    Runtime::TimeSpan GetBanDuration() const;
    ModReason GetBanReason() const { return m_reason; }
    void OnSecondTick() { m_banInfoUpdated.Raise(); }
    void OnApplicationHasFocus() { m_banInfoUpdated.Raise(); }
    Runtime::EventSource<>& BanInfoUpdated() { return m_banInfoUpdated; }

private:
    ModReason m_reason;
    Runtime::DateTime m_banEnd;
    Clock m_utcNow;
    Runtime::Event<> m_banInfoUpdated;
};

class BanInfoProvider {
public:
    // The built-in terms address; the host is a setting of this client.
    static constexpr const char* TOS_DEFAULT_STRING = "https://www.tezra-game.example/terms-of-service";

    BanInfoProvider(std::shared_ptr<Backend::Compliance::IConsentController> consent,
                    std::shared_ptr<ITweakDataSource> tweakData,
                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                    std::string customerId);

    std::string GetTosUrlString();
    std::string GetInfoMessageString(bool isGenericDisplay, bool isBanPermanent);
    std::string GetCustomerIdString() const;
    std::string GetReasonMessage(ModReason reason);

private:
    std::shared_ptr<Backend::Compliance::IConsentController> m_consent;
    std::shared_ptr<ITweakDataSource> m_tweakData;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::string m_customerId;
};

class BanPopupView : public std::enable_shared_from_this<BanPopupView> {
public:
    BanPopupView();
    ~BanPopupView();

    // Blocks the back key and binds the terms button, whose press raises TermsOfServicePressed.
    void Init();
    void Show();
    // Closes the popup: the timer stops and Exited is raised.
    void Hide();
    bool IsOpen() const { return m_isOpen; }

    void SetBanInformation(const std::string& infoMessage, const std::string& banReasonMessage, bool shouldDisplayTime);
    void SetCustomIdLabel(const std::string& text);
    void SetTimeLeftLabel(const std::string& text);
    void SetBackButtonActive(bool active) { m_backButtonActive = active; }
    void OnApplicationFocus(bool hasFocus);
    // What the repeating timer calls.
    void OnSecondTickUpdate() { m_secondTicked.Raise(); }

    Runtime::EventSource<>& SecondTicked() { return m_secondTicked; }
    Runtime::EventSource<>& TermsOfServicePressed() { return m_termsOfServicePressed; }
    Runtime::EventSource<>& ApplicationFocused() { return m_applicationFocused; }
    Runtime::EventSource<>& Exited() { return m_exited; }

    // The parts of the popup's template.
    Player::Account::LabelPart m_infoMessage, m_reasonMessage, m_customerIdLabel, m_customerIdTwoColumnLabel,
        m_expirationDateLabel;
    Player::Account::ButtonPart m_termsOfServiceButton;
    Player::Account::ObjectPart m_singleColumnLayout{false}, m_twoColumnLayout{false};
    bool BackButtonActive() const { return m_backButtonActive; }
    bool BlocksBackKey() const { return m_blockAndroidBackButton && m_isOpen; }
    bool IsInvokingTimeUpdate() const { return m_isInvokingTimeUpdate; }

private:
    void StopTimer();

    bool m_isOpen = false;
    bool m_backButtonActive = false;
    bool m_blockAndroidBackButton = false;
    bool m_isInvokingTimeUpdate = false;
    Engine::Coroutine m_timer;
    Runtime::Event<> m_secondTicked;
    Runtime::Event<> m_termsOfServicePressed;
    Runtime::Event<> m_applicationFocused;
    Runtime::Event<> m_exited;
};

class BanPopupPresenter {
public:
    static constexpr int32_t DefaultPermanentBanDaysOffset = 180;

    BanPopupPresenter(std::shared_ptr<BanPopupView> view, std::shared_ptr<BanInfoProvider> infoProvider,
                      std::shared_ptr<BanInfoDeviceTimeSync> timeSync, std::shared_ptr<ITweakDataSource> tweakData,
                      std::shared_ptr<UI::Ports::IUrlOpener> urlOpener,
                      std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                      bool hasValidBanInformation);

    void Show() { m_view->Show(); }
    void Hide() { m_view->Hide(); }
    // Ends once the popup has closed (checked once a frame).
    Runtime::Task<void> WaitUntilClosed();
    const std::shared_ptr<BanPopupView>& View() const { return m_view; }

private:
    void UpdateMessagingView();
    void UpdateTimeLeftView();
    void OnBanInfoUpdated();
    void OnTermsOfServicePressed();
    void OnExit();

    std::shared_ptr<BanPopupView> m_view;
    std::shared_ptr<BanInfoProvider> m_infoProvider;
    std::shared_ptr<BanInfoDeviceTimeSync> m_timeSync;
    std::shared_ptr<ITweakDataSource> m_tweakData;
    std::shared_ptr<UI::Ports::IUrlOpener> m_urlOpener;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    bool m_hasValidBanInformation;
    Runtime::Connection m_secondTick, m_termsPressed, m_focused, m_exited, m_banInfoUpdated;
};

class BanPopupFactory {
public:
    BanPopupFactory(std::function<std::string()> customerId,
                    std::shared_ptr<Backend::Compliance::IConsentController> consent,
                    std::shared_ptr<ITweakDataSource> tweakData, std::shared_ptr<UI::Ports::IUrlOpener> urlOpener,
                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                    BanInfoDeviceTimeSync::Clock utcNow = {});

    // Made and initialised, not shown.
    std::shared_ptr<BanPopupPresenter> Create(ModReason banReason, Runtime::DateTime utcExpirationTime);
    std::shared_ptr<BanPopupPresenter> Create(std::optional<SessionFailureDetails> sessionFailureDetails);
    // The member of that name, ignoring case, among UsingHackedClient .. PlayerStateTrackerCheaterDetection.
    static ModReason ToModReason(const std::string& reasonCode);

private:
    std::shared_ptr<BanPopupPresenter> Make(ModReason reason, Runtime::DateTime end, std::string customerId,
                                            bool valid);

    std::function<std::string()> m_customerId;
    std::shared_ptr<Backend::Compliance::IConsentController> m_consent;
    std::shared_ptr<ITweakDataSource> m_tweakData;
    std::shared_ptr<UI::Ports::IUrlOpener> m_urlOpener;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    BanInfoDeviceTimeSync::Clock m_utcNow;
};

}  // namespace Brask::Tezra::Players::Banning
