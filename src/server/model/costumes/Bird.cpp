/*
 * Reads a bird's dotted version text into numbers: MinimumVersion splits it at the dots, checks
 * how many parts there are, and has VersionPart convert each one strictly.
 */
#include "server/model/costumes/Bird.h"

#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/Exception.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {

namespace {

int32_t VersionPart(std::string_view part) {
    int32_t value = 0;
    const char* first = part.data();
    const char* last = part.data() + part.size();
    const auto result = std::from_chars(first, last, value);
    // Tested before the format check, which would otherwise report a number that is too large as
    // malformed.
    if (result.ec == std::errc::result_out_of_range)
        throw Runtime::OverflowException("Value was either too large or too small for an Int32.");
    // from_chars stops at the first character it can't use and accepts a minus sign, so "3a" is
    // caught by the end pointer and "-1" by the sign test.
    if (part.empty() || result.ec != std::errc() || result.ptr != last || value < 0)
        throw Runtime::FormatException("Input string was not in a correct format.");
    return value;
}

}  // namespace

Events::ClientVersion Bird::MinimumVersion() const {
    std::vector<std::string_view> parts;
    std::string_view rest = MinimumSupportedVersion;
    while (true) {
        const auto dot = rest.find('.');
        parts.push_back(rest.substr(0, dot));
        // Must leave before remove_prefix: npos + 1 wraps to 0, which would remove nothing and
        // repeat forever.
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    if (parts.size() < 2 || parts.size() > 4)
        throw Runtime::ArgumentException("Version string portion was too short or too long.", "input");
    Events::ClientVersion version;
    version.Major = VersionPart(parts[0]);
    version.Minor = VersionPart(parts[1]);
    if (parts.size() > 2) version.Build = VersionPart(parts[2]);
    if (parts.size() > 3) version.Revision = VersionPart(parts[3]);
    return version;
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Costumes
