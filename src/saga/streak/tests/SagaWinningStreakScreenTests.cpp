// The winning streak's screens: the device presenter's booster announcement, info popup and
// countdown, and the device's bulb states. The overlay's own header is tested with the map's
// streak helpers.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/deck/advice/LockedBirdAdvice.h"
#include "game/ports/saga/EnergyServices.h"
#include "player/controller/PlayerStateViews.h"
#include "player/sections/saga/config/BoosterConfiguration.h"
#include "player/sections/saga/config/SagaWinningStreakConfiguration.h"
#include "flock/ports/social/InfoPopups.h"
#include "saga/streak/BoosterOverlay.h"
#include "saga/streak/SagaWinningStreakDevice.h"
#include "saga/tests/KeyLocalization.h"
#include "saga/tests/SagaEventFakes.h"

namespace Brask::Tezra::Saga::Streak {
namespace {

// Records what an announcement does to the overlay. OverlayFactory hands this one object to each
// presenter it creates, so `shown` adds up over a whole test. The "<unset>" texts tell a value
// that was never set from one set to an empty string.
struct Overlay final : IBoosterActivatedOverlayView {
    void Show() override { ++shown; }
    void SetHeader(const std::string& text) override { header = text; }
    void SetBoosterSprite(const std::string& spriteName) override { sprite = spriteName; }
    std::string header = "<unset>";
    std::string sprite = "<unset>";
    int shown = 0;
};

// A streak controller answering from plain fields. `current` steers the booster announcement and
// `stored` steers the countdown, so a test can move one without the other. The run notifications
// do nothing, which means no call to the fake changes the streak behind the test's back.
class Streak final : public ISagaWinningStreakController {
public:
    bool IsEnabled() override { return true; }
    bool HasUnlockedFeature() override { return true; }
    int32_t CurrentStreak() override { return current; }
    int32_t ActualStreak() override { return stored; }
    int32_t CachedStreak() override { return stored; }
    // Exactly 3, not 3 or more: a current streak of 7 picks the last booster but does not count as
    // the maximum.
    bool IsMaxStreak() override { return current == 3; }
    int32_t StreakChangeDelta() override { return 0; }
    Runtime::DateTime TimeForNextReset() override { return reset; }
    bool TimerHasExpired() override { return expired; }
    void NotifyRunStarted() override {}
    void NotifyShootableFired() override {}
    void NotifyRunCompleted() override {}
    void NotifyRunFailed() override {}
    void CacheStreak() override {}
    void TrySendFeatureUnlockedAnalyticsEvent() override { ++unlockReports; }

