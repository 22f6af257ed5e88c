/*
 * Checks reward visualizations by running their routines on a hand-stepped engine loop and
 * comparing what they showed or called with the expected result. The usual path is to wire a
 * visualization's fields to bare game objects, call Initialize with a reward and a render queue,
 * run Visualize as a task, step frames, and set fast-forward to act as the player's continue.
 * Fakes registered in the service locator stand in for the game's services and mostly log their
 * calls as short texts, so one list comparison covers both what was called and in which order.
 * Some tests stop after Initialize, because texts, panel counts and containers are already settled
 * there.
 */
#include <gtest/gtest.h>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/handout/EventRewardVisualizations.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "rewards/ports/season_pass/SeasonPassServices.h"
#include "engine/ui/widgets/Label.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "ui/components/TimeLabels.h"
#include "player/controller/PlayerBirdQueries.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/GUIPopup.h"

namespace {

using namespace RewardTesting;
namespace Handout = Rewards::UI;
namespace Screens = Rewards::Screens;
using ::testing::ElementsAre;
using CostumeEvolutionTier = Models::Costumes::CostumeEvolutionTier;

// The fixture owns the loop and the event manager. Registration in the locator is global state, so
// the destructor clears it and the next test does not find this test's manager.
class VisualizationTest : public ::testing::Test {
protected:
    VisualizationTest() { ServiceLocator<::Brask::Tezra::GameStates::IEventManager>::SetService(events); }
    ~VisualizationTest() override { ServiceLocator<::Brask::Tezra::GameStates::IEventManager>::SetService(nullptr); }

    // Turns a routine into a task whose completion a test can poll. The routine moves into a
    // shared pointer because it has to live on across frames after this call returns. Nothing
    // advances it except stepping the loop.
    Runtime::Task<bool> Run(Engine::Routine routine) {
        return RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(std::move(routine)));
    }
    // Time passes only here: with the default step, ten frames are one second of engine time.
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) loop.Step(seconds);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<TestEventManager> events = std::make_shared<TestEventManager>();
};

// The name and source given here reappear in the close event the test expects: "Zipp" and
// "OutOfBirds" become the id "extra_card_gained_Zipp" with the state "OutOfBirds".
class ExtraCard final : public TestReward, public Screens::IExtraCardReward {
public:
    ExtraCard() : TestReward(Kind::ExtraCard, 1, {}) {}
    std::string CardName() const override { return "Zipp"; }
    std::string ExtraCardSource() const override { return "OutOfBirds"; }
};

class ContainerArt final : public Screens::IRewardArt {
public:
    // Logs size and render queue as "Large@3050", and returns a real game object so that parenting
    // and removal can be observed.
    Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr, Rewards::Size size, Rewards::RewardContainerType,
                                                       int32_t renderQueue, const std::string&) override {
        asked.push_back(Runtime::EnumToString(size) + "@" + std::to_string(renderQueue));
        return Engine::GameObject::Create("container");
    }
    Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr, Rewards::Size, Rewards::RewardContainerType, bool,
                                                       int32_t, const std::string&,
                                                       const Rewards::RewardDisplayContext&, const std::string&,
                                                       std::optional<int32_t>, const std::string&) override {
        // Marks the test as failed without stopping it, so a visualization that switches to the
        // long form is noticed even if it copes with the null container.
        ADD_FAILURE() << "the visualizations use the plain container form";
        return nullptr;
    }
    std::vector<std::string> asked;
};

