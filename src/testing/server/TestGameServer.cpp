/*
 * Plays a game's backend for tests, from content files and per-player state held in memory. The
 * constructor loads the content before it registers the endpoints, as the fixed answers become
 * endpoints too. A request with a known endpoint goes through Guarded, which checks the client
 * secret, takes the state lock and turns exceptions into 401 or 400 answers; player handlers then
 * find their player by access token, change its state and answer JSON. Tests read that state back
 * by token under the same lock. Where both locks are needed, the HTTP server's is taken before the
 * state's.
 */
#include "testing/server/TestGameServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Testing::Server {

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* ClientSecretHeader = "Tezra-Client-Secret";
constexpr const char* AccessTokenHeader = "Brask-Access-Token";
// Must equal the "Resource" of a blueprint file, without a leading slash: with no such family
// FamilyItems gives "[]", and the season pass endpoints find no tiers or quests.
constexpr const char* SeasonPassFamily = "game/1/seasonpass/blueprint";

HttpAnswer JsonAnswer(const Json& body, int status = 200) { return {status, body.dump(), "application/json"}; }

HttpAnswer Refused(int status, const std::string& message) { return JsonAnswer(Json{{"message", message}}, status); }

// Throws when the file can't be opened, so missing content fails the constructor or ScheduleEvent
// at once. Binary mode keeps the bytes as they are on disk.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A request the server does not take from this caller, answered 401.
struct Unauthorised : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The ticks of a time in any of the wire's round-trip text forms, in universal time: a time with
// an offset ("+02:00", "-0500") is converted by it, one with "Z" or without a zone is taken as it
// stands.
int64_t Ticks(const std::string& time) {
    const std::string_view text(time);
    // The search starts at 19, the length of "2027-01-01T00:00:00", so the hyphens of the date are
    // not taken for a zone sign. A shorter text has no zone.
    const size_t zone = text.find_first_of("Z+-", 19);
    const std::string_view local = text.substr(0, zone == std::string_view::npos ? text.size() : zone);
    Runtime::DateTime parsed;
    if (!Runtime::DateTime::TryParse(local, parsed)) throw std::invalid_argument("not a time: " + time);
    if (zone == std::string_view::npos || text[zone] == 'Z') {
        // Nothing may follow the "Z".
        if (zone != std::string_view::npos && zone + 1 != text.size())
            throw std::invalid_argument("not a time: " + time);
        return parsed.Ticks();
    }
    // Both offset forms come down to four digits: "+02:00" and "+0200" give "0200". An offset with
    // hours alone, such as "+02", is refused.
    std::string digits;
    for (char c : text.substr(zone + 1))
        if (c != ':') digits += c;
    if (digits.size() != 4 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        throw std::invalid_argument("not a zone offset: " + time);
    // A tick is 100 nanoseconds, so a minute has 60 * 10,000,000 of them.
    constexpr int64_t TicksPerMinute = 600'000'000;
    const int64_t minutes = std::stoi(digits.substr(0, 2)) * 60 + std::stoi(digits.substr(2));
    // A zone ahead of universal time is subtracted, one behind it added:
    // "2027-01-01T02:00:00+02:00" loses 120 minutes and gives the ticks of midnight, while "-0500"
    // adds 300 minutes.
    return parsed.Ticks() - (text[zone] == '+' ? 1 : -1) * minutes * TicksPerMinute;
}

// A missing key, a value that is not a string and a `value` that is not an object all give the
// empty text, so callers can't tell them from an empty string. Use at() where the key is required.
std::string Text(const Json& value, const char* key) {
    auto found = value.find(key);
    return found != value.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Gives 0 for a missing key or a value that is not a number; a fraction is cut off by the
// conversion to an integer.
int64_t Number(const Json& value, const char* key) {
    auto found = value.find(key);
    return found != value.end() && found->is_number() ? found->get<int64_t>() : 0;
}

// Ids are compared and stored in this form, so that their case on the wire doesn't matter. The
// unsigned char parameter is needed because tolower is undefined for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The path's segments after `prefix` ("/game/1/seasonpass/quests/increment/").
std::vector<std::string> SegmentsAfter(const std::string& path, const std::string& prefix) {
    std::vector<std::string> segments;
    // The prefix's length alone is used, its text is not checked. The min keeps substr from
    // throwing when the path is shorter than the prefix.
    std::string rest = path.substr(std::min(prefix.size(), path.size()));
    size_t start = 0;
    while (start < rest.size()) {
        // "q7/3" gives "q7" and "3". A slash at the end adds no empty segment, but a doubled one
        // inside does: "a//b" gives "a", "" and "b".
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        segments.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

}  // namespace

// One blueprint family from a content file. Resource is its request path without the leading slash
// and also its key in m_families; Encrypted decides whether Sealed encrypts its answers.
struct TestGameServer::Family {
    std::string Resource;
    bool Encrypted = false;
    Json Items = Json::array();
};

// All that the server keeps for one access token. The season, reward, quest and purchase ids that
// the handlers below use as keys are lower case, so look them up through Lower; resource ids and
// billing ids are kept and compared as sent.
struct TestGameServer::Player {
    struct Quest {
        int32_t Counter = 0;
        bool Claimed = false;
    };
    std::string Token;
    // The player's id on the wire.
    std::string Id;
    // A vector rather than a map, so resources are listed in the order of the start content,
    // followed by those added later.
    std::vector<std::pair<std::string, int64_t>> Resources;
    // The claimed reward ids by season id.
    std::map<std::string, std::set<std::string>> ClaimedRewards;
    std::map<std::string, Quest> Quests;
    // By purchase id. ConsumeSeasonPassPurchase raises a count from 0 to 1 and no further.
    std::map<std::string, int32_t> Consumptions;
    struct Billing {
        std::string BillingId;
        std::string ProductId;
        std::string Time;
    };
    std::vector<Billing> Billings;
    // The seasons whose end chest was claimed.
    std::set<std::string> EndChestClaims;

    // Finds the resource or adds it with 0, so the result can be assigned to or added to directly.
    // Don't keep the reference across another call: adding a resource may move the vector's
    // elements.
    int64_t& Amount(const std::string& id) {
        for (auto& resource : Resources)
            if (resource.first == id) return resource.second;
        Resources.emplace_back(id, 0);
        return Resources.back().second;
    }
    // A PlayerResource as the server writes it.
    Json ResourceJson(const std::string& id) {
        // Goes through Amount, so writing a resource the player lacks also adds it with 0, and
        // later reads of all resources list it.
        return Json{{"PlayerId", Id}, {"ResourceId", id}, {"Amount", Amount(id)}};
    }
};

std::string TestGameServer::DefaultContentFolder() { return TEZRA_TEST_SERVER_CONTENT; }

// The folder is copied into the member and not moved, as Load still reads the parameter and
// ScheduleEvent needs the member later. Load comes before Route, which makes endpoints of the
// fixed answers Load has read.
TestGameServer::TestGameServer(std::string clientSecret, std::string contentFolder)
    : m_clientSecret(std::move(clientSecret)), m_contentFolder(contentFolder) {
    Load(contentFolder);
    Route();
}

// Reads the start resources, the fixed answers and the blueprint families. The "answers" folder
// may be absent; without player.json or the "blueprints" folder this throws and the server is not
// constructed.
void TestGameServer::Load(const std::string& contentFolder) {
    const Json player = Json::parse(ReadFile(std::filesystem::path(contentFolder) / "player.json"));
    for (const Json& resource : player.at("Resources"))
        m_startResources.emplace_back(Text(resource, "ResourceId"), Number(resource, "Amount"));
    const std::filesystem::path answers = std::filesystem::path(contentFolder) / "answers";
    if (std::filesystem::is_directory(answers)) {
        std::vector<std::filesystem::path> answerFiles;
        for (const auto& entry : std::filesystem::directory_iterator(answers))
            if (entry.path().extension() == ".json") answerFiles.push_back(entry.path());
        // Directory order is unspecified. Sorting makes the outcome the same on each machine when
        // two files give the same line: the file later in path order wins.
        std::sort(answerFiles.begin(), answerFiles.end());
        for (const auto& file : answerFiles)
            for (const Json& answer : Json::parse(ReadFile(file)))
                m_fixedAnswers[answer.at("Line").get<std::string>()] = answer.at("Body").dump();
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(contentFolder) / "blueprints"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Sorted for the same reason as the answers: of two files with the same "Resource", the later
    // one replaces the family.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const Json content = Json::parse(ReadFile(file));
        auto family = std::make_shared<Family>();
        family->Resource = content.at("Resource").get<std::string>();
        family->Encrypted = content.value("Encrypted", false);
        family->Items = content.at("Items");
        m_families[family->Resource] = family;
    }
}

// Registers the endpoints. A later registration of the same line replaces an earlier one, so the
// fixed answers go first and a coded endpoint wins over a fixed answer for its line.
void TestGameServer::Route() {
    // Both helpers wrap a member function in Guarded. An endpoint registered without it would skip
    // the secret check, the state lock and the handling of exceptions.
    auto route = [this](const std::string& line, HttpAnswer (TestGameServer::*handler)(const HttpRequest&)) {
        m_http.Answer(line, [this, handler](const HttpRequest& request) {
            return Guarded(request, [this, handler](const HttpRequest& r) { return (this->*handler)(r); });
        });
    };
    auto prefix = [this](const std::string& line, HttpAnswer (TestGameServer::*handler)(const HttpRequest&)) {
        m_http.AnswerPrefix(line, [this, handler](const HttpRequest& request) {
            return Guarded(request, [this, handler](const HttpRequest& r) { return (this->*handler)(r); });
        });
    };
    for (const auto& [line, body] : m_fixedAnswers) {
        // The body is copied into the handler, because a structured binding can't be captured by
        // name in C++17 and the handler outlives this loop's variables.
        m_http.Answer(line, [this, body = body](const HttpRequest& request) {
            return Guarded(request, [this, body](const HttpRequest&) {
                // Every answer that carries the schedule carries the same one, as the sessions'
                // answers replace what the last one gave.
                Json answer = Json::parse(body);
                // The list is replaced even when no event is scheduled: the answer then carries an
                // empty array, whatever its file held. An answer without this key is left as it
                // is.
                if (answer.is_object() && answer.contains("ScheduledEvents")) {
                    Json events = Json::array();
                    for (const std::string& event : m_scheduledEvents) events.push_back(Json::parse(event));
                    answer["ScheduledEvents"] = events;
                }
                return HttpAnswer{200, answer.dump(), "application/json"};
            });
        });
    }
    m_http.Answer("POST /game/1/encryption/key", [this](const HttpRequest& request) {
        return Guarded(request, [this](const HttpRequest& r) { return m_keys.Answer(r); });
    });
    route("GET /game/1/player-resources/all", &TestGameServer::AllResources);
    // Also matches ".../all", but the exact line registered above is tried first.
    prefix("GET /game/1/player-resources/", &TestGameServer::OneResource);
    route("POST /game/1/player-resources", &TestGameServer::SetResource);
    route("POST /game/1/player-resources/range", &TestGameServer::SetResources);
    route("GET /game/1/seasonpass", &TestGameServer::SeasonPassState);
    route("POST /game/1/seasonpass/claim/all", &TestGameServer::ClaimTiers);
    route("POST /game/1/seasonpass/quests/claim", &TestGameServer::ClaimQuests);
    // The slash at the end keeps this prefix from taking "increment-range".
    prefix("POST /game/1/seasonpass/quests/increment/", &TestGameServer::IncrementQuest);
    route("POST /game/1/seasonpass/quests/increment-range", &TestGameServer::IncrementQuests);
    route("POST /game/1/seasonpass/purchase", &TestGameServer::ConsumeSeasonPassPurchase);
    prefix("POST /game/1/seasonpass/season-end-chests/claim/", &TestGameServer::ClaimSeasonEndChest);
    prefix("GET /game/2/billing/getbillings/", &TestGameServer::PlayerBillings);
    route("POST /game/2/billing/insertbilling", &TestGameServer::InsertBilling);
    RouteBracket();
    RoutePlayerRecords();
    RouteCostumeChest();
    RouteScoreReports();
    RouteClanChat();
    m_http.SetFallback([this](const HttpRequest& request) {
        // Families come from the content, so their addresses are matched here by shape instead of
        // being registered one by one. The order matters: updates by suffix, then a family address
        // with a time, then reads by id.
        const std::string updates = "/updates/";
        if (request.Method == "GET" && request.Path.size() > updates.size() &&
            request.Path.compare(request.Path.size() - updates.size(), updates.size(), updates) == 0) {
            return Guarded(request, [this](const HttpRequest& r) { return BlueprintUpdates(r); });
        }
        // The family's own address with a time: the same reads as its updates address (the
        // plain HTTP repository's forms).
        if (request.Method == "GET" && (request.Query("createdAfter") || request.Query("updatesAfter"))) {
            // A copy, since the request is const. With "/updates/" added, "/game/1/x" takes the
            // form BlueprintUpdates cuts the family's name from; the target with its query stays
            // as sent.
            HttpRequest dated = request;
            dated.Path += "/updates/";
            return Guarded(dated, [this](const HttpRequest& r) { return BlueprintUpdates(r); });
        }
        // The path is known to be longer than "/" once FamilyOfRead has found a family, so
        // substr(1) can't throw. A family's bare address without "ids" is not served here and ends
        // as unanswered.
        if (request.Method == "GET" && FamilyOfRead(request.Path) &&
            (request.Query("ids") || !m_families.count(request.Path.substr(1))))
            return Guarded(request, [this](const HttpRequest& r) { return BlueprintRead(r); });
        // Not inside Guarded, so the lock is taken here. The line is kept with its query, for
        // tests that check that no request went without an endpoint.
        std::lock_guard lock(m_stateMutex);
        m_unanswered.push_back(request.Line());
        return Refused(404, "no such endpoint");
    });
}

// Runs one handler with the state locked. The secret is checked before the lock is taken. What a
// handler changed before it threw stays changed, so handlers should parse and check their input
// before they touch the state.
HttpAnswer TestGameServer::Guarded(const HttpRequest& request, HttpHandler handler) {
    if (request.Header(ClientSecretHeader) != m_clientSecret) return Refused(401, "unknown client");
    std::lock_guard lock(m_stateMutex);
    try {
        return handler(request);
    } catch (const Unauthorised& error) {
        // Unauthorised is itself a std::exception, so its catch has to stand first; behind the
        // general one it would be answered 400.
        return Refused(401, error.what());
    } catch (const std::exception& error) {
        return Refused(400, error.what());
    }
}

// The player is the access token the request carries. The client always sends the header, empty
// while its session has no token: a missing or empty token is no player.
TestGameServer::Player& TestGameServer::PlayerOf(const HttpRequest& request) {
    const std::string token = request.Header(AccessTokenHeader);
    if (token.empty()) throw Unauthorised("no access token");
    // The first request with a new token creates its player, with a fresh id and its own copy of
    // the start resources. Any text that is not empty will do as a token, so a test gets a new
    // player by using a new one.
    auto& player = m_players[token];
    if (!player) {
        player = std::make_shared<Player>();
        player->Token = token;
        player->Id = Runtime::Guid::NewGuid().ToString();
        player->Resources = m_startResources;
        m_playerOrder.push_back(token);
    }
    return *player;
}

// Creates the player as PlayerOf does when the token is new, and throws Unauthorised when it is
// empty.
std::string TestGameServer::PlayerIdOf(const HttpRequest& request) { return PlayerOf(request).Id; }

// A record changed after `after` when its ModifiedAt, or its CreatedAt while it has none, is
// strictly later, by ticks.
bool TestGameServer::ChangedAfter(const Json& record, int64_t after) {
    const std::string modified = Text(record, "ModifiedAt");
    return Ticks(modified.empty() ? Text(record, "CreatedAt") : modified) > after;
}

// Answers plain JSON for a family that is not encrypted, else the JSON text sealed by m_keys, the
// same object that answers the key endpoint. Refusals don't pass through here and stay plain JSON.
HttpAnswer TestGameServer::Sealed(const Family& family, const Json& answer) {
    if (!family.Encrypted) return JsonAnswer(answer);
    const std::vector<uint8_t> sealed = m_keys.Seal(answer.dump());
    return {200, std::string(sealed.begin(), sealed.end()), "application/octet-stream"};
}

HttpAnswer TestGameServer::BlueprintUpdates(const HttpRequest& request) {
    // Cuts the leading slash and the "/updates/" suffix: of the 18 characters of
    // "/game/1/x/updates/" the 8 of "game/1/x" remain. The callers in Route see to it that the
    // suffix is there.
    const std::string resource = request.Path.substr(1, request.Path.size() - 1 - std::string("/updates/").size());
    const auto updatesAfter = request.Query("updatesAfter");
    const auto createdAfter = request.Query("createdAfter");
    // True when both are given and when neither is.
    if (updatesAfter.has_value() == createdAfter.has_value())
        return Refused(400, "one of updatesAfter and createdAfter is needed");
    // Read before the family is looked up, so a malformed time is answered 400 for an unknown
    // family too.
    const int64_t after = Ticks(updatesAfter ? *updatesAfter : *createdAfter);
    auto family = m_families.find(resource);
    // An unknown family is answered as one without records, in the shape of the read that was
    // asked for, and not with a 404.
    if (family == m_families.end())
        return JsonAnswer(createdAfter ? Json::array()
                                       : Json{{"UpdatedItems", Json::array()}, {"AllItemInfos", Json::array()}});
    Json changed = Json::array();
    Json infos = Json::array();
    for (const Json& item : family->second->Items) {
        if (ChangedAfter(item, after)) changed.push_back(item);
        // Outside the condition above: the ids of unchanged records are listed too.
        infos.push_back(Json{{"Id", item.at("Id")}});
    }
    // The criteria read answers the changed records themselves; the update read them and the ids
    // of all.
    if (createdAfter) return Sealed(*family->second, changed);
    return Sealed(*family->second, Json{{"UpdatedItems", changed}, {"AllItemInfos", infos}});
}

// "/<family>/<id>" names a family's record, "/<family>" its records (with "?ids=").
const TestGameServer::Family* TestGameServer::FamilyOfRead(const std::string& path) const {
    // The fallback calls this before Guarded has taken the lock.
    std::lock_guard lock(m_stateMutex);
    if (path.size() < 2) return nullptr;
    const std::string resource = path.substr(1);
    // The whole path is tried first, because family names hold slashes themselves. Only then is
    // the last segment taken for a record id: "/game/1/x/abc" gives the family "game/1/x". Whether
    // that record exists is not checked here; BlueprintRead answers 404 when it doesn't.
    if (auto found = m_families.find(resource); found != m_families.end()) return found->second.get();
    const size_t slash = resource.rfind('/');
    if (slash == std::string::npos) return nullptr;
    auto found = m_families.find(resource.substr(0, slash));
    return found == m_families.end() ? nullptr : found->second.get();
}

HttpAnswer TestGameServer::BlueprintRead(const HttpRequest& request) {
    const std::string resource = request.Path.substr(1);
    if (auto whole = m_families.find(resource); whole != m_families.end()) {
        const auto ids = request.Query("ids");
        std::set<std::string> asked;
        std::stringstream list(ids.value_or(""));
        // "A,b,a" asks for "a" and "b". The records come back in the family's order, not in the
        // order asked, each id counts once and unknown ids are passed over.
        for (std::string id; std::getline(list, id, ',');) asked.insert(Lower(id));
        Json records = Json::array();
        for (const Json& item : whole->second->Items)
            if (asked.count(Lower(Text(item, "Id")))) records.push_back(item);
        return Sealed(*whole->second, records);
    }
    const size_t slash = resource.rfind('/');
    // Relies on the fallback's FamilyOfRead having found this family; at() throws otherwise.
    const Family& family = *m_families.at(resource.substr(0, slash));
    const std::string id = Lower(resource.substr(slash + 1));
    for (const Json& item : family.Items)
        if (Lower(Text(item, "Id")) == id) return Sealed(family, item);
    return Refused(404, "no such record");
}

HttpAnswer TestGameServer::AllResources(const HttpRequest& request) {
    Player& player = PlayerOf(request);
    Json all = Json::array();
    // ResourceJson can add to the vector being walked, but not here: each id comes from the vector
    // itself, so Amount finds it and the iteration stays valid.
    for (const auto& resource : player.Resources) all.push_back(player.ResourceJson(resource.first));
    return JsonAnswer(all);
}

HttpAnswer TestGameServer::OneResource(const HttpRequest& request) {
    const auto segments = SegmentsAfter(request.Path, "/game/1/player-resources/");
    if (segments.size() != 1) return Refused(404, "no such resource");
    // An unknown id is not refused: it is answered with the amount 0 and from then on belongs to
    // the player.
    return JsonAnswer(PlayerOf(request).ResourceJson(segments[0]));
}

HttpAnswer TestGameServer::SetResource(const HttpRequest& request) {
    Player& player = PlayerOf(request);
    const Json quantity = Json::parse(request.Body);
    const std::string id = Text(quantity, "ResourceId");
    // Sets the amount and doesn't add to it. The request calls it "Quantity", the answer "Amount";
    // a missing quantity sets 0.
    player.Amount(id) = Number(quantity, "Quantity");
    return JsonAnswer(player.ResourceJson(id));
}

HttpAnswer TestGameServer::SetResources(const HttpRequest& request) {
    Player& player = PlayerOf(request);
    Json set = Json::array();
    for (const Json& quantity : Json::parse(request.Body)) {
        const std::string id = Text(quantity, "ResourceId");
        player.Amount(id) = Number(quantity, "Quantity");
        // Written inside the loop, so an id sent twice is answered twice, each time with the
        // amount it had at that step.
        set.push_back(player.ResourceJson(id));
    }
    return JsonAnswer(set);
}

HttpAnswer TestGameServer::SeasonPassState(const HttpRequest& request) {
    Player& player = PlayerOf(request);
    const std::string season = Lower(request.Query("seasonId").value_or(""));
    Json claimed = Json::array();
    // The index operator adds an empty set for a season not seen before, so merely asking for a
    // season makes it appear in StateJson.
    for (const std::string& tier : player.ClaimedRewards[season]) claimed.push_back(tier);
    Json quests = Json::array();
    for (const Json& blueprint : Json::parse(FamilyItems(SeasonPassFamily))) {
        if (Lower(Text(blueprint, "Id")) != season || !blueprint.contains("Quests")) continue;
        for (const Json& quest : blueprint.at("Quests")) {
            const std::string id = Lower(Text(quest, "Id"));
            auto state = player.Quests.find(id);
            // A quest the player has no state for is left out, not reported with a zero counter.
            if (state == player.Quests.end()) continue;
            quests.push_back(Json{{"PlayerId", player.Id},
                                  {"SeasonId", season},
                                  {"QuestId", id},
                                  {"Claimed", state->second.Claimed},
                                  {"CounterValue", state->second.Counter}});
        }
    }
    return JsonAnswer(
        Json{{"SeasonPass", Json{{"SeasonId", season}, {"PlayerId", player.Id}, {"ClaimedRewards", claimed}}},
             {"Quests", quests}});
}

// Claims each reward the player's points have reached and that was not claimed before. The body is
// a bare JSON string, the season's id.
HttpAnswer TestGameServer::ClaimTiers(const HttpRequest& request) {
    Player& player = PlayerOf(request);
    const std::string season = Lower(Json::parse(request.Body).get<std::string>());
    // Points and premium are read once, before any reward is granted: points won in this claim
    // open further tiers only in the next one.
    const int64_t points = player.Amount("SeasonPassPoints-" + season);
    const bool premium = player.Amount("PremiumSeasonPass-" + season) > 0;
    Json claimedNow = Json::array();
    std::vector<std::string> changed;
    for (const Json& blueprint : Json::parse(FamilyItems(SeasonPassFamily))) {
        if (Lower(Text(blueprint, "Id")) != season || !blueprint.contains("Tiers")) continue;
        // Copied because the content's order need not be the tiers' order, and the sums below need
        // them by tier number.
        std::vector<Json> tiers(blueprint.at("Tiers").begin(), blueprint.at("Tiers").end());
        std::sort(tiers.begin(), tiers.end(),
                  [](const Json& a, const Json& b) { return Number(a, "TierNumber") < Number(b, "TierNumber"); });
        int64_t threshold = 0;
        for (const Json& tier : tiers) {
            // Each tier's threshold is the step from the tier before it, so the thresholds are
            // summed. With steps 10, 20 and 30 the tiers open at 10, 30 and 60 points: a player
            // with 30 gets the first two, and the loop stops at the third.
            threshold += Number(tier, "SeasonTierPointThreshold");
            if (points < threshold) break;
            // A tier's rewards are claimed one by one, by the ids of its tracks' resources; a reward
            // grants the resource its reward id names.
            for (const char* track : {"FreeResource", "PremiumResource"}) {
                if (std::string(track) == "PremiumResource" && !premium) continue;
                if (!tier.contains(track)) continue;
                const Json& resource = tier.at(track);
                const std::string id = Lower(Text(resource, "Id"));
                // The insert is both the test and the mark. As free and premium rewards have their
                // own ids, a player who gets the premium pass later still receives the premium
                // rewards of tiers already passed, while the free ones are not granted twice.
                if (!player.ClaimedRewards[season].insert(id).second) continue;
                claimedNow.push_back(id);
                // A reward without a quantity is still claimed and listed; it just grants nothing.
                if (!resource.contains("RewardQuantity")) continue;
                const Json& reward = resource.at("RewardQuantity");
                const std::string granted = Text(reward, "Id");
                player.Amount(granted) += Number(reward, "Quantity");
                if (std::find(changed.begin(), changed.end(), granted) == changed.end()) changed.push_back(granted);
            }
        }
    }
    // Built after the loop, so each changed resource appears once with its final amount.
    Json updated = Json::array();
    for (const std::string& resource : changed) updated.push_back(player.ResourceJson(resource));
    return JsonAnswer(Json{{"ClaimedTiers", claimedNow}, {"UpdatedResources", updated}});
}

// The body is an array of quest ids without a season, so the quests of all seasons are searched.
// Ids that are unknown, already claimed or not yet complete are passed over without an error.
HttpAnswer TestGameServer::ClaimQuests(const HttpRequest& request) {
    Player& player = PlayerOf(request);
    std::set<std::string> asked;
    for (const Json& id : Json::parse(request.Body)) asked.insert(Lower(id.get<std::string>()));
    Json claimed = Json::array();
    std::string points;
    for (const Json& blueprint : Json::parse(FamilyItems(SeasonPassFamily))) {
        if (!blueprint.contains("Quests")) continue;
        for (const Json& quest : blueprint.at("Quests")) {
            const std::string id = Lower(Text(quest, "Id"));
            if (!asked.count(id)) continue;
            Player::Quest& state = player.Quests[id];
            // The count needed is included: with a QuestCount of 5, a counter of 4 is passed over
            // and 5 is claimed.
            if (state.Claimed || state.Counter < Number(quest, "QuestCount")) continue;
            state.Claimed = true;
            claimed.push_back(id);
            // Names the points resource of the season of the last quest claimed; it stays empty
            // when none was, and the answer then has no "UpdatedSeasonPoints".
            points = "SeasonPassPoints-" + Lower(Text(blueprint, "Id"));
            if (quest.contains("Reward")) {
                const Json& reward = quest.at("Reward");
                // A quest's reward names its resource in "ResourceId", a tier's reward in "Id".
                player.Amount(Text(reward, "ResourceId")) += Number(reward, "Quantity");
            }
        }
    }
    Json answer{{"ClaimedQuestIds", claimed}};
    if (!points.empty()) answer["UpdatedSeasonPoints"] = player.ResourceJson(points);
    return JsonAnswer(answer);
}

// Turns the path form into the range form, so the counting is done in one place:
// ".../increment/Q7/3" becomes the body {"Increments":{"q7":3}}. The copied request keeps its
// headers, and with them the player's token. An amount that is no number makes stoi throw, which
// Guarded answers with 400.
HttpAnswer TestGameServer::IncrementQuest(const HttpRequest& request) {
    const auto segments = SegmentsAfter(request.Path, "/game/1/seasonpass/quests/increment/");
    if (segments.size() != 2) return Refused(404, "no such quest action");
    Json body;
    body["Increments"][Lower(segments[0])] = std::stoi(segments[1]);
    HttpRequest range = request;
    range.Body = body.dump();
    return IncrementQuests(range);
}

HttpAnswer TestGameServer::IncrementQuests(const HttpRequest& request) {
    Player& player = PlayerOf(request);
    // Kept in a variable of its own because items() below only refers to the object it walks.
    const Json increments = Json::parse(request.Body).at("Increments");
    // The season of each quest, from the season blueprints.
    std::map<std::string, std::string> seasons;
    for (const Json& blueprint : Json::parse(FamilyItems(SeasonPassFamily)))
        if (blueprint.contains("Quests"))
            for (const Json& quest : blueprint.at("Quests"))
                seasons[Lower(Text(quest, "Id"))] = Lower(Text(blueprint, "Id"));
    Json quests = Json::array();
    for (const auto& [id, amount] : increments.items()) {
        // A quest that no blueprint names is counted as well; its "SeasonId" is then empty. A
        // claimed quest goes on counting and stays claimed.
        Player::Quest& state = player.Quests[Lower(id)];
        state.Counter += amount.get<int32_t>();
        quests.push_back(Json{{"PlayerId", player.Id},
                              {"SeasonId", seasons[Lower(id)]},
                              {"QuestId", Lower(id)},
                              {"Claimed", state.Claimed},
                              {"CounterValue", state.Counter}});
    }
    return JsonAnswer(quests);
}

HttpAnswer TestGameServer::ConsumeSeasonPassPurchase(const HttpRequest& request) {
    Player& player = PlayerOf(request);
    const Json body = Json::parse(request.Body);
    const std::string purchase = Lower(Text(body, "PurchaseId"));
    const std::string premium = "PremiumSeasonPass-" + Lower(Text(body, "SeasonId"));
    // A new purchase id starts at 0, which is what marks it as not yet consumed. The reference
    // stays valid, as adding to Resources doesn't touch this map.
    int32_t& granted = player.Consumptions[purchase];
    const bool first = granted == 0;
    if (first) {
        ++granted;
        // Set to 1, not raised, so a second purchase for the same season leaves it at 1.
        player.Amount(premium) = 1;
    }
    return JsonAnswer(Json{{"Type", first ? "Success" : "PurchaseAlreadyConsumed"},
                           {"Message", first ? "Purchase successfully consumed" : "Purchase already consumed"},
                           {"PremiumResource", player.ResourceJson(premium)}});
}

// The season's end chest is claimed once per player; the client drops the answer.
HttpAnswer TestGameServer::ClaimSeasonEndChest(const HttpRequest& request) {
    Player& player = PlayerOf(request);
    const auto segments = SegmentsAfter(request.Path, "/game/1/seasonpass/season-end-chests/claim/");
    if (segments.size() != 1 || segments[0].empty()) return Refused(404, "no such season");
    // The season is not looked up in the blueprints. A repeated claim gets the same answer and
    // leaves the set unchanged.
    player.EndChestClaims.insert(Lower(segments[0]));
    return JsonAnswer(Json::object());
}

// The player's store purchases by product, with their times. The path names the player's id, which
// the server reads from the access token as every endpoint does.
HttpAnswer TestGameServer::PlayerBillings(const HttpRequest& request) {
    Player& player = PlayerOf(request);
    Json products = Json::object();
    for (const auto& billing : player.Billings) {
        // The array is made at a product's first purchase; later purchases of it add their times
        // in order.
        if (!products.contains(billing.ProductId)) products[billing.ProductId] = Json::array();
        products[billing.ProductId].push_back(billing.Time);
    }
    return JsonAnswer(Json{{"Products", products}});
}

// A store purchase is recorded once by its billing id; a second insert of the same id answers the
// first one's time.
HttpAnswer TestGameServer::InsertBilling(const HttpRequest& request) {
    Player& player = PlayerOf(request);
    const Json body = Json::parse(request.Body);
    const std::string billingId = Text(body, "BillingId");
    for (const auto& billing : player.Billings)
        if (billing.BillingId == billingId)
            return JsonAnswer(Json{{"BillingId", billingId}, {"TransactionDate", billing.Time}});
    // The time is a constant, so answers are the same on each run. The values follow the order of
    // Billing's fields.
    player.Billings.push_back({billingId, Text(body, "ProductId"), "2027-01-01T00:00:00Z"});
    return JsonAnswer(Json{{"BillingId", billingId}, {"TransactionDate", player.Billings.back().Time}});
}

void TestGameServer::ScheduleEvent(const std::string& eventFile) {
    // Read and parsed before the lock is taken: a missing or malformed file throws to the test
    // with nothing scheduled. The event shows from the next fixed answer that carries
    // "ScheduledEvents".
    const Json event = Json::parse(ReadFile(std::filesystem::path(m_contentFolder) / "events" / eventFile));
    std::lock_guard lock(m_stateMutex);
    m_scheduledEvents.push_back(event.dump());
}

void TestGameServer::ClearScheduledEvents() {
    std::lock_guard lock(m_stateMutex);
    m_scheduledEvents.clear();
}

// The prefix is compared with the path alone, without method or query, but the lines returned hold
// both.
std::vector<std::string> TestGameServer::LinesUnder(const std::string& pathPrefix) const {
    std::vector<std::string> lines;
    for (const HttpRequest& request : m_http.Requests())
        if (request.Path.compare(0, pathPrefix.size(), pathPrefix) == 0) lines.push_back(request.Line());
    return lines;
}

std::vector<std::string> TestGameServer::Unanswered() const {
    std::lock_guard lock(m_stateMutex);
    return m_unanswered;
}

// Gives the access tokens in the order they were first seen, not the players' wire ids; the
// methods below take these tokens as `player`.
std::vector<std::string> TestGameServer::Players() const {
    std::lock_guard lock(m_stateMutex);
    return m_playerOrder;
}

int64_t TestGameServer::Resource(const std::string& player, const std::string& resourceId) const {
    std::lock_guard lock(m_stateMutex);
    auto found = m_players.find(player);
    if (found == m_players.end()) return 0;
    // Searches by hand instead of calling Amount, so that looking doesn't add the resource. An
    // unknown player and a missing resource both give 0.
    for (const auto& resource : found->second->Resources)
        if (resource.first == resourceId) return resource.second;
    return 0;
}

std::set<std::string> TestGameServer::ClaimedRewards(const std::string& player, const std::string& seasonId) const {
    std::lock_guard lock(m_stateMutex);
    auto found = m_players.find(player);
    if (found == m_players.end()) return {};
    // Uses find, unlike SeasonPassState, so a test's question adds no empty season.
    auto season = found->second->ClaimedRewards.find(Lower(seasonId));
    return season == found->second->ClaimedRewards.end() ? std::set<std::string>{} : season->second;
}

int32_t TestGameServer::QuestCounter(const std::string& player, const std::string& questId) const {
    std::lock_guard lock(m_stateMutex);
    auto found = m_players.find(player);
    if (found == m_players.end()) return 0;
    auto quest = found->second->Quests.find(Lower(questId));
    return quest == found->second->Quests.end() ? 0 : quest->second.Counter;
}

// The keys are the purchase ids in lower case, whatever case the client sent.
std::map<std::string, int32_t> TestGameServer::Consumptions(const std::string& player) const {
    std::lock_guard lock(m_stateMutex);
    auto found = m_players.find(player);
    return found == m_players.end() ? std::map<std::string, int32_t>{} : found->second->Consumptions;
}

// Pairs of billing id and product id in the order of insertion; a repeated insert adds no second
// pair.
std::vector<std::pair<std::string, std::string>> TestGameServer::Billings(const std::string& player) const {
    std::lock_guard lock(m_stateMutex);
    std::vector<std::pair<std::string, std::string>> billings;
    auto found = m_players.find(player);
    if (found == m_players.end()) return billings;
    for (const auto& billing : found->second->Billings) billings.emplace_back(billing.BillingId, billing.ProductId);
    return billings;
}

std::set<std::string> TestGameServer::EndChestClaims(const std::string& player) const {
    std::lock_guard lock(m_stateMutex);
    auto found = m_players.find(player);
    return found == m_players.end() ? std::set<std::string>{} : found->second->EndChestClaims;
}

// Returns the records as JSON text, "[]" for an unknown family, so callers can parse and loop
// without a check. Handlers call this while Guarded holds the state lock on the same thread, so
// the mutex has to allow its owner to lock it again.
std::string TestGameServer::FamilyItems(const std::string& family) const {
    std::lock_guard lock(m_stateMutex);
    auto found = m_families.find(family);
    return found == m_families.end() ? "[]" : found->second->Items.dump();
}

// A snapshot of players, request lines and unanswered requests as indented JSON. The lines are
// copied first, so a request answered between the two steps can show in the players' state and be
// absent from "Requests".
std::string TestGameServer::StateJson() const {
    // Before the state's lock: a request being answered holds the HTTP server's lock, then this one.
    const std::vector<std::string> lines = m_http.Lines();
    std::lock_guard lock(m_stateMutex);
    Json players = Json::array();
    for (const std::string& token : m_playerOrder) {
        auto found = m_players.find(token);
        if (found == m_players.end()) continue;
        const Player& player = *found->second;
        Json resources = Json::object();
        for (const auto& [id, amount] : player.Resources) resources[id] = amount;
        Json claimed = Json::object();
        for (const auto& [season, ids] : player.ClaimedRewards) claimed[season] = Json(ids);
        Json quests = Json::object();
        for (const auto& [id, quest] : player.Quests)
            quests[id] = Json{{"Counter", quest.Counter}, {"Claimed", quest.Claimed}};
        Json consumptions = Json::object();
        for (const auto& [id, times] : player.Consumptions) consumptions[id] = times;
        Json billings = Json::array();
        for (const auto& billing : player.Billings)
            billings.push_back(Json{{"BillingId", billing.BillingId}, {"ProductId", billing.ProductId}});
        Json signUps = Json::array();
        // The bracket data is kept outside Player, by the same token; a player without any gets an
        // empty array here and an empty object for the scores.
        if (auto ups = m_bracketSignUps.find(token); ups != m_bracketSignUps.end()) signUps = Json(ups->second);
        Json scores = Json::object();
        if (auto runs = m_bracketRunScores.find(token); runs != m_bracketRunScores.end())
            for (const auto& [event, list] : runs->second) scores[event] = Json(list);
        players.push_back(Json{{"Token", token},
                               {"Id", player.Id},
                               {"Resources", resources},
                               {"ClaimedRewards", claimed},
                               {"Quests", quests},
                               {"Consumptions", consumptions},
                               {"Billings", billings},
                               {"EndChestClaims", Json(player.EndChestClaims)},
                               {"BracketSignUps", signUps},
                               {"BracketRunScores", scores}});
    }
    return Json{{"Players", players}, {"Requests", Json(lines)}, {"Unanswered", Json(m_unanswered)}}.dump(2);
}

}  // namespace Brask::Tezra::Testing::Server
