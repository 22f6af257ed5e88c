#pragma once
// A section of the master configuration (key "ConfirmationPopupConfiguration"): the give-up
// confirmation that may stand before a run is given up. Keys it does not declare are ignored.

namespace Brask::Tezra::RunScreens {

struct ConfirmationPopupConfiguration {
    // The confirmation is shown at all.
    bool FeatureEnabled = true;
    // The popup has a give-up button (and no back button).
    bool GiveUpButtonEnabled = false;
    // The rewards gathered in the run are shown as lost.
    bool RewardsToLoseEnabled = true;
    // The arena's confirmation switches its rewards-to-lose display on.
    bool ShouldShowStreakProgressLost = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("FeatureEnabled", s.FeatureEnabled);
        v("GiveUpButtonEnabled", s.GiveUpButtonEnabled);
        v("RewardsToLoseEnabled", s.RewardsToLoseEnabled);
        v("ShouldShowStreakProgressLost", s.ShouldShowStreakProgressLost);
    }
};

}  // namespace Brask::Tezra::RunScreens
