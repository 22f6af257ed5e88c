/*
 * Runs the loading screen through the UI core that owns it: showing, hiding, fading and the
 * progress bar, and also how the core creates, drops and pools some of its other screens. One
 * fixture uses a fake bar that logs its calls, the other the shipped templates with the real
 * animated bar. Actions go to the core or the screen, frames are run, and the results are read
 * from tasks, callbacks, logged events and a static popup list. That list outlives a test, so both
 * fixtures clear it on the way out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "ui/components/AnimatedProgressBar.h"
#include "engine/ui/widgets/EventSystem.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/popups/GUILoadingScreen.h"
#include "ui/tests/InfoBarFakes.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/ports/rewards/RewardVisualizationScreen.h"
#include "ui/ports/shell/OutInput.h"
#include "ui/tests/InfoBarFakes.h"
#include "ui/tests/UICoreTestSupport.h"
#include "ui/tests/UITestSupport.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using LoadingScreenTestsStrings = std::vector<std::string>;

class LoadingScreenTests : public UICoreTest {
protected:
    // The screen exists only once the core is initialized, so its pointer is fetched after that;
    // the event handler follows last.
    LoadingScreenTests() {
        core.Initialize();
        screen = core.LoadingScreen();
        Record();
    }
    ~LoadingScreenTests() override { StartScreen::OutInput::PopUpStack.clear(); }

    void Record() {
        events->RegisterHandler<GUILoadingScreenEventArgs>([this](const GUILoadingScreenEventArgs& e) {
            // An enter is logged as "loading enter" and an exit as "loading exit"; an event with
            // both flags set would read "loading enterexit" and fail the comparisons.
            eventLog.push_back(std::string("loading ") + (e.EnterAnimation ? "enter" : "") +
                               (e.ExitAnimation ? "exit" : ""));
        });
    }
    FakeProgressBar* Bar() const { return dynamic_cast<FakeProgressBar*>(screen->ProgressBar()); }

    // Declared ahead of `core`, which is constructed from it: members are initialized in order of
    // declaration.
    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    UICore core{coordinator, nullptr};
    GUILoadingScreen* screen = nullptr;
};

// Follows a full cycle. Interaction goes off and the popup stack's input flag goes on within the
// first frame of the show, and both have to be back once the hide is done.
TEST_F(LoadingScreenTests, ShowingThenHidingEndsWithInputOnAndTheBackKeyHandledAgain) {
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GameObject()->ActiveSelf()) << "created hidden";
    Runtime::Task<void> shown = core.ShowLoadingScreenAsync(nullptr, false);
    Run(1);
    EXPECT_TRUE(core.IsLoadingScreenShowing());
    EXPECT_FALSE(core.IsGUIInteractionOn());
    EXPECT_TRUE(core.PopupStack()->ShouldHandleInputEvents());
    Run(60);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());

    bool hidden = false;
    core.HideLoadingScreen([&hidden] { hidden = true; });
    Run(60);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(core.IsLoadingScreenShowing());
    EXPECT_FALSE(screen->GameObject()->ActiveSelf());
    EXPECT_TRUE(core.IsGUIInteractionOn());
    EXPECT_FALSE(core.PopupStack()->ShouldHandleInputEvents());
    // Two calls in all: the showing itself must leave the bar alone, and the run to full belongs
    // to the hide.
    EXPECT_EQ(Bar()->calls, (LoadingScreenTestsStrings{"set 1", "run 1 over 0.2"}))
        << "created full, filled before hiding";
    EXPECT_EQ(TakeEvents(), (LoadingScreenTestsStrings{"loading enter", "loading exit"}));
    EXPECT_TRUE(StartScreen::OutInput::PopUpStack.empty());
}

TEST_F(LoadingScreenTests, ASecondShowOnlyCompletesAndTheScreenIsListedOnce) {
    auto other = std::make_shared<Engine::Ref<Engine::GameObject>>(Engine::GameObject::Create("OtherPanel"));
    int entered = 0;
    screen->EnterAnimationComplete.push_back([&entered] { ++entered; });
    screen->Show(nullptr, false);
    Run(60);
    StartScreen::OutInput::PopUpStack.push_back(*other);
    // Showing again completes without a frame. The total of 2 also proves that the first callback
    // was dropped after it ran; had it been kept, the count would be 3.
    screen->EnterAnimationComplete.push_back([&entered] { ++entered; });
    screen->Show(nullptr, false);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(TakeEvents(), (LoadingScreenTestsStrings{"loading enter"}));
    EXPECT_EQ(StartScreen::OutInput::PopUpStack.size(), 2u);

    // The other panel was added after the screen, so removing simply the last entry would take off
    // the wrong one. The entry goes as soon as the hide starts.
    screen->Hide();
    ASSERT_EQ(StartScreen::OutInput::PopUpStack.size(), 1u) << "the hide takes off its own entry";
    EXPECT_EQ(StartScreen::OutInput::PopUpStack[0].Get(), other->Get());
}

TEST_F(LoadingScreenTests, HidingAHiddenScreenCompletesAtOnceWithoutAnEvent) {
    bool exited = false;
    screen->ExitAnimationComplete.push_back([&exited] { exited = true; });
    screen->Hide();
    EXPECT_TRUE(exited);
    EXPECT_TRUE(TakeEvents().empty());
}

// At half speed a step of 0.125 s is 0.0625 s of game time, so the pause ends in the fourth frame,
// which also takes the first fade step of 0.125 ÷ 0.5 = 0.25. A fade in game time would rise by
// 0.125 instead. These fractions are exact in binary, so the floats can be compared directly.
TEST_F(LoadingScreenTests, TheBarFadesInOverTheFadeSpeedOfUnscaledTimeAfterAPauseOfGameTime) {
    screen->SetFadeSpeed(0.5f);
    Engine::Time::SetTimeScale(0.5f);
    screen->Show(nullptr, false);
    std::vector<float> alphas;
    for (int frame = 0; frame < 12; ++frame) {
        loop.Step(0.125);
        alphas.push_back(screen->ProgressBarWidget()->Alpha());
    }
    // The time scale is global, so it is put back before the checks.
    Engine::Time::SetTimeScale(1.0f);
    // The 0.25 s pause at half speed takes four frames, then four frames of
    // 0.125 s bring the bar from 0 to 1.
    EXPECT_EQ(alphas, (std::vector<float>{0, 0, 0, 0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(screen->OnTopOfMesh()->Alpha(), 1.0f);
}

// No frame is run, so the callback has to come from inside the call, and interaction must never be
// switched off.
TEST_F(LoadingScreenTests, WithoutAnimationNothingIsShownAndTheCallbackRunsAtOnce) {
    bool called = false;
    core.ShowLoadingScreen(
        nullptr, [&called] { called = true; }, false, false);
    EXPECT_TRUE(called);
    EXPECT_FALSE(core.IsLoadingScreenShowing());
    EXPECT_TRUE(core.IsGUIInteractionOn());
}

TEST_F(LoadingScreenTests, TheCoreMakesAndDropsThePlayerInfoAndPoolsRewardScreens) {
    core.CreatePreLevelPopup();
    ASSERT_NE(core.PreLevelPopup(), nullptr) << "a popup made before the player info bar keeps no bar";
    core.DestroyPreLevelPopup();
    EXPECT_EQ(core.PreLevelPopup(), nullptr);
    auto layer = std::make_shared<UIInteractionLayer>("Map");
    core.CreatePlayerInfo(Profile::GUIPlayerInfoState::MainMenu, layer);
    EXPECT_EQ(core.PlayerInfo(), nullptr) << "nothing is made without a bound factory";
    // Starts as null, so the later comparison shows that the factory was called and given the UI
    // root.
    Engine::Transform* madeUnder = nullptr;
    core.SetPlayerInfoFactory([&madeUnder](Engine::Transform* parent) -> Profile::IGUIPlayerInfo* {
        madeUnder = parent;
        return Engine::GameObject::Create("Info")->AddComponent<Profile::Testing::FakePlayerInfo>();
    });
    core.CreatePlayerInfo(Profile::GUIPlayerInfoState::MainMenu, layer);
    EXPECT_EQ(madeUnder, core.UIRoot());
    auto* info = dynamic_cast<Profile::Testing::FakePlayerInfo*>(core.PlayerInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->CurrentState(), Profile::GUIPlayerInfoState::MainMenu);
    EXPECT_EQ(info->Layer(), layer);
    core.CreatePreLevelPopup();
    ASSERT_NE(core.PreLevelPopup(), nullptr);
    EXPECT_FALSE(core.PreLevelPopup()->IsOpen());
    // The second pre-level popup is still alive at this point, so the bar is dropped while a popup
    // made alongside it exists.
    core.DestroyPlayerInfo();
    EXPECT_EQ(core.PlayerInfo(), nullptr);

    Rewards::IGUIRewardVisualizationScreen* first = core.GetOrSpawnRewardVisualizationScreen();
    EXPECT_EQ(core.GetPlayerProfilePopup(), nullptr) << "a handout needs no profile popup";
    core.CreateSharedPopups();
    EXPECT_NE(core.GetPlayerProfilePopup(), nullptr);
    // Being handed out does not reserve a screen: until it is shown, the pool returns the same one
    // again. Showing it forces a second, and hiding it makes it available once more.
    EXPECT_EQ(core.GetOrSpawnRewardVisualizationScreen(), first) << "the shared popups keep the pooled screen";
    auto* firstScreen = dynamic_cast<Rewards::GUIRewardVisualizationScreen*>(first);
    firstScreen->Show();
    Rewards::IGUIRewardVisualizationScreen* second = core.GetOrSpawnRewardVisualizationScreen();
    EXPECT_NE(second, first) << "the open screen is not handed out again";
    firstScreen->Hide();
    EXPECT_EQ(core.GetOrSpawnRewardVisualizationScreen(), first);
}

// The shipped templates in place of the test resources.
class ShippedLoadingScreenTests : public UICoreTest {
protected:
    // The resource root is switched before the UI is initialized, and the test builds its core
    // later still, in its own body, so that the core loads the shipped templates.
    ShippedLoadingScreenTests() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        UI::Initialize();
        RegisterChapterNameLabelStandIn();
    }
    ~ShippedLoadingScreenTests() override { StartScreen::OutInput::PopUpStack.clear(); }
};

TEST_F(ShippedLoadingScreenTests, TheScreenRunsItsOwnBarToFullBeforeHiding) {
    UICore core{std::make_shared<UICoordinator>(), nullptr};
    core.Initialize();
    GUILoadingScreen* screen = core.LoadingScreen();
    ASSERT_NE(screen, nullptr);
    auto* bar = dynamic_cast<Components::AnimatedProgressBar*>(screen->ProgressBar());
    ASSERT_NE(bar, nullptr) << "the template's bar object carries the animated bar";
    ASSERT_NE(bar->ProgressBar(), nullptr);
    EXPECT_FLOAT_EQ(bar->ProgressBar()->Value(), 1.0f) << "created full";

    Runtime::Task<void> shown = core.ShowLoadingScreenAsync(nullptr, false);
    Run(60);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    // The bar was created full, so without this step back to 0.25 the run to full would have no
    // visible progress to measure.
    bar->SetAmount(0.25f, false, 0.0f);
    bool hidden = false;
    core.HideLoadingScreen([&hidden] { hidden = true; });
    // Five frames have to end within the 0.2 s run; with longer frames the bar would already be at
    // 1 and the midway check would fail.
    Run(5);
    const float midway = bar->ProgressBar()->Value();
    EXPECT_GT(midway, 0.25f);
    EXPECT_LT(midway, 1.0f) << "the bar runs to full over 0.2 s";
    Run(60);
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(bar->ProgressBar()->Value(), 1.0f);
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
