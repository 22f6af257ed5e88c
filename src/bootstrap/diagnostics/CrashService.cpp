/*
 * Holds the user id and custom keys in memory, passing each value through the sanitizer before it
 * is stored.
 */
#include "bootstrap/diagnostics/CrashService.h"

#include <algorithm>

#include "bootstrap/diagnostics/CrashReportSanitizer.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::CrashService {

void CrashServiceAdapter::SetCustomKey(const std::string& key, const std::string& value) {
    std::string clean = CrashReportSanitizer::Sanitize(value);
    // A linear search over a vector keeps first-set order: setting a, b, then a again leaves a
    // first, with its new value.
    const auto it =
        std::find_if(m_customKeys.begin(), m_customKeys.end(), [&](const auto& entry) { return entry.first == key; });
    if (it != m_customKeys.end()) it->second = std::move(clean);
    else m_customKeys.emplace_back(key, std::move(clean));
}

void CrashServiceAdapter::SetUserId(const std::string& userId) { m_userId = CrashReportSanitizer::Sanitize(userId); }

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::CrashService
