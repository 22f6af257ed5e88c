#pragma once
// The flock picker's view of the run deck: the achievable bird cards of the card provider, the
// rule-breaking override and description popup, the locked-bird advice, the local player's bonus
// multipliers and the card visual context with the equipped hat's parts, all read from the
// service locator at each call.
//
// Main thread only.

#include "flock/ports/game/FlockPickerCards.h"

namespace Brask::Tezra::GameCard {

class FlockPickerCards final : public Flock::IFlockPickerCards {
public:
    // Empty without the card provider or the player controller.
    std::vector<std::shared_ptr<Cards::Card>> GetAllAchievableBirdCards() override;
    std::shared_ptr<Cards::Card> OverrideRuleBreaking(std::shared_ptr<Cards::Card> card) override;
    void ShowRuleBreakingDescription(std::shared_ptr<Cards::Card> card) override;
    void ShowUnlockInformation(const std::string& birdId) override;
    int32_t TotalBonusScoreMultiplier(const std::shared_ptr<Cards::Card>& card) override;
    std::unique_ptr<Flock::CardVisualContext> CreateContext(const std::shared_ptr<Cards::Card>& card) override;
};

}  // namespace Brask::Tezra::GameCard
