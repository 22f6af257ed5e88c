#pragma once
// Readings of an expiration, given or absent. The maximum date-time stands
// for "never expires" and the maximum duration for "no duration"; stores turn
// the maximum instant back into no expiry. Stateless; any thread.

#include <optional>

#include "commons/caching/Act.h"
#include "commons/caching/CacheExpiration.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Commons::System::Caching {

class CacheExpirationExtensions {
public:
    // The duration; absent when the expiration or its duration is.
    static std::optional<Runtime::TimeSpan> GetNullableTimeSpan(const std::optional<CacheExpiration>& expiration);
    static std::optional<Runtime::TimeSpan> GetNullableTimeSpan(const CacheExpiration& expiration);

    // The duration, else the maximum duration (or `defaultValue`).
    static Runtime::TimeSpan GetTimeSpan(const std::optional<CacheExpiration>& expiration);
    static Runtime::TimeSpan GetTimeSpan(const CacheExpiration& expiration);
    static Runtime::TimeSpan GetTimeSpan(const std::optional<CacheExpiration>& expiration,
                                         Runtime::TimeSpan defaultValue);
    static Runtime::TimeSpan GetTimeSpan(const CacheExpiration& expiration, Runtime::TimeSpan defaultValue);

    // The condition; Always when no expiration is given.
    static Act GetCondition(const std::optional<CacheExpiration>& expiration);

    // The instant the entry expires when written now (DateTimeProvider's
    // UtcNow plus the duration); the maximum date-time when the duration is
    // absent or exactly the maximum. An absent expiration counts as one
    // without duration. A sum past the last date-time raises
    // ArgumentOutOfRangeException.
    static Runtime::DateTime GetExpirationAsDateTime(const CacheExpiration& expiration);
    static Runtime::DateTime GetExpirationAsDateTime(const std::optional<CacheExpiration>& expiration);
};

}  // namespace Brask::Commons::System::Caching
