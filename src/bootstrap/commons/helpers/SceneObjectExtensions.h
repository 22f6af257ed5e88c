#pragma once
// Scene-object helpers. Main thread only.

namespace Engine {
class GameObject;
template <class T>
class Ref;
}  // namespace Engine

namespace Brask::Tezra::Commons {

class SceneObjectExtensions {
public:
    SceneObjectExtensions() = delete;
    // Nothing for a missing or destroyed object.
    static void SetActiveIfNotNull(const Engine::Ref<Engine::GameObject>& sceneObject, bool isActive);
};

}  // namespace Brask::Tezra::Commons
