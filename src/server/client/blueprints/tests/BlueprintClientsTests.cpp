// The gateway's blueprint families and reward repositories against a
// loopback server, with their cache files in a scratch folder.

#include "server/client/blueprints/BlueprintClients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/commons/json/JsonSerializerAdapter.h"
#include "commons/crypto/InMemoryAesKeyStore.h"
#include "commons/crypto/RsaEncryption.h"
#include "rewards/blueprints/BuiltInRewardCatalogues.h"
#include "runtime/File.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/blueprints/ApiGatewaySecurity.h"
#include "server/client/blueprints/tests/BlueprintTestSupport.h"
#include "server/model/blueprints/BlueprintLastUpdateTimesProvider.h"

namespace Brask::Tezra::Online::Testing {
namespace {

using Gateway::Testing::Answer;
using Gateway::Testing::GatewayFixture;

// The query a family sends when it holds no copy, with the colons escaped as %3a in lower case.
// The tests match whole request lines as text, so another escape or another number of fraction
// digits would miss the scripted answers.
constexpr const char* Earliest = "updatesAfter=0001-01-01T00%3a00%3a00.0000000";
// The fallback body. A family that a test does not script still gets a well-formed reply and loads
// as empty, so a test only has to script the families it looks into.
constexpr const char* NoUpdates = R"({"UpdatedItems":[],"AllItemInfos":[]})";

// Starts off, so a family is asked for its updates unless a test turns the optimisation on. The
// fixture hands the same object to every bundle it makes.
class Switch final : public Bp::IBlueprintConfiguration {
public:
    bool EnableBlueprintUpdateDownloadOptimisation() const override { return on; }
    void SetEnableBlueprintUpdateDownloadOptimisation(bool value) override { on = value; }
    bool on = false;
};

// Builds a reply with one item whose id stands in both lists. Only the id and the change time
// vary, since the tests compare these two. Both go into the JSON unescaped, so they must hold no
// quotes or backslashes.
std::string Updates(const std::string& id, const std::string& modifiedAt) {
    return R"({"UpdatedItems":[{"Id":")" + id + R"(","CreatedAt":"2025-01-01T00:00:00Z","ModifiedAt":")" + modifiedAt +
           R"("}],"AllItemInfos":[{"Id":")" + id + R"("}]})";
}

// Supplies the parts that several bundles share within one test. The loopback server, its client,
// the log and the Finish and Pump helpers come from GatewayFixture, which is built before any
// member here.
class BlueprintClientsTest : public ::testing::Test, public GatewayFixture {
protected:
    // The members with initialisers of their own, such as keyStore, are ready before this body
    // runs, so the file handler can take the store here.
    BlueprintClientsTest() : folder(TemporaryFolder("blueprints")) {
        server.SetFallback({200, NoUpdates});
        // The key exchange is answered by keyServer at request time, so a test can change the
        // state of keyServer between two requests and the next answer follows it.
        server.SetResponder(std::string("POST ") + AesEncryptionClient::KeyUri,
                            [this](const Gateway::Testing::Seen& seen) { return keyServer.Answer(seen); });
        // The real exchange client and decryptor run over the fixture's HTTP client, so their POST
        // reaches the same loopback server as the families' GETs and shows up among its recorded
        // lines.
        decryptor = std::make_shared<BlueprintDecryptor>(
            std::make_shared<FixedProvider<IAesEncryptionClient>>(std::make_shared<AesEncryptionClient>(client)),
            std::make_shared<::Brask::Frameworks::Security::Cryptography::RsaEncryption>(), log);
        // One handler over one key store serves all bundles of a test, so a copy sealed by one
        // bundle can be opened by the next, or by the test itself.
        sealed =
            std::make_shared<EncryptedJsonRepositoryFileHandler>(keyStore, std::make_shared<FixedPath>(folder.Path()));
    }

