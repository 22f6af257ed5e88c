/*
 * Runs a paid exchange of a hand card for a spell drawn from the discard pile. The presenter holds
 * the price, the payment and the offered spell, and reaches the widgets through the view interface
 * that the popup class implements. Control runs from the launcher through the popup's Init to the
 * presenter's Open, then through any number of button presses, and ends with OnLeaving and
 * TearDown. OnLeaving settles the outcome once, while TearDown releases what Open took. The
 * presenter's current spell and running total carry the result from the presses to the leaving
 * report.
 */
#include "game/screens/in_run/ReplaceCardWithSpellPopup.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/deck/views/CardVisual.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UI.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {

// Only stores its arguments. The view is held by reference and must outlive the presenter. Until
// Open supplies a dealer, a press merely disables the replace button.
ReplaceCardWithSpellPopupPresenter::ReplaceCardWithSpellPopupPresenter(IReplaceCardWithSpellPopupView& view,
                                                                       InGameActionServices services)
    : m_view(view), m_services(std::move(services)) {}

// Covers a popup destroyed without an explicit TearDown; after an explicit one, the m_tornDown
// flag makes this call do nothing.
ReplaceCardWithSpellPopupPresenter::~ReplaceCardWithSpellPopupPresenter() { TearDown(); }

void ReplaceCardWithSpellPopupPresenter::Open(std::shared_ptr<Cards::Card> handCard, Cardgame::ICardDealer* dealer) {
    m_handCard = std::move(handCard);
    m_cardDealer = dealer;
    // An empty list makes every swap free; it is not replaced by the built-in prices.
    m_prices = m_services.TweakData ? m_services.TweakData->SwapSpellCosts
                                    : Configuration::TweakDataConfiguration().SwapSpellCosts;
    // The opening price is the one for zero completed swaps. After a counted swap the price
    // follows the dealer's own count.
    m_cost = UpdateCost(0);
    m_view.SetBackButtonLabel(m_services.Text("Replace-Spell-Popup-Button-Cancel"));
    RefreshCost();
    // The bar reference is kept because TearDown must remove the dependency registered here under
    // the same key, this presenter.
    if (m_services.GemsBar) m_gemsBar = m_services.GemsBar();
    if (Profile::IInfoBarView* bar = m_gemsBar.Get()) bar->AddDependency(this, true);
    // The callback captures the events service rather than the presenter, so sending the toggled
    // event needs no presenter state.
    m_toggled.Take([events = m_services.Events](bool enabled) {
        if (events) events->Send(GameStates::ReplaceWithSpellToggledEventArgs{enabled});
    });
}

// Despite its name it changes nothing: it looks a price up in m_prices, and callers store the
// result in m_cost themselves.
int32_t ReplaceCardWithSpellPopupPresenter::UpdateCost(int32_t numberOfSpellSwapsCompleted) const {
    return PriceForUse(m_prices, numberOfSpellSwapsCompleted);
}

// Exactly one label shows: at a cost of 20 the price label appears with 20, at a cost of 0 the
// free label appears instead.
void ReplaceCardWithSpellPopupPresenter::RefreshCost() { m_view.ShowCost(m_cost != 0, m_cost == 0, m_cost); }

// Call after Open, which would otherwise overwrite the zero cost with the first list price. The
// spell name is not cleared after a press, so later presses stay forced and free too.
void ReplaceCardWithSpellPopupPresenter::SetupForTutorial(const std::string& spell) {
    m_nextSpellReplaceWillAlwaysBe = spell;
    m_cost = 0;
    RefreshCost();
}

// Hides both the price and the free label, since no further swap is on offer. The back button is
// left alone, so the player can still leave.
void ReplaceCardWithSpellPopupPresenter::DisableFurtherSwaps() {
    m_view.EnableReplaceButton(false);
    m_view.ShowCost(false, false, m_cost);
}

