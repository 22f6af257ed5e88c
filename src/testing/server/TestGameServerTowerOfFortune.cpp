/*
 * Reads a JSON file from the tower-of-fortune folder, checks that its root is an object and
 * returns it as compact text; an unreadable file or another kind of root throws
 * std::runtime_error.
 */
#include "testing/server/TestGameServerTowerOfFortune.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Brask::Tezra::Testing::Server {

std::string TowerOfFortuneMasterConfiguration(const std::string& file, const std::string& contentFolder) {
    const std::filesystem::path path = std::filesystem::path(contentFolder) / "tower-of-fortune" / file;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    // ordered_json keeps the sections in the file's order; malformed text throws the library's own
    // parse_error here.
    const nlohmann::ordered_json configuration = nlohmann::ordered_json::parse(text.str());
    if (!configuration.is_object()) throw std::runtime_error(path.string() + " is not a master configuration");
    return configuration.dump();
}

}  // namespace Brask::Tezra::Testing::Server
