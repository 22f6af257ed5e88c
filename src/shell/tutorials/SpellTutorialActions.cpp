/*
 * Guides the player through using a spell in two plan steps: picking it in the spell select popup,
 * and swapping a card for it during a run. Both react to bus events by moving a tapping pointer on
 * a tutorial overlay to the next button. Two smaller actions publish whether swapping is in use
 * and fetch a spell card back from the discard pile. Game services are reached through
 * SpellTutorialServices::Current, which is asked again at each use, so an override applies from
 * the next call on.
 */
#include "shell/tutorials/SpellTutorialActions.h"

#include <array>
#include <limits>

#include "bootstrap/ports/ui/UICoreServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Localization.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/deck/hand/Hand.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/PauseEventArgs.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/ports/shell/SpellTutorialStep.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/screens/hud/HUDActionButtons.h"
#include "game/screens/in_run/ReplaceCardWithSpellPopup.h"
#include "game/screens/in_run/SpellSelectPopup.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "rewards/timed/TimedRewards.h"
#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/NumberParsing.h"
#include "runtime/text/StringUtil.h"
#include "shell/tutorials/AutomationContext.h"
#include "shell/tutorials/TutorialScreen.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::StartScreen {

namespace {

// One slot for the whole process, returned by reference so that SetOverride can assign through it.
std::optional<SpellTutorialServices>& Override() {
    static std::optional<SpellTutorialServices> services;
    return services;
}

// A missing shootable or one without a card gives the empty identifier, so callers can compare
// without checking for null.
std::string SpellTutorialActionsCardIdentifierOf(const Run::Shootable* shootable) {
    return shootable != nullptr && shootable->Card ? shootable->Card->CardTemplateIdentifier() : std::string();
}

// An unset function counts as swapping being off.
bool UseSpellSwapOf(const SpellTutorialServices& services) { return services.UseSpellSwap && services.UseSpellSwap(); }

void HideAdvisorOf(const SpellTutorialServices& services) {
    if (services.HideAdvisor) services.HideAdvisor();
}

UI::GUIAdvisorCharacter* SceneAdvisor() {
    auto core = ::ServiceLocator<UI::UICore>::Service();
    return core ? core->Advisor() : nullptr;
}

// The hand is found by its object's name, so renaming that object in the scene leaves the swap
// step without a hand to restrict.
Run::Hand* SceneHand() {
    Engine::GameObject* object = Engine::GameObject::Find("Hand");
    return object != nullptr ? object->GetComponent<Run::Hand>() : nullptr;
}

}  // namespace

// ---- services ----

SpellTutorialServices SpellTutorialServices::FromServiceLocator() {
    // Each function looks its service up when it is called, not when this set is built, and
    // answers neutrally when the service is absent: false, an empty list, an empty string or no
    // action.
    SpellTutorialServices services;
    services.UseSpellSwap = [] {
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        auto tweaks = gameData ? gameData->TweakData() : nullptr;
        return tweaks != nullptr && tweaks->UseSpellSwap;
    };
    services.OwnedSpells = [] {
        auto spells = ::ServiceLocator<Player::IPlayerSpells>::Service();
        return spells ? spells->GetSpellCards() : std::vector<std::pair<std::shared_ptr<Cards::Card>, int32_t>>();
    };
    services.IsInfinite = [](const std::string& spell) {
        auto infinite = ::ServiceLocator<Rewards::Timed::InfiniteSpellController>::Service();
        return infinite != nullptr && infinite->IsActive(spell);
    };
    services.GiveSpellCard = [](const std::shared_ptr<Cards::Card>& card) {
        if (auto data = ::ServiceLocator<Player::PlayerDataController>::Service()) data->GiveSpellCard({card});
    };
    services.CardNameKey = [](const std::string& identifier) {
        auto provider = ::ServiceLocator<Cards::ICardProvider>::Service();
        // The card is created only to read its name key and is then dropped.
        std::shared_ptr<Cards::Card> card = provider ? provider->CreateCard(identifier, 1, 0) : nullptr;
        return card ? card->NameKey() : std::string();
    };
    services.ShowAdvisorText = [](const std::string& text, float period) {
        if (UI::GUIAdvisorCharacter* advisor = SceneAdvisor()) {
            advisor->SetText(text, period, UI::GUIAdvisorCharacter::Side::Right,
                             UI::GUIAdvisorCharacter::DEFAULT_CHARACTER, Engine::Vector3(0.0f, 0.0f, 0.0f));
        }
    };
    services.HideAdvisor = [] {
        if (UI::GUIAdvisorCharacter* advisor = SceneAdvisor()) advisor->ManualHide(true);
    };
    return services;
}

