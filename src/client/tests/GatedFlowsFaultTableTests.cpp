// The whole client against a failing game server in the score reports of the bootcamp and the
// arena. These flows are driven one level below the UI: in this edition no press reaches them (the
// bootcamp's way in stops at the login check, which never lets the player on; nothing asks for the
// arena's lobby). Each row starts the application as `tezra` does against the tests' game server,
// signs the player in as the walks do, takes the feature's client the composition root bound from
// the running application and runs the report as the feature's own code runs it; the player closes
// each error popup that opens. Each row states what the player sees, how many of the report's
// requests reached the server (the client's retries) and what the server received and holds
// afterwards; once the server is sound again the next report is taken. That a retried report is
// held once is the tests' server's rule, not the client's: the bootcamp's score request names no
// run, and the server counts a score sent before another run's start as the last run's; an arena
// report names its match's ticket, which the server holds once.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "client/tests/FaultTable.h"
#include "client/tests/OnlineWalk.h"
#include "client/tests/WalkDriver.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "competitive/bootcamp/ScoreSubmissionHandler.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "game/ports/competitive/ArenaRunRecording.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/client/gateway/ArenaStreakClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonValue.h"
#include "server/client/http/HttpErrors.h"
#include "engine/ui/widgets/EventSystem.h"
#include "testing/server/Faults.h"
#include "ui/core/Button.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "ui/popups/GUIErrorPopup.h"

namespace {

using namespace Brask::Tezra;
using Brask::Tezra::Testing::Server::Fault;
using Brask::Tezra::Testing::Server::FaultInjector;
using ::ClientTests::RowName;
using namespace std::chrono_literals;

constexpr const char* kScoreLine = "POST /game/2/tournaments/score";
constexpr const char* kMatchLine = "POST /matchmaking/1/arenasr/match/set";

// A fault, or the server gone for the report and back after it.
struct ReportRow {
    const char* name;
    Fault fault;
    bool gone = false;
    // Whether the server took the report (the endpoint ran; only the answer was lost).
    bool taken = false;
    // The report's requests that reach the server; not counted with the server gone (a refused
    // connection reaches no handler and leaves no line): that row checks the time the report takes.
    std::optional<size_t> attempts = 3;
    // The report's requests the endpoint ran (it received them whole and answered them).
    size_t ran = 0;
    // Whether the client read the answer as a success.
    bool answered = false;
    // Whether the maintenance popup opens, which the player closes.
    bool maintenance = false;
    std::chrono::seconds within = 20s;
};

void PrintTo(const ReportRow& row, std::ostream* out) { *out << row.name; }

// Every kind of fault once, for each report. At the client's short time-outs (2 s, 1 s after a
// failure) a request that is never answered is given up after its attempts and back-offs.
std::vector<ReportRow> ReportRows() {
    return {
        {"no answer", Fault::NoAnswer(), false, false, 3, 0},
        // The endpoint ran twice; the first answer was lost and the retry is answered as the first was.
        {"reset mid-answer once", Fault::ResetMidAnswer().For(1), false, true, 2, 2, true},
        // The endpoint ran at each attempt; every answer comes after the time-out.
        {"answer slower than the time-out", Fault::SlowAnswer(5s), false, true, 3, 3},
        {"500", Fault::Answering(500), false, false, 3, 0},
        {"502", Fault::Answering(502), false, false, 3, 0},
        // Maintenance (not retried): the maintenance popup, which the player closes.
        {"503 retry-after 1", Fault::Answering(503, 1), false, false, 1, 0, false, true},
        {"429", Fault::Answering(429), false, false, 3, 0},
        // A whole 200 answer that does not read: the endpoint ran, nothing is retried.
        {"truncated body", Fault::TruncatedBody(), false, true, 1, 1},
        {"malformed body", Fault::MalformedBody(), false, true, 1, 1},
        {"another endpoint's body", Fault::OtherBody("[]"), false, true, 1, 1},
        // Gone during the report (its attempts are refused) and back for the next.
        {"server gone and back", Fault{}, true, false, std::nullopt, 0},
    };
}

// The score outcome of a finished bootcamp run, as the run records it.
class GatedFlowsScoreOutcome final : public GameStates::IScoreRunOutcome {
public:
    GatedFlowsScoreOutcome(int32_t score, int32_t roomsCleared) : m_score(score), m_roomsCleared(roomsCleared) {}
    int32_t Score() const override { return m_score; }
    int32_t RoomsCleared() const override { return m_roomsCleared; }

private:
    int32_t m_score;
    int32_t m_roomsCleared;
};

// The error a faulted task ends with, with its inner errors ("... ServerException: fault 500 ..."),
// read as its caller reads it; empty for a task that did not fault.
template <class T>
std::string GatedFlowsFailure(const Runtime::Task<T>& task) {
    if (!task.IsFaulted()) return std::string();
    try {
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::Exception& error) {
        return error.ToString();
    } catch (...) {
        return "not a runtime exception";
    }
}

class GatedFlowsWalk : public ClientTests::OnlineWalkTest, public testing::WithParamInterface<ReportRow> {
protected:
    explicit GatedFlowsWalk(const std::string& folder) : OnlineWalkTest(folder) {}

