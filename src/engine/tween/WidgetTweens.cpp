/*
 * Plays a widget's alpha or colour from one stored end to the other. The tweener base hands
 * OnUpdate a factor, which is blended between the two ends and written through SetValue to a
 * target looked up on first use. Begin reads the widget's present value as the start, so a new
 * tween carries on from what is shown.
 */
#include "engine/tween/WidgetTweens.h"

#include "engine/math/Mathf.h"

namespace Engine {

// The lookup is repeated as long as the reference compares null, so a target added after the tween
// was made is still picked up.
IAlphaTarget* AlphaTween::Target() {
    if (m_target == nullptr) m_target = GetComponent<IAlphaTarget>();
    return m_target.Get();
}

float AlphaTween::Value() {
    IAlphaTarget* target = Target();
    return target != nullptr ? target->Alpha() : 0.0f;
}

void AlphaTween::SetValue(float value) {
    if (IAlphaTarget* target = Target()) target->SetAlpha(value);
}

// Unclamped, so a factor beyond 1 overshoots: from 0.2 to 1.0 at factor 1.1 writes 1.08.
void AlphaTween::OnUpdate(float factor, bool) { SetValue(Mathf::LerpUnclamped(m_from, m_to, factor)); }

AlphaTween* AlphaTween::Begin(Engine::GameObject* gameObject, float duration, float alpha) {
    auto* tween = Tweener::Begin<AlphaTween>(gameObject, duration);
    tween->m_from = tween->Value();
    tween->m_to = alpha;
    // Comes last because both ends must be in place before a tween can be finished at once.
    tween->FinishBeginIfInstant();
    return tween;
}

IColorTarget* ColorTween::Target() {
    if (m_target == nullptr) m_target = GetComponent<IColorTarget>();
    return m_target.Get();
}

Color ColorTween::Value() {
    IColorTarget* target = Target();
    return target != nullptr ? target->Color() : Engine::Color::Clear();
}

void ColorTween::SetValue(Engine::Color value) {
    if (IColorTarget* target = Target()) target->SetColor(value);
}

void ColorTween::OnUpdate(float factor, bool) { SetValue(Engine::Color::LerpUnclamped(m_from, m_to, factor)); }

ColorTween* ColorTween::Begin(Engine::GameObject* gameObject, float duration, Engine::Color color) {
    auto* tween = Tweener::Begin<ColorTween>(gameObject, duration);
    tween->m_from = tween->Value();
    tween->m_to = color;
    tween->FinishBeginIfInstant();
    return tween;
}

}  // namespace Engine
