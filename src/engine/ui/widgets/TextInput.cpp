/*
 * Keeps a text value and its focus state. SetValue, Type, Backspace and a new limit all go through
 * Assign, which cuts, compares, stores and then raises OnChange. Typing, deleting and submitting
 * need the focus.
 */
#include "engine/ui/widgets/TextInput.h"

#include <utility>

#include "runtime/text/Utf.h"

namespace Engine::Widgets {

namespace {

// The longest prefix of `text` that fits in `units` UTF-16 code units, ending on a character.
std::string Cut(std::string_view text, size_t units) {
    std::string out;
    size_t used = 0;
    for (char32_t c : Runtime::CodePoints(text)) {
        // Code points above 0xFFFF take a surrogate pair in UTF-16, so with 3 units, two letters
        // and an emoji keep just the letters.
        const size_t width = c > 0xFFFF ? 2 : 1;
        if (used + width > units) break;
        used += width;
        Runtime::AppendUtf8(out, c);
    }
    return out;
}

}  // namespace

void TextInput::Assign(std::string value) {
    if (m_characterLimit > 0) value = Cut(value, static_cast<size_t>(m_characterLimit));
    // Compared after the cut, so typing into a full field raises no OnChange.
    if (value == m_value) return;
    m_value = std::move(value);
    m_onChange.Raise(m_value);
}

void TextInput::SetValue(std::string_view value) { Assign(std::string(value)); }

void TextInput::SetCharacterLimit(int32_t limit) {
    m_characterLimit = limit < 0 ? 0 : limit;
    Assign(m_value);
}

void TextInput::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) Deselect();
}

void TextInput::Select() {
    if (!m_interactable || m_selected) return;
    m_selected = true;
    m_onSelect.Raise();
}

void TextInput::Deselect() { m_selected = false; }

void TextInput::Type(std::string_view text) {
    if (!m_selected) return;
    Assign(m_value + std::string(text));
}

void TextInput::Backspace() {
    if (!m_selected || m_value.empty()) return;
    size_t last = 0;
    const Runtime::CodePoints points(m_value);
    // Ends on the byte offset of the last code point: for "aé" that is 1, leaving "a" rather than
    // half of a two-byte character.
    for (auto it = points.begin(); it != points.end(); ++it) last = it.Position();
    Assign(m_value.substr(0, last));
}

void TextInput::Submit() {
    if (!m_selected) return;
    m_onSubmit.Raise(m_value);
}

}  // namespace Engine::Widgets
