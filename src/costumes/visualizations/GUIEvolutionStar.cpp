/*
 * Keeps one lit flag, mirrors it in a pair of scene objects, and runs the lighting effects apart
 * from it: playing or clearing the animation leaves the flag as it was.
 */
#include "costumes/visualizations/GUIEvolutionStar.h"

#include "engine/scene/GameObject.h"
#include "ui/widgets/AnimationHelpers.h"

namespace Brask::Tezra::Costumes::Visualizations {

void GUIEvolutionStar::Init(bool on) {
    m_active = on;
    ShowState();
}

void GUIEvolutionStar::Toggle() {
    m_active = !m_active;
    ShowState();
}

void GUIEvolutionStar::ShowState() {
    if (Engine::GameObject* on = m_starOn.Get()) on->SetActive(m_active);
    // The opposite of the lit object, so the two never show together when both are set.
    if (Engine::GameObject* off = m_starOff.Get()) off->SetActive(!m_active);
}

Engine::Routine GUIEvolutionStar::PlayStarAnimation() {
    if (Engine::GameObject* effects = m_starEffects.Get()) effects->SetActive(true);
    Engine::Ref<Engine::Tweener> tween = m_starTweener;
    // Without a tween the routine ends here, with the effects shown until Clear.
    if (!tween) co_return;
    co_yield UI::AnimatorHelper::PlayTweener(tween.Get(), Engine::TweenDirection::Forward, true);
}

void GUIEvolutionStar::Clear() {
    if (Engine::Tweener* tween = m_starTweener.Get()) tween->ResetToBeginning();
    if (Engine::GameObject* effects = m_starEffects.Get()) effects->SetActive(false);
}

}  // namespace Brask::Tezra::Costumes::Visualizations
