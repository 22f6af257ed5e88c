#pragma once
// What the saga map sends the interface audio, which sits above it: a press on a locked button,
// which plays the locked sound. Declared here in the owner's namespace.

#include <cstdint>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"

namespace Brask::Tezra::Audio {

enum class LockedButtonType : int32_t { Default = 0, MapPod = 1 };

struct LockedButtonPressedEventArgs : GameStates::GameBaseEventArgs {
    LockedButtonPressedEventArgs(Engine::GameObject* sceneObject, LockedButtonType type)
        : GameStates::GameBaseEventArgs(sceneObject), Type(type) {}
    LockedButtonType Type;
};

}  // namespace Brask::Tezra::Audio
