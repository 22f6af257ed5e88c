// The pickup visuals on the map: what each kind shows when it is placed, what a tap does, and the
// collection animation when the avatar sets off towards it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "flock/birds/GUIBirdCage.h"
#include "game/birds/TapInteractor.h"
#include "game/deck/shootables/ShootableVisualFactory.h"
#include "game/deck/tests/TextAssets.h"
#include "game/orchestration/events/EventManager.h"
#include "player/ports/saga/FeatureGates.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/SagaMapSharedState.h"
#include "saga/map/WorldMapEvents.h"
#include "saga/map/WorldMapPickup.h"
#include "tezra/BuildPaths.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::Saga {
namespace {

using Levels::LevelPickup;
using Levels::LevelPickupType;
using WorldMapPickupTestsFeature = FeatureUnlock::FeatureUnlock;

// Places each kind of pickup on a map point and follows its taps, sounds, events and removal over
// frames stepped by hand. MakeVisual wires a visual to this controller and to the fixture's
// services; Initialize then seats it on the point, Tap goes through its interactor, and
// PlayerMovingTowardsPoint starts the removal. The controller has a state for each trigger, so a
// state's name tells which trigger was taken. Delays and cooldowns run on game time and the
// shrinking on unscaled time, so the frame counts in the tests depend on the time scale.
constexpr const char* kPickupController = R"({
  "parameters": [
    {"name": "Tap", "type": "Trigger"},
    {"name": "Pick", "type": "Trigger"},
    {"name": "ChestJump", "type": "Trigger"},
    {"name": "ChestHigh", "type": "Trigger"}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle"}, {"name": "Tapped"}, {"name": "Picked"}, {"name": "Jumped"}, {"name": "High"}],
    "transitions": [
      {"from": "Idle", "to": "Tapped", "conditions": [{"parameter": "Tap", "mode": "If"}]},
      {"from": "Idle", "to": "Picked", "conditions": [{"parameter": "Pick", "mode": "If"}]},
      {"from": "Idle", "to": "Jumped", "conditions": [{"parameter": "ChestJump", "mode": "If"}]},
      {"from": "Jumped", "to": "High", "conditions": [{"parameter": "ChestHigh", "mode": "If"}]},
      {"from": "Idle", "to": "High", "conditions": [{"parameter": "ChestHigh", "mode": "If"}]}
    ]
  }]
})";

// One object answers two separate questions: CanAccess decides whether a feature pickup is placed
// at all, and the gate's RequestAccess decides whether a tap on a placed one moves the avatar.
class Gates final : public IFeatureGateLocator, public ISagaMapFeatureAccessController {
public:
    class Gate final : public IFeatureGate {
    public:
        // The flag is copied when the gate is made, so a later change shows only in a gate fetched
        // afterwards.
        explicit Gate(bool unlocked) : m_unlocked(unlocked) {}
        FeatureAccessResult RequestAccess() override { return {m_unlocked, 0, {}}; }

    private:
        bool m_unlocked;
    };
    std::shared_ptr<IFeatureGate> GetGate(WorldMapPickupTestsFeature) override {
        return std::make_shared<Gate>(unlocked);
    }
    bool CanAccess(WorldMapPickupTestsFeature) override { return accessible; }
    // By default a feature can be placed but its gate is locked, which is where the feature tap
    // test begins.
    bool unlocked = false;
    bool accessible = true;
};

// Records the cages asked for and makes none.
class RecordingCages final : public Flock::Birds::IBirdCageFactory {
public:
    Flock::Birds::IBirdCageVisuals* CreateCage(Engine::GameObject* parent, const std::string& birdId,
                                               Engine::Transform* visual, int32_t renderQueue, bool resetRotation,
                                               bool scalePadlock) override {
        asked.push_back({parent, birdId, visual, renderQueue, resetRotation, scalePadlock});
        // With null returned, the pickup has to carry on without a cage; its bird is still
        // expected to be there.
        return nullptr;
    }
    struct Asked {
        Engine::GameObject* parent;
        std::string birdId;
        Engine::Transform* visual;
        int32_t renderQueue;
        bool resetRotation;
        bool scalePadlock;
    };
    std::vector<Asked> asked;
};

