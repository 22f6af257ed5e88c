// GUID texts: every accepted form, and the exact parse against the format
// letter the first byte picks. What parses reads back from its own text.

#include <string_view>

#include "FuzzInput.h"
#include "runtime/Guid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    static constexpr std::string_view formats[] = {"N", "D", "B", "P", "X"};
    const std::string_view format = formats[input.TakeByte() % 5];
    Runtime::Guid guid;
    if (Runtime::Guid::TryParse(input.Rest(), guid)) {
        Runtime::Guid back;
        if (!Runtime::Guid::TryParse(guid.ToString(format), back) || back != guid) __builtin_trap();
    }
    if (Runtime::Guid::TryParseExact(input.Rest(), format, guid)) guid.ToString();
    return 0;
}
