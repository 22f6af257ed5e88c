// The pet's stored preferences as read back from the device: the list of watched deaths either
// reads as a run of ids whose rewrite gives the same text, or as garbled; appending an id keeps a
// readable list readable; any stored number names a known state.

#include <cstring>
#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "pet/hatchling/HatchlingPreferences.h"

namespace Hatchling = Brask::Tezra::Hatchling;
using State = Brask::Tezra::GameServer::Common::Models::Hatchlings::HatchlingState;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first four bytes are the stored number, the rest the list.
    int32_t stored = 0;
    const size_t head = size >= sizeof(stored) ? sizeof(stored) : 0;
    if (head) std::memcpy(&stored, data, head);
    const State state = Hatchling::StoredHatchlingState(stored);
    if (state < State::Unknown || state > State::Dead) Fuzz::Fail("a stored number read as no known state", "");
    if (stored >= 0 && stored <= 8 && static_cast<int32_t>(state) != stored)
        Fuzz::Fail("a known stored state read as another", "");

    Fuzz::Input input(data + head, size - head);
    const std::string text(input.Rest());
    const auto ids = Hatchling::ParseDeathViews(text);
    const std::string extended = Hatchling::AppendDeathView(text, stored);
    const auto extendedIds = Hatchling::ParseDeathViews(extended);
    if (!ids) return 0;
    if (!extendedIds || extendedIds->size() != ids->size() + 1 || extendedIds->back() != stored)
        Fuzz::Fail("appending to a readable list made it unreadable", text);
    std::string rewritten;
    for (int32_t id : *ids) rewritten = Hatchling::AppendDeathView(rewritten, id);
    const auto again = Hatchling::ParseDeathViews(rewritten);
    if (!again || *again != *ids) Fuzz::Fail("a read list does not read back the same", text);
    return 0;
}