// Runs in a fixed order: choose the spell, take the gems, record the spending, update the price,
// then show the card. The returned operation is finished here on the early exits without a spell,
// and by Swap after a successful exchange; when payment fails it is handed to OpenGemShop.
std::shared_ptr<UI::UIOperation> ReplaceCardWithSpellPopupPresenter::OnReplaceCardPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (m_cardDealer == nullptr) {
        DisableFurtherSwaps();
        operation->MarkAsFinished();
        return operation;
    }
    const bool forced = !m_nextSpellReplaceWillAlwaysBe.empty();
    // The spell is settled before anything is charged: no proposal, no payment.
    std::shared_ptr<Cards::Card> proposal;
    if (forced) {
        proposal = m_cardDealer->GetDiscardedCardByName(m_nextSpellReplaceWillAlwaysBe);
    } else {
        // A spell kept from a press that could not be paid comes first, so a retry after the shop
        // offers the same spell instead of drawing again. The spell on display is passed along so
        // that the draw can leave it out.
        proposal = m_pendingProposal ? m_pendingProposal
                                     : m_cardDealer->GetRandomWeightedSpellFromDiscardPile(m_currentSpellReplacement);
    }
    m_pendingProposal = nullptr;
    // A spell shown by an earlier press stays on display and is still reported on leaving; only
    // further swaps are cut off.
    if (!proposal) {
        Engine::Debug::LogWarning("[GUIReplaceCardWithSpell] No spell in the discard pile to offer.");
        DisableFurtherSwaps();
        operation->MarkAsFinished();
        return operation;
    }
    // Starting from Success lets a free swap through without any player service. With a price
    // above zero, a missing player service counts as a failed payment.
    Player::PurchaseStatus status = Player::PurchaseStatus::Success;
    if (m_cost > 0) {
        status = m_services.Player
                     ? m_services.Player->RequestGemWithdrawal(m_cost, Player::InventoryChangeType::CardSwap, "")
                     : Player::PurchaseStatus::Failed;
    }
    if (status != Player::PurchaseStatus::Success) {
        // Restores the proposal cleared above. A forced spell needs no keeping, as it is fetched
        // by name on each press.
        if (!forced) m_pendingProposal = proposal;
        OpenGemShop(m_services, Shop::IAPScreenEntryPointType::BuyMoreSpellsScreen, operation);
        return operation;
    }
    // Must run before the price is updated below, because m_cost still holds what this swap was
    // charged.
    RecordGemsSpent(m_services, "CardSwap", m_cost);
    m_view.SetBackButtonLabel(m_services.Text("Replace-Spell-Popup-Button-Accept"));
    m_cardDealer->OnCardDiscarded(m_handCard);
    if (m_services.Events) m_services.Events->Send(SpellReplacePurchaseEventArgs{});
    // A tutorial swap adds nothing to the total or the dealer's count, and its price stays zero.
    // For a normal first swap at 10 gems, the total goes from 0 to 10 and the dealer's count from
    // 0 to 1, then UpdateCost(1) gives the next price. The total has to grow before m_cost is
    // replaced.
    if (!forced) {
        m_currentTotalCostIncludingAllReswaps += m_cost;
        m_cardDealer->SetNumberOfSpellSwapsCompleted(m_cardDealer->NumberOfSpellSwapsCompleted() + 1);
        m_cost = UpdateCost(m_cardDealer->NumberOfSpellSwapsCompleted());
        RefreshCost();
    }
    if (forced) {
        CreateSpellCard(std::move(proposal));
    } else {
        CreateRandomSpellCard(std::move(proposal));
    }
    // Without a host no coroutine can run, so the operation finishes at once, with no wait.
    if (Engine::Behaviour* host = m_view.RoutineHost()) {
        host->StartCoroutine(Swap(operation, forced));
    } else {
        operation->MarkAsFinished();
    }
    return operation;
}

// Sets m_cardReplaced together with the spell; OnLeaving needs both to report a purchase rather
// than return the hand card.
void ReplaceCardWithSpellPopupPresenter::CreateRandomSpellCard(std::shared_ptr<Cards::Card> spell) {
    m_cardReplaced = true;
    m_view.HideBorrowedCard();
    m_currentSpellReplacement = std::move(spell);
    m_view.ShowOfferedCard(m_currentSpellReplacement, true);
}

void ReplaceCardWithSpellPopupPresenter::CreateSpellCard(std::shared_ptr<Cards::Card> spell) {
    m_cardReplaced = true;
    m_view.HideBorrowedCard();
    m_currentSpellReplacement = std::move(spell);
    m_view.ShowOfferedCard(m_currentSpellReplacement, false);
}

// The operation is taken by value so that the coroutine keeps it alive across the wait. Only after
// it finishes is the dealer asked whether another swap is allowed; tutorial swaps skip that
// question.
Engine::Routine ReplaceCardWithSpellPopupPresenter::Swap(std::shared_ptr<UI::AsyncOperation> operation, bool forced) {
    co_yield Engine::WaitForSecondsRealtime(kSwapDuration);
    operation->MarkAsFinished();
    if (!forced && m_cardDealer != nullptr && !m_cardDealer->CanRetrySpellSwap()) DisableFurtherSwaps();
}

