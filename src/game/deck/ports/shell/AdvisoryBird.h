#pragma once
// What the deck's advice uses of the app shell's advisory bird, which builds on the game
// module: the advisor speaking a text that is localized already. Declared here in the owner's
// namespace; game/deck/advice/ adapts the UI core's advisor to it until the shell serves it.
//
// Main thread only.

#include <optional>
#include <string>

#include "engine/math/Vector.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::StartScreen {

class ILocalizedAdvisoryBird {
public:
    virtual ~ILocalizedAdvisoryBird() = default;
    virtual void ShowLocalized(const std::string& text, float seconds, AdvisorSide side, const std::string& character,
                               std::optional<Engine::Vector3> bubbleOffset) = 0;
};

}  // namespace Brask::Tezra::StartScreen
