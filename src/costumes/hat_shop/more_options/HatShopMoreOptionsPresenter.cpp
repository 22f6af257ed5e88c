/*
 * Turns the popup's clicks and the back key into a single MoreOptionsResult. Show fills the
 * widgets and hands out the task; the equip, upgrade and close handlers pass the m_closing gate
 * and end in CloseWith, which waits for the popup to leave before it completes the task. TearDown
 * completes it as well, so whichever comes first sets the answer. m_choice carries a choice
 * already made over to TearDown, and m_confirmingUpgrade holds off the back key and a second
 * upgrade while the purchase confirmation is open.
 */
#include "costumes/hat_shop/more_options/HatShopMoreOptionsPresenter.h"

#include <exception>

#include "bootstrap/commons/logging/KXDebug.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "costumes/CostumeController.h"
#include "costumes/evolution/purchase/IEvolutionDirectPurchase.h"
#include "costumes/hat_shop/more_options/HatShopMoreOptionsView.h"
#include "rewards/ports/costumes/CostumeEvolutionLocalizationHelper.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"

namespace Brask::Tezra::HatShop::MoreOptionsPopup {

namespace {

using ::Brask::Tezra::Commons::Logging::KXDebug;
using RewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;

}  // namespace

namespace Card {

HatShopMoreOptionsCardPresenter::HatShopMoreOptionsCardPresenter(
    HatShopMoreOptionsCardView* cardView, std::shared_ptr<::Brask::Tezra::Costumes::CostumeController> costumes)
    : m_cardView(cardView), m_costumes(std::move(costumes)) {}

void HatShopMoreOptionsCardPresenter::Init(const ::Brask::Tezra::Costumes::CostumePartId& hat) {
    m_hat = hat;
    if (HatShopMoreOptionsCardView* view = m_cardView.Get()) view->CreateMannequinHead(m_hat.BirdId);
    UpdateVisuals();
}

// Reads the worn state once, so the frame and the checkmark agree. With no card view, or after
// TearDown, it returns without drawing.
void HatShopMoreOptionsCardPresenter::UpdateVisuals() {
    HatShopMoreOptionsCardView* view = m_cardView.Get();
    if (view == nullptr || !m_costumes) return;
    IHatShopMoreOptionsCardView& card = *view;
    const bool worn = m_costumes->IsPartEquipped(m_hat);
    card.SetFrame(worn);
    card.SetCheckmark(worn);
    // The colour takes two lookups: the hat's SetId gives a tier id, and the tier id gives the
    // card colour.
    card.SetBackground(m_costumes->CardColorForTier(m_costumes->GetTierIdByCostumeName(m_hat.SetId)));
    card.RefreshMannequinCostume(m_hat, *m_costumes);
}

void HatShopMoreOptionsCardPresenter::TearDown() {
    m_cardView = nullptr;
    m_costumes.reset();
}

}  // namespace Card

HatShopMoreOptionsPresenter::HatShopMoreOptionsPresenter(
    HatShopMoreOptionsView* view, std::shared_ptr<Card::IHatShopMoreOptionsCardPresenter> cardPresenter,
    HatShopMoreOptionsServices services)
    : m_cardPresenter(std::move(cardPresenter)), m_view(view), m_services(std::move(services)) {
    // The checks come before the back-key registration, so a constructor that throws leaves no
    // handler behind. They test the members, because the card presenter and services parameters
    // have been moved from.
    if (view == nullptr) throw Runtime::ArgumentNullException("view");
    if (!m_cardPresenter) throw Runtime::ArgumentNullException("cardPresenter");
    if (!m_services.Costumes) throw Runtime::ArgumentNullException("Costumes");
    if (!m_services.EvolutionTexts) throw Runtime::ArgumentNullException("EvolutionTexts");
    if (!m_services.PurchaseData) throw Runtime::ArgumentNullException("PurchaseData");
    if (!m_services.PurchaseFactory) throw Runtime::ArgumentNullException("PurchaseFactory");
    if (!m_services.EventManager) throw Runtime::ArgumentNullException("EventManager");
    // The handler captures a bare this, so it must be removed before the presenter dies; both
    // TearDown and the destructor see to that.
    m_backKeyHandler = m_services.EventManager->RegisterHandler<GameStates::AndroidBackButtonPressedEventArgs>(
        [this](const GameStates::AndroidBackButtonPressedEventArgs& args) { OnBackKey(args); });
}

// Covers a presenter that is dropped without TearDown; after TearDown there is no key left and
// this does nothing.
HatShopMoreOptionsPresenter::~HatShopMoreOptionsPresenter() { RemoveBackKeyHandler(); }

void HatShopMoreOptionsPresenter::RemoveBackKeyHandler() {
    if (!m_backKeyHandler) return;
    const GameStates::EventHandlerKey key = *m_backKeyHandler;
    // The key is cleared before the removal, so a repeated call finds nothing to remove.
    m_backKeyHandler.reset();
    if (m_services.EventManager)
        m_services.EventManager->RemoveHandler<GameStates::AndroidBackButtonPressedEventArgs>(key);
}

void HatShopMoreOptionsPresenter::OnBackKey(const GameStates::AndroidBackButtonPressedEventArgs&) {
    // The purchase confirmation above answers the back key itself.
    if (m_confirmingUpgrade) return;
    // Removed before the close starts, so another back press during the tween does not come here.
    RemoveBackKeyHandler();
    Runtime::Task<void> close = OnCloseButtonClick();
    (void)close;
}

Runtime::Task<MoreOptionsResult> HatShopMoreOptionsPresenter::Show(::Brask::Tezra::Costumes::CostumePartId hat) {
    m_hat = std::move(hat);
    HatShopMoreOptionsView* view = m_view.Get();
    if (view == nullptr) throw Runtime::InvalidOperationException("The more-options popup is gone");
    IHatShopMoreOptionsView& shown = *view;
    shown.Show();
    shown.SetHeaderText(m_services.EvolutionTexts->GetEvolutionName(m_hat));
    const bool worn = m_services.Costumes->IsPartEquipped(m_hat);
    // One of the two labels shows: a worn hat gives worn = true, which hides Equip and shows
    // Unequip. Both states share one button, so OnEquipButtonClick looks up the worn state again.
    shown.SetEquipButtonVisibility(!worn);
    shown.SetUnequipButtonVisibility(worn);
    m_cardPresenter->Init(m_hat);
    // The task is still pending here; Show does not wait for the choice.
    return m_result.Task();
}

// TrySetResult lets the first answer stand and ignores later ones, so CloseWith and TearDown may
// both call this.
void HatShopMoreOptionsPresenter::Complete(MoreOptionsResult result) { m_result.TrySetResult(result); }

Runtime::Task<void> HatShopMoreOptionsPresenter::CloseWith(MoreOptionsResult result) {
    // Closing destroys the view, which drops its pointer to the presenter; this one keeps the
    // presenter alive until the coroutine ends.
    auto self = shared_from_this();
    // Stored before the wait: if the view is destroyed in mid-tween after Equip was chosen,
    // TearDown answers Equip and not the default Close.
    m_choice = result;
    if (HatShopMoreOptionsView* view = m_view.Get()) {
        try {
            IHatShopMoreOptionsView& closing = *view;
            Runtime::Task<void> closed = closing.ClosePopup();
            co_await closed;
        } catch (const Runtime::OperationCanceledException&) {
            // Destroyed before the tween ended: gone all the same, and TearDown has answered.
        } catch (...) {
            KXDebug::LogError("[HatShopMoreOptions] Closing the popup failed: " +
                              Runtime::MessageOf(std::current_exception()));
        }
    }
    // Reached with no view and after a failed close too, so the caller is not left waiting.
    Complete(result);
}

Runtime::Task<void> HatShopMoreOptionsPresenter::OnEquipButtonClick() {
    if (m_closing) return Runtime::CompletedTask();
    // Set before the costume changes, so no other click or back press can start a second close.
    m_closing = true;
    MoreOptionsResult result = MoreOptionsResult::Equip;
    // Noted before the change, both to pick the direction and to compare with after a failure.
    const bool wasWorn = m_services.Costumes->IsPartEquipped(m_hat);
    try {
        if (wasWorn) {
            m_services.Costumes->Unequip(m_hat.BirdId);
            result = MoreOptionsResult::UnEquip;
        } else {
            m_services.Costumes->Equip(m_hat);
        }
    } catch (...) {
        // The popup still closes, so the caller gets its answer: what the hat's state now is.
        KXDebug::LogError("[HatShopMoreOptions] Wearing or taking off " + m_hat.ToString() +
                          " failed: " + Runtime::MessageOf(std::current_exception()));
        const bool worn = m_services.Costumes->IsPartEquipped(m_hat);
        // For a hat not worn before, a failed Equip that changed nothing gives false == false and
        // answers Close; one that failed after the hat went on gives worn = true and answers
        // Equip.
        result =
            worn == wasWorn ? MoreOptionsResult::Close : (worn ? MoreOptionsResult::Equip : MoreOptionsResult::UnEquip);
    }
    return CloseWith(result);
}

Runtime::Task<void> HatShopMoreOptionsPresenter::OnUpgradeButtonClick() {
    auto self = shared_from_this();
    if (m_closing || m_confirmingUpgrade) co_return;
    m_confirmingUpgrade = true;
    bool bought = false;
    try {
        // The price first: a hat that can't be upgraded makes no purchase popup.
        const int32_t price = m_services.PurchaseData->GetPrice(m_hat);
        std::shared_ptr<::Brask::Tezra::Costumes::Evolution::IEvolutionDirectPurchasePresenter> purchase =
            m_services.PurchaseFactory->CreatePurchasePresenter();
        Runtime::Task<bool> confirmation = purchase->ShowConfirmation(m_hat, price, RewardSource::HatShop);
        // While this waits, OnBackKey ignores the back key. If the price, the presenter or the
        // confirmation throws, bought stays false and the popup closes with Close.
        bought = co_await confirmation;
    } catch (...) {
        KXDebug::LogError("[HatShopMoreOptions] The upgrade of " + m_hat.ToString() +
                          " could not be offered: " + Runtime::MessageOf(std::current_exception()));
    }
    m_confirmingUpgrade = false;
    // Another handler may have begun closing during the wait; its result then stands and this one
    // leaves quietly.
    if (m_closing) co_return;
    m_closing = true;
    Runtime::Task<void> close = CloseWith(bought ? MoreOptionsResult::Upgrade : MoreOptionsResult::Close);
    co_await close;
}

Runtime::Task<void> HatShopMoreOptionsPresenter::OnCloseButtonClick() {
    if (m_closing) return Runtime::CompletedTask();
    m_closing = true;
    return CloseWith(MoreOptionsResult::Close);
}

void HatShopMoreOptionsPresenter::TearDown() {
    // Comes first because the removal needs the event manager, which is let go with the services
    // below.
    RemoveBackKeyHandler();
    // Still Close when nothing was chosen; has no effect if CloseWith has already answered.
    Complete(m_choice);
    if (m_cardPresenter) m_cardPresenter->TearDown();
    m_cardPresenter.reset();
    m_view = nullptr;
    m_services = {};
}

}  // namespace Brask::Tezra::HatShop::MoreOptionsPopup
