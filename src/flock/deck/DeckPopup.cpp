/*
 * Lets the player exchange cards between the selected and the unselected row of a full-screen
 * popup. The factory makes the view on the popup stack, fills both grids and joins the parts. A
 * first press on an unlocked card marks it as pending, and the second resets the look or exchanges
 * the two. An exchange runs on screen first, then in the swapper's rows, and then the deck power
 * is shown anew. The repository is written only when the rows differ from those at the start. The
 * view keeps the presenter alive, while the callbacks hold it weakly and the cards by plain
 * pointer.
 */
#include "flock/deck/DeckPopup.h"

#include <algorithm>
#include <set>
#include <utility>

#include "bootstrap/commons/tick/TaskTimeWaiter.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/widgets/Label.h"
#include "flock/deck/BirdInfoPopup.h"
#include "flock/deck/CardViews.h"
#include "flock/ports/game/DeckCards.h"
#include "flock/ports/social/InfoPopups.h"
#include "flock/power/FlockPowerInfo.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Flock {

using BuildYourDeck::Card;

namespace {

// Used for the exception text: ids a and b give "a,b", and an empty list gives an empty text.
std::string JoinIds(const std::vector<Card>& cards) {
    std::string text;
    for (const auto& card : cards) text += (text.empty() ? "" : ",") + card.Id;
    return text;
}

bool Contains(const std::vector<Card>& cards, const Card& card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// Drops the bool result of the popup's ShowAsync, as the view's interface promises a plain task.
Runtime::Task<void> DeckPopupAwaitShown(Runtime::Task<bool> shown) { co_await shown; }

}  // namespace

// --- swapper ---

CardSelectionSwapper::CardSelectionSwapper(std::vector<Card> selected, std::vector<Card> unselected)
    : m_initialSelected(std::move(selected)), m_initialUnselected(std::move(unselected)) {
    // A duplicate is the same Id and Type anywhere in the two rows; the same Id with another Type
    // is allowed. Swap looks a card up by value, so a repeated card would leave its place unclear.
    std::vector<std::pair<std::string, int32_t>> distinct;
    for (const auto* row : {&m_initialSelected, &m_initialUnselected}) {
        for (const auto& card : *row) distinct.emplace_back(card.Id, static_cast<int32_t>(card.Type));
    }
    const size_t total = distinct.size();
    // std::unique removes only neighbours that are equal, so the pairs must be sorted first. Eight
    // cards with one repeated leave seven, and the difference from the total raises the exception.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() != total) {
        throw Runtime::ArgumentException("Selected list (" + JoinIds(m_initialSelected) + ") and unselected list (" +
                                         JoinIds(m_initialUnselected) + ") contain duplicate cards");
    }
    m_currentSelected = m_initialSelected;
    m_currentUnselected = m_initialUnselected;
}

bool CardSelectionSwapper::HasChanges() {
    // Looking at one row is enough: a card that moved across shows up in the unselected row as one
    // that was not there at first. From selected {A, B} and unselected {C, D}, swapping A and C
    // gives {A, D} and true; swapping them again gives false. An exchange within a row does not
    // count as a change.
    return std::any_of(m_currentUnselected.begin(), m_currentUnselected.end(),
                       [&](const Card& card) { return !Contains(m_initialUnselected, card); });
}

void CardSelectionSwapper::Swap(const Card& a, const Card& b) {
    // Searches the selected row first, then the unselected one, and returns the place itself so
    // that it can be overwritten.
    auto find = [this](const Card& card) -> Card* {
        for (auto* row : {&m_currentSelected, &m_currentUnselected}) {
            auto found = std::find(row->begin(), row->end(), card);
            if (found != row->end()) return &*found;
        }
        throw Runtime::ArgumentException("Can't find card with id " + card.Id);
    };
    // Both places are found before either is written, so an unknown card throws with the rows
    // unchanged. The arguments must not refer to elements of these rows, as the first write would
    // then change the value needed by the second.
    Card* placeOfA = find(a);
    Card* placeOfB = find(b);
    *placeOfA = b;
    *placeOfB = a;
}

CardSelectionSwapperFactory::CardSelectionSwapperFactory(
    std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> selected,
    std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> unselected)
    : m_selected(std::move(selected)), m_unselected(std::move(unselected)) {
    if (!m_selected) throw Runtime::ArgumentNullException("selected");
    if (!m_unselected) throw Runtime::ArgumentNullException("unselected");
}

std::shared_ptr<ICardSelectionSwapper> CardSelectionSwapperFactory::Create() {
    // Each call loads both decks anew, so the new swapper measures its changes against what the
    // repositories hold at that moment.
    return std::make_shared<CardSelectionSwapper>(m_selected->Load().Cards, m_unselected->Load().Cards);
}

