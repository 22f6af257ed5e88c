#pragma once
// The season pass's judge of the "OpenChest" action: a quest without parameters counts every
// opened chest, one with parameters only a chest whose kind's name ("Premium", "CostumeChest")
// equals them.
//
// Main thread only.

#include <tuple>

#include "rewards/ports/season_pass/QuestActionEvaluators.h"

namespace Brask::Tezra::Gachas {

class OpenChestQuestEvaluator final : public SeasonPass::QuestActionEvaluatorBase {
public:
    using Interfaces = std::tuple<SeasonPass::IQuestActionEvaluator>;
    static constexpr const char* ActionId = "OpenChest";

    OpenChestQuestEvaluator() : QuestActionEvaluatorBase(ActionId) {}

    bool CanComplete(const std::optional<std::string>& questParams,
                     const std::optional<std::string>& chestType) override;
};

}  // namespace Brask::Tezra::Gachas