class WorldMapPickupTest : public EngineTests::EngineTest {
protected:
    WorldMapPickupTest() {
        // The map state is shared between tests, so it is cleared before and after each of them.
        ResetSagaMapSharedState();
        events->RegisterHandler<JumpEventArgs>([this](const JumpEventArgs&) { ++jumps; });
        events->RegisterHandler<ChestJumpEventArgs>([this](const ChestJumpEventArgs&) { ++chestJumps; });
        // The moment is stored in unscaled time, so a test can measure the delay from the start of
        // the removal.
        events->RegisterHandler<ChestJumpIntoPopUpEventArgs>(
            [this](const ChestJumpIntoPopUpEventArgs&) { intoPopup.push_back(Engine::Time::UnscaledTime()); });
        point = MakeWith<ChapterScreenPickupPoint>("PickupPoint");
    }
    ~WorldMapPickupTest() override {
        // The time scale is global. Without this, a test that stops or doubles time would change
        // the timing of those that follow.
        Engine::Time::SetTimeScale(1.0f);
        ResetSagaMapSharedState();
    }

    WorldMapPickupServices Services() {
        WorldMapPickupServices services;
        services.Events = events;
        services.PostSound = [this](const std::string& name) { sounds.push_back(name); };
        services.FeatureAccess = gates;
        services.FeatureGates = gates;
        // No bird has a template by default; a test that needs one puts in its own lookup before
        // Initialize.
        services.ShootableVisualTemplate = [](const std::string&) -> const Engine::GameObject* { return nullptr; };
        services.CageFactory = cages;
        services.MoveAvatar = [this](const MovePlayerContext& context) { moves.push_back(context); };
        return services;
    }

    // A visual with a tap interactor, an animator over the test controller and a linear remove curve.
    template <class T>
    T* MakeVisual(const std::string& name) {
        Engine::GameObject* object = Make(name);
        auto* visual = object->AddComponent<T>();
        // The interactor is assigned here but not yet bound: taps have an effect only after the
        // test has called Initialize.
        visual->m_tapInteractor = object->AddComponent<Gameplay::TapInteraction::TapInteractor>();
        auto* animator = object->AddComponent<Engine::Animator>();
        animator->SetController(Engine::RuntimeAnimatorController::Parse(kPickupController, "pickup"));
        visual->m_animator = animator;
        // A straight line from 0 to 1 makes the scale during a shrink easy to work out: 1 minus
        // the elapsed share of the duration.
        visual->m_removeAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        visual->SetServices(Services());
        return visual;
    }

    Engine::Transform* AddShadow(Engine::GameObject* parent) {
        Engine::GameObject* shadow = Make("Shadow");
        // Passing false keeps the local transform, so the shadow begins at local scale one, which
        // the shrink tests measure against.
        shadow->Transform()->SetParent(parent->Transform(), false);
        return shadow->Transform();
    }

    void Tap(WorldMapPickup* visual) { visual->m_tapInteractor->Tap({visual->Transform()}); }
    // A trigger takes effect when the animator updates, so tests step a frame between a tap and
    // this call.
    std::string State(WorldMapPickup* visual) { return visual->PickupAnimator()->GetCurrentStateName(0); }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Gates> gates = std::make_shared<Gates>();
    std::shared_ptr<RecordingCages> cages = std::make_shared<RecordingCages>();
    ChapterScreenPickupPoint* point = nullptr;
    int jumps = 0;
    int chestJumps = 0;
    std::vector<float> intoPopup;
    std::vector<std::string> sounds;
    std::vector<MovePlayerContext> moves;
};

