/*
 * Runs one pass purchase from the store flow to its visible end. Purchase awaits the flow, and
 * Finish picks the follow-up by status: a timed advisor message for pending or failed, the
 * hand-out for success. The caller gets the status only after that follow-up has completed. The
 * coroutines hold a shared pointer to the controller while suspended, so the controller must
 * itself be owned by a shared_ptr.
 */
#include "store/billing/VipPassPurchaseController.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "backend/config/PaymentControllerAdapter.h"
#include "player/ports/store/PaymentProduct.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardDictionaries.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseLedger.h"
#include "store/ports/season_pass/SeasonPassPurchase.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Payment {

namespace {
using RewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
}

// The checks run in a fixed order, so with several services missing the exception names the first
// one.
VipPassPurchaseController::VipPassPurchaseController(Services services) : m_services(std::move(services)) {
    if (!m_services.PaymentAdapter) throw Runtime::ArgumentNullException("paymentAdapter");
    if (!m_services.PurchaseFlow) throw Runtime::ArgumentNullException("purchaseFlow");
    if (!m_services.RewardFactory) throw Runtime::ArgumentNullException("rewardFactory");
    if (!m_services.RewardSystem) throw Runtime::ArgumentNullException("rewardSystem");
    if (!m_services.ProductIdProvider) throw Runtime::ArgumentNullException("productIdProvider");
    if (!m_services.PurchaseLedger) throw Runtime::ArgumentNullException("purchaseLedger");
    if (!m_services.Advisor) throw Runtime::ArgumentNullException("advisor");
    // The one optional service; replacing it lets a caller control how long messages stay up.
    if (!m_services.Wait) m_services.Wait = [](int32_t milliseconds) { return Runtime::Delay(milliseconds); };
}

std::string VipPassPurchaseController::Price() {
    std::shared_ptr<Store::PaymentProduct> product =
        m_services.PaymentAdapter->GetProduct(m_services.ProductIdProvider->PremiumPassProductId(), std::nullopt);
    return product ? product->Price() : std::string();
}

void VipPassPurchaseController::Initialize() {
    m_services.PurchaseFlow->Init(std::make_shared<UI::UIInteractionLayer>(LAYER_NAME), nullptr);
}

Runtime::Task<PurchaseStatus> VipPassPurchaseController::Purchase() {
    // Keeps the controller alive across the awaits, even if the popup that started the purchase
    // drops it.
    auto self = shared_from_this();
    const std::string productId = m_services.ProductIdProvider->PremiumPassProductId();
    const PurchaseStatus result = co_await m_services.PurchaseFlow->BuyShopItem(
        productId, Configuration::ProductDisplayGroup::Shop, std::make_shared<UI::AsyncOperation>());
    // An exception from the follow-up leaves Purchase here, so the caller then gets no status
    // although the flow had finished.
    co_await Finish(result);
    co_return result;
}

// A plain function, not a coroutine: it returns the chosen task for Purchase to await.
Runtime::Task<void> VipPassPurchaseController::Finish(PurchaseStatus result) {
    switch (result) {
        case PurchaseStatus::Pending:
            return ShowMessage(PENDING_KEY);
        case PurchaseStatus::Failed:
            return ShowMessage(FAILED_KEY);
        case PurchaseStatus::Success:
            return HandOut();
    }
    // Reached only by a value outside the three statuses above.
    throw Runtime::ArgumentOutOfRangeException("result");
}

// What is handed out is the ledger's delivery of the pass, not the product: a delivery shown once
// is never shown again, also not after a restart from the save of its hand-out.
Runtime::Task<void> VipPassPurchaseController::HandOut() {
    auto self = shared_from_this();
    const std::string productId = m_services.ProductIdProvider->PremiumPassProductId();
    std::shared_ptr<Store::PaymentProduct> product = m_services.PaymentAdapter->GetProduct(productId, std::nullopt);
    // A product that is unknown or comes back under another id ends the hand-out quietly; Purchase
    // still answers Success.
    if (!product || product->Id() != productId) co_return;
    std::optional<Store::Billing::DeliveredPurchase> delivery = m_services.PurchaseLedger->OldestUnpresented(productId);
    // Nothing left to present, for example because the delivery was already marked by an earlier
    // hand-out.
    if (!delivery) co_return;
    std::vector<Rewards::RewardData> data;
    for (const auto& entry : delivery->RewardsData) data.push_back(Rewards::ToRewardData(entry));
    // Built before the delivery is marked, so that if converting or creating a reward throws, the
    // delivery stays unpresented and can be found again.
    Rewards::RewardList rewards = m_services.RewardFactory->CreateRewards(data, RewardSource::Bundle);
    // Marked before the registration, whose local save then carries both.
    m_services.PurchaseLedger->MarkPresented(delivery->ReceiptId);
    co_await m_services.RewardSystem->GiveRewardsAsync(std::move(rewards), RewardSource::Bundle, {}, RENDER_QUEUE,
                                                       nullptr, true);
}

// The key is taken by value because the coroutine outlives the caller's argument: Finish passes a
// temporary string that is gone once it returns.
Runtime::Task<void> VipPassPurchaseController::ShowMessage(std::string key) {
    auto self = shared_from_this();
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor = m_services.Advisor->Create();
    if (advisor) {
        // The infinite duration leaves the ending to Hide below, which runs after the wait.
        advisor->Show(key, std::numeric_limits<float>::infinity(), StartScreen::AdvisorSide::Right, "DarEzid",
                      std::nullopt);
    }
    // Waits even without an advisor, so Purchase takes equally long in both cases: 2000 ms with
    // the default constant.
    co_await m_services.Wait(MESSAGE_MILLISECONDS);
    if (advisor) advisor->Hide();
}

}  // namespace Brask::Tezra::Payment
