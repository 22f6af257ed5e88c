// The run-validation data of a score submission read back: the outer JSON of
// the entries (first byte even) or one log's BSON document (odd). What reads
// writes back to a form that reads the same.

#include <span>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "runtime/Exception.h"

namespace Validation = Brask::Tezra::RunValidation::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    Validation::JsonLibrarySerializer serializer;
    try {
        if (input.TakeByte() % 2 == 0) {
            const auto entries = serializer.FromJson(input.Rest());
            const std::string text = serializer.ToJson(entries);
            if (serializer.ToJson(serializer.FromJson(text)) != text) __builtin_trap();
        } else {
            const std::vector<uint8_t> bytes = input.RestBytes();
            const auto log = serializer.FromBson(bytes);
            const std::vector<uint8_t> written = serializer.ToBson(log);
            if (serializer.ToBson(serializer.FromBson(written)) != written) __builtin_trap();
        }
    } catch (const Runtime::FormatException&) {
    }
    return 0;
}
