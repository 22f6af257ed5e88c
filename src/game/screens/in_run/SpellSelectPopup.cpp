/*
 * Lets the player choose spells before a run and hands the choice to the code that starts it.
 * ChooseSpellsAsync shows the popup, waits for the presenter to raise its result and then closes
 * the popup. The presenter keeps the state of the spells in a list of widgets; taps, keys,
 * purchases and expiries change that list, and the popup's Update draws the cards from it. The
 * result is raised at most once, and until then a back request is turned into PlayLevel instead of
 * closing. The gamepad handler and the input stack entry added in Init have to be removed again
 * when the popup goes.
 */
#include "game/screens/in_run/SpellSelectPopup.h"

#include <algorithm>
#include <random>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/deck/ports/saga/NewThingIntroPopup.h"
#include "runtime/Exception.h"
#include "game/deck/views/CardPanel.h"
#include "game/deck/views/CardVisual.h"
#include "game/orchestration/directors/Director.h"
#include "game/ports/saga/LevelCatalogue.h"
#include "game/ports/shell/TutorialScreen.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "runtime/text/Format.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/sections/rewards/config/SpellsConfiguration.h"
#include "rewards/timed/TimedRewards.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/deck/CardVisualView.h"

namespace Brask::Tezra::RunScreens {

// Gathers the services, with a fallback for each one that is missing: no owned spells, nothing
// infinite, everything unlocked. OpenShop, UnlockLevel and RunPreLevelActions are not set here;
// ChooseSpellsAsync can add the last two, and the popup opens its own shop when OpenShop is empty.
SpellSelectServices SpellSelectServices::FromServiceLocator() {
    SpellSelectServices services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto master = gameData ? gameData->GameMasterData() : nullptr;
    // Copied by value, so that a default configuration can take the place of missing master data.
    const Rewards::SpellsConfiguration spells =
        master && master->SpellsConfiguration ? *master->SpellsConfiguration : Rewards::SpellsConfiguration();
    for (const auto& spell : spells.Spells) {
        // Branded spells are left out, so the count that Open matches against the arrangements
        // covers the other spells alone.
        if (!spell.IsBranded) services.Spells.push_back(spell.Identifier);
    }
    auto playerSpells = ::ServiceLocator<Player::IPlayerSpells>::Service();
    services.OwnedSpells = [playerSpells] {
        return playerSpells ? playerSpells->GetSpellCards()
                            : std::vector<std::pair<std::shared_ptr<Cards::Card>, int32_t>>();
    };
    services.RemoveFromCollection = [playerSpells](const std::vector<std::shared_ptr<Cards::Card>>& cards) {
        if (playerSpells) playerSpells->RemoveSpellsFromCollection(cards);
    };
    // The provider and level table are looked up at each call, unlike the spell services captured
    // above. Without a level table the card gets level 1, and without a provider the result is
    // null.
    services.MakeCard = [](const std::string& spell) -> std::shared_ptr<Cards::Card> {
        auto provider = ::ServiceLocator<Cards::ICardProvider>::Service();
        auto levels = ::ServiceLocator<Flock::ICardLevelTable>::Service();
        return provider ? provider->CreateCard(spell, levels ? levels->GetMaxCardLevel() : 1, 0) : nullptr;
    };
    auto infiniteSpells = ::ServiceLocator<Rewards::Timed::InfiniteSpellController>::Service();
    services.IsInfinite = [infiniteSpells](const std::string& spell) {
        return infiniteSpells != nullptr && infiniteSpells->IsActive(spell);
    };
    services.InfiniteExpiry = [infiniteSpells](const std::string& spell) -> std::optional<Runtime::DateTime> {
        // The time is asked for only while the spell is active, so an inactive one yields no
        // expiry.
        if (infiniteSpells == nullptr || !infiniteSpells->IsActive(spell)) return std::nullopt;
        return infiniteSpells->GetExpirationTime(spell);
    };
    auto unlocked = ::ServiceLocator<Player::IPlayerUnlockedSpell>::Service();
    // A missing service counts as unlocked, so the spells stay usable without it.
    services.IsUnlocked = [unlocked](const std::string& spell) { return !unlocked || unlocked->UnlockedSpell(spell); };
    // Returns an index from 0 to count - 1, so a count of 3 gives 0, 1 or 2. The count must be at
    // least 1, which PlayLevel ensures by calling it just for a non-empty list. The generator is
    // seeded once and kept between calls.
    services.PickIndex = [](int32_t count) {
        static std::mt19937 generator{std::random_device{}()};
        return std::uniform_int_distribution<int32_t>(0, count - 1)(generator);
    };
    if (auto machine = ::ServiceLocator<GameStates::IGameStateMachine>::Service();
        machine && machine->HasCurrentState()) {
        services.GameState = machine->CurrentState();
    }
    if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
        services.Localize = [localization](const std::string& key) { return localization->Get(key); };
    }
    services.EnableUserInput = [] {
        if (auto uiCore = ::ServiceLocator<UI::UICore>::Service()) uiCore->EnableUserInput(true);
    };
    return services;
}

// Fills the shop's texts for one spell. Without a card the header and top message keep their
// defaults, and a spell that is not in the table keeps the default bottom message.
OutOfConsumablesPopupPresenter::Context SpellShopContext(const std::string& spell, const Cards::Card* card) {
    // A table is needed because the message keys cannot be built from the identifiers: MagicDuck
    // maps to a key ending in Golden-Duck, and PigInflater to one ending in Pig-Inflator.
    static const std::pair<const char*, const char*> kBundleMessages[] = {
        {"MagicDuck", "Spell-Bundle-Message-Golden-Duck"}, {"Chili", "Spell-Bundle-Message-Chili"},
        {"Blizzard", "Spell-Bundle-Message-Blizzard"},     {"PigInflater", "Spell-Bundle-Message-Pig-Inflator"},
        {"AquilorCaller", "Spell-Bundle-Message-Aquilor"},
    };
    OutOfConsumablesPopupPresenter::Context context;
    context.ConsumableIdentifier = spell;
    if (card != nullptr) {
        context.HeaderText = card->NameKey();
        context.TopMessage = card->DescriptionKey();
    }
    for (const auto& [id, message] : kBundleMessages) {
        if (spell == id) context.BottomMessage = message;
    }
    context.ConsumableType = Player::InventoryChangeType::BuySpells;
    return context;
}

