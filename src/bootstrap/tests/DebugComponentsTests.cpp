/*
 * Builds debug objects, steps frames and checks which of them live on, which request handlers
 * reach a server and which scene gets loaded. The first test starts from JSON text, the second
 * feeds a handler queue before and after a server is set, and the last two press the level button
 * through the immediate-mode GUI. Drawn and pressed buttons are static state, so the fixture
 * clears them on both sides of a test. A press is picked up by the next OnGUI call and its result
 * is checked after a frame, hence the order press, OnGUI, Frame.
 */
#include "bootstrap/debug/ChangeLevelGUI.h"
#include "bootstrap/debug/DebugComponents.h"
#include "bootstrap/debug/DebugHttpServer.h"
#include "bootstrap/debug/HttpServerContainer.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "bootstrap/ports/engine/ImmediateGui.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Brask::Tezra::Bootstrap {
namespace {

// The description is the handler's whole identity here, so a test can tell which of two handlers
// queued under one path got through.
class NamedHandler final : public IHttpRequestHandler {
public:
    explicit NamedHandler(std::string name) : m_name(std::move(name)) {}
    std::string Description() const override { return m_name; }

private:
    std::string m_name;
};

// Keeps the path and description as text in order of arrival and accepts a path twice, so what the
// container filters out is the container's own doing.
class RecordingServer final : public IHttpServer {
public:
    void AddRequestHandler(const std::string& path, std::shared_ptr<IHttpRequestHandler> handler) override {
        added.emplace_back(path, handler->Description());
    }
    std::vector<std::pair<std::string, std::string>> added;
};

class DebugComponentsTests : public ClientCommonsTests::FrameTest {
protected:
    DebugComponentsTests() { Engine::ImmediateGui::Clear(); }
    ~DebugComponentsTests() override { Engine::ImmediateGui::Clear(); }
};

// The server pieces sit on child objects of their own, so their removal shows as a child count of
// 0 while the root and its menu stay.
TEST_F(DebugComponentsTests, SceneRunsWithoutTheHttpServerPiecesAfterItsFirstFrame) {
    RegisterDebugSceneComponents();
    auto* root = Engine::Templates::InstantiateText(R"({"name": "Debug", "components": [
            {"type": "DebugMenu"}, {"type": "DebugMenuNew"}, {"type": "DebugInput"}, {"type": "IngameConsole"},
            {"type": "ChangeLevelGUI", "fields": {"m_levelName": "Map"}}],
        "children": [
            {"name": "Server", "components": [{"type": "DebugHttpServer"}]},
            {"name": "Container", "components": [{"type": "HttpServerContainer", "fields": {"m_port": 9000}}]}]})",
                                                    "Debug");
    ASSERT_NE(root, nullptr);
    // Refs are taken before the first frame because a raw pointer cannot be tested once its object
    // is destroyed, whereas a Ref then reads as false.
    Engine::Ref<Engine::GameObject> debug(root);
    Engine::Ref<DebugHttpServer> server(root->GetComponentInChildren<DebugHttpServer>());
    Engine::Ref<HttpServerContainer> container(root->GetComponentInChildren<HttpServerContainer>());
    ASSERT_TRUE(server);
    ASSERT_TRUE(container);
    // 9000 comes from the JSON field; a container added without it has 8081, as the next test
    // shows.
    EXPECT_EQ(container->Port(), 9000);
    EXPECT_EQ(root->GetComponent<ChangeLevelGUI>()->LevelName(), "Map");

    Frame();
    EXPECT_FALSE(server);
    EXPECT_FALSE(container);
    ASSERT_TRUE(debug);
    EXPECT_EQ(debug->Transform()->ChildCount(), 0);
    EXPECT_NE(debug->GetComponent<DebugMenuNew>(), nullptr);
    // Further frames with an empty log show that nothing left in the scene still reaches for the
    // removed pieces.
    Frames(3);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DebugComponentsTests, HandlersQueueByPathUntilThereIsAServer) {
    auto* container = MakeHost()->GameObject()->AddComponent<HttpServerContainer>();
    EXPECT_EQ(container->Port(), 8081);
    container->QueueRequestHandler("/state", std::make_shared<NamedHandler>("state"));
    container->QueueRequestHandler("/log", std::make_shared<NamedHandler>("log"));
    container->QueueRequestHandler("/state", std::make_shared<NamedHandler>("second state"));
    EXPECT_EQ(container->QueuedRequestHandlerCount(), 2u);
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Warning,
                     "Tried to add a duplicate request handler (/state, second state) to the queue. Ignoring."));

    // Without a server this must leave both handlers queued; dropping them here would lose them
    // for the server set later.
    container->ProcessQueuedRequestHandlers();
    EXPECT_EQ(container->QueuedRequestHandlerCount(), 2u);

    auto server = std::make_shared<RecordingServer>();
    container->SetServer(server);
    container->ProcessQueuedRequestHandlers();
    using Added = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(server->added, (Added{{"/state", "state"}, {"/log", "log"}}));
    EXPECT_EQ(container->QueuedRequestHandlerCount(), 0u);

    // With a server in place the handler goes straight to it, with no processing call. The path
    // "/state" is accepted again now that the queue is empty.
    container->QueueRequestHandler("/state", std::make_shared<NamedHandler>("live"));
    EXPECT_EQ(server->added.back(), (std::pair<std::string, std::string>{"/state", "live"}));
    EXPECT_EQ(container->QueuedRequestHandlerCount(), 0u);
}

