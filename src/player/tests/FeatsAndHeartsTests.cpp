/*
 * Checks the handout and claiming of feat rewards, the feats tab, the progress texts and the
 * energy bar's heart animation. The feat and reward fakes write to one shared log, which makes
 * their order relative to each other visible. Handouts stay pending until a test releases them,
 * and the waiting code then resumes inside that release, so the feat tests need no engine loop.
 * The heart test does step a loop, because real animator transitions run there, and it calls the
 * animation's event methods by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "bootstrap/localization/ILocale.h"
#include "engine/scene/GameObject.h"
#include "player/account/FeatsTab.h"
#include "player/account/GUIEnergyBarAnimationHandler.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "player/tests/AccountFakes.h"

namespace {

using namespace Brask::Tezra::Feats;
using Brask::Tezra::Player::Storage::Testing::TestEventManager;

class FakeFeats final : public IFeatsController {
public:
    std::vector<std::shared_ptr<FeatModel>> GetFeats() override { return Feats; }
    std::shared_ptr<FeatModel> GetFeat(const std::string& id) override {
        for (auto& feat : Feats) {
            if (feat->Id == id) return feat;
        }
        return nullptr;
    }
    bool HasUnclaimedRewards() override { return Unclaimed; }
    // Only logs the claim and reports success; the feat's HasClaimedReward is left unchanged. Log
    // must be set before this is called.
    bool ClaimReward(const std::string& id, int32_t tier) override {
        Log->push_back("claim " + id + " " + std::to_string(tier));
        return true;
    }
    void Shutdown() override {}
    void UpdateFeat(const std::string&, int32_t) override {}
    void RefreshFeats() override {}
    std::vector<std::shared_ptr<FeatModel>> Feats;
    // Set on its own and not worked out from Feats, so HasUnclaimedRewards is false by default
    // even when the list holds unclaimed feats.
    bool Unclaimed = false;
    std::shared_ptr<std::vector<std::string>> Log;
};

// Hands out when released, so the order of handouts and claims shows.
class FakeRewards final : public IFeatRewardSystem {
public:
    Runtime::Task<void> GiveRewardsAsync(std::vector<FeatReward> rewards, int32_t source, int32_t renderQueue,
                                         bool registered) override {
        // Names just the first reward, and at(0) throws on an empty list. A typical entry is "give
        // Gems-a 16 1300 registered": the reward, the source, the render queue and the flag.
        Log->push_back("give " + rewards.at(0).RewardType + " " + std::to_string(source) + " " +
                       std::to_string(renderQueue) + (registered ? " registered" : ""));
        m_pending.emplace_back();
        return m_pending.back().Task();
    }
    void ReleaseNext() {
        // The source is copied out and removed before it is completed, because SetResult can
        // resume the claiming code at once and that code may add the next handout to m_pending.
        // Needs at least one pending handout.
        auto source = m_pending.front();
        m_pending.erase(m_pending.begin());
        source.SetResult();
    }
    size_t Pending() const { return m_pending.size(); }
    std::shared_ptr<std::vector<std::string>> Log;

private:
    std::vector<Runtime::TaskCompletionSource<void>> m_pending;
};

class FakeTabView final : public IFeatsTabView {
public:
    void Init(std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer>,
              std::function<Runtime::Task<void>()> onClaimAll) override {
        // Keeps the presenter's callback, so that a test can call ClaimAll in place of a button
        // press.
        ClaimAll = std::move(onClaimAll);
    }
    void Show(std::vector<std::shared_ptr<FeatModel>> feats) override { Shown = feats.size(); }
    void Hide() override { ++Hides; }
    void SetClaimAllButtonActive(bool active) override { ClaimAllActive = active; }
    void RefreshView(std::shared_ptr<FeatModel> feat) override { Refreshed.push_back(feat->Id); }
    void CreateScrollItems(std::vector<std::shared_ptr<FeatModel>>) override { ++Rebuilds; }
    int32_t GetBaseRenderQueue() override { return 3000; }
    std::function<Runtime::Task<void>()> ClaimAll;
    size_t Shown = 0;
    int Hides = 0, Rebuilds = 0;
    // Starts as true, so finding false proves that the presenter switched the button off.
    bool ClaimAllActive = true;
    std::vector<std::string> Refreshed;
};

class FakeBadge final : public INotificationBadgePresenter {
public:
    // Counts the updates and ignores the value, so tests check when the badge is refreshed, not
    // what it shows.
    void UpdateVisibility(bool) override { ++Updates; }
    int Updates = 0;
};

// The reward type carries the feat's id, so a log entry such as "give Gems-a" tells which feat it
// was for.
std::shared_ptr<FeatModel> Feat(std::string id, bool completed, bool claimed, int32_t tier = 0) {
    auto feat = std::make_shared<FeatModel>();
    feat->Id = id;
    feat->IsCompleted = completed;
    feat->HasClaimedReward = claimed;
    feat->TierIndex = tier;
    feat->Rewards = {{"Gems-" + id, 5}};
    return feat;
}

class FeatsTest : public ::testing::Test {
protected:
    // Both fakes get the same log before any test runs. Of the four feats only "a" and "d" are
    // completed and unclaimed; "b" is not completed and "c" has been claimed already.
    FeatsTest() {
        feats->Log = log;
        rewards->Log = log;
        feats->Feats = {Feat("a", true, false, 2), Feat("b", false, false), Feat("c", true, true),
                        Feat("d", true, false)};
    }
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<FakeFeats> feats = std::make_shared<FakeFeats>();
    std::shared_ptr<FakeRewards> rewards = std::make_shared<FakeRewards>();
    std::shared_ptr<TestEventManager> events = std::make_shared<TestEventManager>();
};

TEST_F(FeatsTest, ClaimAllHandsOutAndThenClaimsEachCompletedUnclaimedFeatInListOrder) {
    std::vector<std::pair<std::string, int32_t>> claimed;
    auto key = events->RegisterHandler<FeatClaimedEventArgs>(
        [&claimed](const FeatClaimedEventArgs& args) { claimed.emplace_back(args.FeatId, args.FeatTier); });
    FeatsClaimAllRewardsHandler handler(feats, rewards, events);
    Runtime::Task<void> all = handler.ClaimAll(1000);
    // The claim must wait for the handout, so the log holds just one entry while that is pending.
    // The render queue is the given base plus 300: 1000 becomes 1300.
    EXPECT_EQ(*log, std::vector<std::string>{"give Gems-a 16 1300 registered"}) << "no claim before the handout";
    // The first release claims "a" and starts the handout for "d" within the same call, which is
    // what gives the second release something to complete.
    rewards->ReleaseNext();
    rewards->ReleaseNext();
    EXPECT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(*log, (std::vector<std::string>{"give Gems-a 16 1300 registered", "claim a 2",
                                              "give Gems-d 16 1300 registered", "claim d 0"}));
    // The event carries the tier index plus one: index 2 of "a" is sent as 3 and index 0 of "d" as
    // 1, while the claim itself uses the plain index.
    EXPECT_EQ(claimed, (std::vector<std::pair<std::string, int32_t>>{{"a", 3}, {"d", 1}}));
    events->RemoveHandler<FeatClaimedEventArgs>(key);
}

TEST_F(FeatsTest, ThePresenterListensOnlyWhileTheTabIsShownAndRebuildsTheListAfterClaimAll) {
    auto view = std::make_shared<FakeTabView>();
    auto badge = std::make_shared<FakeBadge>();
    auto presenter = FeatsTabFactory(feats, rewards, events).CreatePresenter(view, badge);
    presenter->Initialize(nullptr);
    EXPECT_EQ(badge->Updates, 1);
    presenter->ShowFeatsTab();
    EXPECT_EQ(view->Shown, 4u);
    events->Send(FeatValueIncreasedEventArgs{"b"});
    // A claim updates the badge but does not refresh the feat's row, so Refreshed holds only "b"
    // from the event before.
    events->Send(FeatClaimedEventArgs{"a", 1});
    EXPECT_EQ(view->Refreshed, std::vector<std::string>{"b"});
    EXPECT_FALSE(view->ClaimAllActive);
    EXPECT_EQ(badge->Updates, 2);

    presenter->HideFeatsTab();
    presenter->TearDown();
    // The same two events again, now after hiding and tearing down: unchanged counts show that the
    // presenter no longer listens.
    events->Send(FeatValueIncreasedEventArgs{"b"});
    events->Send(FeatClaimedEventArgs{"a", 1});
    EXPECT_EQ(view->Refreshed.size(), 1u);
    EXPECT_EQ(badge->Updates, 2);
    EXPECT_EQ(view->Hides, 1);

    // The callback still works after the teardown. Each release can add the next handout, so the
    // loop runs until none is left; the list is rebuilt once at the end, not once per feat.
    Runtime::Task<void> claim = view->ClaimAll();
    while (rewards->Pending() > 0) rewards->ReleaseNext();
    EXPECT_TRUE(claim.IsCompletedSuccessfully());
    EXPECT_EQ(view->Rebuilds, 1);
    // The view's base render queue of 3000 is used here, and 300 is added to it again.
    EXPECT_EQ(log->front(), "give Gems-a 16 3300 registered");
}

TEST_F(FeatsTest, ProgressTextsUseTheLocalesDigitsAndTierStepsReadZeroOfOne) {
    struct Locale final : Brask::Tezra::Frameworks::Localization::ILocale {
        // The brackets mark numbers that went through the locale; a text built without it would
        // read "3/4" instead of "<3>/<4>".
        std::string ConvertNumberToString(int32_t n) override { return "<" + std::to_string(n) + ">"; }
        std::string CurrentLocale() override { return "en_US"; }
        Brask::Tezra::Frameworks::Localization::SupportedLanguage GetLanguage() override { return {}; }
        // Throws, so the test fails if the progress text ever asks for the culture instead of
        // converting through the locale.
        const Runtime::CultureInfo& GetCultureInfo() override { throw Runtime::NotSupportedException("unused"); }
    } locale;
    FeatModel feat;
    feat.CurrentValue = 3;
    feat.TargetValue = 4;
    EXPECT_FLOAT_EQ(FeatModelExtensions::GetProgressBarValue(feat), 0.75f);
    EXPECT_EQ(FeatModelExtensions::GetProgressLabelText(feat, locale), "<3>/<4>");
    // In step mode the values 3 and 4 are not used: the bar is empty and the label reads zero of
    // one.
    feat.DisplayTierProgressInSteps = true;
    EXPECT_FLOAT_EQ(FeatModelExtensions::GetProgressBarValue(feat), 0.0f);
    EXPECT_EQ(FeatModelExtensions::GetProgressLabelText(feat, locale), "<0>/<1>");
    feat.DisplayTierProgressInSteps = false;
    // A target of zero must give an empty bar rather than a division by zero.
    feat.TargetValue = 0;
    EXPECT_FLOAT_EQ(FeatModelExtensions::GetProgressBarValue(feat), 0.0f);
}

class FakeEnergyBar final : public Code::GUI::PlayerInfoBar::IGUIEnergyBar {
public:
    void FillHeartsDuringAnimation() override { ++Fills; }
    void ShowInfiniteLifeFxDuringAnimation() override { ++Effects; }
    int Fills = 0, Effects = 0;
};

TEST(InfiniteHeartAnimation, OnePlayAtATimeEachEndingWhenTheAnimationReportsItsEnd) {
    Engine::EngineLoop loop;
    // Both triggers can fire from any state, so a test reads the state's name to see which one was
    // set. The clips last one second and the test takes steps of 0.02, so no clip reaches its end
    // here.
    auto controller = Engine::RuntimeAnimatorController::Parse(R"({
        "parameters": [{"name": "FillHearts", "type": "Trigger"}, {"name": "DisableInfiniteHearts", "type": "Trigger"}],
        "clips": [{"name": "Idle", "length": 1}, {"name": "Fill", "length": 1}, {"name": "Off", "length": 1}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Fill", "clip": "Fill"}, {"name": "Off", "clip": "Off"}],
                    "transitions": [{"from": "Any", "to": "Fill", "conditions": [{"parameter": "FillHearts", "mode": "If"}]},
                                    {"from": "Any", "to": "Off", "conditions": [{"parameter": "DisableInfiniteHearts", "mode": "If"}]}]}]
    })",
                                                               "EnergyBar");
    Engine::GameObject* object = Engine::GameObject::Create("EnergyBar");
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    auto* handler = object->AddComponent<Code::GUI::PlayerInfoBar::GUIEnergyBarAnimationHandler>();
    auto bar = std::make_shared<FakeEnergyBar>();
    auto events = std::make_shared<TestEventManager>();
    int visualChanges = 0;
    auto key = events->RegisterHandler<Brask::Tezra::Saga::InfiniteEnergyVisualChangeEventArgs>(
        [&visualChanges](const auto&) { ++visualChanges; });
    // Has to come before the first play, as it hands over the bar, the animator and the event
    // manager that the handler works with.
    handler->Setup(bar, animator, events);
    loop.Step(0.02);

    Runtime::Task<bool> enable = handler->PlayEnableInfiniteHeartAnimation();
    loop.Step(0.02);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Fill"));
    // The refusal is thrown by the call itself and not stored in the returned task, so it is
    // caught here although that task is never awaited.
    try {
        (void)handler->PlayDisableInfiniteHeartAnimation();
        ADD_FAILURE() << "a second play must be refused";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Can't set trigger for new animation while one is still playing");
    }
    // These are the calls made from within the animation. Together they cause one fill, one effect
    // and one visual change event, and none of them finishes the play.
    handler->FillHeartsFromAnimation();
    handler->ShowInfiniteHeartFromAnimation();
    handler->ShowInfiniteHeartFxFromAnimation();
    EXPECT_FALSE(enable.IsCompleted());
    // Only this report ends the play. The task then completes with true, and the handler accepts
    // another animation.
    handler->OnAnimationCompleted();
    ASSERT_TRUE(enable.IsCompletedSuccessfully());
    EXPECT_TRUE(enable.Result());
    EXPECT_EQ(bar->Fills, 1);
    EXPECT_EQ(bar->Effects, 1);
    EXPECT_EQ(visualChanges, 1);

    Runtime::Task<bool> disable = handler->PlayDisableInfiniteHeartAnimation();
    loop.Step(0.02);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Off"));
    EXPECT_FALSE(disable.IsCompleted());
    // Destroying the object in the middle of a play cancels the pending task, so that code waiting
    // for it does not hang. The handler and animator pointers must not be used after this.
    Engine::GameObject::Destroy(object);
    loop.Step(0.02);
    EXPECT_TRUE(disable.IsCanceled());
    events->RemoveHandler<Brask::Tezra::Saga::InfiniteEnergyVisualChangeEventArgs>(key);
}

}  // namespace
