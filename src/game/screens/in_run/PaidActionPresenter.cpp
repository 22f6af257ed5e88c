/*
 * Prices one use of a run action, takes the payment and hands over to the derived class's Perform.
 * OpenPayment comes first, because it builds the price list and helper presenters that UpdateCost
 * and Purchase read. UpdateCost stores the price in m_cost, which Purchase shows for confirmation
 * and Pay withdraws. A single operation travels from Purchase through confirmation and payment to
 * Perform or the gem shop, so the button's caller can wait for the whole flow.
 */
#include "game/screens/in_run/PaidActionPresenter.h"

#include "backend/compliance/PaymentServicesAct.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "game/ports/progression/FreeUsage.h"
#include "player/controller/PlayerController.h"
#include "runtime/text/Format.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {

// Callbacks copy the shared m_self cell, not a bare pointer to the presenter, so the cell outlives
// it and can still be tested for null.
PaidActionPresenter::PaidActionPresenter(IPaidActionView& view, InGameActionServices services, Action action)
    : m_paidView(view),
      m_services(std::move(services)),
      m_action(std::move(action)),
      m_self(std::make_shared<PaidActionPresenter*>(this)) {}

PaidActionPresenter::~PaidActionPresenter() { Detach(); }

void PaidActionPresenter::OpenPayment(const std::vector<int32_t>& configured, const std::vector<int32_t>& builtIn) {
    if (m_services.FreeUsage)
        m_freeUsageLabelPresenter = m_services.FreeUsage->CreateLabelPresenter(m_paidView.FreeUsageLabel());
    if (m_services.Tutorials)
        m_tutorialPresenter = m_services.Tutorials->BuildPresenter(this, m_action.AdvisoryKey, m_action.TutorialAction);
    m_prices = CheckedPrices(configured, builtIn, m_action.PricesName.c_str());
    // Runs after the free-use presenter, tutorial presenter and prices are set, since it reads all
    // three. It also calls the virtual Uses, so a derived class must set its count before
    // OpenPayment.
    UpdateCost();
    if (m_services.GemsBar) m_gemsBar = m_services.GemsBar();
    if (Profile::IInfoBarView* bar = m_gemsBar.Get()) bar->AddDependency(this, true);
}

void PaidActionPresenter::OnShown() {
    if (m_tutorialPresenter && !m_tutorialPresenter->HasShownTutorial()) m_tutorialPresenter->StartTutorial();
}

bool PaidActionPresenter::IsFree() const {
    return m_freeUsageLabelPresenter && m_freeUsageLabelPresenter->IsFreeUsageStatusConsumable();
}

bool PaidActionPresenter::HasSeenTutorial() const {
    return !m_tutorialPresenter || m_tutorialPresenter->HasShownTutorial();
}

void PaidActionPresenter::UpdateCost() {
    const int32_t price = PriceForUse(m_prices, Uses());
    if (m_freeUsageLabelPresenter) {
        m_freeUsageLabelPresenter->UpdateFreeUsageStatus(m_action.Feature, [self = m_self] {
            if (*self != nullptr) (*self)->UpdateCost();
        });
    }
    const bool free = IsFree();
    m_cost = free ? 0 : price;
    const bool seen = HasSeenTutorial();
    // With a price of 20: after the tutorial the label shows 20; before it the label is hidden and
    // the zero-cost icon shows, though m_cost stays 20. A free use hides both.
    m_paidView.ShowCost(seen && m_cost != 0, m_cost);
    m_paidView.ShowZeroCostIcon(!free && (!seen || m_cost == 0));
}

std::shared_ptr<UI::UIOperation> PaidActionPresenter::Purchase() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (IsFree()) {
        // FreeUsage is non-null here: IsFree needs the label presenter, which OpenPayment creates
        // only from that service.
        if (auto controller = m_services.FreeUsage->Controller()) controller->ConsumeFreeUsage(m_action.Feature);
        Perform(operation, 0);
    } else if (HasSeenTutorial()) {
        auto pay = [self = m_self, operation] {
            if (*self != nullptr) {
                (*self)->Pay(operation);
            } else {
                // The presenter went away while the confirmation was open, so nothing is charged,
                // but the operation must still end for those waiting on it.
                operation->MarkAsFinished();
            }
        };
        if (m_services.Confirmation) {
            m_services.Confirmation->ShowConfirmation(operation, ConfirmationStrategy(), m_cost, pay, true, 0);
        } else {
            pay();
        }
    } else {
        // A missing tutorial presenter counts as seen, so the pointer is valid in this branch.
        // Marking it shown sends the next purchase down the confirmed path.
        m_tutorialPresenter->SetTutorialShown();
        Perform(operation, 0);
    }
    return operation;
}

std::shared_ptr<UI::AsyncOperation> PaidActionPresenter::PerformForVideo() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    Perform(operation, 0);
    return operation;
}

void PaidActionPresenter::Pay(std::shared_ptr<UI::AsyncOperation> operation) {
    Player::PurchaseStatus status = Player::PurchaseStatus::Failed;
    if (m_services.Player) {
        status = m_services.Player->RequestGemWithdrawal(m_cost, m_action.ChangeType, PurchaseDetails());
    } else {
        Engine::Debug::LogError("[" + m_action.LogTag + "] No player to pay with.");
    }
    // A missing player leaves the status at Failed, so it also leads to the gem shop, with no
    // spending recorded and no action performed.
    if (status != Player::PurchaseStatus::Success) {
        OpenGemShop(m_services, m_action.ShopEntry, std::move(operation));
        return;
    }
    RecordGemsSpent(m_services, m_action.SpentCategory, m_cost);
    Perform(std::move(operation), m_cost);
}

void PaidActionPresenter::ReleasePayment() {
    if (Profile::IInfoBarView* bar = m_gemsBar.Get()) bar->RemoveDependency(this, true);
    // Clearing the reference keeps a second call, such as tear-down followed by destruction, from
    // removing the dependency twice.
    m_gemsBar = nullptr;
    FinishTutorialIfShowing();
}

void PaidActionPresenter::FinishTutorialIfShowing() {
    if (m_tutorialPresenter && m_tutorialPresenter->IsShowingTutorial()) m_tutorialPresenter->FinishTutorial();
}

void PaidActionPresenter::HideFreeUsageLabel() {
    if (m_freeUsageLabelPresenter) m_freeUsageLabelPresenter->ForceHideLabel();
}

void ShowGemCost(Engine::Widgets::Label* label, bool shown, int32_t cost) {
    if (label == nullptr) return;
    label->GameObject()->SetActive(shown);
    if (shown) label->SetText(Runtime::Format("{0}", cost));
}

}  // namespace Brask::Tezra::RunScreens