// A position in layoutSizes is also the position of the layout in the popup, so the order of the
// sizes matters.
SpellSelectPopupPresenter::SpellSelectPopupPresenter(SpellSelectServices services, std::vector<int32_t> layoutSizes)
    : m_services(std::move(services)), m_layoutSizes(std::move(layoutSizes)) {}

void SpellSelectPopupPresenter::Open() {
    const auto count = static_cast<int32_t>(m_services.Spells.size());
    // The size must match exactly. With sizes 3, 4 and 5 and five spells, the used layout is index
    // 2; if two sizes are equal, the first one is taken.
    auto layout = std::find(m_layoutSizes.begin(), m_layoutSizes.end(), count);
    // Leaves the widget list and the used layout empty, so no cards are spawned. PlayLevel still
    // works then and raises an empty selection.
    if (layout == m_layoutSizes.end()) {
        Engine::Debug::LogError("[GUISpellSelectPopup] No arrangement for " + std::to_string(count) +
                                " spells; the run starts without a spell selection.");
        return;
    }
    m_usedLayout = static_cast<size_t>(layout - m_layoutSizes.begin());
    for (const std::string& spell : m_services.Spells) {
        Widget widget;
        widget.Identifier = spell;
        widget.Card = m_services.MakeCard ? m_services.MakeCard(spell) : nullptr;
        widget.Infinite = m_services.IsInfinite && m_services.IsInfinite(spell);
        if (widget.Infinite && m_services.InfiniteExpiry) widget.InfiniteUntil = m_services.InfiniteExpiry(spell);
        widget.Locked = m_services.IsUnlocked && !m_services.IsUnlocked(spell);
        if (widget.Locked && m_services.UnlockLevel) widget.UnlockLevel = m_services.UnlockLevel(spell);
        m_widgets.push_back(std::move(widget));
    }
    // Infinite spells start out selected. This is a second pass so that the selection events go
    // out once the widget list is complete.
    for (size_t i = 0; i < m_widgets.size(); ++i) {
        if (m_widgets[i].Infinite) SetSelected(i, true);
    }
    // Fills in the owned amounts, and replaces the cards made above with the player's own where
    // there are any.
    UpdateConsumables();
}

std::string SpellSelectPopupPresenter::TopMessage() const {
    const char* key =
        m_services.GameState == Code::System::GameState::Arena ? "Select-Spell-Message-PvP" : "Select-Spell-Message";
    return Text(key);
}

// Without a localizer the key itself is returned, so a label shows the key and not an empty text.
std::string SpellSelectPopupPresenter::Text(const std::string& key) const {
    return m_services.Localize ? m_services.Localize(key) : key;
}

bool SpellSelectPopupPresenter::ShowsBrandedContainer() const {
    return m_services.GameState == Code::System::GameState::DailyRun;
}

// Takes real seconds, so cooldowns and delays keep running when game time is scaled or stopped.
// Update calls it before it draws the cards.
void SpellSelectPopupPresenter::Tick(float realSeconds) {
    for (Widget& widget : m_widgets) widget.PressCooldown = std::max(0.0f, widget.PressCooldown - realSeconds);
    if (!canHandleInput) {
        // Adds up time until the delay is reached and then stays open. With a delay of 1 second
        // and ticks of 0.25, keys are taken from the fourth tick on.
        inputTimer += realSeconds;
        canHandleInput = inputTimer >= m_inputDelay;
    }
    if (!m_firstFocusDone) {
        m_firstFocusIn -= realSeconds;
        if (m_firstFocusIn <= 0.0f) {
            // Set before the call, so the first focus happens once, even if FirstFocus returns
            // early because of the tutorial or an empty list.
            m_firstFocusDone = true;
            FirstFocus();
        }
    }
}

// Focuses the first spell the player owns, or the first card if none is owned: amounts 0, 0, 3
// give index 2. In the tutorial the focus is left to SetSelectCard.
void SpellSelectPopupPresenter::FirstFocus() {
    if (isTutorial || m_widgets.empty()) return;
    auto owned = std::find_if(m_widgets.begin(), m_widgets.end(), [](const Widget& w) { return w.Amount > 0; });
    currentSelectCard = owned != m_widgets.end() ? static_cast<size_t>(owned - m_widgets.begin()) : 0;
    const Widget& focused = m_widgets[currentSelectCard];
    if (!focused.Selected && !focused.Locked) NewNewOnConsumableClicked(currentSelectCard);
    FocusOn(currentSelectCard);
}

// Shows the hint on one card and clears it on the others, up to the first locked card. The loop
// ends there, so that card and those after it keep the hint state they had.
void SpellSelectPopupPresenter::ShowHint(size_t index) {
    for (size_t i = 0; i < m_widgets.size() && !m_widgets[i].Locked; ++i) m_widgets[i].HintShown = i == index;
}

void SpellSelectPopupPresenter::SetHandPoint(size_t index) {
    if (m_hooks.PointAt) m_hooks.PointAt(index);
}

void SpellSelectPopupPresenter::FocusOn(size_t index) {
    SetHandPoint(index);
    ShowHint(index);
}

// Changes no selection: it just plays the card's tween, with the current Selected as its
// direction. It shares PressCooldown with OnConsumableClicked, so a tap that comes within the
// cooldown after this call is ignored.
void SpellSelectPopupPresenter::NewNewOnConsumableClicked(size_t index) {
    if (index >= m_widgets.size()) return;
    Widget& widget = m_widgets[index];
    if (widget.PressCooldown > 0.0f) return;
    // The cooldown starts even when the card turns out not to be selectable or is infinite, and no
    // tween plays.
    widget.PressCooldown = kPressCooldown;
    if (!widget.Selectable || widget.Infinite) return;
    if (m_hooks.PlaySelectedTween) m_hooks.PlaySelectedTween(index, widget.Selected);
}

