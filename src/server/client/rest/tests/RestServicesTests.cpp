/*
 * Runs the REST services against a scripted test server and checks what goes over the wire and
 * what comes back to the caller. A test scripts an answer, calls a service, lets Finish run the
 * task to its end and then reads the requests the server recorded. The same stack carries V1
 * services, which know listeners, and V2 ones, whose failures can surface as faulted tasks. A
 * script stays in force for later requests until it is replaced, so its place between the calls
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"  // the mapping of the bodies its requests read and write
#include "runtime/net/HttpMessageHandler.h"
#include "server/client/rest/ClanServices.h"
#include "server/client/rest/HttpService.h"
#include "server/client/rest/PetServices.h"
#include "server/client/rest/PlayerServices.h"
#include "server/client/rest/tests/RestTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra::Online;
using Brask::Tezra::Online::Testing::Answer;
using Brask::Tezra::Online::Testing::RecordingListener;
using Brask::Tezra::Online::Testing::RestStack;

// Fixed ids let the tests compare whole paths, as the same ToString text goes into the expected
// target.
const Runtime::Guid Clan = Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
const Runtime::Guid Player = Runtime::Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7");
const Runtime::Guid Event = Runtime::Guid::Parse("b5d3c1a2-0000-4000-8000-00000000000a");

// An offline switch for the clan event service alone. Tests that create one in a local named
// "offline" hide the fixture's own member of that name, which has Enabled instead of Value.
class Offline final : public Brask::Tezra::Backend::Vantor::IOfflineModeQuery {
public:
    bool Value = false;
    bool IsOfflineMode() override { return Value; }
};

// Joins the test framework's fixture with the REST stack, so each test gets a new server, loop and
// set of services, and no script or recorded request carries over.
struct Services : ::testing::Test, RestStack {
    template <class S>
    S Make() {
        // Fits services whose constructor takes just these three. BackendClanEventService needs an
        // offline query as well and is built by hand.
        return S(urls, v1Handle, v2);
    }
    // The target of the last request the server saw.
    std::string LastTarget() {
        // One copy of the list serves both the check and the read. With no request yet the result
        // is an empty string, so a comparison fails instead of crashing.
        const auto sent = server.Sent();
        return sent.empty() ? std::string() : sent.back().Target;
    }
    // Call this only after a request has arrived, since back() needs a list that is not empty.
    std::string LastBody() { return server.Sent().back().Body; }
};

TEST_F(Services, BodiesAndContentTypesFollowTheOperation) {
    // An empty string is still a content and is written as JSON, so two quote characters are sent.
    // The overload without content and the empty optional further down send no bytes at all.
    auto emptyText = v1->Post<std::string>(server.Base() + "game/a", std::string(), HttpRequestHandleFlags::Default);
    ASSERT_TRUE(Finish(emptyText));
    auto get = v1->Get<std::string>(server.Base() + "game/b", HttpRequestHandleFlags::Default);
    ASSERT_TRUE(Finish(get));
    auto remove = v1->Delete<std::string>(server.Base() + "game/c", HttpRequestHandleFlags::Default);
    ASSERT_TRUE(Finish(remove));
    auto bare = v1->Post<std::string>(server.Base() + "game/d", HttpRequestHandleFlags::Default);
    ASSERT_TRUE(Finish(bare));
    auto none =
        v1->Put<std::string>(server.Base() + "game/e", std::optional<std::string>(), HttpRequestHandleFlags::Default);
    ASSERT_TRUE(Finish(none));

    const auto sent = server.Sent();
    // Stops the test on a wrong count, because the lines below index up to sent[4].
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].Body, "\"\"") << "the JSON text of the empty string";
    EXPECT_EQ(sent[0].ContentType, "application/json");
    EXPECT_EQ(sent[1].Method, "GET");
    EXPECT_EQ(sent[1].ContentType, "application/json") << "even without a body";
    EXPECT_EQ(sent[2].Method, "DELETE");
    EXPECT_FALSE(sent[2].HasContentType);
    EXPECT_EQ(sent[3].Body, "");
    EXPECT_EQ(sent[4].Body, "") << "a content that is none sends no body";
    // No answer was scripted, so this is the server's default one.
    EXPECT_EQ(get->Result().Response, "ok");
}

TEST_F(Services, MaintenanceHandlingStartsOnlyForV1RequestsWithABodyAfterTheCallerHasItsResult) {
    // This one 503 serves all the requests of the test. The sender does not retry a 503, so each
    // call reaches the server once.
    server.Script({{503, R"({"errorCode":17})"}});
    auto get = v1->Get<std::string>(server.Base() + "game/a", HttpRequestHandleFlags::Default);
    ASSERT_TRUE(Finish(get));
    // The handling starts after the caller has its result, so a few more frames must run before an
    // empty list proves anything.
    loop.RunFrames(3, 0.05);
    EXPECT_TRUE(errors->Shown.empty()) << "a GET never starts it";

    // 99 is a value the list cannot reach here. If the continuation never ran, the check for 0
    // below would fail instead of passing by chance.
    size_t shownAtCompletion = 99;
    auto post = v1->Post<std::string>(server.Base() + "game/a", std::string("x"),
                                      static_cast<HttpRequestHandleFlags>(3));  // flags do not suppress it
    // Takes the count at the moment the caller is told. It must be 0 then and become 1 only in the
    // frames that follow.
    post->ContinueWith([&](const auto&) { shownAtCompletion = errors->Shown.size(); });
    ASSERT_TRUE(Finish(post));
    loop.RunFrames(3, 0.05);
    EXPECT_EQ(shownAtCompletion, 0u);
    ASSERT_EQ(errors->Shown.size(), 1u);
    EXPECT_TRUE(errors->Shown[0].second) << "back to the start screen";

    configuration->Set([](HttpConfiguration& c) { c.UseMaintenanceMode = false; });
    auto off = v1->Post<std::string>(server.Base() + "game/a", std::string("x"), HttpRequestHandleFlags::Default);
    ASSERT_TRUE(Finish(off));
    loop.RunFrames(3, 0.05);
    EXPECT_EQ(errors->Shown.size(), 1u) << "maintenance mode off";
    // Maintenance mode must be on again before the V2 request, which would otherwise show nothing.
    configuration->Set([](HttpConfiguration& c) { c.UseMaintenanceMode = true; });

    auto v2Get = v2->Get<std::string>(server.Base() + "game/a", HttpRequestHandleFlags::Default);
    ASSERT_TRUE(Finish(v2Get));
    // No extra frames are run here: on V2 the error is already shown when the task ends.
    EXPECT_EQ(errors->Shown.size(), 2u) << "V2 checks every request";
}

TEST_F(Services, ListenersHearOneStartAndOneEndPerRequestRetriesIncluded) {
    auto first = std::make_shared<RecordingListener>();
    auto second = std::make_shared<RecordingListener>();
    v1->AddHttpListener(first);
    v1->AddHttpListener(second);
    // The script has to stay a 500 until the first request has ended. A success scripted earlier
    // could answer the retry and leave no failure to report.
    server.Script({{500, ""}});
    const auto flags = static_cast<HttpRequestHandleFlags>(3);
    auto failing = v1->Get<std::string>(server.Base() + "game/a", flags);
    ASSERT_TRUE(Finish(failing));
    server.Script({{200, "\"fine\""}});
    auto fine = v1->Get<std::string>(server.Base() + "game/b", HttpRequestHandleFlags::IgnoreUi);
    ASSERT_TRUE(Finish(fine));

    // Three requests are two for the failing call, its first attempt and one retry, plus one for
    // the good call. The timeout handler ends the loop at the second retry.
    EXPECT_EQ(server.Sent().size(), 3u) << "the failing one was retried";
    for (const auto& listener : {first, second}) {
        // Two calls give a start and an end each, so four events although the server saw three
        // requests. Indices 0 and 1 belong to the failed call, 2 and 3 to the good one.
        ASSERT_EQ(listener->Events.size(), 4u);
        EXPECT_TRUE(listener->Events[0].Started);
        EXPECT_EQ(listener->Events[0].Flags, flags);
        EXPECT_FALSE(listener->Events[1].Started);
        ASSERT_TRUE(listener->Events[1].Error.has_value());
        // The 500 came with an empty body, which does not read as an error record, so the general
        // code is used.
        EXPECT_EQ(listener->Events[1].Error->errorCode, ErrorCode::ServerUnreachable);
        EXPECT_EQ(listener->Events[2].Flags, HttpRequestHandleFlags::IgnoreUi);
        EXPECT_FALSE(listener->Events[3].Error.has_value());
        EXPECT_EQ(listener->Events[3].Url, server.Base() + "game/b");
    }
}

TEST_F(Services, RemovingAListenerAddedTwiceLeavesOne) {
    auto listener = std::make_shared<RecordingListener>();
    v1->AddHttpListener(listener);
    v1->AddHttpListener(listener);
    // A removal takes away one registration, not every one of the same listener.
    v1->RemoveHttpListener(listener);
    EXPECT_EQ(v1->ListenerCount(), 1u);
    // Removing a listener that was never added changes nothing and raises no error.
    v1->RemoveHttpListener(std::make_shared<RecordingListener>());
    EXPECT_EQ(v1->ListenerCount(), 1u);
    auto task = v1->Get<std::string>(server.Base() + "game/a", HttpRequestHandleFlags::Default);
    ASSERT_TRUE(Finish(task));
    // One start and one end show that the remaining registration is called once per request.
    EXPECT_EQ(listener->Events.size(), 2u);
}

TEST_F(Services, ARequestThatCannotBeBuiltEndsAsServerUnreachableOnV1AndFaultsOnV2) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // The header provider fails, so CreateAsync fails before there is any request to send. Its
    // message, "no access token", is the one the caller finds in the result below.
    auto failingFactory =
        std::make_shared<StagebindWebRequestFactory>(std::make_shared<Testing::FailingHeaders>(), timeouts);
    v1->SetCollaborators([&] { return HttpServiceCollaborators{failingFactory, sender, errors, configuration}; });
    // A second service on its own game object gives this test a listener list that starts empty.
    auto* service = Engine::GameObject::Create("Other")->AddComponent<StagebindHttpService>();
    service->SetCollaborators([&] { return HttpServiceCollaborators{failingFactory, sender, errors, configuration}; });
    auto listener = std::make_shared<RecordingListener>();
    service->AddHttpListener(listener);

    auto task = service->Get<std::string>(server.Base() + "game/a", HttpRequestHandleFlags::Default);
    ASSERT_TRUE(Finish(task));
    ASSERT_FALSE(task->Result().IsSuccessful());
    EXPECT_EQ(task->Result().Error->errorCode, ErrorCode::ServerUnreachable);
    EXPECT_EQ(task->Result().Error->message, "no access token");
    // Only the end is heard. The start is announced by the sender just before the first attempt,
    // and the sender is never reached.
    ASSERT_EQ(listener->Events.size(), 1u);
    EXPECT_FALSE(listener->Events[0].Started);

    StagebindHttpServiceV2 failingV2(failingFactory, sender, errors, configuration);
    auto v2Task = failingV2.Get<std::string>(server.Base() + "game/a", HttpRequestHandleFlags::Default);
    ASSERT_TRUE(Finish(v2Task));
    // V2 passes the failure on as a faulted task, so a caller that reads only the result's error
    // would miss it.
    EXPECT_TRUE(v2Task.IsFaulted());
    EXPECT_TRUE(server.Sent().empty());
}

TEST_F(Services, ClanPathsFollowTheRoutes) {
    auto clans = Make<BackendClanService>();
    auto chests = Make<BackendClanChestService>();
    auto offline = std::make_shared<Offline>();
    // The switch is off by default, so these calls do go to the server.
    BackendClanEventService events(urls, v1Handle, v2, offline);
    const std::string clan = Clan.ToString();
    const std::string player = Player.ToString();
    const std::string event = Event.ToString();

    struct Case {
        // The calls return tasks of different types. Wrapping each in Finish reduces them to one
        // bool, so they fit in one table.
        std::function<bool()> call;
        std::string method;
        std::string target;
    };
    // The table pins the details that are easy to break: the route version differs by service (1
    // for clans, 2 for chests), roles and event types appear by name, a negative tag keeps its
    // sign, and a voucher id is escaped, so "a/b c" becomes "a%2Fb%20c" and stays one path
    // segment.
    const std::vector<Case> cases = {
        {[&] { return Finish(clans.GetClan(Clan, true)); }, "GET", "/game/1/clans/" + clan + "/"},
        {[&] { return Finish(clans.GetClan(Clan, false)); }, "GET", "/game/1/clans/" + clan + "/info"},
        {[&] { return Finish(clans.PromotePlayer(Clan, Player, ClanModels::RoleType::CoLeader)); }, "POST",
         "/game/1/clans/" + clan + "/players/" + player + "/promote/CoLeader"},
        {[&] { return Finish(clans.GetHubMessages(Clan, 1700000000000)); }, "GET",
         "/game/1/clans/" + clan + "/hub?since=1700000000000"},
        {[&] { return Finish(clans.SearchClanByTag(-12)); }, "GET", "/game/1/clans/search?tag=-12"},
        {[&] { return Finish(clans.CreateClan({})); }, "POST", "/game/1/clans"},
        {[&] { return Finish(chests.GetProducts(7)); }, "GET", "/game/2/clanchests/products/7"},
        {[&] { return Finish(chests.ConsumeVoucher(3, "a/b c")); }, "GET",
         "/game/2/clanchests/products/consume/3/a%2Fb%20c"},
        {[&] { return Finish(chests.ForceClaim(Player, 4, 5)); }, "GET",
         "/private/game/1/clanchests/claim/" + player + "/4/5"},
        {[&] { return Finish(events.GetTicket(Clan, Event, ClanModels::ClanEventType::Battle)); }, "GET",
         "/game/1/clanevents/Battle/" + event + "/clans/" + clan + "/startrun"},
        {[&] { return Finish(events.GetDetails<std::string>(Clan, Event, ClanModels::ClanEventType::Streak)); }, "GET",
         "/game/1/clanevents/Streak/" + event + "/clans/" + clan},
        {[&] { return Finish(events.GetAllClanEvents(Clan)); }, "GET", "/game/1/clanevents/clans/" + clan},
        {[&] { return Finish(events.SetPlayerEventScore(Event, Clan, Player, 9)); }, "GET",
         "/private/game/1/clanevents/" + event + "/setscore/" + clan + "/" + player + "/9"},
    };
    for (const Case& c : cases) {
        // Each call must end before the next starts, because the checks look only at the last
        // recorded request.
        ASSERT_TRUE(c.call()) << c.target;
        EXPECT_EQ(server.Sent().back().Method, c.method) << c.target;
        EXPECT_EQ(LastTarget(), c.target);
    }
}

TEST_F(Services, OfflineClanEventsAnswerAtOnceAndSendNothing) {
    auto offline = std::make_shared<Offline>();
    offline->Value = true;
    BackendClanEventService events(urls, v1Handle, v2, offline);
    auto all = events.GetAllClanEvents(Clan);
    // No frame has run since the call, so the task must have been complete when it was returned.
    ASSERT_TRUE(all->IsCompleted());
    EXPECT_TRUE(all->Result().IsSuccessful());
    EXPECT_TRUE(all->Result().Response.Events.empty());
    EXPECT_TRUE(all->Result().Response.Chests.empty());
    EXPECT_TRUE(all->Result().Response.EventState.empty());
    auto playable = events.GetPlayableEvents(std::nullopt);
    ASSERT_TRUE(playable->IsCompleted());
    EXPECT_TRUE(playable->Result().IsSuccessful());
    // Gives a request that was merely delayed the chance to appear before the list is checked.
    loop.RunFrames(3, 0.05);
    EXPECT_TRUE(server.Sent().empty());
}

TEST_F(Services, AFailedChatRequestFaultsWithTheErrorBodyAsJson) {
    auto chat = Make<BackendChatService>();
    server.Script({{500, R"({"errorCode":9,"message":"not in clan"})"}});
    auto task = chat.GetChatMessages(Clan, 5);
    ASSERT_TRUE(Finish(task));
    // Finish is true for a faulted task too, so the fault needs its own check.
    ASSERT_TRUE(task.IsFaulted());
    try {
        // Reading the result of a faulted task throws an AggregateException, and the error of
        // interest is its first inner one. It is thrown again to be caught by type; one of another
        // type would leave both handlers and fail the test.
        task.Result();
        FAIL() << "no error";
    } catch (const Runtime::AggregateException& all) {
        try {
            std::rethrow_exception(all.InnerExceptions().front());
        } catch (const Runtime::Net::HttpRequestException& error) {
            const std::string message = error.Message();
            // The message holds the error record as JSON text, so code and text are searched for
            // separately and the order of its members does not matter.
            EXPECT_NE(message.find("\"errorCode\":9"), std::string::npos) << message;
            EXPECT_NE(message.find("not in clan"), std::string::npos) << message;
        }
    }
    EXPECT_EQ(LastTarget(), "/chat/1/clans/" + Clan.ToString() + "/messages?since=5");

    server.Script({{200, R"({"Message":"hi"})"}});
    ClanModels::MessageRequest request;
    request.Message = "hi";
    auto sent = chat.SetChatMessage(Clan, request);
    ASSERT_TRUE(Finish(sent));
    EXPECT_TRUE(sent.IsCompletedSuccessfully());
    EXPECT_EQ(LastBody(), R"({"Message":"hi"})");
}

// Every other request is sent again after a failure (WebRequestSenderTests).
TEST_F(Services, AChatMessageWhoseSendFailedIsNotSentAgain) {
    offline->Enabled = false;  // every allowed retry is made
    auto chat = Make<BackendChatService>();
    // A 500 is a status the sender normally retries, so a count of one shows that the call itself
    // forbids a second attempt.
    server.Script({{500, ""}});
    ClanModels::MessageRequest request;
    request.Message = "hi";
    auto sent = chat.SetChatMessage(Clan, request);
    ASSERT_TRUE(Finish(sent));
    EXPECT_TRUE(sent.IsFaulted() && sent.Exception());
    EXPECT_EQ(server.Sent().size(), 1u) << "a lost answer may hide a message the server took";
}

TEST_F(Services, PetAndEventBodiesAndPaths) {
    auto pets = Make<BackendHatchlingService>();
    auto jetpack = Make<JetpackRunEventService>();
    auto bracket = Make<BracketTournamentEventService>();
    auto eventService = Make<BackendEventService>();
    const std::string event = Event.ToString();

    ASSERT_TRUE(Finish(pets.GetPlayerHatchling(true)));
    EXPECT_EQ(LastTarget(), "/game/1/hatchlings/");
    EXPECT_EQ(LastBody(), R"({"TriggeredByUser":true})");

    ASSERT_TRUE(Finish(pets.StartHatching("Rio", "egg-group")));
    EXPECT_EQ(LastTarget(), "/game/1/hatchlings/dazoz/start");
    EXPECT_EQ(LastBody(), R"({"Name":"Rio","PlayerData":{"ConfigGroup":"egg-group"}})") << "unset groups are left out";

    ASSERT_TRUE(Finish(pets.Feed(12)));
    EXPECT_EQ(LastTarget(), "/game/1/hatchlings/feed");
    // The amount was not passed, yet it is written as 0: a plain number has no unset state, unlike
    // the groups left out above.
    EXPECT_EQ(LastBody(), R"({"HatchlingId":12,"FoodGiven":0})");

    ASSERT_TRUE(Finish(jetpack.Clear(Event, Player)));
    EXPECT_EQ(LastTarget(), "/private/game/1/events/jetpackrun/" + event + "/clear/" + Player.ToString());
    // These calls send the JSON empty string, two quotes, while AddEventFood below sends no body
    // at all. The server sees the difference, so the two must not be swapped.
    EXPECT_EQ(LastBody(), "\"\"");

    ASSERT_TRUE(Finish(bracket.RegisterAsync(Event)));
    EXPECT_EQ(LastTarget(), "/game/1/events/brackettournament/" + event + "/register");
    EXPECT_EQ(LastBody(), "\"\"");
    EXPECT_EQ(server.Sent().back().ContentType, "application/json");

    // A bare number is a complete JSON text and reads as the integer response.
    server.Script({{200, "3"}});
    auto food = eventService.AddEventFood(Event, Clan);
    ASSERT_TRUE(Finish(food));
    EXPECT_EQ(food->Result().Response, 3);
    EXPECT_EQ(LastTarget(), "/game/1/events/add_food/" + event + "/" + Clan.ToString());
    EXPECT_EQ(server.Sent().back().Method, "POST");
    EXPECT_EQ(LastBody(), "");
}

TEST_F(Services, PlayerProductAndPingRequests) {
    auto players = Make<BackendPlayerService>();
    auto products = Make<BackendProductService>();
    auto session = Make<BackendSessionService>();
    auto storage = Make<StorageGatewayService>();

    ASSERT_TRUE(Finish(players.GetPlayerProfile(Player)));
    EXPECT_EQ(LastTarget(), "/game/1/profile/" + Player.ToString());
    // An empty player is enough, as only the method and the route, here version 3, are checked.
    ASSERT_TRUE(Finish(players.UpdatePlayer({})));
    EXPECT_EQ(server.Sent().back().Method, "PUT");
    EXPECT_EQ(LastTarget(), "/game/3/players");

    ASSERT_TRUE(Finish(products.ConsumeProduct("voucher-1", "groupA")));
    EXPECT_EQ(LastTarget(), "/game/2/products/consume");
    // The body is compared as exact text, so the order of the members counts: Config comes first
    // although the purchase id is the first argument.
    EXPECT_EQ(LastBody(), R"({"Config":"groupA","PurchaseId":"voucher-1"})");
    ASSERT_TRUE(Finish(products.FetchProducts(Products::IapSource::FoodShop, "g")));
    EXPECT_EQ(LastBody(), R"({"Source":2,"IapConfig":"g"})") << "enumerations as numbers";

    // Without quotes this is not JSON. It reaches the caller only because the ping takes the body
    // as plain text; read as JSON it would end as BadResponse.
    server.Script({{200, "pong"}});
    auto ping = session.Ping();
    ASSERT_TRUE(Finish(ping));
    EXPECT_EQ(ping->Result().Response, "pong");
    EXPECT_EQ(LastTarget(), "/game/ping");
    ASSERT_TRUE(Finish(storage.Ping()));
    EXPECT_EQ(LastTarget(), "/storage-gateway/ping");

    // The ping text must be replaced first, since the next response is read as a JSON object.
    server.Script({{200, "{}"}});
    Brask::Tezra::StorageGateway::Common::Http::GetPublicPlayerDataRequest request;
    request.PlayerIds = {"p1"};
    auto publicData = storage.GetPublicDataForPlayers(request);
    ASSERT_TRUE(Finish(publicData));
    EXPECT_EQ(LastTarget(), "/storage-gateway/2/public");
    EXPECT_EQ(LastBody(), R"({"PlayerIds":["p1"]})");
    ASSERT_TRUE(publicData->Result().IsSuccessful());
    EXPECT_TRUE(publicData->Result().Response.PlayerIdToDataDict.empty()) << "no member reads as an empty map";
}

TEST_F(Services, BracketTournamentRequestsGoToTheirPaths) {
    auto bracket = Make<BracketTournamentEventService>();
    const std::string base = "/game/1/events/brackettournament/" + Event.ToString();

    server.Script({{200, R"({"Progress":{"State":2,"HasSignedUp":true}})"}});
    auto progress = bracket.GetProgressAsync(Event);
    ASSERT_TRUE(Finish(progress));
    EXPECT_EQ(LastTarget(), base + "/progress");
    EXPECT_EQ(server.Sent().back().Method, "GET");
    // The test stops here on an error, because the next line dereferences Progress, which is
    // filled only by a good answer.
    ASSERT_TRUE(progress.Result().IsSuccessful());
    EXPECT_TRUE(progress.Result().Response.Progress->HasSignedUp);

    // This empty object answers the three posts that follow, whose responses are not looked at.
    server.Script({{200, "{}"}});
    ASSERT_TRUE(Finish(bracket.StartRunAsync(Event)));
    EXPECT_EQ(LastTarget(), base + "/startrun");
    EXPECT_EQ(server.Sent().back().Method, "POST");

    ASSERT_TRUE(Finish(bracket.PurchaseTicketAsync(Event)));
    EXPECT_EQ(LastTarget(), base + "/purchaseticket");
    EXPECT_EQ(server.Sent().back().Method, "POST");

    Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::BracketTournamentCompleteContext context;
    context.Ticket = Player;
    context.Score = 1234;
    ASSERT_TRUE(Finish(bracket.CompleteRunAsync(Event, context)));
    EXPECT_EQ(LastTarget(), base + "/completerun");
    // Looks just for the score, which leaves the rest of the body's layout open.
    EXPECT_NE(LastBody().find("1234"), std::string::npos);

    // The tier travels as a number: 4 must read as FirstPlace, so renumbering the enumeration
    // would break the exchange with the server.
    server.Script({{200, R"({"RewardTier":4})"}});
    auto claim = bracket.ClaimRewardsAsync(Event);
    ASSERT_TRUE(Finish(claim));
    EXPECT_EQ(LastTarget(), base + "/claimrewards");
    EXPECT_EQ(
        claim.Result().Response.RewardTier,
        Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::BracketTournamentRewardTier::FirstPlace);
}

}  // namespace
