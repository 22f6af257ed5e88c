/*
 * Checks the order in which the announcement popup shows, talks to the advisor, closes and passes
 * the click on. The view double hands out tasks that finish only when a test sets their result, so
 * each test can stop between two steps and look at what has happened so far. Showing must complete
 * before the advisor speaks; a button press hides the advisor at once, but closing and click
 * handling wait for the tween task.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "pet/hatchling/ui/HatchlingAnnouncementPopup.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "social/ports/pet/HatchlingAnnouncementClickHandler.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Hatchling::Announcement {
namespace {

// Keeps the button callbacks so a test can press them by calling ok or close, which are empty
// until the presenter has set them.
class HatchlingAnnouncementPopupTestsRecordingView final : public IHatchlingAnnouncementPopupView {
public:
    void SetButtonOkListener(std::function<Runtime::Task<void>()> onClick) override { ok = std::move(onClick); }
    void SetButtonCloseListener(std::function<Runtime::Task<void>()> onClick) override { close = std::move(onClick); }
    Runtime::Task<bool> ShowAsync() override { return shown.Task(); }
    Runtime::Task<void> BackAfterTweenAsync() override { return backedOut.Task(); }

    std::function<Runtime::Task<void>()> ok;
    std::function<Runtime::Task<void>()> close;
    Runtime::TaskCompletionSource<bool> shown;
    Runtime::TaskCompletionSource<void> backedOut;
};

class HatchlingAnnouncementPopupTestsRecordingAdvisor final : public StartScreen::IAdvisoryBirdPresenter {
public:
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3> offset) override {
        // Flattens each call into one line so a single string comparison covers every argument. An
        // infinite duration reads as "until hidden", and Right with x and y at 0 gives "right no
        // offset".
        lines.push_back(key + " " + character + (std::isinf(seconds) ? " until hidden" : " timed") +
                        (side == StartScreen::AdvisorSide::Right ? " right" : " left") +
                        (offset && offset->x == 0.0f && offset->y == 0.0f ? " no offset" : " offset"));
    }
    void Hide() override { lines.push_back("hidden"); }
    void ShowLocalized(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::vector<std::string> lines;
};

// Is a component as well as a click handler because the presenter is given only the view and
// advisor, and has to find its handlers among the game objects.
class HatchlingAnnouncementPopupTestsPetOpener final : public Engine::Behaviour,
                                                       public IHatchlingAnnouncementClickHandler {
public:
    void HandleHatchlingAnnouncementClick() override { ++clicks; }
    int clicks = 0;
};

class HatchlingAnnouncementPopupTest : public ClientCommonsTests::FrameTest {};

TEST_F(HatchlingAnnouncementPopupTest, OkOpensThePetEverywhereAfterTheTweenAndCloseOnlyCloses) {
    // Both buttons go through the same steps; only the expected click count differs, 1 for ok and
    // 0 for close.
    for (bool ok : {true, false}) {
        HatchlingAnnouncementPopupTestsRecordingView view;
        auto advisor = std::make_shared<HatchlingAnnouncementPopupTestsRecordingAdvisor>();
        auto* active = Engine::GameObject::Create("Flock")->AddComponent<HatchlingAnnouncementPopupTestsPetOpener>();
        auto* inactive =
            Engine::GameObject::Create("HomeFlock")->AddComponent<HatchlingAnnouncementPopupTestsPetOpener>();
        inactive->GameObject()->SetActive(false);

        auto presenter = HatchlingAnnouncementPopupPresenter::Create(view, advisor);
        auto showing = presenter->ShowAsync();
        EXPECT_TRUE(advisor->lines.empty()) << "the advisor waits for the popup";
        view.shown.SetResult(true);
        EXPECT_TRUE(showing.IsCompleted());
        EXPECT_EQ(advisor->lines, std::vector<std::string>{"Hatchling-MainScreenInteraction DarEzid until hidden right "
                                                           "no offset"});

        // The press runs until it awaits the tween, so the returned task is still pending here and
        // the checks below see the halfway state.
        auto click = ok ? view.ok() : view.close();
        EXPECT_EQ(advisor->lines.back(), "hidden");
        EXPECT_FALSE(presenter->IsClosed()) << "closed only after the tween";
        EXPECT_EQ(active->clicks, 0);
        view.backedOut.SetResult();
        EXPECT_TRUE(click.IsCompleted());
        EXPECT_TRUE(presenter->IsClosed());
        EXPECT_EQ(active->clicks, ok ? 1 : 0) << ok;
        EXPECT_EQ(inactive->clicks, ok ? 1 : 0) << "inactive components are asked too";

        // The next pass creates its own pair of openers, so this pair is removed and a frame is
        // run before it starts.
        Engine::Object::Destroy(active->GameObject());
        Engine::Object::Destroy(inactive->GameObject());
        Frame();
    }
}

TEST_F(HatchlingAnnouncementPopupTest, WithoutHandlersOkOnlyClosesAndASecondPressDoesNothing) {
    HatchlingAnnouncementPopupTestsRecordingView view;
    // With a null advisor, showing and closing must both get through without anyone to speak or
    // hide.
    auto presenter = HatchlingAnnouncementPopupPresenter::Create(view, nullptr);
    auto showing = presenter->ShowAsync();
    view.shown.SetResult(true);
    auto first = view.ok();
    // The first press is still waiting for the tween here. A second one that began its own close
    // would wait on the same unfinished task, so completing at once shows that it was ignored.
    auto second = view.close();
    EXPECT_TRUE(second.IsCompleted()) << "already closing";
    view.backedOut.SetResult();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(presenter->IsClosed());
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling::Announcement
