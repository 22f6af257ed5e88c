#pragma once
// Plays the acquisition of one extra card: the card's front (its bird standing on the card view)
// and its back (the regular or the rule-breaking back), then the acquisition animation; when it
// has played the front goes, both backs are switched off and the reset animation starts. One
// animator plays one card at a time and is reused.
//
// The card view's costume and bonus multiplier come from the gameplay card initializer in the
// service locator; without one the card shows without costume and with no bonus (logged).
//
// Main thread only. The routine runs on the animator itself, so destroying it ends the routine.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/deck/extracards/ExtraCardDisplaySetters.h"
#include "game/deck/views/CardVisual.h"

namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Cardgame {

class GUIExtraCardAnimator : public KXBehaviour {
public:
    static constexpr const char* CARD_SELECTED_TRIGGER = "CardSelected";

    void Init(int32_t startRenderQueue) { m_startRenderQueue = startRenderQueue; }
    // `overridingCostumeSetId` empty: the bird wears the player's equipped costume; otherwise the
    // parts of that set the player owns.
    Engine::Routine PlayExtraCardAnimation(std::shared_ptr<Cards::Card> card, std::string overridingCostumeSetId);
    bool AnimationIsPlaying() const noexcept { return m_animationIsPlaying; }

    Engine::Ref<Engine::Animator> m_extraCardAnimation;
    Engine::Ref<Engine::GameObject> m_cardFront;
    Engine::Ref<ExtraCardDisplaySetter> m_cardBackDisplaySetter;
    Engine::Ref<RuleBreakingExtraCardDisplaySetter> ruleBreakingExtraCardDisplaySetter;
    Engine::Ref<Run::CardVisual> m_cardFrontVisual;
    std::string m_overrideCostume;
    std::string m_extraCardAnimationName = "ExtraCardAcquisition";
    std::string m_cleanUpAnimation = "ExtraCardAcquisitionReset";
    int32_t m_startRenderQueue = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_extraCardAnimation", s.m_extraCardAnimation);
        v("m_cardFront", s.m_cardFront);
        v("m_cardBackDisplaySetter", s.m_cardBackDisplaySetter);
        v("ruleBreakingExtraCardDisplaySetter", s.ruleBreakingExtraCardDisplaySetter);
        v("m_extraCardAnimationName", s.m_extraCardAnimationName);
        v("m_cleanUpAnimation", s.m_cleanUpAnimation);
        v("m_startRenderQueue", s.m_startRenderQueue);
    }

protected:
    // The card view under the front's holder (null, logged, when it cannot be made).
    virtual Run::CardVisual* CreateCardVisual(Engine::Transform* holder);

private:
    void ShowFront(const std::shared_ptr<Cards::Card>& card);
    void ShowBack(const Cards::Card& card);
    void ClearCard();

    bool m_animationIsPlaying = false;
};

}  // namespace Brask::Tezra::Cardgame
