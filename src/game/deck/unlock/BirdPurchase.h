#pragma once
// A popup that sells one locked guest bird for gems: it shows the caged bird with its price; a
// purchase takes the gems, unlocks the bird at once without a key, plays the unlock animation and
// starts the bird's tutorial; a player who cannot afford it is sent to the gem shop and finds the
// popup still open on return. Only released guest birds can be bought.
//
// Spending and granting are one step: the unlock is checked before any gem is taken, and a grant
// that fails after the withdrawal gives the gems back.
//
// Main thread only. A presenter serves one Show; its task completes once: true after a purchase,
// false on the back button or when the view goes without a close.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/system/GameState.h"
#include "game/deck/ports/saga/GuestBirdServices.h"
#include "game/deck/ports/store/GemShop.h"
#include "game/deck/unlock/BirdUnlockFlow.h"
#include "player/account/IPlayerWallet.h"
#include "player/controller/InventoryChange.h"
#include "player/document/TutorialSections.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/costumes/BirdId.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Player {
class IPlayerDataStorageController;
}
namespace Brask::Tezra::UI::Components {
class IInventoryBarPresenter;
}
namespace Brask::Tezra::Birds {
class IBirdLocalizationAdapter;
}

namespace Brask::Tezra::Cards::Unlock {

class IBirdCostProvider {
public:
    virtual ~IBirdCostProvider() = default;
    virtual int32_t GetCost(const std::string& birdId) = 0;
};

// The bird's UnlockCostPerBird entry; InvalidOperationException for a bird without one.
class BirdCostProvider final : public IBirdCostProvider {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Flock::BirdUnlockConfiguration>;
    explicit BirdCostProvider(std::shared_ptr<ConfigurationProvider> configuration);
    int32_t GetCost(const std::string& birdId) override;

private:
    std::shared_ptr<ConfigurationProvider> m_configuration;
};

class IInstantBirdUnlockController {
public:
    virtual ~IInstantBirdUnlockController() = default;
    // Throws what UnlockBird would throw for the bird, changing nothing.
    virtual void EnsureCanUnlock(const std::string& birdId) = 0;
    virtual void UnlockBird(const std::string& birdId) = 0;
};

// Adds the guest bird without spending a key: one extra key is added, the collection adds the bird
// and spends a guest key (none for LegacyEvent), and the save is written locally.
class InstantGuestBirdUnlockController final : public IInstantBirdUnlockController {
public:
    InstantGuestBirdUnlockController(
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::BirdUnlockData>> birdUnlockData,
        std::shared_ptr<Saga::IGuestBirdCollection> guestBirds,
        std::shared_ptr<Player::IPlayerDataStorageController> storageController,
        Player::Ports::Game::BirdUnlockSource source,
        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds);
    // InvalidOperationException id + " isn't a guest bird" / id + " is already unlocked".
    void EnsureCanUnlock(const std::string& birdId) override;
    void UnlockBird(const std::string& birdId) override;

private:
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::BirdUnlockData>> m_birdUnlockData;
    std::shared_ptr<Saga::IGuestBirdCollection> m_guestBirds;
    std::shared_ptr<Player::IPlayerDataStorageController> m_storageController;
    Player::Ports::Game::BirdUnlockSource m_source;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
};

class IInstantBirdUnlockControllerFactory {
public:
    virtual ~IInstantBirdUnlockControllerFactory() = default;
    virtual std::shared_ptr<IInstantBirdUnlockController> CreateUnlockController(const std::string& birdId) = 0;
};

class InstantBirdUnlockControllerFactory final : public IInstantBirdUnlockControllerFactory {
public:
    InstantBirdUnlockControllerFactory(
        std::shared_ptr<Player::IPlayerDataStorageController> storageController,
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::BirdUnlockData>> birdUnlockData,
        Player::Ports::Game::BirdUnlockSource source,
        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds,
        std::shared_ptr<Saga::IGuestBirdCollection> guestBirds);
    // NotImplementedException "Instant unlock for " + id + " isn't supported yet" for an id that is
    // no released guest bird.
    std::shared_ptr<IInstantBirdUnlockController> CreateUnlockController(const std::string& birdId) override;

private:
    std::shared_ptr<Player::IPlayerDataStorageController> m_storageController;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::BirdUnlockData>> m_birdUnlockData;
    Player::Ports::Game::BirdUnlockSource m_source;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
    std::shared_ptr<Saga::IGuestBirdCollection> m_guestBirds;
};

class IPurchaseBirdController {
public:
    virtual ~IPurchaseBirdController() = default;
    virtual bool CanAffordUnlock(const std::string& birdId) = 0;
    virtual Runtime::Task<void> PurchaseUnlock(std::string birdId) = 0;
};

class PurchaseBirdController final : public IPurchaseBirdController {
public:
    static constexpr const char* kPurchaseFailed =
        "PurchaseUnlock operation failed, be sure to call it only if CanAffordUnlock returns true";
    PurchaseBirdController(std::shared_ptr<Core::Player::Wallets::IPlayerWallet> wallet,
                           std::shared_ptr<IBirdCostProvider> costProvider,
                           std::shared_ptr<IInstantBirdUnlockController> unlockController,
                           Player::InventoryChangeType inventoryChangeType);
    // The cost provider's price of the bird.
    int32_t GetCost(const std::string& birdId);
    bool CanAffordUnlock(const std::string& birdId) override;
    // A refused unlock fails before the withdrawal; a failed withdrawal with the message above; an
    // unlock that fails after it refunds the gems and fails with its own error.
    Runtime::Task<void> PurchaseUnlock(std::string birdId) override;

private:
    std::shared_ptr<Core::Player::Wallets::IPlayerWallet> m_wallet;
    std::shared_ptr<IBirdCostProvider> m_costProvider;
    std::shared_ptr<IInstantBirdUnlockController> m_unlockController;
    Player::InventoryChangeType m_inventoryChangeType;
};

class IPurchaseBirdButtonHandler {
public:
    virtual ~IPurchaseBirdButtonHandler() = default;
    // True when the bird was bought.
    virtual Runtime::Task<bool> HandleButtonPressed(std::string birdId) = 0;
};

class PurchaseBirdButtonHandler final : public IPurchaseBirdButtonHandler {
public:
    PurchaseBirdButtonHandler(std::shared_ptr<IBirdUnlockFlowController> unlockFlow,
                              std::shared_ptr<IPurchaseBirdController> purchaseController,
                              std::shared_ptr<Shop::IGemShopFactory> gemShopFactory, int32_t renderQueue,
                              Shop::IAPScreenEntryPointType entryPoint);
    Runtime::Task<bool> HandleButtonPressed(std::string birdId) override;

private:
    std::shared_ptr<IBirdUnlockFlowController> m_unlockFlow;
    std::shared_ptr<IPurchaseBirdController> m_purchaseController;
    std::shared_ptr<Shop::IGemShopFactory> m_gemShopFactory;
    int32_t m_renderQueue;
    Shop::IAPScreenEntryPointType m_entryPoint;
};

class IPurchaseBirdPopupPresenter;

class IPurchaseBirdPopupView {
public:
    virtual ~IPurchaseBirdPopupView() = default;
    virtual void SetPresenter(std::weak_ptr<IPurchaseBirdPopupPresenter> presenter) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetPrice(int32_t price) = 0;
    virtual void ShowView() = 0;
    // Closes the view after its out tween; ends when it is gone.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
};

class IPurchaseBirdPopupPresenter {
public:
    virtual ~IPurchaseBirdPopupPresenter() = default;
    virtual Runtime::Task<bool> Show() = 0;
    virtual Runtime::Task<void> OnPurchaseButtonPressed() = 0;
    virtual Runtime::Task<void> OnBackButtonPressed() = 0;
    // The view went without a close: Show answers false.
    virtual void OnViewDestroyed() = 0;
};

class PurchaseBirdPopupPresenter final : public IPurchaseBirdPopupPresenter,
                                         public std::enable_shared_from_this<PurchaseBirdPopupPresenter> {
public:
    static constexpr const char* kTitleKey = "UnlockBirdInArena-Popup-Header";
    PurchaseBirdPopupPresenter(std::shared_ptr<IPurchaseBirdPopupView> view,
                               std::shared_ptr<UI::Components::IInventoryBarPresenter> gemBarPresenter,
                               std::shared_ptr<IPurchaseBirdButtonHandler> buttonHandler,
                               std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                               std::shared_ptr<Birds::IBirdLocalizationAdapter> birdNames,
                               std::shared_ptr<IBirdCostProvider> costProvider, std::string birdId);
    // Registers with its view.
    static std::shared_ptr<PurchaseBirdPopupPresenter> Create(
        std::shared_ptr<IPurchaseBirdPopupView> view,
        std::shared_ptr<UI::Components::IInventoryBarPresenter> gemBarPresenter,
        std::shared_ptr<IPurchaseBirdButtonHandler> buttonHandler,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
        std::shared_ptr<Birds::IBirdLocalizationAdapter> birdNames, std::shared_ptr<IBirdCostProvider> costProvider,
        std::string birdId);
    // InvalidOperationException "Show operation has already been called." on a second call.
    Runtime::Task<bool> Show() override;
    // InvalidOperationException "OnPurchaseButtonPressed has been called with no Show operation in
    // progress." before Show or after it completed.
    Runtime::Task<void> OnPurchaseButtonPressed() override;
    Runtime::Task<void> OnBackButtonPressed() override;
    void OnViewDestroyed() override;

private:
    Runtime::Task<void> Close(bool result);

    std::shared_ptr<IPurchaseBirdPopupView> m_view;
    std::shared_ptr<UI::Components::IInventoryBarPresenter> m_gemBarPresenter;
    std::shared_ptr<IPurchaseBirdButtonHandler> m_buttonHandler;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Birds::IBirdLocalizationAdapter> m_birdNames;
    std::shared_ptr<IBirdCostProvider> m_costProvider;
    std::string m_birdId;
    std::optional<Runtime::TaskCompletionSource<bool>> m_showCompletionSource;
};

}  // namespace Brask::Tezra::Cards::Unlock
