/*
 * Turns the card row into the home screen's version, with cages on locked birds, notification
 * badges, a deck indicator on the last card and the pet beside it. Its Init fills in the start
 * screen services and then runs GUIFlock::Init, which calls back into the RecreateCards,
 * CreateCard and InitContent overrides here. A click on an unlocked card opens the deck popup;
 * once that closes, the row is rebuilt, the flock power updated and a deck change event sent. The
 * row also publishes itself through the service locator as Offers::IStartScreenFlock until it is
 * destroyed.
 */
#include "profile_screens/profile_popup/GUIStartScreenFlock.h"

#include <exception>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "flock/birds/GUIBirdCage.h"
#include "flock/deck/DeckChangedEvent.h"
#include "game/deck/views/CardVisual.h"
#include "player/sections/flock/cards/Card.h"
#include "profile/profile_popup/GUIPlayerProfile.h"
#include "profile_screens/profile_popup/PlayerProfileFlock.h"
#include "runtime/tasks/FireAndForget.h"
#include "social/ports/pet/HomeHatchling.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Profile {

StartScreenFlockServices DefaultStartScreenFlockServices(StartScreenFlockServices services);

namespace {

// The offers' view of the row; it asks nothing once the row is gone.
class LocatedStartScreenFlock final : public Offers::IStartScreenFlock {
public:
    explicit LocatedStartScreenFlock(GUIStartScreenFlock* flock) : m_flock(flock) {}
    void ShowDeckPopup() override {
        if (GUIStartScreenFlock* flock = m_flock.Get()) flock->ShowDeckPopup();
    }
    void RecreateCards() override {
        if (GUIStartScreenFlock* flock = m_flock.Get()) flock->RecreateCards();
    }

private:
    Engine::Ref<GUIStartScreenFlock> m_flock;
};

}  // namespace

// Runs on every Init, but fields already filled are kept, so only those still empty are looked up
// again.
void GUIStartScreenFlock::ResolveStartScreenServices() {
    m_startScreen = DefaultStartScreenFlockServices(std::move(m_startScreen));
}

void GUIStartScreenFlock::Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<Player::TEZRAUser> user,
                               bool isNotPlayerProfile, std::optional<HatchlingStatusResponse> hatchling,
                               GUIPlayerProfile* flockPowerUpdater) {
    // Stored before the shared Init runs. The entries without this parameter leave the previous
    // updater in place.
    m_flockPowerUpdater = flockPowerUpdater;
    Init(std::move(layer), std::move(user), isNotPlayerProfile, std::move(hatchling));
}

// Every way in (the start screen's, the home panel's) sets up the row's own services first.
void GUIStartScreenFlock::Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<Player::TEZRAUser> user,
                               bool isNotPlayerProfile, std::optional<HatchlingStatusResponse> hatchling) {
    // Must precede GUIFlock::Init, which creates the cards and content: with m_startScreen still
    // empty, cards would get no badges and the pet would count as locked.
    ResolveStartScreenServices();
    GUIFlock::Init(std::move(layer), std::move(user), isNotPlayerProfile, std::move(hatchling));
    // Registered on the first Init only; later ones reuse the same object, which reaches the row
    // through its ref.
    if (!m_located) {
        m_located = std::make_shared<LocatedStartScreenFlock>(this);
        ::ServiceLocator<Offers::IStartScreenFlock>::SetService(m_located);
    }
}

// Asks the pet on the home screen for its state and shows the local player's row with it. Without
// a pet component, or with a negative level such as -1, the status stays empty and the bonuses are
// computed without a pet.
void GUIStartScreenFlock::Init(std::shared_ptr<UI::UIInteractionLayer> layer, GUIPlayerProfile* flockPowerUpdater) {
    std::optional<HatchlingStatusResponse> status;
    if (auto* pet = dynamic_cast<Social::PetPorts::IHomeHatchling*>(m_startScreenHatchling.Get())) {
        const IGUIFlock::HatchlingStatus home = pet->HomeHatchlingStatus();
        if (home.Level >= 0) {
            status.emplace();
            status->Level = home.Level;
            status->State = home.State;
        }
    }
    Init(std::move(layer), nullptr, false, std::move(status), flockPowerUpdater);
}

std::vector<std::string> GUIStartScreenFlock::GetCardIds() {
    // The start screen sets the source (deck order first, then the other birds); without one the
    // deck alone is shown.
    return Services().DeckBirdIds ? Services().DeckBirdIds(nullptr) : std::vector<std::string>{};
}

