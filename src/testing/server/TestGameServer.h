#pragma once
// A game server for the tests, on the loopback host: it answers the gateway's and the REST
// stack's endpoints as the client's feature clients call them, in the client's own formats and
// security, from content files under src/testing/server/content/. It is not a game server for
// players: it keeps its players in memory, takes any non-empty access token for a player and knows
// only what the content files and the endpoints below give.
//
// - Every request must carry the client secret it was made with (header "Tezra-Client-Secret");
//   others are answered 401.
// - A player is the access token a request carries ("Brask-Access-Token"); a request of a player's
//   without one (missing or empty) is answered 401. A new player starts with the content's player
//   resources. Claims, purchases and counters stay with the player for the server's lifetime.
//   Resource holdings are answered with the player's id.
// - Blueprint families: "GET /<family>/updates/?updatesAfter=<time>" answers the content's records
//   changed after that time and the ids of all of them, "?createdAfter=<time>" the changed records
//   alone; "GET /<family>?updatesAfter=<time>" and "?createdAfter=<time>" answer the same. A record
//   is changed when its "ModifiedAt", or its "CreatedAt" while it has none, is strictly later, by
//   ticks of universal time (a time with a zone offset is converted by it). "GET /<family>/<id>"
//   answers one record, "GET /<family>?ids=a,b" those named. An encrypted family's answer is sealed
//   with the key of the key exchange. A family without content answers none.
// - The season pass: its state, tier and quest claims, quest counters, the premium purchase's
//   consumption (once per purchase id) and the end chest's claim (".../season-end-chests/claim/<season>").
// - The client sets balances ("POST /game/1/player-resources", ".../range"): each named resource
//   takes the quantity sent.
// - Store purchases the client records ("POST /game/2/billing/insertbilling") stay with the player,
//   once per billing id, and come back by product ("GET /game/2/billing/getbillings/<player>").
// - The game-server player record: the profile login answers it once the profile set-up has
//   created it ("POST /game/3/players"; "PUT" updates it, ".../flockpower" its flock power), and
//   none before (TestGameServerPlayers.cpp).
// - A scheduled bracket tournament is in its sign-up phase until the test starts its first round:
//   its progress read answers whether the player signed up (and then the player's bracket), and a
//   sign-up ("POST /game/1/events/brackettournament/<event>/register") stays with the player.
//   In round 1 a signed-up player's ".../startrun" hands out a run ticket with the run settings of
//   content/events/bracket-run.json, and ".../completerun" with that ticket records the run's
//   score once, which the progress then shows (TestGameServerBracket.cpp).
// - A scheduled costume chest rolls ("POST /game/1/events/costume_chest/roll"): each roll yields
//   the next result of content/events/costume-chest-rolls.json; the rolls stay with the player
//   (TestGameServerCostumeChest.cpp).
// - The bootcamp's score tournament (its leaderboard, run start and score) and the arena's match
//   results take each run's or match's score once (TestGameServerScoreReports.cpp).
// - One clan takes joins once the test opens it, and keeps its chat's messages; the players
//   query answers the records of its member and its chat's senders (TestGameServerClanChat.cpp).
// - Endpoints that answer every player alike answer the content's fixed bodies (answers/*.json:
//   a list of {"Line": "METHOD /path", "Body": ...}).
// - Requests are recorded in order (Http().Requests()); a request that no endpoint answers is
//   answered 404 and listed in Unanswered().
//
// Faults: Http().Intercept(line, ...) puts an answer of the test's before any endpoint.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "testing/server/GatewayKeyExchange.h"
#include "testing/server/LoopbackHttpServer.h"

namespace Brask::Tezra::Testing::Server {

class TestGameServer {
public:
    // The content shipped with the tests.
    static std::string DefaultContentFolder();

    explicit TestGameServer(std::string clientSecret, std::string contentFolder = DefaultContentFolder());
    TestGameServer(const TestGameServer&) = delete;
    TestGameServer& operator=(const TestGameServer&) = delete;

    std::string BaseAddress() const { return m_http.BaseAddress(); }
    LoopbackHttpServer& Http() { return m_http; }
    GatewayKeyExchange& Keys() { return m_keys; }

    // Adds the live event of content/events/<eventFile> (an event record as the server sends it) to
    // the schedule every session answer carries from now on; the schedule starts empty.
    void ScheduleEvent(const std::string& eventFile);
    // Takes every event off the schedule (the next sessions see none until one is scheduled again).
    void ClearScheduledEvents();

