#pragma once
// The audio manager's scene component. Its scene object holds the game's
// audio; tools that reload the game's scenes remove it first.

#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Audio {

class AudioManager : public Engine::Behaviour {};

}  // namespace Brask::Tezra::Audio
