// The run-complete screen built in code on a popup stack: the star meter, the count-up, which
// buttons it offers after setup, its ways out, the gamepad and the cameras' tags.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "game/orchestration/events/EventManager.h"
#include "platform/events/RateAppEvents.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/saga/RunEndSagaParts.h"
#include "game/screens/BossEvents.h"
#include "game/screens/run_end/RunCompleted.h"
#include "player/controller/InventoryChange.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/tasks/Task.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::RunScreens {
namespace {

using StartScreen::OnOutInputEvent;
using StartScreen::OutInput;
using StartScreen::OutInputType;

// Equal to the fixed step the fixture sets, so a displayed frame and a fixed step cover the same
// time unless a test picks other frame lengths.
constexpr double kFrame = 0.02;

// Records what the screen asks of the saga's energy parts. The start values, null and -1, mean
// "not called", which lets a test prove that a part was left alone.
struct FakeSaga final : Saga::IRunEndSagaParts {
    // Counts the disablers alive: one up when built, one down when destroyed. A count back at 0
    // shows that the screen let go of its disabler. The counter lives in the saga fake, which must
    // therefore outlive every disabler.
    struct Disabler final : Saga::IEnergyButtonDisabler {
        explicit Disabler(int* alive) : alive(alive) { ++*alive; }
        ~Disabler() override { --*alive; }
        int* alive;
    };
    bool IsSagaEnergyEnabled() override { return enabled; }
    void ResetWaitOnFail(Engine::GameObject*, int32_t) override {}
    void SetEnergyBadgeLevel(Engine::GameObject* badge, int32_t level) override {
        badgeObject = badge;
        badgeLevel = level;
    }
    std::unique_ptr<Saga::IEnergyButtonDisabler> CreateEnergyButtonDisabler(Engine::GameObject* badge,
                                                                            UI::GUI::Button* button) override {
        disabledBadge = badge;
        disabledButton = button;
        return std::make_unique<Disabler>(&disablers);
    }
    // Kept as a list and not a flag, so adding the same owner twice would show as two entries.
    void AddSagaEnergyBarDependency(UI::DependencyOwner owner, std::shared_ptr<UI::UIInteractionLayer>) override {
        owners.push_back(owner);
    }
    // std::erase drops every entry equal to the owner, so a removal under another owner leaves the
    // list non-empty and the test notices.
    void RemoveSagaEnergyBarDependency(const UI::DependencyOwner& owner) override { std::erase(owners, owner); }
    bool enabled = false;
    Engine::GameObject* badgeObject = nullptr;
    int32_t badgeLevel = -1;
    Engine::GameObject* disabledBadge = nullptr;
    UI::GUI::Button* disabledButton = nullptr;
    int disablers = 0;
    std::vector<UI::DependencyOwner> owners;
};

// Additions and removals share one log with a sign in front, so the order of a swap can be
// checked: "-Game" before "+LevelResult".
struct FakePresets final : Audio::IMixerPresets {
    void AddPreset(const std::string& name, int32_t) override { log.push_back("+" + name); }
    void RemovePreset(const std::string& name) override { log.push_back("-" + name); }
    std::vector<std::string> log;
};

using RewardKind = Rewards::RewardModels::RewardType;
using RewardSource = Rewards::RewardModels::RewardSource;

// Only the kind and the amount differ between the gifts; the texts are fixed filler.
class GiftReward final : public Rewards::BaseReward {
public:
    GiftReward(RewardKind type, int32_t amount) : BaseReward(type, amount, "gift", "a gift", "art") {}
    Rewards::RewardData ToDictionary() const override { return {}; }
};

// The co_return is what makes this a coroutine, so callers get a real routine that finishes
// without waiting for anything.
Engine::Routine RunCompletedTestsNothing() { co_return; }

// Records each hand-out; each ends at once.
class RecordingRewardSystem final : public Rewards::IRewardSystem {
public:
    std::vector<std::pair<RewardSource, Rewards::RewardList>> given;