    // Each call gives a bundle with nothing in memory over the same folder, provider and switch,
    // which stands for a new run of the application. The reward repositories and the bundle get
    // the same batch operator, and LoadAllAsync is expected to reach the reward kinds too.
    std::shared_ptr<BlueprintClients> Make() {
        auto batch = std::make_shared<BlueprintBatchOperator>();
        auto rewards = std::make_shared<Online::RewardRepositories>(
            client, serializer, folder.Path(), batch, provider, configuration,
            Rewards::Blueprints::MakeBuiltInRewardRepositories());
        return std::make_shared<BlueprintClients>(client, serializer, decryptor, sealed, folder.Path(), batch, provider,
                                                  configuration, rewards);
    }
    // Leaves out the POST of the key exchange and sorts the rest, so that a comparison does not
    // depend on the order in which families loaded together reach the server. Duplicates stay in,
    // so a family asked twice is noticed.
    std::vector<std::string> Gets() {
        std::vector<std::string> gets;
        for (const auto& line : server.Lines())
            if (line.rfind("GET ", 0) == 0) gets.push_back(line);
        std::sort(gets.begin(), gets.end());
        return gets;
    }
    // For "game/1/event-config" this gives "GET /game/1/event-config/updates/?" followed by the
    // earliest time. The same text serves as the key for a scripted answer and as the request line
    // expected afterwards.
    static std::string FirstUpdate(const std::string& resource) { return "GET /" + resource + "/updates/?" + Earliest; }

    // Declared first, so among these members it is destroyed last, and the folder is removed after
    // the objects that use its path have been released.
    ScopedFolder folder;
    KeyServer keyServer;
    // Keeps its keys in memory for the length of one test, so sealed files cannot be opened by a
    // later test's store.
    std::shared_ptr<::Brask::Frameworks::Security::Cryptography::InMemoryAesKeyStore> keyStore =
        std::make_shared<::Brask::Frameworks::Security::Cryptography::InMemoryAesKeyStore>();
    std::shared_ptr<BlueprintDecryptor> decryptor;
    std::shared_ptr<EncryptedJsonRepositoryFileHandler> sealed;
    std::shared_ptr<Commons::Json::JsonSerializerAdapter> serializer =
        std::make_shared<Commons::Json::JsonSerializerAdapter>(GameServer::Common::WireJsonSettings);
    // Holds no times until a test sets them.
    std::shared_ptr<Bp::BlueprintLastUpdateTimesProvider> provider =
        std::make_shared<Bp::BlueprintLastUpdateTimesProvider>();
    std::shared_ptr<Switch> configuration = std::make_shared<Switch>();
};

// Follows one family through two bundles: the first has to download it, the second finds its file
// in the folder.
TEST_F(BlueprintClientsTest, AFamilyIsAskedFromTheEarliestTimeAndCachedInItsFile) {
    server.Set(FirstUpdate("game/1/event-config"), {200, Updates("spring", "2026-02-01T10:00:00Z")});
    auto clients = Make();
    auto events = Finish(clients->Events()->GetAllAsync(Runtime::CancellationToken::None()));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Id(), "spring");
    // The comparison covers all recorded lines, so it also shows that a plain family starts no key
    // exchange.
    EXPECT_EQ(server.Lines(), (std::vector<std::string>{FirstUpdate("game/1/event-config")}));
    // The file is named after the resource with its slashes turned into dashes:
    // "game/1/event-config" becomes "game-1-event-config.json".
    const std::string file = folder.Path() + "/game-1-event-config.json";
    ASSERT_TRUE(Runtime::File::Exists(file));
    EXPECT_NE(Runtime::File::ReadAllText(file).find("spring"), std::string::npos);

    // A new bundle over the same copy: with the session's time equal to the
    // newest change and the optimisation on, nothing is asked.
    server.Clear();
    configuration->on = true;
    // The session's times are keyed by blueprint type name. Only the event family is listed, which
    // leaves the region family below as the unlisted case.
    provider->SetLastUpdateTimes(Bp::BlueprintLastUpdateTimes(
        {{Bp::BlueprintTypeName<Configs::EventConfig>::Value, Runtime::DateTime::Parse("2026-02-01T10:00:00Z")}}));
    auto again = Make();
    // With no request made, the one event can only have come from the file that the first bundle
    // wrote.
    EXPECT_EQ(Finish(again->Events()->GetAllAsync(Runtime::CancellationToken::None())).size(), 1u);
    EXPECT_TRUE(server.Lines().empty());

    // A family the session did not list is always asked, from its newest change.
    Finish(again->Regions()->GetAllAsync(Runtime::CancellationToken::None()));
    // The region family has no copy yet, so its newest change is the earliest time. The event
    // family adds no line, as the log was cleared before this bundle was made.
    EXPECT_EQ(server.Lines(), (std::vector<std::string>{FirstUpdate("game/1/region-config")}));
}