TEST_F(VisualizationTest, TheExtraCardWaitsForContinueThenRemovesItsContainerAndReportsTheClose) {
    auto art = std::make_shared<ContainerArt>();
    LocatorSlot<Screens::IRewardArt> artSlot(art);
    std::vector<std::string> closed;
    // The handler keeps a reference to the local list, while the fixture's event manager outlives
    // the test body. The event must therefore not be raised after the body returns.
    events->RegisterHandler<::Brask::Tezra::UI::PopupClosedEvent>([&](const ::Brask::Tezra::UI::PopupClosedEvent& e) {
        closed.push_back(e.AnalyticsPopupId + "/" + e.AnalyticsPopupState);
    });
    auto* visualization = Engine::GameObject::Create("extra")->AddComponent<Handout::GUIExtraCardRewardVisualization>();
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    // Has to be set before Initialize, which already creates the container and hangs it under this
    // transform.
    visualization->m_rewardContentParent = parent->Transform();
    visualization->SetSupportedRewards({Kind::ExtraCard});
    auto reward = std::make_shared<ExtraCard>();
    ASSERT_TRUE(visualization->CanResolve(*reward));

    visualization->Initialize(nullptr, reward, 3000);
    // The container is asked for 50 above the queue passed in: 3000 becomes 3050.
    EXPECT_THAT(art->asked, ElementsAre("Large@3050"));
    // The reference tests false once its object has been destroyed, which a raw pointer could not
    // tell. The removal check at the end relies on this.
    Engine::Ref<Engine::GameObject> container(visualization->Container());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Transform()->Parent(), parent->Transform());

    Runtime::Task<bool> shown = Run(visualization->Visualize());
    // Two seconds without a continue: the task must still be pending and no close reported, which
    // shows that the wait has no timeout within that span.
    Frames(20);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_TRUE(closed.empty());
    visualization->SetFastForward(true);
    Frames(3);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FALSE(container);
    EXPECT_THAT(closed, ElementsAre("extra_card_gained_Zipp/OutOfBirds"));
}

// Bar and provider in one object, so the visualization reaches this same call list through the
// locator. Adding and removing a dependency are logged as the bar sliding in and out.
class RecordingEnergyBar final : public ::Brask::Tezra::Profile::IEnergyBar,
                                 public ::Brask::Tezra::Profile::IEnergyBarProvider {
public:
    IEnergyBar* EnergyBar() override { return this; }
    void PrepareInfiniteEnergyAnimation(int32_t hearts) override {
        calls.push_back("prepare:" + std::to_string(hearts));
    }
    void ShowInfiniteEnergyLook() override { calls.push_back("look"); }
    void AddDependency(const Engine::Object*, bool) override { calls.push_back("slide-in"); }
    void RemoveDependency(const Engine::Object*, bool) override { calls.push_back("slide-out"); }
    // The co_return makes this a coroutine that ends without yielding, so the animation itself
    // costs no waiting time.
    Engine::Routine PlayInfiniteEnergyAnimation(std::function<bool()>) override {
        calls.push_back("animate");
        co_return;
    }
    std::vector<std::string> calls;
};

// Fills both controller roles the heart reward takes, which is why the test passes it twice. The
// energy of 3 is the number expected in "prepare:3".
class Hearts final : public ::Brask::Tezra::Progression::IInfiniteHeartController,
                     public ::Brask::Tezra::Player::IPlayerEnergyController {
public:
    bool IsActive() override { return true; }
    Runtime::TimeSpan GetRemainingActivationDuration() override { return {}; }
    void ActivateInfiniteHearts(int32_t, const std::string&, const std::string&) override {}
    int32_t GetCurrentAmountOfEnergy() override { return 3; }
    void RefillEnergy() override {}
};

TEST_F(VisualizationTest, InfiniteHeartsSlideTheBarInUnlessContinueCameDuringTheFirstWait) {
    auto bar = std::make_shared<RecordingEnergyBar>();
    LocatorSlot<::Brask::Tezra::Profile::IEnergyBarProvider> barSlot(bar);
    auto hearts = std::make_shared<Hearts>();
    auto reward = std::make_shared<Rewards::Classes::InfiniteHeartReward>(60, hearts, hearts, "shop", "p");
    reward->Consume(std::make_shared<Rewards::DefaultRewardSource>(RewardSource::GiftReward), nullptr);
    auto* visualization =
        Engine::GameObject::Create("hearts")->AddComponent<Handout::GUIInfiniteHeartRewardVisualization>();

    visualization->Initialize(nullptr, reward, 0);
    Runtime::Task<bool> full = Run(visualization->Visualize());
    // Four seconds is enough for the whole uninterrupted sequence, including its waits.
    Frames(40);
    ASSERT_TRUE(full.IsCompletedSuccessfully());
    EXPECT_THAT(bar->calls, ElementsAre("prepare:3", "slide-in", "animate", "slide-out"));

    // The same reward and visualization are used again, so this part also shows that Initialize
    // resets the fast-forward state and the sequence. Without the clear, the first run's calls
    // would be in the list too.
    bar->calls.clear();
    visualization->Initialize(nullptr, reward, 0);
    Runtime::Task<bool> skipped = Run(visualization->Visualize());
    Frames(5);  // 0.5 s: the text is shown, the first wait runs
    visualization->SetFastForward(true);
    Frames(5);
    ASSERT_TRUE(skipped.IsCompletedSuccessfully());
    // A continue during the first wait goes straight to the final look: the bar never slides in,
    // so there is no slide-out to balance it.
    EXPECT_THAT(bar->calls, ElementsAre("prepare:3", "look"));
}

