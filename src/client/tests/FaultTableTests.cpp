// The whole client against a game server that fails, the way real servers and networks fail:
// a table of fault x flow rows, each stating what the player sees and what the saved document
// and the server hold afterwards. The player is driven by the engine's scripted input only.
//
// Start-up with a game server named: every kind of fault once, on every endpoint. The client
// must land on the start screen within the bound its request time-outs, retries and circuit
// breaker give, and nothing of the player's reaches the server.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "analytics_hub/crash/CrashMetadataApplicationEventsProxy.h"
#include "backend/config/AppConfigProvider.h"
#include "server/client/http/GameServerTransferLimits.h"
#include "server/client/http/OfflineModeConfiguration.h"
#include "client/tests/CompositionRootFixture.h"
#include "client/tests/FaultTable.h"
#include "client/tests/OnlineWalk.h"
#include "client/tests/WalkDriver.h"
#include "engine/LogMessageReceived.h"
#include "engine/Resources.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/widgets/EventSystem.h"
#include "player/controller/PlayerController.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/document/PlayerData.h"
#include "player/document/Wallet.h"
#include "player/storage/StorageController.h"
#include "runtime/net/RequestsInFlight.h"
#include "runtime/tasks/MainThreadBlockedWaits.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "runtime/text/Base64.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "social/clans/DetailedErrorResponseHandler.h"
#include "testing/ExpectLoggedErrors.h"
#include "testing/server/Faults.h"
#include "ui/core/Button.h"
#include "ui/popups/GUIErrorPopup.h"

