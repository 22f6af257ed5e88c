#include "commons/system/IntExtensions.h"

#include <array>

namespace Brask::Commons::System {

Runtime::Guid IntExtensions::AsGuid(int32_t value) { return LongExtensions::AsGuid(int64_t{value}); }

Runtime::Guid LongExtensions::AsGuid(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    return Runtime::Guid(bytes);
}

}  // namespace Brask::Commons::System
