/*
 * Builds an event's fields before it is logged. The factory makes the event and lets the session
 * and player-state services write into its field collection directly; the builder then adds its
 * own entries through SetEntry, which goes through the collection's add-or-replace check. The
 * collection logs what it does when it has a logger.
 */
#include "analytics/core/AnalyticsEvent.h"

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Analytics {

namespace {
// The collection's lines start with its type name in brackets.
std::string Prefix() { return "[AnalyticsDataCollection] "; }

// A null value and an empty text look the same in the log lines and in GetValue.
std::string Text(const AnalyticsFields::Value& value) { return value.value_or(""); }
}  // namespace

AnalyticsDataCollection::AnalyticsDataCollection(std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_logger(std::move(logger)) {}

void AnalyticsDataCollection::Set(const std::string& key, AnalyticsFields::Value value, bool overrideIfExists) {
    auto* existing = m_data.Find(key);
    if (existing == nullptr) {
        // Logged before the add, because the value is moved away on the next line.
        if (m_logger) m_logger->Log(Prefix() + "Setting key: " + key + ", value: " + Text(value));
        m_data.Add(key, std::move(value));
        return;
    }
    // Presence is decided by the key, not its value: a key set to null first stays null when "1"
    // is set later without override.
    if (!overrideIfExists) return;
    if (m_logger)
        m_logger->Log(Prefix() + "Overriding key: " + key + " with old value: " + Text(*existing) +
                      " and new value: " + Text(value));
    *existing = std::move(value);
}

// Writes through the returned reference skip Set, so they get neither its override check nor its
// log lines. The size logged is the one at the time of the call.
AnalyticsFields& AnalyticsDataCollection::Get() {
    if (m_logger) m_logger->Log(Prefix() + "Getting data... Size: " + std::to_string(m_data.size()));
    return m_data;
}

std::string AnalyticsDataCollection::GetValue(const std::string& key) const {
    if (const auto* value = m_data.Find(key)) return Text(*value);
    if (m_logger) m_logger->LogError(Prefix() + " Key not found: " + key);
    return "";
}

bool AnalyticsDataCollection::HasKey(const std::string& key) const { return m_data.Contains(key); }

AnalyticsEvent::AnalyticsEvent(std::string name, std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_name(std::move(name)), m_data(std::move(logger)) {}

void AnalyticsEvent::SetEntry(const std::string& key, AnalyticsFields::Value value, bool overrideIfExists) {
    m_data.Set(key, std::move(value), overrideIfExists);
}

AnalyticsEventFactory::AnalyticsEventFactory(std::shared_ptr<IPlayerStateAnalytics> playerState,
                                             std::shared_ptr<ISessionAnalytics> session)
    : m_playerState(std::move(playerState)), m_session(std::move(session)) {}

std::shared_ptr<AnalyticsEvent> AnalyticsEventFactory::CreateEvent(const std::string& eventName) {
    auto event =
        std::make_shared<AnalyticsEvent>(eventName, ::ServiceLocator<Commons::Logging::IDebugLogger>::Service());
    // Straight into the live fields, so these stay quiet like any builder's own fields.
    auto& fields = event->DataCollection().Get();
    // Both services must be non-null. Their fields go in before the builder's, so a later SetEntry
    // on one of their keys needs overrideIfExists to take effect.
    m_session->SetSessionData(fields);
    m_playerState->SetPlayerState(fields);
    return event;
}

}  // namespace Brask::Tezra::Analytics
