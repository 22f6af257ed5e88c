// The event screens' widgets: the bird avatar (its making, jump timing, scaled jump and tint), the
// guest birds' animation overrides, the panel bump and the guest-bird keys notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/widgets/Panel.h"
#include "events/content/widgets/GUIBirdAvatar.h"
#include "events/content/widgets/GUIGuestBirdsNowUnlockWithKeys.h"
#include "events/content/widgets/GUIPanelBump.h"
#include "events/content/widgets/GuestBirdAnimatorData.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::Events::Content::Testing {
namespace {

using Engine::Vector3;

// The two triggers lead from Idle to different states, so the current state's name tells which one
// was fired. No transition leads back, so the state reached can still be read frames later.
constexpr const char* kEventWidgetsTestsBirdController = R"({
  "parameters": [{"name": "LevelTransport", "type": "Trigger"}, {"name": "LevelTransportSilent", "type": "Trigger"}],
  "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Jump", "length": 1, "loop": true},
            {"name": "Hop", "length": 1, "loop": true}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
              "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Jump", "clip": "Jump"},
                         {"name": "Hop", "clip": "Hop"}],
              "transitions": [{"from": "Idle", "to": "Jump",
                               "conditions": [{"parameter": "LevelTransport", "mode": "If"}]},
                              {"from": "Idle", "to": "Hop",
                               "conditions": [{"parameter": "LevelTransportSilent", "mode": "If"}]}]}]
})";

// Records the requests for cages instead of building them. The two unnamed flags are not recorded,
// so no test here checks them.
class EventWidgetsTestsCages final : public Flock::Birds::IBirdCageFactory {
public:
    Flock::Birds::IBirdCageVisuals* CreateCage(Engine::GameObject* parent, const std::string& birdId,
                                               Engine::Transform* target, int32_t renderQueue, bool, bool) override {
        made.push_back({parent, birdId, target, renderQueue});
        // No cage exists after this, so the avatar has to get by with a null result.
        return nullptr;
    }
    struct Made {
        Engine::GameObject* parent;
        std::string birdId;
        Engine::Transform* target;
        int32_t renderQueue;
    };
    std::vector<Made> made;
};

// Runs the caller's routines, as the hub does.
class EventWidgetsTestsHub final : public Engine::Behaviour {};

// Builds a screen by hand: root, then the avatar object that the tween moves, then the avatar
// parent that carries the scale and the card. Position and scale thus sit on different transforms
// and can be checked apart.
class EventWidgetsTest : public EngineTests::EngineTest {
protected:
    // Game time per frame in seconds. The checks on jump times stay at least one such step away
    // from the moment a landing is due.
    static constexpr double kStep = 0.05;

    // The scene objects are made by the member initialisers below, which run before this body, so
    // they can be wired up here.
    EventWidgetsTest() {
        avatarObject->Transform()->SetParent(root->Transform(), false);
        parent->Transform()->SetParent(avatarObject->Transform(), false);
        tween = avatarObject->AddComponent<Engine::TransformTween>();
        tween->SetDuration(0.4f);
        // The tween starts switched off, so that the avatar stays put until a jump is prepared.
        tween->SetEnabled(false);
        avatar = avatarObject->AddComponent<GUIBirdAvatar>();
        avatar->m_avatarParent = parent->Transform();
        avatar->m_tween = tween;
        avatar->m_cardWidth = 80.0f;
        avatar->m_renderQueue = 3050;
        GUIBirdAvatar::Services services;
        services.LineUpBirdScales = [] {
            Flock::Birds::BirdScaleConfiguration configuration;
            // The duplicate bird shows that the first entry wins (1.5, not 2), and the hat-shop
            // entry shows that the other list is not consulted.
            configuration.m_adventureAvatar = {{"Vevad", 1.5f}, {"Vevad", 2.0f}};
            configuration.m_hatShop = {{"Ezid", 3.0f}};
            return configuration;
        };
        services.MakeCardFront = [this](const std::string& birdId, float width, Engine::Transform* under, int32_t queue,
                                        float scale, const std::string& setId, bool loadCostume) {
            // Each request becomes one line, such as "Vevad 80 3050 1.50 'SetA' plain". The scale
            // prints with six decimals, and its first four characters keep two of them.
            made.push_back(birdId + " " + std::to_string(static_cast<int>(width)) + " " + std::to_string(queue) + " " +
                           std::to_string(scale).substr(0, 4) + " '" + setId + "' " +
                           (loadCostume ? "costume" : "plain"));
            Engine::GameObject* card = Make("Card " + birdId);
            card->Transform()->SetParent(under, false);
            // An offset away from the origin, so that a test can tell whether CreateAvatar puts
            // the card back at zero.
            card->Transform()->SetLocalPosition(Vector3(3.0f, 4.0f, 5.0f));
            Engine::GameObject* body = Make("Body");
            body->Transform()->SetParent(card->Transform(), false);
            // The animator sits on a child of the card, so the avatar has to search below the
            // card's root to find it.
            auto* animator = body->AddComponent<Engine::Animator>();
            animator->SetController(Controller());
            return card;
        };
        services.CageFactory = cages;
        avatar->SetServices(services);
        from->Transform()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
        to->Transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    }