    // What the server was asked, as "METHOD /target" lines, in order.
    std::vector<std::string> Lines() const { return m_http.Lines(); }
    // The lines whose path starts with `pathPrefix` ("/game/1/seasonpass").
    std::vector<std::string> LinesUnder(const std::string& pathPrefix) const;
    std::vector<std::string> Unanswered() const;

    // The players' state (access tokens, in the order they first came).
    std::vector<std::string> Players() const;
    int64_t Resource(const std::string& player, const std::string& resourceId) const;
    std::set<std::string> ClaimedRewards(const std::string& player, const std::string& seasonId) const;
    int32_t QuestCounter(const std::string& player, const std::string& questId) const;
    // Purchases consumed, by purchase id: each counts the times it was granted.
    std::map<std::string, int32_t> Consumptions(const std::string& player) const;
    // The store purchases the client recorded ("POST /game/2/billing/insertbilling"), in order, as
    // (billing id, product id).
    std::vector<std::pair<std::string, std::string>> Billings(const std::string& player) const;

    // The seasons whose end chest the player claimed (lower-case ids).
    std::set<std::string> EndChestClaims(const std::string& player) const;

    // Moves every scheduled bracket tournament into its first round: each player signed up plays in
    // one bracket of sixteen with the opponents of content/events/bracket-opponents.json, under
    // `localPlayerId` (the id the player's platform gives it, which the access token does not tell).
    void StartBracketRound1(const std::string& localPlayerId);
    // The player's game-server record as the profile set-up saved it (JSON text; empty before).
    std::string PlayerRecord(const std::string& player) const;
    // The bracket tournaments the player signed up for (lower-case event ids; see
    // TestGameServerBracket.cpp).
    std::set<std::string> BracketSignUps(const std::string& player) const;
    // The scores of the player's completed bracket runs, in order (lower-case event id to scores).
    std::map<std::string, std::vector<int32_t>> BracketRunScores(const std::string& player) const;

    // A roll of the costume chest, as the player asked it.
    struct CostumeChestRollRecord {
        std::string EventId;  // lower case
        int32_t NumRolls = 0;
        // The number of costumes the request named as owned.
        int32_t OwnedCostumes = 0;
        // The results answered, as JSON text.
        std::string Results;
    };
    std::vector<CostumeChestRollRecord> CostumeChestRolls(const std::string& player) const;

    // The bootcamp scores the server took, in order, and the arena matches (their tickets).
    std::vector<int32_t> TournamentScores(const std::string& player) const;
    // Every bootcamp score the score endpoint received, held or not, in order.
    std::vector<int32_t> TournamentScoresReceived(const std::string& player) const;
    std::vector<std::string> MatchResults(const std::string& player) const;

    // The one clan (its id), which takes joins once opened: a join answers the clan with the
    // joining player as its member under `localPlayerId` (the id the player's platform gives it).
    static constexpr const char* ClanId = "c1a40000-0000-4000-8000-000000000001";
    void OpenClan(const std::string& localPlayerId);
    // A message of the clan's chat: the sender's id, its text, the server's time and its id.
    struct ClanChatRecord {
        std::string PlayerId;
        std::string Message;
        int64_t Time = 0;
        std::string MessageId;
    };
    // Adds another member's message to the clan's chat, at the next server time.
    void PostClanChatMessage(const std::string& playerId, const std::string& text);
    // The chat's messages the server holds, in order.
    std::vector<ClanChatRecord> ClanChatMessages() const;

    // The items of a content family, as served.
    std::string FamilyItems(const std::string& family) const;

    // Every player's state and the requests so far, as one JSON text: {"Players": [{"Token",
    // "Id", "Resources": {id: amount}, "ClaimedRewards": {season: [ids]}, "Quests": {id:
    // {"Counter", "Claimed"}}, "Consumptions": {purchase: times}, "Billings": [{"BillingId",
    // "ProductId"}], "EndChestClaims": [seasons], "BracketSignUps", "BracketRunScores"}],
    // "Requests": [lines], "Unanswered": [lines]}.
    std::string StateJson() const;

private:
    struct Family;
    struct Player;
    void Load(const std::string& contentFolder);
    void Route();
    HttpAnswer Guarded(const HttpRequest& request, HttpHandler handler);
    Player& PlayerOf(const HttpRequest& request);

