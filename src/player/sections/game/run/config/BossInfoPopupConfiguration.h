#pragma once
// A section of the master configuration (key "BossInfoPopupConfiguration"): whether the boss
// information popup shows and how many boss-room activations may show it. Without the section
// the popup stays off.

#include <cstdint>

namespace Brask::Tezra::Run {

struct BossInfoPopupConfiguration {
    bool IsBossInfoPopupEnabled = false;
    int32_t ShownBeforeRunAmount = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsBossInfoPopupEnabled", s.IsBossInfoPopupEnabled);
        v("ShownBeforeRunAmount", s.ShownBeforeRunAmount);
    }
};

}  // namespace Brask::Tezra::Run
