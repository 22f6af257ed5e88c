/*
 * Builds a row of card buttons from a list of bird ids and refreshes them when events arrive. Init
 * stores the shown player, fills in the services, creates the cards, lets the subclass set up its
 * content and then registers the handlers. Card creation runs from RecreateCards through
 * CreateAllCards to CreateCard, which records each button in m_cardButtons and its click
 * subscription in m_clickConnections. The event handlers walk m_cardButtons, and both they and the
 * clicks reach the row through an Engine::Ref, so a late call finds null once the row is gone.
 */
#include "profile_screens/profile_popup/GUIFlock.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Widget.h"
#include "flock/ports/pet/HatchlingVisuals.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/CardEvents.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "runtime/text/Format.h"
#include "ui/core/UI.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::Profile {

// Defined in FlockRowServices.cpp. If the parameter type changes there it must change here as
// well, or linking fails.
FlockRowServices DefaultFlockRowServices(FlockRowServices services);

// The struct is moved out and back, so services given through SetServices or found by an earlier
// Init are kept.
void GUIFlock::ResolveServices() { m_services = DefaultFlockRowServices(std::move(m_services)); }

// The members are stored before RecreateCards because CreateCard reads m_user, m_layer and
// m_isFriendProfile, and Bonus reads m_hatchling. RecreateCards and InitContent are virtual, so a
// subclass must have whatever they use ready before it calls this.
void GUIFlock::Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<Player::TEZRAUser> user,
                    bool isNotPlayerProfile, std::optional<HatchlingStatusResponse> hatchling) {
    ResolveServices();
    m_cardsCreated = false;
    m_isFriendProfile = isNotPlayerProfile;
    m_hatchling = std::move(hatchling);
    m_user = std::move(user);
    m_layer = std::move(layer);
    RecreateCards();
    InitContent();
    RegisterHandlers();
}

void GUIFlock::Init(std::shared_ptr<UI::UIInteractionLayer> layer, HatchlingStatus hatchlingStatus) {
    std::optional<HatchlingStatusResponse> status;
    // A negative level means there is no pet: -1 leaves the optional empty, while 0 gives a pet at
    // level 0.
    if (hatchlingStatus.Level >= 0) {
        status.emplace();
        status->Level = hatchlingStatus.Level;
        status->State = hatchlingStatus.State;
    }
    // The four-argument Init is virtual, so a subclass's override runs for this entry too.
    Init(std::move(layer), nullptr, false, std::move(status));
}

// The result lists the buttons that exist, not the slots. If the second of three birds could not
// be made, two entries come back and the last still sits in the third slot.
std::vector<IGUIFlock::Card> GUIFlock::RecreateCards() {
    DestroyAllCards();
    CreateAllCards();
    std::vector<Card> cards;
    for (const auto& ref : m_cardButtons) {
        if (Flock::CardButton* button = ref.Get()) cards.push_back({button->Transform(), button->Locked()});
    }
    return cards;
}

std::vector<std::string> GUIFlock::CardIds() {
    // The source is told the number of places but need not respect it; CreateAllCards cuts off any
    // surplus.
    return m_cardIdSource ? m_cardIdSource(CardPlaceCount()) : GetCardIds();
}

void GUIFlock::CreateAllCards() {
    if (m_cardsCreated) return;
    const std::vector<std::string> ids = CardIds();
    const int32_t slots = CardPlaceCount();
    // Both limits apply: 8 ids on 5 slots make 5 cards, and 3 ids on 5 slots leave the last two
    // empty. At the default start value the card at index 2 gets render queue 3038, below its left
    // neighbour's 3039.
    for (int32_t i = 0; i < static_cast<int32_t>(ids.size()) && i < slots; ++i)
        CreateCard(i, ids[static_cast<size_t>(i)], m_layer, m_renderQueueOnStart - i);
    // Set even when some cards failed, so they are not tried again until DestroyAllCards resets
    // the flag.
    m_cardsCreated = true;
}

// Buttons already destroyed elsewhere give a null ref and are skipped. The click connections are
// dropped together with the buttons they belong to, which keeps both lists describing the same set
// of cards.
void GUIFlock::DestroyAllCards() {
    for (auto& ref : m_cardButtons)
        if (Flock::CardButton* button = ref.Get()) Engine::Object::Destroy(button->GameObject());
    m_cardButtons.clear();
    m_clickConnections.clear();
    m_cardsCreated = false;
}

int32_t GUIFlock::Bonus(const std::shared_ptr<Cards::Card>& card) const {
    return m_services.BonusScoreMultiplier ? m_services.BonusScoreMultiplier(card, m_user, m_hatchling) : 0;
}

