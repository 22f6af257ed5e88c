// The gateway client's composition, its player session client and its factory against a loopback
// game server, with the blueprint copies in a scratch folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "bootstrap/testing/FakeServerTime.h"
#include "server/client/blueprints/ApiGatewaySecurity.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/client/blueprints/tests/BlueprintTestSupport.h"
#include "server/client/gateway/ApiGatewayClient.h"
#include "server/client/gateway/ApiGatewayClientFactory.h"
#include "server/client/gateway/ApiGatewayWiring.h"
#include "server/client/gateway/ClanChatClients.h"
#include "server/client/gateway/EventClients.h"
#include "server/client/gateway/PlayerSessionClient.h"
#include "server/ports/season_pass/SeasonPassClient.h"
#include "server/client/gateway/tests/GatewayClientTestSupport.h"

#include "bootstrap/commons/json/JsonSerializerAdapter.h"
#include "commons/crypto/InMemoryAesKeyStore.h"
#include "commons/crypto/RsaEncryption.h"
#include "rewards/conversion/GatewayResourceServices.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/File.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/json/JsonReader.h"
#include "runtime/json/JsonRecord.h"
#include "server/client/ServerClientInitializers.h"
#include "server/client/config/ApiGatewayConfiguration.h"
#include "server/ports/backend/ClientVersionCheck.h"
#include "server/client/ServerClientInstallers.h"
#include "server/ports/player/BlueprintPreloadSetting.h"
#include "server/ports/player/GameServerAddress.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Online::Testing {
namespace {

using Gateway::Testing::Answer;
using Gateway::Testing::GatewayFixture;
namespace Clients = Gateway::Clients;
namespace Sessions = GameServer::Common::Http::Sessions;
namespace HttpRepositories = Resources::Commons::HttpRepositories;

// The fixture answers unscripted requests with this: no changed items and no known items. A
// blueprint read that gets it succeeds with no records, so a test scripts only the requests it is
// about.
constexpr const char* ApiGatewayClientTestsNoUpdates = R"({"UpdatedItems":[],"AllItemInfos":[]})";

// The object behind a pointer, whatever base it is seen through.
template <class T>
const void* Object(const std::shared_ptr<T>& pointer) {
    // A dynamic_cast to void yields the address of the complete object, so two pointers to the
    // same object compare equal even when they are seen through different bases. A null pointer
    // gives null, and two nulls would compare equal; check for null where that matters. T must
    // have a virtual function.
    return dynamic_cast<const void*>(pointer.get());
}

// Reports an unchanged version until a test sets newVersion; the factory tests use both values.
class SameVersion final : public Commons::Vantor::INewClientVersionCheck {
public:
    bool IsNewClientVersion() const override { return newVersion; }
    bool newVersion = false;
};

// Keeps every set of times it was handed, in order, so a test can tell one hand-over from none or
// several.
class RecordingTimes final : public Bp::IBlueprintLastUpdateTimesProvider {
public:
    void SetLastUpdateTimes(Bp::BlueprintLastUpdateTimes lastUpdateTimes) override {
        handed.push_back(lastUpdateTimes);
    }
    // Ignores the name and gives the same answer for each blueprint; the tests look only at what
    // was handed in.
    Runtime::DateTime GetLastUpdateTimes(std::string_view) override { return Runtime::DateTime::MaxValue(); }
    std::vector<Bp::BlueprintLastUpdateTimes> handed;
};

// Prepares everything a gateway is built from but not the gateway, so that each test picks its own
// settings through Make. All gateways of one test share the HTTP client, the scratch folder, the
// decryptor and the resource services.
class GatewayCompositionTest : public ::testing::Test, public GatewayFixture {
protected:
    GatewayCompositionTest() : folder(TemporaryFolder("gateway")) {
        // Set before any gateway exists, so that a blueprint read a test did not script still gets
        // a well-formed answer.
        server.SetFallback({200, ApiGatewayClientTestsNoUpdates});
        // Assigned in the body, when the members are initialised. The decryptor's AES client runs
        // over the same HTTP client as the gateway, so a key request would also show in the
        // server's recorded lines.
        decryptor = std::make_shared<BlueprintDecryptor>(
            std::make_shared<FixedProvider<IAesEncryptionClient>>(std::make_shared<AesEncryptionClient>(client)),
            std::make_shared<::Brask::Frameworks::Security::Cryptography::RsaEncryption>(), log);
        sealed =
            std::make_shared<EncryptedJsonRepositoryFileHandler>(keyStore, std::make_shared<FixedPath>(folder.Path()));
    }

