#pragma once
// Sent when the player taps another card of the run hand; the achievements and feats subsystem
// counts it. Declared here until that subsystem brings its events.

namespace Brask::Tezra::Progression {

struct BirdSwitchedInHandEventArgs {};

}  // namespace Brask::Tezra::Progression