TEST_F(BlueprintClientsTest, LoadAllReadsEveryFamilyAndRewardKindAndEraseStartsThemAfresh) {
    const std::string tower = "game/1/tower-of-fortune-config-encrypted";
    // A responder is used instead of a fixed answer because the body has to be sealed with the key
    // that keyServer holds when the request arrives. The sealed bytes are copied by range, so zero
    // bytes do not cut the body short.
    server.SetResponder(FirstUpdate(tower), [this](const Gateway::Testing::Seen&) {
        const auto body = keyServer.Seal(Updates("tower-1", "2026-03-01T00:00:00Z"));
        return Answer{200, std::string(body.begin(), body.end()), "application/octet-stream"};
    });
    auto clients = Make();
    Finish(clients->LoadAllAsync());

    // The list is compared for equality, so a family or reward kind added to the bundle must be
    // added here too. Its order is free, since both sides are sorted.
    const std::vector<std::string> families = {"game/1/avatar-reward-config",
                                               "game/1/clan-battle-event-config",
                                               "game/1/clan-rank-level-config",
                                               "game/1/clans/leagues",
                                               "game/1/costume-config",
                                               "game/1/costume-evolution-reward-config",
                                               "game/1/costume-reward-config",
                                               "game/1/event-config",
                                               "game/1/feather-reward",
                                               "game/1/player-activity-config",
                                               "game/1/region-config",
                                               "game/1/score-tournament-config",
                                               "game/1/season-pass-points-config",
                                               "game/1/seasonpass/blueprint",
                                               "game/1/sparkle-reward-config",
                                               "game/1/sparkles/blueprint",
                                               tower};
    std::vector<std::string> expected;
    for (const auto& family : families) expected.push_back(FirstUpdate(family));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Gets(), expected);

    // The Tower of Fortune family was decrypted and is kept sealed.
    auto towers = Finish(clients->EncryptedRezidEdUrereru()->GetAllAsync(Runtime::CancellationToken::None()));
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]->Id(), "tower-1");
    const std::string sealedFile = folder.Path() + "/game-1-tower-of-fortune-config-encrypted.json";
    ASSERT_TRUE(Runtime::File::Exists(sealedFile));
    // Searches the raw file, where the id must not be readable. The read through the handler just
    // after it shows that the same id is inside.
    EXPECT_EQ(Runtime::File::ReadAllText(sealedFile).find("tower-1"), std::string::npos);
    // The handler takes the name without folder and extension and finds them itself, unlike the
    // direct file checks above.
    EXPECT_EQ(sealed->ReadAsync("game-1-tower-of-fortune-config-encrypted", {}).Result()->find("tower-1") !=
                  std::string::npos,
              true);

    // Served from memory now; after the erase every family is asked afresh.
    server.Clear();
    Finish(clients->LoadAllAsync());
    // The second load finds every family in memory. This must be checked before the erase, which
    // makes the same call go to the server again.
    EXPECT_TRUE(Gets().empty());
    Finish(clients->EraseAllAsync());
    EXPECT_FALSE(Runtime::File::Exists(sealedFile));
    Finish(clients->LoadAllAsync());
    // The same lines as at first, all from the earliest time: neither memory nor a file has kept a
    // newer change to ask from.
    EXPECT_EQ(Gets(), expected);
}

