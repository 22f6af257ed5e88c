#pragma once
// A spell's visual-effect component. A stand-in until the birds and abilities
// subsystem brings it; the UI only moves, reparents and watches it.

#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Birds {

class VisualEffect : public Engine::Behaviour {};

}  // namespace Brask::Tezra::Birds
