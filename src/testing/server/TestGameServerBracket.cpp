// The bracket tournaments of the tests' game server: an event of the schedule whose type is
// "BracketTournament" (content/events/) is in its sign-up phase for every player; a player signs
// up once ("POST /game/1/events/brackettournament/<event>/register") and the progress read
// (".../<event>/progress") answers whether the player has.

#include <nlohmann/json.hpp>

#include <algorithm>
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
    const bool signedUp = m_bracketSignUps[request.Header("Brask-Access-Token")].count(eventId) > 0;
    // The tournament's id stands for the one bracket of sixteen the sign-up leads to.
    BracketJson progress{{"TournamentId", eventId},         {"State", "SignUp"},
                         {"Players", BracketJson::array()}, {"BracketScores", BracketJson::array()},
                         {"HasSignedUp", signedUp},         {"HasClaimedRewards", false}};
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

std::set<std::string> TestGameServer::BracketSignUps(const std::string& player) const {
    std::lock_guard lock(m_stateMutex);
    auto found = m_bracketSignUps.find(player);
    return found == m_bracketSignUps.end() ? std::set<std::string>{} : found->second;
}

}  // namespace Brask::Tezra::Testing::Server
