/*
 * Puts the text of a key into the label on the same object. Start, a later enabling, a new key and
 * the change event all lead to OnLocalize.
 */
#include "engine/ui/widgets/Localize.h"

#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"

namespace Engine::Widgets {

void Localize::SetKey(std::string key) {
    m_key = std::move(key);
    if (m_started) OnLocalize();
}

void Localize::OnLocalize() {
    Label* label = GetComponent<Label>();
    if (label == nullptr) return;
    // Kept as the key before the label is overwritten, so later language changes don't look up a
    // translated text.
    if (m_key.empty()) m_key = label->Text();
    if (m_key.empty()) return;
    label->SetText(Localization::Get(m_key));
}

void Localize::Start() {
    m_started = true;
    OnLocalize();
}

void Localize::OnEnable() {
    m_changed = Localization::LocalizationChanged().Subscribe([this] { OnLocalize(); });
    if (m_started) OnLocalize();
}

void Localize::OnDisable() { m_changed.Disconnect(); }

}  // namespace Engine::Widgets
