#pragma once
// The launchable visual template of a bird card, as the card fronts use it. The run deck, above
// the UI, implements it (Cardgame::ShootableVisualTemplates); reached through the service locator
// (without one no card front is made).
//
// Main thread only.

#include <string>

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Deck {

class IShootableVisualFactory {
public:
    virtual ~IShootableVisualFactory() = default;
    // Null when the identifier has none.
    virtual const Engine::GameObject* GetShootableVisualTemplate(const std::string& identifier) = 0;
};

}  // namespace Brask::Tezra::Deck