    int32_t current = 0;
    int32_t stored = 0;
    bool expired = false;
    // A fixed moment, so the countdown's end can be compared for equality.
    Runtime::DateTime reset = Runtime::DateTime(2026, 3, 2, 10, 0, 0, Runtime::DateTimeKind::Utc);
    // Grows by one with each presenter made, since the presenter's constructor sends the report.
    int unlockReports = 0;
};

// Player progress of which only the announced boosters are remembered; the other answers are
// constants. The set holds booster names and is shared by all presenters of a test, so what one
// has announced the next finds already seen.
class Seen final : public Player::IPlayerSagaWinningStreak {
public:
    int32_t SagaWinningStreak() override { return 0; }
    void SetSagaWinningStreak(int32_t) override {}
    Runtime::DateTime TimeForNextSagaWinningStreakReset() override { return {}; }
    void SetTimeForNextSagaWinningStreakReset(const Runtime::DateTime&) override {}
    int32_t GetLastLevelUnlocked() override { return 1; }
    int32_t GetLevelPlayerIsAt() override { return 1; }
    bool HasCompletedLevel(const std::string&) override { return false; }
    int32_t NumberOfTimesLevelCompleted(const std::string&) override { return 0; }
    bool HasSeenBoosterAnnouncement(const std::string& booster) override { return seen.count(booster) > 0; }
    void NotifyHasSeenBoosterAnnouncement(const std::string& booster) override { seen.insert(booster); }
    std::set<std::string> seen;
};

// Records each booster an overlay is requested for. The length of `created` is the number of
// announcements made, and its order is their order.
class OverlayFactory final : public IBoosterActivatedOverlayFactory {
public:
    std::shared_ptr<BoosterActivatedOverlayPresenter> Create(Booster booster) override {
        created.push_back(booster);
        // A new presenter for each call, but on the same overlay view.
        return std::make_shared<BoosterActivatedOverlayPresenter>(overlay, booster, nullptr, nullptr);
    }
    std::vector<Booster> created;
    std::shared_ptr<Overlay> overlay = std::make_shared<Overlay>();
};

// Records the mode of each launch: true for the first-time page, false for the normal one.
class Launcher final : public Social::IInfoPopupLauncher {
public:
    Runtime::Task<void> Launch(bool isFtue) override {
        launches.push_back(isFtue);
        // Already completed, so a click that awaits the launch can finish without an engine loop
        // running.
        return Runtime::CompletedTask();
    }
    std::vector<bool> launches;
};

// The flag is an open field because the launcher fake does not set it: the test itself marks the
// popup as seen between two entry animations.
class InfoFlag final : public Cards::Advice::IHasSeenRepository {
public:
    bool HasSeen() override { return seen; }
    void SetHasSeen(bool value) override { seen = value; }
    bool seen = false;
};

// Records the end time from just one StartUpdate overload, the one taking both an end and an
// expiry callback. A countdown started in another way leaves `ends` empty and fails the test.
class Countdown final : public UI::Components::ITimeLabelPresenter {
public:
    bool IsTimeExpired() const override { return false; }
    bool IsPastTime(Runtime::DateTime) const override { return false; }
    void StartUpdate(OnExpired) override {}
    // The expiry callback is dropped, so a countdown started here never runs out.
    void StartUpdate(Runtime::DateTime endTime, OnExpired) override { ends.push_back(endTime); }
    void StartUpdate(Runtime::DateTime) override {}
    void StartUpdateUntil(OnExpiredShouldStop) override {}
    void StartUpdateUntil(Runtime::DateTime, OnExpiredShouldStop) override {}
    void StopUpdate() override {}
    // The parameter hides the member of the same name, hence the explicit `this`.
    void SetTimerLocalizationKey(const std::string& key) override { this->key = key; }
    void SetOnTimeExpiredKey(std::optional<std::string>) override {}
    void SetDisableLabelOnStop(bool disable) override { disableOnStop = disable; }
    void SetTimerWithoutDescription() override {}
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string&, Runtime::DateTime, const std::string&) override {
        return Runtime::FromResult(true);
    }
    std::vector<Runtime::DateTime> ends;
    std::string key;
    bool disableOnStop = false;
};

// Keeps the delegates the presenter installs, so a test can call them where the scene would after
// a click or the entry animation.
class DeviceView final : public ISagaWinningStreakDeviceView {
public:
    // No label here, so the presenter needs the countdown that MakePresenter passes in.
    UI::ITimeLabelView* TimerView() override { return nullptr; }
    void SetInfoButtonDelegate(std::function<Runtime::Task<void>()> clickDelegate) override {
        info = std::move(clickDelegate);
    }
    void SetEntryAnimationCompleteDelegate(std::function<void()> action) override { entryComplete = std::move(action); }
    void SetRewardAnimationCompleteDelegate(std::function<void()>) override {}
    std::function<Runtime::Task<void>()> info;
    std::function<void()> entryComplete;
};

// Holds the fakes as shared members, so that several presenters can be made on one state and a
// test can change that state between them.
class DevicePresenterTest : public ::testing::Test {
protected:
    // Each call makes a presenter on the same fakes. Its constructor installs its own delegates in
    // the view, so `info` and `entryComplete` belong to the presenter made last.
    std::unique_ptr<SagaWinningStreakDevicePresenter> MakePresenter() {
        return std::make_unique<SagaWinningStreakDevicePresenter>(
            view, streak, configuration, boosterConfiguration, launcher, hasSeen, factory, player,
            std::make_shared<SagaTests::KeyLocalization>(), countdown);
    }