// Toggles the card for the A key. Ok is the value that flips and Selected is set from it;
// MoveFocus reads Ok to tell which cards still get the tween. The amount is not tested here, so
// the caller has to do it.
void SpellSelectPopupPresenter::OnClickOk(size_t index) {
    if (index >= m_widgets.size()) return;
    Widget& widget = m_widgets[index];
    widget.Ok = !widget.Ok;
    widget.Selected = widget.Ok;
    if (m_services.Events) m_services.Events->Send(SpellCardSelectedEventArgs{widget.Identifier, widget.Ok});
}

// Lets the tutorial focus a card by object name. Tutorial_Spell3 gives index 3; the name must be
// the prefix plus a single digit from 0 to 4, so Tutorial_Spell12 does not match. A name that does
// not match keeps the current card, and the steps below then apply to that one.
void SpellSelectPopupPresenter::SetSelectCard(const std::string& name) {
    static const std::string prefix = "Tutorial_Spell";
    if (name.size() == prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0 && name.back() >= '0' &&
        name.back() <= '4') {
        currentSelectCard = static_cast<size_t>(name.back() - '0');
    }
    if (currentSelectCard >= m_widgets.size()) return;
    const Widget& widget = m_widgets[currentSelectCard];
    if (widget.Selected || widget.Locked) return;
    NewNewOnConsumableClicked(currentSelectCard);
    ShowHint(currentSelectCard);
}

// Moves the focus one card left for a negative step, otherwise one card right, and stops at the
// ends without wrapping round. The list must not be empty, or size() - 1 would wrap to a huge
// value; OnInputEvent checks that and the index first.
void SpellSelectPopupPresenter::MoveFocus(int32_t step) {
    const size_t last = m_widgets.size() - 1;
    if (step < 0) {
        if (currentSelectCard == 0) return;
        --currentSelectCard;
        if (m_widgets[currentSelectCard].Locked) return;
        FocusOn(currentSelectCard);
        // After a step to the left, the card just left is the one at the new index plus one. Going
        // from 2 to 1 therefore plays the tween of card 2, unless it is marked Ok.
        if (currentSelectCard != last && !m_widgets[currentSelectCard + 1].Ok)
            NewNewOnConsumableClicked(currentSelectCard + 1);
    } else {
        // The lock is tested before the index changes, so a locked right neighbour leaves the
        // focus where it is.
        if (currentSelectCard >= last || m_widgets[currentSelectCard + 1].Locked) return;
        ++currentSelectCard;
        FocusOn(currentSelectCard);
        if (currentSelectCard != 0 && !m_widgets[currentSelectCard - 1].Ok)
            NewNewOnConsumableClicked(currentSelectCard - 1);
    }
    if (!m_widgets[currentSelectCard].Ok) NewNewOnConsumableClicked(currentSelectCard);
}

void SpellSelectPopupPresenter::OnInputEvent(StartScreen::OutInputType input, bool ownsKeys) {
    using StartScreen::OutInputType;
    // Keys count only after the input delay has passed and while this popup is the one that owns
    // them. The empty check also protects the indexing below and in MoveFocus.
    if (!canHandleInput || !ownsKeys || m_widgets.empty()) return;
    if (currentSelectCard >= m_widgets.size()) currentSelectCard = 0;
    Widget& focused = m_widgets[currentSelectCard];
    switch (input) {
        case OutInputType::InputShortPressB:
            // In the tutorial the run cannot be started with this key until the focused spell is
            // selected.
            if (isTutorial && !focused.Selected) return;
            // Gives up the keys before the run starts, through the hook that ends in
            // StopGamepadInput.
            if (m_hooks.PopInputStack) m_hooks.PopInputStack();
            PlayLevel();
            return;
        case OutInputType::InputShortPressA:
            // The tutorial goes through the same path as a tap, which can open the shop when no
            // spell is owned. Outside it the key toggles the card directly, and it does nothing
            // while the amount is below 1.
            if (isTutorial) {
                OnConsumableClicked(currentSelectCard);
                m_widgets[currentSelectCard].HintShown = false;
            } else if (focused.Amount >= 1) {
                OnClickOk(currentSelectCard);
            }
            return;
        case OutInputType::InputShortPressLeft:
            // The arrows are ignored in the tutorial, so the focus stays on the card it chose.
            if (!isTutorial) MoveFocus(-1);
            return;
        case OutInputType::InputShortPressRight:
            if (!isTutorial) MoveFocus(1);
            return;
        default:
            return;
    }
}

// Recounts the owned spells by card template identifier. A spell that is no longer in the
// collection drops to 0, while its Selected state is left as it is.
void SpellSelectPopupPresenter::UpdateConsumables() {
    const auto owned = m_services.OwnedSpells ? m_services.OwnedSpells()
                                              : std::vector<std::pair<std::shared_ptr<Cards::Card>, int32_t>>();
    for (Widget& widget : m_widgets) {
        auto entry = std::find_if(owned.begin(), owned.end(), [&](const auto& pair) {
            return pair.first && pair.first->CardTemplateIdentifier() == widget.Identifier;
        });
        widget.Amount = entry != owned.end() ? entry->second : 0;
        // Prefers the player's own card to the made one, so PlayLevel hands over and removes the
        // card from the collection. The made card stays when none is owned.
        if (entry != owned.end() && entry->first) widget.Card = entry->first;
    }
}

// Sends the event just for a real change, so selecting a spell that is already selected tells
// listeners nothing.
void SpellSelectPopupPresenter::SetSelected(size_t index, bool selected) {
    if (index >= m_widgets.size() || m_widgets[index].Selected == selected) return;
    m_widgets[index].Selected = selected;
    if (m_services.Events) m_services.Events->Send(SpellCardSelectedEventArgs{m_widgets[index].Identifier, selected});
}

