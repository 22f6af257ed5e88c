#pragma once
// The app-tracking prompt's implementation.
//
// The trigger checks, in order: the platform (available and not determined yet), the age limit
// of the consents, then, with the in-game explanation on, its cooldown (fewer than the configured
// seconds since the last view refuse) and view limit, then the entry point (or, after a saga
// level, also the level number). Every check sends `UserTrackingStatusEvent`. The in-game
// presenter records the view before it waits for the player, so a popup that never completes
// still counts. Popup analytics use the ids "tezra_att_native" and "tezra_att_ingame" and the
// states "Yes"/"No".
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "analytics/consent/AppTracking.h"
#include "backend/compliance/Consent.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Vantor {
class IConsentsAdapter;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Analytics {

// The binding's tracking authorisation.
class VantorAppTrackingNativeAuthorization final : public IAppTrackingNativeAuthorization {
public:
    CanAskForAuthorizationResult CanAskForAuthorization() override;
    Runtime::Task<bool> AskForAuthorizationAsync() override;
    bool IsAuthorized() override;
    void Dispose() override {}
};

// The consent services' view of the binding's tracking authorisation.
class TrackingAuthorizationAdapter final : public ITrackingAuthorizationAdapter {
public:
    ::Vantor::TrackingAuthorizationStatus GetStatus() override;
    bool IsAvailable() override;
};

class IAppTrackingInGamePopupDataRepository {
public:
    virtual ~IAppTrackingInGamePopupDataRepository() = default;
    virtual Runtime::DateTime GetLastViewTime() = 0;
    virtual int32_t GetNumberOfTimesViewed() = 0;
    virtual void SetPopupViewed() = 0;
};

// "AppTracking_LastViewed" (the server clock's text; unreadable: 2005-01-01; absent: the smallest
// date) and "AppTracking_NumberViewed" (absent: 0).
class PlayerPrefsInGamePopupDataRepository final : public IAppTrackingInGamePopupDataRepository {
public:
    static constexpr const char* LastViewedKey = "AppTracking_LastViewed";
    static constexpr const char* NumberViewedKey = "AppTracking_NumberViewed";