    std::shared_ptr<DeviceView> view = std::make_shared<DeviceView>();
    std::shared_ptr<Streak> streak = std::make_shared<Streak>();
    // Starts with the default configuration. The announcement test relies on its default booster
    // list: BirdOnFire, GoldenPig, PigInflater.
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<SagaWinningStreakConfiguration>>
        configuration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<SagaWinningStreakConfiguration>>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<BoosterConfiguration>>
        boosterConfiguration =
            std::make_shared<Commons::Configuration::Testing::FakeConfigurationDataProvider<BoosterConfiguration>>();
    std::shared_ptr<Launcher> launcher = std::make_shared<Launcher>();
    std::shared_ptr<InfoFlag> hasSeen = std::make_shared<InfoFlag>();
    std::shared_ptr<OverlayFactory> factory = std::make_shared<OverlayFactory>();
    std::shared_ptr<Seen> player = std::make_shared<Seen>();
    std::shared_ptr<Countdown> countdown = std::make_shared<Countdown>();
};

// Walks one presenter through several streaks, then uses new presenters to separate what the
// player's progress remembers from what a presenter does.
TEST_F(DevicePresenterTest, EachBoosterIsAnnouncedOnceAtTheStreaksStepClampedIntoTheList) {
    auto presenter = MakePresenter();
    EXPECT_EQ(streak->unlockReports, 1) << "made: the unlock is reported";
    struct Step {
        int32_t streak;
        // Everything created so far, not just this step's booster; a step that repeats the
        // previous list announced nothing.
        std::vector<Booster> createdAfter;
    };
    // The index is the streak minus 1, clamped into the list of three. Streak 0 gives -1, clamped
    // to 0: BirdOnFire. Streak 1 gives 0, the same booster, already seen. Streak 2 gives 1:
    // GoldenPig. Streak 7 gives 6, clamped to 2: PigInflater. Streak 3 gives 2, which is seen by
    // then.
    const std::vector<Step> steps = {
        {0, {Booster::BirdOnFire}},
        {1, {Booster::BirdOnFire}},
        {2, {Booster::BirdOnFire, Booster::GoldenPig}},
        {7, {Booster::BirdOnFire, Booster::GoldenPig, Booster::PigInflater}},
        {3, {Booster::BirdOnFire, Booster::GoldenPig, Booster::PigInflater}},
    };
    for (const Step& step : steps) {
        streak->current = step.streak;
        presenter->ShowBoosterAnnouncement();
        EXPECT_EQ(factory->created, step.createdAfter) << "streak " << step.streak;
    }
    // Five steps, but only those with streaks 0, 2 and 7 brought a new booster.
    EXPECT_EQ(factory->overlay->shown, 3);
    EXPECT_EQ(player->seen, (std::set<std::string>{"BirdOnFire", "GoldenPig", "PigInflater"}));
    // The last announcement was made at streak 7, which the fake does not call the maximum. The
    // step at 3 announced nothing, so it did not change the flag.
    EXPECT_TRUE(presenter->ActivateCurrentBulbAfterAnnouncement());

    // Another device sharing the progress announces nothing again; an empty list announces nothing.
    MakePresenter()->ShowBoosterAnnouncement();
    // The streak is still 3 and PigInflater is in the shared set, so the second presenter stays
    // silent too.
    EXPECT_EQ(factory->created.size(), 3u);

    // At the maximum streak the announcement leaves the current bulb as it is.
    player->seen.clear();
    // With the seen set cleared, streak 3 announces PigInflater again. It is the same booster as
    // at 7, but now IsMaxStreak is true.
    streak->current = 3;
    // The first presenter's flag is already true, so this check needs a presenter of its own.
    auto atMax = MakePresenter();
    atMax->ShowBoosterAnnouncement();
    EXPECT_EQ(factory->created.back(), Booster::PigInflater);
    EXPECT_FALSE(atMax->ActivateCurrentBulbAfterAnnouncement());

    configuration->value.Boosters.clear();
    // Cleared again so that only the empty list can hold the announcement back; `created` stays at
    // the four entries made before.
    player->seen.clear();
    MakePresenter()->ShowBoosterAnnouncement();
    EXPECT_EQ(factory->created.size(), 4u);
}

TEST_F(DevicePresenterTest, TheInfoPopupAndTheCountdownFollowTheFlagAndTheTimer) {
    auto presenter = MakePresenter();
    // Stops the test here if no delegate was installed, since calling an empty std::function
    // throws.
    ASSERT_TRUE(view->entryComplete);
    view->entryComplete();
    // The first call found the flag unset and launched the first-time page. With the flag set, the
    // second call must launch nothing.
    hasSeen->seen = true;
    view->entryComplete();
    // The button opens the normal page whatever the flag says, which adds the `false` to the
    // launches.
    Runtime::Task<void> clicked = view->info();
    EXPECT_TRUE(clicked.IsCompleted());
    EXPECT_EQ(launcher->launches, (std::vector<bool>{true, false})) << "first-time page once, then the normal page";

    presenter->InitializeTimer();
    EXPECT_TRUE(countdown->disableOnStop);
    struct Case {
        bool timerEnabled;
        int32_t stored;
        bool expired;
        bool counts;
    };
    // The first row meets all three conditions. Each other row breaks just one: timer off, stored
    // streak 0, or timer expired.
    for (const Case& c : {Case{true, 1, false, true}, Case{false, 1, false, false}, Case{true, 0, false, false},
                          Case{true, 2, true, false}}) {
        configuration->value.TimerEnabled = c.timerEnabled;
        streak->stored = c.stored;
        streak->expired = c.expired;
        // The countdown is shared by the presenters of all rows, so an end left from the row
        // before would be counted again.
        countdown->ends.clear();
        MakePresenter()->StartTimerIfApplicable();
        EXPECT_EQ(countdown->ends.size(), c.counts ? 1u : 0u) << c.timerEnabled << c.stored << c.expired;
    }
    // The last row left the timer expired, so the state that allows a countdown is set up again to
    // look at its end time and key.
    configuration->value.TimerEnabled = true;
    streak->stored = 1;
    streak->expired = false;
    countdown->ends.clear();
    MakePresenter()->StartTimerIfApplicable();
    // Guards the read of `ends[0]` below.
    ASSERT_EQ(countdown->ends.size(), 1u);
    EXPECT_EQ(countdown->ends[0], streak->reset);
    EXPECT_EQ(countdown->key, "Bring-The-Anger-TimeLeft");

    presenter.reset();
    // The view still holds a delegate after its presenter is destroyed. Calling it must do
    // nothing, so the launches stay at the two made above.
    view->entryComplete();
    EXPECT_EQ(launcher->launches.size(), 2u) << "a gone presenter is not called";
}

// Runs the real view on a small scene with two rewards, so index 1 is the last one. No bulb
// animators are set: the checks cover check marks and the effect only, and the view has to cope
// with the missing animators.
TEST(SagaWinningStreakDeviceViewTest, BulbStatesSetCheckMarksAndTheFullStreakEffectOnlyOnTheLastReward) {
    // Declared before the scene, so it is destroyed after it; the view's timed steps advance only
    // in the frames run on it.
    Engine::EngineLoop loop;
    Engine::GameObject* root = Engine::GameObject::Create("Device");
    auto* device = root->AddComponent<SagaWinningStreakDeviceView>();
    std::vector<Engine::GameObject*> checks;
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* reward = Engine::GameObject::Create("Reward" + std::to_string(i));
        reward->Transform()->SetParent(root->Transform(), false);
        auto* view = reward->AddComponent<SagaWinningStreakRewardElementView>();
        view->m_checkMark = Engine::GameObject::Create("Check" + std::to_string(i));
        view->m_checkMark.Get()->Transform()->SetParent(reward->Transform(), false);
        checks.push_back(view->m_checkMark.Get());
        // The position in this list is the reward's index, matching the index in `checks`.
        device->m_rewardViews.emplace_back(view);
    }
    Engine::GameObject* effect = Engine::GameObject::Create("Effect");
    effect->Transform()->SetParent(root->Transform(), false);
    // Hidden from the start, so the first check can tell that Active alone does not show it.
    effect->SetActive(false);
    device->m_fullStreakEffect = effect;
    using State = SagaWinningStreakDeviceView::RewardState;

