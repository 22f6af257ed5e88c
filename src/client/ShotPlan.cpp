/*
 * Turns the text of a shot plan into a list of Shot values, or throws at the first item that does
 * not fit. ParseShotPlan cuts the text at commas and each item at its colons, ReadNumber converts
 * the fields, and Refuse builds the message for a faulty item. Shots are returned only when the
 * whole text has passed, so a caller never gets part of a plan.
 */
#include "client/ShotPlan.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "runtime/Exception.h"

namespace Brask::Tezra::Play {

namespace {

// A plan longer than this is a mistake, not a level.
constexpr size_t kMaxShots = 1000;
// A tap later than this after the launch is a mistake: no flight lasts that long.
constexpr double kMaxTapSeconds = 60.0;

// The whole text as a finite number in C notation (no locale, no hex, no inf or nan).
bool ReadNumber(std::string_view text, double& value) {
    if (text.empty() || text.size() > 32) return false;
    // The character filter runs before strtod because strtod by itself would accept leading
    // blanks, "inf", "nan" and hex such as "0x1F".
    for (char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return false;
    }
    // A string_view need not end in a null character, which strtod relies on, hence the copy.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    value = std::strtod(copy.c_str(), &end);
    // The end pointer must reach the end of the copy: "1-2" passes the filter but stops after "1"
    // and is refused. "1e999" is refused through errno.
    return end == copy.c_str() + copy.size() && errno == 0 && std::isfinite(value);
}

// Takes the zero-based index and reports it from one. Being noreturn, it lets the parser go on
// after a check without an else branch.
[[noreturn]] void Refuse(size_t index, std::string_view shot, const std::string& what) {
    throw Runtime::ArgumentException("--shots: shot " + std::to_string(index + 1) + " ('" + std::string(shot) + "') " +
                                     what +
                                     "; a shot is ANGLE:PULL or ANGLE:PULL:TAP, the angle in degrees from -90 to 90, "
                                     "the pull from 0 to 1, the tap in seconds after the launch (above 0, at most " +
                                     std::to_string(static_cast<int>(kMaxTapSeconds)) + ").");
}

}  // namespace

std::vector<Shot> ParseShotPlan(std::string_view text) {
    if (text.empty()) throw Runtime::ArgumentException("--shots: the plan is empty; give at least one ANGLE:PULL.");
    std::vector<Shot> shots;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // For "30:1,35:0.5:2" the first comma is at 4, giving "30:1"; the next start is 5 and the
        // rest is the last item. A trailing comma leaves an empty last item, which is refused.
        const std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        const size_t index = shots.size();
        if (index >= kMaxShots)
            throw Runtime::ArgumentException("--shots: the plan has more than " + std::to_string(kMaxShots) +
                                             " shots.");
        if (item.empty()) Refuse(index, item, "is empty");
        const size_t colon = item.find(':');
        if (colon == std::string_view::npos) Refuse(index, item, "has no ':'");
        const size_t second = item.find(':', colon + 1);
        // In "35:0.5:2" the colons are at 2 and 6, so the pull is the 6 - 2 - 1 = 3 characters
        // "0.5".
        const std::string_view pull =
            item.substr(colon + 1, second == std::string_view::npos ? item.npos : second - colon - 1);
        Shot shot;
        if (!ReadNumber(item.substr(0, colon), shot.AngleDegrees)) Refuse(index, item, "has no number as its angle");
        if (!ReadNumber(pull, shot.Pull)) Refuse(index, item, "has no number as its pull");
        if (second != std::string_view::npos) {
            double tap = 0.0;
            // A fourth field ends up in the tap's text: "30:1:2:3" gives "2:3", and ReadNumber
            // rejects the colon.
            if (!ReadNumber(item.substr(second + 1), tap)) Refuse(index, item, "has no number as its tap");
            if (!(tap > 0.0) || tap > kMaxTapSeconds) Refuse(index, item, "has its tap out of range");
            shot.TapSeconds = tap;
        }
        if (shot.AngleDegrees < -90.0 || shot.AngleDegrees > 90.0) Refuse(index, item, "has its angle out of range");
        if (shot.Pull < 0.0 || shot.Pull > 1.0) Refuse(index, item, "has its pull out of range");
        shots.push_back(shot);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return shots;
}

std::string_view DefaultShotPlan() { return "30:1,30:1,35:1,25:1,40:1,45:1"; }

}  // namespace Brask::Tezra::Play
