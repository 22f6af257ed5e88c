#pragma once
// The running loop's solver world, its pending builds carried out, for programs that measure the
// physics against the solver alone (bench/LevelRun.cpp steps an exact copy of it). The one public
// header that shows a solver type: game code goes through the components and Physics2D, since a
// change made here passes them by. Main thread only; InvalidOperationException without a loop.

#include <box2d/b2_world.h>

namespace Engine::Physics2DSolver {

const b2World& World();

}  // namespace Engine::Physics2DSolver
