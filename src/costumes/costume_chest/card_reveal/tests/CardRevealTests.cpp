/*
 * Drives the card reveal flow, and the screen around it, through a real engine loop in steps of
 * 0.1 s and checks what is visible, posted and sped up after a given number of steps.
 * CardRevealTest builds a flow with small animator controllers and puts fake cards, rewards, tiers
 * and texts in the service locator. CardRevealScreenTest adds an overlay, a popup and the screen
 * on top of that flow. Because the tests count frames, the clip lengths, the delays and the step
 * size belong together: changing one shifts the expected frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "costumes/costume_chest/card_reveal/GachaVisualRewardSequenceScreen.h"
#include "costumes/costume_chest/card_reveal/VisualRewardSequenceCardRevealFlow.h"
#include "costumes/tests/CostumeCardFakes.h"
#include "engine/EngineLoop.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Label.h"
#include "flock/costumes/CostumeTiers.h"
#include "game/objects/time/TimeManager.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UICoordinator.h"

namespace {

using namespace ::Brask::Tezra::Costumes::CardTesting;
namespace CardRevealChest = ::Brask::Tezra::CostumeChest;
namespace CardRevealModels = ::Brask::Tezra::GameServer::Common::Models::Costumes;
using ::Brask::Tezra::Game::TimeManager;
using ::Brask::Tezra::Game::TimeScaleState;
using CardRevealModels::CostumeEvolutionTier;
using CardRevealModels::CostumeTierId;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// One table plays both roles that the tier controller's constructor asks for. Only the tier lookup
// by set id carries data; the other answers are empty.
class CardRevealTierTable final : public ::Brask::Tezra::Costumes::IReadOnlyReleasedCostumeController,
                                  public ::Brask::Tezra::Costumes::ICostumeTierProvider {
public:
    std::vector<std::shared_ptr<CardRevealModels::Costume>> GetAllReleasedCostumes() override { return {}; }
    std::vector<std::string> GetCostumeIds() override { return {}; }
    std::optional<CostumeTierId> GetReleasedTier(const std::string& setId) override {
        auto found = tiers.find(setId);
        // A set that is not listed has no released tier. The hat "plain" depends on this: the
        // controller then reports it as Common.
        if (found == tiers.end()) return std::nullopt;
        return found->second;
    }
    ::Brask::Tezra::Flock::CostumeTier GetTier(CostumeTierId) override { return {}; }
    // Public and mutable so that the fixture can add the featured set before a test runs.
    std::map<std::string, CostumeTierId> tiers{
        {"exo", CostumeTierId::Exotic}, {"mag", CostumeTierId::Magical}, {"rare", CostumeTierId::Rare}};
};

class CardRevealLocalization final : public ::Brask::Tezra::Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    ::Brask::Tezra::Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(::Brask::Tezra::Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    // The prefix shows that a label went through localisation: "L:Rarity-Info-Rare" can't come
    // from the fallback, which returns the bare key.
    std::string Get(const std::string& key) override { return "L:" + key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>&) override { return key; }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return false; }

private:
    ::Brask::Tezra::Frameworks::Localization::LocalizationDictionary m_dictionary;
};

// The trigger name must equal the flow's OpenGachaAndStayOpenTrigger. The one-second clip sits on
// Closed, the state the animator is still in when the flow reads the length, and that gives the
// chest stage its 1 s.
constexpr const char* kCardRevealChestController = R"({
  "parameters": [{"name": "OpenGachaAndStayOpen", "type": "Trigger"}],
  "clips": [{"name": "ChestIn", "length": 1}],
  "layers": [{"name": "Base", "defaultState": "Closed",
              "states": [{"name": "Closed", "clip": "ChestIn"}, {"name": "Open"}],
              "transitions": [{"from": "Closed", "to": "Open",
                               "conditions": [{"parameter": "OpenGachaAndStayOpen", "mode": "If"}]}]}]
})";
// No clips are needed here: the flow only sets the trigger, and its spin time comes from
// tierPfxDelay, not from this animator.
constexpr const char* kCardRevealSpinController = R"({
  "parameters": [{"name": "ToCardReveal_Spinning", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "Spinning"}],
              "transitions": [{"from": "Idle", "to": "Spinning",
                               "conditions": [{"parameter": "ToCardReveal_Spinning", "mode": "If"}]}]}]
})";
// Stands for the overlay's own animator, which the screen moves to CardReveal with its
// ScreenTrigger.
constexpr const char* kCardRevealParentController = R"({
  "parameters": [{"name": "ToCardRevealScreen", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "CardReveal"}],
              "transitions": [{"from": "Idle", "to": "CardReveal",
                               "conditions": [{"parameter": "ToCardRevealScreen", "mode": "If"}]}]}]
})";
// The looping clip keeps the screen in Reveal until the trigger arrives. The name of the second
// clip has to match the screen's TransitionOutClip, and its length of 1 s sets how long leaving
// takes.
constexpr const char* kCardRevealScreenController = R"({
  "parameters": [{"name": "ToCardReveal", "type": "Trigger"}],
  "clips": [{"name": "Loop", "length": 1, "loop": true}, {"name": "SeasonalGacha_FX_TransitionOut", "length": 1}],
  "layers": [{"name": "Base", "defaultState": "Reveal",
              "states": [{"name": "Reveal", "clip": "Loop"}, {"name": "Out", "clip": "SeasonalGacha_FX_TransitionOut"}],
              "transitions": [{"from": "Reveal", "to": "Out",
                               "conditions": [{"parameter": "ToCardReveal", "mode": "If"}]}]}]
})";

// Builds rolls in the given order, which is the order in which the flow deals them. The bird is
// "red" throughout, so hats differ only by set and evolution tier.
CardRevealChest::CostumeChestRolls CardRevealRolls(
    std::initializer_list<std::pair<const char*, CostumeEvolutionTier>> hats) {
    CardRevealChest::CostumeChestRolls rolls;
    for (const auto& [set, tier] : hats) {
        ::Brask::Tezra::Gateway::Clients::CostumeChestEventRollResult roll;
        roll.CostumeId =
            CardRevealModels::CostumeId(CardRevealModels::CostumeSetId(set), CardRevealModels::BirdIdV2("red"), tier);
        rolls.push_back(roll);
    }
    return rolls;
}

// Holds the fakes and the scene builders. The members are initialised before the constructor body
// runs, so the body can already fill the tier table and the configuration.
class CardRevealTest : public ::testing::Test {
protected:
    CardRevealTest() {
        // The time-scale state is static and outlives a test. It is reset here and again in the
        // destructor, so a test that ends under fast-forward can't speed up the next one.
        TimeManager::ResetForTests();
        ::Brask::Tezra::Audio::AudioManagerPort::Bind(audio);
        auto featured =
            std::make_shared<std::vector<::Brask::Tezra::GameServer::Common::Models::Events::FeaturedCostumeSet>>();
        featured->push_back({CardRevealModels::CostumeSetId("featuredExo"), nullptr});
        configuration->FeaturedCostumes = featured;
        // The same set is both featured and Exotic, which lets a test show that the featured
        // effect wins over the tier's own.
        tierTable->tiers["featuredExo"] = CostumeTierId::Exotic;
        evaluator = std::make_shared<CardRevealChest::RewardEvaluator>(configuration, tierController);
    }
    ~CardRevealTest() override {
        ::Brask::Tezra::Audio::AudioManagerPort::Bind(nullptr);
        TimeManager::ResetForTests();
    }

    // Objects start hidden unless a caller asks otherwise, so an effect that a test finds active
    // must have been activated by the flow.
    static Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name, bool active = false) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetParent(parent->Transform(), false);
        object->SetActive(active);
        return object;
    }
    // Three objects, one for each evolution tier, with the index at the end of the name: "rareFx2"
    // is the effect for Final.
    static std::vector<Engine::Ref<Engine::GameObject>> Effects(Engine::GameObject* parent, const std::string& name) {
        std::vector<Engine::Ref<Engine::GameObject>> effects;
        for (int i = 0; i < 3; ++i) effects.push_back(Child(parent, name + std::to_string(i)));
        return effects;
    }
    static Engine::Animator* AnimatorOn(Engine::GameObject* object, const char* controller, const char* name) {
        auto* animator = object->AddComponent<Engine::Animator>();
        animator->SetController(Engine::RuntimeAnimatorController::Parse(controller, name));
        return animator;
    }

    // Fills in the scene references that a real scene would supply. With a root the flow becomes
    // part of that overlay; without one it stands alone.
    CardRevealChest::VisualRewardSequenceCardRevealFlow* MakeFlow(Engine::GameObject* root = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create("flow");
        if (root != nullptr) object->Transform()->SetParent(root->Transform(), false);
        auto* flow = object->AddComponent<CardRevealChest::VisualRewardSequenceCardRevealFlow>();
        flow->gachaAnimator = AnimatorOn(Child(object, "chest", true), kCardRevealChestController, "Chest");
        flow->cardRevealAnimator = AnimatorOn(Child(object, "revealCard"), kCardRevealSpinController, "Spin");
        // The animator sits on the very object the flow reveals, so it is hidden until a card's
        // turn begins.
        flow->revealCardParent = flow->cardRevealAnimator->GameObject();
        flow->spinningCard = Child(object, "spinning", true);
        flow->madnessCardParent = Child(object, "cards", true)->AddComponent<Engine::ScaleTween>();
        flow->tierLabel = Child(object, "tier")->AddComponent<Engine::Widgets::Label>();
        // Ten whole steps of 0.1 s, which keeps the frame counts in the tests easy to follow; the
        // default is 0.5.
        flow->tierPfxDelay = 1.0f;
        // Differs from the default of 3000, so finding 3300 in the card's journal proves that the
        // scene's value was passed on.
        flow->renderingQueue = 3300;
        flow->tierThreeSpinningPfx = Child(object, "spinFx");
        flow->rareRoot = Child(object, "rare");
        flow->rareTierPfx = Effects(object, "rareFx");
        flow->magicalRoot = Child(object, "magical");
        flow->magicalTierPfx = Effects(object, "magicalFx");
        flow->exoticRoot = Child(object, "exotic");
        flow->exoticTierPfx = Effects(object, "exoticFx");
        flow->featuredRoot = Child(object, "featured");
        flow->featuredTierPfx = Effects(object, "featuredFx");
        flow->cardDisablePfx = Child(object, "disableFx", true)->AddComponent<Engine::ParticleSystem>();
        return flow;
    }
    // The names of the flow's roots and effects that are shown now.
    static std::vector<std::string> ShownEffects(CardRevealChest::VisualRewardSequenceCardRevealFlow& flow) {
        std::vector<std::string> shown;
        // Checks the object's own flag and not its parents', so an effect counts as shown even
        // where a parent is hidden.
        auto add = [&](const Engine::Ref<Engine::GameObject>& object) {
            if (object && object->ActiveSelf()) shown.push_back(object->Name());
        };
        for (const auto* root : {&flow.featuredRoot, &flow.exoticRoot, &flow.magicalRoot, &flow.rareRoot}) add(*root);
        for (const auto* effects :
             {&flow.featuredTierPfx, &flow.exoticTierPfx, &flow.magicalTierPfx, &flow.rareTierPfx})
            for (const auto& effect : *effects) add(effect);
        return shown;
    }
    // Ten frames are one second of game time at normal speed. A time scale set by a test changes
    // how much game time a frame carries, not the step itself.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(0.1);
    }
    // Needs the exact journal line, including its verb: "post", "stop all" and "ignore" are
    // recorded as different entries.
    bool Posted(const std::string& line) const {
        return std::find(audio->posts.begin(), audio->posts.end(), line) != audio->posts.end();
    }

    // Declared first and so destroyed last, after the fakes and the locator slots below.
    Engine::EngineLoop loop;
    std::shared_ptr<CardRecordingAudio> audio = std::make_shared<CardRecordingAudio>();
    std::shared_ptr<JournalCards> cards = std::make_shared<JournalCards>();
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> rewards = CardRewardFactory();
    std::shared_ptr<CardRevealTierTable> tierTable = std::make_shared<CardRevealTierTable>();
    // The table is passed twice, once for each of the two interfaces it implements.
    std::shared_ptr<::Brask::Tezra::Costumes::CostumeTierController> tierController =
        std::make_shared<::Brask::Tezra::Costumes::CostumeTierController>(tierTable, tierTable);
    std::shared_ptr<::Brask::Tezra::GameServer::Common::Models::Events::CostumeChestEventConfiguration> configuration =
        std::make_shared<::Brask::Tezra::GameServer::Common::Models::Events::CostumeChestEventConfiguration>();
    std::shared_ptr<CardRevealChest::RewardEvaluator> evaluator;
    // The slots stand after the fakes they register: members are built in declaration order and
    // destroyed in reverse, so a slot goes before the fixture lets go of its fake.
    CardLocatorSlot<::Brask::Tezra::RezidEdUrereru::IGUIMadnessCardFactory> cardSlot{cards};
    CardLocatorSlot<::Brask::Tezra::Rewards::IRewardFactory> rewardSlot{rewards};
    CardLocatorSlot<::Brask::Tezra::Costumes::CostumeTierController> tierSlot{tierController};
    CardLocatorSlot<::Brask::Tezra::Frameworks::Localization::ILocalizationAdapter> textSlot{
        std::make_shared<CardRevealLocalization>()};
};

// Chest 1 s, spin delay 1 s, effect 0.4 s, card 2 s: at 0.1 s frames the tier effect of the first
// card shows from frame 21 to 24, its card from 25 to 44.
TEST_F(CardRevealTest, EachTierShowsItsRootItsEvolutionsEffectItsLabelAndItsSound) {
    // An empty sound means that no tier sound may be posted at all.
    struct Case {
        const char* set;
        CostumeEvolutionTier tier;
        std::vector<std::string> shown;
        std::string label;
        std::string sound;
    };
    // The evolution tiers vary on purpose: Final must pick effect 2, Upgraded effect 1 and Basic
    // effect 0, so a fixed index would fail at least one case.
    for (const Case& c : {Case{"featuredExo",
                               CostumeEvolutionTier::Final,
                               {"featured", "featuredFx2"},
                               "L:SeasonalGacha-Rarity-Featured",
                               "Interface/CardTiers/Generic"},
                          Case{"exo",
                               CostumeEvolutionTier::Upgraded,
                               {"exotic", "exoticFx1"},
                               "L:Rarity-Info-Exotic",
                               "Interface/CardTiers/Legendary"},
                          Case{"mag",
                               CostumeEvolutionTier::Basic,
                               {"magical", "magicalFx0"},
                               "L:Rarity-Info-Magical",
                               "Interface/CardTiers/Magical"},
                          Case{"rare",
                               CostumeEvolutionTier::Final,
                               {"rare", "rareFx2"},
                               "L:Rarity-Info-Rare",
                               "Interface/CardTiers/Epic"},
                          Case{"plain", CostumeEvolutionTier::Final, {}, "L:Rarity-Info-Common", ""}}) {
        // Cleared for each case, or a sound from an earlier hat could satisfy the check for this
        // one.
        audio->posts.clear();
        // A new flow for each case, because a flow accepts only one start and keeps its last tier
        // sound.
        auto* flow = MakeFlow();
        flow->StartSequence(CardRevealRolls({{c.set, c.tier}}), evaluator);
        // The chest's 1 s and the spin delay's 1 s are over after 2.1 s, and the 0.4 s hold is
        // not, so this looks at the effect just after it appeared.
        Frames(21);
        EXPECT_THAT(ShownEffects(*flow), ::testing::ElementsAreArray(c.shown)) << c.set;
        EXPECT_EQ(flow->tierLabel->Text(), c.label) << c.set;
        if (!c.sound.empty()) {
            EXPECT_TRUE(Posted("post " + c.sound)) << c.set;
        } else {
            EXPECT_THAT(audio->posts, Not(Contains(::testing::StartsWith("post Interface/CardTiers/")))) << c.set;
        }
        EXPECT_THAT(audio->posts, Not(Contains("post Interface/Cards/BirdCardFlip"))) << "0.1 s after the effect";
        // One more step covers the flip sound's delay of 0.1 s.
        Frames(1);
        EXPECT_TRUE(Posted("post Interface/Cards/BirdCardFlip")) << c.set;
        // The step after the destroy lets the old flow go before the next case builds its own.
        Engine::Object::Destroy(flow->GameObject());
        Frames(1);
    }
}

// Follows two hats through the whole sequence. The second start is made while the first one runs
// and must leave no trace: no third card and no second finish.
TEST_F(CardRevealTest, TheFlowDealsEachHatOnceOnANewCardAndFinishesOnce) {
    auto* flow = MakeFlow();
    int finished = 0;
    Runtime::Connection connection = flow->OnSequenceFinished().Subscribe([&finished]() { ++finished; });
    flow->StartSequence(CardRevealRolls({{"exo", CostumeEvolutionTier::Final}, {"plain", CostumeEvolutionTier::Basic}}),
                        evaluator);
    flow->StartSequence(CardRevealRolls({{"mag", CostumeEvolutionTier::Basic}}), evaluator);
    // The chest animator has to be running still, because it plays the opening; only the first
    // spin turns it off.
    EXPECT_TRUE(flow->gachaAnimator->Enabled());
    Frames(1);
    EXPECT_EQ(flow->gachaAnimator->GetCurrentStateName(0), "Open");
    // Frame 11, or 1.1 s: the chest's one second has passed and the first card's turn has begun.
    Frames(10);
    EXPECT_FALSE(flow->gachaAnimator->Enabled()) << "the chest stops once the first card spins";
    // The spin trigger was set in the step before; the animator gets one more step to take the
    // transition.
    Frames(1);
    EXPECT_EQ(flow->cardRevealAnimator->GetCurrentStateName(0), "Spinning");
    EXPECT_TRUE(flow->revealCardParent->ActiveSelf());
    EXPECT_TRUE(flow->tierThreeSpinningPfx->ActiveSelf());

    Frames(13);  // 2.5 s: the first hat's card
    ASSERT_EQ(cards->made.size(), 1u);
    EXPECT_FALSE(flow->spinningCard->ActiveSelf());
    // Checks the card's own object as well as the count, since a card that was made might still
    // not be shown.
    EXPECT_TRUE(cards->made[0]->GameObject()->ActiveSelf());
    EXPECT_EQ(cards->made[0]->GameObject()->Transform()->Parent(), flow->madnessCardParent->GameObject()->Transform());
    EXPECT_EQ((*cards->journal)[0], "init 3300");
    EXPECT_EQ(cards->made[0]->Stars()->FilledStars(), 3) << "the roll's evolution tier";

    // The card goes after 2 s; everything is reset for the second hat.
    Frames(21);
    // Frame 46: the first card appeared at about 2.5 s and its two seconds are over.
    EXPECT_FALSE(cards->made[0]->GameObject()->ActiveSelf());
    EXPECT_TRUE(ShownEffects(*flow).empty());
    EXPECT_TRUE(flow->spinningCard->ActiveSelf());
    EXPECT_FALSE(flow->tierLabel->GameObject()->ActiveSelf());

    // The common hat has no effect of its own: its reveal repeats the exotic hat's tier sound.
    audio->posts.clear();
    // The second hat needs 1 s of spin and 0.4 s of hold, 14 steps, before its card is made; the
    // fifteenth covers the step at the boundary.
    Frames(15);
    EXPECT_TRUE(ShownEffects(*flow).empty());
    EXPECT_TRUE(Posted("post Interface/CardTiers/Legendary"));
    ASSERT_EQ(cards->made.size(), 2u);
    // The old card's reference becomes empty only after another step, so this can't be checked
    // together with the new card's creation.
    Frames(1);
    EXPECT_FALSE(cards->made[0]->GameObject()) << "the previous card is replaced";
    EXPECT_EQ(finished, 0);

    // The sequence takes 1 s for the chest and 3.4 s for each hat, 7.8 s in total. These steps
    // bring the count to 87 frames, or 8.7 s, so the last card is over.
    Frames(25);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cards->made.size(), 2u) << "the second start dealt nothing";
    EXPECT_FALSE(flow->gachaAnimator->GameObject()->ActiveSelf());
    EXPECT_TRUE(flow->cardRevealAnimator->Enabled());
    // Five more seconds would expose a repeated finish event or a sequence that started again.
    Frames(50);
    EXPECT_EQ(finished, 1);
}

// Checks both ends of a tap: it speeds up the spin it was made in, and the card that follows gets
// its normal two seconds.
TEST_F(CardRevealTest, ATapSpeedsUpOnlyTheCurrentStageAndWaitsCountGameTime) {
    auto* flow = MakeFlow();
    flow->StartSequence(CardRevealRolls({{"rare", CostumeEvolutionTier::Basic}}), evaluator);
    Frames(11);  // the spin has started
    (void)flow->OnTapSequenceSkipButton();
    EXPECT_TRUE(flow->IsTapToSkipActive());
    EXPECT_EQ(TimeManager::GetCurrentTimeScaleState(), TimeScaleState::FastForward);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 20.0f);
    EXPECT_TRUE(Posted("post Interface/FastForwardStart"));
    (void)flow->OnTapSequenceSkipButton();  // a second tap changes nothing

    Frames(2);  // 1.4 s of the spin pass in 4 s of game time per frame
    ASSERT_EQ(cards->made.size(), 1u);
    EXPECT_FALSE(flow->IsTapToSkipActive());
    EXPECT_EQ(TimeManager::GetCurrentTimeScaleState(), TimeScaleState::None);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Posted("stop all Interface/FastForwardStart"));

    // The card's two seconds run at normal speed, and stand still with the game.
    Engine::Time::SetTimeScale(0.0f);
    // Three seconds of frames at time scale 0 add no game time. A wait that counted real time
    // would have ended and hidden the card here.
    Frames(30);
    EXPECT_TRUE(cards->made[0]->GameObject()->ActiveSelf());
    Engine::Time::SetTimeScale(1.0f);
    // Brackets the two seconds: after 1.7 s the card must still be there, and four more steps make
    // 2.1 s, when it must be gone.
    Frames(17);
    EXPECT_TRUE(cards->made[0]->GameObject()->ActiveSelf());
    Frames(4);
    EXPECT_FALSE(cards->made[0]->GameObject()->ActiveSelf());
}

// Fast-forward is already on when the tap comes, so the flow records that it did not start it and
// leaves it on when the tap ends.
TEST_F(CardRevealTest, ATapUnderSkipAllEndsNoFastForwardItDidNotStart) {
    CardRevealChest::VisualRewardSequenceFastForward skipAll;
    skipAll.Activate();
    auto* flow = MakeFlow();
    flow->StartSequence(CardRevealRolls({{"rare", CostumeEvolutionTier::Basic}}), evaluator);
    (void)flow->OnTapSequenceSkipButton();  // during the chest: the spin ends the tap
    EXPECT_TRUE(flow->IsTapToSkipActive());
    // The beginning of the spin ends the tap. One step is enough because the chest's second also
    // passes at the fast speed.
    Frames(1);
    EXPECT_FALSE(flow->IsTapToSkipActive());
    EXPECT_EQ(TimeManager::GetCurrentTimeScaleState(), TimeScaleState::FastForward) << "skip all stays on";
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 20.0f);
    // The flow left the speed alone, so the one who turned it on has to turn it off.
    skipAll.Deactivate();
}

// The tap falls in the spin, and no later stage is reached that could end it. Only the flow's
// OnDestroy can bring the speed back to 1.
TEST_F(CardRevealTest, AFlowDestroyedDuringATapLeavesTheGameAtNormalSpeed) {
    auto* flow = MakeFlow();
    flow->StartSequence(CardRevealRolls({{"rare", CostumeEvolutionTier::Basic}}), evaluator);
    Frames(11);
    (void)flow->OnTapSequenceSkipButton();
    Engine::Object::Destroy(flow->GameObject());
    Frames(1);
    EXPECT_EQ(TimeManager::GetCurrentTimeScaleState(), TimeScaleState::None);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// The popup that holds the overlay: the screen binds its buttons on its layer.
class CardRevealPopup final : public Engine::Behaviour, public ::Brask::Tezra::UI::IPopupView {
public:
    // The tasks come back already finished, so nothing in these tests waits for a popup animation.
    Runtime::Task<bool> ShowAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<void> BackAfterTweenAsync() override { return Runtime::CompletedTask(); }
    void Back() override {}
    void SetBackClickAsyncDelegate(::Brask::Tezra::UI::ClickAsyncDelegate) override {}
    void SetBackButtonActive(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 0; }
    std::shared_ptr<::Brask::Tezra::UI::UICoordinator> GetUICoordinator() const override { return coordinator; }
    std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> GetInteractionLayer() const override { return layer; }

    // The two members are declared below but are initialised before this body runs, so the layer
    // exists when it is pushed.
    CardRevealPopup() { coordinator->PushLayer(layer); }

    std::shared_ptr<::Brask::Tezra::UI::UICoordinator> coordinator =
        std::make_shared<::Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<::Brask::Tezra::UI::UIInteractionLayer>("Reveal");
};

// Puts the screen and the flow under one overlay. The root carries both the popup and the parent
// animator, and the tests pass that animator to StartAnimation.
class CardRevealScreenTest : public CardRevealTest {
protected:
    CardRevealScreenTest() {
        Engine::GameObject* root = Engine::GameObject::Create("overlay");
        root->AddComponent<CardRevealPopup>();
        parent = AnimatorOn(root, kCardRevealParentController, "Overlay");
        Engine::GameObject* object = Child(root, "screen", true);
        screen = object->AddComponent<CardRevealChest::GachaVisualRewardSequenceScreen>();
        screen->m_animator = AnimatorOn(object, kCardRevealScreenController, "Screen");
        screen->m_skipAllButton = Child(object, "skipAll", true)->AddComponent<::Brask::Tezra::UI::GUI::Button>();
        screen->m_skipStepButton = Child(object, "skipStep", true)->AddComponent<::Brask::Tezra::UI::GUI::Button>();
        screen->m_fastForwardOverlay = Child(object, "fastForward");
        // Placed under the overlay's root beside the screen; the screen reaches it only through
        // the reference set on the next line.
        flow = MakeFlow(root);
        screen->m_cardRevealFlow = flow;
    }

    Engine::Animator* parent = nullptr;
    CardRevealChest::GachaVisualRewardSequenceScreen* screen = nullptr;
    CardRevealChest::VisualRewardSequenceCardRevealFlow* flow = nullptr;
};

// Uses one screen for both halves: the skipped start must leave it able to run the single hat that
// follows.
TEST_F(CardRevealScreenTest, UnderFastForwardSeveralHatsSkipTheScreenAndOneHatRunsItWithoutSkipAll) {
    CardRevealChest::VisualRewardSequenceFastForward fastForward;
    fastForward.Activate();
    Runtime::Task<bool> skipped = screen->StartAnimation(parent, evaluator,
                                                         CardRevealRolls({{"exo", CostumeEvolutionTier::Basic},
                                                                          {"mag", CostumeEvolutionTier::Basic},
                                                                          {"rare", CostumeEvolutionTier::Basic}}));
    EXPECT_TRUE(skipped.IsCompletedSuccessfully());
    // More than the six steps after which a start deals its hats, so a start that was only delayed
    // would show up here.
    Frames(10);
    EXPECT_FALSE(flow->IsSequenceRunning()) << "a skipped screen deals nothing";
    // The skipped start must not have touched the button, or the check after the second start
    // would prove nothing.
    EXPECT_TRUE(screen->m_skipAllButton->GameObject()->ActiveSelf());

    Runtime::Task<bool> single =
        screen->StartAnimation(parent, evaluator, CardRevealRolls({{"exo", CostumeEvolutionTier::Basic}}));
    EXPECT_FALSE(single.IsCompleted());
    EXPECT_FALSE(screen->m_skipAllButton->GameObject()->ActiveSelf());
    EXPECT_TRUE(screen->IsSkipAllPressed()) << "the chest sounds of fast-forward";
    EXPECT_TRUE(Posted("ignore Interface/Clans/ClanChest/LargeChestOpen"));
    // The limit of 60 frames makes a reveal that never ends fail the next check instead of hanging
    // the test run.
    for (int i = 0; i < 60 && !single.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(single.IsCompletedSuccessfully()) << "the flow ran, finished and the screen left";
    EXPECT_EQ(cards->made.size(), 1u);
    EXPECT_TRUE(Posted("stop all Interface/FastForwardStart"));
    fastForward.Deactivate();
}

// Pins the two moments at which screen and flow hand over to each other: the sixth step after the
// start, and the end of the flow.
TEST_F(CardRevealScreenTest, TheFlowStartsOnTheSixthStepAfterTheStartAndTheScreenLeavesAfterIt) {
    // These steps must not count towards the six. If they did, the flow would start at once when
    // the rolls arrive.
    Frames(10);
    EXPECT_FALSE(flow->IsSequenceRunning()) << "no rolls stored yet";
    Runtime::Task<bool> shown =
        screen->StartAnimation(parent, evaluator, CardRevealRolls({{"mag", CostumeEvolutionTier::Basic}}));
    EXPECT_TRUE(Posted("post Interface/Chest/In"));
    // Five steps are one short of FlowStartStep; the next single step has to start the flow.
    Frames(5);
    EXPECT_EQ(parent->GetCurrentStateName(0), "CardReveal");
    EXPECT_FALSE(flow->IsSequenceRunning());
    Frames(1);
    EXPECT_TRUE(flow->IsSequenceRunning());
    EXPECT_FALSE(screen->IsExiting());
    EXPECT_FALSE(Posted("post Interface/Clans/ClanChest/LargeChestOpen"));
    // Brings the count to nine steps, 0.9 s, just past the 0.83 s at which the sound is due; the
    // check before it ran at 0.6 s.
    Frames(3);
    EXPECT_TRUE(Posted("post Interface/Clans/ClanChest/LargeChestOpen")) << "0.83 s after the start";

    // The flow started on step 6 and needs 1 + 1 + 0.4 + 2 = 4.4 s, so it ends near step 50. This
    // reaches step 52, which leaves the animator time to enter Out.
    Frames(43);  // the chest, the spin, the effect and the card
    EXPECT_EQ(screen->m_animator->GetCurrentStateName(0), "Out");
    // 80 % of the one-second clip is about eight steps; twelve leave a little room.
    for (int i = 0; i < 12 && !shown.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(shown.IsCompletedSuccessfully()) << "80 % of the transition out";
}

TEST_F(CardRevealScreenTest, SkipAllFastForwardsTheRestAndHidesItsButton) {
    Runtime::Task<bool> shown =
        screen->StartAnimation(parent, evaluator, CardRevealRolls({{"mag", CostumeEvolutionTier::Basic}}));
    // The click comes before the sixth step, so the flow has not started yet and its whole run
    // falls under skip all.
    Frames(2);
    screen->m_skipAllButton->PerformClick();
    EXPECT_TRUE(screen->IsSkipAllPressed());
    EXPECT_EQ(TimeManager::GetCurrentTimeScaleState(), TimeScaleState::FastForward);
    EXPECT_TRUE(screen->m_fastForwardOverlay->ActiveSelf());
    EXPECT_FALSE(screen->m_skipAllButton->GameObject()->ActiveSelf());
    EXPECT_TRUE(Posted("ignore Interface/Clans/ClanChest/ChestExplosionSmall"));
    // At most 22 steps, 2.2 s, have run since the start, while one hat takes 4.4 s at normal
    // speed. The reveal can only finish within this limit if the speed-up reaches the flow.
    for (int i = 0; i < 20 && !shown.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(shown.IsCompletedSuccessfully()) << "at 20 times the speed";
    // Ends the fast-forward that the click turned on, while the screen that owns it still exists.
    screen->FastForward().EndAll();
}

}  // namespace
