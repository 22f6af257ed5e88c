/*
 * Turns the plugin's JSON text into the statistics record. One local reader handles the four keys
 * in the same way, and the first bad value throws, so a caller gets a whole record or none.
 */
#include "analytics/telemetry/GmsPlayerStats.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/Exception.h"

namespace Brask::Tezra::Analytics {

GmsPlayerStats ParseGmsPlayerStats(std::string_view json) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // check turns into a FormatException.
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw Runtime::FormatException("The player statistics are not a JSON object.");
    GmsPlayerStats stats;
    auto read = [&](const char* key, float& into) {
        const auto found = document.find(key);
        // An absent key keeps the record's default, while an explicit null counts as present and
        // fails the number check.
        if (found == document.end()) return;
        if (!found->is_number()) throw Runtime::FormatException(std::string("\"") + key + "\" is not a number.");
        const double value = found->get<double>();
        // Beyond float's range the conversion is undefined: such an answer is malformed.
        if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
            throw Runtime::FormatException(std::string("\"") + key + "\" is out of range.");
        into = static_cast<float>(value);
    };
    read("ChurnProbability", stats.ChurnProbability);
    read("SpendProbability", stats.SpendProbability);
    read("TotalSpendNext28Days", stats.TotalSpendNext28Days);
    read("HighSpenderProbability", stats.HighSpenderProbability);
    return stats;
}

}  // namespace Brask::Tezra::Analytics
