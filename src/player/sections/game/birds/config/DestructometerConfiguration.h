#pragma once
// A section of the master configuration (key "DestructometerConfiguration"): the switch that shows
// the alternative icon on the destructometer card.

namespace Brask::Tezra::Gameplay {

struct DestructometerConfiguration {
    bool ActivateAlternativeCardIcon = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ActivateAlternativeCardIcon", s.ActivateAlternativeCardIcon);
    }
};

}  // namespace Brask::Tezra::Gameplay
