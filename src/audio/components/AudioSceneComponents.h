#pragma once
// Registers the audio subsystem's scene components by the names the content's templates use.

namespace Brask::Tezra::Audio {

void RegisterAudioComponents();

}  // namespace Brask::Tezra::Audio