    device->SetRewardState(1, State::Active);
    EXPECT_TRUE(checks[1]->ActiveSelf());
    EXPECT_FALSE(effect->ActiveSelf()) << "the effect is not enabled";
    device->EnableFullStreakEffect(true);
    // The effect is enabled by now, so only the index keeps it hidden: 0 is not the last of two.
    device->SetRewardState(0, State::Active);
    EXPECT_FALSE(effect->ActiveSelf()) << "only the last reward shows it";
    device->SetRewardState(1, State::Active);
    EXPECT_TRUE(effect->ActiveSelf());
    // The enumeration ends at 2. Its underlying type is fixed, so the cast of 7 is well defined
    // and reaches the view as an unknown state.
    device->SetRewardState(1, static_cast<State>(7));
    EXPECT_TRUE(checks[1]->ActiveSelf()) << "an unknown state leaves the check mark";
    EXPECT_FALSE(effect->ActiveSelf()) << "and hides the effect";
    // Outside the two rewards: the call must be harmless.
    device->SetRewardState(5, State::Active);
    // Reward 0 becomes Current and reward 1 Disabled; neither state shows a check mark, so the one
    // left on reward 1 goes too.
    device->ResetRewardStates();
    EXPECT_FALSE(checks[0]->ActiveSelf());
    EXPECT_FALSE(checks[1]->ActiveSelf());
    EXPECT_EQ(device->MaxStreak(), 2);

    // Activation: the check mark after 0.9 s, then the reward's end 0.3 s later.
    int completed = 0;
    // The delegate holds a reference to a local, which is why the device is destroyed before the
    // test returns.
    device->SetRewardAnimationCompleteDelegate([&completed] { ++completed; });
    device->ActivateReward(1);
    // 8 frames of 0.1 s make 0.8 s, short of the 0.9 s before the check mark.
    loop.RunFrames(8, 0.1);
    EXPECT_FALSE(checks[1]->ActiveSelf());
    // Now 1.0 s have passed: beyond 0.9 s, yet before the reward's end at about 1.2 s. Staying off
    // the exact limits keeps rounding of the 0.1 s steps from deciding the result.
    loop.RunFrames(2, 0.1);
    EXPECT_TRUE(checks[1]->ActiveSelf());
    // The unknown state had hidden the effect; activating the last reward brings it back because
    // it is still enabled.
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(completed, 0);
    // 1.4 s in all, past the reward's end, and the delegate has run exactly once.
    loop.RunFrames(4, 0.1);
    EXPECT_EQ(completed, 1);
    Engine::Object::DestroyImmediate(root);
}

}  // namespace
}  // namespace Brask::Tezra::Saga::Streak