// The set id alone picks the answer. "Plain" cannot go beyond Basic, "Owned" is held at Final, and
// any other id can evolve but is not owned; for those the tier is still written as Basic while the
// method returns false.
class Evolutions final : public ::Brask::Tezra::Costumes::IEvolutionController {
public:
    CostumeEvolutionTier GetMaxEvolutionTier(const Brask::Tezra::Costumes::CostumePartId& part) override {
        return part.SetId == "Plain" ? CostumeEvolutionTier::Basic : CostumeEvolutionTier::Final;
    }
    bool IsMaxEvolutionOwned(const Brask::Tezra::Costumes::CostumePartId&) override { return false; }
    bool TryGetOwnedEvolution(const Brask::Tezra::Costumes::CostumePartId& part, CostumeEvolutionTier& tier) override {
        tier = part.SetId == "Owned" ? CostumeEvolutionTier::Final : CostumeEvolutionTier::Basic;
        return part.SetId == "Owned";
    }
    bool TryGetNextEvolution(const Brask::Tezra::Costumes::CostumePartId&, CostumeEvolutionTier&) override {
        return false;
    }
    CostumeEvolutionTier UpgradeCostumeEvolution(const Brask::Tezra::Costumes::CostumePartId&) override {
        return CostumeEvolutionTier::Basic;
    }
    bool IsEvolutionReleased(const std::string&, CostumeEvolutionTier) override { return true; }
};

TEST_F(VisualizationTest, CostumeContainersShowTheStarsOfTheOwnedOrTargetTier) {
    LocatorSlot<::Brask::Tezra::Costumes::IEvolutionController> evolutionSlot(std::make_shared<Evolutions>());
    struct Case {
        std::string setId;
        bool evolution;
        bool shown;
        int32_t stars;
    };
    // A plain costume with no tier above Basic shows no stars. One owned at Final shows three, and
    // one that can evolve but is not owned shows one. The evolution reward goes by its target
    // tier, Upgraded, and so shows two although its set is "Plain".
    for (const Case& c : {Case{"Plain", false, false, 0}, Case{"Owned", false, true, 3}, Case{"New", false, true, 1},
                          Case{"Plain", true, true, 2}}) {
        Engine::GameObject* row = Engine::GameObject::Create("stars");
        // Starts hidden, so a visible row can only be the setter's doing.
        row->SetActive(false);
        auto* setter =
            Engine::GameObject::Create("container")->AddComponent<Handout::CostumeRewardContainerDisplaySetter>();
        setter->m_costumeStars = row->AddComponent<::Brask::Tezra::Platform::Widgets::CostumeStars>();
        RewardPtr reward;
        if (c.evolution) {
            auto evolution = std::make_shared<Rewards::Classes::CostumeEvolutionReward>(nullptr, nullptr, nullptr);
            evolution->SetCostumePartId({c.setId, "DarEzid"});
            evolution->SetTargetEvolutionTier(CostumeEvolutionTier::Upgraded);
            reward = evolution;
        } else {
            auto costume = std::make_shared<Rewards::Classes::CostumeReward>(nullptr);
            costume->SetCostumePartId({c.setId, "DarEzid"});
            reward = costume;
        }
        setter->Show(reward);
        // A null reward must leave the display as it was: the checks below still expect the stars
        // of the reward shown just before.
        setter->Show(nullptr);
        EXPECT_EQ(row->ActiveSelf(), c.shown) << c.setId << c.evolution;
        EXPECT_EQ(setter->m_costumeStars->FilledStars(), c.stars) << c.setId << c.evolution;
    }
}

