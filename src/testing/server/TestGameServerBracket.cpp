// The bracket tournaments of the tests' game server: an event of the schedule whose type is
// "BracketTournament" (content/events/) is in its sign-up phase for every player; a player signs
// up once ("POST /game/1/events/brackettournament/<event>/register") and the progress read
// (".../<event>/progress") answers whether the player has. In round 1 a signed-up player starts a
// run (".../startrun": a new ticket and the run settings of content/events/bracket-run.json) and
// completes it (".../completerun" with the ticket and the score): the score is recorded once per
// ticket and stands for the player in the bracket.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/server/TestGameServer.h"

namespace Brask::Tezra::Testing::Server {

using BracketJson = nlohmann::ordered_json;

namespace {

constexpr const char* BracketPrefix = "/game/1/events/brackettournament/";

std::string LowerText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The event id and the action of ".../brackettournament/<event>/<action>"; empty when the path
// names no such pair.
std::pair<std::string, std::string> EventAndAction(const std::string& path) {
    if (path.compare(0, std::string(BracketPrefix).size(), BracketPrefix) != 0) return {};
    const std::string rest = path.substr(std::string(BracketPrefix).size());
    const size_t slash = rest.find('/');
    if (slash == std::string::npos || slash == 0 || rest.find('/', slash + 1) != std::string::npos) return {};
    return {LowerText(rest.substr(0, slash)), rest.substr(slash + 1)};
}

std::string ReadContent(const std::string& folder, const std::string& file) {
    std::ifstream in(std::filesystem::path(folder) / file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void TestGameServer::RouteBracket() {
    m_http.AnswerPrefix(std::string("GET ") + BracketPrefix, [this](const HttpRequest& request) {
        return Guarded(request, [this](const HttpRequest& r) { return BracketProgress(r); });
    });
    m_http.AnswerPrefix(std::string("POST ") + BracketPrefix, [this](const HttpRequest& request) {
        return Guarded(request, [this](const HttpRequest& r) { return BracketPost(r); });
    });
}

// The scheduled bracket events, by lower-case id.
namespace {
bool IsScheduledBracket(const std::vector<std::string>& scheduled, const std::string& eventId) {
    for (const std::string& text : scheduled) {
        const BracketJson event = BracketJson::parse(text);
        if (event.value("Type", std::string()) == "BracketTournament" &&
            LowerText(event.value("Id", std::string())) == eventId)
            return true;
    }
    return false;
}
}  // namespace

HttpAnswer TestGameServer::BracketProgress(const HttpRequest& request) {
    PlayerOf(request);
    const auto [eventId, action] = EventAndAction(request.Path);
    if (action != "progress" || !IsScheduledBracket(m_scheduledEvents, eventId)) {
        m_unanswered.push_back(request.Line());
        return {404, BracketJson{{"message", "no such bracket tournament"}}.dump(), "application/json"};
    }
    const std::string token = request.Header("Brask-Access-Token");
    const bool signedUp = m_bracketSignUps[token].count(eventId) > 0;
    // The tournament's id stands for the one bracket of sixteen the sign-up leads to: the signed-up
    // player first, then the content's opponents.
    BracketJson players = BracketJson::array();
    BracketJson scores = BracketJson::array();
    if (signedUp && !m_bracketRound1Player.empty()) {
        BracketJson self = BracketJson::object();
        if (auto record = m_playerRecords.find(token); record != m_playerRecords.end())
            self = BracketJson::parse(record->second);
        self["PlayerId"] = m_bracketRound1Player;
        players.push_back(self);
        for (const BracketJson& opponent :
             BracketJson::parse(ReadContent(m_contentFolder, "events/bracket-opponents.json")))
            players.push_back(opponent);
        // Round 1's sixteen slots, two to a match: the player meets the first opponent, who has
        // played the round already.
        // The player's slot holds the best score of the player's completed runs.
        int32_t best = 0;
        if (auto runs = m_bracketRunScores.find(token); runs != m_bracketRunScores.end()) {
            if (auto event = runs->second.find(eventId); event != runs->second.end())
                for (int32_t score : event->second) best = std::max(best, score);
        }
        for (int32_t slot = 0; slot < static_cast<int32_t>(players.size()); ++slot)
            scores.push_back(BracketJson{{"PlayerIndex", slot}, {"Score", slot == 0 ? best : (slot == 1 ? 1200 : 0)}});
    }
    BracketJson progress{{"TournamentId", eventId}, {"State", m_bracketRound1Player.empty() ? "SignUp" : "Round1"},
                         {"Players", players},      {"BracketScores", scores},
                         {"HasSignedUp", signedUp}, {"HasClaimedRewards", false}};
    return {200, BracketJson{{"Progress", progress}}.dump(), "application/json"};
}

HttpAnswer TestGameServer::BracketPost(const HttpRequest& request) {
    PlayerOf(request);
    const auto [eventId, action] = EventAndAction(request.Path);
    if (!IsScheduledBracket(m_scheduledEvents, eventId) ||
        (action != "register" && action != "startrun" && action != "completerun")) {
        m_unanswered.push_back(request.Line());
        return {404, BracketJson{{"message", "no such bracket action"}}.dump(), "application/json"};
    }
    if (action == "startrun") return BracketStartRun(request, eventId);
    if (action == "completerun") return BracketCompleteRun(request, eventId);
    m_bracketSignUps[request.Header("Brask-Access-Token")].insert(eventId);
    return {200, "", "application/json"};
}

HttpAnswer TestGameServer::BracketStartRun(const HttpRequest& request, const std::string& eventId) {
    const std::string token = request.Header("Brask-Access-Token");
    auto signUps = m_bracketSignUps.find(token);
    if (m_bracketRound1Player.empty() || signUps == m_bracketSignUps.end() || signUps->second.count(eventId) == 0) {
        return {403, BracketJson{{"message", "the player plays in no round of this tournament"}}.dump(),
                "application/json"};
    }
    // Tickets count up from the server's start: each run has its own.
    char ticket[40];
    std::snprintf(ticket, sizeof ticket, "5e1d0a7c-3a8f-4c1e-9b2d-0000000c%04x", ++m_bracketTicketCount);
    m_bracketTickets[ticket] = {token, eventId};
    const BracketJson settings = BracketJson::parse(ReadContent(m_contentFolder, "events/bracket-run.json"));
    return {200, BracketJson{{"Ticket", ticket}, {"RunSettings", settings}}.dump(), "application/json"};
}

HttpAnswer TestGameServer::BracketCompleteRun(const HttpRequest& request, const std::string& eventId) {
    const std::string token = request.Header("Brask-Access-Token");
    const BracketJson body =
        BracketJson::parse(request.Body.empty() ? std::string("{}") : request.Body, nullptr, false);
    const BracketJson context =
        body.is_object() && body.contains("Context") && body["Context"].is_object() ? body["Context"] : BracketJson();
    if (!context.is_object() || !context.contains("Ticket") || !context["Ticket"].is_string() ||
        !context.contains("Score") || !context["Score"].is_number_integer()) {
        return {400, BracketJson{{"message", "a run is completed with its ticket and score"}}.dump(),
                "application/json"};
    }
    // A ticket completes the run it was handed out for, once.
    auto ticket = m_bracketTickets.find(LowerText(context["Ticket"].get<std::string>()));
    if (ticket == m_bracketTickets.end() || ticket->second != std::make_pair(token, eventId)) {
        return {409, BracketJson{{"message", "no open run of this ticket"}}.dump(), "application/json"};
    }
    m_bracketTickets.erase(ticket);
    m_bracketRunScores[token][eventId].push_back(context["Score"].get<int32_t>());
    return {200, "", "application/json"};
}

void TestGameServer::StartBracketRound1(const std::string& localPlayerId) {
    std::lock_guard lock(m_stateMutex);
    m_bracketRound1Player = localPlayerId;
}

std::set<std::string> TestGameServer::BracketSignUps(const std::string& player) const {
    std::lock_guard lock(m_stateMutex);
    auto found = m_bracketSignUps.find(player);
    return found == m_bracketSignUps.end() ? std::set<std::string>{} : found->second;
}

std::map<std::string, std::vector<int32_t>> TestGameServer::BracketRunScores(const std::string& player) const {
    std::lock_guard lock(m_stateMutex);
    auto found = m_bracketRunScores.find(player);
    return found == m_bracketRunScores.end() ? std::map<std::string, std::vector<int32_t>>{} : found->second;
}

}  // namespace Brask::Tezra::Testing::Server
