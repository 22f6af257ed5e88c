// The slingshot upgrades of the start screen: one overlay for every unclaimed upgrade, each one
// claimed just before its animation, the automatic claim marked done at the end of the walk; and
// the switched-off evolution slingshot announcement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "progression/slingshot_upgrade/ActionClaimSlingshotUpgrades.h"
#include "progression/slingshot_upgrade/EvolutionSlingshotAnnouncement.h"
#include "progression/slingshot_upgrade/SlingshotUpgradeOverlayPresenter.h"
#include "progression/slingshot_upgrade/SlingshotUpgradeOverlayView.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Progression {
namespace {

using Costumes::Testing::CostumeEvolutionTier;
using Costumes::Testing::CostumeTierId;

// Records what the overlay is asked to do, with the upgrades claimed at each animation. Each
// animation waits until the test releases it when `holdAnimations` is set.
struct Overlay final : ISlingshotUpgradeOverlayView {
    // A single log for all calls, so one comparison checks both content and order. "play:2" means
    // an animation that started when two upgrades had been claimed; a "?" after "play" would mark
    // an unexpected upgrade type.
    std::vector<std::string> calls;
    // Asked at the moment an animation starts, which is what proves that the claim comes first.
    // Without a function the count is logged as 0.
    std::function<int32_t()> claimed;
    bool holdAnimations = false;
    bool failAnimation = false;
    // Grows by one for each held animation, so the last element belongs to the one now playing.
    std::vector<Runtime::TaskCompletionSource<void>> held;

    Runtime::Task<void> PlayAnimationOverlay(SlingshotUpgradeType type) override {
        calls.push_back("play" + std::string(type == SlingshotUpgradeType::SetUpgraded ? "" : "?") + ":" +
                        std::to_string(claimed ? claimed() : 0));
        // The call is logged before the failure is returned, so a failed animation still appears
        // in the log.
        if (failAnimation)
            return Runtime::FromException(std::make_exception_ptr(Runtime::InvalidOperationException("x")));
        if (!holdAnimations) return Runtime::CompletedTask();
        held.emplace_back();
        return held.back().Task();
    }
    Runtime::Task<void> Show() override {
        calls.push_back("show");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> Close() override {
        calls.push_back("close");
        return Runtime::CompletedTask();
    }
};

class SlingshotUpgradeTest : public ClientCommonsTests::FrameTest {
protected:
    SlingshotUpgradeTest() {
        f.loader->sets["Pirate"] = Costumes::Testing::MakeSet("Pirate", {"DarEzid", "ZoruDevu"});
        f.loader->sets["Royal"] = Costumes::Testing::MakeSet("Royal", {"DarEzid", "ZoruDevu"});
        // Limits what is released: Pirate goes up to Upgraded and Royal up to Final, the same
        // tiers EarnThreeUpgrades later gives to the birds.
        f.Library({Costumes::Testing::Released("Pirate", CostumeTierId::Common, CostumeEvolutionTier::Upgraded),
                   Costumes::Testing::Released("Royal", CostumeTierId::Common, CostumeEvolutionTier::Final)});
        // Built only after the sets and the library are in place, from the parts of the same
        // costume fixture, so what a test changes in `f` is what the controller sees.
        controller = std::make_shared<Costumes::CostumeSlingshotUpgradeController>(f.evolution, f.section, f.released,
                                                                                   f.controller);
        overlay->claimed = [this] { return controller->EvolutionUpgradesCount(); };
    }
    // Royal at Final earns two upgrades, Pirate at Upgraded one.
    void EarnThreeUpgrades() {
        // Both birds of each set receive the tier. The total of three is Royal's two upgrades plus
        // Pirate's one.
        for (const char* bird : {"DarEzid", "ZoruDevu"}) {
            f.Own("Royal", bird, CostumeEvolutionTier::Final);
            f.Own("Pirate", bird, CostumeEvolutionTier::Upgraded);
        }
    }
    // Each action made here shares the fixture's controller and overlay. The view function counts
    // its calls, so a second overlay for the same walk would show in `overlaysMade` even though it
    // returns the same object.
    ActionClaimSlingshotUpgrades Action() {
        auto makeView = [this]() -> std::shared_ptr<ISlingshotUpgradeOverlayView> {
            ++overlaysMade;
            return overlay;
        };
        return ActionClaimSlingshotUpgrades(
            {controller, std::make_shared<SlingshotUpgradeOverlayPresenterFactory>(makeView)});
    }
    bool RunToEnd(ActionClaimSlingshotUpgrades& action, int frames) {
        auto ended = std::make_shared<bool>(false);
        MakeHost()->StartCoroutine(Runs(action.Execute(std::make_shared<StartScreen::StartupActionContext>()), ended));
        Frames(frames);
        return *ended;
    }
    // Takes its arguments by value so that they live in the coroutine's frame, and sets the flag
    // only once the action's routine has finished.
    static Engine::Routine Runs(Engine::Routine routine, std::shared_ptr<bool> ended) {
        co_yield std::move(routine);
        *ended = true;
    }

