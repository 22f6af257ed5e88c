#pragma once
// What the hat shop gives the season pass: the evaluators of the hat quests ("CollectCostumesFromSet"
// with the received hat's set id, "CompleteCostumeSet" with the completed set's tier name,
// "UpgradeHats" for any evolution), the sentences of the two costume-set quests, and the feature
// that takes the player from such a quest to the hat shop (the start screen with its hat-shop
// entry action).
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "rewards/ports/season_pass/QuestActionEvaluators.h"
#include "rewards/ports/season_pass/QuestDescriptionLocalizers.h"
#include "season_pass/OpenableFeature.h"

namespace Brask::Tezra::StartScreen {
class StartScreenStateInfo;
}
namespace Brask::Tezra::Costumes {
class ICostumeController;
class CostumeTierProvider;
}

namespace Brask::Tezra::HatShop::SeasonPass {

namespace Pass = ::Brask::Tezra::SeasonPass;

constexpr const char* CollectCostumesFromSetActionId = "CollectCostumesFromSet";
constexpr const char* CompleteCostumeSetActionId = "CompleteCostumeSet";
constexpr const char* UpgradeHatsActionId = "UpgradeHats";

// Counts a received hat for a quest whose resource spec names its set. ArgumentException "Invalid
// argument type" for missing parameters, a missing set id or a spec that names no set.
class CollectCostumesFromSetActionEvaluator final : public Pass::QuestActionEvaluatorBase {
public:
    using Interfaces = std::tuple<Pass::IQuestActionEvaluator>;
    CollectCostumesFromSetActionEvaluator() : QuestActionEvaluatorBase(CollectCostumesFromSetActionId) {}
    bool CanComplete(const std::optional<std::string>& questParams,
                     const std::optional<std::string>& arguments) override;
};

// Counts a completed set whose tier name is the quest's parameter (case-sensitive).
class CompleteCostumeSetActionEvaluator final : public Pass::QuestActionEvaluatorBase {
public:
    using Interfaces = std::tuple<Pass::IQuestActionEvaluator>;
    CompleteCostumeSetActionEvaluator() : QuestActionEvaluatorBase(CompleteCostumeSetActionId) {}
    bool CanComplete(const std::optional<std::string>& questParams,
                     const std::optional<std::string>& arguments) override;
};

class UpgradeHatsActionEvaluator final : public Pass::QuestActionEvaluatorBase {
public:
    using Interfaces = std::tuple<Pass::IQuestActionEvaluator>;
    UpgradeHatsActionEvaluator() : QuestActionEvaluatorBase(UpgradeHatsActionId) {}
    bool CanComplete(const std::optional<std::string>&, const std::optional<std::string>&) override { return true; }
};

// "CollectCostumesFromSet": {0} the count, {1} the set's name with the hat word ("SetName-" + set
// id + "2"). ArgumentException "Resource spec is random" or "Resource spec does not contain costume
// set" for a parameter that names no set.
class CollectCostumeSetQuestLocalizer final : public Pass::ICollectCostumeSetQuestLocalizer {
public:
    using Interfaces = std::tuple<Pass::ICollectCostumeSetQuestLocalizer>;
    using Dependencies = std::tuple<std::shared_ptr<Costumes::ICostumeController>>;
    explicit CollectCostumeSetQuestLocalizer(std::shared_ptr<Costumes::ICostumeController> costumes);
    std::string Localize(const std::string& description, const std::string& questParams, int32_t count) override;

private:
    std::shared_ptr<Costumes::ICostumeController> m_costumes;
};

// "CompleteCostumeSet": {0} the count, {1} the tier's name; a parameter that names no tier shows
// the text unformatted.
class CompleteCostumeSetQuestLocalizer final : public Pass::ICompleteCostumeSetQuestLocalizer {
public:
    using Interfaces = std::tuple<Pass::ICompleteCostumeSetQuestLocalizer>;
    using Dependencies = std::tuple<std::shared_ptr<Costumes::CostumeTierProvider>>;
    explicit CompleteCostumeSetQuestLocalizer(std::shared_ptr<Costumes::CostumeTierProvider> tierProvider);
    std::string Localize(const std::string& description, const std::string& questParams, int32_t count) override;

private:
    std::shared_ptr<Costumes::CostumeTierProvider> m_tierProvider;
};

class HatOpenableFeature final : public Pass::IOpenableFeature {
public:
    using Interfaces = std::tuple<Pass::IOpenableFeature>;
    // Any of the three hat action ids, ignoring case.
    bool CanHandle(const std::string& actionId) override;
    // Shows the loading screen, then asks for the start screen; a failed loading screen fails the
    // task and asks for nothing.
    Runtime::Task<void> OpenAsync() override;
    static std::shared_ptr<StartScreen::StartScreenStateInfo> CreateStartScreenStateInfo();
};

}  // namespace Brask::Tezra::HatShop::SeasonPass