std::vector<IGUIFlock::Card> GUIStartScreenFlock::RecreateCards() {
    // The presenters were made for badge views on the old cards, so they are released before the
    // base class destroys those cards.
    m_cardBadges.clear();
    std::vector<Card> cards = GUIFlock::RecreateCards();
    // The old indicator hung below a card that has just been destroyed, so it may already be gone,
    // in which case the ref gives null.
    if (Engine::GameObject* old = m_deckIndicator.Get()) Engine::Object::Destroy(old);
    m_deckIndicator = nullptr;
    // This is the last card that was made, not the last slot: with 3 cards on 5 slots the
    // indicator goes on the third.
    Flock::CardButton* last = m_cardButtons.empty() ? nullptr : m_cardButtons.back().Get();
    Engine::GameObject* indicatorTemplate = m_deckIndicatorTemplate.Get();
    if (last == nullptr || indicatorTemplate == nullptr) return cards;
    Flock::ICardButtonVisual* visual = last->CardVisual();
    // Prefers the visual's panel as parent and falls back to the button's own transform when there
    // is no visual or it has no panel.
    Engine::Transform* parent =
        visual != nullptr && visual->PanelTransform() != nullptr ? visual->PanelTransform() : last->Transform();
    Engine::GameObject* indicator = Engine::Object::Instantiate(indicatorTemplate, parent, false);
    // Switches the copy on even if the template is kept inactive in the scene.
    indicator->SetActive(true);
    m_deckIndicator = indicator;
    if (last->Locked() && m_startScreen.SetDeckIndicatorLocked) m_startScreen.SetDeckIndicatorLocked(indicator);
    return cards;
}

Flock::CardButton* GUIStartScreenFlock::CreateCard(int32_t index, const std::string& birdId,
                                                   std::shared_ptr<UI::UIInteractionLayer> layer, int32_t renderQueue) {
    // The base class does the making and recording; this override only decorates the result, so a
    // null button is passed on untouched.
    Flock::CardButton* button = GUIFlock::CreateCard(index, birdId, std::move(layer), renderQueue);
    if (button == nullptr) return nullptr;
    Flock::ICardButtonVisual* visual = button->CardVisual();
    if (button->Locked()) {
        // The cage's queue is offset from this card's own, so cages keep the same spacing along
        // the row as the cards do.
        if (visual != nullptr) visual->CreateCage(renderQueue + CAGE_EXTRA_RENDER_QUEUE);
        button->Lock();
    }
    if (visual != nullptr) visual->SetTokenAmountVisible(false);
    button->AnimateButtonScale({CARD_PRESSED_SCALE, CARD_PRESSED_SCALE, CARD_PRESSED_SCALE});
    Engine::GameObject* visualObject = visual != nullptr ? visual->VisualObject() : nullptr;
    auto* cardView = visualObject != nullptr ? visualObject->GetComponent<Run::CardVisual>() : nullptr;
    // Each step of this chain passes null along, so a card whose visual lacks a Run::CardVisual or
    // a badge view simply goes without a badge.
    UI::INotificationBadgeView* badge = cardView != nullptr ? cardView->NotificationBadge() : nullptr;
    if (badge != nullptr && m_startScreen.CreateCardBadge) {
        if (std::shared_ptr<UI::INotificationBadgePresenter> presenter = m_startScreen.CreateCardBadge(badge, birdId)) {
            presenter->UpdateVisibility(true);
            // The list holds the presenters for as long as the cards are shown; RecreateCards and
            // OnDestroy empty it.
            m_cardBadges.push_back(std::move(presenter));
        }
    }
    return button;
}

// Called from GUIFlock::Init after the cards exist. The gate is asked on each Init, so a pet
// unlocked in the meantime appears at the next one.
void GUIStartScreenFlock::InitContent() {
    auto* pet = dynamic_cast<Social::PetPorts::IHomeHatchling*>(m_startScreenHatchling.Get());
    // A missing service counts as locked: the pet is hidden and its buttons get no click delegate.
    const bool unlocked = m_startScreen.IsHatchlingUnlocked && m_startScreen.IsHatchlingUnlocked();
    if (!unlocked) {
        if (pet != nullptr) pet->HideHomeHatchling();
        return;
    }
    // Both buttons lead to the same popup, and either may be absent from the scene.
    for (UI::GUI::Button* button : {m_slingShotButton.Get(), m_hatchlingButton.Get()})
        if (button != nullptr)
            button->SetClickDelegate(
                Layer(), [this] { return OpenHatchlingPopup(); }, nullptr);
    if (pet != nullptr) pet->InitHomeHatchling();
}

void GUIStartScreenFlock::SetHatchlingVisible(bool visible) {
    auto* pet = dynamic_cast<Social::PetPorts::IHomeHatchling*>(m_startScreenHatchling.Get());
    if (pet == nullptr) return;
    if (visible) pet->ShowHomeHatchling();
    else pet->HideHomeHatchling();
}

