// Dates and times as texts from outside arrive: the lenient parse of
// DateTime and DateTimeOffset, and the exact parse against a format given
// by the input's first line. (Formats come from code; only the text is
// outside input, so what parses is written in the round-trip form.)

#include "FuzzInput.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/DateTimeOffset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input whole(data, size);
    Runtime::DateTime date;
    if (Runtime::DateTime::TryParse(whole.Rest(), date)) date.ToString("o");
    Runtime::DateTimeOffset offset;
    if (Runtime::DateTimeOffset::TryParse(whole.Rest(), offset)) offset.ToString("o");

    Fuzz::Input input(data, size);
    const std::string_view format = input.TakeLine();
    if (Runtime::DateTime::TryParseExact(input.Rest(), format, date)) date.ToString("o");
    return 0;
}
