/*
 * Drives the advisor of a real UICore through simulated frames and checks which texts it takes,
 * when it jumps in and out, and how its hat is drawn. The fixture turns the advisor's two events
 * into short strings, which the tests take out with TakeEvents and compare in order. Time moves
 * only when a test steps the loop, so whatever is checked before the first step must have happened
 * inside the call itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/costumes/CostumeController.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using AdvisorTestsStrings = std::vector<std::string>;
using AdvisorTestsSide = GUIAdvisorCharacter::Side;

class AdvisorTests : public UICoreTest {
protected:
    AdvisorTests() {
        core.Initialize();
        // Read after Initialize, since the core has its advisor only from then on.
        advisor = core.Advisor();
        events->RegisterHandler<AdvisorOnScreenEventArgs>([this](const AdvisorOnScreenEventArgs& e) {
            eventLog.push_back(e.AdvisorIsOnScreen ? "on screen" : "off screen");
        });
        events->RegisterHandler<AdvisorCharacterEventArgs>([this](const AdvisorCharacterEventArgs& e) {
            // Gives "show", "hide" or, for a bubble that changes its words without a jump, "show
            // text".
            eventLog.push_back(std::string(e.Show ? "show" : "hide") + (e.TextChangeOnly ? " text" : ""));
        });
    }
    // Seconds of frames.
    void RunFor(double seconds) {
        // The slack of 1e-9 absorbs rounding in the summed time. With frames of 0.1, say, ten
        // additions give 0.9999999999999999, and a plain comparison with 1.0 would run an eleventh
        // frame.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) loop.Step(kFrame);
    }

    // Declared before `core`, because members are initialised in declaration order and the core's
    // initialiser takes this pointer.
    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    UICore core{coordinator, nullptr};
    GUIAdvisorCharacter* advisor = nullptr;
};

// No frame runs between the two texts, so the second meets the cooldown that the first has
// started. The completion source carries whether the text was taken, and both are completed before
// any time passes.
TEST_F(AdvisorTests, ASecondTextWithinTheCooldownIsIgnoredAndToldSo) {
    ASSERT_NE(advisor, nullptr);
    Runtime::TaskCompletionSource<bool> first, second;
    advisor->SetText("Hello", 5.0f, AdvisorTestsSide::Right, "DarEzid", {}, first);
    advisor->SetText("Again", 5.0f, AdvisorTestsSide::Right, "DarEzid", {}, second);
    ASSERT_TRUE(first.Task().IsCompleted());
    EXPECT_TRUE(first.Task().Result());
    ASSERT_TRUE(second.Task().IsCompleted()) << "an ignored text completes its source";
    EXPECT_FALSE(second.Task().Result());
    EXPECT_EQ(advisor->CurrentText(), "Hello");

    Runtime::Task<bool> forced = advisor->SetTextAndWaitForJump("Forced");
    RunFor(2.0);
    EXPECT_TRUE(forced.IsCompleted() && forced.Result()) << "the waiting form clears the cooldown";
    EXPECT_EQ(advisor->CurrentText(), "Forced");
}

// The limit is inclusive: a period of exactly 0.5 seconds is refused too, and no show event is
// sent for it.
TEST_F(AdvisorTests, APeriodAtTheMinimumShowsNothing) {
    advisor->SetText("Blink", 0.5f);
    RunFor(1.0);
    EXPECT_FALSE(advisor->GetOnScreenState());
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(AdvisorTests, TheSameCharacterAndSideReloadTheBubbleWithoutAJump) {
    advisor->SetText("One", 10.0f);
    RunFor(1.0);
    ASSERT_TRUE(advisor->GetOnScreenState());
    EXPECT_EQ(TakeEvents(), (AdvisorTestsStrings{"show", "on screen"}));
    // A second after "One" the cooldown is over, so this text is taken. Only the bubble changes,
    // hence a lone "show text" with no on-screen or off-screen event.
    advisor->SetText("Two", 10.0f);
    RunFor(1.0);
    EXPECT_EQ(TakeEvents(), (AdvisorTestsStrings{"show text"}));
    EXPECT_EQ(advisor->Animator()->TextLabel()->Text(), "Two");

    // Copied before the side changes, as the jump to the other side flips the sign of the
    // content's x scale.
    Engine::Vector3 before = advisor->Content()->LocalScale();
    advisor->SetText("Three", 10.0f, AdvisorTestsSide::Left);
    RunFor(2.0);
    EXPECT_EQ(TakeEvents(), (AdvisorTestsStrings{"hide", "off screen", "show", "on screen"}))
        << "a new side jumps out and in";
    EXPECT_FLOAT_EQ(advisor->Content()->LocalScale().x, -before.x) << "mirrored";
}

TEST_F(AdvisorTests, AManualHideLeavesOnTheNextFreeFrame) {
    advisor->SetText("Stay", 100.0f);
    RunFor(0.1);
    ASSERT_TRUE(advisor->Animator()->Animating());
    // Drops the events of the jump-in, so the last comparison sees just those of the hide.
    TakeEvents();
    // The text still has almost all of its 100 seconds left, so only this request can make the
    // advisor leave. It waits for the running jump-in to end: still on screen after one frame,
    // gone within another half second.
    advisor->ManualHide(true);
    loop.Step(kFrame);
    EXPECT_TRUE(advisor->GetOnScreenState()) << "not while the jump-in runs";
    RunFor(0.5);
    EXPECT_FALSE(advisor->GetOnScreenState());
    EXPECT_EQ(TakeEvents(), (AdvisorTestsStrings{"hide", "off screen"}));
}

TEST_F(AdvisorTests, ADestroyedAdvisorCompletesAPendingJumpWithFalse) {
    advisor->SetText("Hello", 10.0f);
    RunFor(1.0);
    // The change of side needs a jump out and in again, which keeps the task open without frames.
    // Destroying the object must complete it on the spot, or a caller awaiting the jump would wait
    // for ever.
    Runtime::Task<bool> pending = advisor->SetTextAndWaitForJump("Bye", AdvisorTestsSide::Left);
    EXPECT_FALSE(pending.IsCompleted());
    Engine::Object::DestroyImmediate(advisor->GameObject());
    ASSERT_TRUE(pending.IsCompleted());
    EXPECT_FALSE(pending.Result());
}

// Dresses any bird in the same three-piece hat and records the bird ids it was asked for, so a
// test can count the lookups.
class FakeCostumes final : public Costumes::IEquippedCostumeProvider {
public:
    Costumes::CostumePartId GetEquippedPartForBird(const std::string& birdId) override {
        asked.push_back(birdId);
        return {"Pirate", birdId};
    }
    Costumes::CustomizationInfo LoadPlayerOwnedCustomizationsFor(const Costumes::CostumePartId&) override {
        // The first string names the effect, the second the child it hangs on. The empty one puts
        // HatDust directly under the visual, where the test looks for it.
        return {{{"UI/HatBehind", "Head"}, {"UI/HatFront", "Head"}, {"UI/HatDust", ""}}};
    }
    std::vector<std::string> asked;
};

// Render queues order the drawing: with the body at 3000, the part behind gets 2999 and the part
// in front 3001. The provider is registered before SetText, so the hat is there as soon as the
// visual is loaded.
TEST_F(AdvisorTests, TheAdvisorsHatDrawsAroundItAndFollowsACostumeChange) {
    auto costumes = std::make_shared<FakeCostumes>();
    ::ServiceLocator<Costumes::IEquippedCostumeProvider>::SetService(costumes);
    advisor->SetText("Hello", 5.0f);
    Engine::Transform* visual = advisor->Transform()->Find("Right/Content/Loader/DarEzid");
    ASSERT_NE(visual, nullptr);
    auto queueOf = [visual](const std::string& path) {
        Engine::Transform* part = path.empty() ? visual : visual->Find(path);
        return part->GetComponent<Engine::Renderer>()->Material()->RawRenderQueue();
    };
    EXPECT_EQ(queueOf(""), 3000);
    EXPECT_EQ(queueOf("Head/HatBehind"), 2999);
    EXPECT_EQ(queueOf("Head/HatFront"), 3001);
    EXPECT_EQ(queueOf("HatDust"), 3000) << "an effect that is no costume's draws with the body";
    EXPECT_EQ(visual->GameObject()->Layer(), Engine::LayerMask::NameToLayer("GUI"));

    // The count is taken as a baseline because loading the advisor has asked already; the change
    // event must add exactly one lookup.
    const size_t asked = costumes->asked.size();
    events->Send(Costumes::CostumeChangedEventArgs{});
    EXPECT_EQ(costumes->asked.size(), asked + 1);
    Run(1);
    // Two children are the new HatBehind and HatFront; four would mean that the old pair is still
    // attached.
    EXPECT_EQ(visual->Find("Head")->ChildCount(), 2) << "the old hat goes before the new one comes";
    EXPECT_EQ(queueOf("Head/HatBehind"), 2999);
    ::ServiceLocator<Costumes::IEquippedCostumeProvider>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