// An override replaces the full set rather than being merged with the located services. Members it
// leaves unset are skipped, as the actions here test each function before calling it.
SpellTutorialServices SpellTutorialServices::Current() { return Override() ? *Override() : FromServiceLocator(); }

// Passing nullopt goes back to the service locator.
void SpellTutorialServices::SetOverride(std::optional<SpellTutorialServices> services) {
    Override() = std::move(services);
}

// ---- spell selection ----

SpellTutorialAction::SpellTutorialAction() {
    // Listening starts at construction, so events can arrive before Enter. The handlers cope
    // because HideScreen returns without an overlay and HandleSpellCardSelected returns without a
    // play object. Both capture this, which is why Dispose clears them.
    m_subscriptions.Add<RunScreens::GUISpellSelectPopupClosed>(
        [this](const RunScreens::GUISpellSelectPopupClosed&) { HideScreen(); });
    m_subscriptions.Add<RunScreens::SpellCardSelectedEventArgs>(
        [this](const RunScreens::SpellCardSelectedEventArgs& e) { HandleSpellCardSelected(e.Identifier); });
}

SpellTutorialAction::~SpellTutorialAction() = default;

const PropertyTable& SpellTutorialAction::Properties() const {
    using A = SpellTutorialAction;
    static const PropertyTable table{Props::Text<A>("Spell", &A::Spell)};
    return table;
}

// Maps a spell to the scene object that marks it in the popup: "Chili" gives "Tutorial_Spell2".
// The match is exact, and a spell without a row throws, so a new tutorial spell needs a row here
// as well as its marker in the scene.
std::string SpellTutorialAction::SpellMarkerName(const std::string& spell) {
    static const std::array<std::pair<const char*, const char*>, 5> markers{{
        {"MagicDuck", "Tutorial_Spell0"},
        {"Blizzard", "Tutorial_Spell1"},
        {"Chili", "Tutorial_Spell2"},
        {"PigInflater", "Tutorial_Spell3"},
        {"AquilorCaller", "Tutorial_Spell4"},
    }};
    for (const auto& [name, marker] : markers) {
        if (spell == name) return marker;
    }
    throw Runtime::InvalidOperationException("Invalid spell " + spell);
}

// Throws for a spell that is not in the table, but gives null for a known one whose marker is not
// in the scene.
Engine::GameObject* SpellTutorialAction::GetSpellMarkerFomSpell(const std::string& spell) {
    return Engine::GameObject::Find(SpellMarkerName(spell));
}

void SpellTutorialAction::Enter(AutomationContext&) {
    const SpellTutorialServices services = SpellTutorialServices::Current();
    // Being listed is enough to count as owned, whatever the count: a spell listed with 0 cards
    // passes here and receives one further down.
    bool owned = false;
    if (services.OwnedSpells) {
        for (const auto& [card, count] : services.OwnedSpells()) {
            if (card && card->CardTemplateIdentifier() == Spell) owned = true;
        }
    }
    // A spell that is currently infinite needs no lesson, so the popup stays as it is.
    if (!owned || (services.IsInfinite && services.IsInfinite(Spell))) return;
    auto* popup = Engine::Object::FindObjectOfType<RunScreens::GUISpellSelectPopup>();
    if (popup == nullptr) return;
    // An unknown spell fails here, before the popup is restricted: the player keeps a usable popup.
    const std::string markerName = SpellMarkerName(Spell);
    // Must be set before GiveSpellCardIfNeeded, which refreshes the popup through this reference.
    m_popup = Engine::Ref<RunScreens::GUISpellSelectPopup>(popup);

    // The ready button stays off until HandleSpellCardSelected turns it on, so the player has to
    // pick the spell first.
    popup->ReadyButtonEnabled(false);
    popup->DisableAllButSpell(Spell);
    GiveSpellCardIfNeeded(services);
    CreateScreen();
    // The popup's own tutorial mode depends on the marker alone, while the pointer needs the
    // overlay too. The advisor is hidden even when no overlay could be made.
    if (Engine::GameObject* marker = Engine::GameObject::Find(markerName)) {
        popup->SetSelectCard(markerName);
        popup->SetTutorial(true);
        if (Tutorials::GUITutorialScreen* screen = m_screen.Get()) {
            screen->SetIsSpellSelectTutorial(true);
            screen->PlacePointerAtTransform(marker->Transform(), 45.0f, PointerAnimationState::Tap, 1.0f, true, true);
        }
        HideAdvisorOf(services);
    }
    // Until this is first set, HandleSpellCardSelected ignores selections.
    m_playObject = Engine::GameObject::Find(kPlayObjectName);
}

