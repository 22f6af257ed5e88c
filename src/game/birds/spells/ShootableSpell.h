#pragma once
// Marks a shootable that carries a spell. The spell base (its count-down, trigger and signals)
// fills this class in with its own work; the slingshot only tests for it.

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::Run {

class ShootableSpell : public KXBehaviour {};

}  // namespace Brask::Tezra::Run
