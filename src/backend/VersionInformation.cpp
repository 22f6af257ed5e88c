/*
 * Splits dotted version texts into numbers and compares them part by part, so that 2.9 counts as
 * older than 2.12.
 */
#include "backend/VersionInformation.h"

#include <charconv>
#include <cstdint>

namespace Brask::Tezra::Backend {

std::optional<std::vector<int32_t>> VersionInformation::TryParse(std::string_view text) {
    std::vector<int32_t> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int32_t value = 0;
        const char* end = part.data() + part.size();
        auto [at, error] = std::from_chars(part.data(), end, value);
        // from_chars stops at the first character that is no digit, so at != end refuses "12a".
        // "2." leaves an empty last part, "-1" is negative and 2147483648 overflows int32_t; each
        // gives no version.
        if (part.empty() || error != std::errc() || at != end || value < 0) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // "7" has one part and "1.2.3.4.5" has five, so both are refused.
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

int VersionInformation::Compare(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    const size_t count = std::max(a.size(), b.size());
    for (size_t i = 0; i < count; ++i) {
        // For {2, 8} against {2, 8, 1} the third step compares 0 with 1 and gives -1.
        const int32_t left = i < a.size() ? a[i] : 0;
        const int32_t right = i < b.size() ? b[i] : 0;
        if (left != right) return left < right ? -1 : 1;
    }
    return 0;
}

bool VersionInformation::IsNewerVersionAvailable(std::string_view clientVersion, std::string_view otherVersion) {
    auto client = TryParse(clientVersion);
    auto other = TryParse(otherVersion);
    return client && other && Compare(*client, *other) < 0;
}

}  // namespace Brask::Tezra::Backend
