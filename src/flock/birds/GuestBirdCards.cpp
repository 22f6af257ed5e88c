/*
 * Builds guest bird cards around the flock's card button and keeps their look in step with the
 * guest bird selection. The base Init resolves the services, stores identifier and render queue,
 * calls CreateCard and starts the refresh loop; the selection card then adds the cage and the
 * animators, which need that button, and an event handler. The base code reaches the selection
 * card's behaviour through virtual methods. m_lastSeenState links Init with the refreshes, so the
 * selection animation is triggered only on a change.
 */
#include "flock/birds/GuestBirdCards.h"

#include "backend/partners/ports/MilestoneEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Widget.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/CardEvents.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "ui/core/UI.h"
#include "ui/ports/flock/CardNames.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Flock {

namespace {

bool IsEmptyCard(const std::string& birdId) { return birdId == CardNames::EmptyCard; }

}  // namespace

void GuestBirdCard::ResolveServices() {
    std::shared_ptr<Player::PlayerController> player;
    // Shared by the cards and the multiplier below, so a controller that was found is not looked
    // up twice.
    auto playerController = [&player]() {
        if (!player) player = ::ServiceLocator<Player::PlayerController>::Service();
        return player;
    };
    if (!m_services.GuestBirds) m_services.GuestBirds = ::ServiceLocator<Saga::IGuestBirdSelection>::Service();
    if (!m_services.PlayerCards) m_services.PlayerCards = playerController();
    if (!m_services.CardProvider) m_services.CardProvider = ::ServiceLocator<Cards::ICardProvider>::Service();
    if (!m_services.BonusScoreMultiplier) {
        // The function holds the controller weakly and does not itself keep it alive; a controller
        // that is gone gives a bonus of 0.
        std::weak_ptr<Player::PlayerController> weak = playerController();
        m_services.BonusScoreMultiplier = [weak](const std::shared_ptr<Cards::Card>& card) {
            auto controller = weak.lock();
            return controller ? controller->GetTotalBonusScoreMultiplier(card, nullptr, std::nullopt) : 0;
        };
    }
    if (!m_services.CreateButton)
        m_services.CreateButton = [](Engine::Transform* parent) { return UI::UI::Create<CardButton>(parent); };
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
}

void GuestBirdCard::Init(std::shared_ptr<UI::UIInteractionLayer> layer, const std::string& birdIdentifier,
                         bool showXpAmount, int32_t renderQueue) {
    ResolveServices();
    m_layer = layer;
    // Identifier and render queue are stored before CreateCard, which copies the render queue into
    // the visual's context and, in the selection card, needs the identifier for
    // IsGuestBirdAvailable.
    m_birdIdentifier = birdIdentifier;
    m_renderQueue = renderQueue;
    CreateCard(std::move(layer), birdIdentifier, showXpAmount);
    StartCoroutine(RefreshVisuals());
}

Engine::Routine GuestBirdCard::RefreshVisuals() {
    // Puts off the first refresh, so that a derived Init can finish setting up its animator and
    // last seen state before RefreshVisualsLogic runs.
    co_yield nullptr;
    // Ends with the card: a routine stops when its object is destroyed.
    while (true) {
        RefreshVisualsLogic();
        co_yield Engine::WaitForSecondsRealtime(kRefreshSeconds);
    }
}

std::shared_ptr<Cards::Card> GuestBirdCard::GetGuestBirdCard(const std::string& birdIdentifier) {
    std::shared_ptr<Cards::Card> owned =
        m_services.PlayerCards ? m_services.PlayerCards->GetCard(birdIdentifier) : nullptr;
    // The card provider is not asked for the empty card; CreateCard puts the shared one in place
    // of this null.
    if (owned || IsEmptyCard(birdIdentifier)) return owned;
    if (!m_services.CardProvider) return nullptr;
    return m_services.CardProvider->CreateCard(birdIdentifier, 1, 0);
}

int32_t GuestBirdCard::BonusOf(const std::shared_ptr<Cards::Card>& card) const {
    return m_services.BonusScoreMultiplier && card ? m_services.BonusScoreMultiplier(card) : 0;
}

