#pragma once
// The in-run row of cards on the HUD's card panel. CardPanel creates the views of drawn cards and
// shows the deck pile with the number of cards left to draw; CardSlot holds at most one view,
// forwards presses on it and discards it when its bird is fired; CardVisualAnimator glides a view
// into its slot and lifts the selected card once it has been in the slot for a second.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/core/Button.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/deck/hand/HandEvents.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
class Sprite;
}  // namespace Engine::Widgets
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}
namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Cardgame {
class CardDrawEventArgs;
struct RedrawCardsEventArgs;
}  // namespace Brask::Tezra::Cardgame

namespace Brask::Tezra::Competitive {
struct ArenaRunRecording;
}

namespace Brask::Tezra::Run {

class CardVisual;
class Hand;

// A card view built from its UI template under the parent; null (logged) when that fails.
Tezra::Run::CardVisual* CreateCardVisualUnder(Engine::Transform* parent);

// The rule-breaking description popup a rule-breaking card's info button opens; found through the
// service locator (none: the button does nothing).
class IRuleBreakingDescriptionPopupFactory {
public:
    virtual ~IRuleBreakingDescriptionPopupFactory() = default;
    // Completes once the popup is shown.
    virtual Runtime::Task<void> CreateAndShowAsync(std::string shootableTemplatePath) = 0;
};

class CardPanel : public KXBehaviour {
public:
    static constexpr float kDestructometerCountDelay = 2.8f;

    // The new view, filled for the card, placed and carrying its bird; null when it cannot be made.
    CardVisual* SpawnCardVisual(const std::shared_ptr<Cards::Card>& card, std::shared_ptr<UI::UIInteractionLayer> layer,
                                int32_t renderQueue, bool locked, const std::string& overrideHatSet);
    void FakeCardCount(int32_t count);
    Tezra::Run::Hand* Hand() const { return m_hand.Get(); }
    Engine::Animator* Animator() const { return m_animator.Get(); }

    Engine::Ref<Tezra::Run::Hand> m_hand;
    Engine::Ref<Engine::Widgets::Label> m_cardCountLabel;
    Engine::Ref<Engine::Widgets::Sprite> m_deckSprite;
    Engine::Ref<Engine::Animator> m_animator;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_hand", s.m_hand);
        v("m_cardCountLabel", s.m_cardCountLabel);
        v("m_deckSprite", s.m_deckSprite);
        v("m_animator", s.m_animator);
    }

protected:
    void Start() override;
    void OnDestroy() override;
    // The card view built from its UI template under the panel; null when that fails.
    virtual CardVisual* CreateCardVisual() { return CreateCardVisualUnder(Transform()); }

private:
    void OnCardDraw(const Cardgame::CardDrawEventArgs& args);
    void OnRedrawCards(const Cardgame::RedrawCardsEventArgs& args);
    void ShowCount(int32_t count);
    Engine::Routine ShowCountLater(int32_t count);

    std::shared_ptr<GameStates::IEventManager> m_events;
};

class CardVisualAnimator : public KXBehaviour {
public:
    void SetCardVisual(CardVisual* cardVisual, bool snapImmediately);
    // The shuffle-deck popup opened (true) or closed (false).
    void OnShuffleDeckToggled(bool enabled);
    CardVisual* Visual() const { return m_cardVisual.Get(); }
    float LifeTime() const noexcept { return m_lifeTime; }

    Engine::Ref<Engine::Transform> m_selectedOffsetTransform;
    bool m_ignoreIfSelected = false;
    bool m_useUnscaledTimeOnVisual = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_selectedOffsetTransform", s.m_selectedOffsetTransform);
        v("m_ignoreIfSelected", s.m_ignoreIfSelected);
        v("m_useUnscaledTimeOnVisual", s.m_useUnscaledTimeOnVisual);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnShuffleDeckToggledEvent(const ShuffleDeckToggledEventArgs& args) { OnShuffleDeckToggled(args.Enabled); }

    float m_lifeTime = 0.0f;
    Engine::Ref<CardVisual> m_cardVisual;
    std::shared_ptr<GameStates::IEventManager> m_events;
};

class CardSlot : public KXBehaviour {
public:
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer);
    // False, changing nothing, when the slot already holds a view.
    bool PutCardVisualInSlot(Tezra::Run::CardVisual* cardVisual, bool doInstantSnap);
    Tezra::Run::CardVisual* ClearSlot();
    void SetRenderQueue(int32_t renderQueue);
    int32_t RenderQueue() const noexcept { return m_renderQueue; }
    Tezra::Run::CardVisual* CardVisual() const { return m_cardVisual.Get(); }
    Runtime::EventSource<Tezra::Run::CardVisual*>& CardVisualPressed() { return m_cardVisualPressed; }
    // What a press does: the held view is announced.
    void Press();

    Engine::Ref<CardVisualAnimator> m_cardVisualAnimator;
    Engine::Ref<UI::GUI::Button> m_button;
    int32_t m_renderQueue = 3020;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardVisualAnimator", s.m_cardVisualAnimator);
        v("m_button", s.m_button);
        v("m_renderQueue", s.m_renderQueue);
    }

private:
    void OnShootableFired();

    Engine::Ref<Tezra::Run::CardVisual> m_cardVisual;
    Runtime::Connection m_firedConnection;
    Runtime::Event<Tezra::Run::CardVisual*> m_cardVisualPressed;
};

// A slot that shows one card of an arena opponent's recorded run, dressed and levelled as it was
// played; cards the recording does not list (spells) take the level of its weakest core bird.
class OpponentCardSlot : public KXBehaviour {
public:
    static constexpr int32_t kBaseRenderQueue = 3100;
    static constexpr int32_t kTakenOverRenderQueue = 3110;

    void Init(std::shared_ptr<const Competitive::ArenaRunRecording> recording);
    void SetCard(const std::string& cardIdentifier, int32_t slotIndex);
    Tezra::Run::CardVisual* ChangeCardParentAndReturnObject(Engine::GameObject* slot);
    void SetCardCorrectly(Tezra::Run::CardVisual* cardVisual, int32_t depthIndex);
    bool IsEmpty() const noexcept { return m_isEmpty; }
    Tezra::Run::CardVisual* CardObject() const { return m_cardObject.Get(); }
    int32_t SpellCardLevel() const noexcept { return m_spellCardLevel; }
    int32_t SpellCardBonusMultiplier() const noexcept { return m_spellCardBonusMultiplier; }

    Engine::Ref<CardVisualAnimator> m_cardVisualAnimator;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardVisualAnimator", s.m_cardVisualAnimator);
    }

protected:
    virtual Tezra::Run::CardVisual* CreateCardVisual() { return CreateCardVisualUnder(Transform()); }

private:
    Tezra::Run::CardVisual* Spawn(const std::string& cardIdentifier, int32_t renderQueueOffset);

    bool m_isEmpty = true;
    Engine::Ref<Tezra::Run::CardVisual> m_cardObject;
    std::shared_ptr<const Competitive::ArenaRunRecording> m_runRecording;
    std::shared_ptr<Cards::Card> m_card;
    int32_t m_spellCardLevel = 0;
    int32_t m_spellCardBonusMultiplier = 0;
};

}  // namespace Brask::Tezra::Run
