#pragma once
// The costume chest's section of the master configuration (key "CostumeChestConfiguration").

namespace Brask::Tezra::Costumes {

struct CostumeChestConfiguration {
    // When true, the hat-coin shop sells no hat for a bird whose card the player does not have.
    bool DisableLockedBirdCostumeSale = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DisableLockedBirdCostumeSale", s.DisableLockedBirdCostumeSale);
    }
};

}  // namespace Brask::Tezra::Costumes