    // Steps frames until `done` holds, the player closing each error popup that opens (a tap on its
    // button once it takes taps); counts the popups closed.
    bool FramesClosingPopups(const std::function<bool()>& done, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            auto* popup = Engine::Object::FindObjectOfType<UI::GUIErrorPopup>();
            UI::GUI::Button* button =
                popup != nullptr && popup->IsOpen() ? ClientTests::ErrorPopupButton(*popup) : nullptr;
            if (button != nullptr && ClientTests::WalkDriver::Pressable(button->GameObject())) {
                if (m_pressed.Get() != popup) {
                    ++m_popupsClosed;
                    Step("error popup");
                }
                m_pressed = popup;
                Press(button->GameObject());
            } else {
                ServerFrame();
            }
        }
        return done();
    }

    static bool PopupOpen() {
        auto* popup = Engine::Object::FindObjectOfType<UI::GUIErrorPopup>();
        return popup != nullptr && popup->IsOpen();
    }
    static bool ConnectingPopupOpen() {
        auto* popup = Engine::Object::FindObjectOfType<UI::GUIConnectingPopup>();
        return popup != nullptr && popup->GameObject()->ActiveInHierarchy();
    }

    std::string Player() { return server.Players().empty() ? std::string() : server.Players().front(); }

    int m_popupsClosed = 0;
    Engine::Ref<UI::GUIErrorPopup> m_pressed;
};

// The bootcamp's score report: the score tournament controller the composition root bound reads
// the tournament (as the bootcamp's way in does) and starts the run on the server (as the lobby's
// run entry does); the run's score submission, made with the services the composition root gives
// each run's, sends the finished run's score behind the connecting popup and shows a failure
// through the server error handler. The submission and the finished run are made here: the run
// the lobby begins does not load in this edition (a score run's towers come from the static tower
// list, which is not among the assets), so its post-run popups, which hold the bound submission,
// are never reached.
class BootcampScoreReport : public GatedFlowsWalk {
protected:
    BootcampScoreReport() : GatedFlowsWalk("tezra-fault-table-bootcamp-score") {}

    std::shared_ptr<ScoreTournament::IScoreTournamentController> Controller() {
        return container ? container->Resolve<ScoreTournament::IScoreTournamentController>() : nullptr;
    }

    // The tournament read and a run started; false when either failed.
    bool StartRun() {
        auto controller = Controller();
        if (!controller) return false;
        auto reading = controller->GetTournamentLeaderboardsAsync();
        if (!FramesUntil([&reading] { return reading.IsCompleted(); }, 10000) || !reading.IsCompletedSuccessfully() ||
            !reading.Result().IsSuccessful())
            return false;
        auto starting = controller->StartTournamentRunAsync();
        return FramesUntil([&starting] { return starting.IsCompleted(); }, 10000) &&
               starting.IsCompletedSuccessfully() && starting.Result().IsSuccessful();
    }

