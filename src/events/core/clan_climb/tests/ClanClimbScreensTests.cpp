/*
 * Covers the clan climb's event entry point, banner, info popup and floor reward step. Event and
 * banner tests use the fixture's provider, so Run decides what the screens see. The doubles write
 * their calls down in order and keep the callbacks they receive, and the test then fires the
 * expiry or the button press itself and checks how the presenter reacted. The launcher and the
 * reward step run on real scene objects, which those tests destroy at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/EngineLoop.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "events/core/clan_climb/ClanClimbBanner.h"
#include "events/core/clan_climb/ClanClimbEvent.h"
#include "events/core/clan_climb/ClanClimbInfo.h"
#include "events/core/clan_climb/ClanClimbProgressWidget.h"
#include "events/core/clan_climb/TOFFloorRewardVisualization.h"
#include "events/core/clan_climb/tests/ClanClimbTestSupport.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::Events::ClanClimb::Testing {
namespace {

using ClanClimbScreensTestsRewardType = Rewards::RewardModels::RewardType;
using ClanClimbScreensTestsRewardSource = Rewards::RewardModels::RewardSource;

// The fake factory, which makes plain rewards by type, as its own provider.
class ClanClimbScreensTestsRewardFactory final : public Rewards::Testing::FakeRewardFactory,
                                                 public Rewards::IRewardFactoryProvider {
public:
    ClanClimbScreensTestsRewardFactory() {
        build = [](const Call& call) -> Rewards::RewardPtr {
            // Only creation by type is answered. Other ways of asking the factory give null, so
            // code that took another route would fail the amount checks.
            if (call.entry != Entry::Typed) return nullptr;
            return std::make_shared<Rewards::BaseReward>(call.type, call.amount, "TOFFloor", "", "TOFFloor");
        };
    }
    // Returns null until self has been set, which the test does right after creating the factory.
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return self.lock(); }

    // Weak because the object refers to itself: a shared pointer here would keep it alive forever.
    std::weak_ptr<ClanClimbScreensTestsRewardFactory> self;
};

using ClanClimbEventTest = ClanClimbFixture;

TEST_F(ClanClimbEventTest, RunsWithTheClanClimbNamesNoTowerConfigurationAndGivesTheVisitsFloors) {
    auto factory = std::make_shared<ClanClimbScreensTestsRewardFactory>();
    factory->self = factory;
    ClanClimbEvent event(provider, factory,
                         std::make_shared<ClanClimbWidgetFactory>(provider, nullptr, nullptr, clock));
    // Asked before any Run, so the event must look up its state when asked and not fix it at
    // construction.
    EXPECT_FALSE(event.IsRunning());
    Run({MakeClanClimb(Phase::InGrace)});
    EXPECT_TRUE(event.IsRunning());
    EXPECT_FALSE(event.IsRunningNotInGrace());
    EXPECT_EQ(event.GetDataDrivenToFConfig(), "");

    // A visit without floors still yields one reward, with an amount of 0, and not an empty list.
    for (int32_t floors : {0, 12}) {
        Rewards::RewardList rewards = event.GetRewardsOnExit(floors);
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0]->Amount(), floors);
    }
    // One factory call per visit; the first belongs to the visit with 0 floors.
    ASSERT_EQ(factory->calls.size(), 2u);
    EXPECT_EQ(factory->calls[0].type, ClanClimbScreensTestsRewardType::TOFFloor);
    EXPECT_EQ(factory->calls[0].amount, 0);
    EXPECT_EQ(factory->calls[0].source, ClanClimbScreensTestsRewardSource::RezidEdUrereru);
    EXPECT_FALSE(factory->calls[0].hasMetadata);
}

// Counts down to the end it is given; the test fires the expiry.
class ClanClimbScreensTestsTimeLabel final : public ::Brask::Tezra::UI::Components::ITimeLabelPresenter {
public:
    // Stays empty until an update is started with an end, so the comparison below also proves that
    // one was passed.
    std::optional<Runtime::DateTime> endTime;
    OnExpired onExpired;
    bool stopped = false;

    // The double never reports expiry by itself; time runs out when the test calls onExpired.
    bool IsTimeExpired() const override { return false; }
    bool IsPastTime(Runtime::DateTime) const override { return false; }
    void StartUpdate(OnExpired expired) override { onExpired = std::move(expired); }
    void StartUpdate(Runtime::DateTime end, OnExpired expired) override {
        endTime = end;
        onExpired = std::move(expired);
    }
    void StartUpdate(Runtime::DateTime end) override { endTime = end; }
    // The two "until" variants drop their callback, so a presenter that relied on them would not
    // notice the expiry here.
    void StartUpdateUntil(OnExpiredShouldStop) override {}
    void StartUpdateUntil(Runtime::DateTime, OnExpiredShouldStop) override {}
    void StopUpdate() override { stopped = true; }
    void SetTimerLocalizationKey(const std::string&) override {}
    void SetOnTimeExpiredKey(std::optional<std::string>) override {}
    void SetDisableLabelOnStop(bool) override {}
    void SetTimerWithoutDescription() override {}
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string&, Runtime::DateTime, const std::string&) override {
        return Runtime::FromResult(true);
    }
};

class ClanClimbScreensTestsBannerView final : public UI::Banner::IClanClimbBannerView {
public:
    std::vector<std::string> calls;
    void SetButtonListeners(std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer>) override {
        calls.emplace_back("bind");
    }
    void Show() override { calls.emplace_back("show"); }
    // As the scene object's destruction does.
    void Destroy() override {
        calls.emplace_back("destroy");
        // Raised inside Destroy, so the presenter's cleanup has already run when the call returns
        // and the test can check the subscriptions straight away.
        OnViewDisposed.Raise();
    }
};

using ClanClimbBannerTest = ClanClimbFixture;

TEST_F(ClanClimbBannerTest, LaunchesWhileTheClanClimbRunsAndTheCountdownsEndDestroysTheBanner) {
    UI::Banner::ClanClimbBannerLauncher launcher(provider, nullptr);
    EXPECT_FALSE(launcher.ShouldLaunch());
    // Launching is allowed in the grace period too, unlike checks that use IsRunningNotInGrace.
    for (Phase phase : {Phase::BeforeGrace, Phase::InGrace}) {
        Run({MakeClanClimb(phase)});
        EXPECT_TRUE(launcher.ShouldLaunch());
    }

    // The presenter takes the view by reference, so the view is declared first and outlives it.
    ClanClimbScreensTestsBannerView view;
    auto timeLabel = std::make_shared<ClanClimbScreensTestsTimeLabel>();
    auto banner = std::make_shared<UI::Banner::ClanClimbBannerPresenter>(view, nullptr, timeLabel, provider, nullptr);
    banner->Initialize();
    banner->Show();
    // The listeners are bound by Initialize, before Show makes the banner visible.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"bind", "show"}));
    EXPECT_EQ(timeLabel->endTime, std::optional<Runtime::DateTime>(provider->GetEventEndDate()));
    EXPECT_TRUE(view.OnOpenPopupButtonPressed.HasSubscribers());
    EXPECT_TRUE(view.OnRezidEdUrereruButtonPressed.HasSubscribers());

    // Fatal on failure, since the next line calls the callback.
    ASSERT_TRUE(timeLabel->onExpired);
    // The expiry makes the presenter destroy the view, the view raises OnViewDisposed, and the
    // presenter answers by removing its subscriptions, including the one to that very event.
    timeLabel->onExpired();
    EXPECT_EQ(view.calls.back(), "destroy");
    // Gone with its view: no press reaches the presenter any more.
    EXPECT_FALSE(view.OnOpenPopupButtonPressed.HasSubscribers());
    EXPECT_FALSE(view.OnRezidEdUrereruButtonPressed.HasSubscribers());
    EXPECT_FALSE(view.OnViewDisposed.HasSubscribers());
}

TEST_F(ClanClimbBannerTest, LaunchBindsNothingWithoutABannerInTheSceneOrWithoutARunningClanClimb) {
    Engine::EngineLoop loop;
    UI::Banner::ClanClimbBannerLauncher launcher(provider, nullptr);
    Run({MakeClanClimb(Phase::BeforeGrace)});
    // A clan climb is running but the scene holds no banner view, so the launcher creates no
    // presenter.
    launcher.Launch(nullptr);
    EXPECT_EQ(launcher.Presenter(), nullptr);

    Engine::GameObject* object = Engine::GameObject::Create("banner");
    object->AddComponent<UI::Banner::ClanClimbBannerView>();
    // The reverse case: the banner is now in the scene, and the empty list leaves no event
    // running.
    Run({});
    launcher.Launch(nullptr);
    EXPECT_EQ(launcher.Presenter(), nullptr);

    Run({MakeClanClimb(Phase::BeforeGrace)});
    // The launcher has to find the banner even while it is inactive, and it switches the object on
    // as part of the launch.
    object->SetActive(false);
    launcher.Launch(nullptr);
    ASSERT_NE(launcher.Presenter(), nullptr);
    EXPECT_TRUE(object->ActiveSelf());
    // Launch looks for a banner in the scene, so one left behind could be found by a later test.
    Engine::Object::DestroyImmediate(object);
}

class ClanClimbScreensTestsInfoView final : public UI::Info::IClanClimbInfoView {
public:
    std::vector<std::string> calls;
    std::vector<::Brask::Tezra::UI::ClickAsyncDelegate> handlers;
    void Initialize() override { calls.emplace_back("bind"); }
    Runtime::Task<bool> ShowAsync() override {
        calls.emplace_back("show");
        // The view reports that it has been shown at once, so anything still pending afterwards is
        // the presenter waiting for the button.
        return Runtime::FromResult(true);
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        calls.emplace_back("back");
        return Runtime::CompletedTask();
    }
    void AddGoButtonClickedAsync(::Brask::Tezra::UI::ClickAsyncDelegate handler) override {
        // Handlers are kept and not called, which lets the test choose the moment of the press.
        handlers.push_back(std::move(handler));
    }
    void ClearGoButtonClickedAsync() override { handlers.clear(); }
};

TEST(ClanClimbInfoTest, TheGoButtonClosesThePopupAndEndsTheShowingWithFalse) {
    ClanClimbScreensTestsInfoView view;
    auto presenter = std::make_shared<UI::Info::ClanClimbInfoPresenter>(view);
    presenter->Initialize();
    Runtime::Task<bool> showing = presenter->ShowAsync();
    // The view has finished showing, yet the presenter's task stays open until the go button is
    // pressed.
    EXPECT_FALSE(showing.IsCompleted());
    ASSERT_EQ(view.handlers.size(), 1u);
    view.handlers[0]();
    ASSERT_TRUE(showing.IsCompletedSuccessfully());
    // The false comes from the presenter; the view's own ShowAsync answered true.
    EXPECT_FALSE(showing.Result());
    EXPECT_EQ(view.calls, (std::vector<std::string>{"bind", "show", "back"}));
}

TEST(ClanClimbInfoTest, WithoutAPopupStackTheInfoCannotBeMade) {
    UI::Info::ClanClimbInfoFactory factory(nullptr);
    // The factory accepts a missing popup stack when constructed and throws when asked to create
    // the info.
    EXPECT_THROW(factory.Create(), Runtime::InvalidOperationException);
}

TEST(TOFFloorRewardVisualizationTest, ShowsTheFloorsAndWaitsForAContinuePressedAfterTheCounting) {
    Engine::EngineLoop loop;
    Engine::GameObject* object = Engine::GameObject::Create("floors");
    auto* step = object->AddComponent<Reward::TOFFloorRewardVisualization>();
    // The step accepts the reward types it is given here, so the feathers below are refused and
    // the floor reward is taken.
    step->SetSupportedRewards({ClanClimbScreensTestsRewardType::TOFFloor});
    Rewards::BaseReward feathers(ClanClimbScreensTestsRewardType::Feathers, 3, "", "", "");
    EXPECT_FALSE(step->CanResolve(feathers));

    auto reward =
        std::make_shared<TOFFloorReward>(0, std::make_shared<Frameworks::Localization::LocalizationAdapter>(), nullptr);
    EXPECT_TRUE(step->CanResolve(*reward));
    // The caption takes its pattern from this entry and puts the floors in place of {0}, so 0
    // floors read "+0 floors".
    Engine::Widgets::Localization::LoadCsv("KEY,English\nClanClimb-RezidEdUrereruOverlay,+{0} floors\n");
    Engine::Widgets::Localization::SetLanguage("English");
    step->receivedText = Engine::GameObject::Create("caption")->AddComponent<Engine::Widgets::Label>();
    step->Initialize(nullptr, reward, 0);
    EXPECT_EQ(step->receivedText->Text(), "+0 floors");
    // The dictionary is static, so it is emptied for later tests. The caption has been written by
    // now and no longer needs it.
    Engine::Widgets::Localization::SetDictionary({});
    // A press before the wait does not count: the step waits for a new one.
    step->SetFastForward(true);
    Runtime::Task<bool> shown = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(step->Visualize()));
    // Half a second of simulated time lets the counting of 0 floors finish and the step reach its
    // wait.
    for (int i = 0; i < 5; ++i) loop.Step(0.1);
    EXPECT_FALSE(shown.IsCompleted());
    // The step has cleared the early press, so it can't be mistaken for the one it waits for.
    EXPECT_FALSE(step->FastForward());
    step->SetFastForward(true);
    // The press is noticed while the routine runs, so a few more frames are needed before the task
    // completes.
    for (int i = 0; i < 3; ++i) loop.Step(0.1);
    EXPECT_TRUE(shown.IsCompleted());
    // The caption is an object of its own and not a child of the step's, so it is destroyed
    // separately, and first, because the pointer to it is read through the step.
    Engine::Object::DestroyImmediate(step->receivedText->GameObject());
    Engine::Object::DestroyImmediate(object);
}

}  // namespace
}  // namespace Brask::Tezra::Events::ClanClimb::Testing