// The returned operation ends when the pet's screens have closed. The pet is hidden for that time
// and shown again on every path, including the one where nothing can be opened.
std::shared_ptr<UI::UIOperation> GUIStartScreenFlock::OpenHatchlingPopup() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    SetHatchlingVisible(false);
    if (!m_startScreen.OpenHatchling) {
        Engine::Debug::LogError("[GUIStartScreenFlock] The pet's screens cannot be opened.");
        SetHatchlingVisible(true);
        operation->MarkAsFinished();
        return operation;
    }
    // The coroutine takes its data as parameters instead of captures, because the lambda object
    // dies at the end of this statement while parameters are kept in the coroutine's frame.
    Runtime::Forget([](Engine::Ref<GUIStartScreenFlock> self, Runtime::Task<void> closed,
                       std::shared_ptr<UI::AsyncOperation> done) -> Runtime::Task<void> {
        try {
            co_await std::move(closed);
        } catch (...) {
            // The exception is logged and goes no further, so the lines below still show the pet
            // and finish the operation.
            Engine::Debug::LogException(std::current_exception());
        }
        if (GUIStartScreenFlock* flock = self.Get()) flock->SetHatchlingVisible(true);
        // Done even when the row is gone, since whoever waits on the operation would otherwise
        // never continue.
        done->MarkAsFinished();
    }(Engine::Ref<GUIStartScreenFlock>(this), m_startScreen.OpenHatchling(Transform()), operation));
    return operation;
}

void GUIStartScreenFlock::OnCardClicked(Flock::CardButton* button,
                                        Flock::CardButton::ButtonPressedEventArgs& eventArgs) {
    if (!IsCardInteractionEnabled() || button == nullptr) return;
    // A locked card only asks for its unlock information and adds no operation, so the click has
    // nothing to wait for.
    if (button->Locked()) {
        if (button->CardData() && m_startScreen.ShowUnlockInformation)
            m_startScreen.ShowUnlockInformation(button->CardData()->CardTemplateIdentifier());
        return;
    }
    // Added to the event before the popup starts, so the press counts as unfinished until the
    // popup has closed and the row has been refreshed.
    std::shared_ptr<UI::AsyncOperation> operation = eventArgs.AddNewAsyncOperation();
    Runtime::Forget([](Runtime::Task<void> shown, std::shared_ptr<UI::AsyncOperation> done) -> Runtime::Task<void> {
        try {
            co_await std::move(shown);
        } catch (...) {
            // The operation is finished before the exception travels on to Forget, so a failed
            // popup does not leave the button waiting.
            done->MarkAsFinished();
            throw;
        }
        done->MarkAsFinished();
    }(ShowDeckPopupAsync(), operation));
}

void GUIStartScreenFlock::ShowDeckPopup() { Runtime::Forget(ShowDeckPopupAsync()); }

Runtime::Task<void> GUIStartScreenFlock::ShowDeckPopupAsync() {
    // The row can be destroyed while the popup is open, so the ref is taken before the wait, and
    // afterwards members are reached only through what it returns.
    Engine::Ref<GUIStartScreenFlock> self(this);
    if (!m_startScreen.ShowDeckPopup) {
        Engine::Debug::LogError("[GUIStartScreenFlock] The deck popup cannot be opened.");
        co_return;
    }
    Runtime::Task<void> shown = m_startScreen.ShowDeckPopup();
    co_await shown;
    GUIStartScreenFlock* flock = self.Get();
    if (flock == nullptr) co_return;
    // The virtual call rebuilds badges and deck indicator too. The flock power and the event come
    // after it, so listeners hear of the change once the row already shows the new deck.
    flock->RecreateCards();
    if (GUIPlayerProfile* updater = flock->m_flockPowerUpdater.Get()) updater->UpdateFlockPower();
    if (flock->Services().Events) flock->Services().Events->Send(BuildYourDeck::DeckChangedEventArgs{});
}

void GUIStartScreenFlock::OnDestroy() {
    // The service is cleared only while it is still this row's object; if another row has
    // registered itself since, that registration stays.
    if (m_located && ::ServiceLocator<Offers::IStartScreenFlock>::Service() == m_located)
        ::ServiceLocator<Offers::IStartScreenFlock>::SetService(nullptr);
    m_located.reset();
    m_cardBadges.clear();
    GUIFlock::OnDestroy();
}

// Registers the two concrete rows by name; GUIFlock has pure virtual methods and cannot be created
// itself.
void RegisterFlockRowComponents() {
    Engine::ComponentRegistry::Register<GUIStartScreenFlock>("GUIStartScreenFlock");
    Engine::ComponentRegistry::Register<PlayerProfileFlock>("PlayerProfileFlock");
}

}  // namespace Brask::Tezra::Profile