    // Not a coroutine itself: the hand-out is recorded when this is called, not when the returned
    // routine is run.
    Engine::Routine GiveRewards(Rewards::RewardList rewards, RewardSource source, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        given.emplace_back(source, std::move(rewards));
        return RunCompletedTestsNothing();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList, RewardSource, Rewards::RewardCallbackData, int32_t,
                                         Rewards::RewardSourceInfoPtr, bool) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, RewardSource) override {}
    Engine::Routine EndHandoutFlow(RewardSource) override { return RunCompletedTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override {
        return RunCompletedTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return RunCompletedTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return RunCompletedTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return RunCompletedTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return RunCompletedTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(RewardKind) override { return {}; }
};

// Builds the screen around fakes and collects what leaves it: events and handle callbacks in log,
// sounds, rate events and star events in lists of their own. Tests change facts, saved or services
// before Open.
class RunCompletedTests : public ::testing::Test {
protected:
    RunCompletedTests() {
        OutInput::ResetForTests();
        // The star meter advances by this step, so it is pinned here and the expected meter times
        // don't hang on a setting left by another test.
        Engine::Time::SetFixedDeltaTime(0.02f);
        // Stars and meter times are added together while a meter is set, so entry i of both lists
        // belongs to the same unlock. The null check covers an event that comes before any meter
        // exists.
        events->RegisterHandler<WinScreenStarMeterAudioEventArgs>([this](const WinScreenStarMeterAudioEventArgs& e) {
            starAudio.push_back(e.Stars);
            if (meter != nullptr) unlockTimes.push_back(meter->MeterTime());
        });
        events->RegisterHandler<BossWinEggsStolenEventArgs>(
            [this](const BossWinEggsStolenEventArgs&) { log.push_back("eggs stolen"); });
        events->RegisterHandler<Run::BossFallEventArgs>(
            [this](const Run::BossFallEventArgs&) { log.push_back("boss falls"); });
        events->RegisterHandler<Platform::RateApplicationSignificantEventArgs>(
            [this](const Platform::RateApplicationSignificantEventArgs& e) {
                // The event's name and value become one string, for example "level_win 5" for
                // level 5.
                rated.push_back(e.EventId + " " + std::to_string(e.Value));
            });
        services.Events = events;
        services.Localize = [](const std::string& key) { return "<" + key + ">"; };
        services.FormatNumber = [](int32_t number) { return "#" + std::to_string(number); };
        // Facts and saved score are read when the screen asks, so a test that loops over cases can
        // change the fields between two openings.
        services.Run = [this] { return facts; };
        services.LevelScore = [this](const std::string&) { return saved; };
        services.CanShowVictoryReplay = true;
        services.Saga = energy;
        services.Presets = presets;
        services.PostSound = [this](const std::string& name) { sounds.push_back(name); };
        services.HomeAccessed = [this] { log.push_back("home"); };
        facts.LevelId = "level-5";
        facts.TotalLevelNumber = 5;
        facts.TotalScore = 1000;
        facts.Stars = 2;
        // Completed twice, with two stars: by default a test is not on a first win, so the rate
        // events and the boss's flight stay out of it.
        saved = SavedLevelScore{2, 2};
    }
    ~RunCompletedTests() override { OutInput::ResetForTests(); }

    Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child;
    }
    UI::GUI::Button* ButtonChild(Engine::GameObject* parent, const char* name) {
        return Child(parent, name)->AddComponent<UI::GUI::Button>();
    }

    // Everything the screen uses is set before Init, the callbacks are added to the handle before
    // Show, and no frame is run. A test can thus look at the state before setup, or call RunSetup
    // to get past it. The pointers are replaced on each call and belong to the latest screen.
    RunCompletedScreen* Open(Run::IRunCompletedScreen::InitContext context) {
        Engine::GameObject* object = Engine::GameObject::Create("RunCompletedScreen");
        screen = object->AddComponent<RunCompletedScreen>();
        RunCompletedScreen::Widgets widgets;
        meter = Child(object, "StarMeter")->AddComponent<StarUnlockAnimation>();
        widgets.StarMeter = meter;
        gifts = Child(object, "Gifts")->AddComponent<RunCompletedGiftHandler>();
        gifts->SetServices(events, rewardSystem);
        widgets.GiftHandler = gifts;
        // Built only when a test sets withBoss before Open; otherwise the widget keeps its default
        // and the screen has no boss animation.
        if (withBoss) {
            boss = Child(object, "Boss")->AddComponent<RunCompletedBossAnimation>();
            boss->SetServices(events, nullptr, nullptr, [] { return Level::BossType::Grunthar; });
            // The half-second times add up to the wait that the boss test allows for before the
            // leave action comes.
            boss->SetAnimations({{}, 0.5f, 1.0f}, {{}, 0.5f, 1.0f}, {0.5f, "PostFall"}, {0.5f, "PreFlyAway"}, nullptr,
                                nullptr);
            widgets.BossAnimation = boss;
        }
        widgets.NewHighScore = Child(object, "NewHighScore");
        next = ButtonChild(object, "NextLevel");
        widgets.NextLevel = next;
        nextLabel = Child(next->GameObject(), "Label")->AddComponent<Engine::Widgets::Label>();
        // A known text to start with: if it is still there after setup, the screen did not rewrite
        // the label.
        nextLabel->SetText("template");
        widgets.NextLevelLabel = nextLabel;
        retry = ButtonChild(object, "Retry");
        widgets.Retry = retry;
        widgets.BackButtonNotification = Child(object, "Notification");
        // The badge hangs below the next-level button, not beside it, so hiding the button's
        // object takes the badge off the screen as well.
        badge = Child(next->GameObject(), "EnergyBadge");
        widgets.EnergyBadge = badge;
        tween = Child(object, "Buttons")->AddComponent<Engine::PlayTween>();
        widgets.ButtonAndScoreBoardTween = tween;
        screen->SetWidgets(widgets);
        score = Child(object, "Score")->AddComponent<Engine::Widgets::Label>();
        screen->SetScoreWidgets(score, Engine::AnimationCurve());
        back = ButtonChild(object, "BackToMap");
        screen->SetBackButton(back);
        screen->SetUICoordinator(coordinator);
        screen->SetServices(services);
        screen->Init(std::make_shared<RunCompletedScreen::InitContext>(context), *stack);
        handle = screen->Handle();
        handle->NextLevel.Add([this] { log.push_back("next"); });
        handle->RetryLevel.Add([this] { log.push_back("retry"); });
        handle->BackToMap.Add([this] { log.push_back("map"); });
        screen->Show();
        return screen;
    }
    // Runs frames until the setup is through (bounded).
    void RunSetup() {
        // The limit of 1000 frames is 20 s of game time, so a setup that gets stuck fails the test
        // instead of hanging it. Two more frames follow for whatever comes right after the setup.
        for (int i = 0; i < 1000 && !screen->SetupComplete(); ++i) loop.Step(kFrame);
        ASSERT_TRUE(screen->SetupComplete());
        loop.RunFrames(2, kFrame);
    }
    // Looks at the object's own active flag and not at its parents', so a child of a hidden parent
    // can still count as shown. Null counts as hidden.
    static bool Shown(Engine::GameObject* object) { return object != nullptr && object->ActiveSelf(); }
    static bool Shown(Engine::Component* component) { return Shown(component->GameObject()); }
    // Handled inside the send, but what the press starts may need frames, so tests run two before
    // they read the log.
    void PressA() { events->Send(OnOutInputEvent::CreatePressEvent(OutInputType::InputShortPressA)); }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<FakeSaga> energy = std::make_shared<FakeSaga>();
    std::shared_ptr<FakePresets> presets = std::make_shared<FakePresets>();
    std::vector<std::string> sounds;
    RunCompletedServices services;
    RunCompletedFacts facts;
    SavedLevelScore saved;
    RunCompletedScreen* screen = nullptr;
    bool withBoss = false;
    RunCompletedGiftHandler* gifts = nullptr;
    std::shared_ptr<RecordingRewardSystem> rewardSystem = std::make_shared<RecordingRewardSystem>();
    RunCompletedBossAnimation* boss = nullptr;
    // Also read by the star event's handler, so a test that makes its own meter has to store it
    // here before the events come.
    StarUnlockAnimation* meter = nullptr;
    UI::GUI::Button* next = nullptr;
    UI::GUI::Button* retry = nullptr;
    UI::GUI::Button* back = nullptr;
    Engine::Widgets::Label* nextLabel = nullptr;
    Engine::GameObject* badge = nullptr;
    Engine::Widgets::Label* score = nullptr;
    Engine::PlayTween* tween = nullptr;
    std::shared_ptr<RunCompletedScreenHandle> handle;
    std::vector<int32_t> starAudio;
    std::vector<float> unlockTimes;
    std::vector<std::string> rated;
    std::vector<std::string> log;
};

TEST_F(RunCompletedTests, ARunWithoutAStarSoundsTheMeterOnceWithZeroAndFillsItsProgressShare) {
    meter = Engine::GameObject::Create("Meter")->AddComponent<StarUnlockAnimation>();
    meter->SetEvents(events);
    meter->Init(0, 0.6f, 0.0f);
    loop.RunFrames(200, kFrame);
    EXPECT_EQ(starAudio, (std::vector<int32_t>{0}));
    EXPECT_FLOAT_EQ(meter->MeterTime(), 1.0f);
    EXPECT_NEAR(meter->SliderValue(), 0.6f / 3.0f, 1e-6);
}

TEST_F(RunCompletedTests, ThreeStarsUnlockOnTheFirstFramesPastTheirSharesLessThePrecognition) {
    meter = Engine::GameObject::Create("Meter")->AddComponent<StarUnlockAnimation>();
    meter->SetEvents(events);
    meter->Init(3, 0.0f, 0.0f);
    loop.RunFrames(200, kFrame);
    ASSERT_EQ(starAudio, (std::vector<int32_t>{1, 2, 3}));
    // The fixed step over the default 1.3 s, once per displayed frame.
    const float step = 0.02f / 1.3f;
    // Each star's share less 0.15: 1/3 gives 0.1833, 2/3 gives 0.5167 and 1 gives 0.85. With a
    // step of about 0.0154, the first star comes at the twelfth step, at 0.1846.
    const std::vector<float> thresholds{0.18333334f, 0.51666667f, 0.85f};
    for (size_t i = 0; i < thresholds.size(); ++i) {
        EXPECT_GT(unlockTimes[i], thresholds[i]) << i;
        // Going back one step must land at or below the threshold, which proves that this was the
        // first frame past it. The small margin absorbs float rounding.
        EXPECT_LE(unlockTimes[i] - step, thresholds[i] + 1e-6f) << i;
    }
    EXPECT_NEAR(meter->SliderValue(), 1.0f, 1e-6);
}

TEST_F(RunCompletedTests, TheMeterStepsByTheFixedStepNotTheFrameTime) {
    meter = Engine::GameObject::Create("Meter")->AddComponent<StarUnlockAnimation>();
    meter->SetEvents(events);
    meter->Init(1, 0.0f, 0.0f);
    // Longer frames move the meter no faster.
    loop.RunFrames(10, 0.1);
    // Ten frames move it ten fixed steps, to about 0.154. Had it followed the frame time, the
    // whole second would have brought it to about 0.77.
    EXPECT_NEAR(meter->MeterTime(), 10 * 0.02f / 1.3f, 1e-4);
}

TEST_F(RunCompletedTests, TheNewHighScoreMarkerNeedsMoreThanTheOldScore) {
    // Both sides of a strict comparison: equal to the old 1000 keeps the marker hidden, 1001 shows
    // it.
    for (const int32_t total : {1000, 1001}) {
        facts.TotalScore = total;
        Run::IRunCompletedScreen::InitContext context;
        context.OldScore = 1000;
        // The template's marker is shown; Init hides it unless the score beats the old one.
        Open(context);
        RunSetup();
        EXPECT_EQ(Shown(screen->NewHighScoreMarker()), total == 1001) << total;
        screen->Back();
        loop.RunFrames(1, kFrame);
    }
}

TEST_F(RunCompletedTests, TheScoreCountsUpToTheTotalInTheLocaleFormat) {
    facts.TotalScore = 12345;
    Open({});
    // Checked before any frame has run: the label is still empty, so the final text must come from
    // the count-up.
    EXPECT_EQ(score->Text(), "");
    RunSetup();
    // The "#" comes from the fixture's FormatNumber and shows that the number went through the
    // service.
    EXPECT_EQ(score->Text(), "#12345");
}

TEST_F(RunCompletedTests, CountUpTakesTheCeilingAndSaturates) {
    // Half of 3 is 1.5 and rounds up to 2. The share is held between 0 and 1, so 1.5 of 10 gives
    // 10 and -1 gives 0.
    EXPECT_EQ(Run::RunCompleteBase::CountUpValue(0.5f, 3), 2);
    EXPECT_EQ(Run::RunCompleteBase::CountUpValue(1.5f, 10), 10);
    EXPECT_EQ(Run::RunCompleteBase::CountUpValue(-1.0f, 10), 0);
    // 2 to the power of 40 doesn't fit the 32-bit result and must stop at the largest value
    // instead of wrapping. The int64_t is needed, as an int can't be shifted that far.
    EXPECT_EQ(Run::RunCompleteBase::CountUpValue(1.0f, int64_t{1} << 40), INT32_MAX);
}

// TimesCompleted 1 is the first win. Level 1 and the boss level hide retry on it, and the boss
// level shows it again at 2. The splash hides it even after four wins, while a plain level 5 shows
// it on its first.
TEST_F(RunCompletedTests, TheFirstWinOfLevelOneABossLevelOrTheSplashHidesRetry) {
    struct Case {
        int32_t level;
        Run::RunType type;
        bool splash;
        int32_t timesCompleted;
        bool retryShown;
    };
    const std::vector<Case> cases{
        {1, Run::RunType::Normal, false, 1, false}, {7, Run::RunType::Boss, false, 1, false},
        {3, Run::RunType::Normal, true, 4, false},  {7, Run::RunType::Boss, false, 2, true},
        {5, Run::RunType::Normal, false, 1, true},
    };
    for (const Case& c : cases) {
        facts.TotalLevelNumber = c.level;
        facts.RunType = c.type;
        saved.TimesCompleted = c.timesCompleted;
        Run::IRunCompletedScreen::InitContext context;
        context.IsSplashFTUE = c.splash;
        Open(context);
        RunSetup();
        EXPECT_EQ(Shown(retry), c.retryShown) << c.level << " " << c.splash << " " << c.timesCompleted;
        screen->Back();
        loop.RunFrames(1, kFrame);
    }
}

TEST_F(RunCompletedTests, RetryIsHiddenWithoutVictoryReplay) {
    // Set before Open, which is where the services are handed to the screen.
    services.CanShowVictoryReplay = false;
    Open({});
    RunSetup();
    EXPECT_FALSE(Shown(retry));
}

TEST_F(RunCompletedTests, LevelChainWithoutNextHidesNextLevelAndShowsTheNotification) {
    services.AllowLevelChains = true;
    Run::IRunCompletedScreen::InitContext context;
    context.CanGoNext = false;
    Open(context);
    // Still hidden right after opening; the notification comes in during setup, together with the
    // choice of buttons.
    EXPECT_FALSE(Shown(screen->BackButtonNotification()));
    RunSetup();
    EXPECT_FALSE(Shown(next));
    EXPECT_TRUE(Shown(screen->BackButtonNotification()));
}

TEST_F(RunCompletedTests, LevelChainNextLevelBadgeBarAndDisablerComeOnlyWithSagaEnergyAndGoWithTheScreen) {
    services.AllowLevelChains = true;
    // The pass without energy has to come first: the fake keeps its last values between passes, so
    // level 6 from the other pass would spoil the expected -1.
    for (const bool on : {false, true}) {
        energy->enabled = on;
        Run::IRunCompletedScreen::InitContext context;
        context.CanGoNext = true;
        Open(context);
        RunSetup();
        EXPECT_TRUE(Shown(next));
        // Level 5 was won, so label and badge name level 6. Without saga energy the label keeps
        // the text that Open gave it.
        EXPECT_EQ(nextLabel->Text(), on ? "<Level-Number-Label> 6" : "template");
        EXPECT_EQ(energy->badgeLevel, on ? 6 : -1);
        EXPECT_EQ(energy->badgeObject, on ? badge : nullptr);
        EXPECT_EQ(energy->owners, on ? (std::vector<UI::DependencyOwner>{screen}) : std::vector<UI::DependencyOwner>{});
        EXPECT_EQ(energy->disablers, on ? 1 : 0);
        EXPECT_EQ(energy->disabledButton, on ? next : nullptr);
        EXPECT_EQ(energy->disabledBadge, on ? badge : nullptr);
        screen->Back();
        loop.RunFrames(1, kFrame);
        // Bar entry and disabler must both be gone once the screen is: an entry left behind would
        // name a screen that no longer exists.
        EXPECT_TRUE(energy->owners.empty()) << on;
        EXPECT_EQ(energy->disablers, 0) << on;
    }
}

// Energy is on here, yet chain mode is off, and chain mode decides: the badge is hidden and gets
// no level, and the bar gets no owner.
TEST_F(RunCompletedTests, OutsideLevelChainModeSagaEnergyLeavesTheBadgeHiddenAndTheBarAlone) {
    energy->enabled = true;
    Open({});
    RunSetup();
    EXPECT_FALSE(Shown(badge));
    EXPECT_EQ(energy->badgeLevel, -1);
    EXPECT_TRUE(energy->owners.empty());
}

TEST_F(RunCompletedTests, TheResultPresetReplacesTheGameOneUntilTheScreenIsLeft) {
    for (const bool chains : {false, true}) {
        services.AllowLevelChains = chains;
        presets->log.clear();
        Run::IRunCompletedScreen::InitContext context;
        context.CanGoNext = true;
        Open(context);
        // Read straight after Open, so the swap happens on opening and doesn't wait for the setup.
        EXPECT_EQ(presets->log, (std::vector<std::string>{"-Game", "+LevelResult"})) << chains;
        RunSetup();
        next->PerformClick();
        loop.RunFrames(2, kFrame);
        // Read before Back: the chosen action itself takes the result preset away. The game's
        // preset is not put back by this screen.
        EXPECT_EQ(presets->log, (std::vector<std::string>{"-Game", "+LevelResult", "-LevelResult"})) << chains;
        screen->Back();
        loop.RunFrames(1, kFrame);
    }
}

// Both passes leave by the same button; the setting adds "home", and it must come after the
// next-level callback.
TEST_F(RunCompletedTests, ANextLevelFromTheStartScreenCountsAsAHomeAccess) {
    services.AllowLevelChains = true;
    for (const bool fromStart : {false, true}) {
        services.ShouldPlaySagaLevelsFromStartScreen = fromStart;
        log.clear();
        Run::IRunCompletedScreen::InitContext context;
        context.CanGoNext = true;
        Open(context);
        RunSetup();
        next->PerformClick();
        loop.RunFrames(2, kFrame);
        EXPECT_EQ(log, fromStart ? (std::vector<std::string>{"next", "home"}) : std::vector<std::string>{"next"});
        screen->Back();
        loop.RunFrames(1, kFrame);
    }
}

TEST_F(RunCompletedTests, TheStarBarSoundsOnlyForAtLeastOneStarGained) {
    services.AllowLevelChains = true;
    std::vector<bool> bar;
    services.ShowStarLevelBar = [&bar](bool shown) { bar.push_back(shown); };
    // The run has two stars. One before means a gain, so the sound plays and the bar is shown and
    // then hidden again; two before means no gain, and neither service is called.
    for (const int32_t oldStars : {1, 2}) {
        sounds.clear();
        bar.clear();
        Run::IRunCompletedScreen::InitContext context;
        context.OldStarCount = oldStars;
        Open(context);
        RunSetup();
        const bool gained = oldStars == 1;
        EXPECT_EQ(sounds,
                  gained ? std::vector<std::string>{"Interface/Chapter/Stars/Appear"} : std::vector<std::string>{});
        EXPECT_EQ(bar, gained ? (std::vector<bool>{true, false}) : std::vector<bool>{});
        screen->Back();
        loop.RunFrames(1, kFrame);
    }
}

// 13 frames of 0.05 s are 0.65 s, half the duration, so the slider is near 0.5 * 2.5 = 1.25. On
// scaled time, a quarter as fast, it would stand at about 0.31.
TEST_F(RunCompletedTests, TheBonusLevelSliderRisesToStarsPlusProgressOverUnscaledTime) {
    auto* slider = Engine::GameObject::Create("BonusSlider")->AddComponent<BonusLevelCompletedAnimationController>();
    Engine::Time::SetTimeScale(0.25f);
    slider->Init(2, 0.5f);
    loop.RunFrames(13, 0.05);
    // 0.65 s of the 1.3 s, whatever the time scale.
    EXPECT_NEAR(slider->SliderValue(), 0.5f * 2.5f, 0.05f);
    loop.RunFrames(20, 0.05);
    // The time scale is global, so it is set back for the tests that follow.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(slider->SliderValue(), 2.5f);
}

TEST_F(RunCompletedTests, ContinueLeavesThroughTheExitThenNextLevelAndOnlyOnceSetUp) {
    Open({});
    // Before the setup is over neither the back key, the A button nor a click does anything.
    loop.RunFrames(2, kFrame);
    // While the setup runs, the coordinator refuses the screen's layer. The three inputs below
    // arrive by different paths, and each has to be stopped.
    EXPECT_FALSE(coordinator->IsInteractionAllowed(screen->GetInteractionLayer().get()));
    events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    PressA();
    next->PerformClick();
    loop.RunFrames(2, kFrame);
    EXPECT_TRUE(log.empty());
    RunSetup();
    ASSERT_TRUE(screen->IsAnimFinish());
    PressA();
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"next"}));
    // The button is disabled once its action has run, so another click has nothing to start.
    EXPECT_FALSE(next->IsEnabled());
}

