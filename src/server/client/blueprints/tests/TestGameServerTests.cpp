// The shared test game server against the client's own gateway stack: its key exchange, a
// blueprint family read and cached by the blueprint clients, and the season pass's calls keeping
// the player's state from one request to the next.

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/commons/json/JsonSerializerAdapter.h"
#include "commons/crypto/InMemoryAesKeyStore.h"
#include "commons/crypto/RsaEncryption.h"
#include "rewards/blueprints/BuiltInRewardCatalogues.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "server/client/blueprints/ApiGatewaySecurity.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/client/blueprints/tests/BlueprintTestSupport.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/blueprints/BlueprintLastUpdateTimesProvider.h"
#include "server/model/events/bracket_tournament/BracketTournamentRequests.h"
#include "server/ports/season_pass/SeasonPassClient.h"
#include "testing/server/TestGameServer.h"

namespace Brask::Tezra::Online::Testing {
namespace {

using ::Brask::Tezra::Testing::Server::TestGameServer;
namespace Purchases = ::Brask::Tezra::SeasonPass::Purchases;
namespace Quests = ::Brask::Tezra::SeasonPass::Quests;

// The fixtures give this value to their server and Ask sends it as the client-secret header, so
// both ends change together here. The gateway fixture is built from the server's address alone and
// is not handed it.
const std::string Secret = "secret-0123456789";
// The same id is kept as text and as a Guid, because the server's readers take text and the
// client's calls take a Guid. Season and Points are built from this string and must stay below it:
// objects at namespace scope are initialised in the order they are written.
const std::string SeasonText = "5e1d0a7c-3a8f-4c1e-9b2d-000000000001";
const Runtime::Guid Season = Runtime::Guid::Parse(SeasonText);
const Runtime::Guid OpenChestQuest = Runtime::Guid::Parse("5e1d0a7c-3a8f-4c1e-9b2d-000000000201");
const Runtime::Guid GemLetterQuest = Runtime::Guid::Parse("5e1d0a7c-3a8f-4c1e-9b2d-000000000202");
// The player's points are held as an ordinary resource whose name ends in the season's id, so
// Resource() reads them as it reads HardCurrency.
const std::string Points = "SeasonPassPoints-" + SeasonText;

// The setter discards its argument, so the switch stays false for the whole test whatever the
// blueprint clients try to set.
class NoOptimisation final : public Bp::IBlueprintConfiguration {
public:
    bool EnableBlueprintUpdateDownloadOptimisation() const override { return false; }
    void SetEnableBlueprintUpdateDownloadOptimisation(bool) override {}
};

class TestGameServerTest : public ::testing::Test {
protected:
    // The default argument is what TEST_F uses; a derived fixture passes another secret to start a
    // server that expects something else.
    explicit TestGameServerTest(std::string secret = Secret)
        : gameServer(std::move(secret)), gateway(gameServer.BaseAddress()), folder(TemporaryFolder("test-server")) {
        // The server tells players apart by this token, so the tests look up their state under the
        // same text.
        tokens()->SetToken("player-one");
    }
    // The source is shared with the gateway: setting a token changes the player for the later
    // requests of clients already made, with no need to build new ones.
    std::shared_ptr<TokenSource> tokens() { return gateway.tokens; }

    // Each call builds new objects over the same gateway client and the same folder, so a second
    // set can start from what the first one left on disk.
    std::shared_ptr<BlueprintClients> MakeBlueprintClients() {
        // The decryptor gets its AES key through the gateway client, so decrypting a sealed
        // blueprint answer can itself cause a request to the server.
        auto decryptor = std::make_shared<BlueprintDecryptor>(
            std::make_shared<FixedProvider<IAesEncryptionClient>>(
                std::make_shared<AesEncryptionClient>(gateway.client)),
            std::make_shared<::Brask::Frameworks::Security::Cryptography::RsaEncryption>(), gateway.log);
        auto keyStore = std::make_shared<::Brask::Frameworks::Security::Cryptography::InMemoryAesKeyStore>();
        auto sealed =
            std::make_shared<EncryptedJsonRepositoryFileHandler>(keyStore, std::make_shared<FixedPath>(folder.Path()));
        auto serializer = std::make_shared<Commons::Json::JsonSerializerAdapter>(GameServer::Common::WireJsonSettings);
        auto times = std::make_shared<Bp::BlueprintLastUpdateTimesProvider>();
        auto configuration = std::make_shared<NoOptimisation>();
        auto batch = std::make_shared<BlueprintBatchOperator>();
        // The reward repositories get the same batch operator, update times and configuration
        // objects as the clients below. Separate instances would let the two sides disagree on
        // when a family was last updated.
        auto rewards = std::make_shared<Online::RewardRepositories>(
            gateway.client, serializer, folder.Path(), batch, times, configuration,
            Rewards::Blueprints::MakeBuiltInRewardRepositories());
        return std::make_shared<BlueprintClients>(gateway.client, serializer, decryptor, sealed, folder.Path(), batch,
                                                  times, configuration, rewards);
    }