ICardButtonVisual* GuestBirdCard::Visual() const {
    auto* button = m_cardButton.Get();
    return button != nullptr ? button->CardVisual() : nullptr;
}

void GuestBirdCard::CreateCard(std::shared_ptr<UI::UIInteractionLayer> layer, const std::string& birdIdentifier,
                               bool showXpAmount) {
    // Lets a repeated call replace the button: the old one is destroyed and its click disconnected
    // before a new one is made. If a step below fails, the card stays without a button, which the
    // other methods check for.
    if (auto* existing = m_cardButton.Get()) Engine::Object::Destroy(existing->GameObject());
    m_cardButton = nullptr;
    m_click.Disconnect();

    std::shared_ptr<Cards::Card> card = GetGuestBirdCard(birdIdentifier);
    // The shared empty card stands in for "EmptyCard" without a card of the player.
    if (!card && IsEmptyCard(birdIdentifier)) card = Cards::Card::EmptyCard();
    if (!card) {
        Engine::Debug::LogError("The guest bird card of " + birdIdentifier + " has no card to show");
        return;
    }
    Engine::GameObject* container = m_cardContainer.Get();
    CardButton* button = m_services.CreateButton(container != nullptr ? container->Transform() : nullptr);
    if (button == nullptr) {
        Engine::Debug::LogError("The guest bird card of " + birdIdentifier + " could not make its card button");
        return;
    }
    m_cardButton = button;

    const bool unlocked = m_services.GuestBirds && m_services.GuestBirds->IsGuestBirdUnlocked(birdIdentifier);
    CardVisualContext context;
    context.BonusScoreMultiplier = BonusOf(card);
    context.Card = card;
    // Locked comes from the virtual method, the empty background from the selection itself, so
    // they can differ. For an unlocked bird the base card gets Locked true, as its
    // IsGuestBirdAvailable answers false, and ShowEmptyBackground false; the selection card gets
    // false for both.
    context.Locked = !IsGuestBirdAvailable();
    context.ShowEmptyBackground = !unlocked;
    context.RenderQueue = m_renderQueue;
    button->Init("guest", context, std::move(layer), unlocked && !IsEmptyCard(birdIdentifier));
    if (auto* visual = button->CardVisual()) visual->SetTokenAmountVisible(showXpAmount);
    button->AnimateButtonScale({kPressedScale, kPressedScale, kPressedScale});
    // The lambda calls the virtual OnCardClicked, so a press reaches the derived class. The
    // connection is kept so that the next CreateCard can drop it.
    m_click = button->Click().Subscribe(
        [this](CardButton* sender, CardButton::ButtonPressedEventArgs& args) { OnCardClicked(sender, args); });
    if (auto* widget = button->GameObject()->GetComponent<Engine::Widgets::Widget>()) widget->ParentHasChanged();
}

void GuestBirdCard::OnCardClicked(CardButton*, CardButton::ButtonPressedEventArgs&) {}

void GuestBirdCard::OnTokenChanged(const TokenChangedEventArgs& args) {
    auto* button = m_cardButton.Get();
    if (button == nullptr || !button->CardData() || !args.Card) return;
    // Compares template identifiers, not pointers, so another object for the same card matches
    // too. The bonus is then worked out from the button's own card.
    if (button->CardData()->CardTemplateIdentifier() != args.Card->CardTemplateIdentifier()) return;
    if (auto* visual = button->CardVisual()) visual->UpdateTokens(BonusOf(button->CardData()));
}

void GuestBirdCard::RefreshScoreMultiplier() {
    auto* button = m_cardButton.Get();
    if (button == nullptr || IsEmptyCard(m_birdIdentifier) || !button->CardData()) return;
    std::shared_ptr<Cards::Card> card = button->CardData();
    if (auto* visual = button->CardVisual()) visual->UpdateBackgroundLevelNumber(card->Level(), BonusOf(card));
}

void GuestBirdCard::SetRenderQueue(int32_t renderQueue) {
    m_renderQueue = renderQueue;
    if (auto* visual = Visual()) visual->SetRenderQueue(renderQueue);
}

