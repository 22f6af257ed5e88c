#pragma once
// What the costume chest's event screen reports: popup shown and closed, the tab the player is
// on (stamped on other events through CostumeChestContext while the screen is open), the free
// pulls' inventory change and the feature accesses. One CostumeChestAnalytics lives with one
// event screen; its context is set from popup shown to popup closed.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/core/FeatureType.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Analytics {
class IPopupAnalytics;
}
namespace Brask::Tezra::Events {
class CostumeChestFreePullController;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Costumes::CostumeChest {

// The feature names of the event screen's tabs (the treasure tab is Analytics::FeatureType::Treasures).
namespace CostumeChestFeatures {
inline const Analytics::FeatureType CostumeChestShop{"CostumeChestShop"};
inline const Analytics::FeatureType CostumeCoinShop{"CostumeCoinShop"};
}  // namespace CostumeChestFeatures

// Stamps the active tab's feature name on gem gains ("currency_change", "Gained", no
// "currency_type") as "context" and on "token_gained" as "token_source".
class CostumeChestContext final : public Analytics::IAnalyticsContext {
public:
    void AddContext(const std::string& eventName, Analytics::AnalyticsFields& fields) override;
    void SetActiveTab(const std::string& feature) { m_activeTab = feature; }
    // None until a tab is set.
    const std::optional<std::string>& ActiveTab() const { return m_activeTab; }

private:
    std::optional<std::string> m_activeTab;
};

class CostumeChestAnalytics {
public:
    using LiveEvent = GameServer::Common::Models::Events::Event;

    // Every service is required (ArgumentNullException naming it); `eventManager` carries the
    // free pull's inventory change.
    CostumeChestAnalytics(std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics,
                          std::shared_ptr<Events::CostumeChestFreePullController> freePullController,
                          std::shared_ptr<const LiveEvent> liveEvent,
                          std::shared_ptr<Analytics::IAnalyticsContextService> contextService,
                          std::shared_ptr<Analytics::IFeatureAccessTrackingService> featureAccessTracking,
                          std::shared_ptr<GameStates::IEventManager> eventManager);

    // "popup_shown" with status "auto" when the screen opened by itself at start-up, else
    // "manual"; then the context is set.
    void TrackPopupShown(bool hasShownOnStartup);
    // "popup_closed" with status "consumed" after GachaHasOpened, else "closed"; then the
    // context is cleared.
    void TrackPopupClosed();
    void GachaHasOpened() { m_gachaChestOpened = true; }
    // The free pull's inventory change (no gems) with `details` (the event id).
    void SendFreePullInventoryChanged(const std::string& details);
    void TrackFeatureAccessed(const Analytics::FeatureType& feature);
    void TrackSubFeatureAccessed(const Analytics::FeatureType& feature);
    void TrackFeatureExited();

    const std::shared_ptr<CostumeChestContext>& Context() const { return m_context; }

    // "Paid" when no free pull is available now, else "FreePull_{used}_{day}".
    std::string PopupDetails() const;

private:
    std::shared_ptr<Analytics::IPopupAnalytics> m_popupAnalytics;
    std::shared_ptr<Events::CostumeChestFreePullController> m_freePullController;
    std::shared_ptr<const LiveEvent> m_event;
    std::shared_ptr<Analytics::IAnalyticsContextService> m_contextService;
    std::shared_ptr<Analytics::IFeatureAccessTrackingService> m_featureAccessTracking;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<CostumeChestContext> m_context = std::make_shared<CostumeChestContext>();
    bool m_gachaChestOpened = false;
};

}  // namespace Brask::Tezra::Costumes::CostumeChest