// Handles a tap: it deselects a selected spell, selects an owned one and otherwise asks for the
// shop. Infinite spells cannot be deselected this way, since the tap returns before that.
void SpellSelectPopupPresenter::OnConsumableClicked(size_t index) {
    if (index >= m_widgets.size()) return;
    Widget& widget = m_widgets[index];
    if (widget.PressCooldown > 0.0f) return;
    widget.PressCooldown = kPressCooldown;
    if (!widget.Selectable || widget.Infinite) return;
    // Tested before the amount, so a selected spell can be deselected even when its amount is 0.
    if (widget.Selected) {
        SetSelected(index, false);
    } else if (widget.Amount < 1) {
        // The popup subscribes to this event just when OpenShop is empty, so its own shop and the
        // supplied one do not both open.
        m_buySpell.Raise(widget.Identifier);
        if (m_services.OpenShop) m_services.OpenShop(widget.Identifier);
    } else {
        SetSelected(index, true);
    }
}

void SpellSelectPopupPresenter::OnConsumableBought(const std::string& identifier) {
    // The recount comes first, so the widget has the new amount and the player's own card before
    // it is selected.
    UpdateConsumables();
    for (size_t i = 0; i < m_widgets.size(); ++i) {
        if (m_widgets[i].Identifier == identifier) SetSelected(i, true);
    }
}

// Turns the card back into an ordinary one and deselects it. From then on a tap depends on the
// owned amount, and selecting the spell would use one up.
void SpellSelectPopupPresenter::OnInfiniteOfferExpired(size_t index) {
    if (index >= m_widgets.size() || !m_widgets[index].Infinite) return;
    m_widgets[index].Infinite = false;
    m_widgets[index].InfiniteUntil.reset();
    SetSelected(index, false);
}

// Used to narrow the choice to one spell. The named spell is skipped, not enabled, so one that was
// made unselectable earlier needs SetSelectable as well.
void SpellSelectPopupPresenter::DisableAllButSpell(const std::string& identifier) {
    for (Widget& widget : m_widgets) {
        if (widget.Identifier == identifier) continue;
        widget.Selectable = false;
        widget.VisualDeactivated = true;
    }
}

// Changes whether the card can be tapped and leaves its greyed look, VisualDeactivated, alone.
void SpellSelectPopupPresenter::SetSelectable(const std::string& identifier, bool selectable) {
    for (Widget& widget : m_widgets) {
        if (widget.Identifier == identifier) widget.Selectable = selectable;
    }
}

// Raises the selection once. With no subscriber it returns without setting the flag, so a press
// before ChooseSpellsAsync has subscribed does not use up the one result.
std::shared_ptr<UI::UIOperation> SpellSelectPopupPresenter::PlayLevel() {
    if (m_doneSelectingSpellsEventSent || !m_doneChoosingSpells.HasSubscribers())
        return std::make_shared<UI::FinishedOperation>();
    Run::SpellSelection selection;
    std::vector<std::shared_ptr<Cards::Card>> infinite;
    std::vector<std::shared_ptr<Cards::Card>> spent;
    for (const Widget& widget : m_widgets) {
        // A selected widget without a card is left out, since the selection is made of cards.
        if (!widget.Selected || !widget.Card) continue;
        selection.SelectedSpells.push_back(widget.Card);
        (widget.Infinite ? infinite : spent).push_back(widget.Card);
    }
    if (!infinite.empty()) {
        const int32_t pick = m_services.PickIndex ? m_services.PickIndex(static_cast<int32_t>(infinite.size())) : 0;
        // One infinite spell, picked by PickIndex, goes into the starting hand. The clamp keeps
        // the index in range whatever the supplied function returns.
        selection.SpellsInStartingHand.push_back(
            infinite[static_cast<size_t>(std::clamp<int32_t>(pick, 0, static_cast<int32_t>(infinite.size()) - 1))]);
    }
    // Set before raising, so a subscriber that comes back into PlayLevel gets a finished operation
    // and not a second result.
    m_doneSelectingSpellsEventSent = true;
    m_doneChoosingSpells.Raise(selection);
    // Infinite spells are not in this list, so using them costs nothing from the collection.
    if (!spent.empty() && m_services.RemoveFromCollection) m_services.RemoveFromCollection(spent);
    return std::make_shared<UI::FinishedOperation>();
}

void GUIConsumable::Init(const std::string& identifier, std::shared_ptr<UI::UIInteractionLayer> layer,
                         std::shared_ptr<UI::UICoordinator> coordinator, int32_t renderQueue,
                         std::function<void()> onClicked, std::function<void()> onInfiniteExpired) {
    m_onInfiniteExpired = std::move(onInfiniteExpired);
    // Zero means no value of its own, and the widget keeps the queue it already has.
    if (renderQueue != 0) m_renderQueue = renderQueue;
    m_identifier = identifier;
    m_selectedTween = Engine::Ref<Engine::PlayTween>(GetComponentInChildren<Engine::PlayTween>(true));
    if (UI::GUI::Button* button = m_selectBuyButton.Get()) {
        // The click is handled in full inside the callback, so a finished operation is returned
        // and the coordinator has nothing to wait for.
        button->SetClickDelegate(
            std::move(layer),
            [onClicked = std::move(onClicked)]() -> std::shared_ptr<UI::UIOperation> {
                if (onClicked) onClicked();
                return std::make_shared<UI::FinishedOperation>();
            },
            std::move(coordinator));
    }
}

void GUIConsumable::SetLocked(bool locked) {
    if (Engine::GameObject* art = m_lockedArt.Get()) art->SetActive(locked);
    if (Engine::GameObject* art = m_unlockedArt.Get()) art->SetActive(!locked);
}

void GUIConsumable::PlaySelectedTween(bool forward) {
    if (Engine::PlayTween* tween = m_selectedTween.Get()) tween->Play(forward);
}