GuestBirdSelectionCard::GuestBirdSelectionCard() = default;
GuestBirdSelectionCard::~GuestBirdSelectionCard() = default;

void GuestBirdSelectionCard::Init(std::shared_ptr<UI::UIInteractionLayer> layer, const std::string& birdIdentifier,
                                  bool showXpAmount, int32_t renderQueue) {
    GuestBirdCard::Init(std::move(layer), birdIdentifier, showXpAmount, renderQueue);
    CreateCageIfNeeded();
    // Starts from the current state, so a card that is already selected does not play the
    // selection animation. Opened in Active, it is set awake here, and a refresh that finds Active
    // again returns before the trigger.
    m_lastSeenState = m_services.GuestBirds ? m_services.GuestBirds->GetGuestBirdSelectionState(m_birdIdentifier)
                                            : Saga::GuestBirdSelectionCardState::Locked;
    ICardButtonVisual* visual = Visual();
    m_animator = visual != nullptr ? visual->CardFrontAnimator() : nullptr;
    if (auto* animator = m_animator.Get()) {
        if (m_overrideController) animator->SetController(m_overrideController);
        animator->SetBool(cardLockedAnimHash, IsBirdLocked());
        animator->SetBool(cardAwakeAnimHash, m_lastSeenState == Saga::GuestBirdSelectionCardState::Idle ||
                                                 m_lastSeenState == Saga::GuestBirdSelectionCardState::Active);
    }
    // Runs after CreateCageIfNeeded so that a new cage can be passed on; for a bird unlocked from
    // the start the cage is null.
    if (auto factory = ::ServiceLocator<ICardUnlockAnimatorFactory>::Service(); factory && m_cardButton.Get())
        m_birdUnlockAnimator = factory->Create(m_cage.Get(), m_cardButton.Get());
    // Registers once, even if Init runs again. The manager is kept apart from m_services, so
    // OnDestroy removes the handler from the same one even after SetServices.
    if (m_services.Events && !m_eventsListenedTo) {
        m_eventsListenedTo = m_services.Events;
        m_guestBirdSelectedKey = m_eventsListenedTo->RegisterHandler<GuestBirdSelectedEventArgs>(
            [this](const GuestBirdSelectedEventArgs& args) { OnGuestBirdSelected(args); });
    }
}

void GuestBirdSelectionCard::CreateCard(std::shared_ptr<UI::UIInteractionLayer> layer,
                                        const std::string& birdIdentifier, bool showXpAmount) {
    GuestBirdCard::CreateCard(std::move(layer), birdIdentifier, showXpAmount);
    if (auto* panel = m_glowPanel.Get()) panel->SetStartingRenderQueue(m_renderQueue - 1);
}

void GuestBirdSelectionCard::CreateCageIfNeeded() {
    if (IsEmptyCard(m_birdIdentifier) || !IsBirdLocked()) return;
    ICardButtonVisual* visual = Visual();
    if (visual == nullptr) return;
    m_cage = visual->CreateCage(m_renderQueue + CAGE_RENDER_QUEUE_INCREASE);
    if (m_birdIdentifier == CardNames::GreenBird) OffsetGreenBird();
}

void GuestBirdSelectionCard::OffsetGreenBird() {
    ICardButtonVisual* visual = Visual();
    Engine::Transform* holder = visual != nullptr ? visual->BirdModelHolder() : nullptr;
    if (holder == nullptr) return;
    Engine::Vector3 position = holder->LocalPosition();
    // Only x is replaced, and with a fixed value, so a repeated call does not move the bird
    // further.
    position.x = kGreenBirdOffsetX;
    holder->SetLocalPosition(position);
}

bool GuestBirdSelectionCard::IsBirdLocked() {
    return !(m_services.GuestBirds && m_services.GuestBirds->IsGuestBirdUnlocked(m_birdIdentifier));
}

bool GuestBirdSelectionCard::IsGuestBirdAvailable() {
    // The base CreateCard calls this before the selection card's own Init steps have run, so it
    // may rely only on the services and the identifier.
    return m_services.GuestBirds && m_services.GuestBirds->IsGuestBirdUnlocked(m_birdIdentifier);
}

