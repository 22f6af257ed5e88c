// Durations as texts from outside arrive ("[-][d.]hh:mm[:ss[.fffffff]]").

#include "FuzzInput.h"
#include "runtime/time/TimeSpan.h"

// A text that TryParse accepts must give a span whose own text parses to an equal span; refused
// texts are passed over.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    Runtime::TimeSpan span;
    if (Runtime::TimeSpan::TryParse(input.Rest(), span)) {
        Runtime::TimeSpan back;
        if (!Runtime::TimeSpan::TryParse(span.ToString(), back) || back != span) __builtin_trap();
    }
    return 0;
}
