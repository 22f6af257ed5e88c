#pragma once
// A section of the master configuration (key "FeaturePodLaunchConfiguration"): whether features the
// saga map unlocks appear on the map as pods the player launches like levels. Keys it does not
// declare are ignored.

namespace Brask::Tezra::Saga {

struct FeaturePodLaunchConfiguration {
    bool Enabled = false;
    bool FirstLevelCompletionOnlyDc = false;
    bool LevelPlayedWithoutCompletionDc = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Enabled", s.Enabled);
        v("FirstLevelCompletionOnlyDc", s.FirstLevelCompletionOnlyDc);
        v("LevelPlayedWithoutCompletionDc", s.LevelPlayedWithoutCompletionDc);
    }
};

}  // namespace Brask::Tezra::Saga
