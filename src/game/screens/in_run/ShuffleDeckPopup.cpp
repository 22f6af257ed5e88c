/*
 * Runs the flow of a paid hand reshuffle. The popup builds the presenter in Init and passes shows,
 * closes and tear-down on to it, while the presenter reaches the widgets through the view
 * interface. Paying is left to the base class; Perform then receives the gems paid and an
 * operation, and starts a coroutine that swaps the hand and finishes that operation at its end.
 * The shuffle count ties the parts together, since the base class reads it through Uses.
 */
#include "game/screens/in_run/ShuffleDeckPopup.h"

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/deck/hand/Hand.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/ports/progression/FreeUsage.h"
#include "game/run/IRun.h"
#include "game/run/RunProgress.h"
#include "game/run/hud/SpendConfirmationStrategies.h"
#include "game/screens/hud/ICardPanelHolder.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "runtime/text/Format.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {

namespace {

// The static holds a copy of the list, because the configuration it is read from is a temporary.
// The returned reference therefore stays valid for later callers.
const std::vector<int32_t>& BuiltInShuffleCosts() {
    static const std::vector<int32_t> costs = Configuration::TweakDataConfiguration().ShuffleCosts;
    return costs;
}

}  // namespace

// The view is kept as a reference and the holder as a raw pointer, so both must outlive their use
// here. The holder may be null, which leaves out the card panel steps.
ShuffleDeckPopupPresenter::ShuffleDeckPopupPresenter(IShuffleDeckPopupView& view, InGameActionServices services,
                                                     ICardPanelHolder* holder, int32_t shuffleCount, Settings settings)
    : PaidActionPresenter(view, std::move(services),
                          Action{Configuration::FreeUsageFeature::ShuffleDeck, Tutorials::InGameAction::ShuffleDeck,
                                 "Reshuffle-Advisory", Player::InventoryChangeType::CardSwap, "CardSwap",
                                 Shop::IAPScreenEntryPointType::ShuffleDeck, "ShuffleCosts", "GUIShuffleDeck"}),
      m_view(view),
      m_cardPanelHolder(holder),
      m_settings(settings),
      m_shuffleCount(shuffleCount) {}

ShuffleDeckPopupPresenter::~ShuffleDeckPopupPresenter() {
    Detach();
    TearDown();
}

void ShuffleDeckPopupPresenter::Open() {
    // Live tweak data wins when it is there. The built-in costs are passed a second time as the
    // separate second argument, whichever list came first.
    OpenPayment(m_services.TweakData ? m_services.TweakData->ShuffleCosts : BuiltInShuffleCosts(),
                BuiltInShuffleCosts());
    if (m_cardPanelHolder != nullptr) {
        m_cardPanelHolder->SetRenderQueueForSlots(m_settings.CardsStartRenderQueue, m_settings.StepsBetweenCards);
        m_cardPanelHolder->MoveToPanel(m_view.CardPanelParent());
    }
    // The callback captures the events pointer by value instead of this, so it does not depend on
    // the presenter's members when it runs.
    m_toggled.Take([events = m_services.Events](bool enabled) {
        if (events) events->Send(Run::ShuffleDeckToggledEventArgs{enabled});
    });
    m_view.SetShuffleLabel(m_services.Text("Shuffle-Deck-Popup-Shuffle-Button-Text"));
}

std::shared_ptr<Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase>
ShuffleDeckPopupPresenter::ConfirmationStrategy() const {
    return std::make_shared<Code::GUI::Popup::InGameAction::ShuffleDeck::ConfirmationStrategies::ShuffleDeckStrategy>();
}

// The coroutine needs a behaviour to run on. Without one the operation is finished at once and the
// count stays as it was, so that nothing waits on an operation that cannot end.
void ShuffleDeckPopupPresenter::Perform(std::shared_ptr<UI::AsyncOperation> operation, int32_t gemsPaid) {
    Engine::Behaviour* host = m_view.RoutineHost();
    if (host == nullptr) {
        operation->MarkAsFinished();
        return;
    }
    host->StartCoroutine(Shuffle(std::move(operation), gemsPaid));
}