void GUIFlock::ShowLevel(Flock::CardButton& button, int32_t bonus) const {
    Flock::ICardButtonVisual* visual = button.CardVisual();
    if (visual == nullptr) return;
    // A row with meters passes only the bonus, since the token display does not take a level here;
    // the other form needs the card's level and is skipped for a button without card data.
    if (m_metersOnCards) visual->UpdateTokens(bonus);
    else if (button.CardData()) visual->SetVisualLevel(button.CardData()->Level(), bonus);
}

Flock::CardButton* GUIFlock::CreateCard(int32_t index, const std::string& birdId,
                                        std::shared_ptr<UI::UIInteractionLayer> layer, int32_t renderQueue) {
    std::shared_ptr<Cards::Card> card = m_services.OwnedCard ? m_services.OwnedCard(m_user, birdId) : nullptr;
    // Ownership is settled here, before the card variable is replaced by the locked or overridden
    // card, because from then on a non-null card no longer means an owned one.
    const bool owned = card != nullptr;
    if (!owned && m_services.LockedCard) card = m_services.LockedCard(birdId);
    if (!card) {
        Engine::Debug::LogError("[GUIFlock] No card can be shown for the bird " + birdId + ".");
        return nullptr;
    }
    std::unique_ptr<Flock::CardVisualContext> context =
        m_services.CreateContext ? m_services.CreateContext(card, m_user) : nullptr;
    // Guarantees a context for the writes below, even from a service that returned null.
    if (!context) context = std::make_unique<Flock::CardVisualContext>();
    const int32_t bonus = Bonus(card);
    // The index must be below CardPlaceCount; the loop in CreateAllCards ensures that.
    Engine::Transform* slot = m_birdCardTransforms[static_cast<size_t>(index)].Get();
    Flock::CardButton* button = m_services.CreateButton ? m_services.CreateButton(slot) : nullptr;
    if (button == nullptr) {
        Engine::Debug::LogError("[GUIFlock] The card of the bird " + birdId + " could not be made.");
        return nullptr;
    }
    // Comes after the context and bonus were taken, so both are based on the card as it was before
    // the override, while the button is given the overridden one.
    if (!m_isFriendProfile && m_services.OverrideWithTimer) card = m_services.OverrideWithTimer(card);
    context->Card = card;
    context->BonusScoreMultiplier = bonus;
    context->Locked = !owned;
    context->RenderQueue = renderQueue;
    // The button's name carries its index, so the third card is "button2".
    button->Init(Runtime::Format("button{0}", index), *context, std::move(layer), m_metersOnCards);
    ShowLevel(*button, bonus);
    Engine::Ref<GUIFlock> self(this);
    m_clickConnections.push_back(
        button->Click().Subscribe([self](Flock::CardButton* sender, Flock::CardButton::ButtonPressedEventArgs& args) {
            if (GUIFlock* row = self.Get()) row->OnCardClicked(sender, args);
        }));
    // Reached only by a fully set up button, so a failed card leaves no entry for the refresh
    // methods to trip over.
    m_cardButtons.emplace_back(button);
    if (Flock::ICardButtonVisual* visual = button->CardVisual()) visual->ReloadHatDisplay(m_user.get());
    if (auto* widget = button->GameObject()->GetComponent<Engine::Widgets::Widget>()) widget->ParentHasChanged();
    return button;
}

void GUIFlock::RegisterHandlers() {
    // Dropping the earlier registrations first keeps a repeated Init from handling each event
    // twice.
    RemoveHandlers();
    auto events = m_services.Events;
    if (!events) return;
    Engine::Ref<GUIFlock> self(this);
    auto tokens = events->RegisterHandler<Flock::TokenChangedEventArgs>([self](const Flock::TokenChangedEventArgs& e) {
        if (GUIFlock* row = self.Get()) row->OnTokenChanged(e.Card);
    });
    auto costumes =
        events->RegisterHandler<Costumes::CostumeChangedEventArgs>([self](const Costumes::CostumeChangedEventArgs& e) {
            if (GUIFlock* row = self.Get()) row->OnCostumeChanged(e.costumePartId.BirdId);
        });
    auto hatchling = events->RegisterHandler<Hatchling::HatchlingScoreMultiplierUpdatedEvent>(
        [self](const Hatchling::HatchlingScoreMultiplierUpdatedEvent&) {
            if (GUIFlock* row = self.Get()) row->OnHatchlingUpdated();
        });
    // Each remover holds the event manager that issued its token, so removal goes to the right
    // manager even if m_services.Events has been replaced since.
    m_removeHandlers.push_back([events, tokens] { events->RemoveHandler<Flock::TokenChangedEventArgs>(tokens); });
    m_removeHandlers.push_back(
        [events, costumes] { events->RemoveHandler<Costumes::CostumeChangedEventArgs>(costumes); });
    m_removeHandlers.push_back(
        [events, hatchling] { events->RemoveHandler<Hatchling::HatchlingScoreMultiplierUpdatedEvent>(hatchling); });
}