    // Copies the settings into a configuration of their own, so changing the caller's struct
    // afterwards has no effect on the gateway. Without an argument the gateway runs with a default
    // configuration.
    std::shared_ptr<ApiGatewayClient> Make(ApiGatewayConfiguration settings = {}) {
        return std::make_shared<ApiGatewayClient>(client, serializer, folder.Path(),
                                                  std::make_shared<ApiGatewayConfiguration>(settings), decryptor,
                                                  sealed, resources);
    }

    // Declared before the members that are given its path, so it is constructed before them and
    // destroyed after them.
    ScopedFolder folder;
    std::shared_ptr<::Brask::Frameworks::Security::Cryptography::InMemoryAesKeyStore> keyStore =
        std::make_shared<::Brask::Frameworks::Security::Cryptography::InMemoryAesKeyStore>();
    std::shared_ptr<BlueprintDecryptor> decryptor;
    std::shared_ptr<EncryptedJsonRepositoryFileHandler> sealed;
    std::shared_ptr<Commons::Json::JsonSerializerAdapter> serializer =
        std::make_shared<Commons::Json::JsonSerializerAdapter>();
    std::shared_ptr<Rewards::GatewayResourceServices> resources = std::make_shared<Rewards::GatewayResourceServices>();
};

// Checks identity, not equality of content: the clients must hold the very same HTTP client and
// resource cache. Calling the accessors must have no side effect either, which the last two checks
// cover for the server and the folder.
TEST_F(GatewayCompositionTest, OneHttpClientAndOneResourceCacheServeEveryClientAndNothingIsSent) {
    auto gateway = Make();
    EXPECT_EQ(Object(gateway->HttpClient()), Object(client));

    auto repositories = gateway->GatewayRepositories();
    // GatewayRepositories and Repositories return different pointer types, so the first is cast to
    // the interface before the two are compared.
    EXPECT_EQ(std::static_pointer_cast<IApiGatewayRepositories>(repositories), gateway->Repositories());
    const void* cache = Object(repositories->CachedPlayerResources());
    // Stops the test here when there is no cache, because the later comparisons would pass for two
    // null pointers.
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(Object(gateway->Repositories()->PlayerResources()), cache);
    // Looks at the concrete class: any other implementation of the cache interface would pass the
    // identity checks and fail here.
    EXPECT_NE(std::dynamic_pointer_cast<HttpRepositories::CachedPlayerResourceRepository>(
                  repositories->CachedPlayerResources()),
              nullptr);
    EXPECT_NE(gateway->Repositories()->PlayerResourceSetter(), nullptr);
    EXPECT_NE(gateway->Repositories()->Reward(), nullptr);

    // Every member is made once and kept.
    EXPECT_EQ(gateway->ShopClient(), gateway->ShopClient());
    EXPECT_NE(gateway->PlayerSessionClient(), nullptr);
    EXPECT_NE(gateway->JetpackRunClient(), nullptr);
    EXPECT_NE(gateway->VersionCompatibilityClient(), nullptr);
    EXPECT_NE(gateway->AesEncryptionClient(), nullptr);
    EXPECT_NE(gateway->MessagePackHttpClient(), nullptr);
    EXPECT_NE(gateway->ClanChatClient(), nullptr);
    // The season pass's client is built over the same HTTP client and cache.
    auto seasonPass = gateway->SeasonPassClient();
    ASSERT_NE(seasonPass, nullptr);
    EXPECT_EQ(seasonPass, gateway->SeasonPassClient());
    EXPECT_EQ(Object(seasonPass->HttpClient()), Object(client));
    EXPECT_EQ(Object(seasonPass->CachedPlayerResourceRepository()), cache);
    // Comes after the accessors were called, so a client that sends a request while it is being
    // made is caught.
    EXPECT_TRUE(server.Lines().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// The cache is loaded with 3 Gems, then the unlock answers that 1 Gem is left, and the read
// through the repositories must give 1. An events client with a cache of its own would leave the
// old 3 in place.
TEST_F(GatewayCompositionTest, AResourceAnswerOfOneClientIsSeenThroughTheSharedCache) {
    server.Set("GET /game/1/player-resources/all",
               {200, R"([{"ResourceId":"Coins","Amount":10},{"ResourceId":"Gems","Amount":3}])"});
    server.Set("POST /game/1/events/personal/unlock", {200, R"({"ResourceId":"Gems","Amount":1})"});
    auto gateway = Make();
    // The repositories expose the cache through a narrower view, so the cast reaches the interface
    // that offers GetAllAsync here.
    auto cache = std::dynamic_pointer_cast<HttpRepositories::ICachedPlayerResourceRepository>(
        gateway->GatewayRepositories()->CachedPlayerResources());
    ASSERT_NE(cache, nullptr);
    // Fills the cache before the unlock. Without this load the final read would not show that an
    // entry already held is replaced.
    ASSERT_EQ(Finish(cache->GetAllAsync()).size(), 2u);

    (void)Finish(gateway->EventsClient()->UnlockPersonalAsync(Runtime::Guid()));
    auto gems = Finish(gateway->Repositories()->PlayerResources()->GetAsync("Gems"));
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->Amount(), 1);
}

// The session client is put together by hand, because only then can the recorder take the place of
// the receiver of the update times. Blueprint clients are supplied as well, so the missing reads
// come from the settings and not from missing clients.
TEST_F(GatewayCompositionTest, SessionSwitchesOffKeepTheServersAnswerAndReadNoBlueprint) {
    server.Set("POST /game/6/sessions/startup",
               {200, R"({"Costumes":[{"Id":"server-hat"}],"Config":{"RegionList":[{"Id":"EU"}]},"HatchlingFood":4,
                         "BlueprintLastUpdateTimes":{"Times":{"6f9619ff-8b86-d011-b42d-00c04fc964ff":"2026-01-02T03:04:05"}}})"});
    auto times = std::make_shared<RecordingTimes>();
    auto gateway = Make();
    auto blueprints = gateway->Blueprints();
    // Left at its defaults: neither configurations nor costumes come from blueprints. Both
    // response factories get a copy.
    ApiGatewayConfiguration off;
    Clients::PlayerSessionClient session(std::make_shared<Clients::LaunchSessionResponseHttpFactory>(
                                             std::make_shared<ApiGatewayConfiguration>(off), client, blueprints),
                                         std::make_shared<Clients::RefreshSessionResponseHttpFactory>(
                                             std::make_shared<ApiGatewayConfiguration>(off), client, blueprints),
                                         times);

    Sessions::LaunchSessionRequest request;
    request.HasPlayerProfile = true;
    auto answer = Finish(session.GetLaunchSessionAsync(request, Runtime::CancellationToken::None()));
    ASSERT_EQ(answer.Costumes.size(), 1u);
    EXPECT_EQ(answer.Costumes[0].Id(), "server-hat");
    ASSERT_TRUE(answer.Config.has_value());
    ASSERT_EQ(answer.Config->RegionList.size(), 1u);
    EXPECT_EQ(answer.Config->RegionList[0].Id, "EU");
    EXPECT_EQ(answer.HatchlingFood, 4);
    // Compares the complete list of requests, so a single blueprint read would fail the test.
    EXPECT_EQ(server.Lines(), (std::vector<std::string>{"POST /game/6/sessions/startup"}));
    // Checks that the request's flag reaches the body. The text has no space after the colon, so
    // it relies on compact JSON.
    EXPECT_NE(server.Requests()[0].Body.find("\"HasPlayerProfile\":true"), std::string::npos);
    ASSERT_EQ(times->handed.size(), 1u);
    // The times are looked up by the text form of the blueprint id, the same key the scripted
    // answer uses.
    EXPECT_EQ(times->handed[0].GetLastUpdateTime("6f9619ff-8b86-d011-b42d-00c04fc964ff"),
              Runtime::DateTime::Parse("2026-01-02T03:04:05"));
}

// Both switches are on, and each blueprint read gets the fallback answer with no items. The parts
// of the configuration then differ in how they show emptiness: the rank configuration is an object
// with an empty table, the region list is empty, and the others are null.
TEST_F(GatewayCompositionTest, ConfigsFromEmptyBlueprintsHaveNoRecordsAndAnEmptyRankTable) {
    // The server sends a configuration with the region EU on purpose. The configuration must be
    // present for one to be assembled, and EU must be gone afterwards, which shows that the
    // server's values were replaced and not merged.
    server.Set("POST /game/6/sessions/startup", {200, R"({"Config":{"RegionList":[{"Id":"EU"}]}})"});
    ApiGatewayConfiguration settings;
    settings.LoadConfigsFromBlueprints = true;
    settings.LoadCostumesFromBlueprints = true;
    auto gateway = Make(settings);

    auto answer = Finish(gateway->PlayerSessionClient()->GetLaunchSessionAsync({}, Runtime::CancellationToken::None()));
    ASSERT_TRUE(answer.Config.has_value());
    EXPECT_EQ(answer.Config->EventConfig, nullptr);
    EXPECT_TRUE(answer.Config->RegionList.empty());
    // The rank configuration is the one that must exist without records, so it is checked for null
    // before its levels are read.
    ASSERT_NE(answer.Config->ClanRankConfig, nullptr);
    EXPECT_TRUE(answer.Config->ClanRankConfig->ClanRankLevels.empty());
    EXPECT_EQ(answer.Config->ClanBattleEventConfig, nullptr);
    EXPECT_EQ(answer.Config->ScoreTournamentConfig, nullptr);
    EXPECT_EQ(answer.Config->PlayerActivityConfig, nullptr);
    EXPECT_TRUE(answer.Costumes.empty());
    // The POST and the seven families' reads.
    EXPECT_EQ(server.Lines().size(), 8u);
}

TEST_F(GatewayCompositionTest, CostumesFromBlueprintsReplaceTheServersInBothAnswers) {
    // Nothing has been stored locally yet, so the read asks for changes since the earliest date.
    // The key must match the request to the letter, including the lower-case %3a for each colon;
    // otherwise the fallback would answer and the costume lists would be empty.
    server.Set("GET /game/1/costume-config/updates/?updatesAfter=0001-01-01T00%3a00%3a00.0000000",
               {200, R"({"UpdatedItems":[{"Id":"blueprint-hat","CreatedAt":"2025-01-01T00:00:00Z",)"
                     R"("ModifiedAt":"2025-01-02T00:00:00Z"}],"AllItemInfos":[{"Id":"blueprint-hat"}]})"});
    // Both session answers carry a costume of their own, so a server value that slipped through
    // would show as server-hat.
    server.Set("POST /game/6/sessions/startup", {200, R"({"Costumes":[{"Id":"server-hat"}]})"});
    server.Set("POST /game/6/sessions/refresh", {200, R"({"Costumes":[{"Id":"server-hat"}]})"});
    ApiGatewayConfiguration settings;
    settings.LoadCostumesFromBlueprints = true;
    auto gateway = Make(settings);

    auto launch = Finish(gateway->PlayerSessionClient()->GetLaunchSessionAsync({}, Runtime::CancellationToken::None()));
    auto refresh =
        Finish(gateway->PlayerSessionClient()->GetRefreshSessionAsync({}, Runtime::CancellationToken::None()));
    // Walks pointers to the two lists, which applies the same checks to both answers without
    // copying them.
    for (const auto* costumes : {&launch.Costumes, &refresh.Costumes}) {
        ASSERT_EQ(costumes->size(), 1u);
        EXPECT_EQ((*costumes)[0].Id(), "blueprint-hat");
    }
    EXPECT_FALSE(launch.Config.has_value()) << "the server sent no configuration and none is assembled";
}

// The update times are part of the session answer, so a failed call has none to hand on. An empty
// set handed over instead would show as one entry in the recorder.
TEST_F(GatewayCompositionTest, AFailedSessionCallHandsNoLastUpdateTimes) {
    server.Set("POST /game/6/sessions/refresh", {400, R"({"ErrorCode":1})"});
    auto times = std::make_shared<RecordingTimes>();
    auto gateway = Make();
    auto configuration = std::make_shared<ApiGatewayConfiguration>();
    Clients::PlayerSessionClient session(
        std::make_shared<Clients::LaunchSessionResponseHttpFactory>(configuration, client, gateway->Blueprints()),
        std::make_shared<Clients::RefreshSessionResponseHttpFactory>(configuration, client, gateway->Blueprints()),
        times);
    // Accepts any exception; the test does not fix the error type for a 400 answer.
    EXPECT_ANY_THROW((void)Finish(session.GetRefreshSessionAsync({}, Runtime::CancellationToken::None())));
    EXPECT_TRUE(times->handed.empty());
    // Looks at the first request only and leaves open whether others followed it.
    EXPECT_EQ(server.Lines().front(), "POST /game/6/sessions/refresh");
}

// Adds what the client factory needs beyond the gateway's parts: the settings provider and the
// version check. Both are kept as members so that a test can change them before it calls Create.
class GatewayFactoryTest : public GatewayCompositionTest {
protected:
    // The HTTP client factory is passed in a shared_ptr with an empty deleter, because the fixture
    // keeps ownership. The returned factory must therefore not outlive the fixture. The path is a
    // parameter so that a test can name a folder that does not exist yet.
    std::shared_ptr<Commons::ApiGateway::ApiGatewayClientFactory> Factory(const std::string& path) {
        return std::make_shared<Commons::ApiGateway::ApiGatewayClientFactory>(
            std::shared_ptr<Commons::ApiGateway::HttpClientFactory>(factory.get(), [](auto*) {}), settings, version,
            decryptor, sealed, std::make_shared<FixedPath>(path), resources);
    }

    // The factory shares this provider with the test, which sets value directly.
    std::shared_ptr<FakeConfigurationDataProvider<ApiGatewayConfiguration>> settings =
        std::make_shared<FakeConfigurationDataProvider<ApiGatewayConfiguration>>();
    std::shared_ptr<SameVersion> version = std::make_shared<SameVersion>();
};

TEST_F(GatewayFactoryTest, CreateMakesTheMissingBlueprintFolderAndErasesNothingOnAnUnchangedVersion) {
    // A folder below the scratch folder that nobody has made, so its existence after Create is the
    // factory's work.
    const std::string path = folder.Path() + "/Blueprints";
    auto gateway = Factory(path)->Create(server.BaseAddress());
    ASSERT_NE(gateway, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(path));

    // A copy already there is kept.
    const std::string copy = path + "/game-1-event-config.json";
    // Put there between the two calls, so the second Create meets a folder that exists and has
    // content. Had it erased the copies or made the folder anew, the file would be gone.
    Runtime::File::WriteAllText(copy, "[]");
    (void)Factory(path)->Create(server.BaseAddress());
    EXPECT_TRUE(Runtime::File::Exists(copy));
    // Neither Create may contact the server: making a gateway is a local step.
    EXPECT_TRUE(server.Lines().empty());
}

// A gateway whose blueprint clients count their erases; every other member is none.
class ErasingGateway final : public IApiGatewayClient {
public:
    // Public so that a test can read the counters and switch on a failing erase. Callers of the
    // interface get this same object.
    std::shared_ptr<CountingBlueprintClients> blueprints = std::make_shared<CountingBlueprintClients>();
    Ptr<IBlueprintClients> Blueprints() override { return blueprints; }
    // The null members are enough for the code under test here, which goes only through
    // Blueprints. Code that uses another client of this gateway would meet a null pointer.
    Ptr<Clients::IReportingClient> ReportingClient() override { return nullptr; }
    Ptr<Clients::IPlayerSessionClient> PlayerSessionClient() override { return nullptr; }
    // Drops its argument, so PlayerSessionClient stays null even after a client was set.
    void SetPlayerSessionClient(Ptr<Clients::IPlayerSessionClient>) override {}
    Ptr<Clients::IArenaCoinBoostClient> ArenaCoinBoostClient() override { return nullptr; }
    Ptr<Clients::IArenaStreakClient> ArenaStreakClient() override { return nullptr; }
    Ptr<Clients::IArenaShopClient> ArenaShopClient() override { return nullptr; }
    Ptr<Clients::IBillingClient> BillingClient() override { return nullptr; }
    Ptr<IApiGatewayRepositories> Repositories() override { return nullptr; }
    Ptr<Clients::IClanEventsBattleClient> ClanEventsBattleClient() override { return nullptr; }
    Ptr<SeasonPass::SeasonPassClient> SeasonPassClient() override { return nullptr; }
    Ptr<Clients::Tournament::IAqbClient> AqbClient() override { return nullptr; }
    Ptr<Clients::Tournament::IAqbShopClient> AqbShopClient() override { return nullptr; }
    Ptr<Clients::IProductsClient> ProductsClient() override { return nullptr; }
    Ptr<Clients::IEventsClient> EventsClient() override { return nullptr; }
    Ptr<Clients::ICostumeChestEventClient> CostumeChestEventClient() override { return nullptr; }
    Ptr<Clients::IShopClient> ShopClient() override { return nullptr; }
    Ptr<Clients::IMailboxClient> MailboxClient() override { return nullptr; }
    Ptr<IAesEncryptionClient> AesEncryptionClient() override { return nullptr; }
    Ptr<Clients::IClanClimbEventClient> ClanClimbEventClient() override { return nullptr; }
    Ptr<Clients::IClanClient> ClanClient() override { return nullptr; }
    Ptr<IVersionCompatibilityClient> VersionCompatibilityClient() override { return nullptr; }
    Ptr<Clients::IJetpackRunClient> JetpackRunClient() override { return nullptr; }
    void SetJetpackRunClient(Ptr<Clients::IJetpackRunClient>) override {}
    Ptr<Clients::IMessagePackHttpClient> MessagePackHttpClient() override { return nullptr; }
    Ptr<Clients::IClanChatClient> ClanChatClient() override { return nullptr; }
};

// Replaces only the step that builds the gateway. Create itself is inherited, so the decision to
// erase and its error handling are the real ones.
class ErasingFactory final : public Commons::ApiGateway::ApiGatewayClientFactory {
public:
    using ApiGatewayClientFactory::ApiGatewayClientFactory;
    // The initialiser also runs for the inherited constructors, so every factory has a gateway of
    // its own with its counters at the start.
    std::shared_ptr<ErasingGateway> gateway = std::make_shared<ErasingGateway>();

protected:
    // Ignores the address and hands out the same gateway each time, which lets a test compare the
    // result of Create with this member.
    std::shared_ptr<IApiGatewayClient> CreateApiGatewayClient(const std::string&) override { return gateway; }
};

// The two reasons are tested one at a time: neither gives 0 erases, the setting alone gives 1 and
// the new version alone gives 1.
TEST_F(GatewayFactoryTest, TheBlueprintCopiesAreErasedWhenTheSettingsAskOrTheVersionIsNew) {
    struct Case {
        bool eraseOnBoot;
        bool newVersion;
        int erases;
    };
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 1}}) {
        // Both inputs are set in every round, because the settings and the version object are
        // shared by all rounds and would otherwise carry over.
        settings->value.EraseBlueprintCacheOnBoot = c.eraseOnBoot;
        version->newVersion = c.newVersion;
        auto erasing = std::make_shared<ErasingFactory>(
            std::shared_ptr<Commons::ApiGateway::HttpClientFactory>(factory.get(), [](auto*) {}), settings, version,
            decryptor, sealed, std::make_shared<FixedPath>(folder.Path()), resources);
        EXPECT_EQ(erasing->Create(server.BaseAddress()), erasing->gateway);
        // The count comes from this round's own gateway, so it does not add up over the cases. The
        // two flags are added to the failure text to tell which case broke.
        EXPECT_EQ(erasing->gateway->blueprints->erases, c.erases) << c.eraseOnBoot << c.newVersion;
    }
}

