#pragma once
// The HUD's presentation of the extra cards a run starts with: a title banner, then one acquisition
// animation per card from a small pool of animators; after each card a callback lets the run draw
// it, and its gain is reported as the close of the popup "extra_card_gained_<template id>". All
// waits count game time.
//
// Main thread only. The HUD fills the pool with Init when it is made and empties it with End when
// it goes; a card that finds every animator busy waits until one is free.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/deck/extracards/GUIExtraCardAnimator.h"
#include "ui/widgets/GUIFlairBanner.h"

namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Cardgame {

class GUIExtraCardDisplayCoordinator : public KXBehaviour {
public:
    static constexpr const char* TITLE_ONE_CARD = "Extra-Card-Ingame-Title";
    static constexpr const char* TITLE_SEVERAL_CARDS = "Extra-Card-Ingame-Title2";
    static constexpr const char* GAINED_POPUP_PREFIX = "extra_card_gained_";

    using CardPtr = std::shared_ptr<Cards::Card>;

    // Fills the pool up to m_maximumCards animators, active copies of the template under this object.
    void Init();
    Engine::Routine PlayExtraCardsAnimation(std::vector<CardPtr> cards,
                                            std::function<void(CardPtr)> onAnimationFinished);
    // Starts the card on the first free animator, then waits the interval.
    Engine::Routine PlayExtraCardAnimation(CardPtr card);
    // Destroys every animator of the pool.
    void End();

    const std::vector<Engine::Ref<GUIExtraCardAnimator>>& Pool() const noexcept { return m_extraCardList; }

    Engine::Ref<Run::GUIFlairBanner> m_titleFlair;
    int32_t m_startRenderQueue = 3040;
    float m_animationInterval = 2.0f;
    float m_animationInitialDelay = 2.0f;
    float m_animationFinalDelay = 0.5f;
    float m_cardsAnimationDelay = 1.0f;
    float m_maximumCards = 2.0f;
    Engine::Ref<GUIExtraCardAnimator> m_extraCardAnimatorTemplate;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_titleFlair", s.m_titleFlair);
        v("m_startRenderQueue", s.m_startRenderQueue);
        v("m_animationInterval", s.m_animationInterval);
        v("m_animationInitialDelay", s.m_animationInitialDelay);
        v("m_animationFinalDelay", s.m_animationFinalDelay);
        v("m_cardsAnimationDelay", s.m_cardsAnimationDelay);
        v("m_maximumCards", s.m_maximumCards);
        v("m_extraCardAnimatorTemplate", s.m_extraCardAnimatorTemplate);
    }

private:
    GUIExtraCardAnimator* FreeAnimator() const;
    bool HasAnimator() const;
    std::string Title(size_t cardCount) const;
    void ReportGained(const Cards::Card& card) const;

    std::vector<Engine::Ref<GUIExtraCardAnimator>> m_extraCardList;
    Engine::Coroutine m_routine;
};

}  // namespace Brask::Tezra::Cardgame
