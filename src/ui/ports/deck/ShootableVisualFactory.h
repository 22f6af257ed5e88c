#pragma once
// The launchable visual template of a bird card, as the card fronts use it. A
// narrow stand-in until the run-deck subsystem, above the UI, implements
// it; reached through the service locator (without one no card front is made).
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