// A copy that cannot be opened counts as no copy: the read does not fail, the family is fetched in
// full and the file is written anew.
TEST_F(BlueprintClientsTest, ASealedCopyThatDoesNotOpenIsDownloadedAgainAndReplaced) {
    const std::string tower = "game/1/tower-of-fortune-config-encrypted";
    server.SetResponder(FirstUpdate(tower), [this](const Gateway::Testing::Seen&) {
        const auto body = keyServer.Seal(Updates("tower-1", "2026-03-01T00:00:00Z"));
        return Answer{200, std::string(body.begin(), body.end()), "application/octet-stream"};
    });
    const std::string sealedFile = folder.Path() + "/game-1-tower-of-fortune-config-encrypted.json";
    // Puts equal bytes that the handler did not seal where the copy belongs. This has to happen
    // before the bundle is made, so that its first read meets them.
    Runtime::File::WriteAllBytes(sealedFile, std::vector<uint8_t>(40, uint8_t{9}));

    // The bundle is a temporary, which lives until the end of this whole expression and so until
    // Finish has returned.
    auto towers = Finish(Make()->EncryptedRezidEdUrereru()->GetAllAsync(Runtime::CancellationToken::None()));
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]->Id(), "tower-1");
    // Only the first line is compared, because the key exchange adds a POST of its own. Asking
    // from the earliest time shows that nothing was taken from the bad file.
    EXPECT_EQ(server.Lines().front(), FirstUpdate(tower));
    // Opening the file through the shared handler proves that it was replaced by a properly sealed
    // one, not merely that the items are in memory.
    const auto reopened = sealed->ReadAsync("game-1-tower-of-fortune-config-encrypted", {}).Result();
    ASSERT_TRUE(reopened.has_value());
    EXPECT_NE(reopened->find("tower-1"), std::string::npos);
}

TEST_F(BlueprintClientsTest, ADownloadedRewardKindAlsoReadsInItsBlockingForm) {
    server.Set(FirstUpdate("game/1/avatar-reward-config"), {200, Updates("avatar-1", "2026-02-01T10:00:00Z")});
    auto clients = Make();
    // The blocking Get and GetAll are reached through the read-only interface, so the cast must
    // succeed on the very object the repositories hand out.
    auto avatars = std::dynamic_pointer_cast<RewardModels::IReadOnlyRewardRepository<RewardModels::AvatarReward>>(
        clients->RewardRepositories()->AvatarRewards());
    ASSERT_NE(avatars, nullptr);
    const RewardModels::RewardId known(std::string_view("avatar-1"));
    // The first Get has nothing loaded, so it waits for the download itself. Later calls are
    // served from what it brought.
    ASSERT_NE(avatars->Get(known), nullptr);
    EXPECT_EQ(avatars->Get(known)->Id(), known);
    EXPECT_EQ(avatars->Get(RewardModels::RewardId(std::string_view("avatar-2"))), nullptr);
    EXPECT_EQ(avatars->GetAll().size(), 1u);
    // Three calls of Get and one of GetAll, among them one for an unknown id, lead to a single
    // request.
    EXPECT_EQ(server.Lines(), (std::vector<std::string>{FirstUpdate("game/1/avatar-reward-config")}));
}