    // The declaration order matters: members are built from top to bottom, and the gateway needs
    // the address of a server that already exists. They are destroyed in reverse, so the server
    // outlives the gateway that talks to it.
    TestGameServer gameServer;
    Gateway::Testing::GatewayFixture gateway;
    ScopedFolder folder;
    Runtime::CancellationToken none = Runtime::CancellationToken::None();
};

TEST_F(TestGameServerTest, TheSeasonComesAsABlueprintFamilyAndIsAskedAgainOnlyForLaterChanges) {
    auto clients = MakeBlueprintClients();
    // Finish hands back the result of the asynchronous read, so the checks below run on loaded
    // blueprints. GetCurrent is then called without Finish, as it answers directly.
    const auto seasons = gateway.Finish(clients->SeasonPass()->GetAllAsync(none));
    ASSERT_EQ(seasons.size(), 1u);
    EXPECT_EQ(seasons[0]->Id(), Season);
    EXPECT_EQ(seasons[0]->Tiers.size(), 3u);
    EXPECT_EQ(seasons[0]->Quests.size(), 3u);
    EXPECT_EQ(
        clients->SeasonPass()->GetCurrent(Runtime::DateTime(2027, 1, 3, 0, 0, 0, Runtime::DateTimeKind::Utc)).size(),
        1u);

    // The next read asks for changes after the newest one it holds: the server has none.
    gameServer.Http().ClearRequests();
    // A new set of clients over the same folder stands for a later start. The requests were
    // cleared just before, so the count of one below covers this read alone: a single update
    // request, with no full read beside it.
    auto again = MakeBlueprintClients();
    EXPECT_EQ(gateway.Finish(again->SeasonPass()->GetAllAsync(none)).size(), 1u);
    ASSERT_EQ(gameServer.Lines().size(), 1u);
    // The text looked for stops after the hour, so the check does not depend on how the colons are
    // escaped or how many fraction digits follow.
    EXPECT_NE(gameServer.Lines()[0].find("updatesAfter=2026-06-01T00"), std::string::npos) << gameServer.Lines()[0];
    EXPECT_TRUE(gameServer.Unanswered().empty());
}

TEST_F(TestGameServerTest, TheKeyExchangeSealsTheKeyForTheDevicesKey) {
    auto decryptor = std::make_shared<BlueprintDecryptor>(
        std::make_shared<FixedProvider<IAesEncryptionClient>>(std::make_shared<AesEncryptionClient>(gateway.client)),
        std::make_shared<::Brask::Frameworks::Security::Cryptography::RsaEncryption>(), gateway.log);
    // The text is compared as it stands and not as parsed JSON, so decryption has to return
    // exactly the characters that were sealed.
    const std::string json = R"({"Tower":[1,2,3]})";
    EXPECT_EQ(gateway.Finish(decryptor->DecryptJsonAsync(gameServer.Keys().Seal(json))), json);
    // The whole list is compared: decrypting one text costs one key request and nothing else. The
    // server has then seen one public key, the one it sealed the AES key for.
    EXPECT_EQ(gameServer.Lines(), std::vector<std::string>{"POST /game/1/encryption/key"});
    EXPECT_EQ(gameServer.Keys().PublicKeys().size(), 1u);
}

TEST_F(TestGameServerTest, SeasonPassClaimsQuestsAndPurchasesKeepThePlayersState) {
    // The season pass client works with this cache of the player's resources, and both send
    // through the same gateway client and so under the same token.
    auto cache = std::make_shared<Resources::Commons::HttpRepositories::CachedPlayerResourceRepository>(gateway.client);
    ::Brask::Tezra::SeasonPass::SeasonPassClient seasonPass{gateway.client, cache};
    const std::string player = "player-one";

    // 150 points reach the first tier (100) only, whose free reward is claimed; claiming again
    // claims nothing.
    EXPECT_EQ(gateway.Finish(seasonPass.ClaimTierResourcesAsync(Season, none)),
              std::vector<Runtime::Guid>{Runtime::Guid::Parse("5e1d0a7c-3a8f-4c1e-9b2d-000000000111")});
    EXPECT_EQ(gameServer.Resource(player, "HardCurrency"), 130);
    EXPECT_TRUE(gateway.Finish(seasonPass.ClaimTierResourcesAsync(Season, none)).empty());
    // The empty answer alone would not show that the holdings were left as they were, so the
    // amount is read again and must still be 130.
    EXPECT_EQ(gameServer.Resource(player, "HardCurrency"), 130);

    // A quest is claimed once its count is reached, and its points reach the next tiers.
    EXPECT_TRUE(gateway.Finish(seasonPass.ClaimQuestsAsync(std::vector<Runtime::Guid>{GemLetterQuest}, none))
                    .ClaimedQuestIds.empty());
    // The single call adds 2 and the range call below adds 1 for the same quest. The counter must
    // then read 3, which shows that both forms add to one counter and neither replaces it.
    gateway.Finish(seasonPass.IncrementQuestAsync(GemLetterQuest, 2, none));
    Quests::IncrementQuestRangeRequest range;
    // One range request carries several quests. The single count for OpenChestQuest is enough for
    // it to be claimed below.
    range.Increments.insert({GemLetterQuest, 1});
    range.Increments.insert({OpenChestQuest, 1});
    gateway.Finish(seasonPass.IncrementQuestRangeAsync(range, none));
    EXPECT_EQ(gameServer.QuestCounter(player, GemLetterQuest.ToString()), 3);
    // GemLetterQuest is in this list again: the earlier claim that came too soon must not keep the
    // quest from being claimed now.
    const auto quests =
        gateway.Finish(seasonPass.ClaimQuestsAsync(std::vector<Runtime::Guid>{GemLetterQuest, OpenChestQuest}, none));
    EXPECT_EQ(quests.ClaimedQuestIds.size(), 2u);
    // The starting 150 points are still counted in full after the first tier was claimed, so
    // claiming a tier does not spend points. The two quests add 120 and 40, which makes 310.
    EXPECT_EQ(gameServer.Resource(player, Points), 150 + 120 + 40);
    const auto state = gateway.Finish(seasonPass.GetAsync(Season, none));
    // The quest claims raised the points past the next tier, but no tier was claimed since, so the
    // first tier's reward is still the only one listed.
    EXPECT_EQ(state.SeasonPass.ClaimedRewards.size(), 1u);
    // The blueprint has three quests and the state lists two: the quest that was never counted or
    // claimed has no entry.
    ASSERT_EQ(state.Quests.size(), 2u);
    for (const auto& quest : state.Quests) EXPECT_TRUE(quest.Claimed);
    // One reward and not two, since the first tier was already claimed and the third is still out
    // of reach.
    EXPECT_EQ(gateway.Finish(seasonPass.ClaimTierResourcesAsync(Season, none)).size(), 1u);  // 310 of 350: tier 2
    // The second tier's reward is the 20 between the earlier 130 and this 150.
    EXPECT_EQ(gameServer.Resource(player, "HardCurrency"), 150);

    // A purchase is granted once.
    const Runtime::Guid purchase = Runtime::Guid::NewGuid();
    // The same purchase id is sent twice. The repeat is not an error for the caller: it answers
    // normally with a type of its own, which the client can tell from a first success.
    EXPECT_EQ(gateway.Finish(seasonPass.ConsumePremiumSeasonPassPurchaseAsync({purchase, Season})).Type,
              Purchases::PurchaseConsumptionResponseType::Success);
    EXPECT_EQ(gateway.Finish(seasonPass.ConsumePremiumSeasonPassPurchaseAsync({purchase, Season})).Type,
              Purchases::PurchaseConsumptionResponseType::PurchaseAlreadyConsumed);
    // The count stays at 1 after two requests, so a refused repeat is not recorded as a
    // consumption.
    EXPECT_EQ(gameServer.Consumptions(player), (std::map<std::string, int32_t>{{purchase.ToString(), 1}}));
    EXPECT_EQ(gameServer.Resource(player, "PremiumSeasonPass-" + SeasonText), 1);

    // Another player starts afresh.
    tokens()->SetToken("player-two");
    // The client and its cache are the ones player-one used; only the token differs. The first
    // tier can be claimed again because claims are kept by player.
    EXPECT_EQ(gateway.Finish(seasonPass.ClaimTierResourcesAsync(Season, none)).size(), 1u);
    EXPECT_EQ(gameServer.Players(), (std::vector<std::string>{player, "player-two"}));
    EXPECT_EQ(gameServer.Resource("player-two", "HardCurrency"), 130);
    // Player-one still has the rewards of the first and second tier, untouched by the other
    // player's claim.
    EXPECT_EQ(gameServer.ClaimedRewards(player, SeasonText).size(), 2u);
    EXPECT_TRUE(gameServer.Unanswered().empty());
}

// The state a program serving the server writes out holds each player's claims, consumptions and
// resources as the readers above answer them, and the requests in order.
TEST_F(TestGameServerTest, TheStateTextHoldsEveryPlayersStateAndTheRequests) {
    auto cache = std::make_shared<Resources::Commons::HttpRepositories::CachedPlayerResourceRepository>(gateway.client);
    ::Brask::Tezra::SeasonPass::SeasonPassClient seasonPass{gateway.client, cache};
    // A player enters the state with a first request, so before any request the list is an empty
    // array and not a missing key.
    EXPECT_EQ(nlohmann::json::parse(gameServer.StateJson())["Players"], nlohmann::json::array());
    gateway.Finish(seasonPass.ClaimTierResourcesAsync(Season, none));
    const Runtime::Guid purchase = Runtime::Guid::NewGuid();
    gateway.Finish(seasonPass.ConsumePremiumSeasonPassPurchaseAsync({purchase, Season}));

    const nlohmann::json state = nlohmann::json::parse(gameServer.StateJson());
    // This must stop the test on a mismatch, because indexing a constant JSON array past its end
    // is undefined. The reference taken next points into `state` and is valid only as long as it.
    ASSERT_EQ(state["Players"].size(), 1u);
    const nlohmann::json& player = state["Players"][0];
    EXPECT_EQ(player["Token"], "player-one");
    EXPECT_EQ(player["Resources"]["HardCurrency"], 130);
    EXPECT_EQ(player["Resources"]["PremiumSeasonPass-" + SeasonText], 1);
    const std::set<std::string> claimed = gameServer.ClaimedRewards("player-one", SeasonText);
    ASSERT_EQ(claimed.size(), 1u);
    // The claimed rewards are grouped, and the first group's value is compared without naming its
    // key. The array is spelled out so that a single id is compared as a list of one.
    EXPECT_EQ(player["ClaimedRewards"].begin().value(), nlohmann::json::array({*claimed.begin()}));
    // The doubled braces matter: the JSON library reads a list of pairs that start with a string
    // as an object, here the purchase id mapped to 1.
    EXPECT_EQ(player["Consumptions"], nlohmann::json({{purchase.ToString(), 1}}));
    const std::vector<std::string> lines = gameServer.Lines();
    // The state text was taken before these lines, yet both must agree: reading the state is not
    // itself a request.
    EXPECT_EQ(state["Requests"], nlohmann::json(lines));
    EXPECT_EQ(state["Unanswered"], nlohmann::json::array());
}

// What the server answers a request sent as the client sends it (its secret, and the access-token
// header unless `token` is absent).
struct ServerAnswer {
    // Stays 0 when no HTTP answer arrived, so a failed connection shows up as a wrong status in
    // the comparing test.
    int Status = 0;
    nlohmann::json Body;
};
// Goes around the client's gateway stack, so a test can see the raw status and body and can send
// what the client would not. An absent token leaves the header out, while an empty string sends
// the header with no value.
ServerAnswer Ask(TestGameServer& server, const std::string& method, const std::string& target,
                 std::optional<std::string> token = std::string("player-one"), const std::string& body = "") {
    httplib::Client client("127.0.0.1", server.Http().Port());
    httplib::Headers headers{{"Tezra-Client-Secret", Secret}};
    if (token) headers.emplace("Brask-Access-Token", *token);
    // Whatever is neither GET nor PUT is sent as POST, and a GET drops the body.
    auto result = method == "GET"   ? client.Get(target, headers)
                  : method == "PUT" ? client.Put(target, headers, body, "application/json")
                                    : client.Post(target, headers, body, "application/json");
    if (!result) return {};
    // With exceptions switched off, a body that is not JSON becomes a discarded value instead of
    // throwing, so tests that look at the status alone still work for such answers.
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

// A content folder of one family whose records are changed at times within one second: one
// created only, one modified.
class TestGameServerContentTest : public ::testing::Test {
protected:
    // The files must be complete before the server is made from the folder. Each output stream is
    // a temporary that closes, and so flushes, at the end of its own statement.
    TestGameServerContentTest() : folder(TemporaryFolder("test-server-content")) {
        std::filesystem::create_directories(std::filesystem::path(folder.Path()) / "blueprints");
        std::ofstream(std::filesystem::path(folder.Path()) / "player.json") << R"({"Resources": []})";
        // Record a counts from its creation at 0.5 seconds past midnight. Record b counts from its
        // change at 0.2 seconds, though it was created a month earlier.
        std::ofstream(std::filesystem::path(folder.Path()) / "blueprints" / "family.json") << R"({
            "Resource": "game/1/family", "Items": [
              {"Id": "a", "CreatedAt": "2026-06-01T00:00:00.5000000Z"},
              {"Id": "b", "CreatedAt": "2026-05-01T00:00:00Z", "ModifiedAt": "2026-06-01T00:00:00.2000000Z"}]})";
        server = std::make_unique<TestGameServer>(Secret, folder.Path());
    }
    // Keeps the order of the answer, so comparisons also check the order. A record without an id
    // gives an empty string and so fails the comparison instead of being passed over.
    static std::vector<std::string> Ids(const nlohmann::json& records) {
        std::vector<std::string> ids;
        for (const auto& record : records) ids.push_back(record.value("Id", ""));
        return ids;
    }
    // Declared before the server so that it is destroyed after it: the content folder exists for
    // as long as the server does.
    ScopedFolder folder;
    // Held by pointer because the server can only be made in the constructor's body, once the
    // folder has its files.
    std::unique_ptr<TestGameServer> server;
};

// The update read answers the changed records and every id; the criteria read the changed records
// alone. A record is changed when its ModifiedAt, or its CreatedAt while it has none, is strictly
// later by ticks.
TEST_F(TestGameServerContentTest, UpdatesAnswerByTheirQueryKeyWithTheRecordsChangedStrictlyLater) {
    // Asking after 0.1 gives both records; after 0.2 only a, since b's time is equal and not
    // later; after 0.5 none. A time without a zone is read as universal time. For the offsets,
    // 19:00:00.4 on 31 May at -05:00 is 00:00:00.4 on 1 June, which lies between b and a.
    const struct {
        // Colons and the plus sign are percent-encoded; a bare plus in a query is commonly read as
        // a space, which would spoil the offset.
        std::string Query;
        std::vector<std::string> Changed;
    } cases[] = {
        {"updatesAfter=0001-01-01T00%3a00%3a00.0000000", {"a", "b"}},
        {"updatesAfter=2026-06-01T00%3a00%3a00.1000000", {"a", "b"}},
        {"updatesAfter=2026-06-01T00%3a00%3a00.2000000", {"a"}},
        {"updatesAfter=2026-06-01T00%3a00%3a00.3000000Z", {"a"}},
        {"updatesAfter=2026-06-01T00%3a00%3a00.5000000Z", {}},
        // A zone offset is converted: 00:00:00.4 five hours behind universal time is 05:00:00.4.
        {"updatesAfter=2026-06-01T00%3a00%3a00.4000000-05%3a00", {}},
        {"updatesAfter=2026-05-31T19%3a00%3a00.4000000-05%3a00", {"a"}},
        {"updatesAfter=2026-06-01T02%3a00%3a00.1000000%2b02%3a00", {"a", "b"}},
        {"createdAfter=2026-06-01T02%3a00%3a00.3000000%2b0200", {"a"}},
        {"createdAfter=2026-06-01T00%3a00%3a00.3000000", {"a"}},
        {"createdAfter=0001-01-01T00%3a00%3a00.0000000Z", {"a", "b"}},
    };
    // The updates address and the family's own (the plain HTTP repository's reads) answer alike.
    for (const std::string address : {"/game/1/family/updates/?", "/game/1/family?"}) {
        for (const auto& c : cases) {
            // Both addresses already end in a question mark, so the case's text is the entire
            // query and only the path differs.
            const ServerAnswer answer = Ask(*server, "GET", address + c.Query);
            ASSERT_EQ(answer.Status, 200) << address << c.Query;
            // The query key decides the shape of the answer: createdAfter gives a bare array of
            // records, updatesAfter an object that holds the changed records beside the list of
            // all.
            if (c.Query.rfind("createdAfter", 0) == 0) {
                ASSERT_TRUE(answer.Body.is_array()) << address << c.Query << ": " << answer.Body.dump();
                EXPECT_EQ(Ids(answer.Body), c.Changed) << address << c.Query;
            } else {
                EXPECT_EQ(Ids(answer.Body.at("UpdatedItems")), c.Changed) << address << c.Query;
                // Both records are listed even where none has changed, so this list does not
                // depend on the time asked for.
                EXPECT_EQ(answer.Body.at("AllItemInfos").size(), 2u) << address << c.Query;
            }
        }
    }
    // A family without content answers none at either address.
    EXPECT_EQ(Ask(*server, "GET", "/game/1/other?createdAfter=0001-01-01T00%3a00%3a00.0000000Z").Body,
              nlohmann::json::array());
    // An unknown family keeps the object shape of an update answer, with an empty list inside, and
    // does not count as an unanswered request.
    EXPECT_EQ(Ask(*server, "GET", "/game/1/other?updatesAfter=0001-01-01T00%3a00%3a00.0000000").Body.at("UpdatedItems"),
              nlohmann::json::array());
    EXPECT_TRUE(server->Unanswered().empty());
    // A request the server recognises but cannot read is refused with 400. The last check of this
    // test shows that such refusals are not listed as unanswered.
    EXPECT_EQ(Ask(*server, "GET", "/game/1/family/updates/").Status, 400);
    EXPECT_EQ(Ask(*server, "GET", "/game/1/family/updates/?updatesAfter=2026-06-01T00%3a00%3a00%2b2").Status, 400)
        << "a zone offset the wire does not write";
    // The family's address alone is no read the client makes: unanswered, and listed.
    EXPECT_EQ(Ask(*server, "GET", "/game/1/family").Status, 404);
    EXPECT_EQ(server->Unanswered(), std::vector<std::string>{"GET /game/1/family"});
}

TEST_F(TestGameServerContentTest, RecordsAreReadByTheirIdAndByAListOfIds) {
    const ServerAnswer one = Ask(*server, "GET", "/game/1/family/b");
    ASSERT_EQ(one.Status, 200);
    EXPECT_EQ(one.Body.value("Id", ""), "b");
    const ServerAnswer range = Ask(*server, "GET", "/game/1/family?ids=b,a,c");
    ASSERT_EQ(range.Status, 200);
    // Asked for b, a and c, the server answers a and b: the records come in the content's order
    // and not the query's, and an id it does not hold is left out without an error.
    EXPECT_EQ(Ids(range.Body), (std::vector<std::string>{"a", "b"}));
    // Asked for singly, the same unknown id is a 404. It is still a read the server knows, so it
    // is not listed as unanswered.
    EXPECT_EQ(Ask(*server, "GET", "/game/1/family/c").Status, 404);
    EXPECT_TRUE(server->Unanswered().empty());
}

// A request without an access token is refused, whether the header is missing or empty (the
// client sends it empty while its session has no token). Resource holdings carry the player's id,
// quest counters their season.
TEST_F(TestGameServerTest, PlayerRequestsNeedTheAccessTokenHeaderAndAnswerAsTheClientReadsThem) {
    EXPECT_EQ(Ask(gameServer, "GET", "/game/1/player-resources/all", std::nullopt).Status, 401);
    // A refused request must not leave an empty player behind in the state.
    EXPECT_TRUE(gameServer.Players().empty());

    const ServerAnswer all = Ask(gameServer, "GET", "/game/1/player-resources/all");
    ASSERT_EQ(all.Status, 200);
    // Stops the test on an empty list, since the next line reads its first element.
    ASSERT_FALSE(all.Body.empty());
    const std::string playerId = all.Body[0].value("PlayerId", "");
    Runtime::Guid parsed;
    // The player's id is a Guid and so differs from the token, which is plain text. Every holding,
    // and the quest counter below, must carry this same id.
    EXPECT_TRUE(Runtime::Guid::TryParse(playerId, parsed)) << all.Body.dump();
    for (const auto& resource : all.Body) EXPECT_EQ(resource.value("PlayerId", ""), playerId);

    const ServerAnswer quests =
        Ask(gameServer, "POST", "/game/1/seasonpass/quests/increment/" + GemLetterQuest.ToString() + "/1");
    ASSERT_EQ(quests.Status, 200);
    ASSERT_EQ(quests.Body.size(), 1u);
    EXPECT_EQ(quests.Body[0].value("SeasonId", ""), SeasonText);
    EXPECT_EQ(quests.Body[0].value("PlayerId", ""), playerId);

    auto cache = std::make_shared<Resources::Commons::HttpRepositories::CachedPlayerResourceRepository>(gateway.client);
    ::Brask::Tezra::SeasonPass::SeasonPassClient seasonPass{gateway.client, cache};
    gateway.Finish(seasonPass.ClaimSeasonEndChestsAsync(Season, none));
    // Claims of the season's end chests are recorded by the season's id, under the player's token.
    EXPECT_EQ(gameServer.EndChestClaims("player-one"), std::set<std::string>{SeasonText});
    // The client's header of a session that has no token yet is empty: no player either.
    tokens()->SetToken("");
    EXPECT_ANY_THROW(gateway.Finish(seasonPass.ClaimSeasonEndChestsAsync(Season, none)));
    // The failed call with the empty token added no player with an empty name.
    EXPECT_EQ(gameServer.Players(), std::vector<std::string>{"player-one"});
    EXPECT_TRUE(gameServer.Unanswered().empty());
}

// A scheduled bracket tournament takes each player's sign-up once and answers it in that player's
// progress alone, and places the signed-up player in round 1's bracket; a tournament the schedule
// does not hold is none.
TEST_F(TestGameServerTest, BracketSignUpsStayWithTheirPlayer) {
    const std::string event = "/game/1/events/brackettournament/5e1d0a7c-3a8f-4c1e-9b2d-00000000b001/";
    const auto signedUp = [&](const std::string& player) {
        const ServerAnswer progress = Ask(gameServer, "GET", event + "progress", player);
        // Only the non-fatal form of the check can stand here: the fatal one returns without a
        // value, which a lambda that returns bool cannot do.
        EXPECT_EQ(progress.Status, 200);
        // The type is tested first because a refused request may leave a body that is no object,
        // and looking up a key in that would throw.
        return progress.Body.is_object() && progress.Body["Progress"].value("HasSignedUp", false);
    };
    EXPECT_EQ(Ask(gameServer, "GET", event + "progress").Status, 404) << "not scheduled yet";
    gameServer.ScheduleEvent("bracket-tournament.json");
    EXPECT_FALSE(signedUp("player-one"));
    EXPECT_EQ(Ask(gameServer, "POST", event + "register").Status, 200);
    // Signing up again is accepted with the same status and is not refused as a conflict.
    EXPECT_EQ(Ask(gameServer, "POST", event + "register").Status, 200);
    EXPECT_TRUE(signedUp("player-one"));
    EXPECT_FALSE(signedUp("player-two"));
    EXPECT_EQ(gameServer.BracketSignUps("player-one"), std::set<std::string>{"5e1d0a7c-3a8f-4c1e-9b2d-00000000b001"});

    // Round 1: the signed-up player plays in a bracket of sixteen under the id it is given, the
    // other sees the round without a place in it.
    gameServer.StartBracketRound1("local-one");
    // Copied by value, since the answer it comes from is a temporary that is gone after this
    // statement.
    const nlohmann::json round = Ask(gameServer, "GET", event + "progress").Body["Progress"];
    EXPECT_EQ(round.value("State", ""), "Round1");
    ASSERT_EQ(round["Players"].size(), 16u);
    // The signed-up player takes the first slot, under the id passed to StartBracketRound1 and not
    // under the token.
    EXPECT_EQ(round["Players"][0].value("PlayerId", ""), "local-one");
    EXPECT_EQ(round["BracketScores"].size(), 16u);
    const nlohmann::json missed =
        Ask(gameServer, "GET", event + "progress", std::string("player-two")).Body["Progress"];
    EXPECT_EQ(missed.value("State", ""), "Round1");
    EXPECT_TRUE(missed["Players"].empty());
    // The single entry comes from the read made before the tournament was scheduled. The later
    // reads of the same address were answered and add nothing.
    EXPECT_EQ(gameServer.Unanswered(), std::vector<std::string>{"GET " + event + "progress"});
}

// In round 1 a signed-up player's run start hands out a ticket of its own with run settings the
// client reads, and the run's completion with that ticket records its score once, for that player
// alone; the player's slot of the bracket then holds the score.
TEST_F(TestGameServerTest, BracketRunsRecordTheirScoreOncePerTicket) {
    const std::string id = "5e1d0a7c-3a8f-4c1e-9b2d-00000000b001";
    const std::string event = "/game/1/events/brackettournament/" + id + "/";
    // Sends a run's completion in the nested form the server expects and returns only the status,
    // which is all the ticket checks compare.
    const auto complete = [&](const std::string& ticket, int32_t score, const std::string& player) {
        const nlohmann::json body{{"Context", {{"Ticket", ticket}, {"Score", score}}}};
        return Ask(gameServer, "POST", event + "completerun", player, body.dump()).Status;
    };
    gameServer.ScheduleEvent("bracket-tournament.json");
    EXPECT_EQ(Ask(gameServer, "POST", event + "register").Status, 200);
    // The tournament is known by now, so the refusal is 403 and not the 404 of one that is not
    // scheduled.
    EXPECT_EQ(Ask(gameServer, "POST", event + "startrun").Status, 403) << "no run during the sign-up";
    gameServer.StartBracketRound1("local-one");
    EXPECT_EQ(Ask(gameServer, "POST", event + "startrun", std::string("player-two")).Status, 403) << "not signed up";

    const ServerAnswer first = Ask(gameServer, "POST", event + "startrun");
    // The second run is started before the first is completed, so two tickets are open at once and
    // must differ.
    const ServerAnswer second = Ask(gameServer, "POST", event + "startrun");
    ASSERT_EQ(first.Status, 200);
    // Read through the client's own response type and not as loose JSON, so a field the client
    // could not read would show up here.
    const auto start =
        Runtime::Json::Deserialize<GameServer::Common::Http::Events::BracketTournament::BracketTournamentStartResponse>(
            first.Body.dump());
    ASSERT_TRUE(start.RunSettings.has_value());
    EXPECT_EQ(start.RunSettings->Themes, std::vector<std::string>{"Meadow"});
    EXPECT_FALSE(start.RunSettings->TerrainSeeds.empty());
    const std::string ticket = first.Body.value("Ticket", "");
    EXPECT_NE(ticket, second.Body.value("Ticket", "")) << "each run has its own ticket";

    // This refusal must leave the ticket usable: its owner completes the run with it three checks
    // further down.
    EXPECT_EQ(complete(ticket, 4200, "player-two"), 409) << "another player's ticket";
    EXPECT_EQ(complete("5e1d0a7c-3a8f-4c1e-9b2d-0000000cffff", 4200, "player-one"), 409) << "a ticket never given";
    // A body without a context is malformed and gets 400, while a well-formed body with a ticket
    // that does not fit gets 409.
    EXPECT_EQ(Ask(gameServer, "POST", event + "completerun", std::string("player-one"), "{}").Status, 400);
    EXPECT_EQ(complete(ticket, 4200, "player-one"), 200);
    // The repeat sends a different score on purpose: the recorded list below must hold 4200 alone,
    // so a stored or overwritten 9000 would be seen.
    EXPECT_EQ(complete(ticket, 9000, "player-one"), 409) << "a ticket completes its run once";
    EXPECT_EQ(gameServer.BracketRunScores("player-one"), (std::map<std::string, std::vector<int32_t>>{{id, {4200}}}));
    EXPECT_TRUE(gameServer.BracketRunScores("player-two").empty());
    const nlohmann::json progress = Ask(gameServer, "GET", event + "progress").Body["Progress"];
    ASSERT_EQ(progress["BracketScores"].size(), 16u);
    // The first slot is the signed-up player's own, so the run's score has to appear there.
    EXPECT_EQ(progress["BracketScores"][0].value("Score", 0), 4200);
    EXPECT_TRUE(gameServer.Unanswered().empty());
}

// The profile login answers no record until the profile set-up has created one, then the record
// under the player's id; an update needs a record and keeps what it does not name.
TEST_F(TestGameServerTest, APlayerRecordComesWithTheLoginOnceCreated) {
    // Before the set-up the key is absent altogether, not present with a null value.
    EXPECT_FALSE(Ask(gameServer, "POST", "/game/2/profile/login").Body["Login"].contains("Player"));
    EXPECT_EQ(
        Ask(gameServer, "PUT", "/game/3/players", std::string("player-one"), R"({"Player":{"Name":"Ann"}})").Status,
        404);
    const ServerAnswer created = Ask(gameServer, "POST", "/game/3/players", std::string("player-one"),
                                     R"({"Player":{"Name":"Ann","FlockPower":3}})");
    ASSERT_EQ(created.Status, 200);
    // Kept to compare with the login further down: the updates must not give the player a new id.
    const std::string id = created.Body["Player"].value("PlayerId", "");
    Runtime::Guid parsed;
    EXPECT_TRUE(Runtime::Guid::TryParse(id, parsed)) << created.Body.dump();
    // Names only the name, so the player's id has to survive it. The status is not looked at here;
    // the login below shows whether the update took effect.
    Ask(gameServer, "PUT", "/game/3/players", std::string("player-one"), R"({"Player":{"Name":"Bo"}})");
    // This address takes the value at the top level, without the Player object around it, and must
    // leave the name Bo in place.
    Ask(gameServer, "PUT", "/game/3/players/flockpower", std::string("player-one"), R"({"FlockPower":9})");
    const nlohmann::json login = Ask(gameServer, "POST", "/game/2/profile/login").Body["Login"]["Player"];
    EXPECT_EQ(login.value("Name", ""), "Bo");
    EXPECT_EQ(login.value("FlockPower", 0), 9);
    EXPECT_EQ(login.value("PlayerId", ""), id);
    // Player-one's record must not appear in another player's login.
    EXPECT_FALSE(
        Ask(gameServer, "POST", "/game/2/profile/login", std::string("player-two")).Body["Login"].contains("Player"));
}

class TestGameServerWithAnotherSecretTest : public TestGameServerTest {
protected:
    // Only the server gets the other secret. The gateway is set up as in the base fixture, so what
    // it sends no longer matches.
    TestGameServerWithAnotherSecretTest() : TestGameServerTest("AnotherSecret000") {}
};

TEST_F(TestGameServerWithAnotherSecretTest, ARequestWithoutTheClientSecretIsRefusedAndChangesNothing) {
    auto cache = std::make_shared<Resources::Commons::HttpRepositories::CachedPlayerResourceRepository>(gateway.client);
    ::Brask::Tezra::SeasonPass::SeasonPassClient seasonPass{gateway.client, cache};
    EXPECT_ANY_THROW(gateway.Finish(seasonPass.ClaimTierResourcesAsync(Season, none)));
    EXPECT_TRUE(gameServer.Players().empty());
    // The refused request is still listed, which shows that it reached the server and that the
    // exception was not just a failed connection.
    EXPECT_FALSE(gameServer.Lines().empty());
}

}  // namespace
}  // namespace Brask::Tezra::Online::Testing
