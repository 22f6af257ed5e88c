#pragma once
// Guest birds as cards. GuestBirdCard shows one guest bird with the flock's card button and
// refreshes itself once a second of real time for as long as it lives; GuestBirdSelectionCard is
// the card of a guest bird selection screen: a cage over a guest bird the player has not
// unlocked, a glow on the selected guest bird, the card front's "Locked", "Awake" and
// "CardSelected" animations, and OnCardSelected when pressed.
//
// Render queues from the card's rq: the selection card's glow rq − 1, its cage rq + 2.
//
// "EmptyCard" (no guest bird) without a card of the player shows the shared empty card; it gets no
// cage, no glow and no token meter.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Panel.h"
#include "flock/birds/GUIBirdCage.h"
#include "flock/cards/CardButton.h"
#include "flock/ports/saga/GuestBirdSelection.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Cards {
class Card;
class ICardProvider;
class IGameCardRepository;
}  // namespace Brask::Tezra::Cards
namespace Brask::Tezra::Flock {
struct GuestBirdSelectedEventArgs;
struct TokenChangedEventArgs;
}  // namespace Brask::Tezra::Flock
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Flock {

class GuestBirdCard : public KXBehaviour {
public:
    static constexpr float kRefreshSeconds = 1.0f;
    static constexpr float kPressedScale = 0.9f;

    // What the card reads; each service left empty is taken from the service locator at Init
    // (the player controller for the cards and the multiplier).
    struct Services {
        std::shared_ptr<Saga::IGuestBirdSelection> GuestBirds;
        std::shared_ptr<Cards::IGameCardRepository> PlayerCards;
        std::shared_ptr<Cards::ICardProvider> CardProvider;
        // The local player's total bonus score multiplier of a card.
        std::function<int32_t(const std::shared_ptr<Cards::Card>&)> BonusScoreMultiplier;
        // Makes the card button under the container; the default builds its UI template.
        std::function<CardButton*(Engine::Transform* parent)> CreateButton;
        std::shared_ptr<GameStates::IEventManager> Events;
    };

    void SetServices(Services services) { m_services = std::move(services); }

    virtual void Init(std::shared_ptr<UI::UIInteractionLayer> layer, const std::string& birdIdentifier,
                      bool showXpAmount, int32_t renderQueue);
    virtual void RefreshVisualsLogic() {}
    virtual void CreateCard(std::shared_ptr<UI::UIInteractionLayer> layer, const std::string& birdIdentifier,
                            bool showXpAmount);
    // The player's card of the bird; else a new card of it at maximum level 1 with 0 tokens; for
    // "EmptyCard" without a card of the player, null.
    std::shared_ptr<Cards::Card> GetGuestBirdCard(const std::string& birdIdentifier);
    virtual bool IsGuestBirdAvailable() { return false; }
    virtual void OnCardClicked(CardButton* button, CardButton::ButtonPressedEventArgs& args);
    void OnTokenChanged(const TokenChangedEventArgs& args);
    void RefreshScoreMultiplier();
    virtual void SetRenderQueue(int32_t renderQueue);

    CardButton* GetCardButton() const { return m_cardButton.Get(); }
    const std::string& BirdIdentifier() const noexcept { return m_birdIdentifier; }
    int32_t RenderQueue() const noexcept { return m_renderQueue; }

    // Set in the editor.
    Engine::Ref<Engine::GameObject> m_cardContainer;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardContainer", s.m_cardContainer);
    }

protected:
    ICardButtonVisual* Visual() const;
    int32_t BonusOf(const std::shared_ptr<Cards::Card>& card) const;

    Services m_services;
    Engine::Ref<CardButton> m_cardButton;
    int32_t m_renderQueue = 0;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::string m_birdIdentifier;

private:
    void ResolveServices();
    Engine::Routine RefreshVisuals();

    Runtime::Connection m_click;
};

class GuestBirdSelectionCard : public GuestBirdCard {
public:
    static constexpr int32_t CAGE_RENDER_QUEUE_INCREASE = 2;
    static constexpr float kGreenBirdOffsetX = -15.9f;
    static constexpr const char* cardLockedAnimHash = "Locked";
    static constexpr const char* cardAwakeAnimHash = "Awake";
    static constexpr const char* cardSelectedAnimHash = "CardSelected";

    GuestBirdSelectionCard();
    ~GuestBirdSelectionCard() override;

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, const std::string& birdIdentifier, bool showXpAmount,
              int32_t renderQueue) override;
    void CreateCard(std::shared_ptr<UI::UIInteractionLayer> layer, const std::string& birdIdentifier,
                    bool showXpAmount) override;
    bool IsGuestBirdAvailable() override;
    void OnCardClicked(CardButton* button, CardButton::ButtonPressedEventArgs& args) override;
    void RefreshVisualsLogic() override;
    void SetRenderQueue(int32_t renderQueue) override;

    bool IsBirdLocked();
    // The bird unlock over the cage; ends at once when no unlock animator could be made.
    Engine::Routine PlayUnlockAnimation();
    void SetHighlighted(bool selected);
    void SetPulsating(bool enabled);
    void OnGuestBirdSelected(const GuestBirdSelectedEventArgs& args);

    Runtime::EventSource<GuestBirdSelectionCard*>& OnCardSelected() { return m_onCardSelected; }
    GUIBirdCage* Cage() const { return m_cage.Get(); }
    Saga::GuestBirdSelectionCardState LastSeenState() const noexcept { return m_lastSeenState; }

    // Set in the editor.
    Engine::Ref<Engine::PlayTween> m_highlightTween;
    std::shared_ptr<const Engine::RuntimeAnimatorController> m_overrideController;
    Engine::Ref<Engine::Tweener> m_glowTweener;
    Engine::Ref<Engine::Widgets::Panel> m_glowPanel;
    Engine::Ref<Engine::ScaleTween> m_pulseTweener;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GuestBirdCard::SceneFields(v, s);
        v("m_highlightTween", s.m_highlightTween);
        v("m_overrideController", s.m_overrideController);
        v("m_glowTweener", s.m_glowTweener);
        v("m_glowPanel", s.m_glowPanel);
        v("m_pulseTweener", s.m_pulseTweener);
    }

protected:
    void OnDestroy() override;

private:
    void CreateCageIfNeeded();
    void OffsetGreenBird();

    Runtime::Event<GuestBirdSelectionCard*> m_onCardSelected;
    Engine::Ref<GUIBirdCage> m_cage;
    Saga::GuestBirdSelectionCardState m_lastSeenState = Saga::GuestBirdSelectionCardState::Empty;
    Engine::Ref<Engine::Animator> m_animator;
    std::shared_ptr<ICardUnlockAnimator> m_birdUnlockAnimator;
    std::shared_ptr<GameStates::IEventManager> m_eventsListenedTo;
    GameStates::EventHandlerKey m_guestBirdSelectedKey{};
};

// Registers the cards with the engine's component registry.
void RegisterGuestBirdCardSceneComponents();

}  // namespace Brask::Tezra::Flock