TEST_F(RunCompletedTests, OnlyTheFirstGiftIsOpenedAndHandedOutBeforeTheButtonsComeIn) {
    std::vector<Player::InventoryChangeEventArgs> changes;
    events->RegisterHandler<Player::InventoryChangeEventArgs>(
        [&changes](const Player::InventoryChangeEventArgs& e) { changes.push_back(e); });
    // Two gifts are offered so that the test can tell "the first" from "all": the gacha must
    // appear neither in the hand-outs nor in the inventory events.
    auto food = std::make_shared<GiftReward>(RewardKind::Food, 5);
    auto gacha = std::make_shared<GiftReward>(RewardKind::PremiumGacha, 1);
    services.GiftRewards = [&] { return Rewards::RewardList{food, gacha}; };
    Open({});
    EXPECT_TRUE(Shown(gifts));
    // The count-up's 1 s delay and 1.5 s, then the food's 2 s: not yet through at 4 s.
    loop.RunFrames(200, kFrame);
    EXPECT_TRUE(gifts->OpeningGifts());
    EXPECT_FALSE(screen->SetupComplete());
    RunSetup();
    ASSERT_EQ(rewardSystem->given.size(), 1u);
    EXPECT_EQ(rewardSystem->given[0].first, RewardSource::LevelPickup);
    EXPECT_EQ(rewardSystem->given[0].second, (Rewards::RewardList{food}));
    ASSERT_EQ(changes.size(), 1u);
    // The food's amount of 5 is reported as a gain of hard currency, in a single event.
    EXPECT_EQ(changes[0].HardCurrencyDelta, 5);
    EXPECT_EQ(changes[0].Type, Player::InventoryChangeType::FoundApples);
    EXPECT_EQ(changes[0].CurrencyType, Player::InventoryChangeCurrencyType::Apples);
    EXPECT_EQ(changes[0].Details, "Run");
}

