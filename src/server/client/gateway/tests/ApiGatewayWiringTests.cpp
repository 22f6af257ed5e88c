/*
 * Checks with GoogleTest how the dependency injection container wires the API gateway: client
 * providers, the shared adapter they read through, the debug adapter and the blueprint path
 * provider. Most container tests follow one path: build a fresh container, resolve a provider or
 * adapter, and see the call fail or reach a recording fake once the adapter has been given that
 * fake through Initialize. The fakes hand out null or preset clients and note each read, so the
 * assertions look at which member was reached and how often, not at what a client does. Separate
 * tests drive the blueprint initializer with a load that the test completes by hand, and read the
 * gateway configuration from JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/json/JsonReader.h"
#include "server/client/ServerClientInitializers.h"
#include "server/client/config/ApiGatewayConfiguration.h"
#include "server/client/gateway/RewardRepositories.h"
#include "server/ports/player/BlueprintPreloadSetting.h"
#include "server/client/ServerClientInstallers.h"
#include "server/client/gateway/ApiGatewayWiring.h"
#include "server/client/gateway/EventClients.h"
#include "server/client/gateway/PlayerSessionClient.h"
#include "server/ports/season_pass/SeasonPassClient.h"

namespace Brask::Tezra::Online {
namespace {

using Commons::ApiGateway::ApiGatewayClientAdapter;
using Commons::ApiGateway::DebugApiGatewayClientAdapter;
namespace ApiGatewayWiringTestsClients = Gateway::Clients;

// Records which member was read; every client is none.
class RecordingGatewayClient final : public IApiGatewayClient {
public:
    // Names in call order, with repeats kept, so a test can tell one read from two. The fake never
    // clears it; a test that checks several members on one instance has to do so in between.
    std::vector<std::string> reads;
    // What the client holds besides, as the real one holds its blueprint decryptor.
    std::shared_ptr<void> held;

    Ptr<IBlueprintClients> Blueprints() override { return Read<IBlueprintClients>("Blueprints"); }
    Ptr<ApiGatewayWiringTestsClients::IReportingClient> ReportingClient() override {
        return Read<ApiGatewayWiringTestsClients::IReportingClient>("ReportingClient");
    }
    // Does not go through Read because this client can be set. The read is still recorded, and the
    // result stays null until a client has been stored.
    Ptr<ApiGatewayWiringTestsClients::IPlayerSessionClient> PlayerSessionClient() override {
        reads.push_back("PlayerSessionClient");
        return playerSessionClient;
    }
    // Stores without recording, so writes never show up in reads.
    void SetPlayerSessionClient(Ptr<ApiGatewayWiringTestsClients::IPlayerSessionClient> client) override {
        playerSessionClient = std::move(client);
    }
    Ptr<ApiGatewayWiringTestsClients::IArenaCoinBoostClient> ArenaCoinBoostClient() override {
        return Read<ApiGatewayWiringTestsClients::IArenaCoinBoostClient>("ArenaCoinBoostClient");
    }
    Ptr<ApiGatewayWiringTestsClients::IArenaStreakClient> ArenaStreakClient() override {
        return Read<ApiGatewayWiringTestsClients::IArenaStreakClient>("ArenaStreakClient");
    }
    Ptr<ApiGatewayWiringTestsClients::IArenaShopClient> ArenaShopClient() override {
        return Read<ApiGatewayWiringTestsClients::IArenaShopClient>("ArenaShopClient");
    }
    Ptr<ApiGatewayWiringTestsClients::IBillingClient> BillingClient() override {
        return Read<ApiGatewayWiringTestsClients::IBillingClient>("BillingClient");
    }
    Ptr<IApiGatewayRepositories> Repositories() override { return Read<IApiGatewayRepositories>("Repositories"); }
    Ptr<ApiGatewayWiringTestsClients::IClanEventsBattleClient> ClanEventsBattleClient() override {
        return Read<ApiGatewayWiringTestsClients::IClanEventsBattleClient>("ClanEventsBattleClient");
    }
    Ptr<SeasonPass::SeasonPassClient> SeasonPassClient() override {
        return Read<SeasonPass::SeasonPassClient>("SeasonPassClient");
    }
    Ptr<ApiGatewayWiringTestsClients::Tournament::IAqbClient> AqbClient() override {
        return Read<ApiGatewayWiringTestsClients::Tournament::IAqbClient>("AqbClient");
    }
    Ptr<ApiGatewayWiringTestsClients::Tournament::IAqbShopClient> AqbShopClient() override {
        return Read<ApiGatewayWiringTestsClients::Tournament::IAqbShopClient>("AqbShopClient");
    }
    Ptr<ApiGatewayWiringTestsClients::IProductsClient> ProductsClient() override {
        return Read<ApiGatewayWiringTestsClients::IProductsClient>("ProductsClient");
    }
    Ptr<ApiGatewayWiringTestsClients::IEventsClient> EventsClient() override {
        return Read<ApiGatewayWiringTestsClients::IEventsClient>("EventsClient");
    }
    Ptr<ApiGatewayWiringTestsClients::ICostumeChestEventClient> CostumeChestEventClient() override {
        return Read<ApiGatewayWiringTestsClients::ICostumeChestEventClient>("CostumeChestEventClient");
    }
    Ptr<ApiGatewayWiringTestsClients::IShopClient> ShopClient() override {
        return Read<ApiGatewayWiringTestsClients::IShopClient>("ShopClient");
    }
    Ptr<ApiGatewayWiringTestsClients::IMailboxClient> MailboxClient() override {
        return Read<ApiGatewayWiringTestsClients::IMailboxClient>("MailboxClient");
    }
    Ptr<IAesEncryptionClient> AesEncryptionClient() override {
        return Read<IAesEncryptionClient>("AesEncryptionClient");
    }
    Ptr<ApiGatewayWiringTestsClients::IClanClimbEventClient> ClanClimbEventClient() override {
        return Read<ApiGatewayWiringTestsClients::IClanClimbEventClient>("ClanClimbEventClient");
    }
    Ptr<ApiGatewayWiringTestsClients::IClanClient> ClanClient() override {
        return Read<ApiGatewayWiringTestsClients::IClanClient>("ClanClient");
    }
    Ptr<IVersionCompatibilityClient> VersionCompatibilityClient() override {
        return Read<IVersionCompatibilityClient>("VersionCompatibilityClient");
    }
    // Like PlayerSessionClient, returns the stored client after recording the read, which lets a
    // test check that a value written through the adapter comes back through it.
    Ptr<ApiGatewayWiringTestsClients::IJetpackRunClient> JetpackRunClient() override {
        reads.push_back("JetpackRunClient");
        return jetpackRunClient;
    }
    void SetJetpackRunClient(Ptr<ApiGatewayWiringTestsClients::IJetpackRunClient> client) override {
        jetpackRunClient = std::move(client);
    }
    Ptr<ApiGatewayWiringTestsClients::IMessagePackHttpClient> MessagePackHttpClient() override {
        return Read<ApiGatewayWiringTestsClients::IMessagePackHttpClient>("MessagePackHttpClient");
    }
    Ptr<ApiGatewayWiringTestsClients::IClanChatClient> ClanChatClient() override {
        return Read<ApiGatewayWiringTestsClients::IClanChatClient>("ClanChatClient");
    }

    // Public so that a test can look at what the adapter stored without adding an entry to reads.
    Ptr<ApiGatewayWiringTestsClients::IJetpackRunClient> jetpackRunClient;
    Ptr<ApiGatewayWiringTestsClients::IPlayerSessionClient> playerSessionClient;

private:
    // T only sets the type of the null pointer returned. The name passed in must equal the one
    // used in the provider table below, since the two are compared as strings.
    template <class T>
    Ptr<T> Read(const char* member) {
        reads.push_back(member);
        return nullptr;
    }
};

// Gives the write-through test a non-null client whose address can be recognised. Its claim
// finishes at once and does nothing.
class ClaimlessJetpackRun final : public ApiGatewayWiringTestsClients::IJetpackRunClient {
public:
    Runtime::Task<void> ClaimApplesAsync(Events::EventId, int32_t) override { return Runtime::CompletedTask(); }
};

// Builds a new container for each caller, so an adapter initialized in one test is still
// uninitialized in the next. Both installers go into the same builder, because the providers and
// the adapter have to resolve from one container.
std::shared_ptr<Runtime::DI::LifetimeScope> GatewayContainer() {
    Runtime::DI::ContainerBuilder builder;
    Wirework::ApiGatewayInstaller().Install(builder);
    Wirework::ApiGatewayClientProviderInstaller().Install(builder);
    return builder.Build();
}

// Turns a failure into text that EXPECT_EQ can compare with the expected message. Only exceptions
// derived from std::exception are caught; any other type passes through to GoogleTest and fails
// the test there.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        // The text is copied into the returned string, since the pointer from what() is not valid
        // after the exception is gone.
        return error.what();
    }
    // A call that unexpectedly succeeds yields this marker, so the failed comparison says plainly
    // that nothing was thrown.
    return "(no error)";
}

// Each registered provider, before and after the adapter is initialized: what it
// fails with before, and which gateway member each of two calls reads after.
struct ProviderCheck {
    // Doubles as the expected entry in the fake's reads and as the label printed when a check
    // fails.
    std::string member;
    // Takes the container as an argument rather than capturing it, so the table can be written
    // before the container is built and the same check can run before and after initialization.
    std::function<void(Runtime::DI::LifetimeScope&)> getClient;
};

// T cannot be deduced from the argument, so each table row names it. Wrapping the typed call in a
// std::function hides T, which is what lets providers of different client types share one vector.
// The client itself is dropped, as only the read or the exception matters.
template <class T>
ProviderCheck Provider(std::string member) {
    return {std::move(member), [](Runtime::DI::LifetimeScope& container) {
                (void)container.Resolve<IApiGatewayClientProvider<T>>()->GetClient();
            }};
}

TEST(ApiGatewayWiringTest, EveryClientTypeHasAProviderThatReadsTheGatewayAtEachCall) {
    // Every member but Blueprints, whose provider is the resources subsystem's until the start-up
    // no longer reads downloaded reward kinds.
    const std::vector<ProviderCheck> checks = {
        Provider<ApiGatewayWiringTestsClients::IReportingClient>("ReportingClient"),
        Provider<ApiGatewayWiringTestsClients::IPlayerSessionClient>("PlayerSessionClient"),
        Provider<ApiGatewayWiringTestsClients::IArenaCoinBoostClient>("ArenaCoinBoostClient"),
        Provider<ApiGatewayWiringTestsClients::IArenaStreakClient>("ArenaStreakClient"),
        Provider<ApiGatewayWiringTestsClients::IArenaShopClient>("ArenaShopClient"),
        Provider<ApiGatewayWiringTestsClients::IBillingClient>("BillingClient"),
        Provider<IApiGatewayRepositories>("Repositories"),
        Provider<ApiGatewayWiringTestsClients::IClanEventsBattleClient>("ClanEventsBattleClient"),
        Provider<SeasonPass::SeasonPassClient>("SeasonPassClient"),
        Provider<ApiGatewayWiringTestsClients::Tournament::IAqbClient>("AqbClient"),
        Provider<ApiGatewayWiringTestsClients::Tournament::IAqbShopClient>("AqbShopClient"),
        Provider<ApiGatewayWiringTestsClients::IProductsClient>("ProductsClient"),
        Provider<ApiGatewayWiringTestsClients::IEventsClient>("EventsClient"),
        Provider<ApiGatewayWiringTestsClients::ICostumeChestEventClient>("CostumeChestEventClient"),
        Provider<ApiGatewayWiringTestsClients::IShopClient>("ShopClient"),
        Provider<ApiGatewayWiringTestsClients::IMailboxClient>("MailboxClient"),
        Provider<IAesEncryptionClient>("AesEncryptionClient"),
        Provider<ApiGatewayWiringTestsClients::IClanClimbEventClient>("ClanClimbEventClient"),
        Provider<ApiGatewayWiringTestsClients::IClanClient>("ClanClient"),
        Provider<IVersionCompatibilityClient>("VersionCompatibilityClient"),
        Provider<ApiGatewayWiringTestsClients::IJetpackRunClient>("JetpackRunClient"),
        Provider<ApiGatewayWiringTestsClients::IMessagePackHttpClient>("MessagePackHttpClient"),
        Provider<ApiGatewayWiringTestsClients::IClanChatClient>("ClanChatClient"),
    };
    // One container serves both loops, so the adapter that makes the first loop fail is the same
    // one that is initialized for the second.
    auto container = GatewayContainer();
    // Providers made before the gateway exists.
    for (const auto& check : checks) {
        // Comparing the message, not just the fact of a throw, tells an uninitialized adapter
        // apart from a provider that was never registered, which would fail to resolve with some
        // other error.
        EXPECT_EQ(ErrorOf([&] { check.getClient(*container); }), ApiGatewayClientAdapter::NotInitializedMessage)
            << check.member;
    }

    // The test keeps its own reference to the fake so that it can inspect reads after the adapter
    // has been given it.
    auto gateway = std::make_shared<RecordingGatewayClient>();
    container->Resolve<ApiGatewayClientAdapter>()->Initialize(gateway);
    for (const auto& check : checks) {
        // Without this, entries from earlier rows would pile up and the exact comparison below
        // would fail from the second row on.
        gateway->reads.clear();
        check.getClient(*container);
        check.getClient(*container);
        // For the ShopClient row the expected list is ShopClient twice. A provider that kept the
        // first client would leave one entry, and one wired to the wrong member would leave
        // another name.
        EXPECT_EQ(gateway->reads, (std::vector<std::string>{check.member, check.member}));
    }
}

// Covers a second provider interface, outside the templated table, that must end at the same
// ReportingClient member.
TEST(ApiGatewayWiringTest, TheCrashReportsClientIsTheGatewaysReportingClientOnceItIsBuilt) {
    auto container = GatewayContainer();
    // Resolved once, before initialization, and used again afterwards. The later success therefore
    // shows that this very object looks up the gateway when called, not when constructed.
    auto reporting = container->Resolve<Server::Client::IReportingClientProvider>();
    EXPECT_EQ(ErrorOf([&] { (void)reporting->GetReportingClient(); }), ApiGatewayClientAdapter::NotInitializedMessage);

    auto gateway = std::make_shared<RecordingGatewayClient>();
    container->Resolve<ApiGatewayClientAdapter>()->Initialize(gateway);
    (void)reporting->GetReportingClient();
    EXPECT_EQ(gateway->reads, (std::vector<std::string>{"ReportingClient"}));
}

TEST(ApiGatewayWiringTest, AdapterIsOneSharedInstanceAndWritesThroughToTheClient) {
    auto container = GatewayContainer();
    auto adapter = container->Resolve<ApiGatewayClientAdapter>();
    // The cast brings both pointers to the same interface type, so the comparison is about
    // identity: resolving by class and by interface must give one object. With two, initializing
    // the adapter would leave users of the interface uninitialized.
    EXPECT_EQ(std::static_pointer_cast<IApiGatewayClient>(adapter), container->Resolve<IApiGatewayClient>());
    EXPECT_FALSE(adapter->IsInitialized());
    // A null client is refused with an exception, and the valid Initialize call that follows must
    // still succeed, so the refusal may not use up the adapter's initialization.
    EXPECT_THROW(adapter->Initialize(nullptr), Runtime::ArgumentNullException);

    auto gateway = std::make_shared<RecordingGatewayClient>();
    adapter->Initialize(gateway);
    auto stored = std::make_shared<ClaimlessJetpackRun>();
    adapter->SetJetpackRunClient(stored);
    // Checks the write on the fake directly; the next line checks it again by reading back through
    // the adapter.
    EXPECT_EQ(gateway->jetpackRunClient, stored);
    EXPECT_EQ(adapter->JetpackRunClient(), stored);
}

// The real client's blueprint decryption reaches the gateway again through a provider over the
// adapter: disposing the container lets the adapter go of the client, so neither keeps the other.
TEST(ApiGatewayWiringTest, DisposingTheContainerLetsTheAdapterGoOfAClientThatReachesItAgain) {
    // A weak pointer observes the client without keeping it alive, so expiry proves that the last
    // owner has let go.
    std::weak_ptr<RecordingGatewayClient> watched;
    {
        auto container = GatewayContainer();
        auto gateway = std::make_shared<RecordingGatewayClient>();
        // Closes the loop under test: the client holds a provider, the provider reaches the
        // adapter, and after Initialize the adapter holds the client. Reference counting alone
        // cannot free such a ring.
        gateway->held = container->Resolve<IApiGatewayClientProvider<IAesEncryptionClient>>();
        watched = gateway;
        // Moving hands over the test's own strong reference, so from here the test has only the
        // weak pointer to the client.
        container->Resolve<ApiGatewayClientAdapter>()->Initialize(std::move(gateway));
        container->Dispose();
    }
    // Checked outside the block, when the container and the other locals are gone as well; only a
    // remaining cycle could still hold the client.
    EXPECT_TRUE(watched.expired()) << "the adapter and the client keep each other";
}

TEST(ApiGatewayWiringTest, EveryDebugMemberFailsWhileNothingInitializesTheDebugAdapter) {
    auto container = GatewayContainer();
    auto debug = container->Resolve<IDebugApiGatewayClient>();
    // The interface and the concrete debug adapter must resolve to one object, as with the main
    // adapter above.
    EXPECT_EQ(debug,
              std::static_pointer_cast<IDebugApiGatewayClient>(container->Resolve<DebugApiGatewayClientAdapter>()));
    // The lambdas capture by reference and use the local debug pointer, so they may only run
    // inside this test.
    const std::vector<std::function<void()>> members = {
        [&] { (void)debug->HttpClient(); },         [&] { (void)debug->PlayerResourceClient(); },
        [&] { (void)debug->DebugBillingClient(); }, [&] { (void)debug->DebugAqbShopClient(); },
        [&] { (void)debug->EventsClient(); },       [&] { (void)debug->AllowlistClient(); },
    };
    for (const auto& member : members) {
        EXPECT_EQ(ErrorOf(member), DebugApiGatewayClientAdapter::NotAvailableMessage);
    }
}

TEST(ApiGatewayWiringTest, BlueprintFolderIsBlueprintsUnderThePersistentDataDirectory) {
    // Built with the path operator instead of a literal, so the expected string uses the
    // platform's separator.
    const std::filesystem::path root = std::filesystem::path("persistent") / "data";
    EXPECT_EQ(BlueprintRepositoryPathProvider(root.string()).GetPath(), (root / "Blueprints").string());

    auto container = GatewayContainer();
    auto provider = container->Resolve<IBlueprintRepositoryPathProvider>();
    // Two resolves must give different objects: unlike the adapters, this provider is created anew
    // for each request.
    EXPECT_NE(provider, container->Resolve<IBlueprintRepositoryPathProvider>());
    // The container picks the root directory itself, so only the last path component can be
    // checked here.
    EXPECT_EQ(std::filesystem::path(provider->GetPath()).filename(), "Blueprints");
}

// Blueprint clients whose load ends when the test says so.
class PendingBlueprintClients final : public IBlueprintClients {
public:
    // Counted when a load starts, not when it ends, so a test can see that loading has begun while
    // the task is still pending.
    int loads = 0;
    // The test ends the load by calling SetResult on this source; until then the task from
    // LoadAllAsync stays incomplete.
    Runtime::TaskCompletionSource<void> loading;

    // The repositories are null throughout, as these tests only need the load itself.
    std::shared_ptr<ClanBattleEventBlueprintClientRepository> ClanBattleEvents() override { return nullptr; }
    std::shared_ptr<ClanRankLevelBlueprintClientRepository> ClanRankLevels() override { return nullptr; }
    std::shared_ptr<EventBlueprintClientRepository> Events() override { return nullptr; }
    std::shared_ptr<PlayerActivityBlueprintClientRepository> PlayerActivities() override { return nullptr; }
    std::shared_ptr<RegionBlueprintClientRepository> Regions() override { return nullptr; }
    std::shared_ptr<ScoreTournamentBlueprintClientRepository> ScoreTournamentConfigs() override { return nullptr; }
    std::shared_ptr<CostumeBlueprintClientRepository> Costumes() override { return nullptr; }
    std::shared_ptr<SeasonPassBlueprintClient> SeasonPass() override { return nullptr; }
    std::shared_ptr<SparklesBlueprintClient> Sparkles() override { return nullptr; }
    std::shared_ptr<IRewardRepositories> RewardRepositories() override { return nullptr; }
    std::shared_ptr<ClanLeagueBlueprintRepository> ClanLeagues() override { return nullptr; }
    std::shared_ptr<CompositeClanLeagueBattleBlueprintRepository> ClanLeagueBattles() override { return nullptr; }
    std::shared_ptr<EncryptedRezidEdUrereruBlueprintRepository> EncryptedRezidEdUrereru() override { return nullptr; }
    Runtime::Task<void> LoadAllAsync() override {
        ++loads;
        return loading.Task();
    }
    Runtime::Task<void> EraseAllAsync() override { return Runtime::CompletedTask(); }
};

// Counts how often the blueprint clients are asked for and always returns the same instance, so
// the test can watch loads and finish the load on the object the initializer received.
class CountingBlueprintProvider final : public IApiGatewayClientProvider<IBlueprintClients> {
public:
    int reads = 0;
    std::shared_ptr<PendingBlueprintClients> clients = std::make_shared<PendingBlueprintClients>();
    std::shared_ptr<IBlueprintClients> GetClient() override {
        ++reads;
        return clients;
    }
};

class FixedPreload final : public Player::IBlueprintPreloadSetting {
public:
    explicit FixedPreload(bool preload) : preload(preload) {}
    bool PreloadBlueprints() override { return preload; }
    bool preload;
};

TEST(BlueprintClientInitializerTest, PreloadsOnlyWhenTheServerConfigurationAsksAndWaitsForTheLoad) {
    {
        auto provider = std::make_shared<CountingBlueprintProvider>();
        Initializers::BlueprintClientInitializer initializer(provider, std::make_shared<FixedPreload>(false));
        EXPECT_TRUE(initializer.InitializeAsync().IsCompletedSuccessfully());
        // With preloading off the provider must not even be asked. Asking is not harmless: the
        // gateway providers tested above throw while the adapter is uninitialized.
        EXPECT_EQ(provider->reads, 0);
        EXPECT_EQ(provider->clients->loads, 0);
    }
    {
        auto provider = std::make_shared<CountingBlueprintProvider>();
        Initializers::BlueprintClientInitializer initializer(provider, std::make_shared<FixedPreload>(true));
        Runtime::Task<void> step = initializer.InitializeAsync();
        // The load has to start within the InitializeAsync call itself, before anything is awaited
        // by the caller.
        EXPECT_EQ(provider->clients->loads, 1);
        // Shows that the step is tied to the load. An initializer that started the load and
        // returned without waiting would already be complete here.
        EXPECT_FALSE(step.IsCompleted());
        provider->clients->loading.SetResult();
        // Checked right after SetResult with no waiting in between, so the initializer's
        // continuation must have run by the time SetResult returns.
        EXPECT_TRUE(step.IsCompletedSuccessfully());
    }
    // A missing provider is rejected on construction, even before the preload setting is consulted
    // by InitializeAsync.
    EXPECT_THROW(Initializers::BlueprintClientInitializer(nullptr, std::make_shared<FixedPreload>(true)),
                 Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Online {
namespace {

TEST(ApiGatewayConfigurationTest, AFreshSectionAnnouncesNothingAndTheDocumentSetsEveryField) {
    // Const, so reading the defaults has to work through const access, including the getter for
    // the download optimisation flag.
    const ApiGatewayConfiguration fresh;
    EXPECT_FALSE(fresh.EraseBlueprintCacheOnBoot);
    EXPECT_FALSE(fresh.LoadCostumesFromBlueprints);
    EXPECT_FALSE(fresh.LoadConfigsFromBlueprints);
    EXPECT_FALSE(fresh.EnableBlueprintUpdateDownloadOptimisation());
    EXPECT_EQ(fresh.ExpectedMaintenanceTime.Ticks(), 0);
    EXPECT_EQ(fresh.MaintenanceNotificationDurationSeconds, 0.0f);
    EXPECT_EQ(fresh.MaintenanceDurationSeconds, 0.0f);

    // The adjacent raw string literals join into one JSON object. Each value differs from its
    // default, so a key that was not read would show up as a failed check below.
    const auto read = Runtime::Json::Deserialize<ApiGatewayConfiguration>(
        R"({"EraseBlueprintCacheOnBoot":true,"LoadCostumesFromBlueprints":true,"LoadConfigsFromBlueprints":true,)"
        R"("ExpectedMaintenanceTime":"2026-03-01T10:00:00","MaintenanceNotificationDurationSeconds":3600.5,)"
        R"("MaintenanceDurationSeconds":1800,"EnableBlueprintUpdateDownloadOptimisation":true})");
    EXPECT_TRUE(read.EraseBlueprintCacheOnBoot);
    EXPECT_TRUE(read.LoadCostumesFromBlueprints);
    EXPECT_TRUE(read.LoadConfigsFromBlueprints);
    // Only the presence of a time is checked. The text carries no offset, and the test does not
    // pin down which tick count it maps to.
    EXPECT_NE(read.ExpectedMaintenanceTime.Ticks(), 0);
    // Exact comparison works because 3600.5 has an exact float representation.
    EXPECT_EQ(read.MaintenanceNotificationDurationSeconds, 3600.5f);
    // Written in the document as the integer 1800, so this also covers a whole number read into a
    // float field.
    EXPECT_EQ(read.MaintenanceDurationSeconds, 1800.0f);
    // The blueprint repositories switch it through their interface.
    ApiGatewayConfiguration copy = read;
    // The non-const reference cannot bind to the const result above, hence the copy. It refers to
    // the copy itself, so a change made through the interface must be visible on the concrete
    // object.
    GameServer::Common::Blueprints::IBlueprintConfiguration& blueprintConfiguration = copy;
    EXPECT_TRUE(blueprintConfiguration.EnableBlueprintUpdateDownloadOptimisation());
    blueprintConfiguration.SetEnableBlueprintUpdateDownloadOptimisation(false);
    EXPECT_FALSE(copy.EnableBlueprintUpdateDownloadOptimisation());
}

}  // namespace
}  // namespace Brask::Tezra::Online
