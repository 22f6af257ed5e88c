#pragma once
// The master configuration's switches of the haptics: one for every pulse,
// and one for each source that asks for pulses. All off unless the server
// turns them on.

namespace Brask::Tezra::Frameworks::Haptics {

struct HapticsConfiguration {
    bool IsEnabled = false;
    bool IsExplosionsEnabled = false;
    bool IsQuillaAbilityEnabled = false;
    bool IsDestructionEnabled = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("IsExplosionsEnabled", s.IsExplosionsEnabled);
        v("IsQuillaAbilityEnabled", s.IsQuillaAbilityEnabled);
        v("IsDestructionEnabled", s.IsDestructionEnabled);
    }
};

}  // namespace Brask::Tezra::Frameworks::Haptics