// Without a GiftRewards service the handler is hidden as early as Open, and the setup runs through
// without a hand-out.
TEST_F(RunCompletedTests, WithoutGiftsTheGiftHandlerIsHidden) {
    Open({});
    EXPECT_FALSE(Shown(gifts));
    RunSetup();
    EXPECT_TRUE(rewardSystem->given.empty());
}

TEST_F(RunCompletedTests, ABossLevelsFirstWinLetsTheBossFlyAwayBeforeTheActionLaterWinsLeaveAtOnce) {
    withBoss = true;
    facts.RunType = Run::RunType::Boss;
    // The first pass is the first win, the second a repeat. The boss falls during setup in both;
    // the difference is what comes between the press and the leave action.
    for (const int32_t times : {1, 2}) {
        saved.TimesCompleted = times;
        log.clear();
        Open({});
        RunSetup();
        EXPECT_EQ(log, (std::vector<std::string>{"boss falls"})) << times;
        PressA();
        loop.RunFrames(2, kFrame);
        if (times == 1) {
            EXPECT_EQ(log, (std::vector<std::string>{"boss falls", "eggs stolen"}));
            // The structure's and the boss's half seconds go first.
            loop.RunFrames(60, kFrame);
            EXPECT_EQ(log, (std::vector<std::string>{"boss falls", "eggs stolen", "next"}));
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"boss falls", "next"}));
        }
        screen->Back();
        loop.RunFrames(1, kFrame);
    }
}