// Needs neither loop nor locator, so it uses no fixture. The expected texts are localization keys,
// not the wording a player reads.
TEST(GachaRePickStrategyTest, TheRepickConfirmationNamesItsAssetAndTexts) {
    auto strategy = ::Brask::Tezra::Backend::Compliance::StrategyFactory::Create<Handout::GachaRePickStrategy>();
    EXPECT_EQ(strategy->AssetKey(), "CardBack");
    EXPECT_EQ(strategy->ButtonTextKey(), "Run-Out-Of-Birds-More-Birds-Button-Tip");
    EXPECT_EQ(strategy->DescriptionTextKey(), "Gacha-Card-Pick-Message");
}

// Presenter, factory and accumulator share one object, so a test can set the accumulated result
// and read the widget's calls in the same place.
class Meter final : public ::Brask::Tezra::Events::IFeatherMeterWidgetPresenter,
                    public ::Brask::Tezra::Events::IFeatherMeterWidgetFactory,
                    public ::Brask::Tezra::Events::IFeatherMeterAccumulator {
public:
    // Hands out the object itself as a shared pointer. The link is weak because a shared pointer
    // to itself would keep the object alive forever; until the fixture has set it, this returns
    // null.
    std::shared_ptr<IFeatherMeterWidgetPresenter> Create(Engine::GameObject*) override { return self.lock(); }
    void Initialize(const std::string& birdId, int32_t) override { calls.push_back("init:" + birdId); }
    void SetMeterVisibility(bool) override {}
    void SetLockedBirdAnimation() override {}
    void UpdateFeatherAmount(int32_t current, int32_t required) override {
        calls.push_back("amount:" + std::to_string(current) + "/" + std::to_string(required));
    }
    // The returned task stays pending, as no test completes its source. A count therefore ends
    // only when the visualization stops waiting for it, which is how the continue is tested.
    Runtime::Task<void> UpdateFeatherAmountWithAnimation(int32_t, int32_t, int32_t) override {
        calls.push_back("count");
        return counting.Task();
    }
    Runtime::Task<void> PlayUnlockAnimation() override {
        calls.push_back("unlock");
        return Runtime::CompletedTask();
    }
    // Ignores its arguments and returns the result set beforehand, whatever feather amount the
    // reward carries.
    std::optional<::Brask::Tezra::Events::AccumulateFeathersResult> Accumulate(const std::string&, int32_t) override {
        return result;
    }
    std::weak_ptr<Meter> self;
    std::vector<std::string> calls;
    Runtime::TaskCompletionSource<void> counting;
    ::Brask::Tezra::Events::AccumulateFeathersResult result;
};

class HandoutVisualizationTestsBirds final : public ::Brask::Tezra::Player::IPlayerUnlockedBirds {
public:
    bool UnlockedBird(const std::string&) override { return false; }
};

// Adds a feather meter with its labels to the base fixture. The visualization is shared by all
// calls within one test, so each Initialize has to undo what the previous one left visible.
class FeatherMeterTest : public VisualizationTest {
protected:
    FeatherMeterTest() { meter->self = meter; }

    struct Shown {
        std::string header, top, bottom;
        bool bottomShown, meterShown;
    };
    // Sets the result first, since Accumulate returns whatever is stored when it is called, then
    // consumes the reward and initializes the visualization. The snapshot is taken before any
    // Visualize, so it holds only what Initialize set up.
    Shown ShowFor(int32_t previous, int32_t current, int32_t required, bool unlocked) {
        meter->result = {previous, current, required, unlocked};
        auto reward = std::make_shared<Rewards::Classes::FeatherReward>(
            5, "PinkBird", "PinkBird", nullptr, std::make_shared<HandoutVisualizationTestsBirds>(),
            std::make_shared<FakeEventController>(), nullptr, nullptr, meter, false);
        reward->Consume(std::make_shared<Rewards::DefaultRewardSource>(RewardSource::GiftReward), nullptr);
        EXPECT_TRUE(visualization->CanResolve(*reward));
        visualization->Initialize(nullptr, reward, 0);
        return {header->Text(), top->Text(), bottom->Text(), bottom->GameObject()->ActiveSelf(), view->ActiveSelf()};
    }