    // The run's score submission, with the services the composition root hands each run's.
    std::shared_ptr<ScoreTournament::AQBScoreSubmissionHandler> Submission() {
        ScoreTournament::AQBScoreSubmissionHandler::Services services;
        services.ConnectingPopups = ServiceLocator<UI::IConnectingPopupStack>::Service();
        services.ErrorResponseHandler = container->Resolve<Online::IDetailedErrorResponseHandler>();
        services.ServerTime = container->Resolve<Commons::ServerTime::IServerTime>();
        services.Controller = Controller();
        return std::make_shared<ScoreTournament::AQBScoreSubmissionHandler>(std::move(services));
    }

    // A finished run of `score` that ends with the tournament.
    static std::shared_ptr<GameStates::StartEventRunInfo> FinishedRun(int32_t score) {
        auto run = std::make_shared<GameStates::StartEventRunInfo>();
        run->RunOutcome = std::make_shared<GatedFlowsScoreOutcome>(score, 3);
        run->RunValidator = std::make_shared<RunValidation::Common::SimpleRunValidationManager>(
            std::make_shared<RunValidation::Common::RunValidationClientContext>(), 1);
        run->Metadata["EndDate"] = Runtime::DateTime(2099, 1, 1, 0, 0, 0, Runtime::DateTimeKind::Utc);
        return run;
    }

    // Submits a finished run's score; the submission's task, once it has ended, or none when it
    // has not within `frames`. Notes whether the connecting popup showed and whether it was still
    // open when the submission ended.
    std::optional<Runtime::Task<std::optional<Competitive::AQBScoreSubmissionData>>> Submit(int32_t score, int frames) {
        m_connectingShown = false;
        m_connectingOpenAtEnd = false;
        // Held as the run's start info holds it, for the submission's length.
        std::shared_ptr<ScoreTournament::AQBScoreSubmissionHandler> submission = Submission();
        auto submitting = submission->HandleScoreSubmission(FinishedRun(score));
        if (!FramesClosingPopups(
                [this, &submitting] {
                    m_connectingShown = m_connectingShown || ConnectingPopupOpen();
                    return submitting.IsCompleted();
                },
                frames))
            return std::nullopt;
        m_connectingOpenAtEnd = ConnectingPopupOpen();
        return submitting;
    }

    bool m_connectingShown = false;
    bool m_connectingOpenAtEnd = false;
};

