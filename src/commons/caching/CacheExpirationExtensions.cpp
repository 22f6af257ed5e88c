#include "commons/caching/CacheExpirationExtensions.h"

#include "commons/system/DateTimeProvider.h"

namespace Brask::Commons::System::Caching {

using Runtime::DateTime;
using Runtime::TimeSpan;

std::optional<TimeSpan> CacheExpirationExtensions::GetNullableTimeSpan(
    const std::optional<CacheExpiration>& expiration) {
    return expiration ? expiration->NullableTimeSpan() : std::nullopt;
}

std::optional<TimeSpan> CacheExpirationExtensions::GetNullableTimeSpan(const CacheExpiration& expiration) {
    return expiration.NullableTimeSpan();
}

TimeSpan CacheExpirationExtensions::GetTimeSpan(const std::optional<CacheExpiration>& expiration) {
    return GetTimeSpan(expiration, TimeSpan::MaxValue());
}

TimeSpan CacheExpirationExtensions::GetTimeSpan(const CacheExpiration& expiration) {
    return GetTimeSpan(expiration, TimeSpan::MaxValue());
}

TimeSpan CacheExpirationExtensions::GetTimeSpan(const std::optional<CacheExpiration>& expiration,
                                                TimeSpan defaultValue) {
    return GetNullableTimeSpan(expiration).value_or(defaultValue);
}

TimeSpan CacheExpirationExtensions::GetTimeSpan(const CacheExpiration& expiration, TimeSpan defaultValue) {
    return expiration.NullableTimeSpan().value_or(defaultValue);
}

Act CacheExpirationExtensions::GetCondition(const std::optional<CacheExpiration>& expiration) {
    return expiration ? expiration->SetCondition() : Act::Always;
}

DateTime CacheExpirationExtensions::GetExpirationAsDateTime(const CacheExpiration& expiration) {
    const TimeSpan duration = GetTimeSpan(expiration);
    if (duration == TimeSpan::MaxValue()) return DateTime::MaxValue();
    return DateTimeProvider::UtcNow() + duration;
}

DateTime CacheExpirationExtensions::GetExpirationAsDateTime(const std::optional<CacheExpiration>& expiration) {
    return GetExpirationAsDateTime(expiration.value_or(CacheExpiration()));
}

}  // namespace Brask::Commons::System::Caching
