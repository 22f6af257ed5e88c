// Composite format patterns, as downloaded texts carry them, over arguments
// of every kind the system passes.

#include <vector>

#include "FuzzInput.h"
#include "runtime/Decimal.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each item pads by at most a million characters; a longer pattern could
    // ask for more memory than the fuzzer allows without any fault.
    if (size > 1024) return 0;
    Fuzz::Input input(data, size);
    const bool german = input.TakeByte() % 2 == 1;
    const Runtime::CultureInfo& culture =
        german ? Runtime::CultureInfo::GetCultureInfo("de-DE") : Runtime::CultureInfo::InvariantCulture();
    static const std::vector<Runtime::FormatArg> arguments = {
        Runtime::FormatArg(int32_t{-1234567}),
        Runtime::FormatArg(uint64_t{18446744073709551615u}),
        Runtime::FormatArg(3.14159),
        Runtime::FormatArg(1.5f),
        Runtime::FormatArg(std::string("text")),
        Runtime::FormatArg(true),
        Runtime::FormatArg(Runtime::Decimal::Parse("-79228162514264337593543950335")),
        Runtime::FormatArg(Runtime::DateTime(2024, 2, 29, 23, 59, 58, Runtime::DateTimeKind::Utc)),
        Runtime::FormatArg(Runtime::TimeSpan::FromMilliseconds(-90061001)),
        Runtime::FormatArg(Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e")),
        Runtime::FormatArg(),
    };
    try {
        Runtime::FormatList(culture, input.Rest(), arguments);
    } catch (const Runtime::FormatException&) {
    }
    return 0;
}