    explicit PlayerPrefsInGamePopupDataRepository(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    Runtime::DateTime GetLastViewTime() override;
    int32_t GetNumberOfTimesViewed() override;
    void SetPopupViewed() override;

private:
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

class IAppTrackingAnalytics {
public:
    virtual ~IAppTrackingAnalytics() = default;
    virtual void SendNativeAppPopupClosedTrackingAnalytics(bool accepted, const std::string& origin) = 0;
    virtual void SendInGameAppPopupClosedTrackingAnalytics(const std::string& origin) = 0;
    virtual void SendNativeAppPopupShownTrackingAnalytics(const std::string& origin) = 0;
    virtual void SendInGameAppPopupShownTrackingAnalytics(const std::string& origin) = 0;
};

class AppTrackingAnalytics final : public IAppTrackingAnalytics {
public:
    static constexpr const char* NativePopupId = "tezra_att_native";
    static constexpr const char* InGamePopupId = "tezra_att_ingame";

    explicit AppTrackingAnalytics(std::shared_ptr<GameStates::IEventManager> events) : m_events(std::move(events)) {}
    void SendNativeAppPopupClosedTrackingAnalytics(bool accepted, const std::string& origin) override;
    void SendInGameAppPopupClosedTrackingAnalytics(const std::string& origin) override;
    void SendNativeAppPopupShownTrackingAnalytics(const std::string& origin) override;
    void SendInGameAppPopupShownTrackingAnalytics(const std::string& origin) override;

private:
    std::shared_ptr<GameStates::IEventManager> m_events;
};

class AppTrackingPopupTrigger final : public IAppTrackingPopupTrigger, public Runtime::IDisposable {
public:
    AppTrackingPopupTrigger(std::shared_ptr<IAppTrackingNativeAuthorization> native,
                            std::shared_ptr<IAppTrackingInGamePopupDataRepository> repository,
                            std::shared_ptr<const AppTrackingConfiguration> configuration,
                            std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                            std::shared_ptr<GameStates::IEventManager> events,
                            std::shared_ptr<Commons::Vantor::IConsentsAdapter> consents);

    bool CanTriggerForEntryPoint(PopupEntryPoint entryPoint) override;
    bool CanTriggerForLevelNumber(int32_t levelNumber) override;
    CanAskForAuthorizationResult CanAskForAuthorization(PopupEntryPoint entryPoint);
    void Dispose() override;

private:
    void SendStatus(const CanAskForAuthorizationResult& result, PopupEntryPoint entryPoint, bool valid);

    std::shared_ptr<IAppTrackingNativeAuthorization> m_native;
    std::shared_ptr<IAppTrackingInGamePopupDataRepository> m_repository;
    std::shared_ptr<const AppTrackingConfiguration> m_configuration;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::shared_ptr<Commons::Vantor::IConsentsAdapter> m_consents;
};

class NativeAppTrackingPopupPresenter final : public IAppTrackingPopupPresenter {
public:
    NativeAppTrackingPopupPresenter(std::shared_ptr<IAppTrackingNativeAuthorization> native,
                                    std::shared_ptr<IAppTrackingAnalytics> analytics, PopupEntryPoint entryPoint);
    Runtime::Task<void> PresentPopupAndWaitForInputAsync() override;
    // Whether tracking was authorised.
    Runtime::Task<bool> PresentAndAnswerAsync();

private:
    std::shared_ptr<IAppTrackingNativeAuthorization> m_native;
    std::shared_ptr<IAppTrackingAnalytics> m_analytics;
    PopupEntryPoint m_entryPoint;
};

// The in-game explanation: completes when the player continues.
class IInGameAppTrackingView {
public:
    virtual ~IInGameAppTrackingView() = default;
    virtual Runtime::Task<void> ShowAndWaitForInputAsync() = 0;
};

class InGameAppTrackingPopupPresenter final : public IAppTrackingPopupPresenter {
public:
    InGameAppTrackingPopupPresenter(std::shared_ptr<IInGameAppTrackingView> view,
                                    std::shared_ptr<IAppTrackingInGamePopupDataRepository> repository,
                                    std::shared_ptr<NativeAppTrackingPopupPresenter> native,
                                    std::shared_ptr<IAppTrackingAnalytics> analytics, PopupEntryPoint entryPoint);
    Runtime::Task<void> PresentPopupAndWaitForInputAsync() override;
    Runtime::Task<bool> PresentAndAnswerAsync();

private:
    std::shared_ptr<IInGameAppTrackingView> m_view;
    std::shared_ptr<IAppTrackingInGamePopupDataRepository> m_repository;
    std::shared_ptr<NativeAppTrackingPopupPresenter> m_native;
    std::shared_ptr<IAppTrackingAnalytics> m_analytics;
    PopupEntryPoint m_entryPoint;
};

// The in-game view's text: the override when it is not empty, else "IDFA-Popup-Description".
std::string InGameAppTrackingTextKey(const std::optional<std::string>& textOverride);

// Makes the triggers and presenters, each for one use. `ShowInGameView` shows the in-game view
// with its text key; without one, or when it shows nothing, the native dialog is asked directly
// (with an error line).
class AppTrackingFactory final : public IAppTrackingFactory {
public:
    struct Services {
        std::function<std::shared_ptr<const AppTrackingConfiguration>()> Configuration;
        // Looked up at each use (absent: not asked).
        std::function<std::shared_ptr<Commons::ServerTime::IServerTime>()> ServerTime;
        std::function<std::shared_ptr<Commons::Vantor::IConsentsAdapter>()> Consents;
        std::function<std::shared_ptr<GameStates::IEventManager>()> Events;
        std::function<std::shared_ptr<IAppTrackingNativeAuthorization>()> NativeAuthorization;
        std::function<std::shared_ptr<IInGameAppTrackingView>(const std::string& textKey)> ShowInGameView;
    };

    explicit AppTrackingFactory(Services services);

    std::shared_ptr<AppTrackingPopupTrigger> CreateAppTrackingPopupTrigger();
    std::shared_ptr<IAppTrackingPopupPresenter> CreatePopupPresenter(PopupEntryPoint entryPoint) override;
    std::shared_ptr<IAppTrackingNativeAuthorization> GetNativeAuthorization();

private:
    std::shared_ptr<const AppTrackingConfiguration> Configuration() const;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime() const;
    std::shared_ptr<GameStates::IEventManager> Events() const;

    Services m_services;
};

// After the first-time popups: asks at `AfterPushNotificationPopup` when the trigger allows it.
struct AppTrackingLauncher {
    static Runtime::Task<void> LaunchAsync(std::shared_ptr<AppTrackingFactory> factory);
};

}  // namespace Brask::Tezra::Analytics
