#pragma once
// Dotted application versions ("2.12.0"): two to four numeric components,
// compared component by component.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brask::Tezra::Backend {

class VersionInformation final {
public:
    // The components, or none when the text is not such a version.
    static std::optional<std::vector<int32_t>> TryParse(std::string_view text);
    // -1, 0 or 1; missing components count as 0 ("2.8" equals "2.8.0").
    static int Compare(const std::vector<int32_t>& a, const std::vector<int32_t>& b);
    // True when otherVersion parses to a higher version than clientVersion;
    // false when it is not higher or either text does not parse.
    static bool IsNewerVersionAvailable(std::string_view clientVersion, std::string_view otherVersion);
};

}  // namespace Brask::Tezra::Backend