// Both buttons stay disabled across the two waits. With the default delay the operation finishes
// no sooner than 0.25 + 0.4 = 0.65 real seconds after the start.
Engine::Routine ShuffleDeckPopupPresenter::Shuffle(std::shared_ptr<UI::AsyncOperation> operation, int32_t gemsPaid) {
    m_shuffling = true;
    HideFreeUsageLabel();
    // Must come before UpdateCost below: opened with a count of 0, the popup has Uses at 1 by the
    // time the price is refreshed.
    ++m_shuffleCount;
    Run::IRun* run = m_services.CurrentRun;
    if (Run::RunProgress* progress = run ? run->RunProgress() : nullptr) progress->IncrementTimesShuffledDeck();
    m_view.EnableBackButton(false);
    m_view.EnableShuffleButton(false);
    if (m_services.Events) m_services.Events->Send(ShuffleDeckEventArgs{gemsPaid});
    SendGemsVisually(m_services);
    if (m_cardPanelHolder != nullptr) m_cardPanelHolder->PlayShuffleAnimation();
    co_yield Engine::WaitForSecondsRealtime(kDelayBeforeMulligan);
    // The hand is fetched after the wait, not before it, and a missing holder or hand skips just
    // the mulligan.
    if (Run::Hand* hand = m_cardPanelHolder ? m_cardPanelHolder->Hand() : nullptr)
        hand->Mulligan(kMulliganDrawingPause);
    Cardgame::ICardDealer* dealer = run ? run->CardDealer() : nullptr;
    if (m_cardPanelHolder != nullptr && dealer != nullptr) m_cardPanelHolder->FakeCardCount(dealer->CountCardsToDraw());
    co_yield Engine::WaitForSecondsRealtime(m_settings.DelayBetweenShuffles);
    FinishTutorialIfShowing();
    m_view.SetShuffleLabel(m_services.Text("Shuffle-Deck-Popup-Shuffle-Button-Text2"));
    m_view.EnableBackButton(true);
    m_view.EnableShuffleButton(true);
    m_shuffling = false;
    UpdateCost();
    operation->MarkAsFinished();
}

void ShuffleDeckPopupPresenter::OnClosing() {
    if (m_cardPanelHolder != nullptr) m_cardPanelHolder->MoveBack();
}

// Reached from the popup's TearDown and again from the destructor. The flag makes the second call
// do nothing, so payment, render queues and the toggled event are released once.
void ShuffleDeckPopupPresenter::TearDown() {
    if (m_tornDown) return;
    m_tornDown = true;
    ReleasePayment();
    if (m_cardPanelHolder != nullptr) m_cardPanelHolder->ResetRenderQueueForSlots();
    m_toggled.Release();
}

GUIShuffleDeck::GUIShuffleDeck() = default;
GUIShuffleDeck::~GUIShuffleDeck() = default;

void GUIShuffleDeck::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    // A context of another type, or none, gives null here; the popup then uses the service
    // locator, no holder and a count of 0.
    auto* own = dynamic_cast<InitContext*>(context.get());
    InGameActionServices services = own && own->Services ? *own->Services : InGameActionServices::FromServiceLocator();
    ICardPanelHolder* holder = own ? own->CardPanelHolder : nullptr;
    const int32_t count = own ? own->ShuffleCount : 0;
    // The context is moved away here, so everything needed from it has been copied into locals
    // above.
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    m_presenter = std::make_unique<ShuffleDeckPopupPresenter>(
        *this, services, holder, count,
        ShuffleDeckPopupPresenter::Settings{m_cardsStartRenderQueue, m_stepsBetweenCards, m_delayBetweenShuffles});
    if (auto* shuffle = m_shuffleButton.Get()) {
        shuffle->SetClickDelegate(
            GetInteractionLayer(), [this] { return m_presenter->OnShufflePressed(); }, GetUICoordinator());
    }
    m_presenter->Open();
}

void GUIShuffleDeck::OnFullVideoAdWatched() {
    if (!m_presenter) return;
    auto operation = m_presenter->PerformForVideo();
    // Only the tracking depends on a coordinator and a layer; the shuffle itself has already been
    // asked for above.
    if (auto coordinator = GetUICoordinator(); coordinator && GetInteractionLayer())
        coordinator->TrackOperation(*GetInteractionLayer(), operation);
}

void GUIShuffleDeck::Show(std::function<void()> onDone) {
    UI::GUIFullscreenPopup::Show(std::move(onDone));
    if (m_presenter) m_presenter->OnShown();
}

std::shared_ptr<UI::UIOperation> GUIShuffleDeck::BackAfterTween() {
    // The panel is handed back before the base class starts its own closing.
    if (m_presenter) m_presenter->OnClosing();
    return UI::GUIFullscreenPopup::BackAfterTween();
}

// The presenter is torn down but not destroyed, so the accessor still returns it afterwards.
void GUIShuffleDeck::TearDown() {
    UI::GUIFullscreenPopup::TearDown();
    if (m_presenter) m_presenter->TearDown();
}

void GUIShuffleDeck::ShowCost(bool shown, int32_t cost) { ShowGemCost(m_costLabel.Get(), shown, cost); }

void GUIShuffleDeck::ShowZeroCostIcon(bool shown) {
    if (Engine::GameObject* icon = m_zeroCostIcon.Get()) icon->SetActive(shown);
}

void GUIShuffleDeck::EnableShuffleButton(bool enable) {
    if (auto* button = m_shuffleButton.Get()) button->SetEnabled(enable);
}

void GUIShuffleDeck::EnableBackButton(bool enable) {
    if (auto* button = BackButton()) button->SetEnabled(enable);
}

void GUIShuffleDeck::SetShuffleLabel(const std::string& text) {
    if (auto* label = m_shuffleLabel.Get()) label->SetText(text);
}

Engine::Transform* GUIShuffleDeck::ShuffleButtonTransform() {
    auto* button = m_shuffleButton.Get();
    return button ? button->Transform() : nullptr;
}

}  // namespace Brask::Tezra::RunScreens