    std::shared_ptr<Meter> meter = std::make_shared<Meter>();
    // Initialized from the meter above, so the order of these two declarations matters.
    LocatorSlot<::Brask::Tezra::Events::IFeatherMeterWidgetFactory> meterSlot{meter};
    Handout::GUIFeatherMeterVisualization* visualization =
        Engine::GameObject::Create("meter")->AddComponent<Handout::GUIFeatherMeterVisualization>();
    Engine::GameObject* view = Engine::GameObject::Create("view");
    Engine::Widgets::Label* header = Engine::GameObject::Create("header")->AddComponent<Engine::Widgets::Label>();
    Engine::Widgets::Label* top = Engine::GameObject::Create("top")->AddComponent<Engine::Widgets::Label>();
    Engine::Widgets::Label* bottom = Engine::GameObject::Create("bottom")->AddComponent<Engine::Widgets::Label>();

    // The label and view members exist by now, and ShowFor reads them, so the visualization is
    // wired here before each test body.
    void SetUp() override {
        visualization->m_header = header;
        visualization->m_topMessage = top;
        visualization->m_bottomMessage = bottom;
        visualization->m_meterWidgetView = view;
    }
};

TEST_F(FeatherMeterTest, TheTextsAndTheMeterFollowWhetherTheBirdWasUnlockedAndTheMeterIsFull) {
    Shown full = ShowFor(5, 10, 10, true);
    EXPECT_EQ(full.header, "Chest-Bird-Message");
    EXPECT_EQ(full.top, "");
    EXPECT_FALSE(full.bottomShown);
    EXPECT_TRUE(full.meterShown);

    // Differs from the full case only in 8 of 10 feathers instead of 10 of 10: the meter is hidden
    // and the bottom message takes over.
    Shown notFull = ShowFor(5, 8, 10, true);
    EXPECT_EQ(notFull.header, "Seasonal-Hat-Event-Ended");
    EXPECT_EQ(notFull.bottom, "Bird-Unlock-Event-Over");
    EXPECT_TRUE(notFull.bottomShown);
    EXPECT_FALSE(notFull.meterShown);

    // Same numbers as the case before, with only the unlocked flag changed, so the different texts
    // and the visible meter come from that flag.
    Shown locked = ShowFor(5, 8, 10, false);
    EXPECT_EQ(locked.header, "Bird-Unlock-PopUp-Title");
    EXPECT_EQ(locked.top, "Bird-Unlock-Event-Instruction");
    EXPECT_TRUE(locked.meterShown);
}

TEST_F(FeatherMeterTest, ContinueEndsTheCountAndAnUnchangedMeterOfALockedBirdEndsAtOnce) {
    ShowFor(5, 8, 10, false);
    Runtime::Task<bool> counting = Run(visualization->Visualize());
    Frames(5);
    EXPECT_FALSE(counting.IsCompleted());
    visualization->SetFastForward(true);
    Frames(2);
    EXPECT_TRUE(counting.IsCompletedSuccessfully());

    meter->calls.clear();
    // Previous and current are both 8, so there is nothing to count. One frame must be enough, and
    // the call list must hold neither "count" nor "unlock".
    ShowFor(8, 8, 10, false);
    Runtime::Task<bool> unchanged = Run(visualization->Visualize());
    Frames(1);
    EXPECT_TRUE(unchanged.IsCompletedSuccessfully());
    EXPECT_THAT(meter->calls, ElementsAre("init:PinkBird", "amount:8/10"));
}

// One switch answers for every passive reward type, so the ticket gets either both extra panels or
// neither.
class Season final : public ::Brask::Tezra::SeasonPass::ISeasonPassPassiveRewardsProvider,
                     public ::Brask::Tezra::SeasonPass::ISeasonalBlueprintProvider {
public:
    bool HasPassiveReward(::Brask::Tezra::SeasonPass::PassiveRewardTypes) override { return passive; }
    std::optional<int32_t> TryGetAmountForPassiveReward(::Brask::Tezra::SeasonPass::PassiveRewardTypes) override {
        return std::nullopt;
    }
    std::optional<Runtime::DateTime> CurrentEndTime() override {
        return Runtime::DateTime(2027, 1, 1, 0, 0, 0, Runtime::DateTimeKind::Utc);
    }
    Runtime::Task<void> GetUpdatesAsync() override { return Runtime::CompletedTask(); }
    bool passive = true;
};

