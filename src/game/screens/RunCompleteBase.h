#pragma once
// The shared base of the run-complete screens. Stand-in of the in-run screens
// subsystem, which fills it in.

#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Run {

class RunCompleteBase : public Engine::Behaviour {};

}  // namespace Brask::Tezra::Run
