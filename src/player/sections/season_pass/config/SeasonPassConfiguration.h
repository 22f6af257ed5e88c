#pragma once
// A section of the master configuration (key "SeasonPassConfiguration"). Its members and built-in defaults belong
// to its feature and are added there; until then the section reads as an empty record and
// ignores every key of the document.

namespace Brask::Tezra::SeasonPass {

struct SeasonPassConfiguration {
    // Whether the season pass runs at all (the start screen shows its button only then).
    bool IsEnabled = false;
    // The start screen's toast of a completed daily quest: whether it shows, how long it stays
    // in (seconds) and whether a swipe up dismisses it early.
    bool IsDailyQuestToastEnabled = true;
    float DailyQuestToastDuration = 3.0f;
    bool IsDailyQuestToastSwipeUpEnabled = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("IsDailyQuestToastEnabled", s.IsDailyQuestToastEnabled);
        v("DailyQuestToastDuration", s.DailyQuestToastDuration);
        v("IsDailyQuestToastSwipeUpEnabled", s.IsDailyQuestToastSwipeUpEnabled);
    }
};

}  // namespace Brask::Tezra::SeasonPass
