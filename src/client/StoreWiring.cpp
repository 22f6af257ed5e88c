/*
 * Adapts season pass, currency, clan chest, gem shop and bootcamp services to the interfaces the
 * store and the season pass work with, and registers the adapters. Constructors reject null
 * dependencies at once, while services that may come up later are held as look-ups and asked for
 * at each use. The installer at the end ties each adapter to its interfaces. Season-pass quests
 * reach the openable features through CanHandle first and OpenAsync after it, since OpenAsync does
 * not check the action or the access again.
 */
#include "client/StoreWiring.h"

#include <utility>

#include "rewards/ports/store/GemShop.h"
#include "pet/HatchlingFood.h"
#include "pet/hatchling/HatchlingConfirmationStrategies.h"
#include "player/account/BackendPlayerController.h"
#include "competitive/bootcamp/DailyScoreChallengeLauncher.h"
#include "costumes/hat_shop/goto/GoToActions.h"
#include "player/document/FeatureUnlock.h"
#include "runtime/Exception.h"
#include "runtime/text/StringUtil.h"
#include "season_pass/quests/FeatureAccess.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Task.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "season_pass/core/SeasonPassPurchaseAvailability.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "server/ports/season_pass/IPlayerSeasonPassClient.h"
#include "social/clans/ClanChestController.h"
#include "store/billing/Voucher.h"

namespace Brask::Tezra::Bootstrap {

namespace {

using Store::SeasonPass::PremiumPurchaseConsumption;
using Store::SeasonPass::PremiumPurchaseConsumptionResult;

// A free coroutine that takes the client and the request by value: both live in its frame until
// the server answers, whatever happens to the adapter in the meantime.
Runtime::Task<PremiumPurchaseConsumptionResult> Consume(
    std::shared_ptr<SeasonPass::ApiGateway::IPlayerSeasonPassClient> client,
    SeasonPass::Purchases::PurchaseConsumptionRequest request) {
    const auto response = co_await client->ConsumePremiumSeasonPassPurchaseAsync(std::move(request));
    PremiumPurchaseConsumptionResult result;
    result.Message = response.Message;
    switch (response.Type) {
        case SeasonPass::Purchases::PurchaseConsumptionResponseType::Success:
            result.Outcome = PremiumPurchaseConsumption::Consumed;
            break;
        // Kept apart from Success so the caller can tell a repeated consumption, for example a
        // retry after a lost answer, from a refusal.
        case SeasonPass::Purchases::PurchaseConsumptionResponseType::PurchaseAlreadyConsumed:
            result.Outcome = PremiumPurchaseConsumption::AlreadyConsumed;
            break;
        // Any response type not named above, including one added later, counts as refused, so a
        // new kind of success needs its own case here.
        default:
            result.Outcome = PremiumPurchaseConsumption::Refused;
            break;
    }
    co_return result;
}

}  // namespace

SeasonPassPurchaseAdapter::SeasonPassPurchaseAdapter(
    std::shared_ptr<SeasonPass::Configuration::SeasonPassProductIdProvider> productIds, ClientLookup client,
    std::shared_ptr<SeasonPass::Blueprints::SeasonalBlueprintProvider> seasons,
    std::shared_ptr<SeasonPass::Purchases::SeasonPassPurchaseAvailabilityProvider> availability)
    : m_productIds(std::move(productIds)),
      m_client(std::move(client)),
      m_seasons(std::move(seasons)),
      m_availability(std::move(availability)) {
    if (!m_productIds) throw Runtime::ArgumentNullException("productIds");
    // This checks that the look-up itself is set, not that it finds a client; the latter is tested
    // in ConsumePremiumPurchaseAsync.
    if (!m_client) throw Runtime::ArgumentNullException("client");
    if (!m_seasons) throw Runtime::ArgumentNullException("seasons");
    if (!m_availability) throw Runtime::ArgumentNullException("availability");
}

std::string SeasonPassPurchaseAdapter::PremiumPassProductId() { return m_productIds->Get(); }

std::optional<Runtime::Guid> SeasonPassPurchaseAdapter::CurrentSeasonId() {
    const SeasonPass::Blueprints::SeasonPtr season = m_seasons->GetCurrent();
    // The provider's own IsNull decides whether a season is running; keep it ahead of the Id()
    // call instead of a plain pointer test.
    if (SeasonPass::Blueprints::SeasonalBlueprintProvider::IsNull(season)) return std::nullopt;
    return season->Id();
}

Runtime::Task<PremiumPurchaseConsumptionResult> SeasonPassPurchaseAdapter::ConsumePremiumPurchaseAsync(
    Runtime::Guid purchaseId, Runtime::Guid seasonId) {
    SeasonPass::Purchases::PurchaseConsumptionRequest request;
    request.PurchaseId = purchaseId;
    request.SeasonId = seasonId;
    // Looked up at each call and not stored, so a client registered after this adapter was built
    // is still found.
    auto client = m_client();
    if (!client) {
        // A missing client comes back as a failed task, not as a throw from the call, so callers
        // meet it where they await, like a failure of the request itself.
        return Runtime::FromException<PremiumPurchaseConsumptionResult>(
            std::make_exception_ptr(Runtime::InvalidOperationException("The season pass has no game server client.")));
    }
    return Consume(std::move(client), std::move(request));
}

// Implements the availability interface, whose one question is whether the pass can be bought; it
// is not a getter for the adapter's other data.
bool SeasonPassPurchaseAdapter::Get() { return m_availability->Get(); }

GemShopOpenableFeature::GemShopOpenableFeature(std::shared_ptr<Shop::IGemShopFactory> gemShopFactory)
    : m_gemShopFactory(std::move(gemShopFactory)) {
    if (!m_gemShopFactory) throw Runtime::ArgumentNullException("gemShopFactory");
}

Runtime::Task<void> GemShopOpenableFeature::OpenAsync() {
    // Hands on the factory's own task, so this one completes or fails exactly when that one does.
    return m_gemShopFactory->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::SeasonPassScreen);
}

}  // namespace Brask::Tezra::Bootstrap

