#pragma once
// The season pass's judges of quest actions: for one game action id, whether one occurrence of
// the action (its argument's text) counts for a quest with the given parameters. Owned by the
// season-pass subsystem, which declares them here for the features that contribute evaluators.
//
// Main thread only.

#include <optional>
#include <string>
#include <utility>

namespace Brask::Tezra::SeasonPass {

class IQuestActionEvaluator {
public:
    virtual ~IQuestActionEvaluator() = default;
    virtual std::string GetActionId() const = 0;
    // `arguments` is the text of the action's argument; none when the action carries none.
    virtual bool CanComplete(const std::optional<std::string>& questParams,
                             const std::optional<std::string>& arguments) = 0;
};

class QuestActionEvaluatorBase : public IQuestActionEvaluator {
public:
    std::string GetActionId() const override { return m_actionId; }

protected:
    explicit QuestActionEvaluatorBase(std::string actionId) : m_actionId(std::move(actionId)) {}

private:
    std::string m_actionId;
};

}  // namespace Brask::Tezra::SeasonPass