namespace {

using namespace Brask::Tezra;
using Brask::Tezra::Testing::Server::Fault;
using Brask::Tezra::Testing::Server::FaultInjector;
using ::ClientTests::ErrorPopupButton;
using ::ClientTests::RowName;
using ::ClientTests::ShortTimeOutScope;
using namespace std::chrono_literals;

enum class ServerShape { Faulty, Gone };

struct StartUpRow {
    const char* name;
    Fault fault;
    ServerShape shape = ServerShape::Faulty;
    // The wall time the landing may take at most.
    std::chrono::seconds within = 30s;
    // Whether the maintenance popup opens (the player closes each one).
    bool maintenance = false;
    // What the logged errors hold, when the row logs any.
    const char* logged = "";
    // Whether the client's configuration sets the request time-outs shorter (ShortTimeOutScope).
    bool shortTimeOuts = false;
    // The requests that may reach the server on the way (0: not counted).
    size_t requests = 0;
    // Whether every answer is refused by the transport: the failures must be logged.
    bool refused = false;
};

// Start-up's reads one after the other, each failing: the first makes three attempts with 1, 2 and
// 4 s of back-off (and up to 1 s of jitter after each), the second two attempts with one wait (the
// rule after a failed request), and by then six failures have opened the circuit breaker, so that
// each of the other twelve reads makes a single attempt. Seventeen attempts in all (measured:
// seventeen), and nothing repeats beyond them.
constexpr size_t kFailingStartUpAttempts = 17;
constexpr size_t kSingleAttemptReads = kFailingStartUpAttempts - 3 - 2;

// The bound those attempts give with attempt time-outs `first` and `afterAFailure` (the time-out of
// a request after a failed one): at most 3 x first + 10 s, then 2 x afterAFailure + 2 s, then
// afterAFailure per remaining read, while those single attempts fit in the breaker's 30 s break.
// Measured with 2 s and 1 s: the first failure at 13.8 s, the landing at 30 s.
constexpr std::chrono::seconds FailingStartUpBound(std::chrono::seconds first, std::chrono::seconds afterAFailure) {
    return 3 * first + 10s + 2 * afterAFailure + 2s + static_cast<int>(kSingleAttemptReads) * afterAFailure;
}

// The client's own short time-outs (2 s, 1 s after a failure): 32 s, with 8 s of headroom for a
// loaded machine (the attempts' time-outs and waits run on the wall clock, the frames behind them).
constexpr std::chrono::seconds kShortTimeOutLanding = FailingStartUpBound(2s, 1s) + 8s;
static_assert(kShortTimeOutLanding == 40s);

// 429 does not count towards the breaker, so start-up's fifteen reads each retry: three attempts
// for the first (1, 2 and 4 s of back-off, up to 1 s of jitter after each: at most 10 s), two
// attempts and one wait of 1 to 2 s for each of the other fourteen (the rule after a failed
// request). The answers come at once, so the time-outs do not bound them: 3 + 14 x 2 = 31 requests
// and at most 10 s + 14 x 2 s = 38 s of waits, with 10 s of headroom for a loaded machine.
// Measured (ten runs of each row, ten at once): 29 or 30 requests, the landing at 31.7 to 37.3 s.
constexpr size_t kTooManyRequestsStartUpAttempts = 3 + 14 * 2;
constexpr std::chrono::seconds kTooManyRequestsLanding = 10s + 14 * 2s + 10s;
static_assert(kTooManyRequestsLanding == 48s);

std::vector<StartUpRow> StartUpRows() {
    return {
        // Retried after the back-off (7 to 10 s of wall time) until the breaker opens, then start-up
        // goes on.
        {"500", Fault::Answering(500), ServerShape::Faulty, 30s, false, "ServerException: fault 500", false,
         kFailingStartUpAttempts},
        {"502", Fault::Answering(502), ServerShape::Faulty, 30s, false, "ServerException: fault 502", false,
         kFailingStartUpAttempts},
        // 429 (with or without a "Retry-After", which the client does not read) is retried without
        // counting towards the breaker, at the default and at the client's short time-outs alike.
        {"429", Fault::Answering(429), ServerShape::Faulty, kTooManyRequestsLanding, false,
         "ServerException: fault 429", false, kTooManyRequestsStartUpAttempts},
        {"429 retry-after 2", Fault::Answering(429, 2), ServerShape::Faulty, kTooManyRequestsLanding, false,
         "ServerException: fault 429", false, kTooManyRequestsStartUpAttempts},
        {"429, 2 s time-out", Fault::Answering(429), ServerShape::Faulty, kTooManyRequestsLanding, false,
         "ServerException: fault 429", true, kTooManyRequestsStartUpAttempts},
        {"reset mid-answer", Fault::ResetMidAnswer(), ServerShape::Faulty, 30s, false,
         "ServerException: Request Timeout"},
        {"server gone", Fault{}, ServerShape::Gone, 30s, false, "ServerException: Request Timeout"},
        // Start-up goes on at once.
        {"truncated body", Fault::TruncatedBody(), ServerShape::Faulty, 30s, false, "JsonException: "},
        {"malformed body", Fault::MalformedBody(), ServerShape::Faulty, 30s, false, "JsonException: "},
        {"another endpoint's body", Fault::OtherBody(R"({"ClaimedTiers":[],"UpdatedResources":[]})")},
        // Maintenance (not retried): the maintenance popup opens, one at a time, while start-up goes
        // on (the failed request does not wait for it); the player closes each one.
        {"503", Fault::Answering(503), ServerShape::Faulty, 30s, true, "ServerException: "},
        {"503 retry-after 1", Fault::Answering(503, 1), ServerShape::Faulty, 30s, true, "ServerException: "},
        // With the time-outs the client's configuration gives (2 s, 1 s after a failed request).
        {"no answer, 2 s time-out", Fault::NoAnswer(), ServerShape::Faulty, kShortTimeOutLanding, false,
         "ServerException: Request Timeout", true, kFailingStartUpAttempts},
        {"answer after 5 s, 2 s time-out", Fault::SlowAnswer(5s), ServerShape::Faulty, kShortTimeOutLanding, false,
         "ServerException: Request Timeout", true, kFailingStartUpAttempts},
        // Every answer a redirect to another host (the fixture's `elsewhere`, which answers
        // everything), or a body past the bound the game server's answers keep: failed at the
        // transport and retried as the refused server; nothing reaches the other host.
        {"302 to another host", Fault::Redirect(""), ServerShape::Faulty, 30s, false,
         "ServerException: Request Timeout", false, kFailingStartUpAttempts, true},
        {"body past the bound", Fault::OversizedBody(Online::GameServerTransferLimits::MaxAnswerBytes + 1),
         ServerShape::Faulty, 30s, false, "ServerException: Request Timeout", false, kFailingStartUpAttempts, true},
    };
}

// Rows run on their own (--gtest_also_run_disabled_tests), each taking more than four minutes: no
// answer and an answer slower than the time-out at the default time-outs (30 s, 5 s after a failed
// request). Start-up's reads, one after the other (the blocking reads hold the main thread, so a
// read that ends meanwhile is seen only after them):
//  - the first read: three 30 s attempts and their waits (1, 2 and 4 s, up to 1 s of jitter after
//    each): at most 100 s;
//  - the second: two 5 s attempts and one wait (the rule after a failed request): at most 12 s; the
//    sixth failure, the next read's attempt, opens the circuit breaker;
//  - the breaker's 30 s break, filled with single 5 s attempts (six reads);
//  - once the break is over, two reads of two attempts each: at most 24 s;
//  - then the season pass's connectivity check succeeds (the device reaches the internet), which
//    counts as a request that succeeded, so the next read (the player's resources, a blocking read)
//    is given the long time-out and three attempts again: at most 100 s; its third failure opens
//    the breaker again;
//  - the two reads left (the crash report of the start-up watchdog's error goes meanwhile), a
//    single 5 s attempt each: 10 s.
// 276 s, with 14 s of headroom for a loaded machine. Measured: 262 to 264 s, 21 requests (3 + 2 + 6
// + 4 + 3 + 1 + 2). Start-up then lasts beyond the watchdog's 120 s, whose error is logged.
constexpr std::chrono::seconds kDefaultFirstRead = 3 * 30s + 10s;
constexpr std::chrono::seconds kDefaultReadAfterAFailure = 2 * 5s + 2s;
constexpr std::chrono::seconds kDefaultBreak = 30s;
constexpr std::chrono::seconds kDefaultTimeOutLanding = kDefaultFirstRead + kDefaultReadAfterAFailure + kDefaultBreak +
                                                        2 * kDefaultReadAfterAFailure + kDefaultFirstRead + 2 * 5s +
                                                        14s;
static_assert(kDefaultTimeOutLanding == 290s);
constexpr size_t kDefaultTimeOutStartUpAttempts = 3 + 2 + 6 + 2 * 2 + 3 + 1 + 2;

// The start-up watchdog's error, logged once start-up has lasted longer than its limit.
constexpr const char* kStuckInStartUp = "User stuck in startup for more than 120 seconds";
constexpr std::chrono::seconds kStartUpWatchdog{
    static_cast<int>(Analytics::CrashMetadataApplicationEventsProxy::StartupTimeoutSeconds)};
static_assert(kStartUpWatchdog == 120s, "kStuckInStartUp names the watchdog's limit");

std::vector<StartUpRow> StartUpDefaultTimeOutRows() {
    return {
        {"answer slower than the time-out", Fault::SlowAnswer(40s), ServerShape::Faulty, kDefaultTimeOutLanding, false,
         "ServerException: Request Timeout", false, kDefaultTimeOutStartUpAttempts},
        {"no answer", Fault::NoAnswer(), ServerShape::Faulty, kDefaultTimeOutLanding, false,
         "ServerException: Request Timeout", false, kDefaultTimeOutStartUpAttempts},
    };
}

void PrintTo(const StartUpRow& row, std::ostream* out) { *out << row.name; }

class FaultTableStartUp : public ClientTests::OnlineWalkTest, public testing::WithParamInterface<StartUpRow> {
protected:
    FaultTableStartUp() : OnlineWalkTest("tezra-fault-table-start") {
        elsewhere.SetFallback([](const Testing::Server::HttpRequest&) { return Testing::Server::HttpAnswer{}; });
    }