void GuestBirdSelectionCard::OnCardClicked(CardButton*, CardButton::ButtonPressedEventArgs&) {
    m_onCardSelected.Raise(this);
}

void GuestBirdSelectionCard::RefreshVisualsLogic() {
    const std::string selected = m_services.GuestBirds ? m_services.GuestBirds->GetSelectedGuestBird() : "";
    // Set before the returns below, so the glow follows the selection even without an animator or
    // a change of state.
    if (auto* glow = m_glowTweener.Get())
        glow->GameObject()->SetActive(selected == m_birdIdentifier && !IsEmptyCard(m_birdIdentifier));
    auto* animator = m_animator.Get();
    if (animator == nullptr || !m_services.GuestBirds) return;
    const Saga::GuestBirdSelectionCardState state = m_services.GuestBirds->GetGuestBirdSelectionState(m_birdIdentifier);
    if (state == m_lastSeenState) return;
    // Going from Idle to Active fires the trigger; going back to Idle only stores the state and
    // refreshes the bonus.
    if (state == Saga::GuestBirdSelectionCardState::Active) animator->SetTrigger(cardSelectedAnimHash);
    m_lastSeenState = state;
    RefreshScoreMultiplier();
}

// Refreshes at once instead of at the loop's next round. The arguments are not needed: the card
// compares itself with the selection, so one that lost it turns its glow off.
void GuestBirdSelectionCard::OnGuestBirdSelected(const GuestBirdSelectedEventArgs&) { RefreshVisualsLogic(); }

Engine::Routine GuestBirdSelectionCard::PlayUnlockAnimation() {
    // This is a plain function that returns a routine, so the warning is logged at the call, not
    // when the routine runs.
    if (!m_birdUnlockAnimator) {
        Engine::Debug::LogWarning("The guest bird card of " + m_birdIdentifier + " has no unlock animator");
        return Engine::Routine();
    }
    return m_birdUnlockAnimator->PlayUnlock(m_renderQueue);
}

void GuestBirdSelectionCard::SetHighlighted(bool selected) {
    if (auto* tween = m_highlightTween.Get()) tween->Play(selected);
}

void GuestBirdSelectionCard::SetPulsating(bool enabled) {
    auto* pulse = m_pulseTweener.Get();
    if (pulse == nullptr) return;
    // Switching off can stop the tween in the middle of a pulse, so the card is then put back to
    // the start scale.
    pulse->SetEnabled(enabled);
    // The tween scales its own object, the card.
    if (!enabled) pulse->GameObject()->Transform()->SetLocalScale(pulse->From());
}

void GuestBirdSelectionCard::SetRenderQueue(int32_t renderQueue) {
    // With a render queue of 10 the visual gets 10, the glow 9 and the cage 12; they have to
    // change together to keep their drawing order.
    GuestBirdCard::SetRenderQueue(renderQueue);
    if (auto* panel = m_glowPanel.Get()) panel->SetStartingRenderQueue(renderQueue - 1);
    if (auto* cage = m_cage.Get()) cage->SetRenderQueue(renderQueue + CAGE_RENDER_QUEUE_INCREASE);
}

void GuestBirdSelectionCard::OnDestroy() {
    // The handler captures this, so it must be removed before the card goes. The reset below makes
    // a second call skip the removal.
    if (m_eventsListenedTo) m_eventsListenedTo->RemoveHandler<GuestBirdSelectedEventArgs>(m_guestBirdSelectedKey);
    m_eventsListenedTo.reset();
    GuestBirdCard::OnDestroy();
}

void RegisterGuestBirdCardSceneComponents() {
    Engine::ComponentRegistry::Register<GuestBirdCard>("GuestBirdCard");
    Engine::ComponentRegistry::Register<GuestBirdSelectionCard>("GuestBirdSelectionCard");
    (void)UI::TypeRef::Of<GuestBirdSelectionCard>();
}

}  // namespace Brask::Tezra::Flock
