#pragma once
// The season pass's judge of the "CollectFeathers" action, which the player data reports with the
// amount whenever feathers are added to a bird card: a whole amount above 0 counts.
//
// Main thread only.

#include <tuple>

#include "rewards/ports/season_pass/QuestActionEvaluators.h"

namespace Brask::Tezra::Feathers::SeasonPass {

class FeathersCollectQuestEvaluator final : public ::Brask::Tezra::SeasonPass::QuestActionEvaluatorBase {
public:
    using Interfaces = std::tuple<::Brask::Tezra::SeasonPass::IQuestActionEvaluator>;
    static constexpr const char* ActionId = "CollectFeathers";

    FeathersCollectQuestEvaluator() : QuestActionEvaluatorBase(ActionId) {}

    // The quest parameters are not used. ArgumentException "Invalid argument type" unless the
    // amount's text is a 32-bit integer (surrounding blanks allowed).
    bool CanComplete(const std::optional<std::string>& questParams, const std::optional<std::string>& amount) override;
};

}  // namespace Brask::Tezra::Feathers::SeasonPass
