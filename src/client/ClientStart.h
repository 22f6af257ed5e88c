#pragma once
// What every host of the client does once its engine loop runs and before it builds the
// application's root scope: the tezra program, the benchmarks that play the client and the tests
// that start it whole call it, so that each starts the client as the others do.
//
// It registers the components object templates name, the tutorials' automation actions by name
// (before any installer or initializer loads a plan), makes the partner SDK's component (kept for
// the whole run), the gamepad's input system, through which the remote's buttons reach the game,
// and the app shell's key register and exit listener (OutInput and GameLife, kept across scenes).
// A second call in the same loop changes nothing. Main thread only.

namespace Brask::Tezra::Bootstrap {

void PrepareClientStart();

}  // namespace Brask::Tezra::Bootstrap
