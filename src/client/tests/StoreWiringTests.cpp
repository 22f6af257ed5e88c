/*
 * Checks that the store, billing, season pass and popup services are wired together as the client
 * needs them. The CompositionRootTests cases build the client's root scope and resolve services
 * from it, comparing pointers and concrete types to see what is shared and what stands behind an
 * interface. The StoreWiringTest cases instead build the season pass purchase adapter by hand over
 * fakes, so that clock, settings, holdings and server answers can be set per case. The last test
 * runs the eagle shop's openable feature alone with a callback for access. Tests that touch the
 * service locator do so after building the scope, and a service replaced there is put back before
 * the results are judged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "client/StoreWiring.h"
#include "store/billing/DirurEzorController.h"
#include "bootstrap/IAsyncInitializable.h"
#include "store/billing/BillingInitializers.h"
#include "store/billing/BillingService.h"
#include "store/billing/DelayedPurchaseCache.h"
#include "store/billing/IAPDisable.h"
#include "store/billing/IDelayedPurchaseBillingConsumer.h"
#include "store/billing/IVantorBilling.h"
#include "store/billing/PiggyBankViews.h"
#include "store/billing/ProductMetadataProvider.h"
#include "store/billing/PurchaseLedger.h"
#include "store/billing/ServerProducts.h"
#include "store/shop/PurchaseHistoryService.h"
#include "store/shop/PurchasedProductProvider.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "backend/ports/store/ServerProducts.h"
#include "player/controller/GameDataProvider.h"
#include "flock/ports/social/InfoPopups.h"
#include "store/offers/screens/MultiOfferScreen.h"
#include "store/offers/screens/OlderOfferScreenServices.h"
#include "player/ports/store/ProductLookup.h"
#include "store/billing/IPaymentService.h"
#include "store/billing/PaymentController.h"
#include "store/billing/PaymentControllerPorts.h"
#include "store/shop/IAPLastEntryPointController.h"
#include "rewards/ports/season_pass/QuestActionEvaluators.h"
#include "store/billing/FeathersQuests.h"
#include "client/tests/CompositionRootFixture.h"
#include "costumes/hat_shop/HatShopSeasonPass.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "season_pass/quests/QuestDescriptions.h"
#include "season_pass/core/SeasonPassPurchaseAvailability.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "runtime/tasks/Task.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/ports/season_pass/IPlayerSeasonPassClient.h"
#include "social/clans/ClanChestController.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/billing/LoyaltySystem.h"
#include "store/billing/SubscriptionController.h"
#include "store/billing/Voucher.h"
#include "store/shop/BundleProviderFactory.h"
#include "player/account/BackendPlayerController.h"
#include "store/billing/PurchaseConfirmation.h"
#include "store/billing/PurchaseFlow.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "store/shop/GUIPriceLabel.h"
#include "commons/system/ServiceLocator.h"
#include "season_pass/store_screens/SeasonPassStoreScreens.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "server/ports/player/RestUrls.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace ClientTests {
namespace {

namespace T = Brask::Tezra;
using T::SeasonPass::Purchases::PurchaseConsumptionResponseType;
using T::Store::SeasonPass::PremiumPurchaseConsumption;

TEST_F(CompositionRootTests, TheEagleShopIsOneControllerAndItsQuestsOpenThroughTheBootcampsFeature) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto shop = container->Resolve<T::AQB::DirurEzor::DirurEzorController>();
    ASSERT_TRUE(shop);
    // Resolving twice and comparing the pointers shows a shared instance; a registration that made
    // a new controller per resolution would fail here.
    EXPECT_EQ(shop, container->Resolve<T::AQB::DirurEzor::DirurEzorController>());
    bool found = false;
    // The feature is registered among others under a common interface, so it is picked out by its
    // concrete type. Its position in the list does not matter.
    for (const auto& feature : container->ResolveAll<T::SeasonPass::IOpenableFeature>())
        found = found || std::dynamic_pointer_cast<T::AQB::SeasonPass::AQBOpenableFeature>(feature) != nullptr;
    EXPECT_TRUE(found);
}

TEST_F(CompositionRootTests, TheSubscriptionsLoyaltyPassPortsAndClanChestProcessorResolveInTheClientsScope) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // Resolved through the interface and then cast: a non-null cast proves both that the row
    // exists and that the real controller, not some other implementation, stands behind it.
    EXPECT_TRUE(std::dynamic_pointer_cast<T::Payment::Subscription::SubscriptionController>(
        container->Resolve<T::Player::Ports::ISubscriptionController>()));
    auto loyalty = container->Resolve<T::LoyaltyProgram::ILoyaltySystem>();
    EXPECT_TRUE(std::dynamic_pointer_cast<T::LoyaltyProgram::LoyaltySystem>(loyalty));
    EXPECT_TRUE(container->Resolve<T::LoyaltyProgram::LoyaltyProgramController>());
    // The payment controller's bundle chooser comes from this factory (a missing one would name no
    // bundle, silently); the choice itself reads game data, which this scope has not loaded.
    auto bundles = container->Resolve<T::Shops::Gems::Products::BundleProviderFactory>();
    // The factory is asserted before use because the next line dereferences it; Create must then
    // give a provider even though no game data is loaded.
    ASSERT_TRUE(bundles);
    EXPECT_TRUE(bundles->Create());

    auto pass = container->Resolve<T::Store::SeasonPass::ISeasonPassPurchase>();
    ASSERT_TRUE(pass);
    // The two interfaces are separate base classes, so pointers to them may differ in address
    // although they belong to one object. dynamic_cast to void* yields the start of the complete
    // object, which makes the comparison one of identity.
    EXPECT_EQ(dynamic_cast<void*>(container->Resolve<T::Store::SeasonPass::ISeasonPassPurchaseAvailability>().get()),
              dynamic_cast<void*>(pass.get()));
    EXPECT_FALSE(pass->CurrentSeasonId()) << "no season is loaded";

    // The controller is resolved under its own type and then searched for among the voucher
    // processors. Finding the same object, again by complete-object address, shows that the
    // vouchers reach the controller the rest of the client uses and not a second copy.
    auto chests = container->Resolve<T::Social::ClanChestController>();
    const auto processors = container->ResolveAll<T::Payment::IVoucherProcessor>();
    EXPECT_TRUE(std::any_of(processors.begin(), processors.end(), [&chests](const auto& processor) {
        return dynamic_cast<void*>(processor.get()) == dynamic_cast<void*>(chests.get());
    })) << "the clan chests' controller is one of the payment controller's processors";
}

// Answers each consumption with the scripted answer, or fails with a transport error.
class ConsumingClient final : public T::SeasonPass::ApiGateway::IPlayerSeasonPassClient {
public:
    // Returns a faulted task instead of throwing, so a caller meets the failure where it looks at
    // the task, as with a real request that fails. R must be written at each call because no
    // argument lets the compiler deduce it. The one scripted method uses it too, for its transport
    // error.
    template <class R>
    static Runtime::Task<R> Unused() {
        return Runtime::FromException<R>(std::make_exception_ptr(Runtime::InvalidOperationException("unused")));
    }
    // This override and the others up to the premium purchase exist only to satisfy the interface.
    // If the adapter came to call one of them, its task would fault rather than quietly answer
    // with an empty value.
    Runtime::Task<T::SeasonPass::Quests::ClaimQuestResponse> ClaimQuestsAsync(std::optional<std::vector<Runtime::Guid>>,
                                                                              Runtime::CancellationToken) override {
        return Unused<T::SeasonPass::Quests::ClaimQuestResponse>();
    }
    Runtime::Task<std::vector<Runtime::Guid>> ClaimTierResourcesAsync(Runtime::Guid,
                                                                      Runtime::CancellationToken) override {
        return Unused<std::vector<Runtime::Guid>>();
    }
    Runtime::Task<std::vector<T::SeasonPass::Quests::PlayerSeasonPassQuest>> IncrementQuestAsync(
        Runtime::Guid, int32_t, Runtime::CancellationToken) override {
        return Unused<std::vector<T::SeasonPass::Quests::PlayerSeasonPassQuest>>();
    }
    Runtime::Task<std::vector<T::SeasonPass::Quests::PlayerSeasonPassQuest>> IncrementQuestRangeAsync(
        T::SeasonPass::Quests::IncrementQuestRangeRequest, Runtime::CancellationToken) override {
        return Unused<std::vector<T::SeasonPass::Quests::PlayerSeasonPassQuest>>();
    }
    Runtime::Task<void> ClaimSeasonEndChestsAsync(Runtime::Guid, Runtime::CancellationToken) override {
        return Unused<void>();
    }
    Runtime::Task<T::SeasonPass::Players::PlayerSeasonPassResponse> GetAsync(Runtime::Guid,
                                                                             Runtime::CancellationToken) override {
        return Unused<T::SeasonPass::Players::PlayerSeasonPassResponse>();
    }
    Runtime::Task<T::SeasonPass::Purchases::PurchaseConsumptionResponse> ConsumePremiumSeasonPassPurchaseAsync(
        T::SeasonPass::Purchases::PurchaseConsumptionRequest request) override {
        // Recorded before the failure check, so a call that is going to fail is still counted in
        // requests.
        requests.push_back(request);
        if (fail) return Unused<T::SeasonPass::Purchases::PurchaseConsumptionResponse>();
        return Runtime::FromResult(answer);
    }
    // Set before each call; its Type picks the outcome the adapter should report and its Message
    // should come back unchanged.
    T::SeasonPass::Purchases::PurchaseConsumptionResponse answer;
    // While true, the premium purchase call faults and answer is ignored.
    bool fail = false;
    std::vector<T::SeasonPass::Purchases::PurchaseConsumptionRequest> requests;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class NoBlueprintClients final : public T::Online::IApiGatewayClientProvider<T::Online::IBlueprintClients> {
public:
    // There is no client to fetch blueprints with, so the season provider knows only the seasons a
    // test hands it through SetBlueprints.
    std::shared_ptr<T::Online::IBlueprintClients> GetClient() override { return nullptr; }
};

// The adapter over a season provider, its purchase availability and a client.
struct PassRig {
    // The rig's parts are held through shared pointers and given to the adapter as such. A test
    // can therefore change settings, time or holdings after the adapter is made and see the next
    // answer change, without building a new one.
    std::shared_ptr<FakeConfigurationDataProvider<T::SeasonPass::SeasonPassConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<T::SeasonPass::SeasonPassConfiguration>>();
    std::shared_ptr<T::Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<T::Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<T::SeasonPass::TestFakes::HeldResources> resources =
        std::make_shared<T::SeasonPass::TestFakes::HeldResources>();
    // Its initializer reads clock, and members are initialized in the order of declaration, so
    // clock has to stay above this member. The same clock object is later moved by the tests to
    // choose the running season.
    std::shared_ptr<T::SeasonPass::Blueprints::SeasonalBlueprintProvider> seasons =
        std::make_shared<T::SeasonPass::Blueprints::SeasonalBlueprintProvider>(
            std::make_shared<NoBlueprintClients>(), clock,
            std::make_shared<T::Commons::Logging::Testing::FakeDebugLogger>());
    // The adapter gets a function that returns the client, not the client itself. The lambda holds
    // its own shared pointer, so the client lives as long as the adapter keeps the function;
    // passing null gives an adapter whose function answers null. The availability provider shares
    // configuration and seasons with the adapter, so that both judge the same season.
    T::Bootstrap::SeasonPassPurchaseAdapter Adapter(std::shared_ptr<ConsumingClient> client) {
        return T::Bootstrap::SeasonPassPurchaseAdapter(
            std::make_shared<T::SeasonPass::Configuration::SeasonPassProductIdProvider>(configuration),
            [client] { return client; }, seasons,
            std::make_shared<T::SeasonPass::Purchases::SeasonPassPurchaseAvailabilityProvider>(configuration, seasons,
                                                                                               resources));
    }
};

TEST(StoreWiringTest, ThePassAdapterAnswersWithTheRunningSeasonAndItsPassesAvailability) {
    using namespace T::SeasonPass::TestFakes;
    PassRig rig;
    auto adapter = rig.Adapter(std::make_shared<ConsumingClient>());
    // Season 3 runs from At(1) to At(20). The third time, At(22), does not prolong it: the last
    // case below stands at At(21) and expects no current season.
    auto running = Season(3, At(1), At(20), At(22));
    running->SparkleId = "Spring Bloom";
    // Season 2 is over by At(10), so its presence checks that the provider picks by time and does
    // not just take the first blueprint. The provider is given the running pointer itself, which
    // lets the loop change the sparkle id afterwards.
    rig.seasons->SetBlueprints({Season(2, At(1, 0), At(5), At(6)), running});
    // Ownership of the pass is a held amount under a resource id derived from the season's id. An
    // amount of 1 under this key means bought, 0 means not bought.
    const std::string premium = T::SeasonPass::Resources::SeasonPassResourceIdHelper::GetPremiumResourceId(IdOf(3));

    struct Case {
        const char* name;
        Runtime::DateTime now;
        bool enabled;
        std::string sparkleId;
        int64_t premiumHeld;
        // The season is expected independently of the sale: in the bought, no-sparkles and
        // switched-off cases season 3 is still current although nothing is for sale.
        std::optional<Runtime::Guid> season;
        bool forSale;
    };
    // The first row is the one in which all conditions for a sale hold. Each later row changes a
    // single input from it, so a failure points at the condition that is not honoured.
    const Case cases[] = {
        {"running, not bought", At(10), true, "Spring Bloom", 0, IdOf(3), true},
        {"bought", At(10), true, "Spring Bloom", 1, IdOf(3), false},
        {"a season without sparkles sells no pass", At(10), true, "", 0, IdOf(3), false},
        {"switched off", At(10), false, "Spring Bloom", 0, IdOf(3), false},
        {"between seasons", At(21), true, "Spring Bloom", 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // All four inputs are written on each pass, so no case inherits a value from the one
        // before and rows can be added or reordered freely.
        rig.clock->now = c.now;
        rig.configuration->value.IsEnabled = c.enabled;
        running->SparkleId = c.sparkleId;
        rig.resources->amounts[premium] = c.premiumHeld;
        EXPECT_EQ(adapter.CurrentSeasonId(), c.season) << c.name;
        EXPECT_EQ(adapter.Get(), c.forSale) << c.name;
    }
}

TEST(StoreWiringTest, ThePassAdapterSendsThePurchaseAndSeasonAndMapsTheServersVerdict) {
    auto client = std::make_shared<ConsumingClient>();
    PassRig rig;
    auto adapter = rig.Adapter(client);
    // The rig's configuration is left at its defaults here, so this is the product id the provider
    // gives without any setting changed.
    EXPECT_EQ(adapter.PremiumPassProductId(), "com.brask.quon.seasonpass");
    EXPECT_FALSE(adapter.Get()) << "not for sale without a season";

    struct Case {
        PurchaseConsumptionResponseType answer;
        PremiumPurchaseConsumption outcome;
    };
    // Six server answers fold into three outcomes. A purchase the server has already consumed is
    // kept apart from a refusal, so the caller can tell a repeated request from a rejected one;
    // the four remaining answers all count as refused, and only the message still tells them
    // apart.
    const Case cases[] = {
        {PurchaseConsumptionResponseType::Success, PremiumPurchaseConsumption::Consumed},
        {PurchaseConsumptionResponseType::PurchaseAlreadyConsumed, PremiumPurchaseConsumption::AlreadyConsumed},
        {PurchaseConsumptionResponseType::BadRequest, PremiumPurchaseConsumption::Refused},
        {PurchaseConsumptionResponseType::PurchaseNotFound, PremiumPurchaseConsumption::Refused},
        {PurchaseConsumptionResponseType::UpstreamFailure, PremiumPurchaseConsumption::Refused},
        {PurchaseConsumptionResponseType::PurchaseDoesNotContainSeasonPass, PremiumPurchaseConsumption::Refused},
    };
    // Two different fresh ids, so that an adapter which swapped purchase and season would be
    // caught when the recorded request is compared.
    const Runtime::Guid purchase = Runtime::Guid::NewGuid();
    const Runtime::Guid season = Runtime::Guid::NewGuid();
    for (const Case& c : cases) {
        client->answer.Type = c.answer;
        // The number of the answer goes into the text, which makes each message unique. A message
        // left over from the previous case would not match.
        client->answer.Message = "verdict " + std::to_string(static_cast<int>(c.answer));
        auto task = adapter.ConsumePremiumPurchaseAsync(purchase, season);
        // Asserted before Result is read, since only a task that succeeded has a result to
        // compare. The fake answers at once, so nothing has to be waited for.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(task.Result().Outcome, c.outcome) << client->answer.Message;
        EXPECT_EQ(task.Result().Message, client->answer.Message);
    }
    // One request per case and none extra: the adapter neither retries nor skips the server. The
    // size is asserted first because the next lines index into the vector.
    ASSERT_EQ(client->requests.size(), 6u);
    EXPECT_EQ(client->requests[0].PurchaseId, purchase);
    EXPECT_EQ(client->requests[0].SeasonId, season);

    // From here the client faults each premium purchase request. The adapter must pass the fault
    // on instead of turning it into a refusal, because a refusal is a verdict of the server and
    // here there was none.
    client->fail = true;
    auto failed = adapter.ConsumePremiumPurchaseAsync(purchase, season);
    EXPECT_TRUE(failed.IsFaulted() && failed.Exception() != nullptr) << "a transport error reaches the processor";

    // With no client to ask, the adapter has to answer with a faulted task as well. The call
    // itself must return normally, since nothing here catches an exception.
    auto unbound = rig.Adapter(nullptr);
    auto none = unbound.ConsumePremiumPurchaseAsync(purchase, season);
    EXPECT_TRUE(none.IsFaulted() && none.Exception() != nullptr);
}

}  // namespace
}  // namespace ClientTests

namespace ClientTests {
namespace {

TEST_F(CompositionRootTests, APurchaseFlowIsMadeInTheClientsScopeWithThePetFoodsConfirmationAndTheBalances) {
    namespace Purchasing = T::Compliance::PaymentServicesAct::UI::Purchasing;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // Declared outside the assertion because the macro wraps its statement in a block of its own,
    // and the flow is still needed afterwards.
    std::shared_ptr<T::Payment::PurchaseFlow> flow;
    // Create takes no container, so what the flow is made of must already be reachable by other
    // means once the root scope is built.
    ASSERT_NO_THROW(flow = T::Payment::PurchaseFlowFactory::Create());
    EXPECT_TRUE(flow);

    // Several strategies are registered under one interface and each is asked whether it handles
    // the purchase type. One that accepts a food purchase is enough; null entries are passed over
    // by the check in front of the call.
    const auto strategies = container->ResolveAll<Purchasing::IConfirmationStrategyFactory>();
    EXPECT_TRUE(std::any_of(strategies.begin(), strategies.end(), [](const auto& strategy) {
        return strategy && strategy->CanCreate(Purchasing::TEZRAIAPType::FoodPurchase);
    })) << "the pet food's confirmation is registered for the flow";

    auto prompt = ServiceLocator<T::Platform::IInternetRetryPrompt>::Service();
    ASSERT_TRUE(prompt);
    // The answer must be there at once, without a frame being run or a prompt being waited for, so
    // completion is asserted before the result is read.
    auto reachable = prompt->IsInternetReachableWithRetryPrompt(true, false, false);
    ASSERT_TRUE(reachable.IsCompletedSuccessfully());
    EXPECT_TRUE(reachable.Result());

    auto balances = ServiceLocator<T::Shops::UI::IPriceLabelBalances>::Service();
    ASSERT_TRUE(balances);
    // An empty optional means the amount is not known yet, which differs from a known balance of
    // 0. Food and tickets are unknown here, while the eagle coins below do have a value.
    EXPECT_EQ(balances->Balance(T::Shops::UI::CurrencyType::Food), std::nullopt) << "no food amount has arrived";
    EXPECT_EQ(balances->Balance(T::Shops::UI::CurrencyType::Tickets), std::nullopt);
    // The expected balance is read from the repository instead of being written as a literal, so
    // the check is that the price labels and the repository agree on the amount.
    auto coins = container->Resolve<T::Player::BackendPlayers::IEagleCoinsRepository>();
    ASSERT_TRUE(coins);
    // No player record is loaded in this scope: the game server's record answers 0 coins.
    EXPECT_EQ(balances->Balance(T::Shops::UI::CurrencyType::EagleCoins),
              std::optional<int32_t>(coins->GetEagleCoins()));
}

}  // namespace
}  // namespace ClientTests

namespace ClientTests {
namespace {

TEST_F(CompositionRootTests, TheSeasonPassAddsItsFieldsToThePlayerState) {
    // The fields are read once every system is ready (the game data loaded); here only that the
    // appender is among the player state's plugins, made from the application's services.
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // A count and not a flag, so that a second registration, which would add the same fields
    // twice, fails the test as surely as a missing one.
    int appenders = 0;
    for (const auto& plugin : container->ResolveAll<T::Analytics::IPlayerStateAnalyticsPlugin>()) {
        if (std::dynamic_pointer_cast<T::SeasonPass::Reporting::SeasonPassPlayerStateAppender>(plugin)) ++appenders;
    }
    EXPECT_EQ(appenders, 1);
}

TEST_F(CompositionRootTests, TheQuestSentencesAreMadeWithTheCostumeFeaturesSentences) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // The localizer for the quest sentences must be constructible in this scope; the two casts
    // that follow show which classes supply the costume sentences behind their interfaces.
    EXPECT_TRUE(container->Resolve<T::SeasonPass::Quests::QuestDescriptionLocalizer>());
    EXPECT_TRUE(std::dynamic_pointer_cast<T::HatShop::SeasonPass::CollectCostumeSetQuestLocalizer>(
        container->Resolve<T::SeasonPass::ICollectCostumeSetQuestLocalizer>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<T::HatShop::SeasonPass::CompleteCostumeSetQuestLocalizer>(
        container->Resolve<T::SeasonPass::ICompleteCostumeSetQuestLocalizer>()));
}

TEST_F(CompositionRootTests, TheBillingAndPaymentServicesAreRegisteredOnceEach) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    namespace DP = ::Core::BillingSystem::DelayedPurchase;
    // The billing service is the one payment service and nothing else.
    auto payments = container->Resolve<T::Payment::IPaymentService>();
    // The cast names the concrete class behind the interface, and the comparison on the next line
    // shows that a second resolution gives the same object.
    EXPECT_TRUE(std::dynamic_pointer_cast<T::BillingSystem::BillingService>(payments));
    EXPECT_EQ(payments, container->Resolve<T::Payment::IPaymentService>());
    // TryResolve reports a missing registration by returning false, where this test needs an
    // answer and not an exception.
    std::shared_ptr<T::BillingSystem::BillingService> asSelf;
    EXPECT_FALSE(container->TryResolve(asSelf)) << "registered only as the payment service";

    // The delayed-purchase cache is the one adapter, also after its initializer chose.
    auto cache = container->Resolve<DP::IDelayedPurchaseCache>();
    // The cast is asserted because what callers hold must be the adapter: it stays the same object
    // while the cache behind it can be chosen later.
    ASSERT_TRUE(std::dynamic_pointer_cast<DP::DelayedPurchaseCacheAdapter>(cache));
    // Initializers are registered under a common interface, so the wanted one is found by trying
    // the cast on each; the pointer stays null if none matches.
    std::shared_ptr<T::BillingSystem::Initializers::DelayedPurchaseCacheInitializer> initializer;
    for (const auto& unit : container->ResolveAll<T::Bootstrap::IAsyncInitializable>()) {
        if (auto found =
                std::dynamic_pointer_cast<T::BillingSystem::Initializers::DelayedPurchaseCacheInitializer>(unit))
            initializer = found;
    }
    ASSERT_TRUE(initializer);
    EXPECT_EQ(container->Resolve<DP::IDelayedPurchaseCache>(), cache);

    // One subscription controller under itself and its interface; one payment controller.
    EXPECT_EQ(container->Resolve<T::Player::Ports::ISubscriptionController>(),
              std::static_pointer_cast<T::Player::Ports::ISubscriptionController>(
                  container->Resolve<T::Payment::Subscription::SubscriptionController>()));
    auto controller = container->Resolve<T::Payment::PaymentController>();
    ASSERT_TRUE(controller);
    // The cast converts to the interface type, adjusting the address if the base does not start
    // the object, so that both sides of the comparison are pointers of the same type.
    EXPECT_EQ(std::static_pointer_cast<T::Store::IPaymentController>(controller),
              container->Resolve<T::Store::IPaymentController>());
    // The product filter is made per resolution; the shops' installer runs from the billing one.
    EXPECT_NE(container->Resolve<T::Payment::IProductFilterProvider>(),
              container->Resolve<T::Payment::IProductFilterProvider>());
    // The evaluator is recognised by its action id and not by its class. Finding it shows that the
    // installer which registers the feathers quest was run.
    bool feathers = false;
    for (const auto& evaluator : container->ResolveAll<T::SeasonPass::IQuestActionEvaluator>())
        feathers = feathers || evaluator->GetActionId() == "CollectFeathers";
    EXPECT_TRUE(feathers);
}

// Every row of the billing and payment installers (and the installers they run) resolves in the
// client's container; the delayed-purchase cache's initializer fills the one adapter, which the
// container answers again afterwards.
TEST_F(CompositionRootTests, EveryBillingAndPaymentRowResolvesAndTheCacheInitializerFillsTheOneAdapter) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    namespace DP = ::Core::BillingSystem::DelayedPurchase;
    namespace Psa = T::Compliance::PaymentServicesAct;
    auto cache = container->Resolve<DP::IDelayedPurchaseCache>();
    // Kept as the concrete type beside the interface pointer, because only the adapter lets the
    // test look at the cache chosen behind it.
    auto adapter = std::dynamic_pointer_cast<DP::DelayedPurchaseCacheAdapter>(cache);
    ASSERT_TRUE(adapter);
    EXPECT_FALSE(adapter->DelayedPurchaseCache()) << "nothing chosen before the initializer runs";

    // Collects a short name for each billing initializer found; units of other kinds are left out.
    // A kind registered twice puts its name in twice and makes the comparison below fail.
    std::vector<std::string> initializers;
    std::shared_ptr<T::Bootstrap::IAsyncInitializable> cacheInitializer;
    for (const auto& unit : container->ResolveAll<T::Bootstrap::IAsyncInitializable>()) {
        if (std::dynamic_pointer_cast<T::BillingSystem::Initializers::DelayedPurchaseCacheInitializer>(unit)) {
            cacheInitializer = unit;
            initializers.push_back("cache");
        }
        if (std::dynamic_pointer_cast<T::BillingSystem::Initializers::DelayedPurchaseBillingConsumerInitializer>(unit))
            initializers.push_back("consumer");
        if (std::dynamic_pointer_cast<T::PiggyBank::PiggyBankInitializer>(unit)) initializers.push_back("piggy bank");
        if (std::dynamic_pointer_cast<T::Payment::Initializers::PaymentControllerInitializer>(unit))
            initializers.push_back("payment controller");
    }
    // The order in which the container lists its units is not part of the check, so the names are
    // sorted; the expected list is therefore written alphabetically.
    std::sort(initializers.begin(), initializers.end());
    EXPECT_EQ(initializers, (std::vector<std::string>{"cache", "consumer", "payment controller", "piggy bank"}));
    ASSERT_TRUE(cacheInitializer);
    // The initializer reads the billing settings of the master data, which start-up loads first.
    auto gameData =
        std::dynamic_pointer_cast<T::Player::GameDataProvider>(container->Resolve<T::Player::IGameDataProvider>());
    ASSERT_TRUE(gameData);
    // Game data may already have been set up by an earlier step, so Init runs only when it has
    // not. It must come before the initializer, which reads its settings from there.
    if (!gameData->IsInitialized()) gameData->Init(nullptr);
    Runtime::Task<void> initialized = cacheInitializer->InitializeAsync();
    // Asserted first so that Wait has nothing left to block on; a task that needed further frames
    // would otherwise hang the test.
    ASSERT_TRUE(initialized.IsCompleted());
    initialized.Wait();
    ASSERT_TRUE(adapter->DelayedPurchaseCache()) << "the initializer chose the cache behind the adapter";
    // Callers that resolved the cache before start-up finished keep a working pointer, because the
    // choice changes what lies behind the adapter and not the adapter itself.
    EXPECT_EQ(container->Resolve<DP::IDelayedPurchaseCache>(), cache) << "still the one adapter";
    EXPECT_EQ(cache->SuccessfulPurchaseCount(), 0) << "the adapter answers through the chosen cache";

    // Failures are gathered instead of asserted one by one, so a single run lists every row that
    // does not resolve.
    std::vector<std::string> missing;
    // The tag is a null pointer that is never dereferenced; it only carries a type into the
    // generic lambda. For a PurchaseLedger pointer, decltype gives the pointer type,
    // remove_pointer strips it, and the container is asked for a shared pointer to PurchaseLedger.
    auto row = [&](auto* tag, const char* name) {
        try {
            std::shared_ptr<std::remove_pointer_t<decltype(tag)>> found;
            // Both checks are needed: TryResolve may report success and still leave a null
            // pointer, for instance from a factory that returned nothing.
            if (!container->TryResolve(found) || !found) missing.push_back(name);
        } catch (const std::exception& e) {
            // A row can be registered and still fail while its dependencies are made. The text of
            // the exception is kept, so the report tells this from a row that is not there.
            missing.push_back(std::string(name) + ": " + e.what());
        }
    };
    // From here on there is one line per registered type. A new row in the billing or payment
    // installers needs a line here to be covered; the name is only a label for the report.
    row(static_cast<DP::IDelayedPurchaseBillingConsumer*>(nullptr), "IDelayedPurchaseBillingConsumer");
    row(static_cast<DP::PurchaseLedger*>(nullptr), "PurchaseLedger");
    row(static_cast<T::BillingSystem::IVantorBillingProvider*>(nullptr), "IVantorBillingProvider");
    row(static_cast<T::Payment::IPaymentService*>(nullptr), "IPaymentService");
    row(static_cast<T::Payment::IAPDisable*>(nullptr), "IAPDisable");
    row(static_cast<T::Payment::ServerProductController*>(nullptr), "ServerProductController");
    row(static_cast<T::Payment::IFoodProductProvider*>(nullptr), "IFoodProductProvider");
    row(static_cast<T::Store::IServerProductUpdate*>(nullptr), "IServerProductUpdate");
    row(static_cast<T::Player::Ports::IServerProductController*>(nullptr), "IServerProductController");
    row(static_cast<T::Payment::IProductFilterProvider*>(nullptr), "IProductFilterProvider");
    row(static_cast<::Code::System::Payment::IProductMetadataProvider*>(nullptr), "IProductMetadataProvider");
    row(static_cast<T::Payment::Subscription::SubscriptionController*>(nullptr), "SubscriptionController");
    row(static_cast<T::Player::Ports::ISubscriptionController*>(nullptr), "ISubscriptionController");
    row(static_cast<Psa::PaymentServiceActFeatureChecker*>(nullptr), "PaymentServiceActFeatureChecker");
    row(static_cast<Psa::PaymentServiceActNoticeProvider*>(nullptr), "PaymentServiceActNoticeProvider");
    row(static_cast<Psa::UI::IConfirmationPresenterFactory*>(nullptr), "IConfirmationPresenterFactory");
    row(static_cast<Psa::IPsaGemInfoPresenterFactory*>(nullptr), "IPsaGemInfoPresenterFactory");
    row(static_cast<Psa::UI::ConfirmationHandlerFactory*>(nullptr), "ConfirmationHandlerFactory");
    // The payment controller is asked for under its own type and then under each interface its
    // users take, since a registration under one type does not make the others resolvable.
    row(static_cast<T::Payment::PaymentController*>(nullptr), "PaymentController");
    row(static_cast<T::Store::IPaymentController*>(nullptr), "IPaymentController");
    row(static_cast<T::Store::IPaymentControllerInitialization*>(nullptr), "IPaymentControllerInitialization");
    row(static_cast<T::Store::IPaymentControllerEvents*>(nullptr), "IPaymentControllerEvents");
    row(static_cast<T::Store::Billing::IProductPriceLookup*>(nullptr), "IProductPriceLookup");
    row(static_cast<T::Shop::PurchaseHistoryService*>(nullptr), "PurchaseHistoryService");
    row(static_cast<T::Shop::IPurchaseHistoryService*>(nullptr), "IPurchaseHistoryService");
    row(static_cast<T::Shop::IPurchasedProductProvider*>(nullptr), "IPurchasedProductProvider");
    row(static_cast<T::Shops::Gems::Products::BundleProviderFactory*>(nullptr), "BundleProviderFactory");
    row(static_cast<T::Shop::IAPLastEntryPointController*>(nullptr), "IAPLastEntryPointController");
    row(static_cast<T::AQB::DirurEzor::DirurEzorController*>(nullptr), "DirurEzorController");
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}

namespace {
// Records the more-info popups asked for; each ends at once.
class RecordedInfoPopups final : public T::Social::IMoreInfoPopups {
public:
    // Notes only the type of the request and returns a finished task, so a launch does not wait
    // for a popup to be closed.
    Runtime::Task<void> ShowAsync(T::Social::MoreInfoPopupRequest request) override {
        types.push_back(request.Type);
        return Runtime::CompletedTask();
    }
    std::vector<T::Social::InfoPopupType> types;
};
}  // namespace

// The multi-offer screen's info button launches through the application's info-popup launcher: an
// offer set naming the offer kind of the info types opens that popup; a name outside them opens none.
TEST_F(CompositionRootTests, AnOfferSetsInfoPopupNameOpensItsKindThroughTheApplicationsLauncher) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto screens = ::ServiceLocator<T::Offers::OlderOfferScreenServices>::Service();
    ASSERT_TRUE(screens && screens->MultiOffer);
    // MultiOffer is called to make the screen's services, and the launcher is copied out of the
    // result. The shared pointer keeps it alive after that temporary is gone.
    std::shared_ptr<T::Social::ISimpleInfoPopupLauncher> launcher = screens->MultiOffer().InfoPopups;
    ASSERT_TRUE(launcher);
    // The service locator outlives this test, so the current popups service is remembered and put
    // back right after the two launches. The restoring comes before the assertions, because a
    // failed ASSERT leaves the test at once and would otherwise leave the recorder installed for
    // later tests.
    auto before = ::ServiceLocator<T::Social::IMoreInfoPopups>::Service();
    auto popups = std::make_shared<RecordedInfoPopups>();
    ::ServiceLocator<T::Social::IMoreInfoPopups>::SetService(popups);
    // Both launches run while the recorder is installed. The first name is one of the info popup
    // types and must reach the recorder; the second is not, and must fail before a popup is asked
    // for.
    Runtime::Task<void> offerKind = launcher->Launch("NoAdsOfferInfo", "no_ads_info", "NoAds-Info-Title");
    Runtime::Task<void> unknown = launcher->Launch("OfferSetInfo", "offer_info", "Offer-Info-Title");
    ::ServiceLocator<T::Social::IMoreInfoPopups>::SetService(before);
    EXPECT_TRUE(offerKind.IsCompletedSuccessfully());
    // An unknown name shows up as a faulted task and not as an exception from Launch, which would
    // have skipped the restoring above.
    ASSERT_TRUE(unknown.IsFaulted());
    EXPECT_NE(unknown.Exception(), nullptr);  // observed: the screen logs it
    // Exactly one entry: the known name was mapped to its type, and the unknown one left no trace.
    EXPECT_EQ(popups->types, std::vector<T::Social::InfoPopupType>{T::Social::InfoPopupType::NoAdsOfferInfo});
}

// The promo code and ad usage factories take these from the service locator.
TEST_F(CompositionRootTests, ThePromoCodeAndAdUsageFactoriesFindTheirServices) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // Takes the type from a null tag as the billing rows do, but reports each missing service on
    // its own line through EXPECT_TRUE, with the label as the message. An exception while
    // resolving is not caught here and ends the test.
    auto has = [&container](auto* tag, const char* name) {
        std::shared_ptr<std::remove_pointer_t<decltype(tag)>> found;
        EXPECT_TRUE(container->TryResolve(found) && found) << name;
    };
    has(static_cast<T::Configuration::IRestUrlConfiguration*>(nullptr), "URL configuration");
    has(static_cast<T::Online::IHttpServiceV2*>(nullptr), "HTTP service");
    has(static_cast<T::Rewards::IRewardFactory*>(nullptr), "reward factory");
    has(static_cast<T::UI::OfflineAccessBlock*>(nullptr), "offline block");
    has(static_cast<T::StartScreen::IAdvisoryBirdPresenterFactory*>(nullptr), "advisory bird");
    has(static_cast<T::GameStates::IEventManager*>(nullptr), "event manager");
    has(static_cast<T::Rewards::IRewardSystem*>(nullptr), "reward system");
    has(static_cast<T::Player::IPlayerDataCloudSync*>(nullptr), "cloud sync");
    has(static_cast<T::Commons::Persistence::IPlayerDataStorageController*>(nullptr), "storage");
    has(static_cast<T::Player::IPlayerDataProvider*>(nullptr), "player data");
    has(static_cast<T::Commons::ServerTime::IServerTime*>(nullptr), "server clock");
    has(static_cast<T::Frameworks::Localization::ILocalizationAdapter*>(nullptr), "localisation");
    has(static_cast<T::Player::IGameDataProvider*>(nullptr), "game data");
}

}  // namespace
}  // namespace ClientTests

TEST(AQBOpenableFeatureTest, TheBootcampsQuestNamesMatchIgnoringCaseAndAskForAccessOnlyThen) {
    // Counts how often the feature asks for access, which makes it visible when it answers from
    // the name alone.
    int asked = 0;
    bool access = true;
    // The callback captures asked and access by reference, so the test can change access later and
    // the same feature object sees the new value. Both variables are declared first and therefore
    // outlive the feature.
    Brask::Tezra::AQB::SeasonPass::AQBOpenableFeature feature([&] {
        ++asked;
        return access;
    });
    struct Case {
        const char* actionId;
        bool handled;
    };
    // The first three names match whatever their case, and since access is true they are handled.
    // The last two, one of them empty, match nothing and must be answered with false before the
    // callback is reached.
    for (const Case& c : {Case{"EarnAQBCoins", true}, Case{"earnaqbcoins", true}, Case{"COMPLETEAQBROOM", true},
                          Case{"ClaimGemLetter", false}, Case{"", false}})
        EXPECT_EQ(feature.CanHandle(c.actionId), c.handled) << c.actionId;
    // Five names were tried and three matched, so the callback ran three times. Asking for the
    // other two as well would give 5.
    EXPECT_EQ(asked, 3) << "another action id answers without asking";
    // The name still matches, but without access the feature must decline it: both conditions have
    // to hold.
    access = false;
    EXPECT_FALSE(feature.CanHandle("EarnAQBCoins"));
}
