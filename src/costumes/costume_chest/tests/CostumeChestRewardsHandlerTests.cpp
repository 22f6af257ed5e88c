/*
 * Drives the costume chest hand-out against a recording reward system, popup side and art source.
 * The handler first gives the rewards to the reward system; with more than one reward it then
 * opens an overlay that puts each reward into a slot and waits for continue. Tests control the two
 * waits themselves: a pending task source holds the hand-out open, and stepped loop frames let the
 * overlay notice that continue was pressed. The time scale is shared static state, so the fixture
 * resets it around each test. The last test swaps the hand-made overlay for the shipped asset and
 * a real popup stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "costumes/costume_chest/handout/CostumeChestAllRewardsOverlay.h"
#include "costumes/costume_chest/handout/CostumeChestRewardsHandler.h"
#include "costumes/costume_chest/tests/CostumeChestHandoutTestSupport.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/objects/time/TimeManager.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::CostumeChest::Tests {
namespace {

using CostumeChestRewardsHandlerTestsRewardType = Rewards::RewardModels::RewardType;
using CostumeChestRewardsHandlerTestsRewardSource = Rewards::RewardModels::RewardSource;
using CostumeChestRewardsHandlerTestsContainerType = Rewards::RewardContainerType;
using CostumeChestRewardsHandlerTestsTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using Game::TimeManager;
using Game::TimeScaleState;

// The description passed on is the name of the reward type, and the last two strings stay empty.
// Amount defaults to 1, so only the coin rewards in these tests need to give one.
Rewards::RewardPtr CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType type,
                                                         int32_t amount = 1) {
    return std::make_shared<Rewards::BaseReward>(type, amount, Runtime::EnumToString(type), "", "");
}

// Every result names the same Pirate Red costume, so results differ only in tier and coin amount.
// A coin amount of 0 is the default for a roll that was not replaced by coins.
Gateway::Clients::CostumeChestEventRollResult CostumeChestRewardsHandlerTestsResult(
    CostumeChestRewardsHandlerTestsTier tier, int32_t coins = 0) {
    Gateway::Clients::CostumeChestEventRollResult result;
    result.CostumeId =
        GameServer::Common::Models::Costumes::CostumeId(GameServer::Common::Models::Costumes::CostumeSetId("Pirate"),
                                                        GameServer::Common::Models::Costumes::BirdIdV2("Red"), tier);
    result.ReplacementResourceAmount = coins;
    return result;
}

// TimeManager and the engine time scale are static, so they outlive a test. The constructor clears
// what an earlier test may have left and the destructor undoes what this one did, such as the time
// scale of 0 in the paused test.
class CostumeChestRewardsHandlerTest : public EngineTests::EngineTest {
protected:
    CostumeChestRewardsHandlerTest() { TimeManager::ResetForTests(); }
    ~CostumeChestRewardsHandlerTest() override {
        Engine::Time::SetTimeScale(1.0f);
        TimeManager::ResetForTests();
    }

    // An overlay with `slots` slots and a continue button, initialised with the recording popup side.
    CostumeChestAllRewardsOverlayView* MakeOverlay(size_t slots) {
        // Slots are appended in creation order, so rewardsSlots[i] is the object named "slot i",
        // which the slot order checks rely on. The view is also kept in the overlay member,
        // because a test that goes through the handler never receives the factory's return value.
        Engine::GameObject* root = Make("overlay");
        auto* view = root->AddComponent<CostumeChestAllRewardsOverlayView>();
        for (size_t i = 0; i < slots; ++i) {
            Engine::GameObject* slot = Make("slot " + std::to_string(i));
            slot->Transform()->SetParent(root->Transform(), false);
            view->rewardsSlots.emplace_back(slot->Transform());
        }
        popup.owner = root;
        view->Initialize(popup);
        overlay = Engine::Ref<CostumeChestAllRewardsOverlayView>(view);
        ++overlaysMade;
        return view;
    }

    CostumeChestRewardsHandler MakeHandler(size_t slots) {
        // The factory body runs when the handler asks for an overlay, not when the handler is
        // made. That is why overlaysMade can show that no overlay was asked for, and overlayMadeAt
        // holds the time scale state of that very moment. The lambda captures the fixture, so the
        // handler must not outlive it.
        return CostumeChestRewardsHandler(rewardSystem, [this, slots] {
            overlayMadeAt = TimeManager::GetCurrentTimeScaleState();
            return MakeOverlay(slots);
        });
    }

    void RunFor(double seconds) {
        // Adding kFrame repeatedly gathers rounding error, so t may end a hair below the requested
        // time. The 1e-9 margin keeps that from adding one more frame. Zero or negative seconds
        // step nothing.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) loop.Step(kFrame);
    }
    // Looks through the whole call history, so it stays true once the popup side has been closed.
    bool Closed() const { return std::find(popup.calls.begin(), popup.calls.end(), "closed") != popup.calls.end(); }

    std::shared_ptr<CostumeChestHandoutTestsRewardSystem> rewardSystem =
        std::make_shared<CostumeChestHandoutTestsRewardSystem>();
    std::shared_ptr<CostumeChestHandoutTestsRewardArt> art = std::make_shared<CostumeChestHandoutTestsRewardArt>();
    // Initialised from art, so it has to stay declared after it: members are built in declaration
    // order and destroyed in reverse.
    CostumeChestHandoutTestsSlot<Rewards::Screens::IRewardArt> artSlot{art};
    CostumeChestHandoutTestsPopupView popup;
    Engine::Ref<CostumeChestAllRewardsOverlayView> overlay;
    int overlaysMade = 0;
    TimeScaleState overlayMadeAt = TimeScaleState::None;
};

TEST_F(CostumeChestRewardsHandlerTest, OneRewardIsHandedOutWithoutTheOverlayAfterTheFastForwardEnded) {
    // The fast forward is running before the hand-out starts, so a state of None seen later shows
    // that the handler ended it.
    TimeManager::RequestActivateTimeScaleChange(20.0f, TimeScaleState::FastForward);
    // Starts as FastForward so that the None expected below can only come from the callback having
    // run during the hand-out.
    TimeScaleState atHandout = TimeScaleState::FastForward;
    rewardSystem->onHandout = [&] { atHandout = TimeManager::GetCurrentTimeScaleState(); };
    CostumeChestRewardsHandler handler = MakeHandler(10);

    Runtime::Task<void> task = handler.GiveRewardsAsync(
        {CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::Costume)},
        {CostumeChestRewardsHandlerTestsResult(CostumeChestRewardsHandlerTestsTier::Basic)});

    // With no pending task source set, the hand-out completes at once and the task ends without a
    // single loop frame.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    const auto& handout = rewardSystem->handouts[0];
    EXPECT_EQ(handout.rewards.size(), 1u);
    EXPECT_EQ(handout.source, CostumeChestRewardsHandlerTestsRewardSource::CostumeChest);
    EXPECT_EQ(handout.renderQueue, -1);
    EXPECT_FALSE(handout.hasSourceInfo);
    EXPECT_FALSE(handout.registers) << "the purchase registered the rewards already";
    EXPECT_EQ(atHandout, TimeScaleState::None);
    // The factory could have supplied ten slots, so it is the single reward that keeps the overlay
    // away.
    EXPECT_EQ(overlaysMade, 0);
}

TEST_F(CostumeChestRewardsHandlerTest, ATenRollShowsAllRewardsInSlotOrderAfterTheHandoutAndClosesOnContinue) {
    TimeManager::RequestActivateTimeScaleChange(20.0f, TimeScaleState::FastForward);
    // Holds the hand-out open until SetResult, which lets the test look at the time between the
    // hand-out call and its completion.
    rewardSystem->pending = std::make_shared<Runtime::TaskCompletionSource<void>>();
    CostumeChestRewardsHandler handler = MakeHandler(10);
    Rewards::RewardList rewards;
    CostumeChestRollResults results;
    // Amounts run from 10 to 19, and the reward and the result at one index carry the same number.
    for (int i = 0; i < 10; ++i) {
        rewards.push_back(CostumeChestRewardsHandlerTestsReward(
            CostumeChestRewardsHandlerTestsRewardType::DuplicateCostumeCoins, 10 + i));
        results.push_back(CostumeChestRewardsHandlerTestsResult(CostumeChestRewardsHandlerTestsTier::Basic, 10 + i));
    }

    Runtime::Task<void> task = handler.GiveRewardsAsync(rewards, results);
    RunFor(1.0);
    EXPECT_EQ(overlaysMade, 0) << "the overlay waits for the hand-out";
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    // The elements are shared pointers, so this compares identity: the very same reward objects
    // must arrive in the same order.
    EXPECT_EQ(rewardSystem->handouts[0].rewards, rewards);

    // The continuation runs inside SetResult, so the overlay and its art can be checked right
    // after it with no frame stepped.
    rewardSystem->pending->SetResult();
    // Must hold before the next check means anything, since overlayMadeAt also starts out as None.
    ASSERT_EQ(overlaysMade, 1);
    EXPECT_EQ(overlayMadeAt, TimeScaleState::None);
    ASSERT_EQ(art->made.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        Engine::Transform* parent = art->made[i].container->Transform()->Parent();
        EXPECT_EQ(parent, overlay->rewardsSlots[i].Get()) << "reward " << i;
        EXPECT_EQ(art->made[i].container->Transform()->LocalPosition(), Engine::Vector3(0.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(popup.calls, std::vector<std::string>{"shown"});

    RunFor(3.0);
    EXPECT_FALSE(task.IsCompleted()) << "the overlay stays until continue";
    // Clears the button reference first, so this covers continue being pressed on a view without a
    // button; the returned operation must already be finished.
    overlay->continueButton = Engine::Ref<UI::GUI::Button>();
    std::shared_ptr<UI::UIOperation> operation = overlay->ContinuePressed();
    EXPECT_TRUE(operation->HasFinished());
    // The overlay looks for continue every half second, so 0.6 s contains at least one look
    // whatever the phase.
    RunFor(0.6);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(popup.calls, (std::vector<std::string>{"shown", "closed"}));
}

TEST_F(CostumeChestRewardsHandlerTest, HatsShowTheirRolledTierInStarsAndOtherRewardsTheLowerHeaderNumber) {
    // Calls the view directly, without the handler, so no hand-out comes before Show.
    CostumeChestAllRewardsOverlayView* view = MakeOverlay(4);
    Rewards::RewardList rewards = {
        CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::Costume),
        CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::DuplicateCostumeCoins, 20),
        CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::CostumeEvolution),
        CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::Costume)};
    CostumeChestRollResults results = {
        CostumeChestRewardsHandlerTestsResult(CostumeChestRewardsHandlerTestsTier::Final),
        CostumeChestRewardsHandlerTestsResult(CostumeChestRewardsHandlerTestsTier::Final, 20),
        CostumeChestRewardsHandlerTestsResult(CostumeChestRewardsHandlerTestsTier::Upgraded),
        CostumeChestRewardsHandlerTestsResult(CostumeChestRewardsHandlerTestsTier::Basic)};

    Runtime::Task<void> shown = view->Show(rewards, results);

    ASSERT_EQ(art->made.size(), 4u);
    const std::vector<CostumeChestRewardsHandlerTestsContainerType> expectedTypes = {
        CostumeChestRewardsHandlerTestsContainerType::WithArt,
        CostumeChestRewardsHandlerTestsContainerType::WithArtAndLowerHeaderNumber,
        CostumeChestRewardsHandlerTestsContainerType::WithArt, CostumeChestRewardsHandlerTestsContainerType::WithArt};
    // Stars follow the tier in the result at the same index: Final gives 3, Upgraded 2, Basic 1.
    // The second entry is -1, meaning no star component, because its reward is coins even though
    // its result is also Final.
    const std::vector<int32_t> expectedStars = {3, -1, 2, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(art->made[i].type, expectedTypes[i]) << "reward " << i;
        EXPECT_EQ(art->made[i].size, Rewards::Size::Medium);
        EXPECT_EQ(art->made[i].renderQueue, 0);
        auto* stars = art->made[i].container->GetComponentInChildren<Platform::Widgets::CostumeStars>(true);
        EXPECT_EQ(stars ? stars->FilledStars() : -1, expectedStars[i]) << "reward " << i;
    }
    view->ContinuePressed();
    RunFor(0.6);
    EXPECT_TRUE(shown.IsCompleted());
}

TEST_F(CostumeChestRewardsHandlerTest, TheOverlayClosesAtTheFirstUnscaledLookAfterContinueEvenWhilePaused) {
    CostumeChestAllRewardsOverlayView* view = MakeOverlay(1);
    // Scaled time stands still from here on, so a wait measured in scaled time would never end.
    Engine::Time::SetTimeScale(0.0f);
    Runtime::Task<void> shown =
        view->Show({CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::Costume)},
                   {CostumeChestRewardsHandlerTestsResult(CostumeChestRewardsHandlerTestsTier::Basic)});

    RunFor(0.6);  // the looks at 0 and 0.5 s found nothing
    view->ContinuePressed();
    // 0.6 + 0.36 = 0.96 s, still short of the look at 1 s; the next 0.06 s brings the total to
    // 1.02 s and passes it.
    RunFor(0.36);
    EXPECT_FALSE(Closed()) << "no look between 0.5 s and 1 s";
    RunFor(0.06);
    EXPECT_TRUE(Closed()) << "the look at 1 s closes the overlay";
    EXPECT_TRUE(shown.IsCompleted());
}

TEST_F(CostumeChestRewardsHandlerTest, RewardsBeyondTheSlotsAreLeftOutWithAnErrorLine) {
    // Declared before Show so that the expectation is in place when the error is logged. The
    // number in the text counts from one: with two slots, the reward at index 2 is "reward 3 of
    // 3".
    TestSupport::ExpectLoggedErrors expected("no slot for reward 3 of 3");
    CostumeChestAllRewardsOverlayView* view = MakeOverlay(2);
    // The result list is empty although the rewards are costumes, so showing a costume must also
    // work without a result at its index.
    Runtime::Task<void> shown =
        view->Show({CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::Costume),
                    CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::Costume),
                    CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::Costume)},
                   {});

    EXPECT_EQ(art->made.size(), 2u);
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_NE(log.Entries().back().message.find("no slot for reward 3 of 3"), std::string::npos);
    EXPECT_EQ(popup.calls, std::vector<std::string>{"shown"}) << "the others are shown";
    view->ContinuePressed();
    RunFor(0.6);
    EXPECT_TRUE(shown.IsCompleted());
}

TEST_F(CostumeChestRewardsHandlerTest, AFailedHandoutOrAMissingOverlayEndsTheTaskWithItsError) {
    rewardSystem->pending = std::make_shared<Runtime::TaskCompletionSource<void>>();
    CostumeChestRewardsHandler handler = MakeHandler(10);
    // Two rewards are needed here, because a single one would never reach the overlay step and the
    // zero count below would prove nothing.
    Runtime::Task<void> failed = handler.GiveRewardsAsync(
        {CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::Costume),
         CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::Costume)},
        {});
    rewardSystem->pending->SetException(std::make_exception_ptr(Runtime::InvalidOperationException("screen broke")));
    ASSERT_TRUE(failed.IsFaulted());
    // Wait reports the fault wrapped in an AggregateException, not as the
    // InvalidOperationException that was set.
    EXPECT_THROW(failed.Wait(), Runtime::AggregateException);
    EXPECT_EQ(overlaysMade, 0);

    // Without a pending source the next hand-out succeeds at once, so the second handler gets as
    // far as its factory, which returns null.
    rewardSystem->pending.reset();
    CostumeChestRewardsHandler noOverlay(rewardSystem, [] { return nullptr; });
    Runtime::Task<void> missing = noOverlay.GiveRewardsAsync(
        {CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::Costume),
         CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::Costume)},
        {});
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Wait(), Runtime::AggregateException);
    // A null reward system is refused by the constructor itself, whereas the two failures above
    // surface through the returned task.
    EXPECT_THROW(CostumeChestRewardsHandler(nullptr, [] { return nullptr; }), Runtime::ArgumentNullException);
}

// The shipped overlay through the popup stack: ten slots, and its continue button closes it.
TEST_F(CostumeChestRewardsHandlerTest, TheShippedOverlayHoldsATenRollAndClosesThroughItsContinueButton) {
    // Points resources at the shipped assets and sets the UI up again from there, then undoes both
    // in its destructor, which also runs when an ASSERT leaves the test early. Being the first
    // local, it is destroyed last, after the handler and the popup stack.
    struct ShippedRoot {
        ShippedRoot() {
            Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
            UI::UI::Initialize();
        }
        ~ShippedRoot() {
            Engine::Resources::SetRoot("");
            UI::UI::Initialize();
        }
    } shipped;
    // Both registrations come before the handler opens the overlay, so that the component types
    // are known when the asset is loaded.
    UI::RegisterUISceneComponents();
    RegisterCostumeChestHandoutSceneComponents();
    Engine::GameObject* uiRoot = Make("UIRoot");
    auto coordinator = std::make_shared<UI::UICoordinator>();
    // The parent lookup holds a Ref and returns null once the root object is gone, instead of
    // using a dangling pointer.
    auto stack = std::make_shared<UI::FullScreenPopupStack>(
        [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
        coordinator);
    CostumeChestRewardsHandler handler(rewardSystem, std::make_shared<UI::PopupStackAdapter>(stack));
    Rewards::RewardList rewards;
    for (int i = 0; i < 10; ++i)
        rewards.push_back(CostumeChestRewardsHandlerTestsReward(CostumeChestRewardsHandlerTestsRewardType::Costume));

    // Ten default-made results, one for each reward; this test is about slots and closing, not
    // tiers.
    Runtime::Task<void> task = handler.GiveRewardsAsync(rewards, CostumeChestRollResults(10));
    RunFor(1.0);

    // Searched for under the UI root, because the overlay member is filled by MakeOverlay, which
    // this test does not use.
    auto* view = uiRoot->GetComponentInChildren<CostumeChestAllRewardsOverlayView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->rewardsSlots.size(), 10u);
    ASSERT_EQ(art->made.size(), 10u) << "every reward of a ten-roll has its slot";
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(art->made[i].container->Transform()->Parent(), view->rewardsSlots[i].Get());
    EXPECT_TRUE(view->GameObject()->ActiveInHierarchy());
    ASSERT_TRUE(view->continueButton);
    // Clicks the asset's own button, so its link to the view is covered too; the tests above call
    // ContinuePressed directly.
    view->continueButton->PerformClick();
    RunFor(2.0);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(stack->IsEmpty());
}

}  // namespace
}  // namespace Brask::Tezra::CostumeChest::Tests
