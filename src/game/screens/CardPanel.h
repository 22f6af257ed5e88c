#pragma once
// The run HUD's panel of cards in hand, as far as others move it. Stand-in of
// the in-run screens subsystem (15), which fills it in.

#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Run {

class CardPanel : public Engine::Behaviour {};

}  // namespace Brask::Tezra::Run
