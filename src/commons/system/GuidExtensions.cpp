/*
 * Guards GUID arguments and derives a GUID from text. The Verify functions answer the checked
 * value, so a call can stand inside an expression, and VerifyNotNullOrEmpty tells absent from
 * empty by the exception type. Hash uses the shared MD5 strategy.
 */
#include "commons/system/GuidExtensions.h"

#include "commons/system/HashStrategy.h"
#include "runtime/Exception.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Brask::Commons::System {

Runtime::Guid GuidExtensions::VerifyNotEmpty(const Runtime::Guid& value, const std::string& paramName) {
    if (value.IsEmpty()) throw Runtime::ArgumentException(paramName + " cannot be empty.", paramName);
    return value;
}

Runtime::Guid GuidExtensions::VerifyNotNullOrEmpty(const std::optional<Runtime::Guid>& value,
                                                   const std::string& paramName) {
    if (!value) throw Runtime::ArgumentNullException(paramName);
    return VerifyNotEmpty(*value, paramName);
}

bool GuidExtensions::IsEmpty(const Runtime::Guid& value) { return value.IsEmpty(); }

bool GuidExtensions::IsNullOrEmpty(const std::optional<Runtime::Guid>& value) { return !value || value->IsEmpty(); }

Runtime::Guid GuidExtensions::Hash(std::string_view message) {
    // Such a result counts as empty, so VerifyNotEmpty refuses it.
    if (message.empty()) return Runtime::Guid::Empty();
    const std::vector<uint8_t> digest = Security::Cryptography::HashStrategy::Md5().Hash(message);
    std::array<uint8_t, 16> bytes{};
    // An MD5 digest has exactly 16 bytes. copy_n checks no length, so a shorter digest would be
    // read past its end.
    std::copy_n(digest.begin(), bytes.size(), bytes.begin());
    return Runtime::Guid(bytes);
}

}  // namespace Brask::Commons::System