// Losing the stored copies is optional work at start-up, so its failure must not cost the player
// the gateway.
TEST_F(GatewayFactoryTest, AFailedEraseIsOnlyLoggedAndTheClientIsStillMade) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    settings->value.EraseBlueprintCacheOnBoot = true;
    auto erasing = std::make_shared<ErasingFactory>(
        std::shared_ptr<Commons::ApiGateway::HttpClientFactory>(factory.get(), [](auto*) {}), settings, version,
        decryptor, sealed, std::make_shared<FixedPath>(folder.Path()), resources);
    // Set before Create, since the erase runs inside it.
    erasing->gateway->blueprints->failErase = true;
    EXPECT_EQ(erasing->Create(server.BaseAddress()), erasing->gateway);
    // Shows that the erase was really tried; without this check the test would also pass if Create
    // had skipped it.
    EXPECT_EQ(erasing->gateway->blueprints->erases, 1);
}

// Turns the preload on, so that the start-up step has to load the blueprints and the load counter
// can move.
class PreloadOn final : public Player::IBlueprintPreloadSetting {
public:
    bool PreloadBlueprints() override { return true; }
};

// Two blueprint sources exist at once: the gateway's and the one registered in the container. Both
// count their calls, so the test can tell which of them the preload and the key revocation
// reached.
TEST_F(GatewayFactoryTest, ThePreloadAndTheKeyRevocationWorkOnTheGatewaysOwnBlueprints) {
    Runtime::DI::ContainerBuilder builder;
    Wirework::ApiGatewayInstaller().Install(builder);
    Wirework::ApiGatewayClientProviderInstaller().Install(builder);
    Wirework::ApiGatewaySecurityInstaller().Install(builder);
    OnlineBackendInstaller().Install(builder);
    // The container's blueprint provider stays another's (the built-in catalogues in the game).
    auto catalogues = std::make_shared<CountingBlueprintClients>();
    // The source that must stay unused. A step that asked the container for its blueprint clients
    // would end up here and raise the counters checked in the last line.
    builder.RegisterInstance(std::make_shared<FixedProvider<IBlueprintClients>>(catalogues))
        .As<IApiGatewayClientProvider<IBlueprintClients>>();
    builder.RegisterInstance(std::make_shared<PreloadOn>()).As<Player::IBlueprintPreloadSetting>();
    auto revocation = std::make_shared<FakeConfigurationDataProvider<ApiGatewaySecurityConfiguration>>();
    // The clock below stands at 1 April 2026, a month after this date, so the revocation is due
    // when HandleRevoke runs.
    revocation->value.RevokeAesKeyAfterDate = Runtime::DateTime::Parse("2026-03-01T12:00:00");
    builder.RegisterInstance(revocation).As<ApiGatewaySecurityKeyRevoker::ConfigurationProvider>();
    builder.RegisterInstance(keyStore).As<::Brask::Frameworks::Security::Cryptography::IAesKeyStore>();
    builder.RegisterInstance(std::make_shared<MemoryObjectStore>()).As<::IObjectStore>();
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
    // The fake clock starts at a default date, which lies before the revocation date, so it has to
    // be set before the revoker runs.
    clock->now = Runtime::DateTime::Parse("2026-04-01T00:00:00");
    builder.RegisterInstance(clock).As<Commons::ServerTime::IServerTime>();
    builder.RegisterInstance(log).As<Commons::Logging::IDebugLogger>();
    auto container = builder.Build();

    auto gateway = std::make_shared<ErasingGateway>();
    // Has to come before the two steps, because they reach the blueprints through this adapter and
    // a provider over an empty adapter throws.
    container->Resolve<Commons::ApiGateway::ApiGatewayClientAdapter>()->Initialize(gateway);
    // The counting clients finish their load at once, so the step must already be complete when
    // the call returns and needs no waiting.
    EXPECT_TRUE(
        container->Resolve<Initializers::BlueprintClientInitializer>()->InitializeAsync().IsCompletedSuccessfully());
    container->Resolve<ApiGatewaySecurityKeyRevoker>()->HandleRevoke();
    // One load comes from the preload and one erase from the revocation.
    EXPECT_EQ(gateway->blueprints->loads, 1);
    EXPECT_EQ(gateway->blueprints->erases, 1);
    // The counters only go up, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(catalogues->loads + catalogues->erases, 0);
}