// The reference is stored even when null, so later steps test it and go on without an overlay.
void SpellTutorialAction::CreateScreen() {
    Tutorials::GUITutorialScreen* screen = TutorialScreenAction::NewScreen();
    m_screen = Engine::Ref<Tutorials::GUITutorialScreen>(screen);
    if (screen != nullptr) screen->Init(false, true, 0.0f, false);
}

void SpellTutorialAction::GiveSpellCardIfNeeded(const SpellTutorialServices& services) {
    if (!services.OwnedSpells) return;
    for (const auto& [card, count] : services.OwnedSpells()) {
        if (!card || card->CardTemplateIdentifier() != Spell) continue;
        // With a count of 0 one card is given and the popup refreshed to take it in; with 3
        // nothing is given. Either way the search stops at the first match.
        if (count < 1 && services.GiveSpellCard) {
            services.GiveSpellCard(card);
            if (RunScreens::GUISpellSelectPopup* popup = m_popup.Get()) popup->UpdateConsumables();
        }
        return;
    }
}

void SpellTutorialAction::HandleSpellCardSelected(const std::string& identifier) {
    Engine::GameObject* play = m_playObject.Get();
    if (play == nullptr) return;
    // The picked spell is locked against further selection and the ready button opens. The pointer
    // then moves from the spell to the play button.
    if (RunScreens::GUISpellSelectPopup* popup = m_popup.Get()) {
        popup->SetSpellSelectable(identifier, false);
        popup->ReadyButtonEnabled(true);
    }
    if (Tutorials::GUITutorialScreen* screen = m_screen.Get()) {
        screen->PlacePointerAtTransform(play->Transform(), 45.0f, PointerAnimationState::Tap, 1.0f, true, false);
    }
}

// Called both when the popup closes and from Dispose. Clearing the reference at the end makes the
// second call return at once.
void SpellTutorialAction::HideScreen() {
    Tutorials::GUITutorialScreen* screen = m_screen.Get();
    if (screen == nullptr) return;
    if (RunScreens::GUISpellSelectPopup* popup = m_popup.Get()) popup->SetTutorial(false);
    screen->SetIsSpellSelectTutorial(false);
    screen->DestroyScreen();
    m_screen = {};
}

void SpellTutorialAction::Dispose(bool disposing) {
    // Subscriptions go first, so nothing sent during the teardown can come back into this action.
    m_subscriptions.Clear();
    HideScreen();
    AutomationAction::Dispose(disposing);
}

// ---- spell swap ----

TutorialSpellSwapAction::TutorialSpellSwapAction() { RegisterHandlersFromCtor(); }

const PropertyTable& TutorialSpellSwapAction::Properties() const {
    using A = TutorialSpellSwapAction;
    // Extends the screen step's properties with this step's own, once for all instances.
    // AdvisorTimeout is kept as text and turned into a number in Enter.
    static const PropertyTable table = [] {
        PropertyTable properties = ScreenProperties();
        properties.push_back(Props::Text<A>("Spell", &A::Spell));
        properties.push_back(Props::Text<A>("SpellSwapLocator", &A::SpellSwapLocator));
        properties.push_back(Props::Text<A>("AdvisorTimeout", &A::AdvisorTimeout));
        properties.push_back(Props::Bool<A>("DisableSwapAfterFirstSwap", &A::DisableSwapAfterFirstSwap));
        return properties;
    }();
    return table;
}

// These handlers live from construction until disposal, unlike those of RegisterHandlers, which
// Exit removes. A shootable attached before Enter is therefore still handled, and a shot fired
// after the step has finished still lifts the restriction on the hand.
void TutorialSpellSwapAction::RegisterHandlersFromCtor() {
    m_ctorSubscriptions.Add<Run::ShootableFiredEventArgs>(
        [this](const Run::ShootableFiredEventArgs&) { HandleShootableFired(); });
    m_ctorSubscriptions.Add<Run::ActivateSlingshotEventArgs>(
        [this](const Run::ActivateSlingshotEventArgs&) { HandleSlingshotActivated(); });
    m_ctorSubscriptions.Add<GameStates::PauseEventArgs>(
        [this](const GameStates::PauseEventArgs& e) { HandleGamePause(e.IsPaused); });
    m_ctorSubscriptions.Add<Run::ShootableAttachedEventArgs>(
        [this](const Run::ShootableAttachedEventArgs& e) { HandleShootableAttached(e.Shootable); });
}