void GUIFlock::RemoveHandlers() {
    for (auto& remove : m_removeHandlers) remove();
    // Emptying the list makes a second call do nothing, as when OnDestroy follows OnDisable.
    m_removeHandlers.clear();
}

// Works in two passes: the first gives the new card to the button of the same bird, the second
// recomputes bonus and level on every unlocked button. Another player's row skips the first pass
// but still redraws.
void GUIFlock::OnTokenChanged(const std::shared_ptr<const Cards::Card>& card) {
    if (!m_isFriendProfile && card) {
        for (auto& ref : m_cardButtons) {
            Flock::CardButton* button = ref.Get();
            if (button == nullptr || !button->CardData()) continue;
            if (button->CardData()->CardTemplateIdentifier() != card->CardTemplateIdentifier()) continue;
            button->UpdateCardData(std::const_pointer_cast<Cards::Card>(card));
            // Stops at the first match, relying on a bird appearing only once in the row.
            break;
        }
    }
    for (auto& ref : m_cardButtons) {
        Flock::CardButton* button = ref.Get();
        if (button == nullptr || button->Locked()) continue;
        ShowLevel(*button, Bonus(button->CardData()));
    }
}

void GUIFlock::OnHatchlingUpdated() {
    if (m_isFriendProfile) return;
    for (auto& ref : m_cardButtons) {
        Flock::CardButton* button = ref.Get();
        Flock::ICardButtonVisual* visual = button != nullptr ? button->CardVisual() : nullptr;
        // The visual is null whenever the button is, so this one test covers both before the
        // button is used.
        if (visual == nullptr || !button->CardData()) continue;
        visual->UpdateBackgroundLevelNumber(button->CardData()->Level(), Bonus(button->CardData()));
    }
}

void GUIFlock::OnCostumeChanged(const std::string& birdId) {
    for (size_t i = 0; i < m_cardButtons.size(); ++i) {
        Flock::CardButton* button = m_cardButtons[i].Get();
        if (button == nullptr || button->Locked() || !button->CardData()) continue;
        if (button->CardData()->CardTemplateIdentifier() != birdId) continue;
        // Holds its own reference to the card, which is still needed after UpdateCardData has
        // given the button new data.
        std::shared_ptr<Cards::Card> card = button->CardData();
        std::unique_ptr<Flock::CardVisualContext> context =
            m_services.CreateContext ? m_services.CreateContext(card, nullptr) : nullptr;
        if (!context) context = std::make_unique<Flock::CardVisualContext>();
        const int32_t bonus = Bonus(card);
        context->Card = card;
        context->BonusScoreMultiplier = bonus;
        context->RenderQueue = m_renderQueueOnStart - static_cast<int32_t>(i);
        button->UpdateCardData(*context, m_user.get());
        ShowLevel(*button, bonus);
        if (Flock::ICardButtonVisual* visual = button->CardVisual())
            visual->UpdateBackgroundLevelNumber(card->Level(), bonus);
    }
}

void GUIFlock::UpdateHatchling() {
    Engine::GameObject* object = m_hatchlingObject.Get();
    // Hidden first and shown again only for a positive multiplier, so having no pet or a
    // multiplier of 0 leaves the object off.
    if (object != nullptr) object->SetActive(false);
    if (!m_hatchling) return;
    const int32_t multiplier = m_services.HatchlingScoreMultiplier ? m_services.HatchlingScoreMultiplier(*m_hatchling)
                                                                   : m_hatchling->ScoreMultiplier;
    if (multiplier <= 0) return;
    if (object != nullptr) object->SetActive(true);
    // The scene field is a plain Behaviour, so the cast picks out the interface; an empty field or
    // another component gives null and only the visuals are left alone.
    if (auto* handler = dynamic_cast<Hatchlings::IHatchlingVisualsHandler*>(m_hatchlingHandler.Get())) {
        const bool fever = m_services.IsGettingFeverMultiplier && m_services.IsGettingFeverMultiplier();
        handler->SetVisuals(m_hatchling->State, m_hatchling->Level, false, fever);
    }
}

// Only the event handlers go; the cards and their click connections stay for when the row is
// enabled again.
void GUIFlock::OnDisable() { RemoveHandlers(); }

void GUIFlock::OnDestroy() {
    m_clickConnections.clear();
    RemoveHandlers();
}

}  // namespace Brask::Tezra::Profile