// Brings the card in line with the state. It is called again and again with mostly unchanged
// state, so the tween, timer and card visual are each guarded against being started anew.
void GUIConsumable::Show(const SpellSelectPopupPresenter::Widget& state) {
    // Compared with the last state shown, so the tween plays when the selection changes and not on
    // each call. This must come before m_selected is updated.
    if (state.Selected != m_selected) PlaySelectedTween(state.Selected);
    m_selected = state.Selected;
    auto show = [](const Engine::Ref<Engine::GameObject>& object, bool shown) {
        if (Engine::GameObject* target = object.Get()) target->SetActive(shown);
    };
    SetLocked(state.Locked);
    m_isSelectable = state.Selectable;
    // An infinite card shows its own icon and glow instead of the selected mark.
    show(m_selectedIcon, state.Selected && !state.Infinite);
    show(m_buyMoreIcon, false);
    show(m_infiniteIcon, state.Infinite);
    show(m_cardGlow, state.Infinite);
    if (Engine::Widgets::Label* amount = m_amountLabel.Get()) {
        amount->SetText(Runtime::Format("{0}", state.Amount));
        // The amount is hidden on selected and infinite cards; an amount of 0 is shown as the
        // number 0.
        amount->GameObject()->SetActive(!state.Selected && !state.Infinite && state.Amount >= 0);
    }
    if (UI::GUI::Button* button = m_selectBuyButton.Get()) button->SetEnabled(state.Selectable);
    if (Engine::Widgets::Sprite* sprite = m_selectBuyButtonSprite.Get())
        sprite->GameObject()->SetActive(!state.VisualDeactivated);
    if (Engine::Widgets::Label* unlock = m_unlockLevelLabel.Get()) {
        unlock->GameObject()->SetActive(state.Locked && state.UnlockLevel.has_value());
        if (state.UnlockLevel) unlock->SetText(Runtime::Format("{0}", *state.UnlockLevel));
    }
    // Creates the countdown once. If the factory or the label is missing nothing is stored, so the
    // next call tries again.
    if (state.Infinite && state.InfiniteUntil && !m_timeLabelPresenter) {
        auto factory = ::ServiceLocator<UI::Components::TimeLabelPresenterFactory>::Service();
        if (UI::Components::TimeLabelView* label = m_timeLabel.Get(); factory && label != nullptr) {
            m_timeLabelPresenter = factory->Create(*label);
            // The callback holds a Ref to the widget and checks it at expiry, as the widget may be
            // gone by then.
            m_timeLabelPresenter->StartUpdate(*state.InfiniteUntil, [self = Engine::Ref<GUIConsumable>(this)] {
                if (GUIConsumable* widget = self.Get(); widget != nullptr && widget->m_onInfiniteExpired)
                    widget->m_onInfiniteExpired();
            });
        }
    }
    if (!m_cardVisualTried && !state.Locked && state.Card) {
        // Set before the attempt, so a failed creation is not repeated each frame. A locked or
        // cardless widget does not get this far and can still have its attempt later.
        m_cardVisualTried = true;
        if (Engine::Transform* parent = m_cardVisualParent.Get()) {
            if (Run::CardVisual* view = Run::CreateCardVisualUnder(parent)) {
                view->Reset();
                Run::CardVisual::Context context;
                context.Card = state.Card;
                context.RenderQueue = m_renderQueue;
                view->Init(context, true);
                m_cardVisual = view;
            }
        }
    }
    // Also reached in the call that has just created the visual, so a new card gets its render
    // queue and greyed look at once.
    if (Run::CardVisual* view = m_cardVisual.Get()) {
        // Shown every frame: the view is told only of changes.
        if (CardRenderQueue() != m_appliedRenderQueue) {
            m_appliedRenderQueue = CardRenderQueue();
            view->SetRenderQueue(m_appliedRenderQueue);
        }
        if (view->IsDeactivated() != state.VisualDeactivated) view->SetDeactivated(state.VisualDeactivated);
    }
}

// Copies the template once for each spell that has a place, wires its callbacks to the spell's
// index and shows the first state.
void GUISpellSelectLayout::SpawnSpells(const std::vector<SpellSelectPopupPresenter::Widget>& spells,
                                       std::shared_ptr<UI::UIInteractionLayer> layer,
                                       std::shared_ptr<UI::UICoordinator> coordinator, int32_t renderQueue,
                                       const std::function<void(size_t)>& onClicked,
                                       const std::function<void(size_t)>& onInfiniteExpired) {
    m_consumableGuis.clear();
    Engine::GameObject* templateObject = m_consumableGuiTemplate.Get();
    if (templateObject == nullptr) {
        Engine::Debug::LogError("[GUISpellSelectLayout] No card widget template.");
        return;
    }
    // Bounded by both lists, so with 5 spells and 4 places the fifth spell gets no card.
    for (size_t i = 0; i < spells.size() && i < m_locators.size(); ++i) {
        Engine::Transform* place = m_locators[i].Get();
        if (place == nullptr) continue;
        Engine::GameObject* copy = Engine::Object::Instantiate(templateObject, place);
        // The copy is a child of its place, so clearing its local transform puts it exactly there,
        // whatever offset the template had.
        copy->Transform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
        copy->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
        copy->Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
        copy->SetName(Runtime::Format("{0}_{1}", static_cast<int32_t>(i), templateObject->Name()));
        // The template may wait hidden inside the popup's own template.
        copy->SetActive(true);
        auto* widget = copy->GetComponent<GUIConsumable>();
        if (widget == nullptr) continue;
        std::function<void()> expired;
        // Copies the function into the closure, because the parameter is a reference that may not
        // live past this call. The closure stays empty when there is no function, and the widget
        // tests for that.
        if (onInfiniteExpired) expired = [onInfiniteExpired, i] { onInfiniteExpired(i); };
        widget->Init(
            spells[i].Identifier, layer, coordinator, renderQueue + 10 * static_cast<int32_t>(i),
            [onClicked, i] { onClicked(i); }, std::move(expired));
        m_consumableGuis.emplace_back(widget);
    }
    // Gives the cards their state right away, without waiting for the first Update.
    Show(spells);
}

