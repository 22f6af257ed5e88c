#pragma once
// The store products that the game server delivers instead of the client: the game server's list
// of in-app products (pet food packs and others) with their consumption on the game server, and
// the premium season pass, which the season pass's game-server service consumes. Both are voucher
// processors: the payment controller asks them before it consumes a voucher in the store.
//
// Main thread only; the continuations run when the requests complete.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/ports/store/ServerProducts.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "server/client/rest/PlayerServices.h"
#include "store/billing/Voucher.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::BillingSystem {
class IVantorBillingProvider;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Store::SeasonPass {
class ISeasonPassPurchase;
}

namespace Brask::Tezra::Payment {

using InAppProduct = GameServer::Common::Models::Products::InAppProduct;
using IapSource = GameServer::Common::Models::Products::IapSource;
using ConsumeProductResponse = GameServer::Common::Http::Products::ConsumeProductResponse;

// A server product was consumed on the game server.
struct OnConsumedBackendProductEventArgs {
    explicit OnConsumedBackendProductEventArgs(ConsumeProductResponse response) : Response(std::move(response)) {}
    ConsumeProductResponse Response;
};

// The pet's and the offers' question: what a product gives in food.
class IFoodProductProvider {
public:
    virtual ~IFoodProductProvider() = default;
    virtual int32_t GetFoodAmount(const std::string& productId) = 0;
    virtual bool IsFoodProduct(const std::string& productId) = 0;
};

// The game server's in-app products, cached for the application's lifetime (entries are never
// removed; once it holds any, fetches no longer ask the game server).
class ServerProductController final : public IVoucherProcessor,
                                      public IFoodProductProvider,
                                      public Store::IServerProductUpdate,
                                      public Player::Ports::IServerProductController {
public:
    using TweakDataSection = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;
    using Interfaces = std::tuple<IVoucherProcessor, IFoodProductProvider, Store::IServerProductUpdate,
                                  Player::Ports::IServerProductController>;
    using Dependencies = std::tuple<std::shared_ptr<Online::IProductService>,
                                    std::shared_ptr<GameStates::IEventManager>, std::shared_ptr<TweakDataSection>>;

    // ArgumentNullException for a null argument.
    ServerProductController(std::shared_ptr<Online::IProductService> productService,
                            std::shared_ptr<GameStates::IEventManager> eventManager,
                            std::shared_ptr<TweakDataSection> tweakDataProvider);
    ~ServerProductController() override;

    // The whole cache (every source) at once when it holds anything; otherwise the game server's
    // answer, whose list joins the cache when it is successful.
    Online::RestTask<std::vector<InAppProduct>> FetchProducts(IapSource source);
    // Appends each product whose store product id is not cached yet; cached entries stay.
    void UpdateProducts(std::vector<InAppProduct> products) override;
    // The game server's consumption; success sends OnConsumedBackendProductEventArgs first.
    void ConsumeProduct(const std::string& voucherId, std::function<void()> onSuccess, std::function<void()> onFail);
    std::vector<InAppProduct> GetStoreProducts(IapSource source) const;

    bool CanProcess(const Voucher& voucher) override;
    void ProcessOutstandingVoucher(const Voucher& voucher, std::function<void()> onSuccess,
                                   std::function<void()> onError) override;

    // The food rewards' quantities summed; 0 for a product not cached or without rewards.
    int32_t GetFoodAmount(const std::string& productId) override;
    bool IsFoodProduct(const std::string& productId) override;

private:
    const InAppProduct* Cached(const std::string& storeProductId) const;
    std::string IapConfig() const;

    std::shared_ptr<Online::IProductService> m_productService;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<TweakDataSection> m_tweakDataProvider;
    std::vector<InAppProduct> m_products;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The premium season pass: its purchase is consumed by the season pass's game-server service, and
// the store is not asked to consume it. Sends the consume outcome event either way and logs a
// failure as a warning.
class ServerConsumedVoucherProcessor final : public IVoucherProcessor {
public:
    using Interfaces = std::tuple<IVoucherProcessor>;
    using Dependencies =
        std::tuple<std::shared_ptr<BillingSystem::IVantorBillingProvider>,
                   std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase>, std::shared_ptr<GameStates::IEventManager>,
                   std::shared_ptr<Commons::Logging::IDebugLogger>>;

    // ArgumentNullException for a null argument.
    ServerConsumedVoucherProcessor(std::shared_ptr<BillingSystem::IVantorBillingProvider> billing,
                                   std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> seasonPass,
                                   std::shared_ptr<GameStates::IEventManager> eventManager,
                                   std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    bool CanProcess(const Voucher& voucher) override;
    // Starts the consumption and returns; one of the two is called when it ends.
    void ProcessOutstandingVoucher(const Voucher& voucher, std::function<void()> onSuccess,
                                   std::function<void()> onError) override;
    bool IsProductHandleByServer(const std::string& productId);
    // An already consumed purchase counts as consumed. Never faults: failures go to `onError`.
    Runtime::Task<void> ConsumeVoucherAsync(Voucher voucher, std::function<void()> onSuccess,
                                            std::function<void()> onError);

private:
    std::string ProductNameOf(const Voucher& voucher);

    std::shared_ptr<BillingSystem::IVantorBillingProvider> m_billing;
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> m_seasonPass;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::Payment