// --- deck power ---

DeckPowerPresenter::DeckPowerPresenter(std::shared_ptr<IDeckPowerView> view,
                                       std::shared_ptr<BuildYourDeck::IDeckPowerCalculator> calculator,
                                       std::shared_ptr<Frameworks::Localization::ILocale> locale)
    : m_view(std::move(view)), m_calculator(std::move(calculator)), m_locale(std::move(locale)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_calculator) throw Runtime::ArgumentNullException("calculator");
}

void DeckPowerPresenter::UpdatePower(const std::vector<Card>& deck) {
    const int32_t power = m_calculator->CalculatePower(deck);
    // The locale is optional; without one the number is written by the current culture's format.
    m_view->SetDeckPower(m_locale ? m_locale->ConvertNumberToString(power)
                                  : Runtime::Format(Runtime::CultureInfo::CurrentCulture(), "{0:N0}", power));
}

// --- presenter ---

DeckPopupPresenter::DeckPopupPresenter(Parts parts) : m_parts(std::move(parts)), m_shown(Runtime::CompletedTask()) {
    // These five are used without a test later on. The configuration, the selected deck and the
    // launchers may be null, and each use of them checks first.
    if (!m_parts.View) throw Runtime::ArgumentNullException("view");
    if (!m_parts.Swapper) throw Runtime::ArgumentNullException("swapper");
    if (!m_parts.LockedCardHandler) throw Runtime::ArgumentNullException("lockedCardHandler");
    if (!m_parts.Presentation) throw Runtime::ArgumentNullException("presentation");
    if (!m_parts.DeckPowerPresenter) throw Runtime::ArgumentNullException("deckPowerPresenter");
}

// The power, the cards, the layout and the hidden cancel buttons are all set before the view is
// shown, so the popup opens already filled.
Runtime::Task<void> DeckPopupPresenter::Show() {
    m_parts.DeckPowerPresenter->UpdatePower(m_parts.Swapper->GetSelectedCards());
    m_parts.Presentation->ShowCards();
    m_parts.View->SetLayout(m_parts.Configuration ? m_parts.Configuration->GetConfiguration().PopupLayout
                                                  : BuildYourDeckConfiguration{}.PopupLayout);
    m_parts.View->SetActiveCancelOperationButtons(false);
    // The view keeps this presenter, so a strong capture in the view's own callback would make a
    // cycle that holds both.
    std::weak_ptr<DeckPopupPresenter> weak = weak_from_this();
    m_parts.View->SetFlockPowerInfoButtonCallback([weak]() -> Runtime::Task<void> {
        auto self = weak.lock();
        return self ? self->OnFlockPowerInfoPressed() : Runtime::CompletedTask();
    });
    m_shown = m_parts.View->Show();
    return m_shown;
}

Runtime::Task<void> DeckPopupPresenter::HandlePress(ICardPresenter& card) {
    auto self = shared_from_this();
    const Card pressed = card.GetCard();
    // A locked card goes to its own handler and leaves a pending selection as it was.
    if (self->m_parts.LockedCardHandler->IsCardLocked(pressed.Id)) {
        co_await self->m_parts.LockedCardHandler->HandleLockedCard(pressed);
        co_return;
    }
    co_await self->HandleUnlockedPress(card);
}

Runtime::Task<void> DeckPopupPresenter::HandleUnlockedPress(ICardPresenter& card) {
    auto self = shared_from_this();
    // First press: the cancel buttons appear at once, and the card becomes pending when its
    // selection animation has ended.
    if (self->m_pending == nullptr) {
        self->m_parts.View->SetActiveCancelOperationButtons(true);
        co_await self->m_parts.Presentation->ShowSelection(card);
        // A pointer without ownership; the presenter list in m_parts keeps the card presenters
        // alive.
        self->m_pending = &card;
        co_return;
    }
    ICardPresenter& pending = *self->m_pending;
    // A second press on the same card takes the selection back, with no change to the rows or the
    // power.
    if (&pending == &card) {
        co_await self->m_parts.Presentation->ShowReset();
    } else {
        co_await self->Exchange(pending, card);
    }
    // Cleared only after the animation, so the next press starts a new selection.
    self->m_pending = nullptr;
    self->m_parts.View->SetActiveCancelOperationButtons(false);
}