// The m_left flag limits this to one outcome, however often back is pressed. After swaps paid at
// 10 and 20 gems it reports the last spell with a total of 30; the hand card then stays hidden.
void ReplaceCardWithSpellPopupPresenter::OnLeaving() {
    if (m_left) return;
    m_left = true;
    if (m_cardReplaced && m_currentSpellReplacement) {
        m_replacedCard.Raise(m_currentSpellReplacement->CardTemplateIdentifier(),
                             m_currentTotalCostIncludingAllReswaps);
        return;
    }
    if (m_services.Events) m_services.Events->Send(ReturnCardFromSpellScreenEventArgs{});
    m_view.ReturnBorrowedCard();
}

// Reached from both the popup's TearDown and the destructor, so the flag keeps the releases from
// running twice. It does not touch the view.
void ReplaceCardWithSpellPopupPresenter::TearDown() {
    if (m_tornDown) return;
    m_tornDown = true;
    m_toggled.Release();
    if (Profile::IInfoBarView* bar = m_gemsBar.Get()) bar->RemoveDependency(this, true);
    m_gemsBar = nullptr;
}

GUIReplaceCardWithSpell::GUIReplaceCardWithSpell() = default;

GUIReplaceCardWithSpell::~GUIReplaceCardWithSpell() = default;

// The context's values are copied out first because the context is moved into the base Init. A
// context of another type, or none, gives services from the locator and no card or dealer.
void GUIReplaceCardWithSpell::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    auto* own = dynamic_cast<InitContext*>(context.get());
    InGameActionServices services = own && own->Services ? *own->Services : InGameActionServices::FromServiceLocator();
    Run::CardVisual* visual = own ? own->CardVisual : nullptr;
    Cardgame::ICardDealer* dealer = own ? own->CardDealer : nullptr;
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    m_presenter = std::make_unique<ReplaceCardWithSpellPopupPresenter>(*this, services);
    m_cardVisualInHandToReplace = visual;
    if (visual != nullptr) {
        if (Flock::BorrowCardFromOtherPanel* borrower = m_borrowCard.Get()) borrower->BorrowCard(visual, "CardMoving");
    }
    // The delegate reads m_presenter at press time, so the presenter has to exist before the
    // button can be clicked.
    if (auto* replace = m_replaceButton.Get()) {
        replace->SetClickDelegate(
            GetInteractionLayer(), [this] { return m_presenter->OnReplaceCardPressed(); }, GetUICoordinator());
    }
    m_presenter->Open(visual ? visual->Card : nullptr, dealer);
}

// The outcome is settled before the base class begins closing, so the report or the card's return
// does not wait for the animation.
std::shared_ptr<UI::UIOperation> GUIReplaceCardWithSpell::BackAfterTween() {
    if (m_presenter) m_presenter->OnLeaving();
    return UI::GUIFullscreenPopup::BackAfterTween();
}

// Closed is raised last, once the presenter and the base class have released their parts, because
// listeners may drop their handle to the popup in response.
void GUIReplaceCardWithSpell::TearDown() {
    if (m_presenter) m_presenter->TearDown();
    UI::GUIFullscreenPopup::TearDown();
    m_closed.Raise();
}

void GUIReplaceCardWithSpell::SetupForTutorial(const std::string& spellUserWillDraw) {
    if (m_presenter) m_presenter->SetupForTutorial(spellUserWillDraw);
}

Engine::Transform* GUIReplaceCardWithSpell::GetNextButtonForTutorialAndDisableTheOther(
    Tutorials::SpellTutorialStep step) {
    SetBlockAndroidBackButton(true);
    UI::GUI::Button* back = BackButton();
    UI::GUI::Button* replace = m_replaceButton.Get();
    switch (step) {
        case Tutorials::SpellTutorialStep::SwapSpell:
            if (back != nullptr) back->SetEnabled(false);
            return replace != nullptr ? replace->Transform() : nullptr;
        case Tutorials::SpellTutorialStep::Confirm:
            // Back is enabled again here because the SwapSpell step turned it off.
            if (back != nullptr) back->SetEnabled(true);
            if (replace != nullptr) replace->SetEnabled(false);
            ShowCost(false, false, 0);
            return back != nullptr ? back->Transform() : nullptr;
        default:
            return nullptr;
    }
}

