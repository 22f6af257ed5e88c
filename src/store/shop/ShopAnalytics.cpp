/*
 * Turns shop actions into analytics events, using the names held in the values given at
 * construction. Events logged by name go through Log, which puts the shared player and session
 * data ahead of the event's own fields. Currency changes and feature accesses bypass Log and go
 * straight to their own services.
 */
#include "store/shop/ShopAnalytics.h"

#include <string>
#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Shop {

namespace {

// Hands the pointer through so that it can be checked inside the constructor's initialiser list.
template <class T>
std::shared_ptr<T> ShopAnalyticsRequired(std::shared_ptr<T> value, const char* name) {
    if (!value) throw Runtime::ArgumentNullException(name);
    return value;
}

}  // namespace

// Only the logger and the currency change event are required and throw when null. The session,
// player state and feature tracking may be null; the methods that use them then skip that part.
ShopAnalytics::ShopAnalytics(AnalyticsValues values, std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                             std::shared_ptr<Analytics::ISessionAnalytics> session,
                             std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
                             std::shared_ptr<Analytics::CurrencyChangeEvent> currencyChangeEvent,
                             std::shared_ptr<Analytics::IFeatureAccessTrackingService> featureAccessTracking)
    : m_values(std::move(values)),
      m_logger(ShopAnalyticsRequired(std::move(logger), "logger")),
      m_session(std::move(session)),
      m_playerState(std::move(playerState)),
      m_currencyChangeEvent(ShopAnalyticsRequired(std::move(currencyChangeEvent), "currencyChangeEvent")),
      m_featureAccessTracking(std::move(featureAccessTracking)) {}

void ShopAnalytics::Log(const std::string& eventName, Analytics::AnalyticsFields fields) {
    // The data starts empty for each event, so no field carries over from an earlier one.
    Analytics::AnalyticsFields data;
    if (m_playerState) m_playerState->SetPlayerState(data);
    if (m_session) m_session->SetSessionData(data);
    for (const auto& [key, value] : fields) data.Set(key, value);
    m_logger->LogEvent(eventName, data);
}

void ShopAnalytics::SendShopEntered() {
    Log("screen_entered", {{"screen_entered_name", m_values.ScreenEnteredName}});
    if (m_featureAccessTracking) m_featureAccessTracking->FeatureAccessed(m_values.FeatureType);
}

void ShopAnalytics::SendShopStatus(const std::string& statusString) {
    Log(m_values.ShopStatus, {{"items_status", statusString}});
}

void ShopAnalytics::SendShopItemStatus(const std::string& statusString, int32_t quantity) {
    Log("shop_item_status",
        {{"context", m_values.ShopItemStatusContext}, {"details", statusString}, {"value", std::to_string(quantity)}});
}

void ShopAnalytics::SendShopClosed() {
    // Closing logs no event of its own: without a tracking service or an exit feature type,
    // nothing is sent.
    if (m_featureAccessTracking && m_values.ExitToFeatureType)
        m_featureAccessTracking->FeatureAccessed(*m_values.ExitToFeatureType);
}

void ShopAnalytics::SendCurrencyChange(const ::Runtime::Guid& id, const std::string& resourceId, int32_t change) {
    m_currencyChangeEvent->Send(id, resourceId, change, "");
}

}  // namespace Brask::Tezra::Shop
