// The bootcamp's result screens from their shipped templates on a real UI core, opened through the
// service the client binds for the score event's post-run handler.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeResultScreens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/ports/competitive/ScoreSubmission.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/widgets/CounterLabels.h"
#include "ui/widgets/GUIFlairBanner.h"

namespace Brask::Tezra {
namespace {

// Gives each test an initialized UI core behind the IUICore slot, plus two helpers that look up
// children of a screen by object name. The locator slots are emptied again on destruction.
class DailyScoreChallengeResultScreenTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    DailyScoreChallengeResultScreenTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    ~DailyScoreChallengeResultScreenTemplateTest() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    // The message of the named banner below the screen ("" when it has none).
    static std::string Banner(const Engine::Component& screen, const std::string& name) {
        // Passing true includes inactive children, so a banner that is currently hidden is found
        // as well. The first one with a matching name wins.
        for (auto* banner : screen.GameObject()->GetComponentsInChildren<Run::GUIFlairBanner>(true))
            if (banner->GameObject()->Name() == name) return banner->Message();
        return "<no " + name + ">";
    }
    // Reports the object's own active flag, not whether its parents are active too, for the first
    // child with that name.
    static bool Active(const Engine::Component& screen, const std::string& name) {
        for (auto* child : screen.GameObject()->GetComponentsInChildren<Engine::Transform>(true))
            if (child->GameObject()->Name() == name) return child->GameObject()->ActiveSelf();
        // Marks the test as failed but lets it continue. Without this, a renamed object would
        // return false and quietly satisfy a check that expects false, such as the one for
        // Particles on the lose screen.
        ADD_FAILURE() << "no " << name;
        return false;
    }

    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(DailyScoreChallengeResultScreenTemplateTest, EachResultScreenOpensFromItsTemplateAndRevealsTheRun) {
    ScoreTournament::DailyScoreChallengeScreens service;
    Competitive::IDailyScoreChallengeScreens& screens = service;

    // Comparing with an optional also fails when the call returns an empty one, so this covers
    // both that a value came back and that it is 3.
    ASSERT_EQ(screens.ShowWinScreen(1200), std::optional<float>(3.0f));
    Frames(30);
    auto* win = Engine::Object::FindObjectOfType<ScoreTournament::GUIDailyScoreChallengeWinScreen>(true);
    ASSERT_NE(win, nullptr);
    EXPECT_NE(Banner(*win, "TitleFlair"), "");
    EXPECT_NE(Banner(*win, "HighScoreFlair").find("1200"), std::string::npos) << "the new high score is the run's";
    // The counter's goal is compared, not the number on display, so the result does not depend on
    // how far the counting has got after 30 frames.
    EXPECT_EQ(win->GameObject()->GetComponentInChildren<UI::AnimatedCounterLabel>(true)->GoalAmount(), 1200);
    for (const char* shown : {"Banners", "ScoreBoard", "MainArt", "Trumpets", "Particles"})
        EXPECT_TRUE(Active(*win, shown)) << shown;

    // The run's 900 and the earlier best of 950 differ on purpose: the banner must contain 950 and
    // the counter must aim for 900, so swapped arguments would fail.
    ASSERT_EQ(screens.ShowLoseScreen(900, 950), std::optional<float>(3.0f));
    Frames(30);
    auto* lose = Engine::Object::FindObjectOfType<ScoreTournament::GUIDailyScoreChallengeLoseScreen>(true);
    ASSERT_NE(lose, nullptr);
    EXPECT_NE(Banner(*lose, "SubTitleFlair"), "");
    EXPECT_NE(Banner(*lose, "HighScoreFlair").find("950"), std::string::npos) << "the previous high score";
    EXPECT_EQ(lose->GameObject()->GetComponentInChildren<UI::AnimatedCounterLabel>(true)->GoalAmount(), 900);
    EXPECT_FALSE(Active(*lose, "Particles"));

    // The win and lose screens have not been destroyed at this point. Each lookup names its own
    // screen type, so they can exist side by side.
    ASSERT_EQ(screens.ShowNonRegisteredScoreScreen(700, 950), std::optional<float>(3.0f));
    Frames(30);
    auto* late =
        Engine::Object::FindObjectOfType<ScoreTournament::GUIDailyScoreChallengeNonRegisteredScoreScreen>(true);
    ASSERT_NE(late, nullptr);
    EXPECT_NE(Banner(*late, "SubTitleFlair"), "");
    EXPECT_TRUE(Active(*late, "ScoreObject"));
    // Counted after all three screens have opened, so an error logged by any of them fails here.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << "every template and its references load";
    // The casts to the common base give the list a single element type, which the loop needs. All
    // three screens are destroyed before the fixture lets go of the core.
    for (Engine::Component* screen : {static_cast<Engine::Component*>(win), static_cast<Engine::Component*>(lose),
                                      static_cast<Engine::Component*>(late)})
        Engine::Object::Destroy(screen->GameObject());
    Frame();
}

}  // namespace
}  // namespace Brask::Tezra
