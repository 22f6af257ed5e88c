#pragma once
// A quest action judge whose quest parameter and action argument are both integers: the quest
// counts when Compare(target = parameter, current = argument) holds.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "rewards/ports/season_pass/QuestActionEvaluators.h"

namespace Brask::Tezra::SeasonPass {

class IntegerParamsActionEvaluatorBase : public QuestActionEvaluatorBase {
public:
    // ArgumentException "Invalid argument type" when either text is missing or not an integer.
    bool CanComplete(const std::optional<std::string>& questParams, const std::optional<std::string>& arguments) final;

protected:
    explicit IntegerParamsActionEvaluatorBase(std::string actionId) : QuestActionEvaluatorBase(std::move(actionId)) {}
    virtual bool Compare(int32_t target, int32_t current) = 0;
};

}  // namespace Brask::Tezra::SeasonPass
