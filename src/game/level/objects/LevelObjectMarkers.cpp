/*
 * Launches a rocket engine by name: the constructor registers "Launch", which StartDelayedLaunch
 * passes to Invoke.
 */
#include "game/level/objects/LevelObjectMarkers.h"

namespace Brask::Tezra::Run {

RocketEngine::RocketEngine() { RegisterInvokable("Launch", &RocketEngine::Launch); }

void RocketEngine::StartDelayedLaunch(float delay) { Invoke("Launch", delay); }

void RocketEngine::Launch() { m_launched = true; }

}  // namespace Brask::Tezra::Run
