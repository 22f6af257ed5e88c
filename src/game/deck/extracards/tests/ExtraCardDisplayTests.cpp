/*
 * Tests of the backs, the animator and the coordinator that show extra cards in a card game, run
 * on a hand-stepped engine loop. The setter tests build a back out of plain scene objects,
 * initialise it by bird name or by reward, and read colours, picture and frame straight
 * afterwards. The animator and coordinator tests start the real coroutines, step the loop in fixed
 * frames and compare the recorded starts, callbacks and popup events with an expected timeline.
 * The fixture's service registrations and the static recorder pointer must be in place before an
 * animator plays, and are taken back when the fixture goes. Template copies get their animation
 * controllers only after the coordinator has filled its pool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/deck/extracards/ExtraCardDisplaySetters.h"
#include "game/deck/extracards/GUIExtraCardAnimator.h"
#include "game/deck/extracards/GUIExtraCardDisplayCoordinator.h"
#include "game/deck/extracards/RuleBreakingExtraCards.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/tests/HudFakes.h"
#include "rewards/screens/HandoutServices.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Cardgame {
namespace {

using ExtraCardDisplayTestsCardPtr = std::shared_ptr<Cards::Card>;

// A grey that no configuration entry uses, so a sprite still showing it was not coloured by a
// setter.
const Engine::Color kUntouched = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
const Engine::Color kZoruBackground = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
const Engine::Color kZoruRays = Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);

// Builds entries that expose lookup mistakes. Asking for ZoruDevu must give the red background and
// "ZoruDevu_Picture" of the first entry.
std::shared_ptr<const ExtraCardDisplayConfiguration> DisplayConfiguration() {
    auto configuration = std::make_shared<ExtraCardDisplayConfiguration>();
    configuration->DisplayEntries.push_back(
        {"ZoruDevu", kZoruBackground, kZoruRays, std::make_shared<Engine::Sprite>("ZoruDevu_Picture")});
    // Same bird, different background and picture: a lookup that kept the last match would show
    // blue and "ZoruDevu_Second" and fail the first setter test.
    configuration->DisplayEntries.push_back({"ZoruDevu", Engine::Color(0.0f, 0.0f, 1.0f, 1.0f), kZoruRays,
                                             std::make_shared<Engine::Sprite>("ZoruDevu_Second")});
    // The two ZoruDevu colours swapped, so a mix-up of background and rays shows as well as a
    // mix-up of birds.
    configuration->DisplayEntries.push_back(
        {"DarEzid", kZoruRays, kZoruBackground, std::make_shared<Engine::Sprite>("DarEzid_Picture")});
    return configuration;
}

// Stands in for the visual effect and keeps the arguments of each Init call. Comparing a whole
// vector with a one-element vector therefore checks the number of calls as well as their
// arguments.
class RecordingRuleBreakFX final : public Run::CardRuleBreakFX {
public:
    void Init(Engine::Transform* cardBackgroundTransform, std::optional<int32_t> renderQueue) override {
        anchors.push_back(cardBackgroundTransform);
        renderQueues.push_back(renderQueue);
    }
    std::vector<Engine::Transform*> anchors;
    std::vector<std::optional<int32_t>> renderQueues;
};

// Returns a raw pointer to a component that stays with its game object; callers do not delete it.
// The colour starts as kUntouched so that tests can see whether it was changed.
Engine::Widgets::Sprite* ChildSprite(Engine::GameObject* parent, const std::string& name) {
    Engine::GameObject* child = Engine::GameObject::Create(name);
    child->Transform()->SetParent(parent->Transform(), false);
    auto* sprite = child->AddComponent<Engine::Widgets::Sprite>();
    sprite->SetColor(kUntouched);
    return sprite;
}

// A card back under `parent` with its background, rays, picture and frame.
template <class Setter>
Setter* MakeBack(const std::string& name, Engine::GameObject* parent = nullptr) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    if (parent != nullptr) object->Transform()->SetParent(parent->Transform(), false);
    auto* setter = object->AddComponent<Setter>();
    // Each back gets a configuration object of its own, so a test can replace or clear it on one
    // setter without touching another.
    setter->displayConfig = DisplayConfiguration();
    setter->background = ChildSprite(object, "Background");
    setter->backgroundRay = ChildSprite(object, "Rays");
    setter->frame = ChildSprite(object, "Frame");
    Engine::GameObject* picture = Engine::GameObject::Create("Bird");
    picture->Transform()->SetParent(object->Transform(), false);
    setter->birdSprite = picture->AddComponent<Engine::SpriteRenderer>();
    // The branch has to be chosen at compile time, because each setter type is given fields here
    // that the other branch does not name for its type. A plain if would compile both branches for
    // both types.
    if constexpr (std::is_same_v<Setter, ExtraCardDisplaySetter>) {
        setter->regularFrameSpriteName = "Frame_Regular";
    } else {
        setter->ruleBreakingFrameSpriteName = "Frame_RuleBreaking";
        Engine::GameObject* anchor = Engine::GameObject::Create("Anchor");
        anchor->Transform()->SetParent(object->Transform(), false);
        setter->anchor = anchor->Transform();
        // The effect sits on the anchor object itself, and the same anchor's transform is what
        // Init is expected to receive.
        setter->ruleBreakingFX = anchor->AddComponent<RecordingRuleBreakFX>();
    }
    return setter;
}

std::string PictureOf(const BaseExtraCardDisplaySetter& setter) {
    const auto& sprite = setter.birdSprite->GetSprite();
    return sprite ? sprite->Name() : "<none>";
}

// Copies the card's template before setting the flag and builds a new card from the copy, so the
// template of the card made by MakeCard keeps its own value.
ExtraCardDisplayTestsCardPtr RuleBreakingCard(const std::string& id) {
    ExtraCardDisplayTestsCardPtr card = Testing::MakeCard(id);
    auto clone = std::make_shared<Cards::CardTemplate>(card->CardTemplate());
    clone->HasRuleBreaking = true;
    return card->CloneWithTemplate(std::move(clone));
}

// A regular extra-card reward for the setter tests. It offers its bird through IExtraCardReward,
// an interface that RuleBreakingExtraCard does not implement; the tests use the two to check that
// each setter tells the kinds apart.
class ExtraCardReward final : public Rewards::IReward, public Rewards::Screens::IExtraCardReward {
public:
    explicit ExtraCardReward(std::string bird) : m_bird(std::move(bird)) {}
    Rewards::RewardModels::RewardType RewardType() const override {
        return Rewards::RewardModels::RewardType::ExtraCard;
    }
    int32_t Amount() const override { return 1; }
    std::string RewardName() const override { return ""; }
    std::string RewardDescription() const override { return ""; }
    std::string RewardArtId() const override { return "ExtraCard"; }
    Rewards::RewardData ToDictionary() const override { return {}; }
    std::string CardName() const override { return m_bird; }
    std::string ExtraCardSource() const override { return "OutOfBirds"; }

private:
    std::string m_bird;
};

// Keeps an engine loop alive for the scene objects of a test. These tests never step it, so
// whatever they check has to be done within the setter's own call.
class DisplaySetterTest : public ::testing::Test {
protected:
    Engine::EngineLoop loop;
};

// Checks both setters by bird name. The regular one must take the first of the two ZoruDevu
// entries; the rule-breaking one must also start its effect once, at its anchor.
TEST_F(DisplaySetterTest, TheFirstEntryOfTheBirdColoursTheBackAndEachSetterShowsItsFrame) {
    auto* regular = MakeBack<ExtraCardDisplaySetter>("Back");
    regular->Init("ZoruDevu");
    EXPECT_EQ(regular->background->Color(), kZoruBackground) << "the first entry of the bird counts";
    EXPECT_EQ(regular->backgroundRay->Color(), kZoruRays);
    EXPECT_EQ(PictureOf(*regular), "ZoruDevu_Picture");
    EXPECT_EQ(regular->frame->SpriteName(), "Frame_Regular");

    auto* ruleBreaking = MakeBack<RuleBreakingExtraCardDisplaySetter>("RuleBreakingBack");
    ruleBreaking->Init("DarEzid");
    EXPECT_EQ(ruleBreaking->background->Color(), kZoruRays);
    EXPECT_EQ(PictureOf(*ruleBreaking), "DarEzid_Picture");
    EXPECT_EQ(ruleBreaking->frame->SpriteName(), "Frame_RuleBreaking");
    // The recorder's vectors are not part of the effect's base type, hence the cast. The assertion
    // after it ends the test before a failed cast could be read through.
    auto* effect = dynamic_cast<RecordingRuleBreakFX*>(ruleBreaking->ruleBreakingFX.Get());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->anchors, std::vector<Engine::Transform*>{ruleBreaking->anchor.Get()});
    EXPECT_EQ(effect->renderQueues, std::vector<std::optional<int32_t>>{std::nullopt}) << "no render queue";

    // Without an effect the call must still work. The frame name is changed first, because the
    // frame already shows "Frame_RuleBreaking" from Init and an unchanged name could not prove
    // that this call set it.
    ruleBreaking->ruleBreakingFX = nullptr;
    ruleBreaking->ruleBreakingFrameSpriteName = "Frame_Plain";
    ruleBreaking->SetRuleBreaking();
    EXPECT_EQ(ruleBreaking->frame->SpriteName(), "Frame_Plain") << "the frame changes without an effect too";
}

// Covers two ways of finding no entry: a configuration that lacks the bird, and no configuration
// at all. Both must leave colours and picture alone but still set the frame.
TEST_F(DisplaySetterTest, ABirdWithoutAnEntryLeavesTheBackAsItIsAndLogs) {
    ::TestSupport::ExpectLoggedErrors missing("VudariZizu");
    auto* regular = MakeBack<ExtraCardDisplaySetter>("Back");
    auto* ruleBreaking = MakeBack<RuleBreakingExtraCardDisplaySetter>("RuleBreakingBack");
    ruleBreaking->displayConfig = nullptr;
    for (BaseExtraCardDisplaySetter* setter : std::vector<BaseExtraCardDisplaySetter*>{regular, ruleBreaking}) {
        setter->Init("VudariZizu");
        EXPECT_EQ(setter->background->Color(), kUntouched) << setter->Name();
        EXPECT_EQ(setter->backgroundRay->Color(), kUntouched) << setter->Name();
        EXPECT_EQ(PictureOf(*setter), "<none>") << setter->Name();
    }
    // One logged error for each setter: the regular one with its filled configuration and the
    // rule-breaking one with none.
    EXPECT_EQ(missing.Count(), 2);
    EXPECT_EQ(regular->frame->SpriteName(), "Frame_Regular") << "the frame still follows the kind of back";
    EXPECT_EQ(ruleBreaking->frame->SpriteName(), "Frame_RuleBreaking");
}

TEST_F(DisplaySetterTest, AsRewardDisplaysEachSetterShowsOnlyItsOwnKindOfExtraCard) {
    const Rewards::RewardDisplayContext context{std::nullopt, false, false, "", Rewards::RewardModels::RewardSource{}};
    const ExtraCardReward extraCard("ZoruDevu");
    // The inventory and the event manager may be null here because the card is only shown and
    // never consumed.
    const Cards::ExtraCards::RuleBreakingExtraCard ruleBreakingCard(Cards::ExtraCards::ExtraCardSource::DailyChallenge,
                                                                    1, "DarEzid", "", nullptr, nullptr);

    struct Case {
        bool ruleBreakingSetter;
        const Rewards::IReward* reward;
        std::string picture;
    };
    // Every pairing of the two setters with the two rewards. The birds differ between the rewards,
    // so the picture also shows which reward was read.
    const std::vector<Case> cases = {
        {false, &extraCard, "ZoruDevu_Picture"},
        {false, &ruleBreakingCard, "<none>"},
        {true, &ruleBreakingCard, "DarEzid_Picture"},
        {true, &extraCard, "<none>"},
    };
    for (const Case& c : cases) {
        BaseExtraCardDisplaySetter* setter = nullptr;
        if (c.ruleBreakingSetter) {
            auto* back = MakeBack<RuleBreakingExtraCardDisplaySetter>("RuleBreakingBack");
            back->Init(*c.reward, 3000, context);
            setter = back;
        } else {
            auto* back = MakeBack<ExtraCardDisplaySetter>("Back");
            back->Init(*c.reward, 3000, context);
            setter = back;
        }
        EXPECT_EQ(PictureOf(*setter), c.picture) << setter->Name() << " given " << c.reward->RewardArtId();
        EXPECT_EQ(setter->frame->SpriteName().empty(), c.picture == "<none>") << "another reward changes nothing";
    }
}

// --- the animator and the coordinator ---

struct AnimationStart {
    const GUIExtraCardAnimator* animator;
    std::string card;
    double time;
};

// Card views made in code; each records when its card's animation started.
class TestExtraCardAnimator final : public GUIExtraCardAnimator {
public:
    // Static because the coordinator makes the pooled copies itself, which leaves the test no
    // chance to hand each one a recorder. The vector belongs to the running fixture; null means
    // that nothing is recorded.
    static inline std::vector<AnimationStart>* starts = nullptr;

protected:
    Run::CardVisual* CreateCardVisual(Engine::Transform* holder) override {
        Engine::GameObject* object = Engine::GameObject::Create("CardVisual");
        object->Transform()->SetParent(holder, false);
        // The creation of the view marks the start. The time comes from the same scaled clock as
        // the tests' finish times, so the two can be subtracted directly.
        if (starts != nullptr) starts->push_back({this, "", Engine::Time::ScaledTimeAsDouble()});
        return object->AddComponent<Run::CardVisual>();
    }
};

std::shared_ptr<const Engine::RuntimeAnimatorController> AcquisitionController(float seconds) {
    const std::string length = std::to_string(seconds);
    return Engine::RuntimeAnimatorController::Parse(R"({
        "clips": [{"name": "Acquire", "length": )" + length +
                                                        R"(}, {"name": "Reset", "length": 0.2}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [{"name": "Idle"},
                               {"name": "ExtraCardAcquisition", "clip": "Acquire"},
                               {"name": "ExtraCardAcquisitionReset", "clip": "Reset"}]}]
    })",
                                                    "ExtraCardAcquisition");
}

// The two bonus multipliers differ, so the value on the card view tells which one was asked for: 3
// for the equipped costume, 7 when a costume set overrides it.
class Multipliers final : public Cards::ICardBonusMultipliers {
public:
    int32_t LowestBirdPowerMultiplier() override { return 1; }
    int32_t TotalBonusScoreMultiplier(const ExtraCardDisplayTestsCardPtr&) override { return 3; }
    int32_t TotalBonusScoreMultiplierWithCostume(const ExtraCardDisplayTestsCardPtr&) override { return 7; }
};

// Puts the way a costume was looked up into its id. ZoruDevu gives "Equipped/ZoruDevu" for what
// the player wears and "Gold/ZoruDevu" for the set "Gold".
class Costumes final : public Tezra::Costumes::IDeckCostumeController {
public:
    std::string GetBestOwnedHatSet(const std::string&, bool) override { return ""; }
    float GetScoreMultiplierForCostumePart(const Tezra::Costumes::CostumePartId&, bool) override { return 0.0f; }
    float GetActiveEventsMultiplier(const std::string&) override { return 0.0f; }
    bool IsScoreBoosted(const Tezra::Costumes::CostumePartId&) override { return false; }
    Gameplay::Birds::CustomizationInfo LoadPlayerCustomizationAssets(const std::string& birdId) override {
        return Wearing("Equipped/" + birdId);
    }
    Gameplay::Birds::CustomizationInfo LoadPlayerOwnedCustomizationsFor(
        const Tezra::Costumes::CostumePartId& part) override {
        return Wearing(part.SetId + "/" + part.BirdId);
    }

private:
    // Returns exactly one part, which is why the view's costume data is expected to have size 1.
    static Gameplay::Birds::CustomizationInfo Wearing(const std::string& costumeId) {
        Gameplay::Birds::BirdCustomization part;
        part.costumeId = costumeId;
        return Gameplay::Birds::CustomizationInfo({part}, "", "", 0.0f);
    }
};

// Runs the inner routine to its end and only then sets the flag, so a test can see when a
// coroutine has finished. The routine is taken by value and lives in this coroutine's frame; the
// flag is only pointed to and must outlive the run.
Engine::Routine Track(Engine::Routine inner, bool* done) {
    co_yield std::move(inner);
    *done = true;
}

class ExtraCardDisplayTest : public ::testing::Test {
protected:
    ExtraCardDisplayTest() {
        // The recorder and the services are global, so each test points them at its own objects
        // before it builds an animator.
        TestExtraCardAnimator::starts = &starts;
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(localization);
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<Cards::GameplayCardInitializer>::SetService(std::make_shared<Cards::GameplayCardInitializer>(
            std::make_shared<Multipliers>(), std::make_shared<Costumes>()));
        bus->RegisterHandler<Tezra::UI::PopupClosedEvent>([this](const Tezra::UI::PopupClosedEvent& e) {
            // Joins three fields with bars. "extra_card_gained_ZoruDevu||" therefore means that
            // popup id with an empty state and an empty last event id.
            closed.push_back(e.AnalyticsPopupId + "|" + e.AnalyticsPopupState + "|" + e.AnalyticsLastEventId);
        });
    }
    ~ExtraCardDisplayTest() override {
        // Cleared while the vector still exists, since members are destroyed after this body. Left
        // set, the static pointer would refer to a dead vector in the next test.
        TestExtraCardAnimator::starts = nullptr;
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<Cards::GameplayCardInitializer>::SetService(nullptr);
    }

    // An animator with its animation, the front's holder (scaled, to show the reset) and both backs.
    TestExtraCardAnimator* MakeAnimator(float acquisitionSeconds) {
        Engine::GameObject* root = Engine::GameObject::Create("ExtraCardAnimator");
        // A position away from the origin, so the pool test can see whether the copies kept their
        // world placement under the coordinator.
        root->Transform()->SetPosition(Engine::Vector3(5.0f, 0.0f, 0.0f));
        auto* animator = root->AddComponent<TestExtraCardAnimator>();
        animator->m_extraCardAnimation = root->AddComponent<Engine::Animator>();
        animator->m_extraCardAnimation->SetController(AcquisitionController(acquisitionSeconds));
        Engine::GameObject* front = Engine::GameObject::Create("Front");
        front->Transform()->SetParent(root->Transform(), false);
        front->Transform()->SetLocalScale(Engine::Vector3(2.0f, 2.0f, 2.0f));
        animator->m_cardFront = front;
        animator->m_cardBackDisplaySetter = MakeBack<ExtraCardDisplaySetter>("Back", root);
        animator->ruleBreakingExtraCardDisplaySetter = MakeBack<RuleBreakingExtraCardDisplaySetter>("RBBack", root);
        // Both backs start inactive, so an active back in a test was switched on by the animation
        // and not left on by the setup.
        animator->m_cardBackDisplaySetter->GameObject()->SetActive(false);
        animator->ruleBreakingExtraCardDisplaySetter->GameObject()->SetActive(false);
        return animator;
    }

    // A coordinator whose pool was filled from an animator template; the copies get their
    // controllers here, as shipped templates name theirs by a resource path.
    GUIExtraCardDisplayCoordinator* MakeCoordinator(float acquisitionSeconds) {
        Engine::GameObject* object = Engine::GameObject::Create("ExtraCardDisplay");
        auto* coordinator = object->AddComponent<GUIExtraCardDisplayCoordinator>();
        coordinator->m_titleFlair = Engine::GameObject::Create("Flair")->AddComponent<Run::GUIFlairBanner>();
        TestExtraCardAnimator* original = MakeAnimator(acquisitionSeconds);
        // Cleared before Init copies the template. The template is only the source of the pool;
        // the tests check that it is not a member of it.
        original->m_extraCardAnimation->SetController(nullptr);
        coordinator->m_extraCardAnimatorTemplate = original;
        // Init fills the pool, so the template has to be assigned before it and the copies can be
        // given their controllers only after it.
        coordinator->Init();
        for (const auto& animator : coordinator->Pool())
            animator->m_extraCardAnimation->SetController(AcquisitionController(acquisitionSeconds));
        return coordinator;
    }

    void RunFor(double seconds) {
        // The small margin absorbs the rounding that builds up from adding 0.01 again and again.
        // RunFor(0.2) thus makes 20 steps and not a 21st when the sum ends just below 0.2.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) loop.Step(kFrame);
    }

    // Seconds per step. The timing checks allow 0.03, which is three of these frames, for waits
    // that end on a frame boundary.
    static constexpr double kFrame = 0.01;
    Engine::EngineLoop loop;
    std::vector<AnimationStart> starts;
    std::vector<std::string> closed;
    std::shared_ptr<Run::Testing::KeyLocalization> localization = std::make_shared<Run::Testing::KeyLocalization>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
};

// Follows one animator through a whole card: the state right after the start, shortly before the
// end of the 3 second clip, and after it.
TEST_F(ExtraCardDisplayTest, OneCardShowsItsFrontAndMatchingBackUntilTheAcquisitionHasPlayed) {
    struct Case {
        bool ruleBreaking;
        std::string overrideSet;
        std::string costume;
        int32_t multiplier;
    };
    // The first two cases differ only in the kind of card and so in the back that shows. The third
    // names a costume set, which changes both the costume id and the multiplier.
    const std::vector<Case> cases = {
        {false, "", "Equipped/ZoruDevu", 3},
        {true, "", "Equipped/ZoruDevu", 3},
        {false, "Gold", "Gold/ZoruDevu", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ruleBreaking ? "rule-breaking" : "regular") + " card, set '" + c.overrideSet + "'");
        TestExtraCardAnimator* animator = MakeAnimator(3.0f);
        animator->Init(3040);
        ExtraCardDisplayTestsCardPtr card =
            c.ruleBreaking ? RuleBreakingCard("ZoruDevu") : Testing::MakeCard("ZoruDevu");
        bool done = false;
        // The checks that follow come before any step of the loop, so the coroutine must do its
        // setup as soon as it is started.
        animator->StartCoroutine(Track(animator->PlayExtraCardAnimation(card, c.overrideSet), &done));

        EXPECT_TRUE(animator->AnimationIsPlaying());
        EXPECT_EQ(animator->m_overrideCostume, c.overrideSet);
        EXPECT_EQ(animator->m_cardFront->Transform()->LocalScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
        // Held as an engine reference and not as a raw pointer, because the test asks later
        // whether the view has been destroyed.
        Engine::Ref<Run::CardVisual> view = animator->m_cardFrontVisual;
        ASSERT_TRUE(view);
        EXPECT_EQ(view->Transform()->Parent(), animator->m_cardFront->Transform());
        EXPECT_EQ(view->Card, card);
        EXPECT_EQ(view->RenderQueue, 3040);
        EXPECT_FALSE(view->HasProgressBar);
        ASSERT_EQ(view->CurrentContext().CostumeData.size(), 1u);
        EXPECT_EQ(view->CurrentContext().CostumeData[0].costumeId, c.costume);
        EXPECT_EQ(view->CurrentContext().BonusScoreMultiplier, c.multiplier);

        BaseExtraCardDisplaySetter* shown = animator->m_cardBackDisplaySetter.Get();
        BaseExtraCardDisplaySetter* hidden = animator->ruleBreakingExtraCardDisplaySetter.Get();
        // After the swap "shown" is the back that fits the card and "hidden" the other, so the
        // checks below serve both kinds.
        if (c.ruleBreaking) std::swap(shown, hidden);
        EXPECT_TRUE(shown->GameObject()->ActiveSelf());
        EXPECT_FALSE(hidden->GameObject()->ActiveSelf());
        EXPECT_EQ(PictureOf(*shown), "ZoruDevu_Picture");
        EXPECT_EQ(animator->m_extraCardAnimation->GetCurrentStateName(0), "ExtraCardAcquisition");

        // Brackets the end of the clip: at 2.9 seconds it must still play, and 0.2 later, at 3.1,
        // it must be over.
        RunFor(2.9);
        EXPECT_TRUE(animator->AnimationIsPlaying());
        EXPECT_TRUE(view);
        RunFor(0.2);
        EXPECT_TRUE(done);
        EXPECT_FALSE(animator->AnimationIsPlaying());
        // One more frame before the view is expected to be gone; the test does not ask for its
        // destruction in the frame in which the routine ends.
        loop.Step(kFrame);
        EXPECT_FALSE(view) << "the front goes";
        EXPECT_FALSE(shown->GameObject()->ActiveSelf());
        EXPECT_FALSE(hidden->GameObject()->ActiveSelf());
        EXPECT_EQ(animator->m_extraCardAnimation->GetCurrentStateName(0), "ExtraCardAcquisitionReset");
    }
}

// MakeCoordinator has already called Init, so the call here is the second one and must not add to
// the pool.
TEST_F(ExtraCardDisplayTest, InitFillsThePoolOnceUnderTheCoordinatorAndEndDestroysIt) {
    GUIExtraCardDisplayCoordinator* coordinator = MakeCoordinator(1.0f);
    coordinator->Init();
    ASSERT_EQ(coordinator->Pool().size(), 2u) << "m_maximumCards animators, however often Init runs";
    // A copy of the references, since End empties the coordinator's own list and the test still
    // has to check that each animator was destroyed.
    std::vector<Engine::Ref<GUIExtraCardAnimator>> pool = coordinator->Pool();
    for (const auto& animator : pool) {
        EXPECT_EQ(animator->Transform()->Parent(), coordinator->Transform());
        EXPECT_EQ(animator->Transform()->Position(), Engine::Vector3(5.0f, 0.0f, 0.0f)) << "world placement kept";
        EXPECT_EQ(animator->m_startRenderQueue, 3040);
        EXPECT_NE(animator.Get(), coordinator->m_extraCardAnimatorTemplate.Get());
    }
    coordinator->End();
    loop.Step(kFrame);
    EXPECT_TRUE(coordinator->Pool().empty());
    for (const auto& animator : pool) EXPECT_FALSE(animator);
}

// Plays two cards with a 3 second clip. Expected times from the beginning: title at 2.0, first
// card from 3.0 and reported at 5.5, second card from 5.5 and reported at 8.0, end at 8.5.
TEST_F(ExtraCardDisplayTest, EachCardIsDrawnAndReportedTwoAndAHalfSecondsAfterItsAnimationStarts) {
    GUIExtraCardDisplayCoordinator* coordinator = MakeCoordinator(3.0f);
    std::vector<std::pair<std::string, double>> finished;
    bool done = false;
    const double begin = Engine::Time::ScaledTimeAsDouble();
    coordinator->StartCoroutine(Track(coordinator->PlayExtraCardsAnimation(Testing::MakeCards({"ZoruDevu", "DarEzid"}),
                                                                           [&](ExtraCardDisplayTestsCardPtr card) {
                                                                               finished.emplace_back(
                                                                                   card->CardTemplateIdentifier(),
                                                                                   Engine::Time::ScaledTimeAsDouble());
                                                                           }),
                                      &done));
    RunFor(1.9);
    EXPECT_EQ(coordinator->m_titleFlair->Message(), "") << "the title waits for the initial delay";
    RunFor(0.2);
    EXPECT_EQ(coordinator->m_titleFlair->Message(), "Extra-Card-Ingame-Title2");
    EXPECT_TRUE(starts.empty()) << "the cards wait for the banner";

    // Brings the total to 8.1 seconds, just past the second report at 8.0 and before the end of
    // its clip at 8.5.
    RunFor(6.0);
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_NEAR(starts[0].time - begin, 3.0, 0.03) << "initial delay and banner";
    // The first clip runs from 3.0 to 6.0, so its animator is still busy when the second card
    // starts at 5.5 and the other one has to take it.
    EXPECT_NE(starts[0].animator, starts[1].animator) << "the first animator still plays";
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(finished[i].second - starts[i].time, 2.5, 0.03) << i;
    EXPECT_EQ(finished[0].first, "ZoruDevu");
    EXPECT_EQ(finished[1].first, "DarEzid");
    EXPECT_EQ(closed, (std::vector<std::string>{"extra_card_gained_ZoruDevu||", "extra_card_gained_DarEzid||"}));

    EXPECT_FALSE(done) << "the last card is still playing";
    // Moves on to 8.7 seconds, past the end of the second clip at 8.5.
    RunFor(0.6);
    EXPECT_TRUE(done) << "ends when the last card's animation has played";
}

// Runs the sequence with no card and with one. Both use the title without the "2", and the
// callback must run once for each card, so not at all for the empty list.
TEST_F(ExtraCardDisplayTest, FewerThanTwoCardsShowTheOneCardTitleAndAnEmptySequenceStillEnds) {
    for (size_t count : {size_t{0}, size_t{1}}) {
        GUIExtraCardDisplayCoordinator* coordinator = MakeCoordinator(1.0f);
        std::vector<std::string> ids = {"ZoruDevu"};
        // Shortens the list to the wanted count: 0 empties it, 1 leaves the single bird in place.
        ids.resize(count);
        int calls = 0;
        bool done = false;
        coordinator->StartCoroutine(Track(coordinator->PlayExtraCardsAnimation(
                                              Testing::MakeCards(ids), [&](ExtraCardDisplayTestsCardPtr) { ++calls; }),
                                          &done));
        RunFor(7.0);
        EXPECT_EQ(coordinator->m_titleFlair->Message(), "Extra-Card-Ingame-Title") << count;
        EXPECT_TRUE(done) << count;
        EXPECT_EQ(calls, static_cast<int>(count));
    }
}

// Three cards for two animators with a 6 second clip. Cards start at 3.0 and 5.5, so the animators
// are busy until 9.0 and 11.5; the second card is reported at 8.0, yet the third cannot start
// before 9.0.
TEST_F(ExtraCardDisplayTest, ACardThatFindsEveryAnimatorBusyWaitsUntilOneIsFree) {
    GUIExtraCardDisplayCoordinator* coordinator = MakeCoordinator(6.0f);
    std::vector<double> finished;
    bool done = false;
    coordinator->StartCoroutine(
        Track(coordinator->PlayExtraCardsAnimation(
                  Testing::MakeCards({"ZoruDevu", "DarEzid", "ZoruDevu"}),
                  [&](ExtraCardDisplayTestsCardPtr) { finished.push_back(Engine::Time::ScaledTimeAsDouble()); }),
              &done));
    RunFor(30.0);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[2].animator, starts[0].animator) << "the first animator is free again first";
    EXPECT_GE(starts[2].time, starts[0].time + 6.0 - 0.02) << "the third card waits for the first one's end";
    // Start of the third card at 9.0 less the second report at 8.0 gives the 1.0 second spent
    // waiting for an animator.
    EXPECT_NEAR(starts[2].time - finished[1], 1.0, 0.03) << "the first animator ends 6 s after it started";
    ASSERT_EQ(finished.size(), 3u);
    EXPECT_NEAR(finished[2] - starts[2].time, 2.5, 0.03);
    EXPECT_EQ(closed.size(), 3u);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace Brask::Tezra::Cardgame
