#pragma once
// The steps of the spell tutorial's walk through the replace-card-with-spell
// popup; the tutorial (above the game) drives the popup with them.

#include <cstdint>

namespace Brask::Tezra::Tutorials {

enum class SpellTutorialStep : int32_t { None = 0, ClickButton = 1, SwapSpell = 2, Confirm = 3, Complete = 4 };

}  // namespace Brask::Tezra::Tutorials
