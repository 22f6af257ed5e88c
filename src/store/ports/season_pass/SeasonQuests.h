#pragma once
// The current season's quests as the store's gem-letter quest reads them: each quest's parameter
// and game action id, in the season blueprint's order. Declared here, in the store; the season
// pass implements it over its blueprints.
//
// Main thread only.

#include <string>
#include <vector>

namespace Brask::Tezra::Store::SeasonPass {

struct SeasonQuest {
    std::string QuestParam;
    std::string GameActionId;
};

class ICurrentSeasonQuests {
public:
    virtual ~ICurrentSeasonQuests() = default;
    // Empty when no season runs.
    virtual std::vector<SeasonQuest> CurrentSeasonQuests() = 0;
};

}  // namespace Brask::Tezra::Store::SeasonPass
