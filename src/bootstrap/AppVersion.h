#pragma once
// Client version texts of the form major.minor.patch.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Bootstrap {

struct AppVersion {
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Patch = 0;

    friend bool operator==(const AppVersion&, const AppVersion&) = default;
};

class AppVersionFactory {
public:
    // Exactly three '.'-separated fields, each a 32-bit integer as the
    // platform's integer parsing reads it ("01" is 1). On failure `version`
    // is 0.0.0.
    static bool TryParseAppVersion(const std::string& text, AppVersion& version);
};

}  // namespace Brask::Tezra::Bootstrap