    // Another host: a redirect row's answers name it.
    Testing::Server::LoopbackHttpServer elsewhere;
};

TEST_P(FaultTableStartUp, LandsOnTheStartScreenWithinTheRequestTimeOutsAndTheServerHoldsNothingOfThePlayer) {
    const StartUpRow& row = GetParam();
    std::optional<TestSupport::ExpectLoggedErrors> faultsAreLogged;
    if (*row.logged) faultsAreLogged.emplace(row.logged);
    std::optional<TestSupport::ExpectLoggedErrors> stuckInStartUp;
    if (row.within > kStartUpWatchdog) stuckInStartUp.emplace(kStuckInStartUp);
    Fault fault = row.fault;
    if (fault.Kind == Testing::Server::FaultKind::Redirect)
        fault.Body = elsewhere.BaseAddress() + "game/6/sessions/startup";
    if (row.shape == ServerShape::Faulty) FaultInjector::Inject(server.Http(), "*", fault);
    else server.Http().GoAway();
    // The player closes each error popup that opens on the way: a tap on its button once the button
    // takes taps (the popup's opening animation refuses them).
    int popups = 0;
    Engine::Ref<UI::GUIErrorPopup> pressed;
    const std::function<void()> closeEachPopup = [this, &popups, &pressed] {
        auto* popup = Engine::Object::FindObjectOfType<UI::GUIErrorPopup>();
        if (popup == nullptr || !popup->IsOpen()) return;
        UI::GUI::Button* button = ErrorPopupButton(*popup);
        if (button == nullptr || !ClientTests::WalkDriver::Pressable(button->GameObject())) return;
        if (pressed.Get() != popup) ++popups;
        pressed = popup;
        Press(button->GameObject());
    };
    duringStartUp = closeEachPopup;
    const auto start = std::chrono::steady_clock::now();
    const int frames = static_cast<int>(row.within.count()) * 1000;
    bool landed = false;
    {
        // A frame is about a millisecond of wall time: the wall limit bounds the landing.
        const auto deadline = start + row.within;
        landed = (row.shortTimeOuts ? StartOnStartScreen<ShortTimeOutScope>(frames) : StartOnStartScreen(frames)) &&
                 std::chrono::steady_clock::now() <= deadline;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    duringStartUp = nullptr;
    const size_t requests = server.Lines().size();
    // The server is well again; a popup that opened late in start-up is closed on the start screen
    // and none opens again.
    if (row.shape == ServerShape::Faulty) FaultInjector::Clear(server.Http(), "*");
    const bool popupsClosed = FramesUntil(
        [&closeEachPopup] {
            closeEachPopup();
            auto* popup = Engine::Object::FindObjectOfType<UI::GUIErrorPopup>();
            return popup == nullptr || !popup->IsOpen();
        },
        5000);
    if (row.shortTimeOuts) {
        auto offline = container ? container->Resolve<Backend::Vantor::IOfflineModeConfigurationProvider>() : nullptr;
        ASSERT_TRUE(offline);
        EXPECT_EQ(offline->Get().GameServerTimeout.LongTimeout, 2.0f) << "the client's configuration is read";
    }
    std::printf(
        "tezra: fault table, start-up, %s: landed %s after %.1f s, %zu requests, %d error popups closed, %zu errors "
        "logged\n",
        row.name, landed ? "yes" : "no", seconds, requests, popups,
        faultsAreLogged ? faultsAreLogged->Count() : size_t{0});
    EXPECT_TRUE(landed) << row.name << ": the player sees the start screen within " << row.within.count() << " s";
    EXPECT_EQ(popups > 0, row.maintenance) << row.name << ": the maintenance popup shows for maintenance only";
    EXPECT_TRUE(popupsClosed) << row.name << ": the player closes each popup";
    if (row.requests > 0) {
        EXPECT_LE(requests, row.requests) << row.name << ": no request is repeated beyond its attempts";
    }
    EXPECT_TRUE(Engine::Widgets::EventSystem::InputEnabled()) << row.name << ": the player has input";
    if (row.refused) {
        EXPECT_GT(faultsAreLogged ? faultsAreLogged->Count() : 0u, 0u)
            << row.name << ": the failed requests are logged";
        EXPECT_GT(requests, 0u) << row.name;
    }
    std::vector<std::string> elsewhereAsked;
    for (const Testing::Server::HttpRequest& request : elsewhere.Requests())
        elsewhereAsked.push_back(request.Line() + (request.HasHeader("Tezra-Client-Secret") ? " with the secret" : ""));
    EXPECT_EQ(elsewhereAsked, std::vector<std::string>{}) << row.name << ": nothing reaches another host";
    // Nothing of the player's was granted or consumed on the way.
    for (const std::string& player : server.Players()) {
        EXPECT_TRUE(server.Consumptions(player).empty()) << row.name;
        EXPECT_TRUE(server.ClaimedRewards(player, "5e1d0a7c-3a8f-4c1e-9b2d-000000000001").empty()) << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultTableStartUp, testing::ValuesIn(StartUpRows()), RowName<StartUpRow>);
INSTANTIATE_TEST_SUITE_P(DISABLED_DefaultTimeOuts, FaultTableStartUp, testing::ValuesIn(StartUpDefaultTimeOutRows()),
                         RowName<StartUpRow>);

// The frames go on while requests wait: against a server whose every answer comes late, no frame
// of the client sleeps more than 100 ms in a blocking wait for a task, nor takes more than 750 ms
// of wall time, in start-up and on the start screen, until no request has been in flight for a
// second (the snapshot of the player's state, taken at every
// analytics event from the end of start-up on, reads the player's resources without waiting for
// the server). Not yet for a server that never answers: the season pass's start-up still reads
// whether the premium pass is bought with a blocking read, which holds a frame for the read's
// attempts when the player's resources are not cached (measured: 2 s at the client's short
// time-outs).
struct FaultTableFrameRow {
    const char* name;
    Fault fault;
    bool shortTimeOuts = false;
    const char* logged = "";
    // The wall time the landing may take at most.
    std::chrono::seconds within = 30s;
};

std::vector<FaultTableFrameRow> FaultTableFrameRows() {
    return {
        {"answer after 1.5 s", Fault::SlowAnswer(1500ms)},
    };
}

void PrintTo(const FaultTableFrameRow& row, std::ostream* out) { *out << row.name; }

class FaultTableFrames : public ClientTests::OnlineWalkTest, public testing::WithParamInterface<FaultTableFrameRow> {
protected:
    FaultTableFrames() : OnlineWalkTest("tezra-fault-table-frames") {}

    // A frame waits for the server when a request is in flight as it begins, or one reaches the
    // server during it (a read that blocks the frame is in flight only within it).
    struct FrameStart {
        std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
        bool inFlight = Runtime::Net::RequestsInFlight() > 0;
        size_t received = 0;
    };
    FrameStart Begin() const {
        Runtime::ResetMainThreadBlockedWaits();
        FrameStart start;
        start.received = server.Lines().size();
        return start;
    }
    void End(const FrameStart& start) {
        if (!start.inFlight && server.Lines().size() == start.received) return;
        ++waitingFrames;
        longest = std::max(longest, std::chrono::steady_clock::now() - start.at);
        const Runtime::MainThreadBlockedWaits waits = Runtime::MainThreadBlockedWaitsSoFar();
        blockedWaits += waits.count;
        longestBlocked = std::max(longestBlocked, waits.longest);
    }

    // The longest wall time of a frame that waited for the server, and how many did; the longest
    // time such a frame's main thread slept in a blocking wait for a task, and how many it did.
    std::chrono::steady_clock::duration longest{};
    int waitingFrames = 0;
    std::chrono::nanoseconds longestBlocked{0};
    int64_t blockedWaits = 0;
};

TEST_P(FaultTableFrames, NoFrameWaitsForTheServer) {
    const FaultTableFrameRow& row = GetParam();
    std::optional<TestSupport::ExpectLoggedErrors> faultsAreLogged;
    if (*row.logged) faultsAreLogged.emplace(row.logged);
    FaultInjector::Inject(server.Http(), "*", row.fault);
    // Start-up's frames, each from one call to the next: the walk steps them one after the other.
    std::optional<FrameStart> frame;
    duringStartUp = [&] {
        if (frame) End(*frame);
        frame = Begin();
    };
    const auto start = std::chrono::steady_clock::now();
    const int frames = static_cast<int>(row.within.count()) * 1000;
    const bool landed =
        (row.shortTimeOuts ? StartOnStartScreen<ShortTimeOutScope>(frames) : StartOnStartScreen(frames)) &&
        std::chrono::steady_clock::now() <= start + row.within;
    duringStartUp = nullptr;
    const double landing = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // On the start screen, until no request has been in flight for a second.
    const auto deadline = std::chrono::steady_clock::now() + row.within;
    for (auto idle = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - idle < 1s && std::chrono::steady_clock::now() < deadline;) {
        if (Runtime::Net::RequestsInFlight() > 0) idle = std::chrono::steady_clock::now();
        const FrameStart begun = Begin();
        ServerFrame();
        End(begun);
    }
    const double longestMs = std::chrono::duration<double, std::milli>(longest).count();
    const double longestBlockedMs = std::chrono::duration<double, std::milli>(longestBlocked).count();
    std::printf(
        "tezra: fault table, frames, %s: landed %s after %.1f s, %d frames waited for the server, the longest "
        "%.1f ms, %lld blocking waits in them, the longest %.1f ms, %zu requests, %d still in flight\n",
        row.name, landed ? "yes" : "no", landing, waitingFrames, longestMs, static_cast<long long>(blockedWaits),
        longestBlockedMs, server.Lines().size(), Runtime::Net::RequestsInFlight());
    EXPECT_TRUE(landed) << row.name << ": the player sees the start screen within " << row.within.count() << " s";
    EXPECT_GT(waitingFrames, 600) << row.name << ": requests were waiting for the server";
    // The main thread never sleeps on a task for long while a request waits (as a blocking read
    // for the server would); the wall-time bound is looser, for a loaded machine, and still far
    // below an answer's delay.
    EXPECT_LT(longestBlockedMs, 100.0) << row.name << ": the main thread waited for the server";
    EXPECT_LT(longestMs, 750.0) << row.name << ": a frame waited for the server";
    EXPECT_EQ(Runtime::Net::RequestsInFlight(), 0) << row.name << ": every request ended";
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultTableFrames, testing::ValuesIn(FaultTableFrameRows()), RowName<FaultTableFrameRow>);

// The launch answer's local notifications nested a million levels deep (MessagePack arrays of one
// element): the payload is refused as any that is not a list of notifications (a warning, the
// previous list stays), and the client lands on the start screen as it does without them, at this
// start and the next.
class FaultTableNestedNotifications : public ClientTests::OnlineWalkTest {
protected:
    FaultTableNestedNotifications() : OnlineWalkTest("tezra-fault-table-notifications") {
        m_warnings = Engine::LogMessageReceived::Subscribe(
            [this](std::string_view message, std::string_view, Engine::LogType type) {
                if (type == Engine::LogType::Warning &&
                    message.find("local notifications could not be decoded") != std::string_view::npos)
                    ++refusals;
            });
    }

    int refusals = 0;

private:
    Engine::LogMessageReceived::Subscription m_warnings;
};

TEST_F(FaultTableNestedNotifications, ThePayloadIsRefusedAndTheClientLandsAtEveryStart) {
    std::vector<uint8_t> nested(1000000, uint8_t{0x91});
    nested.push_back(0x90);
    const std::string payload = Runtime::ToBase64(nested);
    Testing::Server::LoopbackHttpServer& http = server.Http();
    http.Intercept(
        "POST /game/6/sessions/startup",
        [&http, payload](const Testing::Server::HttpRequest& request) -> std::optional<Testing::Server::HttpAnswer> {
            Testing::Server::HttpAnswer answer = http.EndpointAnswer(request);
            if (answer.Status != 200) return answer;
            nlohmann::ordered_json body = nlohmann::ordered_json::parse(answer.Body);
            body["LocalNotifications"] = payload;
            answer.Body = body.dump();
            return answer;
        });
    for (const char* start : {"first start", "next start"}) {
        ASSERT_TRUE(StartOnStartScreen()) << start;
        Step(std::string("start screen, ") + start);
        EXPECT_TRUE(FramesUntil([this] { return refusals > 0; }, 600)) << start << ": the payload is refused";
        EXPECT_EQ(ClientTests::CountLines(server.Lines(), "POST /game/6/sessions/startup"), start[0] == 'f' ? 1u : 2u)
            << start << ": the launch answer was read";
        refusals = 0;
        CloseApplication();
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The season pass's tier claim under a fault on "POST /game/1/seasonpass/claim/all". The player's
// 150 points reach the first tier, whose free reward is 10 gems (the server starts the player at
// 120). A claim the server granted reaches the wallet once; one it did not grant leaves the wallet
// and the server as they were, and the claim button stays for another press.
const std::string kSeason = "5e1d0a7c-3a8f-4c1e-9b2d-000000000001";
const std::string kFirstTierFreeReward = "5e1d0a7c-3a8f-4c1e-9b2d-000000000111";
constexpr const char* kClaimLine = "POST /game/1/seasonpass/claim/all";

struct ClaimRow {
    const char* name;
    Fault fault;
    // Whether the server granted the tier (and the wallet and the saved document show its gems).
    bool granted;
    // Whether the reward handout opens.
    bool handout;
    // The claim requests that reach the server: three attempts for a failing one, one for an
    // answer the transport took as whole.
    size_t attempts;
    // Whether the maintenance popup opens, which the player closes.
    bool maintenance = false;
    // What the logged errors hold, when the row logs any: a claim that fails for good is logged as
    // the server's error; one whose answer could not be read, as the answer's failure (its
    // rewards are handed out all the same).
    const char* logged = "";
    std::chrono::seconds within = 30s;
};

std::vector<ClaimRow> ClaimRows() {
    return {
        {"500 once, retried", Fault::Answering(500).For(1), true, true, 2},
        {"429 once, retried", Fault::Answering(429).For(1), true, true, 2},
        {"500 on every attempt", Fault::Answering(500), false, false, 3, false, "ServerException: fault 500"},
        {"502 on every attempt", Fault::Answering(502), false, false, 3, false, "ServerException: fault 502"},
        // Maintenance (not retried): the maintenance popup opens over the season pass and the player
        // closes it; the claim fails, nothing is granted.
        {"503 retry-after 1 once", Fault::Answering(503, 1).For(1), false, false, 1, true, "ServerException: "},
        // The server granted the tier but its answer was lost: the flow reads the server's claims
        // and hands the tier out once.
        {"reset mid-answer once", Fault::ResetMidAnswer().For(1), true, true, 2},
        {"truncated body", Fault::TruncatedBody().For(1), true, true, 1, false, "JsonException: "},
        {"malformed body", Fault::MalformedBody().For(1), true, true, 1, false, "JsonException: "},
        {"another endpoint's body", Fault::OtherBody("[]").For(1), true, true, 1, false, "JsonException: "},
    };
}

size_t Count(const std::vector<std::string>& lines, const std::string& part) {
    size_t count = 0;
    for (const std::string& line : lines) count += line.find(part) != std::string::npos;
    return count;
}

int32_t Gems() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    return wallet ? wallet->Gems : -1;
}

void PrintTo(const ClaimRow& row, std::ostream* out) { *out << row.name; }

class FaultTableClaimWalk : public ClientTests::OnlineWalkTest {
protected:
    FaultTableClaimWalk() : OnlineWalkTest("tezra-fault-table-claim") {}

    static SeasonPass::MainScreen::MainScreenView* Screen() {
        return Engine::Object::FindObjectOfType<SeasonPass::MainScreen::MainScreenView>();
    }

    struct SavedDocument {
        int32_t gems = -1;
        // The tier claim the document holds pending (none once a claim is settled).
        std::vector<std::string> pendingClaims;
    };

    // The player document as the device holds it, read back through the storage.
    SavedDocument ReadSavedDocument() {
        SavedDocument saved;
        if (!container) return saved;
        auto load = container->Resolve<Player::Storage::IPlayerStorageController>()->LoadLocalDataFromDiskAsync(
            std::make_shared<Player::PlayerDataConfiguration>());
        FramesUntil([&load] { return load.IsCompleted(); }, 600);
        if (!load.IsCompletedSuccessfully() || !load.Result()) return saved;
        const Player::Storage::PlayerDataPtr& document = load.Result();
        if (document->Wallet) saved.gems = document->Wallet->Gems;
        if (document->SeasonPassData) saved.pendingClaims = document->SeasonPassData->TierRewardClaimsPending;
        return saved;
    }

    // Whether the UI takes the player's input.
    static bool InputOn() { return Engine::Widgets::EventSystem::InputEnabled(); }

    // Waits for the shared error popup, then closes it with a tap on its button once the button
    // takes taps, as a player does; true when it opened and has gone.
    bool CloseErrorPopup(int frames) {
        const auto open = [] { return Engine::Object::FindObjectOfType<UI::GUIErrorPopup>(); };
        const auto button = [&open] {
            UI::GUI::Button* shown = open() != nullptr && open()->IsOpen() ? ErrorPopupButton(*open()) : nullptr;
            return shown != nullptr && ClientTests::WalkDriver::Pressable(shown->GameObject()) ? shown : nullptr;
        };
        if (!FramesUntil([&button] { return button() != nullptr; }, frames)) return false;
        Step("maintenance popup");
        if (!Press(button()->GameObject())) return false;
        return FramesUntil([&open] { return open() == nullptr || !open()->IsOpen(); }, frames);
    }

    static bool HandoutOpen() {
        auto* screen = Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>();
        return screen != nullptr && screen->IsOpen();
    }

    // From the start screen to the season pass's rewards tab, its claim button showing.
    void OpenRewards(SeasonPass::MainScreen::MainScreenView*& view, Engine::UI::Button*& claim) {
        ASSERT_TRUE(StartOnStartScreen());
        ASSERT_TRUE(FramesUntil([] {
            auto* button = Engine::GameObject::Find("SeasonPassButton");
            return button != nullptr && button->ActiveInHierarchy();
        }));
        FramesUntil([] { return false; }, 2);
        ASSERT_TRUE(Press("SeasonPassButton"));
        ASSERT_TRUE(FramesUntil([] { return Screen() != nullptr && InState(Code::System::GameState::SeasonPass); }));
        view = Screen();
        if (!view->m_rewardsTabView->GameObject()->ActiveSelf()) {
            ASSERT_TRUE(Press(view->m_rewardsTabToggle->GameObject()));
            ASSERT_TRUE(FramesUntil([view] { return view->m_rewardsTabView->GameObject()->ActiveSelf(); }));
        }
        claim = view->m_rewardsTabView->m_claimAllRewardsButton.Get();
        ASSERT_NE(claim, nullptr);
        ASSERT_TRUE(FramesUntil([claim] { return claim->GameObject()->ActiveInHierarchy(); }));
    }
};

class FaultTableTierClaim : public FaultTableClaimWalk, public testing::WithParamInterface<ClaimRow> {};

TEST_P(FaultTableTierClaim, TheClaimIsGrantedOnceOrNotAtAllAndThePlayerSeesWhich) {
    const ClaimRow& row = GetParam();
    SeasonPass::MainScreen::MainScreenView* view = nullptr;
    Engine::UI::Button* claim = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenRewards(view, claim));
    const int32_t gemsBefore = Gems();

    std::optional<TestSupport::ExpectLoggedErrors> faultsAreLogged;
    if (*row.logged) faultsAreLogged.emplace(row.logged);
    FaultInjector::Inject(server.Http(), kClaimLine, row.fault);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Press(claim->GameObject()));
    const int frames = static_cast<int>(row.within.count()) * 1000;
    bool maintenanceClosed = false;
    if (row.maintenance) maintenanceClosed = CloseErrorPopup(frames);
    // The flow ends without a handout, or a handout opens, which the player takes.
    FramesUntil([view] { return !view->m_rewardsTabView->IsRewardFlowActive || HandoutOpen(); }, frames);
    const bool handout = view->m_rewardsTabView->IsRewardFlowActive && TakeRewardHandout(frames);
    const bool flowEnded = FramesUntil([view] { return !view->m_rewardsTabView->IsRewardFlowActive; }, frames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string player = server.Players().front();
    const SavedDocument saved = ReadSavedDocument();
    const size_t attempts = Count(server.Lines(), kClaimLine);
    std::printf(
        "tezra: fault table, tier claim, %s: handout %s, flow ended %s after %.1f s, %zu claims sent, server gems "
        "%lld, wallet %d -> %d, saved %d gems and %zu claims pending, %zu errors logged\n",
        row.name, handout ? "yes" : "no", flowEnded ? "yes" : "no", seconds, attempts,
        static_cast<long long>(server.Resource(player, "HardCurrency")), gemsBefore, Gems(), saved.gems,
        saved.pendingClaims.size(), faultsAreLogged ? faultsAreLogged->Count() : size_t{0});

    EXPECT_EQ(maintenanceClosed, row.maintenance) << row.name << ": the maintenance popup opens and closes";
    EXPECT_TRUE(flowEnded) << row.name << ": the claim's flow gives the screen its input back";
    EXPECT_TRUE(InputOn()) << row.name;
    EXPECT_EQ(handout, row.handout) << row.name;
    EXPECT_EQ(attempts, row.attempts) << row.name;
    EXPECT_EQ(server.ClaimedRewards(player, kSeason),
              row.granted ? std::set<std::string>{kFirstTierFreeReward} : std::set<std::string>{})
        << row.name;
    EXPECT_EQ(server.Resource(player, "HardCurrency"), row.granted ? 130 : 120) << row.name << ": granted once";
    EXPECT_EQ(Gems(), gemsBefore + (row.granted ? 10 : 0)) << row.name << ": the wallet shows what the server granted";
    EXPECT_EQ(saved.gems, gemsBefore + (row.granted ? 10 : 0)) << row.name << ": the saved document too";
    // A claim granted is settled in the save of its hand-out, so a restart hands nothing out again;
    // one refused may stay pending in the document until the next opening finds it unclaimed.
    if (row.granted) {
        EXPECT_TRUE(saved.pendingClaims.empty()) << row.name << ": a restart does not hand it out again";
    }
    EXPECT_EQ(claim->GameObject()->ActiveInHierarchy(), !row.granted)
        << row.name << ": the claim button stays while the tier is unclaimed";
    if (row.granted || !claim->GameObject()->ActiveInHierarchy()) return;

    // The server answers again: the next press claims the tier, once.
    FaultInjector::Clear(server.Http(), kClaimLine);
    ASSERT_TRUE(Press(claim->GameObject()));
    EXPECT_TRUE(TakeRewardHandout()) << row.name << ": the next press hands the tier out";
    EXPECT_TRUE(FramesUntil([view] { return !view->m_rewardsTabView->IsRewardFlowActive; })) << row.name;
    const SavedDocument after = ReadSavedDocument();
    EXPECT_EQ(Count(server.Lines(), kClaimLine), row.attempts + 1) << row.name;
    EXPECT_EQ(server.ClaimedRewards(player, kSeason), std::set<std::string>{kFirstTierFreeReward}) << row.name;
    EXPECT_EQ(server.Resource(player, "HardCurrency"), 130) << row.name << ": granted once";
    EXPECT_EQ(Gems(), gemsBefore + 10) << row.name;
    EXPECT_EQ(after.gems, gemsBefore + 10) << row.name << ": the saved document too";
    EXPECT_TRUE(after.pendingClaims.empty()) << row.name << ": nothing left pending";
    EXPECT_FALSE(claim->GameObject()->ActiveInHierarchy()) << row.name;
}

// The server goes away before the press (its attempts are refused and retried after the back-off,
// 7 to 10 s) and comes back: nothing was granted while it was gone, the button stays, and the
// next press claims the tier once.
TEST_F(FaultTableClaimWalk, TheServerGoneAtTheClaimGrantsNothingAndOnceBackTheNextPressClaimsOnce) {
    SeasonPass::MainScreen::MainScreenView* view = nullptr;
    Engine::UI::Button* claim = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenRewards(view, claim));
    const int32_t gemsBefore = Gems();
    const std::string player = server.Players().front();
    {
        TestSupport::ExpectLoggedErrors faultsAreLogged("ServerException: Request Timeout");
        server.Http().GoAway();
        ASSERT_TRUE(Press(claim->GameObject()));
        EXPECT_TRUE(
            FramesUntil([view] { return !view->m_rewardsTabView->IsRewardFlowActive || HandoutOpen(); }, 30000));
        EXPECT_FALSE(HandoutOpen());
        EXPECT_TRUE(FramesUntil([view] { return !view->m_rewardsTabView->IsRewardFlowActive; }, 30000));
        server.Http().ComeBack();
    }
    EXPECT_TRUE(server.ClaimedRewards(player, kSeason).empty());
    EXPECT_EQ(Gems(), gemsBefore);
    ASSERT_TRUE(claim->GameObject()->ActiveInHierarchy()) << "the claim button stays for another press";

    ASSERT_TRUE(Press(claim->GameObject()));
    EXPECT_TRUE(TakeRewardHandout());
    EXPECT_TRUE(FramesUntil([view] { return !view->m_rewardsTabView->IsRewardFlowActive; }));
    std::printf(
        "tezra: fault table, tier claim, server gone then back: %zu claims reached the server, server gems "
        "%lld, wallet %d -> %d\n",
        Count(server.Lines(), kClaimLine), static_cast<long long>(server.Resource(player, "HardCurrency")), gemsBefore,
        Gems());
    EXPECT_EQ(Count(server.Lines(), kClaimLine), 1u) << "the attempts while it was gone never reached it";
    EXPECT_EQ(server.ClaimedRewards(player, kSeason), std::set<std::string>{kFirstTierFreeReward});
    EXPECT_EQ(server.Resource(player, "HardCurrency"), 130);
    EXPECT_EQ(Gems(), gemsBefore + 10);
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultTableTierClaim, testing::ValuesIn(ClaimRows()), RowName<ClaimRow>);

// The "an error is being shown" flag is the application's: one left set by an application torn
// down with its maintenance popup open does not drop every error of the next one.
class ErrorFlagPerApplication : public ClientTests::CompositionRootTests {};

TEST_F(ErrorFlagPerApplication, ANewApplicationStartsWithNoErrorShown) {
    class NeverClosedScreen final : public Social::IServerErrorScreen {
    public:
        void EnableUserInput(bool) override {}
        void ShowAdvisorOnTheRight(const std::string&, const std::optional<std::string>&, float,
                                   const std::string&) override {}
        void ShowMaintenancePopup(std::function<void()>) override {}
    };
    ::ServiceLocator<Social::IServerErrorScreen>::SetService(std::make_shared<NeverClosedScreen>());
    Social::DetailedErrorResponseHandler handler;
    Online::DetailedErrorResponse maintenance;
    maintenance.errorCode = Online::ErrorCode::ServerMaintenance;
    Runtime::Task<void> shown = handler.ShowErrorAsync(maintenance, true);
    ::ServiceLocator<Social::IServerErrorScreen>::SetService(nullptr);
    ASSERT_TRUE(Social::DetailedErrorResponseHandler::IsDisplayingError());
    ASSERT_FALSE(shown.IsCompleted());

    TestSupport::ExpectLoggedErrors startUpErrors;  // the units that fail without a localisation table
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    EXPECT_FALSE(Social::DetailedErrorResponseHandler::IsDisplayingError());
}

}  // namespace