    static bool ChangedAfter(const nlohmann::ordered_json& record, int64_t afterTicks);
    HttpAnswer Sealed(const Family& family, const nlohmann::ordered_json& answer);
    const Family* FamilyOfRead(const std::string& path) const;
    HttpAnswer BlueprintUpdates(const HttpRequest& request);
    HttpAnswer BlueprintRead(const HttpRequest& request);
    HttpAnswer AllResources(const HttpRequest& request);
    HttpAnswer OneResource(const HttpRequest& request);
    HttpAnswer SetResource(const HttpRequest& request);
    HttpAnswer SetResources(const HttpRequest& request);
    HttpAnswer SeasonPassState(const HttpRequest& request);
    HttpAnswer ClaimTiers(const HttpRequest& request);
    HttpAnswer ClaimQuests(const HttpRequest& request);
    HttpAnswer IncrementQuest(const HttpRequest& request);
    HttpAnswer IncrementQuests(const HttpRequest& request);
    HttpAnswer ConsumeSeasonPassPurchase(const HttpRequest& request);
    HttpAnswer ClaimSeasonEndChest(const HttpRequest& request);
    HttpAnswer PlayerBillings(const HttpRequest& request);
    HttpAnswer InsertBilling(const HttpRequest& request);
    void RouteBracket();
    void RoutePlayerRecords();
    void RouteCostumeChest();
    HttpAnswer CostumeChestRoll(const HttpRequest& request);
    struct ScoreReports;
    void RouteScoreReports();
    ScoreReports& ScoreReportsOf(const HttpRequest& request);
    HttpAnswer TournamentLeaderboard(const HttpRequest& request);
    HttpAnswer TournamentStartRun(const HttpRequest& request);
    HttpAnswer TournamentScore(const HttpRequest& request);
    HttpAnswer MatchScore(const HttpRequest& request);
    struct ClanChat;
    void RouteClanChat();
    HttpAnswer JoinClan(const HttpRequest& request);
    HttpAnswer ClanChatRead(const HttpRequest& request);
    HttpAnswer ClanChatPost(const HttpRequest& request);
    HttpAnswer QueryChatPlayers(const HttpRequest& request);
    // The player's id on the wire.
    std::string PlayerIdOf(const HttpRequest& request);
    HttpAnswer ProfileLogin(const HttpRequest& request);
    HttpAnswer SavePlayerRecord(const HttpRequest& request);
    HttpAnswer SetFlockPower(const HttpRequest& request);
    HttpAnswer BracketProgress(const HttpRequest& request);
    HttpAnswer BracketPost(const HttpRequest& request);
    HttpAnswer BracketStartRun(const HttpRequest& request, const std::string& eventId);
    HttpAnswer BracketCompleteRun(const HttpRequest& request, const std::string& eventId);

    const std::string m_clientSecret;
    const std::string m_contentFolder;
    GatewayKeyExchange m_keys;
    // Guarded by the HTTP server's one-at-a-time handling; the readers above take its requests'
    // lock through m_stateMutex.
    mutable std::recursive_mutex m_stateMutex;
    std::map<std::string, std::shared_ptr<Family>> m_families;
    // Endpoints whose answer is the same for every player, by "METHOD /path".
    std::map<std::string, std::string> m_fixedAnswers;
    // The scheduled events' records, as JSON texts.
    std::vector<std::string> m_scheduledEvents;
    std::vector<std::pair<std::string, int64_t>> m_startResources;
    std::map<std::string, std::shared_ptr<Player>> m_players;
    std::vector<std::string> m_playerOrder;
    std::vector<std::string> m_unanswered;
    // Each player's game-server record (access token to the record's JSON text), once created.
    std::map<std::string, std::string> m_playerRecords;
    // The local player's id in the brackets once round 1 has begun; empty during the sign-up.
    std::string m_bracketRound1Player;
    // The bracket tournaments each player (access token) signed up for.
    std::map<std::string, std::set<std::string>> m_bracketSignUps;
    // The run tickets handed out and not yet completed: ticket (lower case) to (access token, event).
    std::map<std::string, std::pair<std::string, std::string>> m_bracketTickets;
    int32_t m_bracketTicketCount = 0;
    // The scores of each player's (access token's) completed runs, by event.
    std::map<std::string, std::map<std::string, std::vector<int32_t>>> m_bracketRunScores;
    // The costume chest's rolls, by access token, and the results handed out so far.
    std::map<std::string, std::vector<CostumeChestRollRecord>> m_costumeChestRolls;
    int32_t m_costumeChestRollCount = 0;
    // The score reports, by access token.
    std::map<std::string, std::shared_ptr<ScoreReports>> m_scoreReports;
    // The clan and its chat.
    std::shared_ptr<ClanChat> m_clanChat;
    // Last: it answers from the members above until it stops.
    LoopbackHttpServer m_http;
};

}  // namespace Brask::Tezra::Testing::Server
