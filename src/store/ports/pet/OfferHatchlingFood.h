#pragma once
// What the offer screens ask of the hatchling while a food offer is shown or handed out: its food
// bar on screen, and its food shown changing only once the handout is over. The pet puts it in the
// service locator (it builds on the store); without it there is no food bar and the food shows
// every change.
//
// Main thread only.

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Offers {

class IOfferHatchlingFood {
public:
    virtual ~IOfferHatchlingFood() = default;
    // The food bar stays shown while at least one owner asks for it; its way into the food shop is
    // off from a request until the release.
    virtual void RequestFoodBar(Engine::GameObject* owner) = 0;
    virtual void ReleaseFoodBar(Engine::GameObject* owner) = 0;
    // Off: the hatchling's food visual keeps its amount until switched on again.
    virtual void SetFoodVisualUpdates(bool enabled) = 0;
};

}  // namespace Brask::Tezra::Offers
