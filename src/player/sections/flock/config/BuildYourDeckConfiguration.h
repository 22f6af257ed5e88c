#pragma once
// A section of the master configuration (key "BuildYourDeckConfiguration"): the size of a built
// deck, the birds a player needs before deck building unlocks and the deck popup's layout. Keys it
// does not declare are ignored.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Flock {

struct BuildYourDeckConfiguration {
    int32_t MaxDeckSize = 8;
    int32_t NumberOfBirdsRequired = 9;
    std::string PopupLayout = "SingleHeader";

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MaxDeckSize", s.MaxDeckSize);
        v("NumberOfBirdsRequired", s.NumberOfBirdsRequired);
        v("PopupLayout", s.PopupLayout);
    }
};

}  // namespace Brask::Tezra::Flock
