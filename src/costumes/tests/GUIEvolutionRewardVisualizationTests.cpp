/*
 * Drives the evolution reward step in a small engine world and checks what the player would see
 * and hear. The fixture assembles the step by hand from a one-hat costume set, fake services and
 * recorded audio, then starts its coroutine and advances the loop in fixed frames. Progress
 * depends on elapsed time and on a "HatSwitch" message sent to the bird's animator, so a test of
 * the switch starts the step, sends the message and then runs more frames, in that order. The
 * template test at the end does without the fixture and checks the references inside the shipped
 * templates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "costumes/ports/progression/SlingshotUpgradeOverlay.h"
#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"
#include "costumes/tests/CostumeCardFakes.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "costumes/visualizations/GUIEvolutionRewardVisualization.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/EngineLoop.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/UiComponents.h"
#include "costumes/mannequins/RewardMannequins.h"
#include "costumes/visualizations/GUICostumeRewardVisualization.h"
#include "flock/power/FlockPowerChange.h"
#include "flock/power/PowerChangeAnimators.h"
#include "ui/widgets/GUIFlairBanner.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "rewards/classes/CostumeRewards.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Brask::Tezra::Costumes::Visualizations {
namespace {

using namespace ::Brask::Tezra::Costumes::Testing;
namespace EvolutionVisualizationTestsEvents = GameServer::Common::Models::Events;
using EvolutionVisualizationTestsSource = GameServer::Common::Models::Rewards::RewardSource;
using EvolutionVisualizationTestsType = GameServer::Common::Models::Rewards::RewardType;

// Counts the overlays made; each presentation ends when the test completes it.
class EvolutionVisualizationTestsOverlays final : public Progression::ISlingshotUpgradeOverlayPresenterFactory {
public:
    // Each claim returns the task given at creation, so the step waits until the factory's
    // completion source gets its result. That source is shared: a presenter made after SetResult
    // would hand back a task that is already finished.
    class Presenter final : public Progression::ISlingshotUpgradeOverlayPresenter {
    public:
        explicit Presenter(Runtime::Task<void> task) : m_task(std::move(task)) {}
        Runtime::Task<void> ClaimEvolutionSlingshotUpgrade() override { return m_task; }

    private:
        Runtime::Task<void> m_task;
    };
    std::shared_ptr<Progression::ISlingshotUpgradeOverlayPresenter> Create(
        std::shared_ptr<CostumeSlingshotUpgradeController> controller) override {
        // This has to be an EXPECT: the ASSERT macros return without a value, which does not
        // compile in a function that returns a presenter.
        EXPECT_TRUE(controller);
        ++made;
        return std::make_shared<Presenter>(shown.Task());
    }
    int made = 0;
    Runtime::TaskCompletionSource<void> shown;
};

// Members are initialised before the constructor body runs, so costumes, sounds and overlays exist
// when the wiring starts although they are declared at the bottom. The tweeners,
// m_flockPowerEffects and cardParent stay unset here, so these tests run without them; only the
// template test looks at those references.
class EvolutionVisualizationTest : public EngineTests::EngineTest {
protected:
    EvolutionVisualizationTest() {
        // The set and bird names must agree with the CostumePartId built in Evolution() and with
        // the event's hat set id, or the reward would refer to a hat this library does not hold.
        costumes.loader->sets["Pirate"] =
            MakeSet("Pirate", {"DarEzid"},
                    {CostumeEvolutionTier::Basic, CostumeEvolutionTier::Upgraded, CostumeEvolutionTier::Final});
        costumes.Library({Released("Pirate", CostumeTierId::Common)});
        Audio::AudioManagerPort::Bind(sounds);

        visualization = MakeWith<GUIEvolutionRewardVisualization>("evolution");
        visualization->m_title = Make("title")->AddComponent<Engine::Widgets::Label>();
        visualization->m_subTitle = Make("subtitle")->AddComponent<Engine::Widgets::Label>();
        visualization->m_flockPowerText = Make("power")->AddComponent<Engine::Widgets::Label>();
        visualization->m_flockPowerParent = Make("power panel");
        visualization->m_birdParent = Make("bird parent");
        visualization->m_birdHatSwapEffects = Make("swap effects");
        // Switched off first, so that finding it active after HatSwitch() proves the switch turned
        // it on.
        visualization->m_birdHatSwapEffects->SetActive(false);
        // The two start times differ so that a test can stop between them, with the star already
        // lit and the power text still unchanged.
        visualization->m_playStarAnimationStartTime = 0.2f;
        visualization->m_playFlockPowerAnimationStartTime = 0.4f;
        // Iterates over pointers to the three references, so the assignment at the end of the body
        // writes into the visualization and not into a copy.
        for (Engine::Ref<GUIEvolutionStar>* star :
             {&visualization->m_firstStar, &visualization->m_secondStar, &visualization->m_thirdStar}) {
            auto* made = MakeWith<GUIEvolutionStar>("star");
            made->m_starOn = Make("on");
            made->m_starOff = Make("off");
            made->m_starEffects = Make("effects");
            *star = made;
        }
        Engine::GameObject* flockTemplate = Make("flock template");
        Make("bird")->Transform()->SetParent(flockTemplate->Transform(), false);
        // HatSwitch() reaches the step through BirdAnimator(), so the bird under the template
        // needs an Animator of its own.
        flockTemplate->Transform()->Find("bird")->GameObject()->AddComponent<Engine::Animator>();
        visualization->m_birdFlockTemplate = flockTemplate->AddComponent<UI::VisualBirdFlock>();
        // The template itself stays inactive; the flock that appears during a step is a separate
        // one, which is null until a valid reward has been accepted.
        flockTemplate->SetActive(false);

        GUIEvolutionRewardVisualization::Services services;
        services.Events = costumes.bus;
        services.LiveEvents = costumes.events;
        services.CostumeController = costumes.controller;
        services.EvolutionController = costumes.evolution;
        services.CostumeData = costumes.section;
        services.ReleasedCostumes = costumes.released;
        services.SlingshotOverlays = overlays;
        visualization->SetServices(services);
    }
    // The audio port is bound statically and outlives the fixture, so without this a later test
    // could still post into this test's recorder.
    ~EvolutionVisualizationTest() override { Audio::AudioManagerPort::Bind(nullptr); }

    // Adds a live event for the Pirate set with one flock power multiplier per tier. It appends,
    // so a test that needs a different event, or none, has to clear the list first.
    void EvolutionEvent(float basic, float upgraded, float final) {
        auto configuration =
            std::make_shared<EvolutionVisualizationTestsEvents::GameplayTOFEvolutionEventConfiguration>();
        configuration->SetHatSetId("Pirate");
        configuration->BasicTemporaryMultiplier = basic;
        configuration->UpgradedTemporaryMultiplier = upgraded;
        configuration->FinalTemporaryMultiplier = final;
        costumes.events->events.push_back(
            MakeEvent(EvolutionVisualizationTestsEvents::EventType::GameplayTOFEvolutionEvent, configuration));
    }
    // Builds a reward for the one hat in the library. The default source goes straight to the
    // bird, while CostumeChest puts a card in front of it.
    static std::shared_ptr<Rewards::Classes::CostumeEvolutionReward> Evolution(
        CostumeEvolutionTier target,
        EvolutionVisualizationTestsSource source = EvolutionVisualizationTestsSource::ArenaReward) {
        auto reward = std::make_shared<Rewards::Classes::CostumeEvolutionReward>(nullptr, nullptr, nullptr);
        reward->SetCostumePartId(CostumePartId("Pirate", "DarEzid"));
        reward->SetTargetEvolutionTier(target);
        reward->SetRewardName("Pirate hat");
        reward->SetRewardSource(source);
        return reward;
    }
    // Resets done before the coroutine starts, so a second Start in one test cannot pass on the
    // first one's result. Labels and stars can be checked right after this call, before any frame
    // has run.
    void Start(const Rewards::RewardPtr& reward) {
        done = false;
        visualization->Initialize(nullptr, reward, 3000);
        visualization->StartCoroutine(Track(visualization->Visualize()));
    }
    // Waits for the whole inner routine and then sets the flag, which is how a test tells a
    // finished step from a waiting one. The routine is taken by value so that it lives in the
    // coroutine's own frame.
    Engine::Routine Track(Engine::Routine routine) {
        co_yield std::move(routine);
        done = true;
    }
    void RunFor(double seconds) {
        // Runs whole frames until the time is covered, so a span that is no multiple of kFrame is
        // rounded up. The small margin keeps rounding errors in the running sum from adding one
        // extra frame.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) loop.Step(kFrame);
    }
    // The bird's animation reaching its "HatSwitch" event.
    void HatSwitch() { visualization->BirdAnimator()->SendMessage("HatSwitch"); }
    std::vector<bool> Lit() const {
        return {visualization->m_firstStar->Active(), visualization->m_secondStar->Active(),
                visualization->m_thirdStar->Active()};
    }

    Testing::Costumes costumes;
    std::shared_ptr<CardTesting::CardRecordingAudio> sounds = std::make_shared<CardTesting::CardRecordingAudio>();
    std::shared_ptr<EvolutionVisualizationTestsOverlays> overlays =
        std::make_shared<EvolutionVisualizationTestsOverlays>();
    // Set in the constructor and never deleted here.
    GUIEvolutionRewardVisualization* visualization = nullptr;
    bool done = false;
};

// With multipliers 1, 1.5 and 2, a reward for Upgraded starts at the Basic value 1 and ends at
// 1.5, and one for Final goes from 1.5 to 2. Without an event the panel is hidden and the text
// stays "0", but the stars still advance.
TEST_F(EvolutionVisualizationTest, TheHatSwitchLightsTheStarOfTheNewTierAndShowsTheEventsFlockPower) {
    struct Case {
        CostumeEvolutionTier target;
        bool withEvent;
        std::string subtitle;
        std::string powerBefore;
        std::string powerAfter;
        bool powerPanel;
        std::vector<bool> litBefore;
        std::vector<bool> litAfter;
    };
    const std::vector<Case> cases{
        {CostumeEvolutionTier::Upgraded,
         true,
         "Hat-Upgrade-Slingshot-Upgrade1",
         "1",
         "1.5",
         true,
         {true, false, false},
         {true, true, false}},
        {CostumeEvolutionTier::Final,
         true,
         "Hat-Upgrade-Slingshot-Maxed",
         "1.5",
         "2",
         true,
         {true, true, false},
         {true, true, true}},
        {CostumeEvolutionTier::Upgraded,
         false,
         "Hat_Upgrade_No_Event_Fallback",
         "0",
         "0",
         false,
         {true, false, false},
         {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Runtime::EnumToString(c.target) + (c.withEvent ? " with an event" : " without an event"));
        // All cases share one fixture, so the event and the recorded sounds of the previous case
        // must go before the next one starts.
        costumes.events->events.clear();
        if (c.withEvent) EvolutionEvent(1.0f, 1.5f, 2.0f);
        sounds->posts.clear();

        Start(Evolution(c.target));
        EXPECT_EQ(visualization->m_title->Text(), "Pirate hat");
        EXPECT_EQ(visualization->m_subTitle->Text(), c.subtitle);
        EXPECT_EQ(visualization->m_flockPowerText->Text(), c.powerBefore);
        EXPECT_EQ(visualization->m_flockPowerParent->ActiveSelf(), c.powerPanel);
        EXPECT_EQ(Lit(), c.litBefore);
        // An ASSERT, because HatSwitch() dereferences the animator a few lines further down.
        ASSERT_NE(visualization->BirdAnimator(), nullptr);

        RunFor(0.1);
        HatSwitch();
        EXPECT_TRUE(visualization->m_birdHatSwapEffects->ActiveSelf());
        EXPECT_EQ(sounds->posts, std::vector<std::string>{"post Interface/Trumpet"});
        // Time counts from the switch: 0.3 s is past the star's 0.2 s but short of the power's 0.4
        // s. The next 0.2 s bring the total to 0.5 s, past both.
        RunFor(0.3);
        EXPECT_EQ(Lit(), c.litAfter) << "the star lights after its start time";
        EXPECT_EQ(visualization->m_flockPowerText->Text(), c.powerBefore) << "the power waits for its start time";
        RunFor(0.2);
        EXPECT_EQ(visualization->m_flockPowerText->Text(), c.powerAfter);

        visualization->SetFastForward(true);
        RunFor(0.5);
        EXPECT_TRUE(done);
        EXPECT_FALSE(visualization->m_birdHatSwapEffects->ActiveSelf()) << "cleaned up";
    }
}

// Both rounds use the same saved data. The first round claims the upgrade and records a count of 1
// for the set; the second finds that count, makes no further overlay and finishes without waiting.
TEST_F(EvolutionVisualizationTest, TheEvolvedBestHatIsEquippedAndItsDueSlingshotUpgradeClaimedOnce) {
    costumes.Own("Pirate", "DarEzid", CostumeEvolutionTier::Upgraded);
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown == 0 ? "due" : "already claimed");
        Start(Evolution(CostumeEvolutionTier::Upgraded));
        RunFor(0.1);
        // No HatSwitch is sent in this test, so equipping and claiming must also happen when the
        // player skips ahead.
        visualization->SetFastForward(true);
        RunFor(0.5);
        EXPECT_TRUE(costumes.controller->IsPartEquipped(CostumePartId("Pirate", "DarEzid")));
        EXPECT_EQ(overlays->made, 1);
        EXPECT_EQ(costumes.section->data->ClaimedCostumeEvolutionUpgrades["Pirate"], 1);
        EXPECT_EQ(done, shown == 1) << "the step waits for the overlay";
        if (shown == 0) {
            // Completes the task that the first round is waiting on; only then can the step reach
            // its end.
            overlays->shown.SetResult();
            RunFor(0.1);
            EXPECT_TRUE(done);
        }
    }
}

TEST_F(EvolutionVisualizationTest, AHatFromTheCostumeChestShowsItsCardBeforeTheBirdEnters) {
    auto cards = std::make_shared<CardTesting::JournalCards>();
    auto rewards = CardTesting::CardRewardFactory();
    // Both slots must be filled before Start, because the card already exists when Start returns.
    // They are local objects, so they stay in place until the test ends.
    CardTesting::CardLocatorSlot<RezidEdUrereru::IGUIMadnessCardFactory> cardSlot(cards);
    CardTesting::CardLocatorSlot<Rewards::IRewardFactory> rewardSlot(rewards);
    Start(Evolution(CostumeEvolutionTier::Final, EvolutionVisualizationTestsSource::CostumeChest));
    Engine::GameObject* bird = visualization->BirdAnimator()->GameObject();
    EXPECT_FALSE(bird->ActiveSelf()) << "the card hides the bird";
    EXPECT_EQ(cards->made.at(0)->Stars()->FilledStars(), 3) << "the card shows the target tier";
    // The change from card to bird is pinned to a narrow window: the bird is still hidden after
    // 0.76 s and visible by about 0.86 s, when the card is gone.
    RunFor(0.76);
    EXPECT_FALSE(bird->ActiveSelf());
    RunFor(0.1);
    EXPECT_TRUE(bird->ActiveSelf());
    EXPECT_FALSE(visualization->Card()->GameObject()->ActiveSelf());
}

TEST_F(EvolutionVisualizationTest, AWrongRewardOrTierIsRefusedBeforeAnythingChanges) {
    // Written out by hand because the message is checked as well as the type. The reward carries
    // the CostumeEvolution type but is a plain BaseReward, so the refusal must depend on the
    // object's class.
    try {
        visualization->Initialize(
            nullptr,
            std::make_shared<Rewards::BaseReward>(EvolutionVisualizationTestsType::CostumeEvolution, 1, "", "", ""),
            3000);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Reward is not a CostumeEvolutionReward");
    }
    // Basic has no tier below it to evolve from. The exception type depends on whether an event
    // for the set is running, so the same reward is tried before and after the event is added.
    EXPECT_THROW(visualization->Initialize(nullptr, Evolution(CostumeEvolutionTier::Basic), 3000),
                 Runtime::ArgumentOutOfRangeException)
        << "Basic without an event of the set";
    EvolutionEvent(1.0f, 1.5f, 2.0f);
    EXPECT_THROW(visualization->Initialize(nullptr, Evolution(CostumeEvolutionTier::Basic), 3000),
                 Runtime::InvalidOperationException)
        << "Basic with an event of the set";
    // A value outside the enum is refused as out of range even while the event is running.
    EXPECT_THROW(visualization->Initialize(nullptr, Evolution(static_cast<CostumeEvolutionTier>(7)), 3000),
                 Runtime::ArgumentOutOfRangeException);
    EXPECT_EQ(visualization->BirdFlock(), nullptr) << "no bird was spawned";
    EXPECT_EQ(visualization->m_title->Text(), "");

    // A refused Initialize during a running step must leave that step's values alone. The switch
    // afterwards still has to reach 1.5, the Upgraded multiplier, 0.5 s later and so past the 0.4
    // s start time.
    Start(Evolution(CostumeEvolutionTier::Upgraded));
    EXPECT_THROW(visualization->Initialize(nullptr, Evolution(CostumeEvolutionTier::Basic), 3000),
                 Runtime::InvalidOperationException);
    RunFor(0.1);
    HatSwitch();
    RunFor(0.5);
    EXPECT_EQ(visualization->m_flockPowerText->Text(), "1.5") << "the shown hat keeps its event's flock power";
}

// The shipped templates of both hat steps load with their parts wired.
TEST(HatVisualizationTemplates, BothStepsShipWithTheirPartsWired) {
    // Components are registered before any template is requested, since a template can only create
    // component types that the registry knows by name.
    Engine::EngineLoop loop;
    Engine::RegisterUiComponents();
    Engine::ComponentRegistry::Register<Engine::ParticleSystem>("ParticleSystem");
    Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
    Engine::ComponentRegistry::Register<UI::VisualBirdFlock>("VisualBirdFlock");
    Engine::ComponentRegistry::Register<Run::GUIFlairBanner>("GUIFlairBanner");
    BuildYourDeck::RegisterFlockPowerChangeSceneComponents();
    RegisterCostumeSceneComponents();

    auto* costume = Engine::Templates::Prototype("UI/Rewards/Handout/GUICostumeRewardVisualization")
                        ->GetComponent<GUICostumeRewardVisualization>();
    ASSERT_NE(costume, nullptr);
    // One expectation covers all the references, so a failure shows that some part is unset but
    // not which one.
    EXPECT_TRUE(costume->m_flairBanner && costume->m_introTween && costume->m_receivedText && costume->m_collectLabel &&
                costume->m_birdsContainer && costume->m_hatTierRoot && costume->m_titleTextsTween &&
                costume->cardParent && costume->cardTween && costume->m_slingshotVignetteTweener);
    auto* slingshot = costume->GameObject()->GetComponent<BuildYourDeck::GUISlingshotLevelupAnimator>();
    ASSERT_NE(slingshot, nullptr) << "the slingshot level-up sits on the step's own object";
    EXPECT_TRUE(slingshot->m_flockPrefab && slingshot->m_flairBanner);

    auto* evolution = Engine::Templates::Prototype("UI/Rewards/Handout/GUIEvolutionRewardVisualization")
                          ->GetComponent<GUIEvolutionRewardVisualization>();
    ASSERT_NE(evolution, nullptr);
    EXPECT_TRUE(evolution->m_title && evolution->m_subTitle && evolution->m_introTween && evolution->m_titleTweener &&
                evolution->m_subtitleTweener && evolution->m_flockPowerTweener && evolution->m_birdParent &&
                evolution->m_birdFlockTemplate && evolution->m_flockPowerParent && evolution->m_flockPowerText &&
                evolution->m_flockPowerEffects && evolution->m_birdHatSwapEffects && evolution->cardParent);
    // The stars are checked one by one, and the ASSERT stops before an unset star would be
    // dereferenced.
    for (const Engine::Ref<GUIEvolutionStar>& star :
         {evolution->m_firstStar, evolution->m_secondStar, evolution->m_thirdStar}) {
        ASSERT_TRUE(star);
        EXPECT_TRUE(star->m_starOn && star->m_starOff && star->m_starEffects && star->m_starTweener);
    }
    // The trigger is a plain string, so the reference checks above would not notice if it changed.
    EXPECT_EQ(evolution->m_birdAnimationTriggerName, "HatLevel");
}

}  // namespace
}  // namespace Brask::Tezra::Costumes::Visualizations
