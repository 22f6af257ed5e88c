#pragma once
// Which feature the player moves into, reported as "feature_accessed" with the feature left
// ("feature_source") and the one entered ("feature_name").
//
// FeatureTrackingStrategy keeps the path of entered features as a stack over "Home": entering a
// feature already on the path goes back to it, a sub-feature replaces the top, an exit pops.
// An empty stack is repaired (logged, "Home" pushed) when the current feature is read.
// FeatureAccessTrackingService sends a change through the sender the factory picks at every send
// (UseSaferData of the analytics configuration). The popup tracking turns the push and pop of a
// popup of a mapped type (the exact run-time type: not a subclass) into an entry and an exit.
//
// Main thread only.

#include <functional>
#include <memory>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "analytics/core/AnalyticsEvent.h"
#include "analytics/core/FeatureType.h"
#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/ports/social/FeatureAccess.h"
#include "player/sections/analytics/config/AnalyticsConfiguration.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"
#include "ui/core/PopupEvents.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Social {

using Analytics::FeatureType;

class IFeatureTrackingStrategy {
public:
    virtual ~IFeatureTrackingStrategy() = default;
    virtual bool FeatureEntered(const FeatureType& feature) = 0;
    virtual bool SubFeatureEntered(const FeatureType& feature) = 0;
    virtual void FeatureExited() = 0;
    virtual FeatureType PreviousFeature() const = 0;
    virtual FeatureType CurrentFeature() = 0;
};

class FeatureTrackingStrategy final : public IFeatureTrackingStrategy {
public:
    FeatureTrackingStrategy(FeatureType home, std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    bool FeatureEntered(const FeatureType& feature) override;
    bool SubFeatureEntered(const FeatureType& feature) override;
    void FeatureExited() override;
    FeatureType PreviousFeature() const override { return m_previousFeature; }
    FeatureType CurrentFeature() override;
    const std::vector<FeatureType>& Stack() const { return m_stack; }

private:
    FeatureType m_home;
    std::vector<FeatureType> m_stack;
    FeatureType m_previousFeature;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class IFeatureTrackingAnalytics {
public:
    virtual ~IFeatureTrackingAnalytics() = default;
    virtual void Send(const FeatureType& previousFeature, const FeatureType& currentFeature) = 0;
};

// The session and player-state fields, then the two features.
class FeatureTrackingAnalytics final : public IFeatureTrackingAnalytics {
public:
    FeatureTrackingAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                             std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
                             std::shared_ptr<Analytics::ISessionAnalytics> session);
    void Send(const FeatureType& previousFeature, const FeatureType& currentFeature) override;

private:
    std::shared_ptr<Analytics::IAnalyticsLogger> m_logger;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerState;
    std::shared_ptr<Analytics::ISessionAnalytics> m_session;
};

// The event factory's event with the two features set over any field of the same name.
class NewFeatureTrackingAnalytics final : public IFeatureTrackingAnalytics {
public:
    NewFeatureTrackingAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                                std::shared_ptr<Analytics::IAnalyticsEventFactory> eventFactory);
    void Send(const FeatureType& previousFeature, const FeatureType& currentFeature) override;

private:
    std::shared_ptr<Analytics::IAnalyticsLogger> m_logger;
    std::shared_ptr<Analytics::IAnalyticsEventFactory> m_eventFactory;
};

class IFeatureTrackingAnalyticsFactory {
public:
    virtual ~IFeatureTrackingAnalyticsFactory() = default;
    virtual std::unique_ptr<IFeatureTrackingAnalytics> Create() = 0;
};

class FeatureTrackingAnalyticsFactory final : public IFeatureTrackingAnalyticsFactory {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Analytics::AnalyticsConfiguration>;

    FeatureTrackingAnalyticsFactory(std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                                    std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
                                    std::shared_ptr<Analytics::ISessionAnalytics> session,
                                    std::shared_ptr<ConfigurationProvider> configuration,
                                    std::shared_ptr<Analytics::IAnalyticsEventFactory> eventFactory);
    // Reads the configuration at every call.
    std::unique_ptr<IFeatureTrackingAnalytics> Create() override;

private:
    std::shared_ptr<Analytics::IAnalyticsLogger> m_logger;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerState;
    std::shared_ptr<Analytics::ISessionAnalytics> m_session;
    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::shared_ptr<Analytics::IAnalyticsEventFactory> m_eventFactory;
};

// The analytics' port: the one the features below the social module reach through the service
// locator as well.
using Analytics::IFeatureAccessTrackingService;