Runtime::Task<void> DeckPopupPresenter::Exchange(ICardPresenter& pending, ICardPresenter& card) {
    auto self = shared_from_this();
    // The rows are changed after the animation, because the lines below read the cards the
    // presenters show once it is over. If the pending one showed A and the pressed one B, they now
    // give B and A, and the swapper takes the pair in either order.
    co_await self->m_parts.Presentation->ShowSwap(pending, card);
    // The presenters now show each other's former card: exchanging those exchanges the pressed two.
    self->m_parts.Swapper->Swap(pending.GetCard(), card.GetCard());
    self->m_parts.DeckPowerPresenter->UpdatePower(self->m_parts.Swapper->GetSelectedCards());
}

Runtime::Task<void> DeckPopupPresenter::OnCancelOperationPressed() {
    auto self = shared_from_this();
    // With nothing pending there is no selected look to undo.
    if (self->m_pending == nullptr) co_return;
    co_await self->m_parts.Presentation->ShowReset();
    self->m_pending = nullptr;
    self->m_parts.View->SetActiveCancelOperationButtons(false);
}

Runtime::Task<void> DeckPopupPresenter::HandleInfoButtonPress(ICardPresenter& card) {
    // The launcher opens nothing for a bird outside its list (a locked card's).
    if (!m_parts.BirdInfoPopupLauncher) return Runtime::CompletedTask();
    // Opens the info by the id of the card shown now, so after an exchange it follows the new
    // card. A pending selection is not touched.
    return m_parts.BirdInfoPopupLauncher->Launch(card.GetCard().Id);
}

Runtime::Task<void> DeckPopupPresenter::ShowInfoPopup(bool isFirstTime) {
    if (!m_parts.DeckInfoPopupLauncher) return Runtime::CompletedTask();
    return m_parts.DeckInfoPopupLauncher->Launch(isFirstTime);
}

void DeckPopupPresenter::SaveIfChanged() {
    // Without a repository nothing is written. The deck is compared with the rows at the start,
    // not with the last save, so a later call with changes still in place saves again.
    if (!m_parts.SelectedDeck || !m_parts.Swapper->HasChanges()) return;
    m_parts.SelectedDeck->Save(BuildYourDeck::Deck{m_parts.Swapper->GetSelectedCards()});
}

Runtime::Task<void> DeckPopupPresenter::OnFlockPowerInfoPressed() {
    auto self = shared_from_this();
    // The save comes first, so the repository already holds the exchanged deck when the power info
    // popup opens.
    self->SaveIfChanged();
    if (self->m_parts.FlockPowerInfoPopupLauncher) co_await self->m_parts.FlockPowerInfoPopupLauncher->Launch(false);
}

Runtime::Task<void> DeckPopupPresenter::OnBackButtonPressed() {
    // Completed before the closing tween starts, so whoever waits on it can go on while the popup
    // is still moving out. The Try form lets a repeated press pass without an error.
    m_closing.TrySetResult();
    return m_parts.View->BackAfterTween();
}

// --- view ---

Runtime::Task<void> DeckPopupView::ShowPopupAsync() { return DeckPopupAwaitShown(UI::GUIPopup::ShowAsync()); }

void DeckPopupView::SetLayout(const std::string& layoutName) {
    // The popup's widgets are optional in this view: a missing switcher, button or label is
    // skipped.
    if (auto* switcher = m_layoutSwitcher.Get()) switcher->SetLayout(layoutName);
}

void DeckPopupView::SetActiveCancelOperationButtons(bool active) {
    for (auto& button : m_cancelButtons) {
        // Switches the whole game object, so an inactive cancel button is hidden and not merely
        // unpressable.
        if (auto* b = button.Get()) b->GameObject()->SetActive(active);
    }
}

void DeckPopupView::SetFlockPowerInfoButtonCallback(std::function<Runtime::Task<void>()> handler) {
    if (auto* button = m_flockPowerInfoButton.Get())
        button->SetClickAsyncDelegate(GetInteractionLayer(), std::move(handler), GetUICoordinator());
}

void DeckPopupView::SetPresenter(std::weak_ptr<IDeckPopupPresenter> presenter) {
    m_presenter = presenter;
    // Each callback captures the weak pointer and locks it at the press. Once the presenter is
    // gone, a press ends at once with a completed task.
    SetBackClickAsyncDelegate([presenter]() -> Runtime::Task<void> {
        auto p = presenter.lock();
        return p ? p->OnBackButtonPressed() : Runtime::CompletedTask();
    });
    if (auto* button = m_deckInfoButton.Get()) {
        button->SetClickAsyncDelegate(
            GetInteractionLayer(),
            [presenter]() -> Runtime::Task<void> {
                auto p = presenter.lock();
                return p ? p->ShowInfoPopup(false) : Runtime::CompletedTask();
            },
            GetUICoordinator());
    }
    for (auto& cancel : m_cancelButtons) {
        if (auto* button = cancel.Get()) {
            button->SetClickAsyncDelegate(
                GetInteractionLayer(),
                [presenter]() -> Runtime::Task<void> {
                    auto p = presenter.lock();
                    return p ? p->OnCancelOperationPressed() : Runtime::CompletedTask();
                },
                GetUICoordinator());
        }
    }
    // There is no pending card yet, so there is nothing to cancel.
    SetActiveCancelOperationButtons(false);
}

