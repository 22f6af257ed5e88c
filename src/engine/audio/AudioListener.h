#pragma once
// AudioListener: where the game's sound is heard from, on the object that carries it. This layer
// makes no sound, so the listener holds no state; the audio manager's objects carry one as they
// would on a device.
//
// Threads: main thread only.

#include "engine/scene/Behaviour.h"

namespace Engine {

class AudioListener final : public Behaviour {};

}  // namespace Engine
