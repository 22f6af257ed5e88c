// Base64 texts from outside; what decodes encodes back to the same bytes.

#include <vector>

#include "FuzzInput.h"
#include "runtime/Exception.h"
#include "runtime/text/Base64.h"

// Decodes the same text with both decoders and traps unless the non-throwing one returns false
// exactly when the other raises FormatException. An exception of another type is not caught and
// ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    std::vector<uint8_t> bytes;
    const bool decoded = Runtime::TryFromBase64(input.Rest(), bytes);
    try {
        Runtime::FromBase64(input.Rest());
        if (!decoded) __builtin_trap();
    } catch (const Runtime::FormatException&) {
        if (decoded) __builtin_trap();
    }
    // Compares bytes, not texts, so the re-encoded text may differ from the input.
    if (decoded && Runtime::FromBase64(Runtime::ToBase64(bytes)) != bytes) __builtin_trap();
    return 0;
}