void GUISpellSelectLayout::Show(const std::vector<SpellSelectPopupPresenter::Widget>& spells) {
    for (const auto& widget : m_consumableGuis) {
        GUIConsumable* gui = widget.Get();
        if (gui == nullptr) continue;
        for (const auto& state : spells) {
            // Matched by identifier and not by position, because SpawnSpells may have skipped a
            // place and the two lists need not line up.
            if (state.Identifier == gui->Identifier()) gui->Show(state);
        }
    }
}

// Turns the presenter's index into a layout. The result is null before Init, when no arrangement
// fits and when the popup has no layouts, so callers have to check it.
GUISpellSelectLayout* GUISpellSelectPopup::UsedLayout() const {
    const auto used = m_presenter ? m_presenter->UsedLayout() : std::nullopt;
    if (!used || *used >= m_spellLayouts.size()) return nullptr;
    return m_spellLayouts[*used].Get();
}

// Builds the presenter and wires it to the widgets. The order matters: the shop subscription and
// the input delay come before Open, and Open fills the widget list before the cards are spawned
// from it.
void GUISpellSelectPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    auto* own = dynamic_cast<InitContext*>(context.get());
    SpellSelectServices services = own && own->Services ? *own->Services : SpellSelectServices::FromServiceLocator();
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    // These are copied out here because services is moved into the presenter below; ownShop is
    // worked out early for the same reason.
    m_makeCard = services.MakeCard;
    m_runPreLevelActions = services.RunPreLevelActions;
    m_enableUserInput = services.EnableUserInput;
    m_preLevelActions = own ? own->Popup.PreLevelActions : std::string();
    const bool ownShop = static_cast<bool>(services.OpenShop);
    std::vector<int32_t> layoutSizes = m_layoutSizes;
    if (!m_spellLayouts.empty()) {
        layoutSizes.clear();
        // A missing layout is entered as -1, which no spell count can equal. Leaving it out would
        // shift the later indexes away from m_spellLayouts.
        for (const auto& layout : m_spellLayouts) layoutSizes.push_back(layout.Get() ? layout->Count() : -1);
    }
    m_presenter = std::make_unique<SpellSelectPopupPresenter>(std::move(services), std::move(layoutSizes));
    // The popup's own shop is the fallback, used when the services bring no OpenShop.
    if (!ownShop) {
        m_buySpell = m_presenter->BuySpell().Subscribe(
            [self = Engine::Ref<GUISpellSelectPopup>(this)](const std::string& spell) {
                if (GUISpellSelectPopup* popup = self.Get()) popup->OpenOutOfConsumablesPopup(spell);
            });
    }
    m_presenter->SetInputDelay(inputDelay);
    if (m_enableUserInput) m_enableUserInput();
    if (auto* ready = m_readyButton.Get()) {
        ready->SetClickDelegate(
            GetInteractionLayer(), [this] { return m_presenter->PlayLevel(); }, GetUICoordinator());
    }
    // The back button plays like the back key: through the ready button, so
    // that it plays only while the spell tutorial lets ready be pressed.
    if (auto* back = BackButton()) {
        back->SetClickDelegate(
            GetInteractionLayer(), [this] { return PressReady(); }, GetUICoordinator());
    }
    // After this the widget list is filled, or stays empty when no arrangement fits, in which case
    // UsedLayout is null and the spawning is skipped.
    m_presenter->Open();
    if (GUISpellSelectLayout* layout = UsedLayout()) {
        layout->SpawnSpells(
            m_presenter->Widgets(), GetInteractionLayer(), GetUICoordinator(), kCardsRenderQueue,
            [this](size_t index) {
                if (m_presenter) m_presenter->OnConsumableClicked(index);
            },
            [this](size_t index) {
                if (m_presenter) m_presenter->OnInfiniteOfferExpired(index);
            });
    }
    Dress(own ? own->Popup.VisualDifficulty : GameStates::PopupVisualDifficulty::Normal);
    StartGamepadInput();
}

// Only the hard difficulty changes the look; others keep what the popup was built with. The normal
// container is switched on in each case, also next to the branded one.
void GUISpellSelectPopup::Dress(GameStates::PopupVisualDifficulty difficulty) {
    if (difficulty == GameStates::PopupVisualDifficulty::Hard) {
        if (Engine::GameObject* hard = m_hardVisuals.Get()) hard->SetActive(true);
        if (Engine::Widgets::Sprite* background = m_popupBackground.Get()) background->SetColor(m_hardColor);
    }
    if (auto* label = m_selectBoostersLabel.Get())
        label->SetText(m_presenter->Text("Pre-Level-Popup-Screen-Select-spells-Message"));
    if (auto* label = m_topMessage.Get()) label->SetText(m_presenter->TopMessage());
    if (Engine::GameObject* branded = m_brandedContainer.Get())
        branded->SetActive(m_presenter->ShowsBrandedContainer());
    if (Engine::GameObject* normal = m_normalContainer.Get()) normal->SetActive(true);
}

