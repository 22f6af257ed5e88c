#pragma once
// The master-configuration section (key "HttpConfiguration") that steers the
// game-server request stacks: how much the HTTP logger writes, how many
// attempts the retry handler makes, whether 503 means maintenance, and the
// circuit breaker. Read from JSON by member name; every member the text
// leaves out keeps its default, a nested breaker record included.
//
// The records are plain; the code that reads them checks them (a LogLevel
// outside None..Full counts as Full, a negative fault count or break
// duration takes its default).

#include <cstdint>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Frameworks::Net::Http::Logging {

enum class LogLevel : int32_t { None = 0, Simple = 1, Full = 2 };
TEZRA_ENUM(LogLevel, None, Simple, Full)

}  // namespace Brask::Tezra::Frameworks::Net::Http::Logging

namespace Brask::Tezra::Frameworks::Net::Http::Configuration {

struct CircuitBreakerConfiguration {
    static constexpr int32_t DefaultFaultsBeforeBreak = 5;
    static constexpr Runtime::TimeSpan DefaultBreakDuration() {
        return Runtime::TimeSpan(30 * Runtime::TimeSpan::TicksPerSecond);
    }

    bool IsEnabled = true;
    // The breaker opens once the consecutive-fault count exceeds this.
    int32_t FaultsBeforeBreak = DefaultFaultsBeforeBreak;
    Runtime::TimeSpan BreakDuration = DefaultBreakDuration();

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("FaultsBeforeBreak", s.FaultsBeforeBreak);
        v("BreakDuration", s.BreakDuration);
    }
};
TEZRA_JSON_RECORD(CircuitBreakerConfiguration);

}  // namespace Brask::Tezra::Frameworks::Net::Http::Configuration

namespace Brask::Tezra::Online {

struct HttpConfiguration {
    Frameworks::Net::Http::Logging::LogLevel LogLevel = Frameworks::Net::Http::Logging::LogLevel::Full;
    // Attempts after which the retry handler gives up.
    int32_t MaxRetries = 3;
    // Status 503 means server maintenance.
    bool UseMaintenanceMode = true;
    Frameworks::Net::Http::Configuration::CircuitBreakerConfiguration CircuitBreakerConfiguration;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LogLevel", s.LogLevel);
        v("MaxRetries", s.MaxRetries);
        v("UseMaintenanceMode", s.UseMaintenanceMode);
        v("CircuitBreakerConfiguration", s.CircuitBreakerConfiguration);
    }
};
TEZRA_JSON_RECORD(HttpConfiguration);

}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Frameworks::Net::Http::Configuration {
using Online::HttpConfiguration;
}  // namespace Brask::Tezra::Frameworks::Net::Http::Configuration

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}

namespace Brask::Tezra::Frameworks::Net::Http {
// The provider of the HTTP configuration that the message handlers read on each request.
using HttpConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Online::HttpConfiguration>;
}  // namespace Brask::Tezra::Frameworks::Net::Http
