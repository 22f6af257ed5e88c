#pragma once
// What the flock picker asks of the run deck, which builds on the flock: every achievable bird
// card, a card in its rule-breaking form, the rule-breaking description popup, the locked-bird
// advice, the local player's bonus score multiplier and a card visual context with the bird's
// costume. Declared here; the game module implements it and the composition root puts it into the
// service locator.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Flock {

struct CardVisualContext;

class IFlockPickerCards {
public:
    virtual ~IFlockPickerCards() = default;
    // Core then guest birds, at the player's maximum card level.
    virtual std::vector<std::shared_ptr<Cards::Card>> GetAllAchievableBirdCards() = 0;
    // The card in its rule-breaking form when the player owns that form, else the card.
    virtual std::shared_ptr<Cards::Card> OverrideRuleBreaking(std::shared_ptr<Cards::Card> card) = 0;
    // Opens the rule-breaking description popup of the card's bird.
    virtual void ShowRuleBreakingDescription(std::shared_ptr<Cards::Card> card) = 0;
    // The advisor explains on the right how the locked bird is unlocked.
    virtual void ShowUnlockInformation(const std::string& birdId) = 0;
    virtual int32_t TotalBonusScoreMultiplier(const std::shared_ptr<Cards::Card>& card) = 0;
    // A context for the card carrying the bird's costume customisations (none without a costume
    // controller).
    virtual std::unique_ptr<CardVisualContext> CreateContext(const std::shared_ptr<Cards::Card>& card) = 0;
};

}  // namespace Brask::Tezra::Flock