TEST_F(WorldMapPickupTest, InitializeSitsTheVisualOnThePointAndBindsTaps) {
    auto* visual = MakeVisual<WorldMapPickup>("Base");
    visual->m_tapAnimationName = "Tap";
    // A scale other than one, so that the check below proves Initialize resets it.
    visual->Transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    visual->Initialize(point, LevelPickup{LevelPickupType::HardCurrency, "", 5});
    EXPECT_EQ(visual->Transform()->Parent(), point->Transform());
    EXPECT_EQ(visual->Transform()->LocalPosition(), (Engine::Vector3{0.0f, 0.0f, -1.0f}));
    EXPECT_EQ(visual->Transform()->LocalScale(), Engine::Vector3::One());
    Tap(visual);
    loop.Step(kFrame);
    EXPECT_EQ(State(visual), "Tapped");
}

TEST_F(WorldMapPickupTest, ChestTappedTwiceWithinThreeSecondsJumpsOnce) {
    auto* chest = MakeVisual<WorldMapPickupChest>("Chest");
    chest->Initialize(point, LevelPickup{LevelPickupType::Token, "", 3});
    Tap(chest);
    loop.Step(kFrame);
    EXPECT_EQ(State(chest), "Jumped");
    loop.RunFrames(100, kFrame);  // 2 s
    // About 2 s after the first tap this one is refused. It does not restart the cooldown either:
    // the third tap comes only 1.2 s after it, yet more than 3 s after the first, and is accepted.
    Tap(chest);
    EXPECT_EQ(chestJumps, 1);
    loop.RunFrames(60, kFrame);  // past 3 s
    Tap(chest);
    EXPECT_EQ(chestJumps, 2);
}

TEST_F(WorldMapPickupTest, ChestJumpsHighThenShrinksItsShadow) {
    auto* chest = MakeVisual<WorldMapPickupChest>("Chest");
    chest->m_shadow = AddShadow(chest->GameObject());
    // This is how long the shadow takes to shrink. The 0.22 s before the jump is a separate wait.
    chest->m_moveTowardsCenterTime = 0.2f;
    chest->Initialize(point, LevelPickup{LevelPickupType::Token, "", 3});
    const float start = Engine::Time::UnscaledTime();
    chest->PlayerMovingTowardsPoint();
    loop.RunFrames(10, kFrame);  // 0.2 s: still waiting for the jump
    EXPECT_TRUE(intoPopup.empty());
    EXPECT_EQ(chest->m_shadow->LocalScale(), Engine::Vector3::One());
    // Twelve frames make 0.24 s, which crosses the 0.22 s mark; after ten frames, at 0.2 s,
    // nothing had been sent.
    loop.RunFrames(2, kFrame);
    ASSERT_EQ(intoPopup.size(), 1u);
    // The event can come only on a frame, so the tolerance is one frame plus a little for
    // rounding.
    EXPECT_NEAR(intoPopup[0] - start, 0.22f, kFrame + 1e-4);
    EXPECT_EQ(State(chest), "High");
    // Another 0.24 s covers the 0.2 s shrink, after which the whole chest is switched off and not
    // just its shadow.
    loop.RunFrames(12, kFrame);
    EXPECT_FALSE(chest->GameObject()->ActiveSelf());
    EXPECT_NEAR(chest->m_shadow->LocalScale().x, 0.0f, 1e-5);
}

