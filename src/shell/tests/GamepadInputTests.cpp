/*
 * Checks how gamepad events turn into actions, from the event values up to the menu. OutInput
 * keeps a static stack of opened panels and an exit flag that decide who owns the keys; GameLife
 * answers the power key with the exit popup or a quit; MenuRoot steers the level selection and the
 * camera on the world map. Tests send an event and read the effect from the fakes or the scene
 * straight away, mostly without stepping a frame. The register is static, so the fixtures reset it
 * before and after a test, along with the services they put into the locator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Camera.h"
#include "engine/ui/widgets/Localization.h"
#include "saga/ports/shell/MapMenuNavigation.h"
#include "shell/app/GamepadInput.h"
#include "shell/map_menu/StartLevelAction.h"
#include "shell/tests/ShellFakes.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIExitApplicationPopup.h"
#include "ui/testing/FakeUICore.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra {
namespace {

using StartScreen::OnOutInputEvent;
using StartScreen::OutInput;
using StartScreen::OutInputType;

TEST(OutInputTypeTest, ValuesFollowButtonAndKindAndTheDirectionPressesComeLast) {
    // The numbers themselves are pinned, so adding or moving an enumerator ahead of one of these
    // shifts its value and fails here.
    EXPECT_EQ(static_cast<int32_t>(OutInputType::InputShortPressStart), 33);
    EXPECT_EQ(static_cast<int32_t>(OutInputType::InputPressPowerUp), 44);
    EXPECT_EQ(static_cast<int32_t>(OutInputType::InputPressRight), 48);
    EXPECT_EQ(static_cast<int32_t>(OutInputType::InputHoldPressY), 7);
    EXPECT_EQ(StartScreen::ToString(OutInputType::InputPressUpUp), "InputPressUpUp");
    EXPECT_EQ(StartScreen::ToString(OutInputType::InputLongPressSelect), "InputLongPressSelect");

    const OnOutInputEvent& first = OnOutInputEvent::CreatePressEvent(OutInputType::InputShortPressB);
    EXPECT_EQ(first.inputType, OutInputType::InputShortPressB);
    // Addresses are compared, not contents: two requests for the same type give the same event
    // object. The reference taken for B above also stays valid, and still names B's event, after
    // A's has been requested.
    EXPECT_EQ(&OnOutInputEvent::CreatePressEvent(OutInputType::InputShortPressA).inputType,
              &OnOutInputEvent::CreatePressEvent(OutInputType::InputShortPressA).inputType);
    EXPECT_EQ(&OnOutInputEvent::CreatePressEvent(OutInputType::InputShortPressB), &first);
}

class OutInputRegisterTest : public ::testing::Test {
protected:
    OutInputRegisterTest() { OutInput::ResetForTests(); }
    ~OutInputRegisterTest() override { OutInput::ResetForTests(); }
    // Puts a panel on top of the stack, the back of the vector being the top. The entry is a
    // handle to the object and does not keep it alive, so an object can be destroyed while its
    // entry remains.
    Engine::GameObject* Push(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        OutInput::PopUpStack.emplace_back(object);
        return object;
    }
    Engine::EngineLoop loop;
};

TEST_F(OutInputRegisterTest, DestroyedEntriesAreDroppedFromTheTopAndTheExitPopupOwnsTheKeys) {
    Engine::GameObject* below = Push("Below");
    Engine::GameObject* destroyed = Push("Gone");
    Engine::Object::DestroyImmediate(destroyed);
    Engine::GameObject* panel = nullptr;
    // Looking for the open panel is what cleans up the stack: the dead entry on top is removed and
    // the search goes on to the one beneath, which takes the size from two to one.
    ASSERT_TRUE(OutInput::TryGetOpenedPanel(panel));
    EXPECT_EQ(panel, below);
    EXPECT_EQ(OutInput::PopUpStack.size(), 1u);
    EXPECT_TRUE(OutInput::GetIsPop(below));

    Engine::Object::DestroyImmediate(below);
    EXPECT_FALSE(OutInput::GetHasOpenedPanel());
    EXPECT_TRUE(OutInput::PopUpStack.empty());

    OutInput::isExit = true;
    // With the exit flag set the answer is true even for an empty stack, and the panel is null, so
    // a caller has to test the pointer before using it.
    EXPECT_TRUE(OutInput::TryGetOpenedPanel(panel));
    EXPECT_EQ(panel, nullptr);
    // The null panel reported above does not count as the open popup when it is asked for by
    // pointer.
    EXPECT_FALSE(OutInput::GetIsPop(nullptr));
}

TEST_F(OutInputRegisterTest, KeepingOnlySelfLeavesTheExitPopupsInOrder) {
    Engine::GameObject* exitA = Push(OutInput::ExitPopupName);
    Push("Shop");
    Engine::GameObject* exitB = Push(OutInput::ExitPopupName);
    Push("Other");
    EXPECT_TRUE(OutInput::isExitShow());
    // Entries are chosen by the object's name, so of the four the two exit popups stay, in the
    // order in which they were pushed.
    OutInput::KeepOnlySelfInStack();
    ASSERT_EQ(OutInput::PopUpStack.size(), 2u);
    EXPECT_EQ(OutInput::PopUpStack[0].Get(), exitA);
    EXPECT_EQ(OutInput::PopUpStack[1].Get(), exitB);
    // Running it again on a stack of nothing but exit popups is harmless. Once both objects are
    // destroyed, their entries no longer count as an exit popup on show.
    OutInput::KeepOnlySelfInStack();
    Engine::Object::DestroyImmediate(exitA);
    Engine::Object::DestroyImmediate(exitB);
    EXPECT_FALSE(OutInput::isExitShow());
}

// The register keeps no language of its own: the localisation's start-up shows Simplified Chinese on
// every device, an English or a Traditional Chinese one too.
TEST_F(OutInputRegisterTest, StartingKeepsTheLanguageTheLocalisationChose) {
    for (Engine::SystemLanguage system :
         {Engine::SystemLanguage::English, Engine::SystemLanguage::ChineseTraditional}) {
        Engine::Application::SetSystemLanguage(system);
        // The language is chosen anew on each pass, after the device's language, so the second
        // pass does not rest on what the first one left behind.
        Engine::Widgets::Localization::SetLanguage("Simplified Chinese");
        Engine::GameObject* object = Engine::GameObject::Create("OutInput");
        object->AddComponent<OutInput>();
        // One frame gives the component the chance to run its start-up code, the point at which it
        // could have changed the language.
        loop.Step(0.02);
        EXPECT_EQ(Engine::Widgets::Localization::Language(), "Simplified Chinese");
        Engine::Object::DestroyImmediate(object);
    }
    // The device language was overridden for the whole process, so it is given back for the tests
    // that follow.
    Engine::Application::ResetSystemLanguage();
}

// ---- GameLife ----

class GameLifeTest : public UI::Tests::UICoreTest {
protected:
    // The core is initialised and registered before GameLife is created, so it is in place for
    // whatever the component looks up as it starts.
    GameLifeTest() {
        OutInput::ResetForTests();
        core->Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
        life = MakeWith<GameLife>("GameLife");
    }
    ~GameLifeTest() override {
        // GameLife goes first, so it no longer exists when the core is taken out of the locator.
        // The quit request is global state and would otherwise still be set in a later test.
        Engine::Object::DestroyImmediate(life->GameObject());
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        Engine::Application::ClearQuitRequest();
        OutInput::ResetForTests();
    }
    void Press(OutInputType type) { events->Send(OnOutInputEvent::CreatePressEvent(type)); }
    int ExitPopups() const {
        return static_cast<int>(Engine::Object::FindObjectsOfType<UI::GUIExitApplicationPopup>(true).size());
    }

    // Declared before `core`, whose initialiser uses it.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(coordinator, nullptr);
    GameLife* life = nullptr;
};

TEST_F(GameLifeTest, APowerShortPressOpensOneExitPopupAndAHoldQuits) {
    Press(OutInputType::InputShortPressPower);
    // The flag and the popup are checked without stepping a frame, so the event is handled inside
    // Send.
    EXPECT_TRUE(OutInput::isExit);
    EXPECT_EQ(ExitPopups(), 1);
    Press(OutInputType::InputShortPressPower);
    EXPECT_EQ(ExitPopups(), 1) << "an open exit popup is not opened again";
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    // The hold is sent while the exit popup is open: the popup stops a second one from opening but
    // does not stop the quit.
    Press(OutInputType::InputHoldPressPower);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

TEST_F(GameLifeTest, NoExitPopupOpensWhileTheLoadingScreenShows) {
    // The fake replaces the core after GameLife has been created, so the press has to look up the
    // current core and not one remembered from the start. The fixture's destructor clears the
    // entry.
    auto fake = std::make_shared<UI::Testing::FakeUICore>();
    fake->loadingScreenShowing = true;
    ::ServiceLocator<UI::IUICore>::SetService(fake);
    Press(OutInputType::InputShortPressPower);
    EXPECT_FALSE(OutInput::isExit);
    EXPECT_EQ(ExitPopups(), 0);
}

// ---- MenuRoot ----

class FakeWorldMap final : public Saga::WorldMapNavigation {
public:
    std::optional<int32_t> CurrentLevelNumber() override { return current; }
    int32_t LevelPointCount() override { return static_cast<int32_t>(unlocked.size()); }
    // Indices count from 0 while level numbers count from 1, so level 2 is index 1. The `at`
    // access throws for an index outside the map, which turns a step too far into a visible
    // failure.
    bool IsLevelPointUnlocked(int32_t index) override { return unlocked.at(static_cast<size_t>(index)); }
    void ClickLevelPod(int32_t index) override { clicked.push_back(index); }
    // The level number becomes the x coordinate, so the x that the camera fake records tells which
    // level it was sent to.
    std::optional<Engine::Vector3> LevelPointPosition(int32_t levelNumber) override {
        return Engine::Vector3(static_cast<float>(levelNumber), 0.0f, 0.0f);
    }
    void ToggleTutorialScreenElements(bool active) override { toggled.push_back(active); }

    std::optional<int32_t> current = 1;
    // Four levels, the last one locked, with the player starting on the first.
    std::vector<bool> unlocked = {true, true, true, false};
    std::vector<int32_t> clicked;
    std::vector<bool> toggled;
};

class FakeCamera final : public Saga::ChapterCameraMovement {
public:
    // Each move becomes a short text, with the directions cut to whole numbers: a held left is
    // "-1,0 hold". Moves to a point are kept apart in `points`, so the two kinds can be checked
    // separately.
    void NewCameraMove(float x, float y, bool hold) override {
        moves.push_back(std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) +
                        (hold ? " hold" : ""));
    }
    void NewCameraMovePoint(Engine::Vector3 position, bool) override { points.push_back(position.x); }
    std::vector<std::string> moves;
    std::vector<float> points;
};

class FakeStartLevel final : public StartScreen::IStartLevelAction {
public:
    // Counts the press and starts nothing: the callback is dropped and there is no operation to
    // wait for.
    std::shared_ptr<UI::UIOperation> OnStartLevelPressed(std::function<void()>) override {
        ++presses;
        return nullptr;
    }
    int presses = 0;
};

class MenuRootTest : public EngineTests::EngineTest {
protected:
    // The services, the map and the camera are in place before the menu is created. The map is
    // made under the agreed scene object name and the camera with its tag, so that they can be
    // found by these.
    MenuRootTest() {
        OutInput::ResetForTests();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<StartScreen::IStartLevelAction>::SetService(startLevel);
        map = MakeWith<FakeWorldMap>(Saga::WorldMapNavigation::SceneObjectName);
        Engine::GameObject* cameraObject = Make("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Engine::Camera>();
        camera = cameraObject->AddComponent<FakeCamera>();
        menu = MakeWith<MenuRoot>("MenuRoot");
        // Has to come after the menu is made, because a new menu sets the flag back to false and
        // would then ignore the keys.
        MenuRoot::isStartButtonAnimFinish = true;  // the start button has shown
    }
    ~MenuRootTest() override {
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<StartScreen::IStartLevelAction>::SetService(nullptr);
        // The tutorial step is written to the player preferences, which outlast the fixture, so it
        // is removed for the next test.
        Engine::PlayerPrefs::DeleteKey(MenuRoot::WorldMapTutorialKey);
        OutInput::ResetForTests();
    }
    void Press(OutInputType type) { events->Send(OnOutInputEvent::CreatePressEvent(type)); }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<FakeStartLevel> startLevel = std::make_shared<FakeStartLevel>();
    FakeWorldMap* map = nullptr;
    FakeCamera* camera = nullptr;
    MenuRoot* menu = nullptr;
};

TEST_F(MenuRootTest, KeysBeforeTheStartButtonHasShownAreLoggedAndIgnored) {
    // Replacing the menu undoes the flag set by the fixture and brings back the state in which the
    // start button is still animating.
    Engine::Object::DestroyImmediate(menu->GameObject());
    menu = MakeWith<MenuRoot>("MenuRoot");
    EXPECT_FALSE(MenuRoot::isStartButtonAnimFinish) << "a new menu waits for its start button again";
    Press(OutInputType::InputShortPressA);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[Level Enter]: Start Button Animating: InputShortPressA"));
    EXPECT_EQ(startLevel->presses, 0);
}

TEST_F(MenuRootTest, AnOpenPanelOwnsTheKeysUntilItIsDestroyed) {
    Engine::GameObject* popup = Make("ShopPopup");
    OutInput::PopUpStack.emplace_back(popup);
    Press(OutInputType::InputShortPressA);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log,
                             "[Level Enter]: Has Opened Popup Panel: ShopPopup, KeyEvent:InputShortPressA"));
    EXPECT_EQ(startLevel->presses, 0);

    Engine::Object::DestroyImmediate(popup);
    Press(OutInputType::InputShortPressA);
    EXPECT_EQ(startLevel->presses, 1) << "a destroyed entry is skipped";

    // The exit flag blocks the keys with no panel on the stack. There is no object to take a name
    // from, so the log gives the fixed name ExitApplicationPanel.
    OutInput::isExit = true;
    Press(OutInputType::InputShortPressA);
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Log, "Has Opened Popup Panel: ExitApplicationPanel, KeyEvent:InputShortPressA"));
    EXPECT_EQ(startLevel->presses, 1);
}

TEST_F(MenuRootTest, LevelStepsStayWithinTheMapAndItsUnlockedLevels) {
    Press(OutInputType::InputShortPressLeft);  // at level 1
    EXPECT_TRUE(map->clicked.empty());

    Press(OutInputType::InputShortPressRight);
    // From level 1 the step goes to level 2, which is index 1, and the camera is sent to x = 2.
    // The fake does not move the player, so the tests below set `current` themselves.
    EXPECT_EQ(map->clicked, (std::vector<int32_t>{1}));
    EXPECT_EQ(camera->points, (std::vector<float>{2.0f})) << "the camera goes to level 2";

    // From level 3 the next level is 4, index 3, which is locked, so the count of clicks stays at
    // one.
    map->current = 3;
    Press(OutInputType::InputHoldPressRight);  // level 4 is locked
    EXPECT_EQ(map->clicked.size(), 1u);

    // With all four levels unlocked, the end of the map is the only thing left to stop the step:
    // index 4 does not exist.
    map->current = 4;
    map->unlocked = {true, true, true, true};
    Press(OutInputType::InputShortPressRight);  // the last level
    EXPECT_EQ(map->clicked.size(), 1u);

    map->current = std::nullopt;
    Press(OutInputType::InputShortPressLeft);
    EXPECT_EQ(map->clicked.size(), 1u);
    Engine::Object::DestroyImmediate(map->GameObject());
    Press(OutInputType::InputShortPressLeft);  // no world map at all
    // Level steps use the move to a point, so the free camera movement was not touched at any
    // stage.
    EXPECT_TRUE(camera->moves.empty());
}

TEST_F(MenuRootTest, AYReleaseBlocksCameraMovesForHalfASecondAndReturnsToLevelSelect) {
    Press(OutInputType::InputHoldPressY);
    EXPECT_EQ(menu->Mode(), MenuRoot::MenuMode::preview);
    Press(OutInputType::InputHoldPressUp);
    Press(OutInputType::InputHoldPressLeft);
    EXPECT_EQ(camera->moves, (std::vector<std::string>{"0,1 hold", "-1,0 hold"}));

    // Releasing Y starts the block, and the hold that follows is discarded, not kept for later.
    Press(OutInputType::InputPressYUp);
    Press(OutInputType::InputHoldPressUp);
    EXPECT_EQ(camera->moves.size(), 2u) << "ignored right after the release";
    // The thirty frames have to add up to more than the half second of the block; by then the menu
    // is back in level selection.
    for (int i = 0; i < 30; ++i) loop.Step(kFrame);
    EXPECT_EQ(menu->Mode(), MenuRoot::MenuMode::LevelSelect);
    // The block is over by now, so it is the mode that makes the menu ignore the key.
    Press(OutInputType::InputHoldPressUp);
    EXPECT_EQ(camera->moves.size(), 2u) << "up and down move the camera only in preview";
}

TEST_F(MenuRootTest, StartStartsTheLevelOnlyAfterTheMapTutorialAndShowsItsElements) {
    // The preference has not been written yet, so Start does nothing. The A key is not held back
    // in this way: the panel test above starts a level with it and no stored step.
    Press(OutInputType::InputShortPressStart);
    EXPECT_EQ(startLevel->presses, 0);
    Engine::PlayerPrefs::SetInt(MenuRoot::WorldMapTutorialKey, 2);
    Press(OutInputType::InputShortPressStart);
    EXPECT_EQ(startLevel->presses, 1);
    // Start also switches the map's tutorial elements on, once for the press that went through and
    // not for the one that was refused.
    EXPECT_EQ(map->toggled, (std::vector<bool>{true}));
    Press(OutInputType::InputShortPressA);
    EXPECT_EQ(startLevel->presses, 2);
    EXPECT_EQ(map->toggled.size(), 1u) << "A shows the elements only at tutorial step 1";
}

}  // namespace
}  // namespace Brask::Tezra
