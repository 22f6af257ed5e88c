#pragma once
// The name input of the profile setup and pet naming screens, switched on or off for editing as a
// whole: the collider that makes the input clickable, the pencil button beside it and, in this
// headless client, the input's own typing (`m_inputField`, optional).
//
// `AttachNameCleanup` keeps an input's text as NormalizeNameWhileTyping leaves it at every change;
// writing the text back fires the input's change listeners once more only when the text changed.
//
// Main thread only.

#include <functional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine
namespace Engine::Widgets {
class TextInput;
}

namespace Brask::Tezra::Profile {

class PlayerNameInputControl : public KXBehaviour {
public:
    // The collider and the input take clicks and typing, and the edit button shows, exactly when `enabled`.
    void UpdateInputState(bool enabled);

    // Set in the editor.
    Engine::Ref<Engine::Collider> m_inputFieldCollider;
    Engine::Ref<Engine::GameObject> m_editButton;
    Engine::Ref<Engine::Widgets::TextInput> m_inputField;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_inputFieldCollider", s.m_inputFieldCollider);
        v("m_editButton", s.m_editButton);
        v("m_inputField", s.m_inputField);
    }
};

// Cleans the input's text at every change and then hands the cleaned text to `onName` (may be
// empty). The connection ends the cleanup.
Runtime::Connection AttachNameCleanup(Engine::Widgets::TextInput& input,
                                      std::function<void(const std::string&)> onName = {});

// Registers the control with the scene's component registry.
void RegisterNameInputComponents();

}  // namespace Brask::Tezra::Profile
