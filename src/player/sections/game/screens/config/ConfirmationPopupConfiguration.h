#pragma once
// A section of the master configuration (key "ConfirmationPopupConfiguration"): the give-up confirmation that
// may stand between leaving the out-of-birds offer and losing the run.

namespace Brask::Tezra::RunScreens {

struct ConfirmationPopupConfiguration {
    // The confirmation is shown at all.
    bool FeatureEnabled = true;
    // The popup has a give-up button (and no back button).
    bool GiveUpButtonEnabled = false;
    bool RewardsToLoseEnabled = true;
    // The arena form switches its rewards-to-lose display on.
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
