#pragma once
// Sent on the global event bus when a level pickup's chest opens, for the
// audio handlers. Owned by the saga map subsystem, which takes the declaration
// over.

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Saga {

struct OpenChestAnimEventArgs {
    // The chest popup's scene object.
    Engine::GameObject* Chest = nullptr;
};

}  // namespace Brask::Tezra::Saga
