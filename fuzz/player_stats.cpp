// The native player statistics plugin's answer: any text read as the statistics record must
// give the record or a FormatException, never a crash or undefined behaviour.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzInput.h"
#include "analytics/telemetry/GmsPlayerStats.h"
#include "runtime/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    try {
        const auto stats = Brask::Tezra::Analytics::ParseGmsPlayerStats(input.Rest());
        // Every value read is a finite float.
        for (float value : {stats.ChurnProbability, stats.SpendProbability, stats.TotalSpendNext28Days,
                            stats.HighSpenderProbability}) {
            if (!std::isfinite(value)) std::abort();
        }
    } catch (const Runtime::FormatException&) {
    }
    return 0;
}