// Also the game states' IFeatureAccessTracker.
class FeatureAccessTrackingService final : public IFeatureAccessTrackingService, public IFeatureAccessTracker {
public:
    using Interfaces = std::tuple<IFeatureAccessTrackingService, IFeatureAccessTracker>;

    FeatureAccessTrackingService(std::shared_ptr<IFeatureTrackingStrategy> strategy,
                                 std::shared_ptr<IFeatureTrackingAnalyticsFactory> analyticsFactory);

    void FeatureAccessed(const FeatureType& feature) override;
    void SubFeatureAccessed(const FeatureType& feature) override;
    void FeatureExited() override;
    void TrackFeature(const FeatureType& feature) override { FeatureAccessed(feature); }

private:
    void Send(const FeatureType& previousFeature, const FeatureType& currentFeature);

    std::shared_ptr<IFeatureTrackingStrategy> m_strategy;
    std::shared_ptr<IFeatureTrackingAnalyticsFactory> m_analyticsFactory;
};

// For code without injection: the tracking service of the service locator (nothing without one).
struct FeatureAccessTrackingHelper {
    static void TrackFeature(const FeatureType& feature);
    static void TrackSubFeature(const FeatureType& feature);
    static void TrackFeatureExited();
};

class IFeatureAccessPopupTrackingAnalytics {
public:
    virtual ~IFeatureAccessPopupTrackingAnalytics() = default;
    virtual void OnPopupPushed(const UI::PopupPushedEventArgs& args) = 0;
    virtual void OnPopupPopped(const UI::PopupPoppedEventArgs& args) = 0;
};

using FeatureAccessPopupMap = std::unordered_map<std::type_index, FeatureType>;

class FeatureAccessPopupTrackingAnalytics final : public IFeatureAccessPopupTrackingAnalytics {
public:
    FeatureAccessPopupTrackingAnalytics(std::shared_ptr<IFeatureAccessTrackingService> trackingService,
                                        FeatureAccessPopupMap popups);
    void OnPopupPushed(const UI::PopupPushedEventArgs& args) override;
    void OnPopupPopped(const UI::PopupPoppedEventArgs& args) override;

private:
    const FeatureType* Find(const UI::GUIFullscreenPopup* popup) const;

    std::shared_ptr<IFeatureAccessTrackingService> m_trackingService;
    FeatureAccessPopupMap m_popups;
};

// A popup of a module above the social features that stands for a feature (the mailbox popup for
// "PiggyMail"): its owner registers one in the container, and the popup tracking adds it to its map.
struct FeatureAccessPopup {
    std::type_index Type;
    FeatureType Feature;

    template <class Popup>
    static std::shared_ptr<FeatureAccessPopup> Of(FeatureType feature) {
        return std::make_shared<FeatureAccessPopup>(FeatureAccessPopup{std::type_index(typeid(Popup)), feature});
    }
};

struct FeatureAccessPopupTrackingAnalyticsFactory {
    // The popups the social features can name that stand for a feature: the gacha popup
    // ("Treasures").
    static FeatureAccessPopupMap Popups();
    // Popups() and the popups registered by their owners; a type already mapped keeps its feature.
    static std::shared_ptr<IFeatureAccessPopupTrackingAnalytics> Create(
        std::shared_ptr<IFeatureAccessTrackingService> trackingService,
        const std::vector<std::shared_ptr<FeatureAccessPopup>>& ownersPopups = {});
};

// Listens to the popup stack's pushes and pops from the early start-up until RemoveHandlers.
class FeatureAccessPopupTrackingService final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies =
        std::tuple<std::shared_ptr<IFeatureAccessPopupTrackingAnalytics>, std::shared_ptr<GameStates::IEventManager>>;

    FeatureAccessPopupTrackingService(std::shared_ptr<IFeatureAccessPopupTrackingAnalytics> popupTracking,
                                      std::shared_ptr<GameStates::IEventManager> eventManager);
    ~FeatureAccessPopupTrackingService() override;

    static void DescribeType(Runtime::TypeDescription<FeatureAccessPopupTrackingService>& type);

    Runtime::Task<void> InitializeAsync() override;
    void RemoveHandlers();

private:
    std::shared_ptr<IFeatureAccessPopupTrackingAnalytics> m_popupTracking;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    GameStates::EventHandlerKey m_poppedKey{};
    GameStates::EventHandlerKey m_pushedKey{};
    bool m_registered = false;
};

}  // namespace Brask::Tezra::Social
