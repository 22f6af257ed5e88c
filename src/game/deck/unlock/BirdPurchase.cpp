/*
 * Sells a locked guest bird for gems, from the popup down to the saved unlock. A press on the
 * purchase button goes to the button handler, which either runs the purchase and then the unlock
 * flow, or opens the gem shop when the wallet falls short. The purchase checks the bird, withdraws
 * the price and only then unlocks; an unlock that throws leads to a refund. The presenter holds
 * one completion source for its single Show, and closing the popup or losing the view completes
 * it.
 */
#include "game/deck/unlock/BirdPurchase.h"

#include <algorithm>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "flock/cards/FlockCardServices.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/components/InventoryBarPresenter.h"

namespace Brask::Tezra::Cards::Unlock {

namespace {

using GameServer::Common::Models::Costumes::BirdType;

// Without a repository no id counts as a guest bird, so both the factory and EnsureCanUnlock
// refuse every bird.
bool IsReleasedGuestBird(GameServer::Common::Models::Costumes::IBirdIdRepository* birdIds, const std::string& birdId) {
    if (birdIds == nullptr) return false;
    auto guests = ReleasedBirdIds(*birdIds, BirdType::Guest);
    return std::find(guests.begin(), guests.end(), birdId) != guests.end();
}

}  // namespace

BirdCostProvider::BirdCostProvider(std::shared_ptr<ConfigurationProvider> configuration)
    : m_configuration(std::move(configuration)) {}

int32_t BirdCostProvider::GetCost(const std::string& birdId) {
    auto configuration = m_configuration->GetConfiguration();
    auto found = configuration.UnlockCostPerBird.find(birdId);
    // Stops here instead of falling back to 0, which would offer the bird for free.
    if (found == configuration.UnlockCostPerBird.end()) {
        throw Runtime::InvalidOperationException("Can't get cost from configuration for bird " + birdId +
                                                 ", add it to UnlockCostPerBird");
    }
    return found->second;
}

InstantGuestBirdUnlockController::InstantGuestBirdUnlockController(
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::BirdUnlockData>> birdUnlockData,
    std::shared_ptr<Saga::IGuestBirdCollection> guestBirds,
    std::shared_ptr<Player::IPlayerDataStorageController> storageController,
    Player::Ports::Game::BirdUnlockSource source,
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds)
    : m_birdUnlockData(std::move(birdUnlockData)),
      m_guestBirds(std::move(guestBirds)),
      m_storageController(std::move(storageController)),
      m_source(source),
      m_birdIds(std::move(birdIds)) {}

void InstantGuestBirdUnlockController::EnsureCanUnlock(const std::string& birdId) {
    if (!IsReleasedGuestBird(m_birdIds.get(), birdId))
        throw Runtime::InvalidOperationException(birdId + " isn't a guest bird");
    if (m_guestBirds->IsUnlocked(birdId)) throw Runtime::InvalidOperationException(birdId + " is already unlocked");
}

void InstantGuestBirdUnlockController::UnlockBird(const std::string& birdId) {
    // Repeated although PurchaseUnlock has asked already: that call awaits the wallet in between,
    // and the bird may have been unlocked meanwhile.
    EnsureCanUnlock(birdId);
    auto data = m_birdUnlockData->Value();
    // Thrown before the key is added, so this method has nothing to take back.
    if (!data) throw Runtime::InvalidOperationException("The bird unlock data is not available");
    // The collection spends a guest key for the bird (none for LegacyEvent); the key given here pays it.
    ++data->ExtraBirdKeys;
    try {
        m_guestBirds->AddGuestBirdToCollectionAndConsumeKey(birdId, m_source);
    } catch (...) {
        // Takes the key back only while the bird is still locked: with 2 extra keys the count went
        // to 3 and returns to 2. Once the bird is unlocked the added key is taken as spent and the
        // count is left alone.
        if (!m_guestBirds->IsUnlocked(birdId)) --data->ExtraBirdKeys;
        throw;
    }
    // Reached only when the collection didn't throw, so a failed grant isn't saved from here.
    m_storageController->SaveToLocalStorage();
}

InstantBirdUnlockControllerFactory::InstantBirdUnlockControllerFactory(
    std::shared_ptr<Player::IPlayerDataStorageController> storageController,
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::BirdUnlockData>> birdUnlockData,
    Player::Ports::Game::BirdUnlockSource source,
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds,
    std::shared_ptr<Saga::IGuestBirdCollection> guestBirds)
    : m_storageController(std::move(storageController)),
      m_birdUnlockData(std::move(birdUnlockData)),
      m_source(source),
      m_birdIds(std::move(birdIds)),
      m_guestBirds(std::move(guestBirds)) {}

std::shared_ptr<IInstantBirdUnlockController> InstantBirdUnlockControllerFactory::CreateUnlockController(
    const std::string& birdId) {
    // An already unlocked bird passes this test and still gets a controller, whose EnsureCanUnlock
    // then refuses it.
    if (!IsReleasedGuestBird(m_birdIds.get(), birdId))
        throw Runtime::NotImplementedException("Instant unlock for " + birdId + " isn't supported yet");
    return std::make_shared<InstantGuestBirdUnlockController>(m_birdUnlockData, m_guestBirds, m_storageController,
                                                              m_source, m_birdIds);
}

PurchaseBirdController::PurchaseBirdController(std::shared_ptr<Core::Player::Wallets::IPlayerWallet> wallet,
                                               std::shared_ptr<IBirdCostProvider> costProvider,
                                               std::shared_ptr<IInstantBirdUnlockController> unlockController,
                                               Player::InventoryChangeType inventoryChangeType)
    : m_wallet(std::move(wallet)),
      m_costProvider(std::move(costProvider)),
      m_unlockController(std::move(unlockController)),
      m_inventoryChangeType(inventoryChangeType) {}

int32_t PurchaseBirdController::GetCost(const std::string& birdId) { return m_costProvider->GetCost(birdId); }

// Throws for a bird without a configured price, as GetCost does; it doesn't ask whether the bird
// may be unlocked.
bool PurchaseBirdController::CanAffordUnlock(const std::string& birdId) { return m_wallet->CanAfford(GetCost(birdId)); }

Runtime::Task<void> PurchaseBirdController::PurchaseUnlock(std::string birdId) {
    // Copied into the coroutine because the controller may be destroyed while the purchase is
    // awaited; nothing after the co_await reads an instance member.
    auto wallet = m_wallet;
    auto unlock = m_unlockController;
    // Read once, so the refund equals the withdrawal even if the configuration changes during the
    // wait: 300 taken means 300 returned.
    const int32_t cost = GetCost(birdId);
    // Must stay ahead of the withdrawal: a bird refused here fails with no gems moved.
    unlock->EnsureCanUnlock(birdId);
    Core::Player::Wallets::PurchaseContext context{m_inventoryChangeType, birdId};
    auto status = co_await wallet->PurchaseAsync(cost, context);
    if (status == Core::Player::Wallets::WalletPurchaseStatus::Failure)
        throw Runtime::InvalidOperationException(kPurchaseFailed);
    // The try begins after the withdrawal, so a purchase that reports Failure leaves above it
    // without a refund.
    try {
        unlock->UnlockBird(birdId);
    } catch (...) {
        wallet->Refund(cost);
        throw;
    }
}

PurchaseBirdButtonHandler::PurchaseBirdButtonHandler(std::shared_ptr<IBirdUnlockFlowController> unlockFlow,
                                                     std::shared_ptr<IPurchaseBirdController> purchaseController,
                                                     std::shared_ptr<Shop::IGemShopFactory> gemShopFactory,
                                                     int32_t renderQueue, Shop::IAPScreenEntryPointType entryPoint)
    : m_unlockFlow(std::move(unlockFlow)),
      m_purchaseController(std::move(purchaseController)),
      m_gemShopFactory(std::move(gemShopFactory)),
      m_renderQueue(renderQueue),
      m_entryPoint(entryPoint) {}

Runtime::Task<bool> PurchaseBirdButtonHandler::HandleButtonPressed(std::string birdId) {
    // The locals stand in for the members after a co_await, when the handler may already be gone.
    auto purchase = m_purchaseController;
    auto flow = m_unlockFlow;
    const int32_t renderQueue = m_renderQueue;
    if (purchase->CanAffordUnlock(birdId)) {
        // The unlock flow has to follow the purchase: if the purchase throws, the flow never
        // starts for a bird that wasn't granted.
        co_await purchase->PurchaseUnlock(birdId);
        co_await flow->StartUnlockFlow(birdId, renderQueue);
        co_return true;
    }
    auto shop = m_gemShopFactory;
    co_await shop->CreateAndShowGemShopAsync(m_entryPoint);
    // False even if the player bought gems in the shop: the purchase isn't retried, and the popup
    // stays open for another press.
    co_return false;
}

PurchaseBirdPopupPresenter::PurchaseBirdPopupPresenter(
    std::shared_ptr<IPurchaseBirdPopupView> view,
    std::shared_ptr<UI::Components::IInventoryBarPresenter> gemBarPresenter,
    std::shared_ptr<IPurchaseBirdButtonHandler> buttonHandler,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Birds::IBirdLocalizationAdapter> birdNames, std::shared_ptr<IBirdCostProvider> costProvider,
    std::string birdId)
    : m_view(std::move(view)),
      m_gemBarPresenter(std::move(gemBarPresenter)),
      m_buttonHandler(std::move(buttonHandler)),
      m_localization(std::move(localization)),
      m_birdNames(std::move(birdNames)),
      m_costProvider(std::move(costProvider)),
      m_birdId(std::move(birdId)) {}

std::shared_ptr<PurchaseBirdPopupPresenter> PurchaseBirdPopupPresenter::Create(
    std::shared_ptr<IPurchaseBirdPopupView> view,
    std::shared_ptr<UI::Components::IInventoryBarPresenter> gemBarPresenter,
    std::shared_ptr<IPurchaseBirdButtonHandler> buttonHandler,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Birds::IBirdLocalizationAdapter> birdNames, std::shared_ptr<IBirdCostProvider> costProvider,
    std::string birdId) {
    auto presenter = std::make_shared<PurchaseBirdPopupPresenter>(
        view, std::move(gemBarPresenter), std::move(buttonHandler), std::move(localization), std::move(birdNames),
        std::move(costProvider), std::move(birdId));
    // Done here and not in the constructor, where no shared_ptr owns the object yet. The view gets
    // a weak_ptr while the presenter owns the view, so this registration makes no ownership cycle;
    // the caller has to keep the returned presenter alive.
    view->SetPresenter(presenter);
    return presenter;
}

Runtime::Task<bool> PurchaseBirdPopupPresenter::Show() {
    // The source is never reset, so a presenter can't be shown again even after its Show has
    // completed.
    if (m_showCompletionSource) throw Runtime::InvalidOperationException("Show operation has already been called.");
    m_showCompletionSource.emplace();
    auto task = m_showCompletionSource->Task();
    const std::string name = m_birdNames ? m_birdNames->GetBirdName(m_birdId) : m_birdId;
    m_view->SetTitle(m_localization->Format(kTitleKey, {Runtime::FormatArg(name)}));
    m_view->SetPrice(m_costProvider->GetCost(m_birdId));
    m_view->ShowView();
    // Close passes the same pointer to Hide, which keeps the two calls paired.
    if (m_gemBarPresenter) m_gemBarPresenter->Show(true, this);
    return task;
}

Runtime::Task<void> PurchaseBirdPopupPresenter::OnPurchaseButtonPressed() {
    // Also turns away a press that arrives during the out tween, since Close completes the task
    // before awaiting the tween's end.
    if (!m_showCompletionSource || m_showCompletionSource->Task().IsCompleted()) {
        throw Runtime::InvalidOperationException(
            "OnPurchaseButtonPressed has been called with no Show operation in progress.");
    }
    // Keeps the presenter alive while the handler waits, which can include a whole visit to the
    // gem shop.
    auto self = shared_from_this();
    bool bought = co_await self->m_buttonHandler->HandleButtonPressed(self->m_birdId);
    if (bought) co_await self->Close(true);
}

Runtime::Task<void> PurchaseBirdPopupPresenter::OnBackButtonPressed() { return Close(false); }

void PurchaseBirdPopupPresenter::OnViewDestroyed() {
    // Changes nothing after a close: the task already has its result, and TrySetResult leaves it
    // alone.
    if (m_showCompletionSource) m_showCompletionSource->TrySetResult(false);
}

Runtime::Task<void> PurchaseBirdPopupPresenter::Close(bool result) {
    auto self = shared_from_this();
    if (self->m_gemBarPresenter) self->m_gemBarPresenter->Hide(true, self.get());
    Runtime::Task<void> closing = self->m_view->BackAfterTweenAsync();
    // Set before the tween is awaited: if the view reports its destruction at the end of the
    // tween, the false from OnViewDestroyed comes too late to displace a purchase's true. Show's
    // task can thus complete while the view is still closing.
    if (self->m_showCompletionSource) self->m_showCompletionSource->TrySetResult(result);
    co_await closing;
}

}  // namespace Brask::Tezra::Cards::Unlock