namespace Brask::Tezra::AQB::SeasonPass {

// The default check builds a new evaluator each time it runs, so nothing about the player's access
// is fixed when the feature is constructed.
AQBOpenableFeature::AQBOpenableFeature()
    : AQBOpenableFeature([] {
          // The leading :: is needed: inside this namespace a bare SeasonPass means
          // AQB::SeasonPass, not the season pass's own namespace.
          return ::Brask::Tezra::SeasonPass::Quests::FeatureAccessEvaluatorFactory::Create()->CanAccess(
              FeatureUnlock::FeatureUnlock::AquilorsBootcamp);
      }) {}

AQBOpenableFeature::AQBOpenableFeature(std::function<bool()> canAccessBootcamp)
    : m_canAccessBootcamp(std::move(canAccessBootcamp)) {
    // An empty std::function would otherwise fail only later, with bad_function_call, at the first
    // matching quest.
    if (!m_canAccessBootcamp) throw Runtime::ArgumentNullException("canAccessBootcamp");
}

bool AQBOpenableFeature::CanHandle(const std::string& actionId) {
    using ::Runtime::StringComparison;
    const bool named =
        ::Runtime::Equals(actionId, AQB_COLLECT_COINS_ACTION_NAME, StringComparison::InvariantCultureIgnoreCase) ||
        ::Runtime::Equals(actionId, AQB_COMPLETE_ROOM_ACTION_NAME, StringComparison::InvariantCultureIgnoreCase);
    // "earnaqbcoins" matches despite its case, yet the answer is still false while the bootcamp is
    // closed to the player. The gem shop's feature, by contrast, compares its action id exactly.
    return named && m_canAccessBootcamp();
}

Runtime::Task<void> AQBOpenableFeature::OpenAsync() {
    auto launcher =
        std::make_shared<Competitive::DailyScoreChallengeLauncher>(Competitive::ScoreTournamentStartScreenType::Lobby);
    // The popup is a local of the coroutine and so stays alive until ExecuteAsync has finished.
    auto popup = std::make_shared<GoTo::Actions::GoToAqbPopup>(launcher);
    co_await popup->ExecuteAsync();
}

}  // namespace Brask::Tezra::AQB::SeasonPass