Runtime::EventSource<std::string, int32_t>& GUIReplaceCardWithSpell::ReplacedCard() {
    if (!m_presenter) throw Runtime::InvalidOperationException("The replace card with spell popup is not initialised.");
    return m_presenter->ReplacedCard();
}

void GUIReplaceCardWithSpell::SetBackButtonLabel(const std::string& text) {
    if (auto* label = m_backButtonLabel.Get()) label->SetText(text);
}

void GUIReplaceCardWithSpell::ShowCost(bool costShown, bool freeShown, int32_t cost) {
    if (auto* label = m_costLabel.Get()) {
        label->GameObject()->SetActive(costShown);
        // The text is written only when the label is shown, so hiding it ignores the cost
        // argument.
        if (costShown) label->SetText(Runtime::Format("{0}", cost));
    }
    if (Engine::GameObject* free = m_freeLabel.Get()) free->SetActive(freeShown);
}

void GUIReplaceCardWithSpell::EnableReplaceButton(bool enable) {
    if (auto* button = m_replaceButton.Get()) button->SetEnabled(enable);
}

void GUIReplaceCardWithSpell::HideBorrowedCard() {
    // Deactivated rather than destroyed: the view belongs to the hand, and ReturnBorrowedCard can
    // activate it again.
    if (Run::CardVisual* visual = m_cardVisualInHandToReplace.Get()) visual->GameObject()->SetActive(false);
}

void GUIReplaceCardWithSpell::ReturnBorrowedCard() {
    Run::CardVisual* visual = m_cardVisualInHandToReplace.Get();
    if (visual == nullptr) return;
    visual->GameObject()->SetActive(true);
    if (Flock::BorrowCardFromOtherPanel* borrower = m_borrowCard.Get()) borrower->ReturnCard("CardMoving");
}

void GUIReplaceCardWithSpell::ShowOfferedCard(const std::shared_ptr<Cards::Card>& card, bool withEffect) {
    // The previous view goes first, so at most one offered card is on display even when the new
    // one cannot be created. In that case the error is logged and the swap still stands.
    if (Engine::GameObject* previous = m_currentSpellReplacementCardVisual.Get()) Engine::GameObject::Destroy(previous);
    m_currentSpellReplacementCardVisual = nullptr;
    Engine::Transform* locator = m_spellCardLocator.Get();
    if (locator == nullptr) return;
    Run::CardVisual* view = nullptr;
    try {
        view = UI::UI::Create<Run::CardVisual>(locator);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[GUIReplaceCardWithSpell] The card view could not be created: " + error.Message());
    }
    if (view != nullptr) {
        m_currentSpellReplacementCardVisual = view->GameObject();
        view->Reset();
        Run::CardVisual::Context context;
        context.Card = card;
        context.RenderQueue = m_renderQueue;
        view->Init(context, true);
    }
    if (!withEffect) return;
    if (Engine::GameObject* effect = m_replacementCardEffect.Get()) {
        Engine::GameObject* copy = Engine::Object::Instantiate(effect, Transform());
        // The copy is parented to the popup rather than to the locator, so it must be given the
        // locator's position explicitly.
        copy->Transform()->SetPosition(locator->Position());
        copy->Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
}

// Returns null when there is no popup stack or the popup cannot be shown, so callers must check
// the result.
std::shared_ptr<Run::IReplaceCardWithSpellPopup> ReplaceCardWithSpellPopupLauncher::Show(
    Run::CardVisual* selectedCardVisual, Cardgame::ICardDealer* cardDealer) {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[GUIReplaceCardWithSpell] No popup stack to show the popup on.");
        return nullptr;
    }
    GUIReplaceCardWithSpell* popup = nullptr;
    try {
        popup = stack->Show<GUIReplaceCardWithSpell>(
            std::make_shared<GUIReplaceCardWithSpell::InitContext>(selectedCardVisual, cardDealer));
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[GUIReplaceCardWithSpell] The popup could not be shown: " + error.Message());
    }
    // The handle below has an empty owner: it is non-null but has a use count of zero. Copies
    // neither delete the popup nor keep it alive, so none may be used after the popup's object is
    // destroyed.
    if (popup == nullptr) return nullptr;
    // The popup's object owns it; the hand lets go of this handle when Closed is raised.
    return std::shared_ptr<Run::IReplaceCardWithSpellPopup>(std::shared_ptr<void>(), popup);
}

}  // namespace Brask::Tezra::RunScreens