// Starts listening to gamepad keys and gives the presenter hooks to the widgets, which it does not
// know itself. StopGamepadInput undoes the registration and the stack entry.
void GUISpellSelectPopup::StartGamepadInput() {
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service(); events && !m_inputHandler) {
        // Remembered so that the handler is later removed from the same event manager it was added
        // to.
        m_inputEvents = events;
        m_inputHandler = events->RegisterHandler<StartScreen::OnOutInputEvent>(
            [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
    }
    // OnInputEvent asks GetIsPop about this same object to find out whether the keys belong to
    // this popup.
    StartScreen::OutInput::PopUpStack.emplace_back(GameObject());
    // The tutorial screen carries the focus pointer; it blocks interaction and closes at once.
    if (auto provider = ::ServiceLocator<StartScreen::ITutorialScreenProvider>::Service()) {
        m_screen = provider->CreateUnderUIRoot();
        if (m_screen) m_screen->Init(true, false, 0.0f, false);
    }
    SpellSelectPopupPresenter::FocusHooks hooks;
    // The hooks capture a Ref and look the popup up at each call, instead of holding a raw
    // pointer.
    Engine::Ref<GUISpellSelectPopup> self(this);
    hooks.PlaySelectedTween = [self](size_t index, bool forward) {
        GUISpellSelectPopup* popup = self.Get();
        GUISpellSelectLayout* layout = popup ? popup->UsedLayout() : nullptr;
        if (layout == nullptr || index >= layout->GetConsumableGuis().size()) return;
        if (GUIConsumable* widget = layout->GetConsumableGuis()[index].Get()) widget->PlaySelectedTween(forward);
    };
    hooks.PointAt = [self](size_t index) {
        GUISpellSelectPopup* popup = self.Get();
        GUISpellSelectLayout* layout = popup ? popup->UsedLayout() : nullptr;
        if (popup == nullptr || !popup->m_screen || layout == nullptr || index >= layout->GetConsumableGuis().size())
            return;
        if (GUIConsumable* widget = layout->GetConsumableGuis()[index].Get()) {
            popup->m_screen->SetSpellSelect(true);
            popup->m_screen->PlacePointerAt(widget->Transform(), 360.0f, StartScreen::PointerAnimationState::ZIV_A,
                                            0.5f);
        }
    };
    hooks.PopInputStack = [self] {
        if (GUISpellSelectPopup* popup = self.Get()) popup->StopGamepadInput();
    };
    m_presenter->SetFocusHooks(std::move(hooks));
}

// May be called any number of times: from the B key hook, on closing, in TearDown and in
// OnDestroy. The handler captures this, so it has to be removed before the popup is gone.
void GUISpellSelectPopup::StopGamepadInput() {
    if (m_inputHandler) {
        if (auto events = m_inputEvents.lock()) events->RemoveHandler<StartScreen::OnOutInputEvent>(*m_inputHandler);
        m_inputHandler.reset();
    }
    // Removes the popup's entries wherever they are in the stack, since another object may have
    // been pushed above them.
    std::erase_if(StartScreen::OutInput::PopUpStack,
                  [this](const Engine::Ref<Engine::GameObject>& entry) { return entry.Get() == GameObject(); });
}

void GUISpellSelectPopup::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    if (m_presenter) m_presenter->OnInputEvent(input.inputType, StartScreen::OutInput::GetIsPop(GameObject()));
}

void GUISpellSelectPopup::Show(std::function<void()> onDone) {
    UI::GUIFullscreenPopup::Show(std::move(onDone));
    if (m_hasExecutedActions) return;
    // Set before the actions run, so they happen once even if the popup is shown again.
    m_hasExecutedActions = true;
    if (m_runPreLevelActions) m_runPreLevelActions(m_preLevelActions);
    // Input is enabled again after the actions, although Init has done it already, because the
    // actions run in between.
    if (m_enableUserInput) m_enableUserInput();
}

void GUISpellSelectPopup::ReadyButtonEnabled(bool enabled) {
    if (auto* ready = m_readyButton.Get()) ready->SetEnabled(enabled);
}

void GUISpellSelectPopup::DisableAllButSpell(const std::string& spell) {
    if (m_presenter) m_presenter->DisableAllButSpell(spell);
}

void GUISpellSelectPopup::SetSpellSelectable(const std::string& spell, bool selectable) {
    if (m_presenter) m_presenter->SetSelectable(spell, selectable);
}

void GUISpellSelectPopup::UpdateConsumables() {
    if (m_presenter) m_presenter->UpdateConsumables();
}

void GUISpellSelectPopup::SetSelectCard(const std::string& name) {
    if (m_presenter) m_presenter->SetSelectCard(name);
}

void GUISpellSelectPopup::SetTutorial(bool tutorial) {
    if (m_presenter) m_presenter->SetTutorial(tutorial);
}

// Shows the shop for one spell and keeps the selection in step with it. If there is no stack or
// the shop fails to open, this is logged and the spell selection stays usable.
void GUISpellSelectPopup::OpenOutOfConsumablesPopup(const std::string& spell) {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[GUISpellSelectPopup] No popup stack to show the shop for " + spell + " on.");
        return;
    }
    const std::shared_ptr<Cards::Card> card = m_makeCard ? m_makeCard(spell) : nullptr;
    auto shopContext = std::make_shared<GUIOutOfConsumablesPopup::InitContext>();
    // Assigns just the presenter's part of the context through the base reference; the other
    // fields of InitContext keep their values.
    static_cast<OutOfConsumablesPopupPresenter::Context&>(*shopContext) = SpellShopContext(spell, card.get());
    GUIOutOfConsumablesPopup* shop = nullptr;
    try {
        shop = stack->Show<GUIOutOfConsumablesPopup>(shopContext);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[GUISpellSelectPopup] The shop for " + spell +
                                " could not be shown: " + error.Message());
    }
    if (shop == nullptr) return;
    Engine::Ref<GUISpellSelectPopup> self(this);
    // Buying selects the spell at once, while the shop is still open.
    m_shopBought = shop->ConsumableBought().Subscribe([self](const std::string& bought) {
        if (GUISpellSelectPopup* popup = self.Get(); popup != nullptr && popup->m_presenter)
            popup->m_presenter->OnConsumableBought(bought);
    });
    // On leaving the shop the subscription is dropped and the amounts are read again, so they are
    // right whatever happened there.
    shop->Exited.Add([self] {
        if (GUISpellSelectPopup* popup = self.Get(); popup != nullptr && popup->m_presenter) {
            popup->m_shopBought.Disconnect();
            popup->m_presenter->UpdateConsumables();
        }
    });
}

void GUISpellSelectPopup::Update() {
    if (!m_presenter) return;
    m_presenter->Tick(Engine::Time::UnscaledDeltaTime());
    // Taps, purchases and recounts all change the presenter's state; the cards follow it each frame.
    if (GUISpellSelectLayout* layout = UsedLayout()) layout->Show(m_presenter->Widgets());
}

void GUISpellSelectPopup::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    if (BlockAndroidBackButton()) return;
    PressReady();
}

