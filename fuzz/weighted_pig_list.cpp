// The weighted pig lists that rooms draw their pigs from (text assets of the
// level content, built in or downloaded): reading gives a list or none, never
// throws or crashes, and reads the same text the same way twice.

#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "game/objects/pigs/WeightedPigListLoader.h"

namespace Objects = Brask::Tezra::Objects;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    const auto first = Objects::WeightedPigListLoader::Parse(text, "fuzz");
    const auto second = Objects::WeightedPigListLoader::Parse(text, "fuzz");
    if ((first == nullptr) != (second == nullptr)) Fuzz::Fail("a list reads once and not again", text);
    if (first == nullptr) return 0;
    if (first->m_contents.size() != second->m_contents.size()) Fuzz::Fail("a list reads differently", text);
    for (size_t i = 0; i < first->m_contents.size(); ++i) {
        const auto& a = first->m_contents[i];
        const auto& b = second->m_contents[i];
        if (a.m_GUID != b.m_GUID || a.m_weight != b.m_weight || a.m_size != b.m_size || a.m_type != b.m_type) {
            Fuzz::Fail("an entry reads differently", text);
        }
    }
    return 0;
}
