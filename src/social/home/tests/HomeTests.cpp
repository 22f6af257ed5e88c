/*
 * Checks the settings source and the buttons of the home screen: a timed button's countdown, the
 * daily-challenge button's lock and texts, the map button's pickup text and the infinite-heart
 * icons. The fakes answer with values a test sets and record what they were asked. A rig or test
 * creates an engine loop, wires a widget's fields by hand, connects a presenter through a pointer
 * that owns nothing, and only then initialises. Time is under the test's control: the clock is
 * moved by hand and a frame is run afterwards for the widget to notice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "saga/catalogue/SagaProgression.h"
#include "social/home/HomeAccess.h"
#include "social/home/HomeSettings.h"
#include "ui/tests/UIHelperFakes.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/ui/RewardGrid.h"

namespace Brask::Tezra::Social::Home {
namespace {

class HomeTestsMasterData final : public Player::IGameMasterDataProvider {
public:
    std::shared_ptr<Player::GameMasterData> GameMasterData() const override {
        // Counts in a const method, which is why the counter is mutable. The count shows whether
        // the provider kept its first answer or came back for more.
        ++reads;
        return data;
    }
    std::shared_ptr<Player::GameMasterData> data = std::make_shared<Player::GameMasterData>();
    mutable int reads = 0;
};

class HomeTestsTexts final : public ITimeLabelTextProvider {
public:
    std::string Countdown(Runtime::TimeSpan timeLeft) override {
        // The cast cuts off fractions, so 1.5 seconds reads "1s" and half a second reads "0s".
        return std::to_string(static_cast<int>(timeLeft.TotalSeconds())) + "s";
    }
    // The brackets mark text that went through this provider, and Format adds the inserted text
    // after a colon, so an expected label shows which of the methods produced it.
    std::string Localize(const std::string& key) override { return "<" + key + ">"; }
    std::string Format(const std::string& key, const std::string& text) override {
        return "<" + key + ":" + text + ">";
    }
};

class HomeTestsPlainTimedButton final : public TimedButtonWidgetBase {};

template <class T>
std::shared_ptr<T> HomeTestsUnowned(T* object) {
    // The empty owner makes a pointer that isn't null but never deletes its object. Widgets are
    // components of game objects and must not be deleted by a presenter, so the object has to
    // outlive the pointer's users.
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

Engine::Widgets::Label* HomeTestsLabelUnder(Engine::GameObject* parent, const char* name) {
    auto* object = Engine::GameObject::Create(name);
    object->Transform()->SetParent(parent->Transform());
    return object->AddComponent<Engine::Widgets::Label>();
}

TEST(HomeSettingsTests, TheSettingsAreReadOnceAndKept) {
    auto master = std::make_shared<HomeTestsMasterData>();
    HomeSettingsDataProvider provider(master);
    // The tweak data has to be in place before the first GetData, as that call fixes the values
    // for good.
    master->data->TweakData = std::make_shared<Configuration::TweakDataConfiguration>();
    master->data->TweakData->ShowLabelsOnStartScreenButtons = true;
    auto first = provider.GetData();
    EXPECT_TRUE(first->ShowLabelsOnStartScreenButtons);
    EXPECT_FALSE(first->UseDailyChallengeEnergy);
    // Changes the source after the first read. The provider must go on returning the same object
    // with the old value, which shows that it holds its own copy of the flag.
    master->data->TweakData->ShowLabelsOnStartScreenButtons = false;
    EXPECT_EQ(provider.GetData(), first);
    EXPECT_TRUE(provider.GetData()->ShowLabelsOnStartScreenButtons);
    // GetData ran three times on this provider, but the master data was asked for once.
    EXPECT_EQ(master->reads, 1);
    // With no master data the provider still returns settings, with the flag off. Other tests here
    // rely on this to get default settings.
    EXPECT_FALSE(HomeSettingsDataProvider(nullptr).GetData()->ShowLabelsOnStartScreenButtons);
}

struct HomeTestsTimedRig {
    Engine::EngineLoop loop;
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 10, 12, 0, 0));
    Engine::GameObject* object = Engine::GameObject::Create("timed");
    HomeTestsPlainTimedButton* button = object->AddComponent<HomeTestsPlainTimedButton>();
    Engine::Widgets::Label* label = HomeTestsLabelUnder(object, "countdown");
    int fired = 0;
    HomeTestsTimedRig() { button->countdownLabel = label; }
    // The clock moves before the frame runs, so the button sees the new time in that very frame.
    // The frame's length matches the clock's step, which keeps engine time and server time
    // together.
    void Step(double seconds) {
        clock->now = clock->now + Runtime::TimeSpan::FromSeconds(seconds);
        loop.RunFrames(1, seconds);
    }
};

TEST(TimedButtonTests, ACountdownEndingBetweenFramesFiresOnceAndCloses) {
    HomeTestsTimedRig rig;
    // The end is 1.5 seconds away while steps last one second, so no frame falls exactly on it.
    // The time left goes 1.5, 0.5, -0.5, and the button must react to the first frame past the end
    // rather than to an exact zero.
    rig.button->InitializeTimer(
        std::make_shared<HomeTestsTexts>(), rig.clock, rig.clock->now + Runtime::TimeSpan::FromSeconds(1.5), false, "",
        [&rig] { ++rig.fired; }, true, true);
    EXPECT_TRUE(rig.label->GameObject()->ActiveSelf());
    EXPECT_EQ(rig.label->Text(), "1s");
    rig.Step(1.0);
    // Half a second is left: the label already reads "0s", but the callback must wait until the
    // time is really over.
    EXPECT_EQ(rig.fired, 0);
    EXPECT_EQ(rig.label->Text(), "0s");
    rig.Step(1.0);
    EXPECT_EQ(rig.fired, 1);
    EXPECT_FALSE(rig.object->ActiveSelf());
    // Switches the closed button back on so that it can update again. The end is still in the
    // past, and the count must stay at one.
    rig.object->SetActive(true);
    rig.Step(1.0);
    EXPECT_EQ(rig.fired, 1);
}

TEST(TimedButtonTests, TheLabelShowsTheKeyOrTheCountdownInIt) {
    struct Case {
        std::string key;
        bool updateVisually;
        std::string text;
    };
    // An empty key shows the bare countdown, a key with visual updates shows the countdown
    // formatted into its text, and a key without them shows the localized text alone.
    for (const Case& c : std::vector<Case>{{"", true, "90s"}, {"Key", true, "<Key:90s>"}, {"Key", false, "<Key>"}}) {
        // A new rig for each case keeps the timer and label of one case out of the next.
        HomeTestsTimedRig rig;
        rig.button->InitializeTimer(std::make_shared<HomeTestsTexts>(), rig.clock,
                                    rig.clock->now + Runtime::TimeSpan::FromSeconds(90), false, c.key, nullptr,
                                    c.updateVisually, true);
        EXPECT_EQ(rig.label->Text(), c.text) << c.key;
    }
    HomeTestsTimedRig hidden;
    // The end equals the clock's present time, so the time left is exactly zero.
    hidden.button->InitializeTimer(std::make_shared<HomeTestsTexts>(), hidden.clock, hidden.clock->now, false, "",
                                   nullptr, true, true);
    EXPECT_FALSE(hidden.label->GameObject()->ActiveSelf()) << "no time left shows no countdown";
}

// Locator and gate are one object, so the open flag answers for whichever feature is asked about,
// and the list of asked features shows which one that was.
class HomeTestsGates final : public Saga::IFeatureGateLocator, public Saga::IFeatureGate {
public:
    std::shared_ptr<Saga::IFeatureGate> GetGate(FeatureUnlock::FeatureUnlock feature) override {
        asked.push_back(feature);
        // The gate is this same object, handed out without ownership, so the fake must outlive any
        // use of the returned pointer.
        return HomeTestsUnowned<Saga::IFeatureGate>(this);
    }
    Saga::FeatureAccessResult RequestAccess() override { return {open, 7, ""}; }
    bool open = true;
    std::vector<FeatureUnlock::FeatureUnlock> asked;
};

class HomeTestsTutorials final : public Saga::IFeatureUnlockTutorialController {
public:
    std::optional<Saga::Feature> TryGetQueuedTutorial() override { return std::nullopt; }
    bool QueueTutorialForFeature(Saga::Feature) override { return false; }
    bool SetTutorialSeen(Saga::Feature) override { return false; }
    bool IsTutorialQueuedForFeature(Saga::Feature feature) override {
        // Answers true for the daily challenge alone, so a presenter that asked about another
        // feature would find nothing queued.
        return queued && feature == FeatureUnlock::FeatureUnlock::DailyChallenge;
    }
    bool queued = false;
};

// Makes the real icon presenter over a recording view, a hand-driven ticker and running hearts.
class HomeTestsHeartIcons final : public Progression::IInfiniteHeartIconFactory {
public:
    // Records only whether it was last shown or hidden and starts hidden, so visibility in a test
    // proves that the presenter called Show.
    class View final : public Rewards::UI::IInfiniteHeartIconView {
    public:
        void SetPresenter(Rewards::UI::InfiniteHeartIconPresenter*) override {}
        void Show() override { visible = true; }
        void Hide() override { visible = false; }
        bool IsVisible() const override { return visible; }
        bool visible = false;
    };
    // StartTick sets a flag but starts no timer. A tick happens only when a test raises the event,
    // which makes the icon's update independent of frames.
    class Ticker final : public Commons::Tick::ITimeTicker {
    public:
        Runtime::EventSource<>& OnTick() override { return ticked; }
        bool IsTicking() const override { return ticking; }
        void StopTick() override { ticking = false; }
        void StartTick(float) override { ticking = true; }
        Runtime::Event<> ticked;
        bool ticking = false;
    };
    class Hearts final : public Progression::IReadOnlyInfiniteHeartController {
    public:
        // The hearts never run out here, so a tick has no reason to hide the icon.
        bool IsActive() override { return true; }
        Runtime::TimeSpan GetRemainingActivationDuration() override { return Runtime::TimeSpan::FromMinutes(5); }
    };
    // Notes which icon object was asked for. The presenter gets the factory's own view and ticker,
    // so the test can raise a tick and look at the result from outside.
    std::shared_ptr<Rewards::UI::InfiniteHeartIconPresenter> CreatePresenter(Engine::GameObject* icon) override {
        askedFor = icon;
        return std::make_shared<Rewards::UI::InfiniteHeartIconPresenter>(view, ticker, std::make_shared<Hearts>(),
                                                                         events);
    }
    Engine::GameObject* askedFor = nullptr;
    std::shared_ptr<View> view = std::make_shared<View>();
    std::shared_ptr<Ticker> ticker = std::make_shared<Ticker>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
};

// The plain members are built in declaration order, so the object exists before its widget and
// label are added. The presenter comes last and is therefore destroyed first, before the loop and
// the fakes it was given.
struct HomeTestsDailyRig {
    Engine::EngineLoop loop;
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 10, 12, 0, 0));
    Engine::GameObject* object = Engine::GameObject::Create("daily");
    DailyBonusEventAccessWidget* widget = object->AddComponent<DailyBonusEventAccessWidget>();
    FeatureAccessLockVisual* lock = Engine::GameObject::Create("lock")->AddComponent<FeatureAccessLockVisual>();
    Engine::Widgets::Label* label = HomeTestsLabelUnder(object, "countdown");
    std::shared_ptr<HomeTestsGates> gates = std::make_shared<HomeTestsGates>();
    std::shared_ptr<HomeTestsTutorials> tutorials = std::make_shared<HomeTestsTutorials>();
    std::shared_ptr<UI::Tests::TableLocalization> texts = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<HomeTestsHeartIcons> hearts = std::make_shared<HomeTestsHeartIcons>();
    std::unique_ptr<DailyBonusEventAccessPresenter> presenter;
    // The label, the lock and the completed text are in place before the presenter is made. An
    // icon for the hearts is left out; a test that needs one sets it before calling Initialize.
    HomeTestsDailyRig() {
        widget->countdownLabel = label;
        widget->featureAccessLock = lock;
        texts->texts["Daily-Challenge-Completed-Text"] = "Done!";
        presenter = std::make_unique<DailyBonusEventAccessPresenter>(
            HomeTestsUnowned<IDailyBonusEventAccessView>(widget), gates, tutorials, nullptr, nullptr, hearts, clock,
            texts, std::make_shared<HomeSettingsDataProvider>(nullptr));
    }
    void Initialize(Runtime::TimeSpan left, bool completed) {
        // The end is given relative to the fake clock: two hours left means 14:00 on a clock that
        // stands at 12:00.
        presenter->InitializeButton(clock->now + left, nullptr, "bird", completed);
    }
};

// The lock opens only when the gate is open and no tutorial is queued. The countdown doesn't
// follow the lock: it is shown in each of the three cases.
TEST(DailyBonusEventAccessTests, AQueuedUnlockTutorialKeepsTheButtonLockedButShowsTheCountdown) {
    struct Case {
        const char* name;
        bool gateOpen;
        bool tutorialQueued;
        bool unlocked;
        bool countdownShown;
    };
    const std::vector<Case> cases = {
        {"tutorial queued", true, true, false, true},
        {"open", true, false, true, true},
        {"gate closed", false, false, false, true},  // the timer set-up shows it again
    };
    for (const Case& c : cases) {
        HomeTestsDailyRig rig;
        // Gate and tutorial are set before Initialize, because the presenter asks about them while
        // it sets up the button.
        rig.gates->open = c.gateOpen;
        rig.tutorials->queued = c.tutorialQueued;
        rig.Initialize(Runtime::TimeSpan::FromHours(2), false);
        EXPECT_EQ(rig.lock->IsUnlocked(), c.unlocked) << c.name;
        EXPECT_EQ(rig.label->GameObject()->ActiveSelf(), c.countdownShown) << c.name;
        // Comparing the whole list proves that the gate was asked for exactly once and for this
        // feature only.
        EXPECT_EQ(rig.gates->asked,
                  std::vector<FeatureUnlock::FeatureUnlock>{FeatureUnlock::FeatureUnlock::DailyChallenge});
    }
}

TEST(DailyBonusEventAccessTests, ACompletedChallengeShowsTheCompletedTextAndTheEndHidesTheCountdown) {
    {
        // The inner block ends this rig, with its engine loop, before the second rig creates
        // another.
        HomeTestsDailyRig rig;
        rig.Initialize(Runtime::TimeSpan::FromSeconds(30), true);
        EXPECT_EQ(rig.label->Text(), "Done!");
        // Stops the test here if no callback was set, since calling an empty one on the next line
        // would fail.
        ASSERT_TRUE(rig.widget->CountdownCompleteCallback);
        // Runs the end of the countdown directly, without moving the clock by the 30 seconds.
        rig.widget->CountdownCompleteCallback();
        EXPECT_FALSE(rig.label->GameObject()->ActiveSelf());
    }
    HomeTestsDailyRig now;
    now.Initialize(Runtime::TimeSpan::Zero(), false);
    EXPECT_FALSE(now.widget->CountdownCompleteCallback) << "an end exactly at server now has no callback";
}

class HomeTestsMapInfo final : public Saga::ISagaMapInfoProvider {
public:
    bool HideSagaMap() override { return false; }
    Level::LevelType LastUnlockedLevelType() override { return Level::LevelType::BossLevel; }
    int32_t LastUnlockedLevelNumber() override { return 12; }
    // Differs from the last unlocked level, 12, so the cases can tell the two limits apart: a
    // pickup on level 13 lies beyond the unlocked level but is still shown, while one on level 15
    // is not.
    int32_t LastPlayableLevel() override { return 14; }
    bool IsAtEndOfWorldMap() override { return false; }
    void RefreshLevelInfo() override {}
    std::optional<Saga::NextPickup> TryGetNextPickup() override { return pickup; }
    Saga::BossType GetNextLevelBossType() override { return Saga::BossType::None; }
    std::optional<Saga::NextPickup> pickup;
};

TEST(SagaAccessTests, ThePickupTextNamesTheLevelUnlessItIsTheLastUnlockedOne) {
    struct Case {
        std::optional<int32_t> level;
        Levels::LevelPickupType type;
        std::string text;
        bool valid;
        bool key;
    };
    // Level 12 is the last unlocked level and gets the text without a number. Level 13 is put into
    // the second text. Level 15 lies past the last playable level 14, and an absent pickup has no
    // level at all, so both hide the container; their text serves only to label a failure.
    const std::vector<Case> cases = {
        {12, Levels::LevelPickupType::Card, "On this level", true, true},
        {13, Levels::LevelPickupType::GuestBirdKey, "Placement2(13)", true, true},
        {15, Levels::LevelPickupType::Spell, "Placement2(15)", false, false},
        {std::nullopt, Levels::LevelPickupType::Card, "Placement2(0)", false, false},
    };
    for (const Case& c : cases) {
        // Each case has its own loop and objects, so an activation state left by one case can't
        // affect the next.
        Engine::EngineLoop loop;
        auto* object = Engine::GameObject::Create("saga");
        auto* widget = object->AddComponent<SagaAccessWidget>();
        widget->pickupText = HomeTestsLabelUnder(object, "pickup");
        auto* container = Engine::GameObject::Create("container");
        auto* key = Engine::GameObject::Create("key");
        widget->pickupContainer = container;
        widget->pickupIconKey = key;
        widget->levelLabel = HomeTestsLabelUnder(object, "level");
        auto map = std::make_shared<HomeTestsMapInfo>();
        // Without a level the map keeps its empty pickup, which is the case of nothing left to
        // announce.
        if (c.level) map->pickup = Saga::NextPickup{*c.level, Levels::LevelPickup{c.type, "", 1}};
        auto texts = std::make_shared<UI::Tests::TableLocalization>();
        texts->texts["Reward-Level-Placement1"] = "On this level";
        texts->texts["Reward-Level-Placement2"] = "Placement2({0})";
        // Made before InitializeAsync, so that the presenter is connected when the widget
        // initialises and the frame after it runs.
        SagaAccessPresenter presenter(HomeTestsUnowned<ISagaAccessView>(widget), nullptr, map, nullptr,
                                      std::make_shared<HomeSettingsDataProvider>(nullptr), texts);
        widget->InitializeAsync();
        loop.RunFrames(1, 0.02);
        // The level label shows the last unlocked level in each case, whatever the level of the
        // pickup.
        EXPECT_EQ(widget->levelLabel->Text(), "12");
        // The text is compared only where the container is expected to be visible; otherwise it is
        // enough that the container is off.
        if (c.valid) {
            EXPECT_EQ(widget->pickupText->Text(), c.text);
            EXPECT_EQ(key->ActiveSelf(), c.key);
        } else {
            EXPECT_FALSE(container->ActiveSelf()) << c.text;
        }
    }
}

// While infinite hearts run, the map and daily-challenge buttons show their icon from the first
// tick (the daily challenge's own energy is off by default, so its icon is enabled).
TEST(HomeHeartIconTests, TheMapAndDailyButtonsShowTheIconWhileInfiniteHeartsRun) {
    {
        HomeTestsDailyRig rig;
        auto* icon = Engine::GameObject::Create("daily hearts");
        // Set before Initialize, since the check below expects this very object to have reached
        // the icon factory.
        rig.widget->infiniteHeartIcon = icon;
        rig.Initialize(Runtime::TimeSpan::FromHours(2), false);
        EXPECT_EQ(rig.hearts->askedFor, icon);
        ASSERT_TRUE(rig.hearts->ticker->ticking) << "initialised and enabled";
        // Nothing has shown the icon up to here. The tick makes the presenter look at the running
        // hearts and show its view.
        rig.hearts->ticker->ticked.Raise();
        EXPECT_TRUE(rig.hearts->view->visible);
    }
    Engine::EngineLoop loop;
    auto* object = Engine::GameObject::Create("saga");
    auto* widget = object->AddComponent<SagaAccessWidget>();
    widget->levelLabel = HomeTestsLabelUnder(object, "level");
    widget->pickupText = HomeTestsLabelUnder(object, "pickup");
    auto* icon = Engine::GameObject::Create("map hearts");
    widget->infiniteHeartIcon = icon;
    auto hearts = std::make_shared<HomeTestsHeartIcons>();
    // The table stays empty, and the map info has no pickup: this part is about the icon alone.
    auto texts = std::make_shared<UI::Tests::TableLocalization>();
    SagaAccessPresenter presenter(HomeTestsUnowned<ISagaAccessView>(widget), nullptr,
                                  std::make_shared<HomeTestsMapInfo>(), hearts,
                                  std::make_shared<HomeSettingsDataProvider>(nullptr), texts);
    widget->InitializeAsync();
    loop.RunFrames(1, 0.02);
    EXPECT_EQ(hearts->askedFor, icon);
    // The ticker must be running before the tick is raised by hand, or the visible icon would not
    // prove that the widget had started it.
    ASSERT_TRUE(hearts->ticker->ticking);
    hearts->ticker->ticked.Raise();
    EXPECT_TRUE(hearts->view->visible);
}

}  // namespace
}  // namespace Brask::Tezra::Social::Home
