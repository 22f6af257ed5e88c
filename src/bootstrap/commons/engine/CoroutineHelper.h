#pragma once
// The application-wide routine runner: a behaviour on a root object that survives scene loads,
// made on first use (and again when it has been destroyed with its loop). Code that is not a
// scene component runs its routines here; they advance once a frame on the main thread.
//
// Main thread only.

#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"

namespace Brask::Tezra::Commons {

class CoroutineHelper {
public:
    // Starts the routine on the shared runner (it runs at once up to its first yield).
    static Engine::Coroutine RunCoroutine(Engine::Routine routine, bool boundToSceneLifecycle = false);
    // Stops every routine of the shared runner.
    static void StopAll();
};

}  // namespace Brask::Tezra::Commons