    Costumes::Testing::Costumes f;
    std::shared_ptr<Costumes::CostumeSlingshotUpgradeController> controller;
    std::shared_ptr<Overlay> overlay = std::make_shared<Overlay>();
    int overlaysMade = 0;
};

TEST_F(SlingshotUpgradeTest, ThreeUpgradesPlayOnOneOverlayEachClaimedJustBeforeItsAnimation) {
    EarnThreeUpgrades();
    ActionClaimSlingshotUpgrades action = Action();
    ASSERT_TRUE(action.ConditionPassed());
    // Has to be set before the run, because the first animation starts within the first frames and
    // would otherwise complete at once.
    overlay->holdAnimations = true;
    EXPECT_FALSE(RunToEnd(action, 2));
    EXPECT_EQ(overlay->calls, (std::vector<std::string>{"show", "play:1"}));
    // One claimed out of three: claiming them all up front would lose the pairing of each claim
    // with its animation.
    EXPECT_EQ(controller->EvolutionUpgradesCount(), 1) << "the next upgrade waits for this animation";
    for (int i = 0; i < 3; ++i) {
        // Copied out of the vector before it is completed. Completing it can resume the walk,
        // which starts the next animation and appends to `held`; that may move the elements and
        // leave a reference dangling.
        Runtime::TaskCompletionSource<void> next = overlay->held.back();
        next.TrySetResult();
        Frames(1);
    }
    Frames(2);
    EXPECT_EQ(overlaysMade, 1);
    EXPECT_EQ(overlay->calls, (std::vector<std::string>{"show", "play:1", "play:2", "play:3", "close"}));
    EXPECT_TRUE(f.section->data->HasAutoConsumed);
    // A newly built action is refused too, so the mark lives in the saved section and not in the
    // action that ran.
    EXPECT_FALSE(Action().ConditionPassed()) << "the claim runs once";
}

TEST_F(SlingshotUpgradeTest, NoUnclaimedUpgradeMakesNoOverlay) {
    ActionClaimSlingshotUpgrades action = Action();
    EXPECT_FALSE(action.ConditionPassed());
    EXPECT_EQ(overlaysMade, 0);
    // With no services at all the condition must be false rather than reach through a null
    // controller.
    EXPECT_FALSE(ActionClaimSlingshotUpgrades(ActionClaimSlingshotUpgrades::Services{}).ConditionPassed());
}

TEST_F(SlingshotUpgradeTest, AWalkThatYieldsNothingStillOpensClosesAndMarksTheClaimDone) {
    // The presenter is called directly, since the action's own condition would refuse to start
    // with nothing earned.
    auto presenter = SlingshotUpgradeOverlayPresenterFactory([this] {
                         return std::static_pointer_cast<ISlingshotUpgradeOverlayView>(overlay);
                     }).CreatePresenter(controller);
    ASSERT_TRUE(presenter);
    presenter->ClaimEvolutionSlingshotUpgrades().Wait();
    EXPECT_EQ(overlay->calls, (std::vector<std::string>{"show", "close"}));
    EXPECT_TRUE(f.section->data->HasAutoConsumed);
}

TEST_F(SlingshotUpgradeTest, AFailingAnimationIsLoggedAndTheOverlayStillCloses) {
    EarnThreeUpgrades();
    overlay->failAnimation = true;
    ActionClaimSlingshotUpgrades action = Action();
    TestSupport::ExpectLoggedErrors expected("could not be shown");
    EXPECT_TRUE(RunToEnd(action, 3));
    // The first of three animations fails, so the other two are not played, yet the close still
    // follows. Otherwise the overlay would stay over the start screen.
    EXPECT_EQ(overlay->calls, (std::vector<std::string>{"show", "play:1", "close"}));
    EXPECT_FALSE(f.section->data->HasAutoConsumed) << "an abandoned walk keeps its claims for a later one";
}

TEST_F(SlingshotUpgradeTest, TheRewardScreensSingleUpgradeShowsPlaysOnceAndCloses) {
    auto presenter = std::make_shared<SlingshotUpgradeOverlayPresenter>(overlay, controller);
    presenter->ClaimEvolutionSlingshotUpgrade().Wait();
    // The 0 shows that nothing had been claimed when the animation started: this path plays its
    // one animation even though no upgrade was earned here.
    EXPECT_EQ(overlay->calls, (std::vector<std::string>{"show", "play:0", "close"}));
}

TEST(EvolutionSlingshotAnnouncement, NeverShows) {
    ActionEvolutionSlingshotAnnouncement action;
    EXPECT_FALSE(action.ConditionPassed());
    EXPECT_FALSE(EvolutionSlingshotAnnouncementController().IsCurrentAnnouncementDisplayable());
    // The costume's name ends the key, so each costume keeps its own seen mark.
    EXPECT_EQ(EvolutionSlingshotAnnouncementController::GetHasSeenAnnouncementKey("Royal"),
              "hasSeenEvolutionSlingshotAnnouncement_Royal");
}

}  // namespace
}  // namespace Brask::Tezra::Progression
