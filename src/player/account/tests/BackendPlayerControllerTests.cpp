/*
 * Drives the backend player controller through logins, record updates, queries, bans, mutes and
 * popups against in-memory fakes, and checks the state it keeps. A login request stays open until
 * the test completes it by hand, while every other request is answered before the call returns. A
 * test therefore has to set a non-default answer before the call that sends the request. Outcomes
 * are read from four places: the controller's getters, the requests the fake service kept, the
 * update events caught on the bus, and the clan pairs passed to the neighbour callback.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/session/FakeSessionManager.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "player/account/BackendPlayerController.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "player/tests/AccountFakes.h"
#include "server/model/clans/Clan.h"
#include "server/client/rest/PlayerServices.h"
#include "server/client/rest/OnlineModel.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra;
namespace Online = Brask::Tezra::Online;
using namespace Brask::Tezra::Player::BackendPlayers;
namespace Http = GameServer::Common::Http::Players;
namespace Models = GameServer::Common::Models::Players;
namespace Clans = GameServer::Common::Models::Clans;
using Online::ErrorCode;

// Answers each request when the test says so; keeps what was sent.
class HeldPlayerService final : public Online::IPlayerService {
public:
    template <class T>
    using Answer = Online::RestTask<T>;
    // One entry for each login request, in the order sent. A test completes an entry with
    // InternalComplete to deliver the answer; the newest request is logins.back(), and the size
    // tells whether a call sent a new request or joined an open one.
    std::vector<std::shared_ptr<BraskTask<Online::HttpResponse<Http::LoginResponse>>>> logins;
    std::vector<Models::Player> sentPlayers;
    // When set, this is the answer to every later create and update until the test changes it.
    // When empty, the service accepts the request and echoes the record it was sent.
    std::optional<Online::HttpResponse<Http::PlayerResponse>> playerAnswer;

    Answer<Http::LoginResponse> LoginPlayer(const Http::LoginRequest&) override {
        // The task is stored and returned as the same shared object, so completing the stored one
        // runs the controller's continuations synchronously inside the test's InternalComplete
        // call.
        logins.push_back(std::make_shared<BraskTask<Online::HttpResponse<Http::LoginResponse>>>());
        return logins.back();
    }
    // Create and update share one helper, so sentPlayers holds both kinds in one sequence: after a
    // create and an update, index 0 is the create and index 1 the update.
    Answer<Http::PlayerResponse> CreatePlayer(const Http::CreatePlayerRequestV3& request) override {
        return Player(request);
    }
    Answer<Http::PlayerResponse> UpdatePlayer(const Http::UpdatePlayerRequestV3& request) override {
        return Player(request);
    }
    Answer<Models::PrivatePlayerProfile> GetPrivateProfile() override {
        return BraskTask<Online::HttpResponse<Models::PrivatePlayerProfile>>::FromResult({});
    }
    Answer<Http::ProfileResponse> GetPlayerProfile(Runtime::Guid) override {
        return BraskTask<Online::HttpResponse<Http::ProfileResponse>>::FromResult({});
    }
    Answer<Http::QueryPlayersResponse> QueryPlayers(const Http::QueryPlayersRequestV2& request) override {
        queries.push_back(request);
        Online::HttpResponse<Http::QueryPlayersResponse> answer;
        // Only the error is added here. The players are still filled in below, so a failing answer
        // carries both, and a controller that looked at the players before the error would report
        // a success.
        if (queryFails) {
            answer.Error = Online::DetailedErrorResponse{};
            answer.Error->errorCode = ErrorCode::GatewayTimeout;
        }
        for (const auto& id : request.PlayerIds) {
            Models::PublicPlayer player;
            player.PlayerId = id;
            answer.Response.Players.push_back(player);
        }
        return BraskTask<Online::HttpResponse<Http::QueryPlayersResponse>>::FromResult(answer);
    }
    Answer<std::string> UpdatePlayerFlockpower(const Http::UpdatePlayerFlockPowerRequest& request) override {
        flockPowers.push_back(request);
        Online::HttpResponse<std::string> answer;
        // A recognisable text, so that the flock power test can tell that the service's own answer
        // came back and not a default-built one.
        answer.Response = "stored";
        return BraskTask<Online::HttpResponse<std::string>>::FromResult(answer);
    }
    std::vector<Http::UpdatePlayerFlockPowerRequest> flockPowers;
    Answer<std::string> StoreChinesePlayerInformation(
        const Http::StoreChinesePlayerInformationRequest& request) override {
        stored.push_back(request);
        return BraskTask<Online::HttpResponse<std::string>>::FromResult({});
    }
    std::vector<Http::QueryPlayersRequestV2> queries;
    std::vector<Http::StoreChinesePlayerInformationRequest> stored;
    bool queryFails = false;

private:
    // Keeps the record before choosing the answer, so a refused request is counted too. The
    // request must carry a player, because the pointer-like field is dereferenced without a check.
    Answer<Http::PlayerResponse> Player(const Http::PlayerRequestV3& request) {
        sentPlayers.push_back(*request.Player);
        Online::HttpResponse<Http::PlayerResponse> answer;
        if (playerAnswer) {
            answer = *playerAnswer;
        } else {
            answer.Response.Player = *request.Player;
        }
        return BraskTask<Online::HttpResponse<Http::PlayerResponse>>::FromResult(answer);
    }
};

// The session's own player id and age. A ban answer built by Failure carries no player, so these
// are the values the ban test expects in the record held afterwards.
class Session final : public Backend::Vantor::FakeSessionManager {
public:
    std::string PlayerId() override { return "p-1"; }
    int32_t Age() override { return 30; }
};

// Builds a failed login answer. The params become the error's detail values, which is how the ban
// tests pass the reason and the expiry date; without them the error has only its code.
Online::HttpResponse<Http::LoginResponse> Failure(ErrorCode code,
                                                  std::unordered_map<std::string, nlohmann::ordered_json> params = {}) {
    Online::HttpResponse<Http::LoginResponse> response;
    Online::DetailedErrorResponse error;
    error.errorCode = code;
    for (auto& [key, value] : params) error.Params[key] = Runtime::Json::JsonValue(value);
    response.Error = error;
    return response;
}

// Builds a successful login whose record has avatar 4, frame 1 and transaction id 12. The age is
// the caller's choice because it decides whether the login is followed by an automatic update.
Online::HttpResponse<Http::LoginResponse> Success(int32_t age) {
    Online::HttpResponse<Http::LoginResponse> response;
    Models::Player player;
    player.PlayerId = "p-1";
    player.Name = "Korrin";
    player.Age = age;
    player.ClientSettings = Models::ClientSettings{4, 1};
    // Login is an optional and starts empty, so it has to be given a value before the player can
    // be written through it on the next line.
    response.Response.Login = Models::PlayerLogin{};
    response.Response.Login->Player = player;
    response.Response.LastTransactionId = 12;
    return response;
}

// A fixed limit of 13, so that the two ages used with Success fall on different sides of it: 10
// below and 30 above.
class FixedAgeRestriction final : public Online::Model::IClanAgeRestrictionProvider {
public:
    int32_t ClanAgeRestriction() override { return 13; }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class BackendPlayerControllerTest : public ::testing::Test {
protected:
    BackendPlayerControllerTest() {
        BackendPlayerController::Services services;
        services.Session = session;
        services.ServerTime = clock;
        services.ClanAgeRestriction = std::make_shared<FixedAgeRestriction>();
        services.EventManager = bus;
        services.Logger = logger;
        services.PlayerService = service;
        services.ServerConfiguration = serverSection;
        services.Popups = popups;
        // The neighbour functions capture the fixture and read its members at each call. A test
        // can therefore change requestedClan or configured after the controller was built, and the
        // next call sees the new value.
        services.Neighbours.RequestedClan = [this] { return requestedClan; };
        services.Neighbours.CheckConfigs = [this] { return Runtime::FromResult(configured); };
        services.Neighbours.TrySessionRestore = [] { return Runtime::FromResult(true); };
        services.Neighbours.UpdateClanModels = [this](const std::optional<Clans::Clan>& clan,
                                                      const std::optional<Clans::Clan>& requested) {
            // An absent clan is recorded as "-", so a pair such as {"Nest", "-"} means a clan
            // without a requested one. No clan in these tests may be named "-".
            clanUpdates.push_back({clan ? clan->Name : "-", requested ? requested->Name : "-"});
        };
        controller = std::make_shared<BackendPlayerController>(services);
        // Each update notice is copied into events, so a test can check both that a change was
        // announced and that a silent one was not.
        bus->RegisterHandler<BackendPlayerUpdatedArgs>(std::function<void(const BackendPlayerUpdatedArgs&)>(
            [this](const BackendPlayerUpdatedArgs& e) { events.push_back(e); }));
    }

    // The fakes are built by member initializers, which run before the constructor body, so they
    // all exist by the time the body puts them into the services.
    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::shared_ptr<Commons::ServerTime::MockServerTime> clock =
        std::make_shared<Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<GameStates::IEventManager> bus = std::make_shared<Player::Storage::Testing::TestEventManager>();
    std::shared_ptr<Commons::Logging::Testing::FakeDebugLogger> logger =
        std::make_shared<Commons::Logging::Testing::FakeDebugLogger>();
    std::shared_ptr<HeldPlayerService> service = std::make_shared<HeldPlayerService>();
    std::shared_ptr<FakeConfigurationDataProvider<Configuration::TezraServerConfiguration>> serverSection =
        std::make_shared<FakeConfigurationDataProvider<Configuration::TezraServerConfiguration>>();
    std::shared_ptr<AccountTests::FakePopups> popups = std::make_shared<AccountTests::FakePopups>();
    std::optional<Clans::Clan> requestedClan;
    bool configured = true;
    std::vector<BackendPlayerUpdatedArgs> events;
    std::vector<std::pair<std::string, std::string>> clanUpdates;
    // Declared last, so the fixture's reference to it is released first, while the members that
    // the neighbour functions reach through the fixture still exist.
    std::shared_ptr<BackendPlayerController> controller;
};

// Two logins and a state check are started before any answer arrives, and all three must hang on
// the same request. A second request would leave one caller waiting on a task this test does not
// complete.
TEST_F(BackendPlayerControllerTest, CallersWhoJoinALoginInFlightAreAllAnsweredByOneRequest) {
    auto first = controller->LoginPlayer();
    auto second = controller->LoginPlayer();
    auto state = controller->CheckPlayerLogin();
    ASSERT_EQ(service->logins.size(), 1u);
    int answered = 0;
    first->ContinueWith([&](const std::shared_ptr<BraskTask<>>&) { ++answered; });
    second->ContinueWith([&](const std::shared_ptr<BraskTask<>>&) { ++answered; });
    EXPECT_FALSE(state->IsCompleted());

    // Completing the one request runs both continuations before this call returns, so the count
    // can be checked on the next line without waiting.
    service->logins[0]->InternalComplete(Success(30));
    EXPECT_EQ(answered, 2);
    ASSERT_TRUE(state->IsCompleted());
    EXPECT_EQ(state->Result(), LoginState::LoginStatePlayer);
    EXPECT_FALSE(controller->IsLoginInFlight());
    ASSERT_TRUE(controller->HasPlayer());
    // The 12 is the transaction id Success puts beside the login, not inside the player record, so
    // it has to be stored separately.
    EXPECT_EQ(controller->LastTransactionid(), 12);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(session->ProfileData().Name, "Korrin") << "the session's profile follows the record";

    // Known now: answered at once, no new request.
    EXPECT_TRUE(controller->CheckPlayerLogin()->IsCompleted());
    EXPECT_EQ(service->logins.size(), 1u);
}

TEST_F(BackendPlayerControllerTest, AnAgeProtectedPlayerIsUpdatedBeforeTheLoginCompletes) {
    Online::HttpResponse<Http::PlayerResponse> refused;
    refused.Error = Online::DetailedErrorResponse{};
    refused.Error->errorCode = ErrorCode::ProfanityName;
    // Set before the login completes, because the automatic update is sent and answered inside the
    // InternalComplete call below.
    service->playerAnswer = refused;
    auto login = controller->LoginPlayer();
    // Age 10 is below the fixture's limit of 13. The login then sends an update by itself, and the
    // refusal of that update must not fail the login: it still completes in the player state and
    // the name is only marked invalid.
    service->logins[0]->InternalComplete(Success(10));
    EXPECT_TRUE(login->IsCompleted());
    ASSERT_EQ(service->sentPlayers.size(), 1u) << "the automatic update";
    // The avatar 4 comes from the login answer, so the automatic update is built from the record
    // just received.
    EXPECT_EQ(service->sentPlayers[0].ClientSettings->Avatar, 4);
    EXPECT_TRUE(controller->IsPlayerNameInvalid());
    EXPECT_EQ(controller->CurrentLoginState(), LoginState::LoginStatePlayer);
}

TEST_F(BackendPlayerControllerTest, NotFoundLeavesNoPlayerNoRecordAndNoEvent) {
    controller->LoginPlayer();
    // An unknown player is a normal result, not a failure: the state says there is no player, and
    // neither an error response nor an unreachable server is reported.
    service->logins[0]->InternalComplete(Failure(ErrorCode::NotFound));
    EXPECT_EQ(controller->CurrentLoginState(), LoginState::LoginStateNoPlayer);
    EXPECT_FALSE(controller->HasPlayer());
    EXPECT_FALSE(controller->LoginErrorResponse());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(controller->IsGameServerUnreachable());

    controller->LoginPlayer();
    // Index 1, because the first login has finished and this call had to send a new request.
    // Unlike the not-found answer, this failure is kept as the login's error response.
    service->logins[1]->InternalComplete(Failure(ErrorCode::ServerUnreachable));
    EXPECT_EQ(controller->CurrentLoginState(), LoginState::LoginStateError);
    EXPECT_TRUE(controller->IsGameServerUnreachable());
    EXPECT_TRUE(controller->LoginErrorResponse());
}

TEST_F(BackendPlayerControllerTest, BanAnswersKeepTheReasonAndTheExpiry) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    struct Case {
        nlohmann::ordered_json reason;
        Models::ModReason expected;
    };
    // The reason may arrive as a name, a number in a string or a plain number. Names match case
    // exactly, so "cheating" gives Unspecified; "12" and 14 are read as enum values; the undefined
    // value "999" falls back to Unspecified.
    const std::vector<Case> cases{
        {"Cheating", Models::ModReason::Cheating}, {"cheating", Models::ModReason::Unspecified},
        {"12", Models::ModReason::Harassment},     {14, Models::ModReason::Profanity},
        {"999", Models::ModReason::Unspecified},   {nullptr, Models::ModReason::Unspecified}};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].reason.dump());
        std::unordered_map<std::string, nlohmann::ordered_json> params{{"ban_expiration_date", "2026-04-01T10:00:00Z"}};
        // The null case leaves the key out altogether, so it tests an answer without a reason and
        // not one with a null reason.
        if (!cases[i].reason.is_null()) params["ban_reason"] = cases[i].reason;
        controller->LoginPlayer();
        service->logins.back()->InternalComplete(Failure(ErrorCode::PlayerBanned, params));
        EXPECT_EQ(controller->CurrentLoginState(), LoginState::LoginStateError);
        EXPECT_EQ(controller->BanReason(), cases[i].expected);
        // A ban still leaves a record, although the state is an error, so that the expiry can be
        // read from it. The id and age match the session's, as the answer has no player.
        ASSERT_TRUE(controller->HasPlayer());
        EXPECT_EQ(controller->Player()->PlayerId, "p-1");
        EXPECT_EQ(controller->Player()->Age, 30);
        EXPECT_EQ(controller->Player()->BanExpirationDate, Runtime::DateTime::Parse("2026-04-01T10:00:00Z"));
        // The ban is reported through the record and the reason, so the general error response
        // stays empty, unlike after an unreachable server.
        EXPECT_FALSE(controller->LoginErrorResponse());
    }
    EXPECT_TRUE(events.empty()) << "a ban record is held without an event";

    // Without a readable expiry: logged, and the record is banned without one.
    controller->LoginPlayer();
    // The text "soon" cannot be read as a date. The ban must still hold, so the record exists with
    // an empty expiry, and the log names the parameter that could not be read.
    service->logins.back()->InternalComplete(Failure(ErrorCode::PlayerBanned, {{"ban_expiration_date", "soon"}}));
    ASSERT_TRUE(controller->HasPlayer());
    EXPECT_FALSE(controller->Player()->BanExpirationDate);
    EXPECT_TRUE(logger->HasError("ban_expiration_date"));
}

TEST_F(BackendPlayerControllerTest, UpdatesNeedARecordAndEveryRecordSentSaysAgeMinusTwo) {
    // With no record to change, the call answers at once with its own NotFound error. Nothing
    // reaches the service and no event is raised.
    auto missing = controller->UpdatePlayer(std::string("Korrin"), 3, std::nullopt, 100);
    ASSERT_TRUE(missing->IsCompleted());
    ASSERT_TRUE(missing->Result().Error);
    EXPECT_EQ(missing->Result().Error->errorCode, ErrorCode::NotFound);
    EXPECT_EQ(missing->Result().Error->message, "No local player found to update");
    EXPECT_TRUE(service->sentPlayers.empty());
    EXPECT_TRUE(events.empty());

    auto created = controller->CreatePlayer("Korrin", 3, 2, std::string("eu"), std::nullopt, 100);
    ASSERT_TRUE(created->Result().IsSuccessful());
    EXPECT_EQ(controller->CurrentLoginState(), LoginState::LoginStatePlayer);
    // This call gives no frame and no region, yet the record sent must have frame 2 and region
    // "eu" from the create above. Dropping them would reset values the player had not changed.
    auto updated = controller->UpdatePlayer(std::string("Bomb"), 5, std::nullopt, 120);
    ASSERT_TRUE(updated->Result().IsSuccessful());
    ASSERT_EQ(service->sentPlayers.size(), 2u);
    for (const auto& sent : service->sentPlayers) EXPECT_EQ(sent.Age, -2);
    EXPECT_EQ(service->sentPlayers[1].ClientSettings->Frame, 2) << "the update keeps the frame";
    EXPECT_EQ(service->sentPlayers[1].RegionId, "eu") << "and the region";
    EXPECT_EQ(controller->Player()->Name, "Bomb");
    // One event for the create and one for the accepted update.
    EXPECT_EQ(events.size(), 2u);

    Online::HttpResponse<Http::PlayerResponse> refused;
    refused.Error = Online::DetailedErrorResponse{};
    refused.Error->errorCode = ErrorCode::ProfanityName;
    service->playerAnswer = refused;
    // The refused record was sent but must not replace the local one, so the name stays the one
    // from the last accepted update.
    auto failed = controller->UpdatePlayer(std::string("rude"), 5, std::nullopt, 120);
    EXPECT_EQ(failed->Result().Error->errorCode, ErrorCode::ProfanityName);
    EXPECT_EQ(controller->Player()->Name, "Bomb") << "a refused update changes nothing";
}

TEST_F(BackendPlayerControllerTest, QueriesAnswerThePlayersOrTheErrorAndPersonalDataIsNeverLogged) {
    std::vector<std::string> found;
    std::optional<ErrorCode> failed;
    auto onSuccess = [&](const std::vector<Models::PublicPlayer>& players) {
        for (const auto& player : players) found.push_back(*player.PlayerId);
    };
    auto onError = [&](const Online::DetailedErrorResponse& error) { failed = error.errorCode; };
    controller->QueryPlayers({"a", "b"}, true, onSuccess, onError);
    EXPECT_EQ(found, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(service->queries.size(), 1u);
    EXPECT_TRUE(service->queries[0].GenerateMissingPlayers);
    service->queryFails = true;
    // The failing answer also lists player "c". The found list staying at two entries shows that
    // the error callback ran instead of the success callback, not in addition to it.
    controller->QueryPlayers({"c"}, false, onSuccess, onError);
    EXPECT_EQ(failed, ErrorCode::GatewayTimeout);
    EXPECT_EQ(found.size(), 2u);

    controller->StoreChinesePlayerInformation("110101199003070000", "Wang Fang", "13800000000");
    ASSERT_EQ(service->stored.size(), 1u);
    EXPECT_EQ(service->stored[0].realName, "Wang Fang");
    controller->LoginPlayer();
    service->logins[0]->InternalComplete(Success(30));
    // Runs after the store call and a full login, so it covers the log lines of both. It searches
    // for fragments, so a value logged in part is found as well.
    for (const auto& line : logger->Lines()) {
        EXPECT_EQ(line.find("Wang"), std::string::npos) << line;
        EXPECT_EQ(line.find("110101"), std::string::npos) << line;
        EXPECT_EQ(line.find("Korrin"), std::string::npos) << "the record's name stays out of the log: " << line;
    }
}

TEST_F(BackendPlayerControllerTest, ClanModelsGoToTheClanController) {
    Clans::Clan clan;
    clan.Name = "Flock";
    Clans::Clan requested;
    requested.Name = "Nest";
    controller->UpdatePlayerClan(clan, requested);
    // The login's clan is set to "Nest" with no requested clan, which must overwrite the earlier
    // pair completely, including its requested half.
    auto login = Success(30);
    login.Response.Login->Clan = requested;
    controller->LoginPlayer();
    service->logins.back()->InternalComplete(login);
    controller->CreatePlayer("Korrin", 3, 0, std::nullopt, std::nullopt, 100);
    using Names = std::vector<std::pair<std::string, std::string>>;
    // The three pairs come in order from the direct update, the login and the create. The create
    // sends {"-", "-"}, so a clan known from an earlier record does not carry over to a new
    // player.
    EXPECT_EQ(clanUpdates, (Names{{"Flock", "Nest"}, {"Nest", "-"}, {"-", "-"}})) << "a created player has no clan";
    EXPECT_FALSE(controller->HasClan());
    EXPECT_FALSE(controller->PlayerClan());
}

TEST_F(BackendPlayerControllerTest, EagleCoinsAndSeasonRewardsNeedARecord) {
    // Without a record there is nowhere to keep the coins, so both calls are ignored: no event,
    // and the balance reads 0 and not 5.
    controller->SetEagleCoins(5);
    controller->OnSeasonRewardClaimed({});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(controller->GetEagleCoins(), 0);

    controller->CreatePlayer("Korrin", 3, 0, std::nullopt, std::nullopt, 100);
    controller->SetEagleCoins(10);
    GameServer::Common::Models::Tournaments::ScoreTournamentSeasonReward reward;
    reward.EagleCoins = 5;
    reward.SeasonId = 8;
    // Gives the record 40 XP and season 7, so that the claim below has something to change.
    // Claiming the season 8 reward adds its coins, 10 + 5 = 15, clears the XP to 0 and moves the
    // last season to 8.
    controller->SetFrameXpAndLastSeason(40, 7);
    controller->OnSeasonRewardClaimed(reward);
    EXPECT_EQ(controller->GetEagleCoins(), 15);
    EXPECT_EQ(controller->Player()->ScoreTournamentXp, 0);
    EXPECT_EQ(controller->Player()->LastSeason, 8);
}

TEST_F(BackendPlayerControllerTest, AnOverwrittenEagleBalanceRaisesNoNotice) {
    controller->OverwriteEagleCoins(5);
    EXPECT_EQ(controller->GetEagleCoins(), 0) << "no record, nothing written";
    controller->CreatePlayer("Korrin", 3, 0, std::nullopt, std::nullopt, 100);
    // The create raises an event of its own, so the count is taken after it and compared, where
    // checking for an empty list would fail.
    const size_t before = events.size();
    controller->OverwriteEagleCoins(42);
    EXPECT_EQ(controller->GetEagleCoins(), 42);
    EXPECT_EQ(events.size(), before);
}

TEST_F(BackendPlayerControllerTest, MutedOnlyWhileTheExpiryIsLaterThanNow) {
    controller->CreatePlayer("Korrin", 3, 0, std::nullopt, std::nullopt, 100);
    clock->SetNow(Runtime::DateTime(2026, 1, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
    auto record = *controller->Player();
    // The echoing default would send back the record without a mute date, so a fixed answer is
    // used. The optional must hold a response before its player can be filled in below.
    service->playerAnswer = Online::HttpResponse<Http::PlayerResponse>{};
    record.MuteExpirationDate = clock->Now();
    service->playerAnswer->Response.Player = record;
    // The update serves to bring the prepared record into the controller, which adopts the record
    // from the answer and not the one it sent.
    controller->UpdatePlayer(std::string("Korrin"), 3, std::nullopt, 100);
    EXPECT_FALSE(controller->IsPlayerMuted()) << "an expiry equal to now has passed";
    // Moves the clock back one minute, from 12:00 to 11:59. The expiry at 12:00 is then one minute
    // ahead, so the player is muted and the remaining duration is exactly that minute.
    clock->ForwardTime(-1);
    EXPECT_TRUE(controller->IsPlayerMuted());
    EXPECT_EQ(controller->GetMuteDuration(), Runtime::TimeSpan::FromMinutes(1));
    EXPECT_EQ(controller->GetMuteExpiration(), *record.MuteExpirationDate);
    record.MuteExpirationDate.reset();
    service->playerAnswer->Response.Player = record;
    controller->UpdatePlayer(std::string("Korrin"), 3, std::nullopt, 100);
    EXPECT_EQ(controller->GetMuteExpiration(), Runtime::DateTime::MinValue()) << "no expiry: the smallest date-time";
}

TEST_F(BackendPlayerControllerTest, FlockPowerGoesOutAsAPlainTaskToo) {
    // Called through the narrow flock power interface, whose method returns a plain task by value
    // instead of the shared task object the other calls return.
    IBackendPlayerFlockpowerController& flock = *controller;
    auto sent = flock.UpdatePlayerFlockpowerAsync(120, 30);
    ASSERT_TRUE(sent.IsCompleted());
    EXPECT_EQ(sent.Result().Response, "stored");
    ASSERT_EQ(service->flockPowers.size(), 1u);
    EXPECT_EQ(service->flockPowers[0].FlockPower, 120);
    EXPECT_EQ(service->flockPowers[0].HiddenFlockPower, 30);
}

TEST_F(BackendPlayerControllerTest, SilentLoginNeedsAConfigurationAndReportsABan) {
    auto banned = Success(30);
    // An expiry far in the future, so the ban is still running at the test clock's time.
    banned.Response.Login->Player->BanExpirationDate =
        Runtime::DateTime(2300, 1, 1, 0, 0, 0, Runtime::DateTimeKind::Utc);
    controller->LoginPlayer();
    service->logins.back()->InternalComplete(banned);

    configured = false;
    auto silent = controller->SilentPlayerLogin();
    ASSERT_TRUE(silent->IsCompleted());
    EXPECT_EQ(silent->Result(), SilentLoginResult::Error) << "no configuration: an error, even for a banned record";
    configured = true;
    // The result is there without any new login being answered, so the ban comes from the record
    // already held.
    EXPECT_EQ(controller->SilentPlayerLogin()->Result(), SilentLoginResult::PlayerBanned);

    // A login that failed is tried again; a known absence of the record is a success.
    controller->LoginPlayer();
    // After this failure the state is an error, so the silent login sends a new request and stays
    // open. The next logins.back() is that retry, and its NotFound counts as a success because the
    // server did answer.
    service->logins.back()->InternalComplete(Failure(ErrorCode::InternalServerError));
    auto retried = controller->SilentPlayerLogin();
    ASSERT_FALSE(retried->IsCompleted());
    service->logins.back()->InternalComplete(Failure(ErrorCode::NotFound));
    ASSERT_TRUE(retried->IsCompleted());
    EXPECT_EQ(retried->Result(), SilentLoginResult::Success);
    EXPECT_FALSE(controller->HasPlayer());
}

TEST_F(BackendPlayerControllerTest, TheLoginRefreshLogsInAgainOnceTheLastLoginIsOldEnoughAndStopsWithTheController) {
    // Collects the refresh loop's delays so they can be run by hand. It must exist before the loop
    // starts, or the first delay would not be collected.
    Player::Storage::Testing::ManualDelays delays;
    auto& scheduler = *delays.scheduler;
    // Runs the one delay that is waiting. The callback is moved out and removed before it runs,
    // because running it can queue the next delay in the same list.
    auto fireNext = [&scheduler] {
        ASSERT_EQ(scheduler.pending.size(), 1u);
        auto next = std::move(scheduler.pending.front());
        scheduler.pending.pop_front();
        next();
    };
    clock->SetNow(Runtime::DateTime::UtcNow());
    Runtime::Task<void> refresh = controller->RefreshLogin();
    ASSERT_EQ(service->logins.size(), 1u) << "never logged in: at once";
    EXPECT_TRUE(scheduler.pending.empty()) << "the next check waits for the login";
    service->logins[0]->InternalComplete(Success(30));
    EXPECT_EQ(controller->CurrentLoginState(), LoginState::LoginStatePlayer);
    ASSERT_EQ(scheduler.requested.size(), 1u);
    EXPECT_EQ(scheduler.requested[0], Runtime::TimeSpan::FromSeconds(5).Ticks());

    fireNext();
    EXPECT_EQ(service->logins.size(), 1u) << "the last login is younger than the refresh time";
    // A refresh time of 0 makes the last login old enough at the next check, without moving the
    // clock.
    serverSection->value.LoginRefreshTime = 0;
    fireNext();
    ASSERT_EQ(service->logins.size(), 2u);
    EXPECT_EQ(controller->CurrentLoginState(), LoginState::LoginStateNone) << "forgotten while the new login runs";
    service->logins[1]->InternalComplete(Success(30));
    EXPECT_EQ(controller->CurrentLoginState(), LoginState::LoginStatePlayer);
    EXPECT_FALSE(refresh.IsCompleted());

    // A delay is still queued at this point. When it fires, the loop must find the controller
    // gone, complete and queue nothing more, so the running refresh does not keep the controller
    // alive.
    controller.reset();
    fireNext();
    EXPECT_TRUE(refresh.IsCompleted());
    EXPECT_TRUE(scheduler.pending.empty());
}

TEST_F(BackendPlayerControllerTest, TheLoginAndBanChecksEndAtOnceSoTheProfileHandlerClosesItsPopup) {
    bool continued = false;
    Runtime::Task<void> check = controller->CheckPlayerLoginAndBanChecks(
        nullptr, nullptr, nullptr, [&continued](auto, auto) { continued = true; }, false);
    EXPECT_TRUE(check.IsCompleted());
    EXPECT_FALSE(continued);
    EXPECT_TRUE(service->logins.empty());

    PlayerProfile::PlayerProfileLoginHandler handler(controller, popups);
    PlayerProfile::PlayerLoginResult result = handler.HandlePlayerLoginAndBanAsync(nullptr, nullptr, nullptr).Result();
    EXPECT_FALSE(result.LoggedIn);
    EXPECT_EQ(result.ConnectingPopup, nullptr);
    // One connecting popup was shown and none is open afterwards, so the handler closes its popup
    // itself and returns no popup for the caller to close.
    EXPECT_EQ(popups->CountOf("connecting"), 1);
    EXPECT_EQ(popups->OpenCount(), 0);
}

TEST_F(BackendPlayerControllerTest, TheOfflinePopupAnswersWhetherThePlayerRetriedOnceItHasClosed) {
    std::vector<bool> answers;
    auto record = [&answers](bool retry) { answers.push_back(retry); };
    Runtime::Task<void> retried = controller->ShowOfflinePopup(record);
    ASSERT_EQ(popups->Shown.size(), 1u);
    auto popup = popups->Shown[0];
    // The retry is remembered but not answered until the popup has closed, so whatever the
    // callback opens next does not overlap this popup. The second popup is closed without a retry
    // and answers false.
    popup->OnRetry();
    EXPECT_TRUE(answers.empty()) << "nothing is answered while the popup is open";
    popup->CloseByPlayer();
    EXPECT_TRUE(retried.IsCompleted());

    Runtime::Task<void> left = controller->ShowOfflinePopup(record);
    popups->Shown[1]->CloseByPlayer();
    EXPECT_TRUE(left.IsCompleted());
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST(BackendPlayerControllerWithoutPopups, TheOfflinePopupThatCannotBeShownAnswersNoRetry) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto logger = std::make_shared<Commons::Logging::Testing::FakeDebugLogger>();
    // The fixture always supplies popups, so this test builds its own services with just a logger.
    BackendPlayerController::Services services;
    services.Logger = logger;
    BackendPlayerController controller(services);
    // An optional, so that a callback that was not called can be told apart from one that answered
    // false. The caller must get an answer even when no popup appears, or it would wait forever.
    std::optional<bool> answer;
    Runtime::Task<void> shown = controller.ShowOfflinePopup([&answer](bool retry) { answer = retry; });
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(logger->Errors().empty());
}

TEST_F(BackendPlayerControllerTest, TheRequestedClanIsTheClanControllers) {
    EXPECT_FALSE(controller->RequestedClan());
    // The clan is set after the controller was built and without telling it. The new value is seen
    // because the controller asks the neighbour function at each call and keeps no copy.
    requestedClan = Clans::Clan{};
    requestedClan->Name = "Pigs";
    ASSERT_TRUE(controller->RequestedClan());
    EXPECT_EQ(controller->RequestedClan()->Name, "Pigs");
}

}  // namespace
