/*
 * Builds a button for each owned spell kind and turns a tap into a spell card in the hand. The
 * presenter passes the inventory and its own ActivateSpell to the view, which clones a prefab per
 * identifier and keeps the clones in a map; later changes find their button through that map. A
 * tap travels back through the handler to the presenter, which makes the card, updates inventory,
 * label and hand, then refreshes the buttons. Whether a button is enabled depends on the panel
 * switch, the owned amount and room in the hand. Initialize comes before the updates, since they
 * need the map filled.
 */
#include "game/birds/spells/SpellPanel.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "game/deck/hand/Hand.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "rewards/spells/Spells.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Gameplay::UI {

namespace {

// Both parameters are by value, so the coroutine frame owns its copies and the handler can't lose
// its identifier if the button's members change meanwhile.
Runtime::Task<void> ActivateAsync(SpellActivatedHandler handler, std::string identifier) {
    handler(identifier);
    co_return;
}

}  // namespace

// ---- button

void SpellButton::Initialize(const std::string& identifier, int32_t amount,
                             const std::shared_ptr<Spells::UI::SpellIconFactory>& iconFactory,
                             const std::shared_ptr<Tezra::UI::UIInteractionLayer>& layer,
                             SpellActivatedHandler handler) {
    m_spellIdentifier = identifier;
    m_onSpellActivated = std::move(handler);
    if (iconFactory) iconFactory->Create(identifier, Transform());
    if (Tezra::UI::GUI::AnimatedButton* button = m_button.Get()) {
        // The lambda reads the members at tap time and holds a bare this, so it may run only while
        // this component lives.
        button->SetClickAsyncDelegate(layer, [this]() { return ActivateAsync(m_onSpellActivated, m_spellIdentifier); });
    }
    SetAmount(amount);
    SetEnabled(amount > 0);
}

// Changes the text alone; going from 1 to 0 leaves the button enabled until SetEnabled is called.
void SpellButton::SetAmount(int32_t amount) {
    if (Engine::Widgets::Label* label = m_label.Get()) label->SetText(std::to_string(amount));
}

void SpellButton::SetEnabled(bool enabled) {
    if (Tezra::UI::GUI::AnimatedButton* button = m_button.Get()) button->SetEnabled(enabled);
    if (Engine::GameObject* tag = m_amountTagEnabled.Get()) tag->SetActive(enabled);
    if (Engine::GameObject* tag = m_amountTagDisabled.Get()) tag->SetActive(!enabled);
}

// ---- view

void SpellPanelView::Initialize(const OwnedSpells& spells, std::shared_ptr<Spells::UI::SpellIconFactory> iconFactory,
                                std::shared_ptr<Tezra::UI::UIInteractionLayer> layer,
                                const SpellActivatedHandler& handler) {
    // Stored before the loop because AddSpell passes both members on to each new button.
    m_spellIconFactory = std::move(iconFactory);
    m_layer = std::move(layer);
    m_buttons.clear();
    for (const auto& [card, amount] : spells) {
        if (card) AddSpell(*card, amount, handler);
    }
}

void SpellPanelView::AddSpell(const Cards::Card& card, int32_t amount, const SpellActivatedHandler& handler) {
    const std::string& identifier = card.CardTemplateIdentifier();
    const SpellButton* prefab = m_spellButtonPrefab.Get();
    // The first entry wins: amounts 3 and then 2 for the same identifier leave one button showing
    // 3.
    if (prefab == nullptr || m_buttons.contains(identifier)) return;
    Engine::GameObject* copy = Engine::Object::Instantiate(prefab->GameObject(), m_spellButtonGrid.Get(), false);
    auto* button = copy->GetComponent<SpellButton>();
    if (button == nullptr) return;
    button->Initialize(identifier, amount, m_spellIconFactory, m_layer, handler);
    copy->SetActive(true);
    m_buttons.emplace(identifier, button);
}

// Both setters go through this lookup, so an amount or state for an identifier without a button is
// dropped quietly.
SpellButton* SpellPanelView::Button(const std::string& identifier) const {
    const auto found = m_buttons.find(identifier);
    return found != m_buttons.end() ? found->second.Get() : nullptr;
}

void SpellPanelView::SetSpellAmount(const std::string& identifier, int32_t amount) {
    if (SpellButton* button = Button(identifier)) button->SetAmount(amount);
}

void SpellPanelView::SetSpellEnabled(const std::string& identifier, bool enabled) {
    if (SpellButton* button = Button(identifier)) button->SetEnabled(enabled);
}

