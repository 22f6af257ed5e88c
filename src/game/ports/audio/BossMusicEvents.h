#pragma once
// What the audio module's thunder callback announces of the boss music: it has kicked in, sent
// once per level, the first time the watched audio component plays after the level's theme
// trigger. Declared here because the game's weather listens to it and the audio module builds on
// the game module.

namespace Brask::Tezra::Audio {

struct BossMusicKickInEventArgs {};

}  // namespace Brask::Tezra::Audio
