/*
 * Keeps the bank's gem count in the player's data and mirrors it into the store product. Completed
 * runs raise the count through OnRunFinished, and a delivery resets it through OnDelivered.
 * PurchaseAsync and OnDelivered share m_deliveredGems: the purchase clears it, waits for the
 * payment controller, then reads what a delivery left there to report the amount.
 * PiggyBankDeliveryClaim works apart from the controller and takes its amounts from the purchase
 * ledger.
 */
#include "store/billing/PiggyBank.h"

#include <algorithm>

#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/ports/store/PaymentController.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/ILocalTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "player/ports/store/PaymentProduct.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/billing/PurchaseLedger.h"
#include "store/offers/OfferEvents.h"

namespace Brask::Tezra::PiggyBank {

// The checks come before the handlers are registered: a constructor that throws gets no destructor
// call, so a handler registered earlier would keep a dangling this.
PiggyBankController::PiggyBankController(Services services) : m_services(std::move(services)) {
    if (!m_services.LocalTime) throw Runtime::ArgumentNullException("localTime");
    if (!m_services.Configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_services.EventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_services.PaymentController) throw Runtime::ArgumentNullException("paymentController");
    if (!m_services.PaymentEvents) throw Runtime::ArgumentNullException("paymentEvents");
    if (!m_services.Data) throw Runtime::ArgumentNullException("persistentDataProvider");
    if (!m_services.LastRunUnlocked) throw Runtime::ArgumentNullException("lastRunUnlocked");
    if (!m_services.SaveToLocalStorage) throw Runtime::ArgumentNullException("saveToLocalStorage");
    if (!m_services.StoreOfferIntent) throw Runtime::ArgumentNullException("storeOfferIntent");
    const PiggyBankConfiguration config = Config();
    // A maximum above 0 also keeps CollectionProgress from dividing by zero.
    if (config.MaximumGems <= 0 || config.GemsGainedPerStar <= 0 || config.MaximumGems < config.MinimumGems) {
        throw Rewards::Mapping::InvalidProgramException("Invalid configuration for piggy bank!");
    }
    m_runFinishedKey = m_services.EventManager->RegisterHandler<GameStates::RunFinishedEventArgs>(
        [this](const GameStates::RunFinishedEventArgs& args) { OnRunFinished(args); });
    m_delivered = m_services.PaymentEvents->PurchaseSucceeded().Subscribe(
        [this](const std::shared_ptr<Store::PaymentProduct>& product) { OnDelivered(product); });
    SyncProductGems();
}

// A purchase may still be awaited when the controller goes. Its routine holds its own reference to
// this flag and stops when it reads false.
PiggyBankController::~PiggyBankController() {
    *m_alive = false;
    m_services.EventManager->RemoveHandler<GameStates::RunFinishedEventArgs>(m_runFinishedKey);
}

// Methods that need several fields take one copy, so that the values they use belong together.
PiggyBankConfiguration PiggyBankController::Config() const { return m_services.Configuration->GetConfiguration(); }

std::shared_ptr<PiggyBankPersistentData> PiggyBankController::Data() const {
    auto data = m_services.Data->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document holds no piggy bank section.");
    return data;
}

bool PiggyBankController::IsFeatureAvailable() const {
    const PiggyBankConfiguration config = Config();
    if (!config.IsFeatureAvailable) return false;
    if (m_services.LocalTime->UtcNow() < Data()->CooledDownTime) return false;
    // The last unlocked level does not count as reached: a RequiredLevel of 10 needs level 11
    // unlocked. The floor of 0 lets a RequiredLevel of 0 pass even when nothing is unlocked.
    return std::max(m_services.LastRunUnlocked() - 1, 0) >= config.RequiredLevel;
}

int32_t PiggyBankController::GemsCollected() const { return Data()->GemsCollected; }

// Stores the count before syncing, since the sync reads it back. The value is not clamped, so
// callers must keep it within the bank's range.
void PiggyBankController::SetGemsCollected(int32_t gems) {
    Data()->GemsCollected = gems;
    SyncProductGems();
}

float PiggyBankController::CollectionProgress() const {
    // Both sides are cast because integer division would give 0 until the bank is full; 150 of 600
    // gives 0.25.
    return static_cast<float>(GemsCollected()) / static_cast<float>(MaximumGems());
}

// Empty when the payment controller does not know the product.
std::string PiggyBankController::Price() const {
    auto product = m_services.PaymentController->GetProduct(Config().ProductId, std::nullopt);
    return product ? product->Price() : std::string();
}

void PiggyBankController::SyncProductGems() {
    auto product = m_services.PaymentController->GetProduct(Config().ProductId, std::nullopt);
    if (product) product->SetGemAmountFromBaseAmount(GemsCollected());
}

void PiggyBankController::OnRunFinished(const GameStates::RunFinishedEventArgs& args) {
    if (args.EventType != GameStates::RunFinishedEventType::RunCompleted || args.StarsGained <= 0) return;
    if (!IsFeatureAvailable() || IsBankFull()) return;
    const PiggyBankConfiguration config = Config();
    // Widened to 64 bits before multiplying, so that a large star count or rate cannot overflow.
    const int64_t earned = static_cast<int64_t>(args.StarsGained) * config.GemsGainedPerStar;
    // Adding no more than the room left makes the count land exactly on the maximum, which
    // IsBankFull tests by equality. With 590 of 600 and 15 earned, 10 are added. If the stored
    // count is above a lowered maximum, the room is negative and brings the count down to it.
    const int64_t room = static_cast<int64_t>(config.MaximumGems) - GemsCollected();
    SetGemsCollected(static_cast<int32_t>(GemsCollected() + std::min(earned, room)));
    // Sent after each run that added gems while the bank holds at least the minimum, not just when
    // it first gets there.
    if (IsBankPurchasable()) m_services.EventManager->Send(Offers::OfferUnlockedEventArgs{config.Id, Location});
}

// The product's gems must be read before SetGemsCollected(0), which also sets the store product's
// amount to 0 through SyncProductGems.
void PiggyBankController::OnDelivered(const std::shared_ptr<Store::PaymentProduct>& product) {
    const PiggyBankConfiguration config = Config();
    if (!product || product->Id() != config.ProductId) return;
    // The delivery recorded the product's gems, which follow the bank; its local save follows this
    // handler and carries the emptied bank with the record.
    m_deliveredGems = product->Gems;
    // The cooldown counts from the delivery. Until it ends IsFeatureAvailable is false, so
    // completed runs add nothing to the bank.
    Data()->CooledDownTime = m_services.LocalTime->UtcNow() + Runtime::TimeSpan::FromHours(config.CooldownHours);
    SetGemsCollected(0);
}

void PiggyBankController::Purchase() { Runtime::Forget(PurchaseAsync()); }

Runtime::Task<void> PiggyBankController::PurchaseAsync() {
    const PiggyBankConfiguration config = Config();
    m_services.StoreOfferIntent(config.Id, config.Id, config.ProductId);
    // Brings the product's gems in line with the bank right before it is sold.
    SyncProductGems();
    Shop::ShopScreenLifecycleEventArgs lifecycle;
    lifecycle.EntryPoint = Shop::IAPScreenEntryPointType::Saga;
    m_services.EventManager->Send(lifecycle);
    // Drops the amount of an earlier delivery that no purchase answer took, so that it is not
    // reported for this purchase.
    m_deliveredGems.reset();
    // Copied into the routine because the controller may be destroyed during the wait; no member
    // may be touched after it until the flag is tested.
    std::shared_ptr<bool> alive = m_alive;
    const Player::PurchaseStatus status =
        co_await m_services.PaymentController->PurchaseProductAsync(config.ProductId, std::nullopt);
    if (!*alive) co_return;
    int32_t gemsGained = 0;
    if (status == Player::PurchaseStatus::Success) {
        // Stays 0 when the purchase succeeded but no delivery of the product was heard during the
        // wait.
        gemsGained = m_deliveredGems.value_or(0);
        m_deliveredGems.reset();
        Player::InventoryChangeEventArgs change;
        change.HardCurrencyDelta = gemsGained;
        change.Type = Player::InventoryChangeType::BoughtHardCurrency;
        change.CurrencyType = Player::InventoryChangeCurrencyType::Gems;
        change.Details = config.Id;
        m_services.EventManager->Send(change);
    }
    // Raised for failed purchases too, and after the inventory event on success.
    m_purchaseComplete.Raise(status, gemsGained);
}

PiggyBankDeliveryClaim::PiggyBankDeliveryClaim(
    std::shared_ptr<::Core::BillingSystem::DelayedPurchase::PurchaseLedger> ledger, Credit credit)
    : m_ledger(std::move(ledger)), m_credit(std::move(credit)) {
    if (!m_ledger) throw Runtime::ArgumentNullException("ledger");
    if (!m_credit) throw Runtime::ArgumentNullException("credit");
}

// Handles one delivery per call, so several waiting purchases of a product take several calls.
int32_t PiggyBankDeliveryClaim::Claim(const std::string& productId) {
    auto delivery = m_ledger->OldestUnpresented(productId);
    if (!delivery) return 0;
    m_ledger->MarkPresented(delivery->ReceiptId);
    // A delivery without gems is still marked, so it does not hold up the next one; the answer of
    // 0 then looks the same as none waiting.
    if (delivery->Gems > 0) m_credit(delivery->Gems);
    return delivery->Gems;
}

}  // namespace Brask::Tezra::PiggyBank
