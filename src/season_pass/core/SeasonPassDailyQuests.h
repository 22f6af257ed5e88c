#pragma once
// What the start screen's daily-quest toast asks of the season pass: whether a daily quest was
// completed since it last asked, and the state information that opens the season pass on its quest
// tab. The season pass's quest completion analytics answer the question
// (analytics/QuestAnalytics.h), placed in the service locator once the container is built.
//
// Main thread only.

#include "bootstrap/commons/system/StateInfo.h"

namespace Brask::Tezra::SeasonPass {

class ISeasonPassQuestCompletedEventHandler {
public:
    virtual ~ISeasonPassQuestCompletedEventHandler() = default;
    // True when a daily quest was completed since the last call; clears that mark.
    virtual bool IsDailyQuestCompleted() = 0;
};

// Begins the SeasonPass game state.
class SeasonPassStateInfo final : public ::StateInfo {
public:
    explicit SeasonPassStateInfo(bool forcedQuestTabLaunch) : ForcedQuestTabLaunch(forcedQuestTabLaunch) {}
    // The season pass opens on its quest tab.
    const bool ForcedQuestTabLaunch;
};

}  // namespace Brask::Tezra::SeasonPass
