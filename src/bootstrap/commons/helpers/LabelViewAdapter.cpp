/*
 * Forwards text and enabled state to a toolkit widget, asking IsGone() before each call so that
 * the adapter can outlive the widget.
 */
#include "bootstrap/commons/helpers/LabelViewAdapter.h"

#include "engine/ui/widgets/Label.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::UI::Label {

namespace {

Engine::Widgets::Label* Required(Engine::Widgets::Label* label) {
    if (label == nullptr) throw Runtime::ArgumentNullException("label");
    return label;
}

}  // namespace

// m_label is declared before the token, so Required() throws on null before the second initializer
// dereferences the pointer.
LabelViewAdapter::LabelViewAdapter(Engine::Widgets::Label* label)
    : m_label(Required(label)), m_labelDestroyCancellationToken(label->DestroyCancellationToken()) {}

bool LabelViewAdapter::IsGone() const { return m_labelDestroyCancellationToken.IsCancellationRequested() || !m_label; }

void LabelViewAdapter::SetText(std::string text) {
    if (!IsGone()) m_label->SetText(std::move(text));
}

bool LabelViewAdapter::Enabled() const { return !IsGone() && m_label->Enabled(); }

void LabelViewAdapter::SetEnabled(bool enabled) {
    if (!IsGone()) m_label->SetEnabled(enabled);
}

}  // namespace Brask::Tezra::Commons::UI::Label
