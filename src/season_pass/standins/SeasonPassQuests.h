#pragma once
// The season's blueprint and the player's quest cache until the season pass keeps them: no
// current season and no quests.
//
// Main thread only.

#include <vector>

#include "season_pass/QuestProgress.h"

namespace Brask::Tezra::SeasonPass::StandIns {

class NoSeasonPassQuests final : public ISeasonalBlueprintProvider, public IPlayerSeasonPassCacheController {
public:
    std::vector<SeasonPassQuestBlueprint> GetCurrentQuests() override { return {}; }
    std::vector<PlayerSeasonPassQuest> GetQuests() override { return {}; }
};

}  // namespace Brask::Tezra::SeasonPass::StandIns