TEST_F(RunCompletedTests, InLevelChainModeAPressRunsOnlyTheNextLevelAction) {
    services.AllowLevelChains = true;
    Run::IRunCompletedScreen::InitContext context;
    context.CanGoNext = true;
    Open(context);
    RunSetup();
    // The way back to the map has to be on offer, otherwise the missing "map" in the log would
    // prove nothing.
    ASSERT_TRUE(Shown(back));
    PressA();
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"next"}));
}

TEST_F(RunCompletedTests, TheScreenLeavesOnceHoweverOftenItIsAskedTo) {
    for (const bool chains : {false, true}) {
        services.AllowLevelChains = chains;
        log.clear();
        Run::IRunCompletedScreen::InitContext context;
        context.CanGoNext = true;
        Open(context);
        RunSetup();
        // The disabled next-level button is still shown: the gamepad and the back key reach it.
        PressA();
        loop.RunFrames(2, kFrame);
        PressA();
        events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
        back->PerformClick();
        loop.RunFrames(2, kFrame);
        EXPECT_EQ(log, (std::vector<std::string>{"next"})) << chains;
        screen->Back();
        loop.RunFrames(1, kFrame);
    }
}

TEST_F(RunCompletedTests, UnboundActionsEndWithoutEffectAndFreeTheLayer) {
    Open({});
    // Open has just added the fixture's callback, so it is cleared here to leave the action with
    // no listener.
    handle->NextLevel.Clear();
    RunSetup();
    next->PerformClick();
    loop.RunFrames(2, kFrame);
    EXPECT_TRUE(log.empty());
    // The action must give the layer back even when nobody listens, or the screen would stay up
    // and take no more input.
    EXPECT_TRUE(coordinator->IsInteractionAllowed(screen->GetInteractionLayer().get()));
}

