#pragma once
// How the season pass measures a quest's progress: the calculator whose target game action
// matches the quest blueprint's (ignoring case) gives the current and the target progress, and
// the pass shows the smaller of the two. Features that count progress of their own implement the
// calculator; the records and reads below are what they may ask of the pass.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brask::Tezra::SeasonPass {

class IQuestProgressCalculator {
public:
    virtual ~IQuestProgressCalculator() = default;
    virtual int32_t GetCurrentProgress(const std::string& questId) = 0;
    virtual int32_t GetTargetProgress(const std::string& questId) = 0;
    virtual std::string GetTargetGameAction() = 0;
};

// One quest of a season's blueprint.
struct SeasonPassQuestBlueprint {
    std::string Id;
    std::string GameActionId;
    std::optional<std::string> QuestParam;
};

// The player's state of one quest: `Id` is the record's own id, `QuestId` the blueprint's.
struct PlayerSeasonPassQuest {
    std::string Id;
    std::string QuestId;
    int32_t CounterValue = 0;
};

class ISeasonalBlueprintProvider {
public:
    virtual ~ISeasonalBlueprintProvider() = default;
    // The quests of the current season's blueprint; empty without a current season.
    virtual std::vector<SeasonPassQuestBlueprint> GetCurrentQuests() = 0;
};

class IPlayerSeasonPassCacheController {
public:
    virtual ~IPlayerSeasonPassCacheController() = default;
    // The player's quests as last synced.
    virtual std::vector<PlayerSeasonPassQuest> GetQuests() = 0;
};

}  // namespace Brask::Tezra::SeasonPass
