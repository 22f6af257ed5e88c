/*
 * Runs a SceneRoot against a real event bus and a hand-stepped engine loop, and checks when its
 * slingshot hint appears, closes and is stored as shown. The fixture puts the bus and a fake
 * screen provider into the service locator first, because the root is given neither. A test then
 * creates a root, sends run and slingshot events and steps frames. The fake screen turns calls
 * into text lines, which are compared in order. The stored flag lives in PlayerPrefs and is wiped
 * around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/saga/LevelResources.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "game/ports/shell/TutorialScreen.h"
#include "game/run/RunEvents.h"

namespace Brask::Tezra::GameStates {
namespace {

// Records calls as text so one vector comparison checks both their arguments and their order.
// Overrides with an empty body leave no trace, so calling them cannot change a test's result.
struct FakeTutorialScreen final : StartScreen::GUITutorialScreen {
    std::vector<std::string> calls;
    std::function<void()> onClose;
    void Init(bool blockInteraction, bool waitForTweenBeforeClose, float minimumTimeShown, bool useTapArea) override {
        // Bools print as 0 or 1, and the time loses its fraction in the cast: a minimum of 0.5
        // would also read "min 0".
        calls.push_back("init block " + std::to_string(blockInteraction) + " wait " +
                        std::to_string(waitForTweenBeforeClose) + " min " +
                        std::to_string(static_cast<int>(minimumTimeShown)) + " tap " + std::to_string(useTapArea));
    }
    void SetCloseInputType(StartScreen::OutInputType type) override {
        calls.push_back("close input " + std::to_string(static_cast<int>(type)));
    }
    void SetExtraAreaState(bool shown) override { calls.push_back("extra area " + std::to_string(shown)); }
    // Keeps the state, key, x and mask; the transform, the float, y and z are not recorded. State
    // 2, x 220 and mask 256 give "ziv 2 Tutorial-ZIV-S8 220 256".
    void PlaceZivAtTransformState(Engine::Transform*, float, StartScreen::PointerAnimationState state,
                                  const std::string& textKey, Engine::Vector3 positions, int32_t mask) override {
        calls.push_back("ziv " + std::to_string(static_cast<int>(state)) + " " + textKey + " " +
                        std::to_string(static_cast<int>(positions.x)) + " " + std::to_string(mask));
    }
    void SetWidgetAnchor(float, float) override {}
    void SetTopLabelState(bool, const std::string&) override {}
    void SetLabelState(bool) override {}
    void SetPause(std::function<void()>) override {}
    // Keeps the latest callback, so a test can run it directly, as when the hint closes by its own
    // input.
    void SetClose(std::function<void()> close) override { onClose = std::move(close); }
    // Logs before running the callback, so "close button" stands ahead of whatever the callback
    // records.
    void CloseButton_Click() override {
        calls.push_back("close button");
        if (onClose) onClose();
    }
    void HighlightElement(StartScreen::TutorialHighlightType, Engine::GameObject*, float,
                          Engine::GameObject*) override {}
    void AllowCloseTutorialAfterUserTap(bool) override {}
    void SetExited(std::function<void()>) override {}
    void CloseAfterTween() override {}
    void Destroy() override {}
    bool IsDestroyed() const override { return false; }
    void SetSpellSelect(bool) override {}
    void PlacePointerAt(Engine::Transform*, float, StartScreen::PointerAnimationState, float) override {}
};

// Finds nothing in the scene, so a screen has to come from CreateUnderUIRoot. That hands out the
// same screen each time: calls pile up in one list, and created tells how often one was asked for.
struct SceneRootTestsFakeProvider final : StartScreen::ITutorialScreenProvider {
    std::shared_ptr<FakeTutorialScreen> screen = std::make_shared<FakeTutorialScreen>();
    int created = 0;
    std::shared_ptr<StartScreen::GUITutorialScreen> FindInScene() override { return nullptr; }
    std::shared_ptr<StartScreen::GUITutorialScreen> CreateUnderUIRoot() override {
        ++created;
        return screen;
    }
};

class SceneRootTests : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        ServiceLocator<IEventManager>::SetService(bus);
        ServiceLocator<StartScreen::ITutorialScreenProvider>::SetService(provider);
        // Registered before any root exists, or the announcement would be missed. This handler
        // stays on the bus, which is why the handler counts below expect 1 and not 0.
        bus->RegisterHandler<SceneRootLoadedEventArgs>(
            [this](const SceneRootLoadedEventArgs& loaded) { announced.push_back(loaded.SceneRoot); });
    }
    void TearDown() override {
        ServiceLocator<IEventManager>::SetService(nullptr);
        ServiceLocator<StartScreen::ITutorialScreenProvider>::SetService(nullptr);
        Engine::PlayerPrefs::DeleteAll();
    }

    // The root announces itself while the component is being added, so announced is already filled
    // when this returns.
    SceneRoot* CreateRoot() { return Engine::GameObject::Create("Scene")->AddComponent<SceneRoot>(); }
    void StartRun(const std::string& levelName) {
        auto info = std::make_shared<Run::StartRunInfo>();
        info->LevelDefinition = std::make_shared<Saga::LevelDefinition>();
        info->LevelDefinition->Name = levelName;
        bus->Send(Run::RunStartedEventArgs{info});
    }
    // Each step is 0.1 s of game time, so Frames(9) stays just below one second and Frames(12)
    // goes past it.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(0.1);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    std::shared_ptr<SceneRootTestsFakeProvider> provider = std::make_shared<SceneRootTestsFakeProvider>();
    std::vector<SceneRoot*> announced;
};

TEST_F(SceneRootTests, ARootAfterTheHintWasShownOnlyAnnouncesItself) {
    // Stored before the root is created, so the root meets the flag from its very start.
    Engine::PlayerPrefs::SetInt(SceneRoot::kHintShownKey, 1);
    SceneRoot* root = CreateRoot();
    EXPECT_EQ(announced, std::vector<SceneRoot*>{root});
    StartRun("Level001");
    EXPECT_EQ(provider->created, 0);
    EXPECT_EQ(bus->GetDebugInfoCount(), 1u);  // the test's own handler
}

TEST_F(SceneRootTests, TheHintShowsOnTheFirstLevelsRunAndClosesASecondAfterTheSlingshotActivates) {
    SceneRoot* root = CreateRoot();
    EXPECT_EQ(announced, std::vector<SceneRoot*>{root});
    // Another level's run opens nothing and does not use up the hint: the Level001 run that
    // follows still shows it.
    StartRun("Level002");
    EXPECT_EQ(provider->created, 0);

    StartRun("Level001");
    ASSERT_EQ(provider->created, 1);
    EXPECT_EQ(provider->screen->calls, (std::vector<std::string>{"init block 0 wait 1 min 0 tap 0", "close input 33",
                                                                 "extra area 1", "ziv 2 Tutorial-ZIV-S8 220 256"}));
    StartRun("Level001");  // no longer listening
    EXPECT_EQ(provider->created, 1);

    provider->screen->calls.clear();
    bus->Send(Run::ActivateSlingshotEventArgs{});
    // A second activation must not close the hint twice; the list checked below holds a single
    // "close button".
    bus->Send(Run::ActivateSlingshotEventArgs{});
    Frames(9);  // 0.9 s of game time
    EXPECT_TRUE(provider->screen->calls.empty());
    // The flag is still 0 while the hint is up, so it is stored on closing and not on showing.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SceneRoot::kHintShownKey), 0);
    // Brings the total to 1.1 s, clearly past the one-second delay, so rounding in the summed 0.1
    // steps cannot decide the result.
    Frames(2);
    EXPECT_EQ(provider->screen->calls, (std::vector<std::string>{"close button", "extra area 0"}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SceneRoot::kHintShownKey), 1);
}

TEST_F(SceneRootTests, ClosingTheHintByItsOwnInputStoresItAndTheSlingshotClosesNothing) {
    CreateRoot();
    StartRun("Level001");
    provider->screen->calls.clear();
    // Skips CloseButton_Click, so no "close button" is logged. The callback alone must store the
    // flag and switch off the extra area.
    provider->screen->onClose();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SceneRoot::kHintShownKey), 1);
    bus->Send(Run::ActivateSlingshotEventArgs{});
    Frames(12);
    EXPECT_EQ(provider->screen->calls, std::vector<std::string>{"extra area 0"});
}

TEST_F(SceneRootTests, ADestroyedRootLeavesNoHandlerOnTheBus) {
    SceneRoot* root = CreateRoot();
    StartRun("Level001");
    // Destroyed at once, with the hint still open, so the count can be checked without stepping a
    // frame. The one handler left is the fixture's.
    Engine::Object::DestroyImmediate(root->GameObject());
    EXPECT_EQ(bus->GetDebugInfoCount(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
