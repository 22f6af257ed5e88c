/*
 * Turns a session, plus a provider or device token where one is needed, into service objects over
 * that session. The caller first gets a session from identity parameters, then passes it to the
 * other calls, so each service is tied to its session when it is made. No call here moves a
 * service to another session: after a session change the caller has to make its services again.
 * The local implementation keeps no state and hands every result over as a shared pointer.
 */
#pragma once
// Makes the binding's session and services for the backend-services hub;
// the hub's tests give it fakes. LocalVantorServiceFactory makes this
// client's local binding.

#include <memory>
#include <string>

#include "backend/sdk/VantorServices.h"

namespace Brask::Tezra::Commons::Vantor {

// A fake has to supply every method, as all are pure virtual. Most results are interfaces, but
// ads, offline matchmaking and game logs are returned as concrete classes, so a fake must return
// that class or one derived from it.
class IVantorServiceFactory {
public:
    virtual ~IVantorServiceFactory() = default;
    // The one call that needs no session, and thus the first in the order of calls. The parameters
    // come by value, so an implementation may move out of them without touching a copy the caller
    // kept.
    virtual std::shared_ptr<::Vantor::ISession> CreateSession(::Vantor::IdentitySessionParameters parameters) = 0;
    virtual std::shared_ptr<::Vantor::Ads> CreateAds(std::shared_ptr<::Vantor::ISession> session) = 0;
    // Billing needs a provider besides the session, so the caller has to choose the provider
    // before this call.
    virtual std::shared_ptr<::Vantor::IBilling> CreateBilling(std::shared_ptr<::Vantor::ISession> session,
                                                              std::shared_ptr<::Vantor::BillingProvider> provider) = 0;
    virtual std::shared_ptr<::Vantor::INetworkTime> CreateTime(std::shared_ptr<::Vantor::ISession> session) = 0;
    virtual std::shared_ptr<::Vantor::IStorage> CreateStorage(std::shared_ptr<::Vantor::ISession> session) = 0;
    virtual std::shared_ptr<::Vantor::IAssets> CreateAssets(std::shared_ptr<::Vantor::ISession> session) = 0;
    virtual std::shared_ptr<::Vantor::IAnalytics> CreateAnalytics(std::shared_ptr<::Vantor::ISession> session) = 0;
    virtual std::shared_ptr<::Vantor::IAppConfiguration> CreateAppConfiguration(
        std::shared_ptr<::Vantor::ISession> session) = 0;
    virtual std::shared_ptr<::Vantor::OfflineMatchmaker> CreateOfflineMatchmaker(
        std::shared_ptr<::Vantor::ISession> session) = 0;
    // The token is fixed at creation. The caller must therefore have a device token before it can
    // ask for this service, and a changed token calls for a new object.
    virtual std::shared_ptr<::Vantor::IPushNotifications> CreatePushNotifications(
        std::shared_ptr<::Vantor::ISession> session, std::string deviceToken) = 0;
    virtual std::shared_ptr<::Vantor::IConsents> CreateConsents(std::shared_ptr<::Vantor::ISession> session) = 0;
    virtual std::shared_ptr<::Vantor::IEraser> CreateEraser(std::shared_ptr<::Vantor::ISession> session) = 0;
    virtual std::shared_ptr<::Vantor::GameLogs> CreateGameLogs(std::shared_ptr<::Vantor::ISession> session) = 0;
};

// Nothing is cached: two calls with the same session give two separate objects. Keeping one
// instance of a service is up to the caller.
class LocalVantorServiceFactory final : public IVantorServiceFactory {
public:
    std::shared_ptr<::Vantor::ISession> CreateSession(::Vantor::IdentitySessionParameters parameters) override {
        return std::make_shared<::Vantor::Session>(std::move(parameters));
    }
    std::shared_ptr<::Vantor::Ads> CreateAds(std::shared_ptr<::Vantor::ISession> session) override {
        return std::make_shared<::Vantor::Ads>(std::move(session));
    }
    std::shared_ptr<::Vantor::IBilling> CreateBilling(std::shared_ptr<::Vantor::ISession> session,
                                                      std::shared_ptr<::Vantor::BillingProvider> provider) override {
        // The last argument is true for every billing object made here; the interface gives the
        // caller no say in it.
        return std::make_shared<::Vantor::Billing>(std::move(session), std::move(provider), true);
    }
    std::shared_ptr<::Vantor::INetworkTime> CreateTime(std::shared_ptr<::Vantor::ISession> session) override {
        return std::make_shared<::Vantor::NetworkTime>(std::move(session));
    }
    std::shared_ptr<::Vantor::IStorage> CreateStorage(std::shared_ptr<::Vantor::ISession> session) override {
        return std::make_shared<::Vantor::Storage>(std::move(session));
    }
    std::shared_ptr<::Vantor::IAssets> CreateAssets(std::shared_ptr<::Vantor::ISession> session) override {
        return std::make_shared<::Vantor::Assets>(std::move(session));
    }
    std::shared_ptr<::Vantor::IAnalytics> CreateAnalytics(std::shared_ptr<::Vantor::ISession> session) override {
        return std::make_shared<::Vantor::Analytics>(std::move(session));
    }
    std::shared_ptr<::Vantor::IAppConfiguration> CreateAppConfiguration(
        std::shared_ptr<::Vantor::ISession> session) override {
        return std::make_shared<::Vantor::AppConfiguration>(std::move(session));
    }
    std::shared_ptr<::Vantor::OfflineMatchmaker> CreateOfflineMatchmaker(
        std::shared_ptr<::Vantor::ISession> session) override {
        return std::make_shared<::Vantor::OfflineMatchmaker>(std::move(session));
    }
    std::shared_ptr<::Vantor::IPushNotifications> CreatePushNotifications(std::shared_ptr<::Vantor::ISession> session,
                                                                          std::string deviceToken) override {
        // Both arguments are this method's own copies, so moving them on leaves the caller's
        // session pointer and token as they were.
        return std::make_shared<::Vantor::PushNotifications>(std::move(session), std::move(deviceToken));
    }
    std::shared_ptr<::Vantor::IConsents> CreateConsents(std::shared_ptr<::Vantor::ISession> session) override {
        return std::make_shared<::Vantor::Consents>(std::move(session));
    }
    std::shared_ptr<::Vantor::IEraser> CreateEraser(std::shared_ptr<::Vantor::ISession> session) override {
        return std::make_shared<::Vantor::Eraser>(std::move(session));
    }
    std::shared_ptr<::Vantor::GameLogs> CreateGameLogs(std::shared_ptr<::Vantor::ISession> session) override {
        return std::make_shared<::Vantor::GameLogs>(std::move(session));
    }
};

}  // namespace Brask::Tezra::Commons::Vantor
