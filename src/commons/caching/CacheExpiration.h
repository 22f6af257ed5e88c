#pragma once
// When a cache entry expires, and whether that replaces the expiry it has.
//
// An expiration without a duration means "never expires"; that differs from
// no expiration at all (an empty std::optional<CacheExpiration>), which means
// that nothing was given and defaults or the store's own rule apply. A plain
// duration converts implicitly to an expiration of that duration with the
// condition Always. Immutable value; any thread.

#include <optional>

#include "commons/caching/Act.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Commons::System::Caching {

class CacheExpiration {
public:
    // No duration (never expires), condition Always.
    CacheExpiration() = default;
    // Implicit on purpose: a lease or a lifetime is usually given as a bare
    // duration.
    CacheExpiration(Runtime::TimeSpan duration) : m_duration(duration) {}  // NOLINT(google-explicit-constructor)
    CacheExpiration(std::optional<Runtime::TimeSpan> duration, Act setCondition)
        : m_duration(duration), m_setCondition(setCondition) {}

    // The entry expires this long after the write; absent: never.
    std::optional<Runtime::TimeSpan> NullableTimeSpan() const { return m_duration; }
    // Decides whether this expiration replaces the entry's current expiry.
    Act SetCondition() const { return m_setCondition; }

    bool operator==(const CacheExpiration&) const = default;

private:
    std::optional<Runtime::TimeSpan> m_duration;
    Act m_setCondition = Act::Always;
};

}  // namespace Brask::Commons::System::Caching