TEST_F(BlueprintClientsTest, TheSparkleRepositoriesReadThroughTheirNamedContracts) {
    server.Set(FirstUpdate("game/1/sparkles/blueprint"),
               {200, R"({"UpdatedItems":[{"Id":"gold","Name":"Gold","BirdLineup":["DarEzid","VudariZizu"],)"
                     R"("CreatedAt":"2025-01-01T00:00:00Z","ModifiedAt":"2026-02-01T10:00:00Z"}],)"
                     R"("AllItemInfos":[{"Id":"gold"}]})"});
    server.Set(FirstUpdate("game/1/sparkle-reward-config"),
               {200, R"({"UpdatedItems":[{"Id":"sparkle-1","Bird":"DarEzid","Sparkle":"Gold",)"
                     R"("CreatedAt":"2025-01-01T00:00:00Z","ModifiedAt":"2026-02-01T10:00:00Z"}],)"
                     R"("AllItemInfos":[{"Id":"sparkle-1"}]})"});
    auto clients = Make();

    // The two assignments need no cast, so the compiler already checks that the sparkles client
    // implements both contracts. All three pointers refer to one object.
    std::shared_ptr<Sparkles::ISparklesBlueprintClient> client = clients->Sparkles();
    std::shared_ptr<Sparkles::IReadOnlySparkleRepository> sparkles = client;
    auto all = Finish(sparkles->GetAllAsync(Runtime::CancellationToken::None()));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->Name, "Gold");
    EXPECT_EQ(all[0]->BirdLineup, (std::vector<std::string>{"DarEzid", "VudariZizu"}));
    // Compares pointers, not contents: a read by id must give the very object that is in the full
    // list. An unknown id gives null.
    EXPECT_EQ(Finish(sparkles->GetAsync("gold")), all[0]);
    EXPECT_EQ(Finish(sparkles->GetAsync("silver")), nullptr);

    // The reward kind is one object behind both the reward repository and its
    // named contracts.
    auto rewardRepository = clients->RewardRepositories()->SparkleRewards();
    auto named =
        std::dynamic_pointer_cast<Sparkles::Rewards::ISparkleRewardBlueprintClientRepository>(rewardRepository);
    ASSERT_NE(named, nullptr);
    std::shared_ptr<Sparkles::Rewards::IReadOnlySparkleRewardBlueprintRepository> rewards = named;
    const RewardModels::RewardId known(std::string_view("sparkle-1"));
    auto reward = Finish(rewards->GetAsync(known));
    ASSERT_NE(reward, nullptr);
    // The text is built from the sparkle and the bird in lower case, "Gold" and "DarEzid", and
    // does not contain the reward's id "sparkle-1".
    EXPECT_EQ(reward->ToVerboseString(), "sparkles-gold-darezid");
    EXPECT_EQ(Finish(rewardRepository->GetAsync(known)), reward);

    // Erasing through the client's contract drops its copy; the next read asks again.
    server.Clear();
    client->Erase(std::nullopt);
    Finish(client->GetAllAsync(Runtime::CancellationToken::None()));
    // Only the blueprint family is asked again, from the earliest time. The sparkle rewards, a
    // family of their own, are untouched by the erase.
    EXPECT_EQ(server.Lines(), (std::vector<std::string>{FirstUpdate("game/1/sparkles/blueprint")}));
}

