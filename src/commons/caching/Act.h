#pragma once
// The condition of a write. As the `when` of a write it says whether the
// write happens at all; as the condition of an expiration
// (CacheExpiration::SetCondition) it says whether the expiration replaces the
// expiry an entry already has:
//
//   Always           write / replace unconditionally
//   WhenExists       only when the key holds a live entry / only when the
//                    entry already has an expiry
//   WhenNotExists    only when the key holds no live entry / only when the
//                    entry has no expiry
//   WhenLessThan     (the local cache writes unconditionally) / only when the
//                    entry has an expiry and the new instant is earlier
//   WhenGreaterThan  (the local cache writes unconditionally) / only when the
//                    entry has an expiry and the new instant is later

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Commons::System::Caching {

enum class Act : int32_t {
    Always = 0,
    WhenExists = 1,
    WhenNotExists = 2,
    WhenLessThan = 3,
    WhenGreaterThan = 4,
};
TEZRA_ENUM(Act, Always, WhenExists, WhenNotExists, WhenLessThan, WhenGreaterThan)

}  // namespace Brask::Commons::System::Caching