TEST_P(BootcampScoreReport, TheServerHoldsTheRunsScoreOnceAndTakesTheNextRunsOnceItIsBack) {
    const ReportRow& row = GetParam();
    ASSERT_TRUE(StartOnStartScreen<ClientTests::ShortTimeOutScope>());
    Step("start screen");
    ASSERT_TRUE(StartRun()) << "the tournament reads and the run starts";
    Step("bootcamp run started");

    if (row.gone) server.Http().GoAway();
    else FaultInjector::Inject(server.Http(), kScoreLine, row.fault);
    const auto start = std::chrono::steady_clock::now();
    auto submitted = Submit(120, static_cast<int>(row.within.count()) * 1000);
    // A popup the report opened stays for the player to close after the report has ended.
    FramesClosingPopups([] { return !PopupOpen(); }, 3000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Step("bootcamp score submitted");
    const bool answered = submitted && submitted->IsCompletedSuccessfully() && submitted->Result().has_value();
    const size_t attempts = ClientTests::CountLines(server.Lines(), kScoreLine);
    std::printf(
        "tezra: fault table, bootcamp score, %s: ended %s after %.1f s, %s, %zu scores sent, %zu received whole, "
        "%d popups, server holds %zu scores\n",
        row.name, submitted ? "yes" : "no", seconds,
        !submitted                             ? "still running"
        : answered                             ? "answered"
        : submitted->IsCompletedSuccessfully() ? "no answer to show"
                                               : "faulted",
        attempts, server.TournamentScoresReceived(Player()).size(), m_popupsClosed,
        server.TournamentScores(Player()).size());
    ASSERT_TRUE(submitted) << row.name << ": the submission ends within " << row.within.count() << " s";
    EXPECT_LE(seconds, static_cast<double>(row.within.count())) << row.name;
    EXPECT_TRUE(submitted->IsCompletedSuccessfully()) << row.name << ": a failed report is the player's error, "
                                                      << "not a fault of the run's end";
    EXPECT_EQ(answered, row.answered) << row.name;
    if (answered) {
        EXPECT_EQ(submitted->Result()->CoinsRewarded, 10) << row.name;
    }
    EXPECT_TRUE(m_connectingShown) << row.name << ": the connecting popup shows while the score is sent";
    EXPECT_FALSE(m_connectingOpenAtEnd) << row.name << ": the connecting popup has closed when the report ends";
    if (row.attempts) {
        EXPECT_EQ(attempts, *row.attempts) << row.name << ": the score requests that reached the server";
    }
    EXPECT_EQ(server.TournamentScoresReceived(Player()), std::vector<int32_t>(row.ran, 120))
        << row.name << ": the score requests the server received whole";
    EXPECT_EQ(m_popupsClosed, row.maintenance ? 1 : 0) << row.name << ": the maintenance popup, closed by the player";
    EXPECT_FALSE(PopupOpen()) << row.name;
    EXPECT_FALSE(ConnectingPopupOpen()) << row.name;
    EXPECT_TRUE(Engine::Widgets::EventSystem::InputEnabled()) << row.name;
    // By the server's rule a score received again before another start is the same run's.
    const std::vector<int32_t> taken = row.taken ? std::vector<int32_t>{120} : std::vector<int32_t>{};
    EXPECT_EQ(server.TournamentScores(Player()), taken) << row.name << ": held once, or not at all";

    if (row.gone) server.Http().ComeBack();
    else FaultInjector::Clear(server.Http(), kScoreLine);
    // The server is sound again: the next run's score is sent once and taken.
    ASSERT_TRUE(StartRun()) << row.name;
    auto next = Submit(150, 20000);
    ASSERT_TRUE(next) << row.name;
    ASSERT_TRUE(next->IsCompletedSuccessfully() && next->Result().has_value()) << row.name;
    EXPECT_EQ(next->Result()->CoinsRewarded, 10) << row.name;
    EXPECT_TRUE(m_connectingShown) << row.name;
    EXPECT_FALSE(m_connectingOpenAtEnd) << row.name;
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), kScoreLine), attempts + 1) << row.name;
    std::vector<int32_t> received(row.ran, 120);
    received.push_back(150);
    EXPECT_EQ(server.TournamentScoresReceived(Player()), received) << row.name;
    const std::vector<int32_t> held = row.taken ? std::vector<int32_t>{120, 150} : std::vector<int32_t>{150};
    EXPECT_EQ(server.TournamentScores(Player()), held) << row.name;
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{}) << row.name;
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << row.name << ": a failed report is no error of the client's";
}

INSTANTIATE_TEST_SUITE_P(Rows, BootcampScoreReport, testing::ValuesIn(ReportRows()), RowName<ReportRow>);

// The arena's match report: the arena streak client the composition root bound (through the
// gateway client) sends the match's result with its ticket; a failure fails the report's task with
// the HTTP layer's error, which the caller gets. A report sent again with the same ticket once the
// server is back (the caller's retry of a lost answer) is held once.
class ArenaMatchReport : public GatedFlowsWalk {
protected:
    ArenaMatchReport() : GatedFlowsWalk("tezra-fault-table-arena-match") {}

    std::shared_ptr<Gateway::Clients::IArenaStreakClient> Client() {
        auto provider =
            container ? container->Resolve<Online::IApiGatewayClientProvider<Gateway::Clients::IArenaStreakClient>>()
                      : nullptr;
        return provider ? provider->GetClient() : nullptr;
    }

