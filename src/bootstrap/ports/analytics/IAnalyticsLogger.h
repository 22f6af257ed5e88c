#pragma once
// The analytics side that start-up reports to: events with text fields, and
// the session and player-state fields every event carries.
//
// Main thread only.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Analytics {

// An event's parameters. The order of insertion is the order on the wire, so
// builders add the session and player-state fields first and their own keys
// after. A value may be absent (null), which differs from "" until the event
// leaves for the analytics service, where null is sent as "".
class AnalyticsFields {
public:
    using Value = std::optional<std::string>;
    using Entry = std::pair<std::string, Value>;
    using Entries = ::Runtime::OrderedDictionary<std::string, Value>;
    using const_iterator = Entries::const_iterator;

    AnalyticsFields() = default;
    // Adds each pair in order; a repeated key keeps its first value.
    AnalyticsFields(std::initializer_list<Entry> entries);

    // Adds `key` at the end when absent; an existing key keeps its value.
    // True when it was added.
    bool Add(const std::string& key, Value value);
    // Replaces the value of `key` in its place, or adds it at the end.
    void Set(const std::string& key, Value value);
    bool Remove(const std::string& key);

    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    // The entry's value, or nullptr when the key is absent.
    const Value* Find(const std::string& key) const;
    Value* Find(const std::string& key);
    // The value of `key`; throws std::out_of_range when it is absent.
    const Value& at(const std::string& key) const;

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    // Equal when the same keys hold the same values in the same order.
    friend bool operator==(const AnalyticsFields& a, const AnalyticsFields& b);

private:
    Entries m_entries;
};

class IAnalyticsLogger {
public:
    virtual ~IAnalyticsLogger() = default;
    // `eventName` in snake case ("initialization_completed").
    virtual void LogEvent(const std::string& eventName, const AnalyticsFields& fields) = 0;
    // A post-install milestone: a bare id without fields.
    virtual void LogPostInstall(const std::string& eventName) = 0;
};

class ISessionAnalytics {
public:
    virtual ~ISessionAnalytics() = default;
    // Adds the session's fields to `fields`.
    virtual void SetSessionData(AnalyticsFields& fields) = 0;
    // The launch counter of this installation; -1 until it is known.
    virtual int SessionCount() const = 0;
};

class IPlayerStateAnalytics {
public:
    virtual ~IPlayerStateAnalytics() = default;
    // Adds the player-state fields to `fields`.
    virtual void SetPlayerState(AnalyticsFields& fields) = 0;
};

// Adds a feature's fields to the player-state fields (the analytics hub calls every one).
class IPlayerStateAnalyticsPlugin {
public:
    virtual ~IPlayerStateAnalyticsPlugin() = default;
    virtual void AddFields(AnalyticsFields& data) = 0;
};

}  // namespace Brask::Tezra::Analytics
