#pragma once
// The power icon of a card: the spell icon for a spell, else the bird's icon for its best owned hat
// set, boosted while a hat, the pet's fever or a bird-fever event raises the bird. Read at call time.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

namespace Brask::Tezra::Costumes {
class IDeckCostumeController;
}
namespace Brask::Tezra::UI {
class IBirdPowerIconSpriteProvider;
}

namespace Brask::Tezra::Cards {

class IBirdIconSpriteProvider {
public:
    virtual ~IBirdIconSpriteProvider() = default;
    // The sprite name of the card's flock-power icon.
    virtual std::string GetIconSprite(const std::string& cardId) = 0;
};

class BirdIconSpriteProvider final : public IBirdIconSpriteProvider {
public:
    using Interfaces = std::tuple<IBirdIconSpriteProvider>;
    using Dependencies = std::tuple<std::shared_ptr<UI::IBirdPowerIconSpriteProvider>,
                                    std::shared_ptr<Costumes::IDeckCostumeController>>;

    BirdIconSpriteProvider(std::shared_ptr<UI::IBirdPowerIconSpriteProvider> birdPowerIconSpriteProvider,
                           std::shared_ptr<Costumes::IDeckCostumeController> costumeController);
    std::string GetIconSprite(const std::string& cardId) override;

private:
    std::shared_ptr<UI::IBirdPowerIconSpriteProvider> m_birdPowerIconSpriteProvider;
    std::shared_ptr<Costumes::IDeckCostumeController> m_costumeController;
};

}  // namespace Brask::Tezra::Cards