void DeckPopupView::SetDeckPower(const std::string& text) {
    if (auto* label = m_deckPowerLabel.Get()) label->SetText(text);
}

void DeckPopupView::OnDestroy() {
    m_presenter.reset();
    // Lets go of the presenter and the presentation that the factory gave to Keep, before the base
    // class tears down the popup.
    m_kept.clear();
    UI::GUIPopup::OnDestroy();
}

// --- factory ---

namespace {

// The view by handle: a view destroyed elsewhere reads empty and every call does nothing.
class DeckPopupViewHandle final : public IDeckPopupView, public IDeckPowerView, public IDeckPopupParams {
public:
    // One handle serves as popup view, power view and popup parameters, so the parts that share it
    // never hold the view directly.
    explicit DeckPopupViewHandle(DeckPopupView* view) : m_view(view) {}
    Runtime::Task<void> Show() override {
        return m_view.Get() ? m_view.Get()->ShowPopupAsync() : Runtime::CompletedTask();
    }
    Runtime::Task<void> BackAfterTween() override {
        return m_view.Get() ? m_view.Get()->BackAfterTweenAsync() : Runtime::CompletedTask();
    }
    void SetLayout(const std::string& name) override {
        if (auto* v = m_view.Get()) v->SetLayout(name);
    }
    void SetActiveCancelOperationButtons(bool active) override {
        if (auto* v = m_view.Get()) v->SetActiveCancelOperationButtons(active);
    }
    void SetFlockPowerInfoButtonCallback(std::function<Runtime::Task<void>()> handler) override {
        if (auto* v = m_view.Get()) v->SetFlockPowerInfoButtonCallback(std::move(handler));
    }
    void SetPresenter(std::weak_ptr<IDeckPopupPresenter> presenter) override {
        if (auto* v = m_view.Get()) v->SetPresenter(std::move(presenter));
    }
    void SetDeckPower(const std::string& text) override {
        if (auto* v = m_view.Get()) v->SetDeckPower(text);
    }
    // A view that is gone gives 0 here and 0.3 seconds for the swap delay below, so the controller
    // can still finish its sums and waits.
    int32_t GetRenderQueue() override { return m_view.Get() ? m_view.Get()->GetRenderQueue() : 0; }
    float DelayToTriggerSwapAnimationInSeconds() override {
        return m_view.Get() ? m_view.Get()->DelayToTriggerSwapAnimationInSeconds() : 0.3f;
    }

private:
    Engine::Ref<DeckPopupView> m_view;
};

}  // namespace

DeckPopupFactory::DeckPopupFactory(std::shared_ptr<UI::IUICore> uiCore,
                                   std::shared_ptr<GameStates::IEventManager> events)
    : m_uiCore(std::move(uiCore)), m_events(std::move(events)) {}

