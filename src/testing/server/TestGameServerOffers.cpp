/*
 * Turns JSON files from the content folder's offers directory into what a test needs: a
 * configuration text for the client, or a profile merged into the server's own startup answers.
 */
#include "testing/server/TestGameServerOffers.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace Brask::Tezra::Testing::Server {

namespace {

nlohmann::ordered_json ReadOfferContent(const std::string& contentFolder, const std::string& file) {
    const std::filesystem::path path = std::filesystem::path(contentFolder) / "offers" / file;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return nlohmann::ordered_json::parse(text.str());
}

}  // namespace

std::string OfferMasterConfiguration(const std::string& offerFile, const std::string& contentFolder) {
    return nlohmann::ordered_json{{"OfferData", ReadOfferContent(contentFolder, offerFile)}}.dump();
}

void ServePrivateProfile(TestGameServer& server, const std::string& profileFile, const std::string& contentFolder) {
    // Read once, here: a missing or malformed file throws during the test's set-up, and later
    // edits to it do not show.
    const std::string profile = ReadOfferContent(contentFolder, profileFile).dump();
    LoopbackHttpServer& http = server.Http();
    http.Intercept("POST /game/6/sessions/startup",
                   [&http, profile](const HttpRequest& request) -> std::optional<HttpAnswer> {
                       // The regular endpoint answers first, so its other members stay and only
                       // PlayerProfile is added or replaced.
                       HttpAnswer answer = http.EndpointAnswer(request);
                       // Any other status passes through unchanged, its body never parsed.
                       if (answer.Status != 200) return answer;
                       nlohmann::ordered_json body = nlohmann::ordered_json::parse(answer.Body);
                       body["PlayerProfile"] = nlohmann::ordered_json::parse(profile);
                       answer.Body = body.dump();
                       return answer;
                   });
}

}  // namespace Brask::Tezra::Testing::Server