    static std::shared_ptr<const Engine::RuntimeAnimatorController> Controller() {
        // Parsed once and shared by the tests of this fixture, as the controller is constant.
        static auto controller = Engine::RuntimeAnimatorController::Parse(kEventWidgetsTestsBirdController, "Bird");
        return controller;
    }
    std::string State() const { return avatar->BirdAnimator()->GetCurrentStateName(0); }
    // Steps frames until `seconds` of game time have passed since `start`.
    void RunUntil(float start, float seconds) {
        while (Engine::Time::ScaledTime() - start < seconds - 1e-4f) loop.Step(kStep);
    }

    // Members are initialised in the order of their declaration, and the constructor relies on all
    // of them.
    Engine::GameObject* root = Make("Screen");
    Engine::GameObject* avatarObject = Make("Avatar");
    Engine::GameObject* parent = Make("AvatarParent");
    Engine::GameObject* from = Make("TileA");
    Engine::GameObject* to = Make("TileB");
    Engine::TransformTween* tween = nullptr;
    GUIBirdAvatar* avatar = nullptr;
    std::shared_ptr<EventWidgetsTestsCages> cages = std::make_shared<EventWidgetsTestsCages>();
    std::vector<std::string> made;
};

TEST_F(EventWidgetsTest, TheAvatarIsTheBirdsCardFrontAtItsAvatarScaleOnTheGuiLayerAndIsReplacedWhole) {
    EXPECT_FLOAT_EQ(avatar->GetScaleForBird("Vevad"), 1.5f);
    EXPECT_FLOAT_EQ(avatar->GetScaleForBird("Ezid"), 1.0f);  // only a hat-shop entry

    avatar->CreateAvatar(false, "SetA", "Vevad", true);
    Engine::GameObject* first = avatar->AvatarObject();
    // The card is stored under the avatar parent with its offset cleared, and the layer is checked
    // on the animator's child object, so setting the layer on the card's root alone would not
    // pass.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Transform()->Parent(), parent->Transform());
    EXPECT_EQ(first->Transform()->LocalPosition(), Vector3());
    EXPECT_EQ(first->GetComponentInChildren<Engine::Animator>(true), avatar->BirdAnimator());
    EXPECT_EQ(avatar->BirdAnimator()->GameObject()->Layer(), Engine::LayerMask::NameToLayer("GUI"));
    ASSERT_EQ(cages->made.size(), 1u);
    EXPECT_EQ(cages->made[0].parent, parent);
    EXPECT_EQ(cages->made[0].birdId, "Vevad");
    EXPECT_EQ(cages->made[0].target, first->Transform());
    // The avatar's queue of 3050 plus the cage offset of 100.
    EXPECT_EQ(cages->made[0].renderQueue, 3150);

    Engine::Ref<Engine::GameObject> old(first);
    avatar->CreateAvatar(true, "", "Ezid", false);
    // No frame has been stepped since the second CreateAvatar, so the old card must be gone by the
    // time that call returns. The child count below confirms that nothing is left beside the new
    // card.
    EXPECT_FALSE(old);
    EXPECT_EQ(parent->Transform()->ChildCount(), 1);
    EXPECT_EQ(made, (std::vector<std::string>{"Vevad 80 3050 1.50 'SetA' plain", "Ezid 80 3050 1.00 '' costume"}));
    // Still the one cage from the first avatar, because the second was made without one.
    EXPECT_EQ(cages->made.size(), 1u);

    avatar->SetScale(2.5f);
    EXPECT_EQ(parent->Transform()->LocalScale(), Vector3(2.5f, 2.5f, 2.5f));
    avatar->Move(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(avatar->AvatarObject()->Transform()->LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

// With a delay of 0.5 and a duration of 0.7, the trigger is due at 0.5 s, the move at 0.6 s and
// the landing at 1.3 s. The checks step through these moments in order.
TEST_F(EventWidgetsTest, AJumpTriggersAtItsDelayMovesAfterTheTakeOffAndFollowsTheTargetOnceLanded) {
    avatar->CreateAvatar(false, "", "Vevad", false);
    avatar->InitPosition(from->Transform());
    tween->SetDuration(0.7f);
    const float start = Engine::Time::ScaledTime();
    avatar->Jump(from->Transform(), to->Transform(), 0.5f);
    // Following stops as soon as the jump is prepared. Otherwise the per-frame follow would hold
    // the bird on the old tile against the tween.
    EXPECT_EQ(avatar->FollowedTransform(), nullptr);
    EXPECT_FLOAT_EQ(tween->Delay(), 0.6f);

    RunUntil(start, 0.45f);
    EXPECT_EQ(State(), "Idle");
    RunUntil(start, 0.5f);
    EXPECT_EQ(State(), "Jump");
    RunUntil(start, 0.6f);
    EXPECT_FLOAT_EQ(avatarObject->Transform()->Position().x, 0.0f);
    // This is 0.15 s into a move of 0.7 s, so the bird must be strictly between the tiles,
    // whatever the easing puts it at.
    RunUntil(start, 0.75f);
    const float moving = avatarObject->Transform()->Position().x;
    EXPECT_GT(moving, 0.0f);
    EXPECT_LT(moving, 10.0f);
    // The checks at 1.25 s and 1.35 s bracket the landing at 1.3 s.
    RunUntil(start, 1.25f);
    EXPECT_EQ(avatar->FollowedTransform(), nullptr);
    RunUntil(start, 1.35f);
    EXPECT_EQ(avatar->FollowedTransform(), to->Transform());

    // Moves the tile after the landing: the bird has to track the transform itself, not the place
    // where it landed.
    to->Transform()->SetPosition(Vector3(10.0f, 7.0f, 0.0f));
    loop.Step(kStep);
    EXPECT_EQ(avatarObject->Transform()->Position(), Vector3(10.0f, 7.0f, 0.0f));
}

TEST_F(EventWidgetsTest, AScaledSilentJumpRunByTheCallerLandsAtExactlyTheEndScaleAndANewJumpReplacesIt) {
    avatar->CreateAvatar(false, "", "Vevad", false);
    auto* caller = MakeWith<EventWidgetsTestsHub>("Hub");
    const float start = Engine::Time::ScaledTime();
    // Uses the tween's own 0.4 s, so this jump would land 1.0 s after the start if nothing
    // replaced it.
    caller->StartCoroutine(avatar->JumpRoutine(from->Transform(), to->Transform(), 0.5f));
    RunUntil(start, 0.2f);

    // The second jump ends the first one, though both run on the caller: the first never lands.
    Engine::GameObject* far = Make("TileC");
    far->Transform()->SetPosition(Vector3(0.0f, 20.0f, 0.0f));
    const float second = Engine::Time::ScaledTime();
    bool ended = false;
    // The pointers come in as parameters, which are copied into the routine's frame. Captures
    // would live in the lambda object instead, and the routine would depend on its lifetime.
    auto run = [](GUIBirdAvatar* bird, Engine::Transform* a, Engine::Transform* b, bool* done) -> Engine::Routine {
        // Duration 0.3, delay 0.2, scale delay 0.1, end scale 0.5, silent. The landing is due at
        // 0.2 + 0.1 + 0.3 = 0.6 s, between the two checks of the flag below.
        co_yield bird->JumpRoutine(a, b, 0.3f, 0.2f, 0.1f, 0.5f, true);
        *done = true;
    };
    caller->StartCoroutine(run(avatar, to->Transform(), far->Transform(), &ended));
    // No frame has run since the routine was started, so the new duration and the place on the
    // starting tile must be set in its first step.
    EXPECT_FLOAT_EQ(tween->Duration(), 0.3f);
    EXPECT_EQ(avatarObject->Transform()->Position(), to->Transform()->Position());

    RunUntil(second, 0.25f);
    // The silent trigger leads to Hop; the normal one would have given Jump.
    EXPECT_EQ(State(), "Hop");
    RunUntil(second, 0.55f);
    EXPECT_FALSE(ended);
    RunUntil(second, 0.7f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(avatar->FollowedTransform(), far->Transform());
    // Compared exactly, so the scaling has to finish on the end value itself and not merely close
    // to it.
    EXPECT_EQ(parent->Transform()->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    // Runs past 1.0 s, when the first jump would have landed, to show that it does not take the
    // bird over to its own target.
    RunUntil(start, 1.5f);
    EXPECT_EQ(avatar->FollowedTransform(), far->Transform());
}

TEST_F(EventWidgetsTest, TintingSwitchesOnlyTheBirdShaderKeepingItsQueueAndColoursEveryRenderer) {
    avatar->CreateAvatar(false, "", "Vevad", false);
    auto addRenderer = [&](const char* name, const char* shader, int32_t queue) {
        auto* renderer = Make(name)->AddComponent<Engine::SpriteRenderer>();
        renderer->GameObject()->Transform()->SetParent(avatar->AvatarObject()->Transform(), false);
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(shader));
        material->SetRenderQueue(queue);
        renderer->SetSharedMaterial(material);
        return renderer;
    };
    // The two queues differ from each other and from the avatar's 3050, so a queue lost in the
    // shader switch would show. The second renderer has a shader that must be left alone but still
    // takes the colour.
    auto* belly = addRenderer("Belly", GUIBirdAvatar::kBirdShader, 3077);
    auto* other = addRenderer("Eyes", "Sprites/Default", 3080);
    const Engine::Color grey(0.3f, 0.3f, 0.3f, 1.0f);

    avatar->SetColorTint(grey);
    EXPECT_EQ(belly->Material()->GetShader()->Name(), GUIBirdAvatar::kTintShader);
    EXPECT_EQ(belly->Material()->RenderQueue(), 3077);
    EXPECT_EQ(other->Material()->GetShader()->Name(), "Sprites/Default");
    EXPECT_EQ(other->Material()->RenderQueue(), 3080);
    for (auto* renderer : {belly, other}) EXPECT_EQ(renderer->Material()->Color(), grey);

    // For white the test checks the colour and leaves open which shader the material then has.
    avatar->SetColorTint(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(belly->Material()->Color(), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST(GuestBirdAnimatorExtensionsTest, TheFirstEntryOfTheBirdGivesTheOverride) {
    auto first = Engine::RuntimeAnimatorController::Parse(kEventWidgetsTestsBirdController, "First");
    auto second = Engine::RuntimeAnimatorController::Parse(kEventWidgetsTestsBirdController, "Second");
    // The first bird appears twice with different controllers, so the result shows which entry was
    // taken. The lower-case lookup below shows that the match is exact.
    const std::vector<GuestBirdAnimatorData> data = {{"Rizad", first}, {"Vevad", second}, {"Rizad", second}};
    EXPECT_EQ(GuestBirdAnimatorExtensions::GetOverrideController(data, "Rizad"), first);
    EXPECT_EQ(GuestBirdAnimatorExtensions::GetOverrideController(data, "Vevad"), second);
    EXPECT_EQ(GuestBirdAnimatorExtensions::GetOverrideController(data, "rizad"), nullptr);
    EXPECT_EQ(GuestBirdAnimatorExtensions::GetOverrideController({}, "Rizad"), nullptr);
}

TEST_F(EventWidgetsTest, APanelBumpRaisesOnlyItsOwnPanelWhileEnabledAndAResetGivesTheSavedQueueBack) {
    auto bus = std::make_shared<GameStates::EventManager>();
    Engine::GameObject* object = Make("Panel");
    // Kept inactive while it is put together: enabling subscribes at once, and without the bus set
    // further down the component would turn to the service locator's.
    object->SetActive(false);
    auto* panel = object->AddComponent<Engine::Widgets::Panel>();
    panel->SetStartingRenderQueue(3200);
    panel->SetDepth(7);
    auto* bump = object->AddComponent<GUIPanelBump>();
    bump->m_panelIdentifier = "HubTiles";
    bump->m_panel = panel;
    // Differs from the starting depth of 7, so a reset that brought back the earlier depth instead
    // of this value would fail.
    bump->m_restoreDepth = 5;
    bump->SetEventManager(bus);
    object->SetActive(true);

    struct Case {
        const char* name;
        PanelBumpEvent event;
        int32_t queue;
        int32_t depth;
    };
    // The cases run in order on one panel, and each starts from the state the last one left. The
    // first reset changes the depth from 7 to 5 but not the queue; the last returns the queue from
    // 4000 to the saved 3200.
    const std::vector<Case> cases = {
        {"reset before any bump keeps the queue", {"HubTiles", true, 0}, 3200, 5},
        {"another panel", {"Other", false, 4000}, 3200, 5},
        {"bump", {"HubTiles", false, 4000}, 4000, 4000},
        {"another panel's reset", {"Other", true, 0}, 4000, 4000},
        {"reset", {"HubTiles", true, 0}, 3200, 5},
    };
    for (const Case& c : cases) {
        bus->Send(c.event);
        EXPECT_EQ(panel->StartingRenderQueue(), c.queue) << c.name;
        EXPECT_EQ(panel->Depth(), c.depth) << c.name;
    }

    // Disabling removes the handler, so the bump to 4500 must leave the queue where the last reset
    // put it.
    bump->SetEnabled(false);
    bus->Send(PanelBumpEvent("HubTiles", false, 4500));
    EXPECT_EQ(panel->StartingRenderQueue(), 3200);
}

class GuestBirdsNowUnlockWithKeysTest : public EngineTests::EngineTest {
protected:
    GUIGuestBirdsNowUnlockWithKeys* Open() {
        auto* popup = MakeWith<GUIGuestBirdsNowUnlockWithKeys>("GuestBirdsNowUnlockWithKeys");
        // The maker also keeps a handle to the toolkit, which turns false once the object is
        // destroyed; that is how the tests see the disposal.
        popup->SetToolkitMaker([this] {
            auto* made = MakeWith<UI::Tutorial::TutorialToolkit>("Toolkit");
            made->SetCoordinator(coordinator);
            toolkit = made;
            return made;
        });
        // With a null context the maker set above stays in use.
        popup->Init(nullptr, *stack);
        return popup;
    }
    void Frames(int count) {
        // Each frame is 0.1 s, so ten frames make up the reading time.
        for (int i = 0; i < count; ++i) loop.Step(0.1);
    }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit;
};

TEST_F(GuestBirdsNowUnlockWithKeysTest, TheNoticeIgnoresInputForASecondThenClosesOnTheNextAndDisposesItsToolkit) {
    Engine::Ref<GUIGuestBirdsNowUnlockWithKeys> popup(Open());
    ASSERT_TRUE(toolkit);
    Engine::ScriptedInput input;
    // This tap falls within the first nine frames, or 0.9 s, while the notice is not yet
    // listening.
    input.Tap(Engine::ScriptedInput::NextFrame() + 2, {5.0f, 5.0f});
    Frames(9);
    EXPECT_TRUE(popup);
    EXPECT_TRUE(toolkit);

    // Three frames ahead puts the tap after the next three frames. Those pass the one-second mark
    // without input, so the notice must still be open; the following three bring the tap and the
    // closing.
    input.Tap(Engine::ScriptedInput::NextFrame() + 3, {5.0f, 5.0f});
    Frames(3);
    EXPECT_TRUE(popup);
    Frames(3);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(toolkit);
}

TEST_F(GuestBirdsNowUnlockWithKeysTest, ANoticeDestroyedBeforeTheInputStillDisposesItsToolkit) {
    GUIGuestBirdsNowUnlockWithKeys* popup = Open();
    // At 1.2 s the reading time is over and the routine is waiting for input. Destroying the popup
    // stops it there, and the guard's destructor has to dispose the toolkit.
    Frames(12);
    ASSERT_TRUE(toolkit);
    Engine::Object::Destroy(popup->GameObject());
    Frames(2);
    EXPECT_FALSE(toolkit);
}

TEST_F(GuestBirdsNowUnlockWithKeysTest, TheOpenersMakerIsUsedAndAMakerThatFailsIsLoggedAndTheNoticeStillCloses) {
    auto* popup = MakeWith<GUIGuestBirdsNowUnlockWithKeys>("GuestBirdsNowUnlockWithKeys");
    // Returns null rather than throwing, so the expected message can come only from the context's
    // maker.
    popup->SetToolkitMaker([]() -> UI::Tutorial::TutorialToolkit* { return nullptr; });
    auto context = std::make_shared<GUIGuestBirdsNowUnlockWithKeys::InitContext>();
    context->MakeToolkit = []() -> UI::Tutorial::TutorialToolkit* {
        throw Runtime::KeyNotFoundException("no toolkit template");
    };
    TestSupport::ExpectLoggedErrors expected("no toolkit template");
    Engine::Ref<GUIGuestBirdsNowUnlockWithKeys> notice(popup);
    // The maker throws inside the routine, and the failure must not reach whoever opens the
    // notice.
    ASSERT_NO_THROW(popup->Init(context, *stack));
    // 0.8 s here and 1.6 s after the second batch, on either side of the reading time.
    Frames(8);
    EXPECT_TRUE(notice) << "it still shows for its second";
    Frames(8);
    EXPECT_FALSE(notice);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no toolkit template"))
        << "the context's maker replaced the one set, and its failure is told";
}

}  // namespace
}  // namespace Brask::Tezra::Events::Content::Testing