// Every read of the sealed family ends, whatever becomes of the key exchange of the refresh it
// waits for: the one that makes the refresh, those started beside it and those after it.
TEST_F(BlueprintClientsTest, ReadsOfTheSealedFamilyEndWhenItsKeyExchangeFails) {
    const std::string tower = "game/1/tower-of-fortune-config-encrypted";
    server.SetResponder(FirstUpdate(tower), [this](const Gateway::Testing::Seen&) {
        const auto body = keyServer.Seal(Updates("tower-1", "2026-03-01T00:00:00Z"));
        return Answer{200, std::string(body.begin(), body.end()), "application/octet-stream"};
    });
    // Each case names a fault and applies it to a key server that has just been reset.
    struct Case {
        const char* name;
        std::function<void(KeyServer&)> breakIt;
    };
    const std::vector<Case> cases = {
        {"the exchange answering 500 (retried)", [](KeyServer& k) { k.status = 500; }},
        {"an RSA block for another key", [](KeyServer& k) { k.foreignKey = true; }},
        {"an answer that does not open",
         [](KeyServer& k) {
             k.Use(std::vector<uint8_t>(32, uint8_t{1}), std::vector<uint8_t>(16, uint8_t{2}));
             k.sealWithOtherKey = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key server is shared by the cases, so the fault of the case before has to be taken
        // back first.
        keyServer.Reset();
        c.breakIt(keyServer);
        auto family = Make()->EncryptedRezidEdUrereru();
        // Both reads are started before either is waited for, so the second one joins while the
        // first one's refresh is under way.
        Runtime::Task<std::shared_ptr<RezidEdUrereru::TowerConfig>> one = family->GetAsync("tower-1");
        Runtime::Task<std::vector<std::shared_ptr<RezidEdUrereru::TowerConfig>>> all =
            family->GetAllAsync(Runtime::CancellationToken::None());
        // A failed exchange is not thrown at the reader: a read by id gives null and a read of all
        // gives an empty list.
        EXPECT_EQ(Finish(one), nullptr);
        EXPECT_TRUE(Finish(all).empty());
        keyServer.Reset();
        // The exchange works again by now, yet the same family object still answers null. Only a
        // new bundle makes another attempt.
        EXPECT_EQ(Finish(family->GetAsync("tower-1")), nullptr) << "the run keeps the family as it was read";
        // No file may be left by a failed refresh. The next case, and the sound run after the
        // loop, therefore start without a copy.
        EXPECT_FALSE(Runtime::File::Exists(folder.Path() + "/game-1-tower-of-fortune-config-encrypted.json"));
    }
    EXPECT_EQ(Finish(Make()->EncryptedRezidEdUrereru()->GetAsync("tower-1"))->Id(), "tower-1")
        << "a new run against a sound exchange opens the family";
}

// The HTTP client disposed (the application closing) while the sealed family's refresh waits for
// the server, at the family's request or at its key exchange: the reads end, and so does a read
// after the disposal by a new bundle over the disposed client (the first bundle's family is
// already read then).
TEST_F(BlueprintClientsTest, AReadOfTheSealedFamilyUnderWayWhenTheClientIsDisposedEnds) {
    const std::string tower = "game/1/tower-of-fortune-config-encrypted";
    for (const bool atTheExchange : {false, true}) {
        SCOPED_TRACE(atTheExchange ? "at the key exchange" : "at the family's request");
        // Each case has a server and client of its own, because disposing the fixture's client
        // would end it for the other case as well.
        GatewayFixture gateway;
        std::promise<void> released;
        std::shared_future<void> release = released.get_future().share();
        // The server's held answer goes on every way out of the case, so that the server stops.
        struct Release {
            std::promise<void>& promise;
            // As a local declared after the gateway, this is destroyed before it, so the waiting
            // handler is let go before the gateway's server shuts down. That also holds when an
            // ASSERT returns early.
            ~Release() { promise.set_value(); }
        } releaseAtTheEnd{released};
        std::atomic<bool> asked{false};
        // The flag is set before the wait, so the test learns that a request has arrived while its
        // answer is still held back.
        const auto held = [&asked, release] {
            asked = true;
            release.wait();
        };
        // In the first case the family's own GET is held. In the second it is answered at once
        // with a sealed body, and the POST that follows for the key is held instead.
        gateway.server.SetResponder(FirstUpdate(tower), [this, atTheExchange, held](const Gateway::Testing::Seen&) {
            if (!atTheExchange) held();
            const auto body = keyServer.Seal(Updates("tower-1", "2026-03-01T00:00:00Z"));
            return Answer{200, std::string(body.begin(), body.end()), "application/octet-stream"};
        });
        gateway.server.SetResponder(std::string("POST ") + AesEncryptionClient::KeyUri,
                                    [this, atTheExchange, held](const Gateway::Testing::Seen& seen) {
                                        if (atTheExchange) held();
                                        return keyServer.Answer(seen);
                                    });
        // The fixture's decryptor talks through the fixture's client, which is not disposed here,
        // so the case needs one over its own client.
        auto exchange = std::make_shared<BlueprintDecryptor>(
            std::make_shared<FixedProvider<IAesEncryptionClient>>(
                std::make_shared<AesEncryptionClient>(gateway.client)),
            std::make_shared<::Brask::Frameworks::Security::Cryptography::RsaEncryption>(), gateway.log);
        const auto bundle = [&] {
            auto batch = std::make_shared<BlueprintBatchOperator>();
            return std::make_shared<BlueprintClients>(
                gateway.client, serializer, exchange, sealed, folder.Path(), batch, provider, configuration,
                std::make_shared<Online::RewardRepositories>(gateway.client, serializer, folder.Path(), batch, provider,
                                                             configuration,
                                                             Rewards::Blueprints::MakeBuiltInRewardRepositories()));
        };
        auto clients = bundle();
        auto family = clients->EncryptedRezidEdUrereru();
        Runtime::Task<std::shared_ptr<RezidEdUrereru::TowerConfig>> reading = family->GetAsync("tower-1");
        Runtime::Task<std::shared_ptr<RezidEdUrereru::TowerConfig>> beside = family->GetAsync("tower-1");
        // Disposal must fall in the middle of a request, so the test first waits until a handler
        // has reported one.
        ASSERT_TRUE(Pump([&asked] { return asked.load(); }));
        // The server is still holding its answer at this point, so the two reads can only end
        // through the disposal.
        gateway.client->Dispose();
        ASSERT_TRUE(Pump([&] { return reading.IsCompleted() && beside.IsCompleted(); })) << "the reads under way end";
        EXPECT_EQ(gateway.Finish(reading), nullptr);
        EXPECT_EQ(gateway.Finish(beside), nullptr);
        auto afterTheDisposal = bundle();
        EXPECT_EQ(gateway.Finish(afterTheDisposal->EncryptedRezidEdUrereru()->GetAsync("tower-1")), nullptr)
            << "a read after the disposal ends";
    }
}

// Calls LoadAll directly with hand-made members, so the test decides when each one ends.
TEST(BlueprintBatchOperatorTest, OneFailingMemberFailsTheBatchAfterTheOthersEnded) {
    auto pending = std::make_shared<Runtime::TaskCompletionSource<void>>();
    std::atomic<int> started{0};
    // Four members, of which "nothing" has no load to count. The failing one stands before the
    // quick one, so a batch that stopped at the first failure would start only two.
    std::vector<BlueprintBatchMember> members = {
        {"slow",
         [&] {
             ++started;
             return pending->Task();
         },
         nullptr},
        {"failing",
         [&] {
             ++started;
             return Runtime::FromException<void>(std::make_exception_ptr(std::runtime_error("gone")));
         },
         nullptr},
        BlueprintBatchMember::None("nothing"),
        {"quick",
         [&] {
             ++started;
             return Runtime::CompletedTask();
         },
         nullptr},
    };
    Runtime::Task<void> batch = BlueprintBatchOperator::LoadAll(members);
    EXPECT_EQ(started.load(), 3);
    // One member has failed already, but the batch waits for the slow one before it reports
    // anything.
    EXPECT_FALSE(batch.IsCompleted()) << "the slow member has not ended";
    pending->SetResult();
    // No pumping is needed in between: ending the last member completes the batch within
    // SetResult.
    ASSERT_TRUE(batch.IsCompleted());
    EXPECT_ANY_THROW(batch.Wait());
}

}  // namespace
}  // namespace Brask::Tezra::Online::Testing
