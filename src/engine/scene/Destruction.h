#pragma once
// Whether a game object is going down: true from the moment its destruction,
// or that of one of its parents, begins, so also while the components of the
// tree receive OnDestroy. Such an object can no longer be re-parented, and a
// destroy of its own is not needed.
//
// Main thread only.

namespace Engine {

class GameObject;

bool IsBeingDestroyed(const GameObject& gameObject) noexcept;

}  // namespace Engine