TEST_F(DebugComponentsTests, ChangeLevelButtonRemovesTheAudioManagerAndLoadsTheScene) {
    std::vector<std::string> built;
    // The scene builders hold the vector by reference and run during a frame, so it must outlive
    // the frames below.
    Engine::SceneManager::RegisterScene("Map", [&built](Engine::Scene) { built.push_back("Map"); });
    Engine::SceneManager::RegisterScene("Arena", [&built](Engine::Scene) { built.push_back("Arena"); });
    Engine::Screen::SetResolution(1280, 720);
    Engine::Ref<Brask::Tezra::Audio::AudioManager> audio(
        Engine::GameObject::Create("Audio")->AddComponent<Brask::Tezra::Audio::NullAudioManager>());
    auto* changer = MakeHost("Changer")->GameObject()->AddComponent<ChangeLevelGUI>();
    changer->SetLevelName("Map");

    changer->OnGUI();
    ASSERT_EQ(Engine::ImmediateGui::DrawnButtons().size(), 1u);
    // The button is 200 wide and ends at the right screen edge: 1280 - 200 = 1080.
    EXPECT_EQ(Engine::ImmediateGui::DrawnButtons()[0].position, Engine::Rect(1080.0f, 0.0f, 200.0f, 100.0f));
    EXPECT_EQ(Engine::ImmediateGui::DrawnButtons()[0].text, "Change level");
    // A frame after drawing without a press shows that drawing alone neither removes the audio
    // manager nor loads a scene.
    Frame();
    EXPECT_TRUE(audio);
    EXPECT_TRUE(built.empty());

    Engine::ImmediateGui::PressButton("Change level");
    changer->OnGUI();
    Frame();
    EXPECT_FALSE(audio);
    EXPECT_EQ(built, (std::vector<std::string>{"Map"}));
    // The resolution is static and would carry over into later tests.
    Engine::Screen::SetResolution(1920, 1080);
}

TEST_F(DebugComponentsTests, ChangeLevelWithoutANameLoadsByBuildIndexAndNeedsNoAudioManager) {
    std::vector<std::string> built;
    Engine::SceneManager::RegisterScene("Map", [&built](Engine::Scene) { built.push_back("Map"); });
    Engine::SceneManager::RegisterScene("Arena", [&built](Engine::Scene) { built.push_back("Arena"); });
    auto* changer = MakeHost("Changer")->GameObject()->AddComponent<ChangeLevelGUI>();
    // No level name is set, so the index decides. It follows the order of registration from 0: Map
    // is 0 and Arena is 1.
    changer->SetLevelIndex(1);

    Engine::ImmediateGui::PressButton(ChangeLevelGUI::ButtonText);
    changer->OnGUI();
    Frame();
    EXPECT_EQ(built, (std::vector<std::string>{"Arena"}));
}

}  // namespace
}  // namespace Brask::Tezra::Bootstrap
