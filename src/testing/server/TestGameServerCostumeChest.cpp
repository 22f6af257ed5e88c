// The costume chest of the tests' game server: a scheduled event of the type "CostumeChestEvent"
// (content/events/) rolls for any player ("POST /game/1/events/costume_chest/roll" with the event,
// the costumes the player owns and the number of rolls). Each roll yields the next result of
// content/events/costume-chest-rolls.json, from its first again when the list is through; the
// rolls asked stay with the player.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "testing/server/TestGameServer.h"

namespace Brask::Tezra::Testing::Server {

using ChestJson = nlohmann::ordered_json;

namespace {

std::string ChestLower(std::string text) {
    // Taking each character as unsigned char matters: std::tolower is undefined for the negative
    // values that bytes above 127 have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Reads the file whole and in binary, so its bytes arrive unchanged; one that cannot be opened
// throws.
std::string ChestContent(const std::string& folder, const std::string& file) {
    std::ifstream in(std::filesystem::path(folder) / file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

HttpAnswer ChestRefused(int status, const std::string& message) {
    return {status, ChestJson{{"message", message}}.dump(), "application/json"};
}

}  // namespace

void TestGameServer::RouteCostumeChest() {
    m_http.Answer("POST /game/1/events/costume_chest/roll", [this](const HttpRequest& request) {
        return Guarded(request, [this](const HttpRequest& r) { return CostumeChestRoll(r); });
    });
}

// The checks run in order: body shape (400), event (404), number of rolls (400), so zero rolls of
// an unknown event answer 404. The counter moves and a record is stored only after all of them, so
// a refused request changes neither.
HttpAnswer TestGameServer::CostumeChestRoll(const HttpRequest& request) {
    PlayerOf(request);
    // With exceptions off, malformed text parses to a discarded value, which is no object and gets
    // the 400 below; an empty body counts as {} and ends there too.
    const ChestJson body = ChestJson::parse(request.Body.empty() ? std::string("{}") : request.Body, nullptr, false);
    if (!body.is_object() || !body.contains("EventId") || !body.contains("NumRolls") ||
        !body["NumRolls"].is_number_integer() || !body.contains("OwnedCostumes") || !body["OwnedCostumes"].is_array())
        return ChestRefused(400, "a roll names its event, the owned costumes and the number of rolls");
    // The event id is a GUID, bare or as {"Value": ...}.
    const ChestJson& id = body["EventId"];
    // Lowercased here and in the comparison below, so ids that differ only in case still match.
    const std::string eventId = ChestLower(id.is_string()   ? id.get<std::string>()
                                           : id.is_object() ? id.value("Value", std::string())
                                                            : "");
    bool scheduled = false;
    for (const std::string& text : m_scheduledEvents) {
        const ChestJson event = ChestJson::parse(text);
        scheduled = scheduled || (event.value("Type", std::string()) == "CostumeChestEvent" &&
                                  ChestLower(event.value("Id", std::string())) == eventId);
    }
    if (!scheduled) return ChestRefused(404, "no such costume chest event");
    const int32_t rolls = body["NumRolls"].get<int32_t>();
    if (rolls < 1) return ChestRefused(400, "at least one roll");

    // Read anew for each accepted request, so a changed file takes effect at the next roll.
    const ChestJson table = ChestJson::parse(ChestContent(m_contentFolder, "events/costume-chest-rolls.json"));
    // An empty list would make the modulo below divide by zero.
    if (!table.is_array() || table.empty()) throw std::runtime_error("costume-chest-rolls.json lists no result");
    ChestJson results = ChestJson::array();
    // The counter is the server's, shared by all players and events: with three results and a
    // count of 2, two rolls take indices 2 and 0 and leave the count at 4, so the next roll,
    // whoever asks, takes index 1.
    for (int32_t roll = 0; roll < rolls; ++roll)
        results.push_back(table[static_cast<size_t>(m_costumeChestRollCount++) % table.size()]);
    CostumeChestRollRecord record;
    record.EventId = eventId;
    record.NumRolls = rolls;
    // Of the owned costumes only their number is kept, and the results stay as JSON text.
    record.OwnedCostumes = static_cast<int32_t>(body["OwnedCostumes"].size());
    record.Results = results.dump();
    m_costumeChestRolls[request.Header("Brask-Access-Token")].push_back(record);
    return {200, ChestJson{{"Results", results}, {"ReplacementResource", nullptr}}.dump(), "application/json"};
}

// The player is named by access token, the key the roll stores under; one without rolls gets an
// empty list.
std::vector<TestGameServer::CostumeChestRollRecord> TestGameServer::CostumeChestRolls(const std::string& player) const {
    std::lock_guard lock(m_stateMutex);
    auto found = m_costumeChestRolls.find(player);
    return found == m_costumeChestRolls.end() ? std::vector<CostumeChestRollRecord>{} : found->second;
}

}  // namespace Brask::Tezra::Testing::Server
