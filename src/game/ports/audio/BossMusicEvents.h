#pragma once
// What the audio subsystem (not built yet; it will use the game module, so the
// declaration waits here) announces of the boss music: its thunder has
// started, sent once, the first time the watched audio component plays.

namespace Brask::Tezra::Audio {

struct BossMusicKickInEventArgs {};

}  // namespace Brask::Tezra::Audio