TEST_F(VisualizationTest, TheSeasonPassTicketShowsAPanelPerPassiveRewardAndTheTimerFromTheSecond) {
    auto season = std::make_shared<Season>();
    LocatorSlot<::Brask::Tezra::SeasonPass::ISeasonPassPassiveRewardsProvider> passiveSlot(season);
    LocatorSlot<::Brask::Tezra::SeasonPass::ISeasonalBlueprintProvider> seasonSlot(season);
    // Ninety seconds before the season ends.
    auto clock = std::make_shared<::Brask::Tezra::Commons::ServerTime::MockServerTime>(0);
    // From 23:58:30 to the season end at midnight are 90 seconds, hence the expected "1:30".
    clock->SetNow(Runtime::DateTime(2026, 12, 31, 23, 58, 30, Runtime::DateTimeKind::Utc));
    LocatorSlot<::Brask::Tezra::UI::Components::TimeLabelPresenterFactory> timeSlot(
        std::make_shared<::Brask::Tezra::UI::Components::TimeLabelPresenterFactory>(
            clock, std::make_shared<::Brask::Tezra::Frameworks::Localization::LocalizationAdapter>()));
    auto* ticket = Engine::GameObject::Create("ticket")->AddComponent<Handout::SeasonPassTicketHandoutVisualization>();
    std::vector<Engine::GameObject*> panels;
    // All objects start hidden, so each one found active later was turned on by the visualization.
    // The last one is the timer and not a panel.
    for (const char* name : {"ticket", "oob", "aim", "timer"}) {
        panels.push_back(Engine::GameObject::Create(name));
        panels.back()->SetActive(false);
    }
    ticket->ticketReward = panels[0];
    ticket->outOfBirdsPassiveReward = panels[1];
    ticket->aimingLinePassiveReward = panels[2];
    auto* timerText = panels[3]->AddComponent<Engine::Widgets::Label>();
    ticket->timeLabel = panels[3]->AddComponent<::Brask::Tezra::UI::Components::TimeLabelView>();
    auto* headerLabel = Engine::GameObject::Create("header")->AddComponent<Engine::Widgets::Label>();
    ticket->headerLabel = headerLabel;

    ticket->Initialize(nullptr, nullptr, 0);
    // The ticket itself plus one panel for each of the two passive rewards.
    ASSERT_EQ(ticket->PanelCount(), 3);
    Runtime::Task<bool> shown = Run(ticket->Visualize());
    Frames(2);
    EXPECT_TRUE(panels[0]->ActiveSelf());
    EXPECT_FALSE(panels[3]->ActiveSelf());
    // Each continue moves on by a single panel and is used up by that, so it has to be set again
    // for the next one.
    ticket->SetFastForward(true);
    Frames(2);
    EXPECT_FALSE(panels[0]->ActiveSelf());
    EXPECT_TRUE(panels[1]->ActiveSelf());
    EXPECT_TRUE(panels[3]->ActiveSelf());
    EXPECT_FALSE(headerLabel->GameObject()->ActiveSelf());
    EXPECT_EQ(timerText->Text(), "SeasonPass-Daily-Reminder-Popup-TimeLeft 1:30") << "counting to the season's end";
    clock->ForwardTime(Runtime::TimeSpan::FromSeconds(30));
    // The frames give the label 1.2 seconds to redraw. They do not move the mock clock: only the
    // 30 seconds forwarded above count, so 1:30 becomes exactly 1:00.
    Frames(12);
    EXPECT_EQ(timerText->Text(), "SeasonPass-Daily-Reminder-Popup-TimeLeft 1:00");
    ticket->SetFastForward(true);
    Frames(2);
    // The second continue only brings up the third panel; it takes a third one to finish the task.
    EXPECT_FALSE(shown.IsCompleted());
    ticket->SetFastForward(true);
    Frames(2);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());

    season->passive = false;
    ticket->Initialize(nullptr, nullptr, 0);
    // Initialize builds the panel list anew: with the passive rewards off only the ticket remains,
    // and the three earlier panels are not carried over.
    EXPECT_EQ(ticket->PanelCount(), 1);
}

}  // namespace