// Clears both groups, so the popup handlers go as well when Exit has not run.
void TutorialSpellSwapAction::RemoveHandlersInDispose() {
    m_ctorSubscriptions.Clear();
    m_popupSubscriptions.Clear();
}

bool TutorialSpellSwapAction::UseSpellSwap() const { return UseSpellSwapOf(SpellTutorialServices::Current()); }

void TutorialSpellSwapAction::HideAdvisor() const { HideAdvisorOf(SpellTutorialServices::Current()); }

// With swapping off the popup events do not matter and the first shot ends the step. With swapping
// on, closing the replace popup ends it.
void TutorialSpellSwapAction::RegisterHandlers() {
    if (!UseSpellSwap()) return;
    m_popupSubscriptions.Add<RunScreens::GUISpellSelectPopupClosed>(
        [this](const RunScreens::GUISpellSelectPopupClosed&) { HandleSpellSelectPopupClosed(); });
    m_popupSubscriptions.Add<GameStates::ReplaceWithSpellToggledEventArgs>(
        [this](const GameStates::ReplaceWithSpellToggledEventArgs& e) { HandleReplaceSpellToggled(e.Enabled); });
    m_popupSubscriptions.Add<RunScreens::SpellReplacePurchaseEventArgs>(
        [this](const RunScreens::SpellReplacePurchaseEventArgs&) { HandleSpellSwaped(); });
}

void TutorialSpellSwapAction::RemoveHandlers() { m_popupSubscriptions.Clear(); }

void TutorialSpellSwapAction::Enter(AutomationContext& context) {
    TutorialScreenAction::Enter(context);
    RegisterHandlers();
    float timeout = 0.0f;
    // Parsed with the invariant culture, so "2.5" means the same in every locale. Text that is not
    // a number leaves the timeout at its earlier value.
    if (Runtime::TryParseFloat(AdvisorTimeout, Runtime::CultureInfo::InvariantCulture(), Runtime::NumberStyles::Float,
                               timeout)) {
        m_timeout = timeout;
    }
    m_hand = Engine::Ref<Run::Hand>(SceneHand());
    Engine::GameObject* locator = SceneObjectOf(GetContextValue(context, SpellSwapLocator));
    // The pointer needs swapping to be on, a locator in the context and an overlay; if one is
    // missing, the step still goes on without it.
    if (UseSpellSwap() && locator != nullptr) {
        if (Tutorials::GUITutorialScreen* screen = Screen()) {
            screen->PlacePointerAtTransform(locator->Transform(), 40.0f, PointerAnimationState::Tap, 1.0f, true, false);
        }
    }
    // Sent whether or not a pointer was placed.
    Run::BusSubscriptions::Send(RunScreens::SpellSwapTutorialEnteredEventArgs{});
}

void TutorialSpellSwapAction::HandleShootableAttached(Run::Shootable* shootable) {
    // At most one shootable is disabled this way: the flag set below turns later ones away.
    if (shootable == nullptr || !UseSpellSwap() || m_shootableDisabled) return;
    // Case is ignored, so "blizzard" matches "Blizzard". The taught spell stays usable; a
    // shootable without a card has an empty identifier and so is disabled like other birds.
    if (Runtime::Equals(SpellTutorialActionsCardIdentifierOf(shootable), Spell,
                        Runtime::StringComparison::InvariantCultureIgnoreCase))
        return;
    shootable->SetInputDisabled(true);
    m_disabledShootable = Engine::Ref<Run::Shootable>(shootable);
    m_shootableDisabled = true;
}

void TutorialSpellSwapAction::HandleReplaceSpellToggled(bool opened) {
    // Opening leads on into the popup. Closing, handled below, completes the lesson: swapping is
    // turned off, the hand accepts only the taught spell, and the next Update reports the step
    // finished.
    if (opened) {
        AfterUserHasEnteredSpellReplaceScreen();
        return;
    }
    Run::BusSubscriptions::Send(RunScreens::SpellSwapEnabledEventArgs{false});
    if (Run::Hand* hand = m_hand.Get()) hand->SetSelectableCard(Spell);
    m_isDone = true;
    const SpellTutorialServices services = SpellTutorialServices::Current();
    // When no name key is found the message is still shown, with an empty name in it.
    const std::string nameKey = services.CardNameKey ? services.CardNameKey(Spell) : std::string();
    const std::string text = Engine::Widgets::Localization::Format(
        kAdvisorMessage, nameKey.empty() ? std::string() : Engine::Widgets::Localization::Get(nameKey));
    if (services.ShowAdvisorText) services.ShowAdvisorText(text, m_timeout);
}

