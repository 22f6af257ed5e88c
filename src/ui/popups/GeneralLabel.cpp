/*
 * Wraps the label that Awake finds on the same object; without one, Text is empty and SetText does
 * nothing.
 */
#include "ui/popups/GeneralLabel.h"

namespace Brask::Tezra::UI {

void GeneralLabel::Awake() { m_label = GetComponent<Engine::Widgets::Label>(); }

std::string GeneralLabel::Text() const {
    Engine::Widgets::Label* label = m_label.Get();
    return label != nullptr ? label->Text() : std::string();
}

void GeneralLabel::SetText(std::string text) {
    if (Engine::Widgets::Label* label = m_label.Get()) label->SetText(std::move(text));
}

}  // namespace Brask::Tezra::UI
