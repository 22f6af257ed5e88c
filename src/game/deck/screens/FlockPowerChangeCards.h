#pragma once
// The flock power change animation's view of the run deck: the player's cards and maximum card
// level, the card provider's achievable birds, the card visual context with the equipped hat's parts
// and the local bonus, the card visual's level number and power icon, and the flock power text, all
// read from the service locator at each call.
//
// Main thread only.

#include "flock/ports/game/FlockPowerChangeCards.h"

namespace Brask::Tezra::GameCard {

class FlockPowerChangeCards final : public Flock::IFlockPowerChangeCards {
public:
    // False without the player controller.
    bool HasCard(const std::string& birdId) override;
    // Null without the card provider.
    std::shared_ptr<Cards::Card> CreateDisplayCard(const std::string& birdId) override;
    // Empty without the card provider.
    std::vector<std::string> AchievableBirdIds() override;
    std::unique_ptr<Flock::CardVisualContext> CreateContext(const std::shared_ptr<Cards::Card>& card) override;
    Engine::Widgets::Label* LevelNumberLabel(const Flock::CardButton& button) override;
    // The best owned hat set comes from the deck's costume controller; the default icon without one.
    void UpdatePowerIcon(const Flock::CardButton& button, const std::string& birdId) override;
    std::string ChangeDescription(int32_t change, bool fromPetBird) override;
};

}  // namespace Brask::Tezra::GameCard
