/*
 * Drives the piggy bank popup and its button from one controller: amounts, progress and prices
 * flow out to a view, presses and purchase results flow back in. Initialize stores a raw pointer
 * to the view and subscribes to the controller's purchase event, and Dispose undoes both, so
 * Dispose has to run before the view dies. A press on the popup disables buying and starts the
 * purchase; the result then arrives through the event, where both presenters react to it
 * separately.
 */
#include "store/billing/PiggyBankScreens.h"

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "player/controller/InventoryChange.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "store/billing/PiggyBank.h"

namespace Brask::Tezra::PiggyBank::UI {

using Player::PurchaseStatus;

PopupPresenter::PopupPresenter(std::shared_ptr<IPiggyBankController> controller,
                               std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                               std::function<int32_t()> claimDelivery)
    : m_controller(std::move(controller)),
      m_localization(std::move(localization)),
      m_claimDelivery(std::move(claimDelivery)) {
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
    if (!m_localization) throw Runtime::ArgumentNullException("localization");
    if (!m_claimDelivery) throw Runtime::ArgumentNullException("claimDelivery");
}

PopupPresenter::~PopupPresenter() = default;

// The empty test comes first, so a bank with 0 of 0 gems counts as EmptyBank and not as Full. With
// a maximum of 500, 0 gives EmptyBank, 120 gives FillingUp and 500 gives Full.
PopupPresenter::VisualState PopupPresenter::StateOf(int32_t collected, int32_t maximum) {
    if (collected == 0) return VisualState::EmptyBank;
    if (collected == maximum) return VisualState::Full;
    return VisualState::FillingUp;
}

void PopupPresenter::Initialize(IPiggyBankPopupView& view) {
    m_view = &view;
    // The handler captures a bare `this`, so the connection is kept in a member for Dispose to
    // cut. The view is stored beforehand because the handler ignores results while there is none.
    m_purchaseComplete = m_controller->OnPurchaseComplete().Subscribe(
        [this](PurchaseStatus status, int32_t gems) { OnPurchaseComplete(status, gems); });

    const int32_t collected = m_controller->GemsCollected();
    const int32_t maximum = m_controller->MaximumGems();
    const VisualState state = StateOf(collected, maximum);
    const float progress = m_controller->CollectionProgress();
    // The casts keep the fraction that integer division would drop; the maximum must not be zero.
    // With a minimum of 50 and a maximum of 200 the threshold is 0.25, which puts the line at 0.25
    // * 246 - 122 = -60.5. The amount container has its own scale: progress 0.5 puts it at 0.5 *
    // 240 - 128 = -8.
    const float threshold = static_cast<float>(m_controller->MinimumGems()) / static_cast<float>(maximum);
    view.SetProgressMeter(std::to_string(collected), progress, progress * 240.0f - 128.0f, threshold * 246.0f - 122.0f);
    view.SetPurchaseButtonEnabled(m_controller->IsBankPurchasable());
    view.SetPriceLabel(m_controller->Price());
    view.SetAnalyticsParameters(m_controller->AnalyticsIdentifier(), m_controller->AnalyticsLocation());

    std::string description;
    switch (state) {
        case VisualState::Full:
            view.SetSpeechBubbleFull(m_localization->Get(LocaKeys::Full));
            view.SetGemPilesFull();
            description = m_localization->Get(LocaKeys::DescriptionFull);
            view.TriggerBankFullAnimation();
            break;
        case VisualState::FillingUp:
            view.SetSpeechBubbleFeed(m_localization->Get(LocaKeys::Feed), "1",
                                     std::to_string(m_controller->GemsGainedPerStar()));
            view.SetGemPilesFillingUp();
            description = m_localization->Get(LocaKeys::DescriptionPurchasable);
            view.TriggerBankFillingUpAnimation();
            break;
        case VisualState::EmptyBank:
            view.SetSpeechBubbleFeed(m_localization->Get(LocaKeys::Feed), "1",
                                     std::to_string(m_controller->GemsGainedPerStar()));
            view.SetGemPilesEmpty();
            // Only this description takes a number, the minimum gems.
            description = m_localization->Format(LocaKeys::DescriptionLocked, {m_controller->MinimumGems()});
            view.TriggerBankEmptyAnimation();
            break;
    }
    // Waits until after the switch because the description is chosen there.
    view.SetMiscTexts(m_localization->Get(LocaKeys::Header), description,
                      m_localization->Format(LocaKeys::MaxGems, {maximum}));
}

void PopupPresenter::OnPressedPurchaseButton() {
    // Asks the controller again at the press, since the button's state dates from an earlier call.
    if (!m_controller->IsBankPurchasable()) return;
    // Disabled before Purchase, so that a failure reported during that call can enable the button
    // again; in the other order the disabling would come last and stick.
    if (m_view) m_view->SetPurchaseButtonEnabled(false);
    m_controller->Purchase();
}

void PopupPresenter::OnPurchaseComplete(PurchaseStatus status, int32_t) {
    // A result arriving after Dispose is dropped here, before the delivery is claimed.
    if (!m_view) return;
    switch (status) {
        case PurchaseStatus::Failed:
            m_view->SetAdvisorText(m_localization->Get(LocaKeys::PurchaseFailed), FailedAdvisorSeconds);
            m_view->SetPurchaseButtonEnabled(true);
            return;
        case PurchaseStatus::Success:
            // The gems shown are the delivery handed out now; a delivery shown already (at a start
            // in between) shows none.
            m_view->TriggerPurchaseAnimationAndClose(m_claimDelivery());
            return;
        case PurchaseStatus::Pending:
            // The store holds the purchase; it is delivered later and buying stays off meanwhile.
            m_view->SetAdvisorText(m_localization->Get(LocaKeys::PurchasePending), PendingAdvisorSeconds);
            return;
    }
    // Reached only by a value outside the three cases, since each of them returns.
    throw Runtime::InvalidOperationException("PiggyBank OnPurchaseComplete called with invalid PurchaseStatus");
}

void PopupPresenter::Dispose() {
    m_purchaseComplete.Disconnect();
    m_view = nullptr;
}

PiggyBankButtonPresenter::PiggyBankButtonPresenter(std::shared_ptr<IPiggyBankController> controller,
                                                   std::function<void()> openPopup)
    : m_controller(std::move(controller)), m_openPopup(std::move(openPopup)) {
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
    if (!m_openPopup) throw Runtime::ArgumentNullException("openPopup");
}

PiggyBankButtonPresenter::~PiggyBankButtonPresenter() = default;

void PiggyBankButtonPresenter::Initialize(IButtonView& view) {
    m_view = &view;
    // Needs the view stored above, because UpdateProgress uses the pointer without a check.
    UpdateProgress();
    // These are only switched on here; for a bank that is not full the view keeps its own starting
    // state.
    if (m_controller->IsBankFull()) {
        view.ToggleFullAnimation(true);
        view.ToggleNotificationBadge(true);
    }
    m_purchaseComplete = m_controller->OnPurchaseComplete().Subscribe(
        [this](PurchaseStatus status, int32_t gems) { OnPurchaseComplete(status, gems); });
}

void PiggyBankButtonPresenter::OnIconPressed() { m_openPopup(); }

void PiggyBankButtonPresenter::UpdateProgress() {
    m_view->UpdateGemsLabel(std::to_string(m_controller->GemsCollected()) + "/" +
                            std::to_string(m_controller->MaximumGems()));
    m_view->UpdateProgressBar(m_controller->CollectionProgress());
}

// Failed and pending results leave the button as it is. After a success the controller is asked
// afresh: the button either disappears with the feature or loses its full state and shows the
// current count.
void PiggyBankButtonPresenter::OnPurchaseComplete(PurchaseStatus status, int32_t) {
    if (status != PurchaseStatus::Success || !m_view) return;
    if (!m_controller->IsFeatureAvailable()) {
        m_view->SetHidden();
        return;
    }
    m_view->ToggleFullAnimation(false);
    m_view->ToggleNotificationBadge(false);
    UpdateProgress();
}

void PiggyBankButtonPresenter::Dispose() {
    m_purchaseComplete.Disconnect();
    m_view = nullptr;
}

}  // namespace Brask::Tezra::PiggyBank::UI