    std::optional<Runtime::Task<std::optional<Competitive::Arena::MatchResult>>> Report(const std::string& ticket,
                                                                                        int32_t score, int frames) {
        auto client = Client();
        if (!client) return std::nullopt;
        Competitive::Arena::SetMatchScoreRequest request;
        request.Ticket = ticket;
        Competitive::ArenaRunRecording recording;
        recording.TotalScore = score;
        request.RunRecording = Runtime::Json::JsonValue(
            nlohmann::ordered_json::parse(Runtime::Json::Serialize(recording, GameServer::Common::WireJsonSettings)));
        auto reporting = client->SetMatchScoreAsync(std::move(request));
        if (!FramesClosingPopups([&reporting] { return reporting.IsCompleted(); }, frames)) return std::nullopt;
        return reporting;
    }
};

TEST_P(ArenaMatchReport, TheMatchIsHeldOnceAndItsReportSentAgainIsAnsweredOnceTheServerIsBack) {
    const ReportRow& row = GetParam();
    ASSERT_TRUE(StartOnStartScreen<ClientTests::ShortTimeOutScope>());
    Step("start screen");

    if (row.gone) server.Http().GoAway();
    else FaultInjector::Inject(server.Http(), kMatchLine, row.fault);
    const auto start = std::chrono::steady_clock::now();
    auto reported = Report("match-1", 300, static_cast<int>(row.within.count()) * 1000);
    FramesClosingPopups([] { return !PopupOpen(); }, 3000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Step("arena match reported");
    const bool answered = reported && reported->IsCompletedSuccessfully() && reported->Result().has_value();
    const std::string failure = reported ? GatedFlowsFailure(*reported) : std::string();
    const size_t attempts = ClientTests::CountLines(server.Lines(), kMatchLine);
    std::printf(
        "tezra: fault table, arena match, %s: ended %s after %.1f s, %s, %zu reports sent, %d popups, server holds "
        "%zu matches%s%s\n",
        row.name, reported ? "yes" : "no", seconds,
        !reported                             ? "still running"
        : answered                            ? "answered"
        : reported->IsCompletedSuccessfully() ? "no result"
                                              : "failed",
        attempts, m_popupsClosed, server.MatchResults(Player()).size(), failure.empty() ? "" : ", ", failure.c_str());
    ASSERT_TRUE(reported) << row.name << ": the report ends within " << row.within.count() << " s";
    EXPECT_LE(seconds, static_cast<double>(row.within.count())) << row.name;
    EXPECT_EQ(answered, row.answered) << row.name;
    if (answered) {
        EXPECT_EQ(reported->Result()->PlayerScore, 300) << row.name;
    } else {
        EXPECT_TRUE(failure.find("ServerException") != std::string::npos ||
                    failure.find("JsonException") != std::string::npos)
            << row.name << ": the report fails with the HTTP layer's error, not \"" << failure << "\"";
    }
    if (row.attempts) {
        EXPECT_EQ(attempts, *row.attempts) << row.name << ": the reports that reached the server";
    }
    EXPECT_EQ(m_popupsClosed, row.maintenance ? 1 : 0) << row.name << ": the maintenance popup, closed by the player";
    EXPECT_FALSE(PopupOpen()) << row.name;
    EXPECT_TRUE(Engine::Widgets::EventSystem::InputEnabled()) << row.name;
    EXPECT_EQ(server.MatchResults(Player()),
              row.taken ? std::vector<std::string>{"match-1"} : std::vector<std::string>{})
        << row.name;

    if (row.gone) server.Http().ComeBack();
    else FaultInjector::Clear(server.Http(), kMatchLine);
    // The same match reported again: answered, and held once.
    auto again = Report("match-1", 300, 20000);
    ASSERT_TRUE(again) << row.name;
    ASSERT_TRUE(again->IsCompletedSuccessfully() && again->Result().has_value()) << row.name;
    EXPECT_EQ(again->Result()->PlayerScore, 300) << row.name;
    EXPECT_EQ(server.MatchResults(Player()), std::vector<std::string>{"match-1"}) << row.name;
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{}) << row.name;
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << row.name << ": a failed report is no error of the client's";
}

INSTANTIATE_TEST_SUITE_P(Rows, ArenaMatchReport, testing::ValuesIn(ReportRows()), RowName<ReportRow>);

}  // namespace
