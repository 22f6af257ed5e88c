// The shot plan of the command line ("--shots A:P,..."): any text either reads into shots within
// their ranges or is refused with an argument error; nothing else escapes.

#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "client/ShotPlan.h"
#include "runtime/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    try {
        for (const auto& shot : Brask::Tezra::Play::ParseShotPlan(input.Rest())) {
            if (!(shot.AngleDegrees >= -90.0 && shot.AngleDegrees <= 90.0 && shot.Pull >= 0.0 && shot.Pull <= 1.0))
                std::abort();
        }
    } catch (const Runtime::ArgumentException&) {
    }
    return 0;
}
