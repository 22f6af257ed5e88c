#pragma once
// The base of the events that concern one scene object (a block, a bird, a
// chest on a screen), most of them heard as sounds. The bus hands every event
// of a class derived from it to the handlers filed under this type too, after
// the handlers of the exact class; so the bus's own interface names it.

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::GameStates {

class GameBaseEventArgs {
public:
    explicit GameBaseEventArgs(Engine::GameObject* sceneObject = nullptr) : m_sceneObject(sceneObject) {}
    virtual ~GameBaseEventArgs() = default;

    // The object that raised the event; null when none did.
    Engine::GameObject* SceneObject() const noexcept { return m_sceneObject; }

private:
    Engine::GameObject* m_sceneObject;
};

}  // namespace Brask::Tezra::GameStates