void TutorialSpellSwapAction::AfterUserHasEnteredSpellReplaceScreen() {
    auto* popup = Engine::Object::FindObjectOfType<RunScreens::GUIReplaceCardWithSpell>();
    // Stored even when null, so that a later purchase event finds no popup and does nothing.
    m_popup = Engine::Ref<RunScreens::GUIReplaceCardWithSpell>(popup);
    if (popup == nullptr) return;
    popup->SetupForTutorial(Spell);
    // Asking for the swap button also disables the other one, which leaves the player a single way
    // forward. AfterUserHasSwappedSpell repeats this for the confirm button.
    Engine::Transform* button =
        popup->GetNextButtonForTutorialAndDisableTheOther(Tezra::Tutorials::SpellTutorialStep::SwapSpell);
    if (Tutorials::GUITutorialScreen* screen = Screen()) {
        screen->PlacePointerAtTransform(button, 10.0f, PointerAnimationState::Tap, 1.0f, true, false);
    }
}

void TutorialSpellSwapAction::HandleSpellSwaped() { AfterUserHasSwappedSpell(); }

// Relies on the popup reference taken when the replace screen opened; without it the pointer stays
// where it was.
void TutorialSpellSwapAction::AfterUserHasSwappedSpell() {
    RunScreens::GUIReplaceCardWithSpell* popup = m_popup.Get();
    if (popup == nullptr) return;
    Engine::Transform* button =
        popup->GetNextButtonForTutorialAndDisableTheOther(Tezra::Tutorials::SpellTutorialStep::Confirm);
    if (Tutorials::GUITutorialScreen* screen = Screen()) {
        screen->PlacePointerAtTransform(button, 10.0f, PointerAnimationState::Tap, 1.0f, true, false);
    }
}

// Removes the overlay only; the step itself goes on until its done flag is set.
void TutorialSpellSwapAction::HandleSpellSelectPopupClosed() { DestroyScreen(); }

// A shot ends the step only when swapping is off, but it frees the hand in both cases. It also
// turns swapping back on after the replace popup's closing turned it off, unless the plan asks for
// a single swap.
void TutorialSpellSwapAction::HandleShootableFired() {
    if (!UseSpellSwap()) m_isDone = true;
    if (Run::Hand* hand = m_hand.Get()) hand->ClearSelectableCards();
    if (!DisableSwapAfterFirstSwap) Run::BusSubscriptions::Send(RunScreens::SpellSwapEnabledEventArgs{true});
}

void TutorialSpellSwapAction::HandleSlingshotActivated() { HideAdvisor(); }

// Resuming does not bring the advisor back.
void TutorialSpellSwapAction::HandleGamePause(bool paused) {
    if (paused) HideAdvisor();
}

// Handlers only set the flag, so the step finishes at the next Update, not inside the event.
AutomationAction::Status TutorialSpellSwapAction::Update(float, AutomationContext&) {
    return m_isDone ? Status::Finished : Status::InProgress;
}

// Leaves the constructor's handlers in place for the shot that follows.
void TutorialSpellSwapAction::Exit(AutomationContext&) { RemoveHandlers(); }

// ---- context and spell pile ----

void SpellSwapContextAction::Enter(AutomationContext& context) {
    // Both the flag and its opposite are stored because an Invoke's Condition names a single flag:
    // with swapping on, "UseSpellSwap" is true and "NotUseSpellSwap" false, so a plan can hold one
    // branch for each case.
    const bool use = UseSpellSwapOf(SpellTutorialServices::Current());
    context.Set("UseSpellSwap", AutomationValue{use});
    context.Set("NotUseSpellSwap", AutomationValue{!use});
}

const PropertyTable& TutorialInitSpellAction::Properties() const {
    using A = TutorialInitSpellAction;
    static const PropertyTable table{Props::Text<A>("Spell", &A::Spell)};
    return table;
}

void TutorialInitSpellAction::Enter(AutomationContext& context) {
    // Spell is evaluated through the context first, and a result that is not a string ends the
    // action without touching the deck.
    const AutomationValue value = context.Evaluate(Spell);
    const std::string* name = std::get_if<std::string>(&value);
    if (name == nullptr) return;
    auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    // Outside a run, or in one without a dealer, there is nothing to prepare and the action does
    // nothing.
    Run::IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    Cardgame::ICardDealer* dealer = run != nullptr ? run->CardDealer() : nullptr;
    if (dealer == nullptr) return;
    // Only a card already in the discard pile is brought back; when none has that name, the deck
    // stays unchanged.
    if (Run::CardPtr card = dealer->GetDiscardedCardByName(*name)) dealer->AddCardFromDiscardPile(card);
}

}  // namespace Brask::Tezra::StartScreen
