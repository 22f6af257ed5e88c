#pragma once
// The season pass's section of the master configuration (key "SeasonPassConfiguration"): switches
// and numbers the server can change without a client release. A member the delivered section
// omits keeps its built-in default.

#include <cstdint>
#include <string>

namespace Brask::Tezra::SeasonPass {

struct SeasonPassConfiguration {
    // Master switch: off, the pass is neither set up, fetched nor downloaded, and every check of it
    // treats it as absent.
    bool IsEnabled = true;
    // The season screen opens on its rewards tab (else on its quest tab, unless the premium-track
    // unlock or the end-chest tutorial is due).
    bool IsRewardTabDefault = true;
    // Off, the pass's quest increment-range requests skip the connection check (and its popup).
    bool ShouldShowConnectionPopup = true;
    // Seconds after the last set-up of the pass before the start screen refreshes it again.
    int32_t SecondsBetweenPlayerProgressSyncs = 10;
    // Probability in [0, 1] that the daily reminder offers the premium pass; 0 never offers.
    float DailyReminderPurchasePopupChance = 0.0f;
    // The pass's deep link launches only from this last unlocked map level on.
    int32_t SagaLevelCompletedForDeeplinkFlow = 30;
    // The start screen's online refresh downloads season blueprint updates.
    bool ShouldRefreshBlueprints = true;
    bool EnableOldQuestUI = false;
    // The start screen's toast of a completed daily quest: whether it shows, how long it stays
    // in (seconds) and whether a swipe up dismisses it early.
    bool IsDailyQuestToastEnabled = true;
    float DailyQuestToastDuration = 3.0f;
    bool IsDailyQuestToastSwipeUpEnabled = true;
    bool IsDailyQuestsHidden = false;
    // Quest actions are queued in the offline quest file and sent in the background.
    bool OfflineSeasonPassEnabled = true;
    // The store product of the premium pass.
    std::string IapProductId = "com.brask.quon.seasonpass";

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("IsRewardTabDefault", s.IsRewardTabDefault);
        v("ShouldShowConnectionPopup", s.ShouldShowConnectionPopup);
        v("SecondsBetweenPlayerProgressSyncs", s.SecondsBetweenPlayerProgressSyncs);
        v("DailyReminderPurchasePopupChance", s.DailyReminderPurchasePopupChance);
        v("SagaLevelCompletedForDeeplinkFlow", s.SagaLevelCompletedForDeeplinkFlow);
        v("ShouldRefreshBlueprints", s.ShouldRefreshBlueprints);
        v("EnableOldQuestUI", s.EnableOldQuestUI);
        v("IsDailyQuestToastEnabled", s.IsDailyQuestToastEnabled);
        v("DailyQuestToastDuration", s.DailyQuestToastDuration);
        v("IsDailyQuestToastSwipeUpEnabled", s.IsDailyQuestToastSwipeUpEnabled);
        v("IsDailyQuestsHidden", s.IsDailyQuestsHidden);
        v("OfflineSeasonPassEnabled", s.OfflineSeasonPassEnabled);
        v("IapProductId", s.IapProductId);
    }
};

}  // namespace Brask::Tezra::SeasonPass