class FixedAddress final : public ::Brask::Tezra::Configuration::IGameServerAddressSource {
public:
    explicit FixedAddress(std::string address) : address(std::move(address)) {}
    std::string GameServerBaseAddress() override { return address; }
    std::string address;
};

// Notes each address it is asked for and returns the same client every time, so a test sees which
// address the start-up step chose without a real factory at work.
class RecordingFactory final : public IApiGatewayClientFactory {
public:
    explicit RecordingFactory(std::shared_ptr<IApiGatewayClient> client) : client(std::move(client)) {}
    std::shared_ptr<IApiGatewayClient> Create(const std::string& baseAddress) override {
        addresses.push_back(baseAddress);
        return client;
    }
    std::shared_ptr<IApiGatewayClient> client;
    std::vector<std::string> addresses;
};

// Follows one provider from before the step, when it throws, to after it, when it yields the
// gateway's client.
TEST_F(GatewayFactoryTest, TheStartUpStepPutsTheGatewayForTheConfiguredAddressIntoTheAdapter) {
    auto adapter = std::make_shared<Commons::ApiGateway::ApiGatewayClientAdapter>();
    // Made while the adapter is still empty. It holds the adapter and the accessor to call, and
    // looks the client up when GetClient is called, so it need not be made again after the step.
    ApiGatewayClientProvider<Clients::IPlayerSessionClient> sessions(adapter, &IApiGatewayClient::PlayerSessionClient);
    EXPECT_THROW((void)sessions.GetClient(), Runtime::InvalidOperationException);

    auto gateway = Make();
    auto recording = std::make_shared<RecordingFactory>(gateway);
    Initializers::ApiGatewayClientInitializer step(adapter, recording,
                                                   std::make_shared<FixedAddress>(server.BaseAddress()));
    EXPECT_TRUE(step.InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(recording->addresses, (std::vector<std::string>{server.BaseAddress()}));
    // The same provider as above now returns the gateway's own session client, which proves the
    // step filled this adapter.
    EXPECT_EQ(sessions.GetClient(), gateway->PlayerSessionClient());

    // Without an address: the loopback placeholder.
    Initializers::ApiGatewayClientInitializer placeholder(
        std::make_shared<Commons::ApiGateway::ApiGatewayClientAdapter>(), recording,
        std::make_shared<FixedAddress>(""));
    EXPECT_TRUE(placeholder.InitializeAsync().IsCompletedSuccessfully());
    // The recorder is shared by both steps, so the last address is the one asked for by the second
    // step.
    EXPECT_EQ(recording->addresses.back(), Initializers::ApiGatewayClientInitializer::PlaceholderAddress);
    // Covers the whole test: choosing an address and filling the adapter sends no request.
    EXPECT_TRUE(server.Lines().empty());
}

TEST_F(GatewayFactoryTest, TheRewardRepositoryStepPutsTheGatewaysPlayerResourcesBehindTheAdapter) {
    server.Set("GET /game/1/player-resources/all", {200, R"([{"ResourceId":"Coins","Amount":10}])"});
    // The services wrap this adapter, and the step is given only the services. What the test reads
    // through the adapter afterwards therefore got there through them.
    auto rewardAdapter = std::make_shared<Rewards::RewardHttpRepositoryAdapter>();
    auto services = std::make_shared<Rewards::GatewayResourceServices>(rewardAdapter);
    auto gateway = Make();
    Initializers::RewardHttpRepositoryInitializer step(
        services, std::make_shared<FixedProvider<IApiGatewayRepositories>>(gateway->Repositories()));
    // Before the step nothing stands behind the adapter, and a read must say so with an exception
    // instead of returning an empty list.
    EXPECT_THROW((void)rewardAdapter->GetAll(), Runtime::InvalidOperationException);
    EXPECT_TRUE(step.InitializeAsync().IsCompletedSuccessfully());
    // The step only connects the repository; the player's resources are not fetched yet.
    EXPECT_TRUE(server.Lines().empty());
    (void)Finish(rewardAdapter->GetAllAsync());
    // The first read through the adapter leads to exactly one request, the one for all player
    // resources, so it reached the gateway's repository.
    EXPECT_EQ(server.Lines(), (std::vector<std::string>{"GET /game/1/player-resources/all"}));
}

}  // namespace
}  // namespace Brask::Tezra::Online::Testing
