#pragma once
// A section of the master configuration (key "BirdAbilityConfiguration"). Its members and built-in defaults belong
// to its feature and are added there; until then the section reads only the members listed and
// ignores every other key of the document.

namespace Brask::Tezra::Gameplay {

struct BirdAbilityConfiguration {
    // A wind tunnel that goes takes its marks off the bodies it was pushing.
    bool ManualWindTunnelCleanUp = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ManualWindTunnelCleanUp", s.ManualWindTunnelCleanUp);
    }
};

}  // namespace Brask::Tezra::Gameplay