TEST_F(RunCompletedTests, TheFirstWinCountsForTheRatePromptAndThreeStarsTwice) {
    struct Case {
        SavedLevelScore saved;
        std::vector<std::string> rated;
    };
    // Each pair holds times completed, then stars. A first win with three stars sends both events
    // and one with two stars sends one. A second win sends none, even with three stars. The 5 is
    // the level number.
    const std::vector<Case> cases{
        {{1, 3}, {"level_win 5", "level_win_3star 5"}}, {{1, 2}, {"level_win 5"}}, {{2, 3}, {}}};
    for (const Case& c : cases) {
        saved = c.saved;
        rated.clear();
        Open({});
        RunSetup();
        EXPECT_EQ(rated, c.rated) << c.saved.TimesCompleted << " " << c.saved.Stars;
        screen->Back();
        loop.RunFrames(1, kFrame);
    }
}

TEST_F(RunCompletedTests, TheUiCameraIsAlsoTaggedMainWhileTheScreenLives) {
    Engine::GameObject* sceneObject = Engine::GameObject::Create("SceneCamera");
    // This camera carries the main tag before the screen opens, so for a while two cameras have it
    // and the test can see which one Main picks.
    sceneObject->SetTag(RunCompletedScreen::MainCameraTag);
    auto* sceneCamera = sceneObject->AddComponent<Engine::Camera>();
    sceneCamera->SetCullingMask(1);
    Engine::GameObject* uiObject = Engine::GameObject::Create("UICamera");
    uiObject->SetTag("UICamera");
    auto* uiCamera = uiObject->AddComponent<Engine::Camera>();
    // Shifting 1 by the layer's number gives a mask with just that layer's bit, so this camera
    // draws the GUI layer and nothing else.
    uiCamera->SetCullingMask(1 << Engine::LayerMask::kGuiLayer);
    Open({});
    EXPECT_EQ(uiObject->Tag(), RunCompletedScreen::MainCameraTag);
    // The scene's camera, enabled first, is still the one Main answers.
    EXPECT_EQ(Engine::Camera::Main(), sceneCamera);
    // A camera gone meanwhile is left alone at teardown.
    Engine::Object::DestroyImmediate(sceneObject);
    screen->Back();
    loop.RunFrames(1, kFrame);
    // The old tag is put back when the screen goes, so the UI camera is no longer found as a main
    // camera.
    EXPECT_EQ(uiObject->Tag(), "UICamera");
}

TEST_F(RunCompletedTests, TheScreenRemovesItsOwnInputEntryWhereverItStands) {
    Open({});
    ASSERT_FALSE(OutInput::PopUpStack.empty());
    Engine::GameObject* above = Engine::GameObject::Create("Above");
    OutInput::PopUpStack.emplace_back(above);
    // Destroys the screen without Back, so its teardown alone has to clear the entry. Another
    // entry lies on top, and popping the last one would remove that and leave the dead screen's
    // behind.
    Engine::Object::DestroyImmediate(screen->GameObject());
    ASSERT_EQ(OutInput::PopUpStack.size(), 1u);
    EXPECT_EQ(OutInput::PopUpStack.back().Get(), above);
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