TEST_F(WorldMapPickupTest, CagedBirdWithoutPickTriggerShrinksItsShadowAtOnceOnUnscaledTime) {
    // Game time stands still for the whole test, so any shrinking seen must come from unscaled
    // time.
    Engine::Time::SetTimeScale(0.0f);
    auto* bird = MakeVisual<WorldMapBirdPickup>("Bird");
    Engine::Transform* shadow = AddShadow(bird->GameObject());
    bird->m_shadow = shadow;
    Engine::GameObject* container = Make("Container");
    // The container gets a layer of its own to show that the bird made inside it takes that layer
    // over.
    container->SetLayer(5);
    container->Transform()->SetParent(bird->Transform(), false);
    bird->m_birdContainer = container->Transform();
    Engine::GameObject* birdTemplate = Make("DarEzidTemplate");
    WorldMapPickupServices services = Services();
    services.ShootableVisualTemplate = [birdTemplate](const std::string& id) -> const Engine::GameObject* {
        return id == "DarEzid" ? birdTemplate : nullptr;
    };
    // Replaced before Initialize, because that is where the bird is made from its template and the
    // cage is asked for.
    bird->SetServices(services);
    {
        // The template has no renderer, so an error is expected; the block limits that allowance
        // to Initialize.
        TestSupport::ExpectLoggedErrors noRenderer("no renderer");
        bird->Initialize(point, LevelPickup{LevelPickupType::BirdUnlock, "DarEzid", 1});
    }
    ASSERT_NE(bird->BirdVisual(), nullptr);
    EXPECT_EQ(bird->BirdVisual()->Transform()->Parent(), container->Transform());
    EXPECT_EQ(bird->BirdVisual()->Layer(), 5);
    ASSERT_EQ(cages->asked.size(), 1u);
    EXPECT_EQ(cages->asked[0].parent, container);
    EXPECT_EQ(cages->asked[0].birdId, "DarEzid");
    EXPECT_EQ(cages->asked[0].visual, bird->BirdVisual()->Transform());
    EXPECT_FALSE(cages->asked[0].resetRotation);
    EXPECT_TRUE(cages->asked[0].scalePadlock);
    // Makes the current frame 0.05 s long. The shrink takes its first step inside
    // PlayerMovingTowardsPoint, with that length.
    loop.Step(0.05);
    bird->PlayerMovingTowardsPoint();
    // One step of 0.05 s out of 0.3 s leaves a scale of about 0.833, before another frame has run.
    EXPECT_NEAR(shadow->LocalScale().x, 1.0f - 0.05f / 0.3f, 1e-4);
    loop.RunFrames(4, 0.05);  // 0.25 s
    EXPECT_TRUE(bird->GameObject()->ActiveSelf());
    loop.RunFrames(3, 0.05);  // t reaches 1 at 0.3 s (give or take the rounding of the sum), gone a frame later
    EXPECT_FALSE(bird->GameObject()->ActiveSelf());
    EXPECT_NEAR(shadow->LocalScale().x, 0.0f, 1e-5);
    // Without a pick trigger there is no jump into the popup, so the event is never sent.
    EXPECT_TRUE(intoPopup.empty());
}

TEST_F(WorldMapPickupTest, WaitsAndTapCooldownsRunOnGameTimeTheShrinksOnUnscaledTime) {
    // At double speed a wait on game time ends in half the frames, while a shrink on unscaled time
    // needs as many as before, which tells the two clocks apart.
    Engine::Time::SetTimeScale(2.0f);
    auto* chest = MakeVisual<WorldMapPickupChest>("Chest");
    chest->m_shadow = AddShadow(chest->GameObject());
    chest->m_moveTowardsCenterTime = 0.2f;
    chest->Initialize(point, LevelPickup{LevelPickupType::Token, "", 3});
    Tap(chest);
    loop.RunFrames(80, kFrame);  // 1.6 s, 3.2 s of game time: the cooldown is over
    Tap(chest);
    EXPECT_EQ(chestJumps, 2);

    chest->PlayerMovingTowardsPoint();
    loop.RunFrames(6, kFrame);  // 0.12 s, past the 0.22 s of game time before the jump
    EXPECT_EQ(intoPopup.size(), 1u);
    loop.RunFrames(6, kFrame);  // the shadow's 0.2 s are not halved
    // The jump came at about 0.11 s, so roughly 0.13 s of the 0.2 s shrink have passed. On game
    // time that would be 0.26 s and the chest would be gone.
    EXPECT_TRUE(chest->GameObject()->ActiveSelf());
    loop.RunFrames(5, kFrame);
    EXPECT_FALSE(chest->GameObject()->ActiveSelf());

    auto* coins = MakeVisual<WorldMapPickup>("Coins");
    coins->m_removeAnimationDuration = 0.2f;
    coins->Initialize(point, LevelPickup{LevelPickupType::HardCurrency, "", 5});
    coins->PlayerMovingTowardsPoint();
    // The shrink has had about 0.06 s of its 0.2 s by now, so the scale is below one with the
    // pickup still on its way out.
    loop.RunFrames(28, kFrame);  // 0.56 s, past the 1 s of game time before the shrink
    EXPECT_LT(coins->Transform()->LocalScale().x, 1.0f);
}

