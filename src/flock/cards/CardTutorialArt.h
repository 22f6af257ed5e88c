#pragma once
// Two card parts of the bird screens. GUICardTutorial shows the tutorial art of one card (what a
// bird or a spell does) and announces on the event manager when that tutorial is shown or closes
// (CardTutorialEventArgs, which starts and stops the bird's tutorial sound).
// BorrowCardFromOtherPanel lends a card visual from another panel to a popup for a while: the
// card is lifted into the popup's panel and carried along the animated path to a place in the
// popup, and at the end carried back and returned to its own panel with its old render queue.
//
// The carry runs on real (unscaled) time, so it also runs while the game is paused; its progress
// is the tween curve at t = elapsed / duration, clamped to 0..1, so an overshooting curve still
// ends exactly on the target.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Deck {
class ICardVisualView;
}

namespace Brask::Tezra::Flock {

struct CardTutorialEventArgs {
    std::shared_ptr<Cards::Card> Card;
    // True when the tutorial is shown, false when it closes.
    bool Show = false;
};

class GUICardTutorial : public KXBehaviour {
public:
    // The art of a card template id in m_tutorialPrefabs; -1 for an id without art.
    static int32_t TutorialArtIndex(const std::string& cardTemplateId);

    // Copies the card's art under the bird or the spell art parent (a spell's replaces the art
    // there); a card without art, or whose index has no template, creates nothing.
    void Init(std::shared_ptr<Cards::Card> card);
    void Show();
    void BackAfterTween();

    // The event manager the announcements go to; the service locator's when not set.
    void SetEvents(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }

    // Set in the editor.
    Engine::Ref<Engine::Transform> m_tutorialArtParent;
    Engine::Ref<Engine::Transform> m_spellTutorialArtParent;
    // Template paths, indexed by TutorialArtIndex.
    std::vector<std::string> m_tutorialPrefabs;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tutorialArtParent", s.m_tutorialArtParent);
        v("m_spellTutorialArtParent", s.m_spellTutorialArtParent);
        v("m_tutorialPrefabs", s.m_tutorialPrefabs);
    }

private:
    void Send(bool show);

    std::shared_ptr<Cards::Card> m_card;
    std::shared_ptr<GameStates::IEventManager> m_events;
};

class BorrowCardFromOtherPanel : public KXBehaviour {
public:
    // Remembers the visual, its home parent and render queue, gives it m_newCardRenderQueue, lifts
    // it under m_cardParent and plays `animation` from the home parent to the end place.
    virtual void BorrowCard(::Brask::Tezra::Deck::ICardVisualView* cardVisual, const std::string& animation);
    // Plays `animation` back from the end place; at its end the visual is home again with its old
    // render queue and this component's object is destroyed.
    virtual void ReturnCard(const std::string& animation);
    // The visual returned later.
    void ReplaceCardVisual(::Brask::Tezra::Deck::ICardVisualView* cardVisual);
    void SetTweenDuration(float seconds) noexcept { m_tweenDuration = seconds; }

    ::Brask::Tezra::Deck::ICardVisualView* CardVisual() const {
        return m_cardVisualObject.Get() != nullptr ? m_cardVisual : nullptr;
    }
    bool AnimationIsPlaying() const noexcept { return m_animationIsPlaying; }

    // Set in the editor.
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::Transform> m_cardParent;
    Engine::Ref<Engine::Transform> m_endPositionForCard;
    int32_t m_newCardRenderQueue = 0;
    float m_tweenDuration = 0.5f;
    Engine::AnimationCurve m_tweenCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animator", s.m_animator);
        v("m_cardParent", s.m_cardParent);
        v("m_endPositionForCard", s.m_endPositionForCard);
        v("m_newCardRenderQueue", s.m_newCardRenderQueue);
        v("m_tweenDuration", s.m_tweenDuration);
        v("m_tweenCurve", s.m_tweenCurve);
    }

protected:
    void Awake() override;

private:
    Engine::Routine TweenAnimatorBetweenTransforms(std::string animation, Engine::Ref<Engine::Transform> start,
                                                   Engine::Ref<Engine::Transform> end,
                                                   std::function<void()> onFinished);
    void UpdateTweenValue(Engine::Transform* start, Engine::Transform* end, float amount);
    void OnReturnCardComplete();
    Engine::Transform* AnimatorTransform() const;

    // The visual is held with the object that carries it, which reads empty once destroyed.
    ::Brask::Tezra::Deck::ICardVisualView* m_cardVisual = nullptr;
    Engine::Ref<Engine::GameObject> m_cardVisualObject;
    Engine::Ref<Engine::Transform> m_originalParentOfCard;
    int32_t m_originalCardRenderQueue = 0;
    Engine::Ref<Engine::Transform> m_animatorTransform;
    bool m_animationIsPlaying = false;
};

// Registers the components above with the engine's component registry.
void RegisterCardTutorialSceneComponents();

}  // namespace Brask::Tezra::Flock