std::shared_ptr<IDeckPopup> DeckPopupFactory::Show(const DeckPopupFactoryParts& parts,
                                                   std::shared_ptr<ICardSelectionSwapper> swapper,
                                                   std::shared_ptr<ICardVisualModifier> cardVisualModifier) {
    // Checked before the view is made, so a missing argument leaves nothing on the stack.
    if (!swapper) throw Runtime::ArgumentNullException("swapper");
    if (!parts.LockedCardHandler) throw Runtime::ArgumentNullException("lockedCardHandler");
    if (!parts.DeckPowerCalculator) throw Runtime::ArgumentNullException("deckPowerCalculator");
    // A ui core given to the constructor wins over the registered service; the event manager and
    // the locale below are chosen the same way.
    auto uiCore = m_uiCore ? m_uiCore : ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) throw Runtime::InvalidOperationException("No full-screen popup stack for the deck popup.");
    DeckPopupView* view = stack->CreateAndInitButDontShow<DeckPopupView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The deck popup could not be made.");
    // Declared outside the try block for the catch to use. It is a handle because the view may
    // already be destroyed by the time of the cleanup.
    Engine::Ref<DeckPopupView> viewRef(view);
    try {
        // Throws for a missing holder object as well as for an object without the grid component,
        // so the calls below can use the result directly.
        auto holderOf = [](Engine::GameObject* object) {
            CardGridHolder* holder = object ? object->GetComponent<CardGridHolder>() : nullptr;
            if (holder == nullptr) throw Runtime::InvalidOperationException("The deck popup has no card grid.");
            return holder;
        };
        auto topFactory = holderOf(view->SelectedCardGridHolder())
                              ->CreateCardPresenterFactory(view->GetUICoordinator(), view->GetInteractionLayer());
        auto bottomFactory = holderOf(view->UnselectedCardGridHolder())
                                 ->CreateCardPresenterFactory(view->GetUICoordinator(), view->GetInteractionLayer());
        DeckPresentationController::Presenters top, bottom;
        const auto selected = swapper->GetSelectedCards();
        const auto unselected = swapper->GetUnselectedCards();
        // Indices start from 0 in each row, so the cards at the same place in the two rows share a
        // default render queue.
        for (size_t i = 0; i < selected.size(); ++i)
            top.push_back(topFactory->Create(selected[i], parts.CardVisualFactory, static_cast<int32_t>(i), false));
        for (size_t i = 0; i < unselected.size(); ++i)
            bottom.push_back(
                bottomFactory->Create(unselected[i], parts.CardVisualFactory, static_cast<int32_t>(i), false));
        auto handle = std::make_shared<DeckPopupViewHandle>(view);
        auto events = m_events ? m_events : ::ServiceLocator<GameStates::IEventManager>::Service();
        auto presentation = std::make_shared<DeckPresentationController>(
            top, bottom, parts.LockedCardHandler, std::make_shared<Commons::Tick::TaskTimeWaiter>(), handle,
            std::move(events), std::move(cardVisualModifier));

        DeckPopupPresenter::Parts presenterParts;
        presenterParts.View = handle;
        presenterParts.Swapper = swapper;
        presenterParts.LockedCardHandler = parts.LockedCardHandler;
        presenterParts.DeckInfoPopupLauncher = parts.InfoPopupLauncher;
        // A launcher given by the caller is used as it is; otherwise one is made from the caller's
        // context.
        presenterParts.FlockPowerInfoPopupLauncher =
            parts.FlockPowerInfoPopupLauncher
                ? parts.FlockPowerInfoPopupLauncher
                : BuildYourDeck::FlockPowerInfoPopupLauncherFactory::Create(parts.FlockPowerInfoContext);
        auto locale = parts.Locale ? parts.Locale : ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
        presenterParts.DeckPowerPresenter =
            std::make_shared<DeckPowerPresenter>(handle, parts.DeckPowerCalculator, std::move(locale));
        // Without a factory the launcher stays null, and the info buttons of the cards do nothing.
        if (parts.BirdInfoPopupFactory) {
            presenterParts.BirdInfoPopupLauncher =
                std::make_shared<BirdInfoPopupLauncher>(parts.BirdInfoPopupFactory, parts.BirdInfoCardIds);
        }
        presenterParts.Presentation = presentation;
        presenterParts.SelectedDeck = parts.SelectedDeck;
        presenterParts.Configuration = parts.Configuration;
        presenterParts.CardPresenters = top;
        presenterParts.CardPresenters.insert(presenterParts.CardPresenters.end(), bottom.begin(), bottom.end());
        auto presenter = std::make_shared<DeckPopupPresenter>(std::move(presenterParts));
        // The cards store a plain pointer, so the presenter must outlive their presses; the Keep
        // call below ties it to the view.
        for (const auto& card : top) card->SetCardPressHandler(presenter.get());
        for (const auto& card : bottom) card->SetCardPressHandler(presenter.get());
        view->SetPresenter(presenter);
        // The local shared pointers end with this method, so the view takes a share of the
        // presenter and the presentation for as long as it lives.
        view->Keep(presenter);
        view->Keep(presentation);
        // The opening is not awaited: the caller gets the presenter while the popup is still
        // coming in.
        Runtime::Forget(presenter->Show());
        return presenter;
    } catch (...) {
        // A popup that cannot be filled is not left on the stack.
        if (auto* made = viewRef.Get()) Engine::Object::Destroy(made->GameObject());
        // The caller still gets the first error after the cleanup.
        throw;
    }
}

void RegisterDeckPopupSceneComponents() {
    // The popup's grids and cards are components of their own, so registering the popup registers
    // them as well.
    RegisterDeckCardSceneComponents();
    Engine::ComponentRegistry::Register<DeckPopupView>("DeckPopupView");
    // Made by type from the template the UI configuration maps it to.
    (void)UI::TypeRef::Of<DeckPopupView>();
}

}  // namespace Brask::Tezra::Flock
