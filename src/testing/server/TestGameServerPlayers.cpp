// The game-server player records of the tests' game server: none until the profile set-up creates
// one; the profile login answers the record, and updates and flock power changes keep to it.

#include <nlohmann/json.hpp>

#include <string>

#include "testing/server/TestGameServer.h"

namespace Brask::Tezra::Testing::Server {

namespace {

using RecordJson = nlohmann::ordered_json;

HttpAnswer RecordAnswer(const RecordJson& body) { return {200, body.dump(), "application/json"}; }

}  // namespace

void TestGameServer::RoutePlayerRecords() {
    const auto answer = [this](const std::string& line, HttpAnswer (TestGameServer::*handler)(const HttpRequest&)) {
        m_http.Answer(line, [this, handler](const HttpRequest& request) {
            return Guarded(request, [this, handler](const HttpRequest& r) { return (this->*handler)(r); });
        });
    };
    answer("POST /game/2/profile/login", &TestGameServer::ProfileLogin);
    answer("POST /game/3/players", &TestGameServer::SavePlayerRecord);
    answer("PUT /game/3/players", &TestGameServer::SavePlayerRecord);
    answer("PUT /game/3/players/flockpower", &TestGameServer::SetFlockPower);
}

HttpAnswer TestGameServer::ProfileLogin(const HttpRequest& request) {
    PlayerOf(request);
    RecordJson login = RecordJson::object();
    auto record = m_playerRecords.find(request.Header("Brask-Access-Token"));
    if (record != m_playerRecords.end()) login["Player"] = RecordJson::parse(record->second);
    return RecordAnswer(RecordJson{{"Login", login}, {"LastTransactionId", 0}});
}

// A create makes the record from the request's player, under the player's id; an update (PUT)
// changes the record's members that the request names. Either answers the record.
HttpAnswer TestGameServer::SavePlayerRecord(const HttpRequest& request) {
    const std::string id = PlayerIdOf(request);
    const std::string token = request.Header("Brask-Access-Token");
    const RecordJson sent = RecordJson::parse(request.Body).at("Player");
    auto held = m_playerRecords.find(token);
    if (request.Method == "PUT" && held == m_playerRecords.end())
        return {404, RecordJson{{"message", "no player to update"}}.dump(), "application/json"};
    RecordJson record = held == m_playerRecords.end() ? RecordJson::object() : RecordJson::parse(held->second);
    for (const auto& [key, value] : sent.items()) record[key] = value;
    record["PlayerId"] = id;
    m_playerRecords[token] = record.dump();
    return RecordAnswer(RecordJson{{"Player", record}});
}

HttpAnswer TestGameServer::SetFlockPower(const HttpRequest& request) {
    PlayerOf(request);
    auto held = m_playerRecords.find(request.Header("Brask-Access-Token"));
    if (held == m_playerRecords.end())
        return {404, RecordJson{{"message", "no player record"}}.dump(), "application/json"};
    RecordJson record = RecordJson::parse(held->second);
    const RecordJson sent = RecordJson::parse(request.Body);
    for (const auto& [key, value] : sent.items()) record[key] = value;
    held->second = record.dump();
    return {200, "", "application/json"};
}

std::string TestGameServer::PlayerRecord(const std::string& player) const {
    std::lock_guard lock(m_stateMutex);
    auto found = m_playerRecords.find(player);
    return found == m_playerRecords.end() ? std::string() : found->second;
}

}  // namespace Brask::Tezra::Testing::Server
