#pragma once
// TextInput: a headless single-line text field. It holds the value the player typed, cut to a
// character limit counted in UTF-16 code units (0: no limit), and raises OnSelect when it takes
// the focus, OnChange when the value changes and OnSubmit when the player confirms it. A field
// that is not interactable takes no focus and no typing; setting the value from code still works.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "runtime/Event.h"

namespace Engine::Widgets {

class TextInput : public Behaviour {
public:
    const std::string& Value() const noexcept { return m_value; }
    // Cut to the limit (never inside a character); OnChange only when the value differs.
    void SetValue(std::string_view value);

    int32_t CharacterLimit() const noexcept { return m_characterLimit; }
    // A negative limit counts as none; the current value is cut to a new limit.
    void SetCharacterLimit(int32_t limit);

    bool Interactable() const noexcept { return m_interactable; }
    // Turning it off also drops the focus.
    void SetInteractable(bool interactable);

    // The colour of typed text; a label standing in for the field shows it in this colour.
    Engine::Color ActiveTextColor() const noexcept { return m_activeTextColor; }
    void SetActiveTextColor(Engine::Color color) noexcept { m_activeTextColor = color; }

    bool IsSelected() const noexcept { return m_selected; }
    // Takes the focus (OnSelect once per focus); nothing while not interactable.
    void Select();
    void Deselect();

    // The player's typing at the end of the value: needs the focus; what passes the limit is left out.
    void Type(std::string_view text);
    // Removes the last character.
    void Backspace();
    // The player confirms the value: OnSubmit with it (needs the focus).
    void Submit();

    Runtime::EventSource<>& OnSelect() noexcept { return m_onSelect; }
    Runtime::EventSource<const std::string&>& OnChange() noexcept { return m_onChange; }
    Runtime::EventSource<const std::string&>& OnSubmit() noexcept { return m_onSubmit; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_value", s.m_value);
        v("m_characterLimit", s.m_characterLimit);
        v("m_interactable", s.m_interactable);
        v("m_activeTextColor", s.m_activeTextColor);
    }

protected:
    void OnDisable() override { Deselect(); }

private:
    void Assign(std::string value);

    std::string m_value;
    int32_t m_characterLimit = 0;
    bool m_interactable = true;
    Engine::Color m_activeTextColor = Engine::Color::White();
    bool m_selected = false;
    Runtime::Event<> m_onSelect;
    Runtime::Event<const std::string&> m_onChange;
    Runtime::Event<const std::string&> m_onSubmit;
};

}  // namespace Engine::Widgets
