// The score reports of the tests' game server: the bootcamp's score tournament and the arena's
// match results.
//
// - The bootcamp: one running tournament (id 7, season 1) answers "GET /game/1/tournaments/score";
//   "GET /game/2/tournaments/score/7/start" starts a run of the player's, and
//   "POST /game/2/tournaments/score" takes the started run's score (10 eagle coins each). The score
//   request names no run, so this server's own rule is that a score sent again before another start
//   is the last run's once more: it is answered as that run's was and not taken again (a server
//   that counted every score it was sent would count a retried one again). A score without any
//   started run is refused (400). Every score the endpoint received is recorded beside the ones it
//   holds.
// - The arena: "POST /matchmaking/1/arenasr/match/set" takes a match result once per ticket (a
//   ticket sent again is answered as its first was); a win, and 12 rating points, the player's
//   score being the recording's "TotalScore".

#include <nlohmann/json.hpp>

#include <string>

#include "testing/server/TestGameServer.h"

namespace Brask::Tezra::Testing::Server {

namespace {

using ReportJson = nlohmann::ordered_json;

constexpr int32_t kTournamentId = 7;
constexpr int32_t kCoinsPerRun = 10;

HttpAnswer ReportAnswer(const ReportJson& body) { return {200, body.dump(), "application/json"}; }

HttpAnswer ReportRefused(int status, const std::string& message) {
    return {status, ReportJson{{"message", message}}.dump(), "application/json"};
}

}  // namespace

struct TestGameServer::ScoreReports {
    bool RunOpen = false;
    int32_t EagleCoins = 0;
    std::vector<int32_t> TournamentScores;
    // The score of every score request the endpoint received, held, refused or answered again (0
    // for a request that names none).
    std::vector<int32_t> ScoresReceived;
    // The answer to the last run's score, for a score sent again.
    std::string LastScoreAnswer;
    std::vector<std::string> MatchTickets;
    std::map<std::string, std::string> MatchAnswers;
};

void TestGameServer::RouteScoreReports() {
    const auto answer = [this](const std::string& line, HttpAnswer (TestGameServer::*handler)(const HttpRequest&)) {
        m_http.Answer(line, [this, handler](const HttpRequest& request) {
            return Guarded(request, [this, handler](const HttpRequest& r) { return (this->*handler)(r); });
        });
    };
    answer("GET /game/1/tournaments/score", &TestGameServer::TournamentLeaderboard);
    answer("GET /game/2/tournaments/score/" + std::to_string(kTournamentId) + "/start",
           &TestGameServer::TournamentStartRun);
    answer("POST /game/2/tournaments/score", &TestGameServer::TournamentScore);
    answer("POST /matchmaking/1/arenasr/match/set", &TestGameServer::MatchScore);
}

TestGameServer::ScoreReports& TestGameServer::ScoreReportsOf(const HttpRequest& request) {
    PlayerOf(request);
    auto& reports = m_scoreReports[request.Header("Brask-Access-Token")];
    if (!reports) reports = std::make_shared<ScoreReports>();
    return *reports;
}

HttpAnswer TestGameServer::TournamentLeaderboard(const HttpRequest& request) {
    ScoreReportsOf(request);
    const ReportJson tournament{{"Id", kTournamentId},
                                {"StartTime", "2020-01-01T00:00:00Z"},
                                {"EndTime", "2099-01-01T00:00:00Z"},
                                {"Status", 0},
                                {"SeasonId", 1}};
    const ReportJson season{{"Id", 1}, {"StartTime", "2020-01-01T00:00:00Z"}, {"EndTime", "2099-01-01T00:00:00Z"}};
    return ReportAnswer(
        ReportJson{{"CurrentLeaderboard", {{"Tournament", tournament}}}, {"SeasonLeaderboard", {{"Season", season}}}});
}

HttpAnswer TestGameServer::TournamentStartRun(const HttpRequest& request) {
    ScoreReports& reports = ScoreReportsOf(request);
    reports.RunOpen = true;
    return ReportAnswer(ReportJson{{"RoomsCleared", 0}, {"RewardMultiplier", 1}});
}

HttpAnswer TestGameServer::TournamentScore(const HttpRequest& request) {
    ScoreReports& reports = ScoreReportsOf(request);
    const ReportJson body = ReportJson::parse(request.Body.empty() ? std::string("{}") : request.Body, nullptr, false);
    const bool completion =
        body.is_object() && body.contains("CompletionContext") && body["CompletionContext"].is_object();
    reports.ScoresReceived.push_back(completion ? body["CompletionContext"].value("Score", 0) : 0);
    if (!body.is_object() || body.value("TournamentId", 0) != kTournamentId || !completion)
        return ReportRefused(400, "a score names the running tournament and the run's completion");
    if (!reports.RunOpen) {
        if (reports.LastScoreAnswer.empty()) return ReportRefused(400, "no run was started");
        return {200, reports.LastScoreAnswer, "application/json"};
    }
    reports.RunOpen = false;
    reports.TournamentScores.push_back(body["CompletionContext"].value("Score", 0));
    reports.EagleCoins += kCoinsPerRun;
    reports.LastScoreAnswer = ReportJson{{"PlayerEagleCoins", reports.EagleCoins},
                                         {"RewardedEagleCoins", kCoinsPerRun},
                                         {"RewardMultiplier", 1},
                                         {"RoomsClearedDelta", body.value("RoomsCleared", 0)}}
                                  .dump();
    return {200, reports.LastScoreAnswer, "application/json"};
}

HttpAnswer TestGameServer::MatchScore(const HttpRequest& request) {
    ScoreReports& reports = ScoreReportsOf(request);
    const ReportJson body = ReportJson::parse(request.Body.empty() ? std::string("{}") : request.Body, nullptr, false);
    if (!body.is_object() || !body.contains("Ticket") || !body["Ticket"].is_string())
        return ReportRefused(400, "a match result names its ticket");
    const std::string ticket = body["Ticket"].get<std::string>();
    auto held = reports.MatchAnswers.find(ticket);
    if (held != reports.MatchAnswers.end()) return {200, held->second, "application/json"};
    const ReportJson& recording = body.contains("RunRecording") ? body["RunRecording"] : ReportJson();
    const int32_t score = recording.is_object() ? recording.value("TotalScore", 0) : 0;
    reports.MatchTickets.push_back(ticket);
    const std::string answer = ReportJson{{"NewSkillRating", 1012}, {"OldSkillRating", 1000}, {"LeagueOutcome", 0},
                                          {"Outcome", 0},           {"PlayerScore", score},   {"OpponentScore", 0},
                                          {"LeagueName", 0},        {"LeagueRank", 1},        {"MatchId", ticket}}
                                   .dump();
    reports.MatchAnswers[ticket] = answer;
    return {200, answer, "application/json"};
}

std::vector<int32_t> TestGameServer::TournamentScores(const std::string& player) const {
    std::lock_guard lock(m_stateMutex);
    auto reports = m_scoreReports.find(player);
    return reports == m_scoreReports.end() ? std::vector<int32_t>{} : reports->second->TournamentScores;
}

std::vector<int32_t> TestGameServer::TournamentScoresReceived(const std::string& player) const {
    std::lock_guard lock(m_stateMutex);
    auto reports = m_scoreReports.find(player);
    return reports == m_scoreReports.end() ? std::vector<int32_t>{} : reports->second->ScoresReceived;
}

std::vector<std::string> TestGameServer::MatchResults(const std::string& player) const {
    std::lock_guard lock(m_stateMutex);
    auto reports = m_scoreReports.find(player);
    return reports == m_scoreReports.end() ? std::vector<std::string>{} : reports->second->MatchTickets;
}

}  // namespace Brask::Tezra::Testing::Server
