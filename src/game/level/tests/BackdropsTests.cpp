#include <gtest/gtest.h>

#include <filesystem>

#include "engine/EngineLoop.h"
#include "engine/Resources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/AssetPathFinder.h"
#include "game/level/Backdrops.h"
#include "game/level/LevelDefinitions.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Level {
namespace {

class BackdropsTest : public ::testing::Test {
protected:
    BackdropsTest()
        : m_root(std::filesystem::temp_directory_path() / ("tezra-backdrops-" + Runtime::Guid::NewGuid().ToString())) {
        std::filesystem::create_directories(m_root / "Backdrops");
        Engine::Resources::SetRoot(m_root.string());
        Runtime::File::WriteAllText((m_root / "Backdrops/Sky.json").string(), R"({"name": "Sky"})");
        Runtime::File::WriteAllText((m_root / "Backdrops/Hills.json").string(),
                                    R"({"name": "Hills", "children": [{"name": "Far", "position": [800, 0, 0],
                "components": [{"type": "MeshRenderer"}]}]})");
        Engine::ComponentRegistry::Register<Engine::MeshRenderer>("MeshRenderer");
        finder.AddGuidsForBundle("test",
                                 "sky:Backdrops/Sky.json:Sky\nhills:Backdrops/Hills.json:Background\n"
                                 "gone:Backdrops/Missing.json:Sky");
        root = Engine::GameObject::Create("Root");
    }
    ~BackdropsTest() override {
        Engine::Resources::SetRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (int32_t i = 0; i < root->Transform()->ChildCount(); ++i) {
            names.push_back(root->Transform()->GetChild(i)->GameObject()->Name());
        }
        return names;
    }

    std::filesystem::path m_root;
    Engine::EngineLoop loop;
    AssetPathFinder finder;
    Engine::GameObject* root = nullptr;
};

TEST_F(BackdropsTest, TheSkyFallsBackToTheChaptersDefault) {
    ChapterDefinition chapter;
    LevelDefinition level;
    SkyLoader::Load(finder, chapter, level, *root);
    EXPECT_TRUE(ChildNames().empty());
    chapter.DefaultSkyGUID = "sky";
    SkyLoader::Load(finder, chapter, level, *root);
    EXPECT_EQ(ChildNames(), std::vector<std::string>{"Sky"});
    level.m_skyGUID = "gone";
    try {
        SkyLoader::Load(finder, chapter, level, *root);
        FAIL() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Failed to load custom sky Backdrops/Missing.json");
    }
}

TEST_F(BackdropsTest, TheBackgroundIsRepeatedForTheRooms) {
    BackgroundLoader::Load(finder, "", *root, 3);
    EXPECT_TRUE(ChildNames().empty());
    BackgroundLoader::Load(finder, "hills", *root, 3);
    ASSERT_EQ(root->Transform()->ChildCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(root->Transform()->GetChild(i)->LocalPosition(), Engine::Vector3(300.0f * i, 0.0f, 0.0f));
    }
    EXPECT_THROW(BackgroundLoader::Load(finder, "unknown", *root, 1), Runtime::InvalidOperationException);
}

}  // namespace
}  // namespace Brask::Tezra::Level
