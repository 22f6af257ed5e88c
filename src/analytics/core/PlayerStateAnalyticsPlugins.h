#pragma once
// Player-state plugins: each feature adds its named values to the
// player-state fields of every event, in the order of its providers.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Runtime::DI {
class IObjectResolver;
}

namespace Brask::Tezra::Analytics {

class IPlayerStateAnalyticsDataProvider {
public:
    virtual ~IPlayerStateAnalyticsDataProvider() = default;
    virtual std::string Key() const = 0;
    virtual std::string Get() = 0;
};

// A field whose text is computed anew at every read.
class PlayerStateAnalyticsDataProvider final : public IPlayerStateAnalyticsDataProvider {
public:
    PlayerStateAnalyticsDataProvider(std::string key, std::function<std::string()> value)
        : m_key(std::move(key)), m_value(std::move(value)) {}
    std::string Key() const override { return m_key; }
    std::string Get() override { return m_value(); }

private:
    std::string m_key;
    std::function<std::string()> m_value;
};

// Adds every provider's field, in order; a key already present keeps its value.
class PlayerStateAnalyticsPlugin final : public IPlayerStateAnalyticsPlugin {
public:
    explicit PlayerStateAnalyticsPlugin(std::vector<std::shared_ptr<IPlayerStateAnalyticsDataProvider>> providers)
        : m_providers(std::move(providers)) {}
    void AddFields(AnalyticsFields& data) override;
    const std::vector<std::shared_ptr<IPlayerStateAnalyticsDataProvider>>& Providers() const { return m_providers; }

private:
    std::vector<std::shared_ptr<IPlayerStateAnalyticsDataProvider>> m_providers;
};

class IPlayerStateAnalyticsCondition {
public:
    virtual ~IPlayerStateAnalyticsCondition() = default;
    virtual bool IsMet() = 0;
};

// Runs the inner plugin only while the condition holds, asked at each event.
class ConditionalPlayerStateAnalyticsPlugin final : public IPlayerStateAnalyticsPlugin {
public:
    ConditionalPlayerStateAnalyticsPlugin(std::shared_ptr<IPlayerStateAnalyticsPlugin> inner,
                                          std::shared_ptr<IPlayerStateAnalyticsCondition> condition)
        : m_inner(std::move(inner)), m_condition(std::move(condition)) {}
    void AddFields(AnalyticsFields& data) override;

private:
    std::shared_ptr<IPlayerStateAnalyticsPlugin> m_inner;
    std::shared_ptr<IPlayerStateAnalyticsCondition> m_condition;
};

class IPlayerStateAnalyticsPluginProvider {
public:
    virtual ~IPlayerStateAnalyticsPluginProvider() = default;
    virtual std::vector<std::shared_ptr<IPlayerStateAnalyticsPlugin>> Get() = 0;
};

// Every registered plugin, resolved anew at each call: the feature plugins
// live in scopes that come and go. Without a resolver, none.
class PlayerStateAnalyticsPluginProvider final : public IPlayerStateAnalyticsPluginProvider {
public:
    using Interfaces = std::tuple<IPlayerStateAnalyticsPluginProvider>;
    using Dependencies = std::tuple<::Runtime::DI::IObjectResolver&>;

    PlayerStateAnalyticsPluginProvider() = default;
    // `resolver` outlives the provider (it is the container that made it).
    explicit PlayerStateAnalyticsPluginProvider(::Runtime::DI::IObjectResolver& resolver) : m_resolver(&resolver) {}
    std::vector<std::shared_ptr<IPlayerStateAnalyticsPlugin>> Get() override;

private:
    ::Runtime::DI::IObjectResolver* m_resolver = nullptr;
};

}  // namespace Brask::Tezra::Analytics