// Left to itself, a caged bird takes its bird from the bird's visual template and its cage from
// the shipped cage.
TEST_F(WorldMapPickupTest, ACagedBirdShowsItsVisualTemplateInTheShippedCage) {
    // The shipped cage is read from the real assets folder, so the resource root is set and the
    // component types are registered before the pickup is initialized.
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    UI::UI::Initialize();
    UI::RegisterUISceneComponents();
    Flock::Birds::RegisterBirdVisualSceneComponents();
    Flock::RegisterBirdCageSceneComponents();
    auto assets = std::make_shared<Run::Testing::TextAssets>();
    // The template's name is the bird's id followed by _DefaultVisuals, so this text serves the id
    // GreenBird used below.
    assets->texts["GreenBird_DefaultVisuals"] = R"({"name": "GreenBird"})";
    ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(assets);
    // The resource root, the asset loader and the UI setup outlast the test. A destructor puts
    // them back even when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() {
            Cardgame::ShootableVisualFactory::ResetForTests();
            ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
            Engine::Resources::SetRoot("");
            UI::UI::Initialize();
        }
    } restore;

    auto* bird = MakeVisual<WorldMapBirdPickup>("Bird");
    Engine::GameObject* container = Make("Container");
    container->Transform()->SetParent(bird->Transform(), false);
    bird->m_birdContainer = container->Transform();
    // A distinctive queue number that can be recognised on the cage at the end.
    bird->m_cageRenderQueue = 3100;
    WorldMapPickupServices services = Services();
    // Null services make the pickup fall back to its own template lookup and cage factory, in
    // contrast to the fakes that Services fills in.
    services.ShootableVisualTemplate = nullptr;
    services.CageFactory = nullptr;
    bird->SetServices(services);
    {
        TestSupport::ExpectLoggedErrors noRenderer("no renderer");
        bird->Initialize(point, LevelPickup{LevelPickupType::BirdUnlock, "GreenBird", 1});
    }
    ASSERT_NE(bird->BirdVisual(), nullptr);
    EXPECT_EQ(bird->BirdVisual()->Transform()->Parent(), container->Transform());
    // The argument includes inactive children, so the cage is found even if it is switched off.
    auto* cage = container->GetComponentInChildren<Flock::GUIBirdCage>(true);
    ASSERT_NE(cage, nullptr);
    EXPECT_EQ(cage->RenderQueue(), 3100);
}

TEST_F(WorldMapPickupTest, JumpingPickupWithPickTriggerJumpsIntoThePopupFirst) {
    auto* bird = MakeVisual<WorldMapJumpingPickup>("Bird");
    // Naming this trigger is what brings in the wait and the popup event ahead of the shrink; the
    // caged bird above has none and shrinks at once.
    bird->m_onPickJumpAnimationTrigger = "Pick";
    bird->Initialize(point, LevelPickup{LevelPickupType::Card, "", 1});
    bird->PlayerMovingTowardsPoint();
    loop.RunFrames(10, kFrame);
    EXPECT_TRUE(intoPopup.empty());
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(intoPopup.size(), 1u);
    // The trigger is set with the jump, and the animator needs one more frame to leave Idle for
    // Picked.
    loop.Step(kFrame);
    EXPECT_EQ(State(bird), "Picked");
    // No shadow was assigned here, yet the removal still runs to its end and switches the bird
    // off.
    loop.RunFrames(20, kFrame);
    EXPECT_FALSE(bird->GameObject()->ActiveSelf());
}

