/*
 * Turns a version text into three numbers, all or nothing.
 */
#include "bootstrap/AppVersion.h"

#include "runtime/text/NumberParsing.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::Bootstrap {

bool AppVersionFactory::TryParseAppVersion(const std::string& text, AppVersion& version) {
    // Reset first, so both early returns leave 0.0.0.
    version = AppVersion{};
    const std::vector<std::string> fields = Runtime::Split(text, '.');
    if (fields.size() != 3) return false;
    // Parsed aside: "1.2.x" fails at the third field without leaving 1.2.0 in `version`.
    int32_t parts[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        if (!Runtime::TryParseInt32(fields[i], parts[i])) return false;
    }
    version = AppVersion{parts[0], parts[1], parts[2]};
    return true;
}

}  // namespace Brask::Tezra::Bootstrap
