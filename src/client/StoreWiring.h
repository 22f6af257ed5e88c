#pragma once
// The store's bindings to its neighbours above it:
// - the season pass as the store sees it (the premium pass's product id from the season pass's
//   configuration, the game server's consumption of a bought pass through the season-pass client,
//   the running season, and whether its pass can be bought); without a running season there is
//   none, the pass is not for sale and a pass voucher is not consumed on the server;
// - the clan chests' controller as a voucher processor, so a bought clan chest is consumed on the
//   game server before the store;
// - the gem shop as the feature a season-pass quest of "ClaimGemLetter" takes the player to.
// Installed by the game's lifetime scope.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/di/IInstaller.h"
#include "runtime/di/LateResolve.h"
#include "season_pass/OpenableFeature.h"
#include "store/shop/GUIPriceLabel.h"
#include "store/ports/season_pass/SeasonPassAvailability.h"
#include "store/ports/season_pass/SeasonPassPurchase.h"

namespace Brask::Tezra::SeasonPass::Configuration {
class SeasonPassProductIdProvider;
}
namespace Brask::Tezra::SeasonPass::ApiGateway {
class IPlayerSeasonPassClient;
}
namespace Brask::Tezra::SeasonPass::Blueprints {
class SeasonalBlueprintProvider;
}
namespace Brask::Tezra::SeasonPass::Purchases {
class SeasonPassPurchaseAvailabilityProvider;
}

namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::Player::BackendPlayers {
class IReadOnlyEagleCoinsRepository;
}
namespace Brask::Tezra::Pet {
class IHatchlingFood;
}

namespace Brask::Tezra::Bootstrap {

// Opens the gem shop from the season pass's screen entry point.
class GemShopOpenableFeature final : public SeasonPass::IOpenableFeature {
public:
    static constexpr const char* CLAIM_GEM_LETTER_ACTION_ID = "ClaimGemLetter";

    // ArgumentNullException without a factory.
    explicit GemShopOpenableFeature(std::shared_ptr<Shop::IGemShopFactory> gemShopFactory);
    bool CanHandle(const std::string& actionId) override { return actionId == CLAIM_GEM_LETTER_ACTION_ID; }
    Runtime::Task<void> OpenAsync() override;

private:
    std::shared_ptr<Shop::IGemShopFactory> m_gemShopFactory;
};

// The price labels' balances of eagle coins (the game server's player record) and of the pet's
// food; none for the other currencies, and none for food until its first amount has arrived.
class PriceLabelBalances final : public Shops::UI::IPriceLabelBalances {
public:
    using EagleCoinsLookup = Runtime::DI::LateService<Player::BackendPlayers::IReadOnlyEagleCoinsRepository>;
    using FoodLookup = Runtime::DI::LateService<Pet::IHatchlingFood>;
    PriceLabelBalances(EagleCoinsLookup eagleCoins, FoodLookup food);
    std::optional<int32_t> Balance(Shops::UI::CurrencyType currencyType) override;

private:
    EagleCoinsLookup m_eagleCoins;
    FoodLookup m_food;
};

class SeasonPassPurchaseAdapter final : public Store::SeasonPass::ISeasonPassPurchase,
                                        public Store::SeasonPass::ISeasonPassPurchaseAvailability {
public:
    using ClientLookup = Runtime::DI::LateService<SeasonPass::ApiGateway::IPlayerSeasonPassClient>;

    // ArgumentNullException for a null provider or look-up. The client is looked up at its first
    // use: the gateway's clients exist only once the gateway is set up.
    SeasonPassPurchaseAdapter(
        std::shared_ptr<SeasonPass::Configuration::SeasonPassProductIdProvider> productIds, ClientLookup client,
        std::shared_ptr<SeasonPass::Blueprints::SeasonalBlueprintProvider> seasons,
        std::shared_ptr<SeasonPass::Purchases::SeasonPassPurchaseAvailabilityProvider> availability);

    std::string PremiumPassProductId() override;
    // The running season's id; none without one.
    std::optional<Runtime::Guid> CurrentSeasonId() override;
    // Success and "already consumed" as such; every other answer is refused with its message.
    // Fails with InvalidOperationException when no client is registered.
    Runtime::Task<Store::SeasonPass::PremiumPurchaseConsumptionResult> ConsumePremiumPurchaseAsync(
        Runtime::Guid purchaseId, Runtime::Guid seasonId) override;
    // The season pass's own answer (see SeasonPassPurchaseAvailabilityProvider).
    bool Get() override;

private:
    std::shared_ptr<SeasonPass::Configuration::SeasonPassProductIdProvider> m_productIds;
    ClientLookup m_client;
    std::shared_ptr<SeasonPass::Blueprints::SeasonalBlueprintProvider> m_seasons;
    std::shared_ptr<SeasonPass::Purchases::SeasonPassPurchaseAvailabilityProvider> m_availability;
};

}  // namespace Brask::Tezra::Bootstrap

namespace Brask::Tezra::AQB::SeasonPass {

// Takes season-pass quests about the eagle bootcamp to its lobby. The quest feature-access rules
// decide whether the player may enter; an injected check replaces them.
class AQBOpenableFeature final : public ::Brask::Tezra::SeasonPass::IOpenableFeature {
public:
    static constexpr const char* AQB_COLLECT_COINS_ACTION_NAME = "EarnAQBCoins";
    static constexpr const char* AQB_COMPLETE_ROOM_ACTION_NAME = "CompleteAQBRoom";

    AQBOpenableFeature();
    explicit AQBOpenableFeature(std::function<bool()> canAccessBootcamp);

    // Either action name, compared ignoring case (invariant); the access is asked only then.
    bool CanHandle(const std::string& actionId) override;
    Runtime::Task<void> OpenAsync() override;

private:
    std::function<bool()> m_canAccessBootcamp;
};

}  // namespace Brask::Tezra::AQB::SeasonPass

namespace Brask::Tezra::Wirework {

class StoreWiringInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Wirework