// ---- presenter

SpellPanelPresenter::SpellPanelPresenter(SpellPanelView* view, std::shared_ptr<Tezra::UI::UIInteractionLayer> layer,
                                         std::shared_ptr<Spells::UI::SpellIconFactory> spellIconFactory,
                                         std::shared_ptr<Cards::ICardProvider> cardProvider,
                                         std::shared_ptr<Player::IPlayerSpells> playerSpells, Run::IHand* hand,
                                         int32_t spellLevel, int32_t maxCardLevel,
                                         std::function<void()> onSpellActivated)
    : m_view(view),
      m_layer(std::move(layer)),
      m_spellIconFactory(std::move(spellIconFactory)),
      m_cardProvider(std::move(cardProvider)),
      m_playerSpells(std::move(playerSpells)),
      m_hand(hand),
      m_spellLevel(spellLevel),
      m_maxCardLevel(maxCardLevel),
      m_onSpellActivated(std::move(onSpellActivated)) {}

void SpellPanelPresenter::Initialize() {
    if (SpellPanelView* view = m_view.Get()) {
        view->Initialize(m_playerSpells->GetSpellCards(), m_spellIconFactory, m_layer,
                         [this](const std::string& identifier) { ActivateSpell(identifier); });
    }
    if (m_hand == nullptr) return;
    // A discarded non-spell can't change the answer: while it was in the hand there was room
    // already. A spell leaving a full hand of spells can.
    m_cardDiscarded = m_hand->OnCardDiscarded().Subscribe([this](const Run::CardPtr& card) {
        if (card && card->IsSpell()) UpdateButtonStatus();
    });
}

// The subscription captures this and the hand lives longer, so it must be cut before the presenter
// goes.
void SpellPanelPresenter::Dispose() { m_cardDiscarded.Disconnect(); }

void SpellPanelPresenter::SetEnabled(bool enabled) {
    m_enabled = enabled;
    UpdateButtonStatus();
}

// A full hand still has room while it holds a card that isn't a spell: four spells and one other
// give true, five spells give false. Without a hand the answer is true.
bool SpellPanelPresenter::HasRoomInHand() const {
    if (m_hand == nullptr || !m_hand->IsHandFull()) return true;
    const std::vector<Run::CardPtr> cards = m_hand->GetAllCards();
    return std::any_of(cards.begin(), cards.end(), [](const Run::CardPtr& card) { return card && !card->IsSpell(); });
}

void SpellPanelPresenter::UpdateButtonStatus() {
    SpellPanelView* view = m_view.Get();
    if (view == nullptr) return;
    const bool room = HasRoomInHand();
    for (const auto& [card, amount] : m_playerSpells->GetSpellCards()) {
        if (card) view->SetSpellEnabled(card->CardTemplateIdentifier(), m_enabled && amount > 0 && room);
    }
}

void SpellPanelPresenter::ActivateSpell(const std::string& identifier) {
    const OwnedSpells& spells = m_playerSpells->GetSpellCards();
    const auto owned = std::find_if(spells.begin(), spells.end(), [&identifier](const auto& pair) {
        return pair.first && pair.first->CardTemplateIdentifier() == identifier;
    });
    if (owned == spells.end() || owned->second <= 0 || !m_enabled) return;
    // Copied before the removal, which may change the list that owned points into; with 3 owned
    // the label below becomes 2.
    const int32_t amount = owned->second;
    // The card comes first: without one nothing changes.
    std::shared_ptr<Cards::Card> card = m_cardProvider->CreateCard(identifier, m_maxCardLevel, 0);
    if (!card) {
        Engine::Debug::LogError("No spell card could be created for \"" + identifier + "\".");
        return;
    }
    card->ForceSetLevel(m_spellLevel);
    // The spell leaves the inventory before its card enters the hand: a failing removal gives nothing.
    m_playerSpells->RemoveSpellsFromCollection({card});
    if (SpellPanelView* view = m_view.Get()) view->SetSpellAmount(identifier, amount - 1);
    if (m_hand != nullptr) m_hand->AddCardOnTop(card, true);
    // Runs after inventory and hand have both changed, so using the last spell, or filling the
    // hand with spells, disables the buttons concerned.
    UpdateButtonStatus();
    if (m_onSpellActivated) m_onSpellActivated();
}

}  // namespace Brask::Tezra::Gameplay::UI