TEST_F(WorldMapPickupTest, JumpingPickupTapsNeedATriggerAndNoCooldown) {
    auto* bird = MakeVisual<WorldMapJumpingPickup>("Bird");
    bird->Initialize(point, LevelPickup{LevelPickupType::Card, "", 1});
    // With no tap animation named, a tap raises no jump event.
    Tap(bird);
    EXPECT_EQ(jumps, 0);
    bird->m_tapAnimationName = "Tap";
    bird->m_jumpCooldown = 0.5f;
    // Refused because of the cooldown, although no jump has happened yet. After 26 frames, or 0.52
    // s, the 0.5 s are over and the next tap counts.
    Tap(bird);
    EXPECT_EQ(jumps, 0);
    loop.RunFrames(26, kFrame);
    Tap(bird);
    EXPECT_EQ(jumps, 1);
}

TEST_F(WorldMapPickupTest, BasePickupShrinksAfterItsDelayUnlessAlreadyInactive) {
    auto* visual = MakeVisual<WorldMapPickup>("Base");
    visual->m_removeAnimationDuration = 0.2f;
    visual->Initialize(point, LevelPickup{LevelPickupType::HardCurrency, "", 5});
    visual->PlayerMovingTowardsPoint();
    loop.RunFrames(45, kFrame);  // within the 1 s delay
    EXPECT_EQ(visual->Transform()->LocalScale(), Engine::Vector3::One());
    // 55 frames make 1.1 s, halfway through the 0.2 s shrink that follows the 1 s delay; ten more
    // reach 1.3 s, past its end.
    loop.RunFrames(10, kFrame);
    EXPECT_LT(visual->Transform()->LocalScale().x, 1.0f);
    loop.RunFrames(10, kFrame);
    EXPECT_FALSE(visual->GameObject()->ActiveSelf());

    auto* hidden = MakeVisual<WorldMapPickup>("Hidden");
    hidden->Initialize(point, LevelPickup{LevelPickupType::HardCurrency, "", 5});
    // Inactive at the moment the avatar sets off, so no removal is started, and switching the
    // object on again afterwards does not bring one back.
    hidden->GameObject()->SetActive(false);
    // A scale of 2 would give away either a shrink or a reset to one.
    hidden->Transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    hidden->PlayerMovingTowardsPoint();
    hidden->GameObject()->SetActive(true);
    loop.RunFrames(80, kFrame);
    EXPECT_TRUE(hidden->GameObject()->ActiveSelf());
    EXPECT_EQ(hidden->Transform()->LocalScale().x, 2.0f);
}

TEST_F(WorldMapPickupTest, SpellPickupShowsOnlyTheMatchingLook) {
    auto* spell = MakeVisual<WorldMapSpellPickup>("Spell");
    // Two looks are needed to see both sides of the choice: the matching one stays on and the
    // other is turned off.
    for (const char* id : {"Chili", "Blizzard"}) {
        Engine::GameObject* look = Make(id);
        look->Transform()->SetParent(spell->Transform(), false);
        spell->m_spellData.push_back({id, look});
    }
    spell->Initialize(point, LevelPickup{LevelPickupType::Spell, "Blizzard", 1});
    EXPECT_FALSE(spell->m_spellData[0].visual->ActiveSelf());
    EXPECT_TRUE(spell->m_spellData[1].visual->ActiveSelf());

    // An id that matches neither look hides both, including the one shown by the earlier call.
    spell->Initialize(point, LevelPickup{LevelPickupType::Spell, "MagicDuck", 1});
    EXPECT_FALSE(spell->m_spellData[0].visual->ActiveSelf());
    EXPECT_FALSE(spell->m_spellData[1].visual->ActiveSelf());
    Tap(spell);
    // A single sound after two Initialize calls shows that the tap handler is not bound twice. The
    // sound also needs no visible look and no named tap animation.
    EXPECT_EQ(sounds, std::vector<std::string>{"Interface/BirdKey/KeyJump"});
}

