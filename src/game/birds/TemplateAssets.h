#pragma once
// Builds an object template read through the service locator's asset loader, under a parent.
// Main thread only.

#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Gameplay {

// The built root, or null with an error log naming `what` when there is no loader, no such
// template or the template cannot be built.
Engine::GameObject* InstantiateTemplateAsset(const std::string& path, Engine::Transform* parent,
                                             const std::string& what);

}  // namespace Brask::Tezra::Gameplay
