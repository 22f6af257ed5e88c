// The terrains the tests' game server names in its events' run settings are terrains of the
// shipped themes: an unknown one is not an error for the client, which quietly draws another
// terrain of the theme instead, so a walk over such an event would not play what its content says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tezra/BuildPaths.h"
#include "testing/server/TestGameServer.h"

namespace {

// Every "TerrainId" under `json`, also inside texts that hold JSON (an event's "Data").
void CollectTerrainIds(const nlohmann::json& json, std::vector<std::string>& ids) {
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if (key == "TerrainId" && value.is_string()) ids.push_back(value.get<std::string>());
            else CollectTerrainIds(value, ids);
        }
    } else if (json.is_array()) {
        for (const auto& value : json) CollectTerrainIds(value, ids);
    } else if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        if (text.empty() || (text.front() != '{' && text.front() != '[')) return;
        const nlohmann::json inner = nlohmann::json::parse(text, nullptr, false);
        if (!inner.is_discarded()) CollectTerrainIds(inner, ids);
    }
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(TestServerEventTerrainsTests, EveryTerrainAnEventOfTheTestServerNamesIsATerrainOfAShippedTheme) {
    const nlohmann::json themes = ReadJson(std::filesystem::path(TEZRA_SOURCE_DIR) /
                                           "assets/ReferenceFiles/Levels/ThemeDefinitionCollection.json");
    ASSERT_TRUE(themes.contains("Themes"));
    std::set<std::string> known;
    for (const auto& theme : themes.at("Themes"))
        for (const char* list : {"Terrains", "BossTerrains", "TutorialTerrains", "ExtraTerrains"})
            if (theme.contains(list))
                for (const auto& terrain : theme.at(list)) known.insert(terrain.at("TerrainId").get<std::string>());
    ASSERT_FALSE(known.empty());

    const std::filesystem::path events =
        std::filesystem::path(Brask::Tezra::Testing::Server::TestGameServer::DefaultContentFolder()) / "events";
    size_t named = 0;
    for (const auto& entry : std::filesystem::directory_iterator(events)) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json event = ReadJson(entry.path());
        ASSERT_FALSE(event.is_discarded()) << entry.path();
        std::vector<std::string> ids;
        CollectTerrainIds(event, ids);
        for (const std::string& id : ids) {
            ++named;
            EXPECT_TRUE(known.count(id)) << entry.path().filename() << " names the terrain \"" << id
                                         << "\", which no shipped theme has";
        }
    }
    EXPECT_GT(named, 0u) << "the boss floors name their terrains";
}

}  // namespace
