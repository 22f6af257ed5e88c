#pragma once
// Scene components of development builds that have nothing to do in this
// system: they keep no fields and run nothing, so scenes that hold them load
// and run unchanged.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Bootstrap {

class DebugMenu final : public Engine::Behaviour {};

class DebugMenuNew final : public KXBehaviour {};

class DebugInput final : public Engine::Behaviour {};

class IngameConsole final : public Engine::Behaviour {};

// Registers every debug scene component by name (idempotent).
void RegisterDebugSceneComponents();

}  // namespace Brask::Tezra::Bootstrap