// Goes through the ready button's own click when there is one; that click deals with its
// operation, so a finished one is returned here. Without the button the run is started directly.
std::shared_ptr<UI::UIOperation> GUISpellSelectPopup::PressReady() {
    if (!m_presenter) return std::make_shared<UI::FinishedOperation>();
    if (auto* ready = m_readyButton.Get()) {
        ready->PerformClick();
        return std::make_shared<UI::FinishedOperation>();
    }
    return m_presenter->PlayLevel();
}

// Called twice in a normal back: first it raises the result through PlayLevel, and then
// CloseAfterResult comes back with the flag set and the popup really closes.
std::shared_ptr<UI::UIOperation> GUISpellSelectPopup::BackAfterTween() {
    // Only the selection step closes the popup, once it holds the result.
    if (!m_closingAfterResult && m_presenter) return m_presenter->PlayLevel();
    if (auto uiCore = ::ServiceLocator<UI::IUICore>::Service()) {
        if (UI::GUIAdvisorCharacter* advisor = uiCore->Advisor()) advisor->ForceHide();
    }
    // From here the tutorial screen closes on the A key like any tutorial screen.
    if (m_screen) m_screen->SetSpellSelect(false);
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) events->Send(GUISpellSelectPopupClosed{});
    // The popup stops taking keys before the base class closes it.
    StopGamepadInput();
    return UI::GUIFullscreenPopup::BackAfterTween();
}

void GUISpellSelectPopup::OnDestroy() {
    StopGamepadInput();
    UI::GUIFullscreenPopup::OnDestroy();
}

// The subscriptions go first, so no purchase can reach the popup while the base class takes it
// down.
void GUISpellSelectPopup::TearDown() {
    m_buySpell.Disconnect();
    m_shopBought.Disconnect();
    StopGamepadInput();
    UI::GUIFullscreenPopup::TearDown();
}

// The flag must be set before the call, or BackAfterTween would turn back into PlayLevel.
std::shared_ptr<UI::UIOperation> GUISpellSelectPopup::CloseAfterResult() {
    m_closingAfterResult = true;
    return BackAfterTween();
}

// An exception is logged and goes no further, so a failed intro does not keep the run from
// starting.
Runtime::Task<void> SpellSelectPreRunPopupViews::ShowNewThingsAsync(int32_t totalLevelNumber) {
    if (!m_newThings) co_return;
    try {
        std::shared_ptr<Saga::INewThingIntroPopupPresenter> presenter = m_newThings->Create();
        Runtime::Task<bool> initializing = presenter->TryInitializeViewAsync(totalLevelNumber);
        // Waits for closing only if the view reports that it was initialized; otherwise the task
        // ends straight away.
        if (co_await initializing) {
            Runtime::Task<void> closing = presenter->WaitUntilClosedAsync();
            co_await closing;
        }
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[NewThingIntro] The intro of level " + std::to_string(totalLevelNumber) +
                                " could not be shown: " + error.Message());
    }
}

// Shows nothing and is complete at once, so the caller goes straight on.
Runtime::Task<void> SpellSelectPreRunPopupViews::ShowGameplayModifiersAsync(std::shared_ptr<Run::StartRunInfo>) {
    return Runtime::CompletedTask();
}

Runtime::Task<void> SpellSelectPreRunPopupViews::ShowPopupAndWaitForClose(GameStates::PreRunPopup) {
    return Runtime::CompletedTask();
}

// Returns no value when the popup could not be shown, and an empty selection when it was shown but
// closed or confirmed without spells. Callers can tell the two cases apart.
Runtime::Task<std::optional<Run::SpellSelection>> SpellSelectPreRunPopupViews::ChooseSpellsAsync(
    GameStates::SpellSelectPopupInitContext context) {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    GUISpellSelectPopup* popup = nullptr;
    if (stack != nullptr) {
        auto initContext = std::make_shared<GUISpellSelectPopup::InitContext>();
        initContext->Popup = context;
        // Setting Services replaces the whole set, so the complete one is fetched first and then
        // extended. Without either extra it stays empty and the popup's Init fetches it.
        if (m_director || m_spellUnlocks) {
            SpellSelectServices services = SpellSelectServices::FromServiceLocator();
            if (m_director) {
                services.RunPreLevelActions = [director = m_director](const std::string& actions) {
                    director->PreLevelScreen(actions);
                };
            }
            if (m_spellUnlocks) {
                services.UnlockLevel = [unlocks = m_spellUnlocks](const std::string& spell) -> std::optional<int32_t> {
                    for (const auto& unlock : unlocks->SpellUnlocks())
                        if (unlock.Identifier == spell) return unlock.Level;
                    // A spell without an entry has no unlock level, and its card then hides the
                    // level label even when locked.
                    return std::nullopt;
                };
            }
            initContext->Services = std::move(services);
        }
        try {
            popup = stack->Show<GUISpellSelectPopup>(initContext);
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogWarning("[GUISpellSelectPopup] The spell selection could not be shown: " +
                                      error.Message());
        }
    }
    if (popup == nullptr || popup->Presenter() == nullptr) co_return std::nullopt;
    // The callbacks below hold copies of this source, and all of them complete the one task
    // awaited here.
    Runtime::TaskCompletionSource<Run::SpellSelection> chosen;
    auto connection = popup->Presenter()->DoneChoosingSpells().Subscribe(
        [chosen](Run::SpellSelection selection) mutable { chosen.TrySetResult(std::move(selection)); });
    Engine::Ref<GUISpellSelectPopup> handle(popup);
    // If the popup exits without a result, an empty selection ends the wait, which would otherwise
    // never finish. After a real choice TrySetResult changes nothing, because the first result
    // stands.
    auto closed = popup->Exited.Add([chosen]() mutable { chosen.TrySetResult(Run::SpellSelection{}); });
    (void)closed;
    Runtime::Task<Run::SpellSelection> task = chosen.Task();
    Run::SpellSelection selection = co_await task;
    connection.Disconnect();
    // The popup may have gone during the wait, so it is looked up again through the Ref and closed
    // only if it is still there.
    if (GUISpellSelectPopup* open = handle.Get()) open->CloseAfterResult();
    co_return selection;
}

}  // namespace Brask::Tezra::RunScreens