class FeaturePickupTest : public WorldMapPickupTest {
protected:
    WorldMapFeaturePickup* MakeFeature() {
        auto* feature = MakeVisual<WorldMapFeaturePickup>("Feature");
        feature->m_tapAnimationName = "Tap";
        // The order matters to the tests: visuals[0] is the Arena look and visuals[1] the Clans
        // look.
        for (WorldMapPickupTestsFeature type : {WorldMapPickupTestsFeature::Arena, WorldMapPickupTestsFeature::Clans}) {
            auto* look = Make("Look")->AddComponent<FeatureUnlockVisual>();
            look->UnlockType = type;
            look->Transform()->SetParent(feature->Transform(), false);
            feature->visuals.emplace_back(look);
        }
        return feature;
    }
};

TEST_F(FeaturePickupTest, OnlyAnAccessibleFeatureNamedExactlyIsPlaced) {
    struct Case {
        LevelPickup pickup;
        bool accessible;
        bool placed;
    };
    // A pickup is placed only if its type is FeatureUnlock, its feature is accessible and its
    // value is the feature's exact name. The number 4 and the lower-case clans are both turned
    // down as names.
    const std::vector<Case> cases = {
        {{LevelPickupType::FeatureUnlock, "Clans", 0}, true, true},
        {{LevelPickupType::Token, "Clans", 0}, true, false},
        {{LevelPickupType::FeatureUnlock, "Clans", 0}, false, false},
        {{LevelPickupType::FeatureUnlock, "4", 0}, true, false},
        {{LevelPickupType::FeatureUnlock, "clans", 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pickup.Value + (c.accessible ? " accessible" : " not accessible"));
        TestSupport::ExpectLoggedErrors unparsable("names no feature");
        gates->accessible = c.accessible;
        // A new visual for each case, since being parented to the point is the sign of placement
        // and would carry over from an earlier case.
        WorldMapFeaturePickup* feature = MakeFeature();
        feature->Initialize(point, c.pickup);
        EXPECT_EQ(feature->Transform()->Parent() == point->Transform(), c.placed);
        // A pickup that was turned down also keeps no feature type, so it cannot be taken for a
        // placed one.
        EXPECT_EQ(feature->FeatureUnlockType().has_value(), c.placed);
        if (c.placed) {
            EXPECT_FALSE(feature->visuals[0]->GameObject()->ActiveSelf());
            EXPECT_TRUE(feature->visuals[1]->GameObject()->ActiveSelf());
        }
    }
}

TEST_F(FeaturePickupTest, TapBehindALockedGateOnlyAnimatesAndPlaysTheSound) {
    WorldMapFeaturePickup* feature = MakeFeature();
    feature->Initialize(point, LevelPickup{LevelPickupType::FeatureUnlock, "Arena", 0});
    Tap(feature);
    loop.Step(kFrame);
    EXPECT_EQ(State(feature), "Tapped");
    EXPECT_EQ(sounds, std::vector<std::string>{"Interface/BirdKey/KeyJump"});
    EXPECT_TRUE(moves.empty());

    // The next tap sees this because the pickup asks for a gate when it is tapped; one kept from
    // earlier would still be locked.
    gates->unlocked = true;
    Tap(feature);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].PointToMoveTo.Get(), point);
    EXPECT_TRUE(moves[0].AnimatePlayerJump);
    EXPECT_FALSE(moves[0].ShowPreLevelPopup);

    // Unlike the other kinds, a feature pickup is not removed when the avatar sets off: after 100
    // frames, or 2 s, it is still active, well past the 1 s delay of the base pickup.
    feature->PlayerMovingTowardsPoint();
    loop.RunFrames(100, kFrame);
    EXPECT_TRUE(feature->GameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Brask::Tezra::Saga