namespace Brask::Tezra::Bootstrap {

PriceLabelBalances::PriceLabelBalances(EagleCoinsLookup eagleCoins, FoodLookup food)
    : m_eagleCoins(std::move(eagleCoins)), m_food(std::move(food)) {
    if (!m_eagleCoins) throw Runtime::ArgumentNullException("eagleCoins");
    if (!m_food) throw Runtime::ArgumentNullException("food");
}

// An empty result means that the balance is unknown, which differs from a balance of 0; callers
// must keep the two apart.
std::optional<int32_t> PriceLabelBalances::Balance(Shops::UI::CurrencyType currencyType) {
    switch (currencyType) {
        case Shops::UI::CurrencyType::EagleCoins:
            // The look-up may find no repository yet, which gives no balance instead of an error.
            if (auto coins = m_eagleCoins()) return coins->GetEagleCoins();
            return std::nullopt;
        case Shops::UI::CurrencyType::Food:
            if (auto food = m_food()) {
                const int32_t amount = food->PlayerFood();
                // A negative amount marks food that has not arrived yet: -1 gives no balance,
                // while 0 is a real, empty one.
                if (amount >= 0) return amount;
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace Brask::Tezra::Bootstrap

namespace Brask::Tezra::Wirework {

void StoreWiringInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    // One singleton stands behind both interfaces, so purchase and availability questions go to
    // the same adapter.
    builder
        .Register<Bootstrap::SeasonPassPurchaseAdapter>(
            [](IObjectResolver& resolver) {
                // Only the client goes in through LateResolve; the other three are resolved right
                // here and must be registered by the time the adapter is first made.
                return std::make_shared<Bootstrap::SeasonPassPurchaseAdapter>(
                    resolver.Resolve<SeasonPass::Configuration::SeasonPassProductIdProvider>(),
                    Runtime::DI::LateResolve<SeasonPass::ApiGateway::IPlayerSeasonPassClient>(resolver),
                    resolver.Resolve<SeasonPass::Blueprints::SeasonalBlueprintProvider>(),
                    resolver.Resolve<SeasonPass::Purchases::SeasonPassPurchaseAvailabilityProvider>());
            },
            Lifetime::Singleton)
        .As<Store::SeasonPass::ISeasonPassPurchase>()
        .As<Store::SeasonPass::ISeasonPassPurchaseAvailability>();
    builder
        .Register<Bootstrap::PriceLabelBalances>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Bootstrap::PriceLabelBalances>(
                    Runtime::DI::LateResolve<Player::BackendPlayers::IReadOnlyEagleCoinsRepository>(resolver),
                    Runtime::DI::LateResolve<Pet::IHatchlingFood>(resolver));
            },
            Lifetime::Singleton)
        .As<Shops::UI::IPriceLabelBalances>();
    // The purchase flow's confirmation of pet food, beside the store's own.
    builder.Register<Hatchling::ConfirmationFoodStrategyFactory>(Lifetime::Singleton)
        .As<Compliance::PaymentServicesAct::UI::Purchasing::IConfirmationStrategyFactory>();
    // Constructs nothing: the lambda returns what the container resolves for the clan chest
    // controller. The declared return type converts that pointer to the interface.
    builder.Register<Payment::IVoucherProcessor>(
        [](IObjectResolver& resolver) -> std::shared_ptr<Payment::IVoucherProcessor> {
            return resolver.Resolve<Social::ClanChestController>();
        },
        Lifetime::Singleton);
    // Registered under the same interface as the bootcamp feature below. Their action ids do not
    // overlap, so at most one of these two claims a given quest.
    builder
        .Register<Bootstrap::GemShopOpenableFeature>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Bootstrap::GemShopOpenableFeature>(resolver.Resolve<Shop::IGemShopFactory>());
            },
            Lifetime::Transient)
        .As<SeasonPass::IOpenableFeature>();
    // Uses the default constructor and with it the real access rules; the constructor taking a
    // check is not reached through the container.
    builder
        .Register<AQB::SeasonPass::AQBOpenableFeature>(
            [](IObjectResolver&) { return std::make_shared<AQB::SeasonPass::AQBOpenableFeature>(); },
            Lifetime::Transient)
        .As<SeasonPass::IOpenableFeature>();
}

}  // namespace Brask::Tezra::Wirework
