// The clan and its chat on the tests' game server: one clan (TestGameServer::ClanId) that takes
// joins without approval once the test has opened it, and the clan's chat.
//
// - "POST /game/1/clans/<clan>/join" answers the clan with the joining player as its one member
//   (role Member, under the id the test opened the clan with) and HasJoined; the player stays a
//   member. Another clan is answered 404.
// - "GET /chat/1/clans/<clan>/messages?since=<time>" answers a member the clan's messages whose
//   time is later than `since`, in order; "POST /chat/1/clans/<clan>/messages" with {"Message"}
//   takes a member's message, stamps it with the next server time and a new id and answers it. A
//   player who is no member is answered 403.
// - The messages' times are milliseconds, one second apart, from a fixed start; the test adds
//   other members' messages with PostClanChatMessage.
// - "POST /game/3/players/query" answers the public records of the ids asked that are the clan's
//   member or a sender of its chat (the chat warms its cache of names with it), and no others.

#include <nlohmann/json.hpp>

#include <string>

#include "runtime/Guid.h"
#include "testing/server/TestGameServer.h"

namespace Brask::Tezra::Testing::Server {

namespace {

using ChatJson = nlohmann::ordered_json;

constexpr int64_t kFirstChatTime = 1798761600000;  // 2027-01-01T00:00:00Z

HttpAnswer ChatAnswer(const ChatJson& body) { return {200, body.dump(), "application/json"}; }

HttpAnswer ChatRefused(int status, const std::string& message) {
    return {status, ChatJson{{"message", message}}.dump(), "application/json"};
}

}  // namespace

struct TestGameServer::ClanChat {
    // The local player's id in the clan; empty while the clan takes no joins.
    std::string MemberId;
    // The members (access tokens).
    std::set<std::string> Members;
    std::vector<ClanChatRecord> Messages;
    int64_t LastTime = kFirstChatTime;

    const ClanChatRecord& Post(const std::string& playerId, const std::string& text) {
        LastTime += 1000;
        Messages.push_back({playerId, text, LastTime, Runtime::Guid::NewGuid().ToString()});
        return Messages.back();
    }
};

void TestGameServer::RouteClanChat() {
    m_clanChat = std::make_shared<ClanChat>();
    const auto answer = [this](const std::string& line, HttpAnswer (TestGameServer::*handler)(const HttpRequest&)) {
        m_http.Answer(line, [this, handler](const HttpRequest& request) {
            return Guarded(request, [this, handler](const HttpRequest& r) { return (this->*handler)(r); });
        });
    };
    const std::string clan = ClanId;
    answer("POST /game/1/clans/" + clan + "/join", &TestGameServer::JoinClan);
    answer("GET /chat/1/clans/" + clan + "/messages", &TestGameServer::ClanChatRead);
    answer("POST /chat/1/clans/" + clan + "/messages", &TestGameServer::ClanChatPost);
    answer("POST /game/3/players/query", &TestGameServer::QueryChatPlayers);
}

HttpAnswer TestGameServer::JoinClan(const HttpRequest& request) {
    PlayerOf(request);
    if (m_clanChat->MemberId.empty()) return ChatRefused(404, "no such clan");
    m_clanChat->Members.insert(request.Header("Brask-Access-Token"));
    const ChatJson member{{"PlayerId", m_clanChat->MemberId},
                          {"Name", "Player"},
                          {"FlockPower", 0},
                          {"ClanRole", 10},
                          {"ClanId", ClanId},
                          {"ClanJoinDate", "2027-01-01T00:00:00Z"},
                          {"LastActivityDate", "2027-01-01T00:00:00Z"}};
    const ChatJson clan{{"ClanId", ClanId},
                        {"Tag", 1},
                        {"Name", "Loopback Flock"},
                        {"Description", ""},
                        {"Banner", 0},
                        {"AutoJoin", true},
                        {"RegionId", ""},
                        {"Created", "2026-01-01T00:00:00Z"},
                        {"MemberCount", 1},
                        {"Message", ""},
                        {"FlockPower", 0},
                        {"BaseFlockPower", 0},
                        {"Members", ChatJson::array({member})}};
    return ChatAnswer(ChatJson{{"Clan", clan}, {"HasJoined", true}, {"JoinDate", "2027-01-01T00:00:00Z"}});
}

HttpAnswer TestGameServer::ClanChatRead(const HttpRequest& request) {
    PlayerOf(request);
    if (!m_clanChat->Members.count(request.Header("Brask-Access-Token")))
        return ChatRefused(403, "the player is no member of the clan");
    const std::optional<std::string> sinceText = request.Query("since");
    const int64_t since = sinceText ? std::stoll(*sinceText) : 0;
    ChatJson messages = ChatJson::array();
    for (const ClanChatRecord& message : m_clanChat->Messages) {
        if (message.Time <= since) continue;
        messages.push_back(ChatJson{{"PlayerId", message.PlayerId},
                                    {"Message", message.Message},
                                    {"Time", message.Time},
                                    {"MessageId", message.MessageId}});
    }
    return ChatAnswer(messages);
}

HttpAnswer TestGameServer::ClanChatPost(const HttpRequest& request) {
    PlayerOf(request);
    if (!m_clanChat->Members.count(request.Header("Brask-Access-Token")))
        return ChatRefused(403, "the player is no member of the clan");
    const ChatJson body = ChatJson::parse(request.Body.empty() ? std::string("{}") : request.Body, nullptr, false);
    if (!body.is_object() || !body.contains("Message") || !body["Message"].is_string() ||
        body["Message"].get<std::string>().empty())
        return ChatRefused(400, "a chat message has a text");
    const ClanChatRecord& stored = m_clanChat->Post(m_clanChat->MemberId, body["Message"].get<std::string>());
    return ChatAnswer(ChatJson{{"PlayerId", stored.PlayerId},
                               {"Message", stored.Message},
                               {"Time", stored.Time},
                               {"MessageId", stored.MessageId}});
}

HttpAnswer TestGameServer::QueryChatPlayers(const HttpRequest& request) {
    PlayerOf(request);
    const ChatJson body = ChatJson::parse(request.Body.empty() ? std::string("{}") : request.Body, nullptr, false);
    if (!body.is_object() || !body.contains("PlayerIds") || !body["PlayerIds"].is_array())
        return ChatRefused(400, "a query names the players' ids");
    std::set<std::string> known;
    if (!m_clanChat->MemberId.empty()) known.insert(m_clanChat->MemberId);
    for (const ClanChatRecord& message : m_clanChat->Messages) known.insert(message.PlayerId);
    ChatJson players = ChatJson::array();
    for (const ChatJson& id : body["PlayerIds"]) {
        if (!id.is_string() || !known.count(id.get<std::string>())) continue;
        players.push_back(ChatJson{{"PlayerId", id}, {"Name", "Member"}, {"FlockPower", 0}});
    }
    return ChatAnswer(ChatJson{{"Players", players}});
}

void TestGameServer::OpenClan(const std::string& localPlayerId) {
    std::lock_guard lock(m_stateMutex);
    m_clanChat->MemberId = localPlayerId;
}

void TestGameServer::PostClanChatMessage(const std::string& playerId, const std::string& text) {
    std::lock_guard lock(m_stateMutex);
    m_clanChat->Post(playerId, text);
}

std::vector<TestGameServer::ClanChatRecord> TestGameServer::ClanChatMessages() const {
    std::lock_guard lock(m_stateMutex);
    return m_clanChat->Messages;
}

}  // namespace Brask::Tezra::Testing::Server
