#pragma once
// The rainbow-feather pick of the reward hand-out over the flock's cards: every bird card the
// player can obtain (the player's own cards after the rule-breaking override in their places),
// laid out by the flock's bird-select layout as card buttons, owned birds shown, the others caged;
// the card levelling-up component feeds the chosen card; a locked card shows its bird's unlock
// information. Reads the player, the game data, the costumes and the bird-unlock game from the
// service locator at each call.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rewards/ports/flock/RainbowFeatherFlock.h"

namespace Brask::Tezra::GameCard {

class RainbowFeatherFlock final : public Flock::IRainbowFeatherFlock {
public:
    std::vector<std::shared_ptr<Cards::Card>> ObtainableBirdCards() override;
    bool HasCard(const std::string& birdIdentifier) override;
    std::vector<Engine::Transform*> BirdCardParents(Engine::GameObject* layoutObject) override;
    // No cards (logged) when the layout object has no bird-select layout.
    std::vector<std::shared_ptr<Flock::IRainbowCardButton>> LayOut(
        Engine::GameObject* layoutObject, const std::vector<std::shared_ptr<Cards::Card>>& cards,
        const std::vector<Engine::Transform*>& positions, const std::vector<Engine::Transform*>& parents,
        UI::UIInteractionLayer* layer, int32_t renderQueue) override;
    // Null when the object has no card levelling-up component.
    std::shared_ptr<Flock::IRainbowCardFeeder> Feeder(Engine::GameObject* feederObject) override;
    void ShowUnlockInformation(Flock::IRainbowCardButton& card) override;
};

}  // namespace Brask::Tezra::GameCard
