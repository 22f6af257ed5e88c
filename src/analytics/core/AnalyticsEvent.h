#pragma once
// An analytics event under construction: a name and its fields, written with
// explicit "add once" or "replace" intent and logged by whoever built it.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Analytics {

class IAnalyticsDataCollection {
public:
    virtual ~IAnalyticsDataCollection() = default;
    // Adds `key`; an existing key is replaced only when `overrideIfExists`.
    virtual void Set(const std::string& key, AnalyticsFields::Value value, bool overrideIfExists) = 0;
};

class IReadonlyAnalyticsDataCollection {
public:
    virtual ~IReadonlyAnalyticsDataCollection() = default;
    // The live fields, not a copy: what a caller adds goes into the event.
    virtual AnalyticsFields& Get() = 0;
    // The value of `key`; "" (and an error line) when it is absent, "" for a null value.
    virtual std::string GetValue(const std::string& key) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
};

class AnalyticsDataCollection final : public IAnalyticsDataCollection, public IReadonlyAnalyticsDataCollection {
public:
    // Null `logger`: no log lines.
    explicit AnalyticsDataCollection(std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    void Set(const std::string& key, AnalyticsFields::Value value, bool overrideIfExists) override;
    AnalyticsFields& Get() override;
    std::string GetValue(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;

private:
    AnalyticsFields m_data;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class AnalyticsEvent {
public:
    AnalyticsEvent(std::string name, std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    const std::string& Name() const { return m_name; }
    IReadonlyAnalyticsDataCollection& DataCollection() { return m_data; }
    void SetEntry(const std::string& key, AnalyticsFields::Value value, bool overrideIfExists);

private:
    std::string m_name;
    AnalyticsDataCollection m_data;
};

class IAnalyticsEventFactory {
public:
    virtual ~IAnalyticsEventFactory() = default;
    // A new event that already holds the session and then the player-state fields.
    virtual std::shared_ptr<AnalyticsEvent> CreateEvent(const std::string& eventName) = 0;
};

class AnalyticsEventFactory final : public IAnalyticsEventFactory {
public:
    using Interfaces = std::tuple<IAnalyticsEventFactory>;
    using Dependencies = std::tuple<std::shared_ptr<IPlayerStateAnalytics>, std::shared_ptr<ISessionAnalytics>>;

    AnalyticsEventFactory(std::shared_ptr<IPlayerStateAnalytics> playerState,
                          std::shared_ptr<ISessionAnalytics> session);

    // The events log through the service locator's debug logger.
    std::shared_ptr<AnalyticsEvent> CreateEvent(const std::string& eventName) override;

private:
    std::shared_ptr<IPlayerStateAnalytics> m_playerState;
    std::shared_ptr<ISessionAnalytics> m_session;
};

}  // namespace Brask::Tezra::Analytics
