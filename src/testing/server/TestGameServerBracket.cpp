// The bracket tournaments of the tests' game server: an event of the schedule whose type is
// "BracketTournament" (content/events/) is in its sign-up phase for every player; a player signs
// up once ("POST /game/1/events/brackettournament/<event>/register") and the progress read
// (".../<event>/progress") answers whether the player has.

#include <nlohmann/json.hpp>

#include <algorithm>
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
        return Guarded(request, [this](const HttpRequest& r) { return BracketRegister(r); });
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
        for (int32_t slot = 0; slot < static_cast<int32_t>(players.size()); ++slot)
            scores.push_back(BracketJson{{"PlayerIndex", slot}, {"Score", slot == 1 ? 1200 : 0}});
    }
    BracketJson progress{{"TournamentId", eventId}, {"State", m_bracketRound1Player.empty() ? "SignUp" : "Round1"},
                         {"Players", players},      {"BracketScores", scores},
                         {"HasSignedUp", signedUp}, {"HasClaimedRewards", false}};
    return {200, BracketJson{{"Progress", progress}}.dump(), "application/json"};
}

HttpAnswer TestGameServer::BracketRegister(const HttpRequest& request) {
    PlayerOf(request);
    const auto [eventId, action] = EventAndAction(request.Path);
    if (action != "register" || !IsScheduledBracket(m_scheduledEvents, eventId)) {
        m_unanswered.push_back(request.Line());
        return {404, BracketJson{{"message", "no such bracket action"}}.dump(), "application/json"};
    }
    m_bracketSignUps[request.Header("Brask-Access-Token")].insert(eventId);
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

}  // namespace Brask::Tezra::Testing::Server
