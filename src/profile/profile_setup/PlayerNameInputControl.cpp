/*
 * Switches a name input on or off as a whole and keeps its text normalised while the player types.
 * The listener runs every change through NormalizeNameWhileTyping and either writes the result
 * back or passes it on, so the callback sees normalised text only.
 */
#include "profile/profile_setup/PlayerNameInputControl.h"

#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/TextInput.h"
#include "profile/profile_setup/PlayerNameRules.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Profile {

void PlayerNameInputControl::UpdateInputState(bool enabled) {
    if (Engine::Collider* collider = m_inputFieldCollider.Get()) collider->SetEnabled(enabled);
    if (Engine::GameObject* edit = m_editButton.Get()) edit->SetActive(enabled);
    if (Engine::Widgets::TextInput* input = m_inputField.Get()) input->SetInteractable(enabled);
}

Runtime::Connection AttachNameCleanup(Engine::Widgets::TextInput& input,
                                      std::function<void(const std::string&)> onName) {
    // The listener holds a Ref instead of the raw reference, so a change that arrives after the
    // input is gone finds null and does nothing.
    Engine::Ref<Engine::Widgets::TextInput> field(&input);
    return input.OnChange().Subscribe([field, onName = std::move(onName)](const std::string& text) {
        Engine::Widgets::TextInput* target = field.Get();
        if (target == nullptr) return;
        std::string cleaned = NormalizeNameWhileTyping(text);
        // Typing "Al  Bo" with two spaces writes back "Al Bo" and returns. The nested change event
        // reports that name, so `onName` hears of it once, not twice.
        if (cleaned != text) {
            // The write-back fires this listener again with the cleaned text, which then passes.
            target->SetValue(cleaned);
            return;
        }
        if (onName) onName(cleaned);
    });
}

void RegisterNameInputComponents() {
    Engine::ComponentRegistry::Register<PlayerNameInputControl>("PlayerNameInputControl");
    (void)UI::TypeRef::Of<PlayerNameInputControl>();
}

}  // namespace Brask::Tezra::Profile
