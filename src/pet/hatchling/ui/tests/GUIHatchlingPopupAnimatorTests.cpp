/*
 * Runs the popup animator's sequences on a stepped engine loop and checks what the player can
 * touch meanwhile: the colliders of bird and egg, and the layer operation that blocks the buttons.
 * Each test builds its own scene, so nothing carries over from one sequence to the next. Sequences
 * advance with RunFrames at 0.1 second a frame, so the frame counts are the times being tested.
 */
#include <gtest/gtest.h>

#include "engine/EngineLoop.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "pet/hatchling/HatchlingController.h"
#include "pet/hatchling/HatchlingVisuals.h"
#include "pet/hatchling/tests/HatchlingTestSupport.h"
#include "pet/hatchling/ui/GUIHatchlingPopupAnimator.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Hatchling::Testing {
namespace {

struct GUIHatchlingPopupAnimatorTestsAnimatorScene {
    GUIHatchlingPopupAnimatorTestsAnimatorScene() {
        auto* popup = Engine::GameObject::Create("Popup");
        animator = popup->AddComponent<GUIHatchlingPopupAnimator>();
        bird = Engine::GameObject::Create("Bird")->AddComponent<Engine::CircleCollider2D>();
        egg = Engine::GameObject::Create("Egg")->AddComponent<Engine::CircleCollider2D>();
        // The models stay asleep: only the render queue matters here.
        auto* models = Engine::GameObject::Create("Models");
        models->SetActive(false);
        visuals = models->AddComponent<HatchlingVisualsHandler>();
        visuals->hatchlingRenderQueue = 3000.0f;
        animator->m_hatchlingCollider = bird;
        animator->m_eggCollider = egg;
        animator->m_hatchlingVisualsHandler = visuals;
        animator->controller = world.hatchling;
        animator->eventManager = world.bus;
        // Init runs last, when the colliders, the visuals with their queue of 3000, the controller
        // and the event bus are all in place.
        animator->Init(layer, coordinator);
    }

    // True needs both colliders on, so a false result says that at least one of them is off.
    bool Taps() const { return bird->Enabled() && egg->Enabled(); }
    // The buttons count as blocked for as long as the layer's current operation is unfinished.
    bool Blocked() const { return !layer->CurrentOperation->HasFinished(); }

    // Declared first, so the loop exists before the constructor body creates its objects and is
    // destroyed after the other members.
    Engine::EngineLoop loop;
    PetWorld world;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Popup");
    GUIHatchlingPopupAnimator* animator = nullptr;
    Engine::CircleCollider2D* bird = nullptr;
    Engine::CircleCollider2D* egg = nullptr;
    HatchlingVisualsHandler* visuals = nullptr;
};

Models::PlayerHatchlingResponse GUIHatchlingPopupAnimatorTestsPet(int32_t id) {
    Models::PlayerHatchlingResponse pet;
    pet.Id = id;
    pet.Level = 3;
    pet.ScoreMultiplier = 4;
    pet.State = State::Fed;
    return pet;
}

TEST(GUIHatchlingPopupAnimatorTests, NoTapReachesThePetDuringASequenceAndTapsReturnAfter) {
    const struct {
        const char* name;
        std::function<Engine::Routine(GUIHatchlingPopupAnimator&)> sequence;
        double seconds;  // how long the sequence runs without a change display
    } cases[] = {
        {"dazoz", [](GUIHatchlingPopupAnimator& a) { return a.PlayDazozSequence(); }, 4.0},
        {"level-up",
         [](GUIHatchlingPopupAnimator& a) {
             return a.TriggerLevelUpAnimation(GUIHatchlingPopupAnimatorTestsPet(1), 1);
         },
         2.5},
        {"death",
         [](GUIHatchlingPopupAnimator& a) { return a.TriggerDeathAnimation(GUIHatchlingPopupAnimatorTestsPet(1)); },
         7.0},
    };
    for (const auto& c : cases) {
        GUIHatchlingPopupAnimatorTestsAnimatorScene scene;
        scene.animator->ToggleTapInteraction(true);
        scene.animator->StartCoroutine(c.sequence(*scene.animator));
        // Checked before any frame has run: taps go off as soon as the coroutine starts.
        EXPECT_FALSE(scene.Taps()) << c.name;
        // Stops two frames short of the end, then goes two past it. For the 4 second dazoz that is
        // 38 frames, or 3.8 seconds, and then 4.2 seconds; for the level-up it is 2.3 and 2.7
        // seconds.
        scene.loop.RunFrames(static_cast<int32_t>(c.seconds * 10) - 2, 0.1);
        EXPECT_FALSE(scene.Taps()) << c.name << " near its end";
        scene.loop.RunFrames(4, 0.1);
        EXPECT_TRUE(scene.Taps()) << c.name << " after its end";
    }
}

TEST(GUIHatchlingPopupAnimatorTests, TheDeathBlocksTheButtonsFromHalfASecondToItsEndAndRecordsTheDeath) {
    GUIHatchlingPopupAnimatorTestsAnimatorScene scene;
    scene.animator->StartCoroutine(scene.animator->TriggerDeathAnimation(GUIHatchlingPopupAnimatorTestsPet(42)));
    // The death is recorded at the start of the sequence, before the first frame, so it counts as
    // seen even if the popup goes away midway.
    EXPECT_TRUE(scene.world.hatchling->HasPlayerSeenHatchlingDeath(42));
    // The checks fall at 0.4, 0.7, 6.9 and 7.3 seconds, on either side of the block's start at 0.5
    // and its end at 7.
    scene.loop.RunFrames(4, 0.1);
    EXPECT_FALSE(scene.Blocked()) << "the first half-second leaves the buttons free";
    scene.loop.RunFrames(3, 0.1);
    EXPECT_TRUE(scene.Blocked());
    scene.loop.RunFrames(62, 0.1);
    EXPECT_TRUE(scene.Blocked()) << "still leaving before 7 seconds";
    scene.loop.RunFrames(4, 0.1);
    EXPECT_FALSE(scene.Blocked());
}

TEST(GUIHatchlingPopupAnimatorTests, ThePopupGoingAwayEndsTheDeathsBlock) {
    GUIHatchlingPopupAnimatorTestsAnimatorScene scene;
    scene.animator->StartCoroutine(scene.animator->TriggerDeathAnimation(GUIHatchlingPopupAnimatorTestsPet(7)));
    // One second in, the block is already on; the assert makes sure there is something for the
    // destruction to end.
    scene.loop.RunFrames(10, 0.1);
    ASSERT_TRUE(scene.Blocked());
    // The sequence cannot reach its own end any more, so the block has to be lifted by the
    // animator's going.
    Engine::Object::Destroy(scene.animator->GameObject());
    scene.loop.RunFrames(1, 0.1);
    EXPECT_FALSE(scene.Blocked());
}

TEST(GUIHatchlingPopupAnimatorTests, AnAnimationEventLiftsThePetAboveItsStartingQueue) {
    GUIHatchlingPopupAnimatorTestsAnimatorScene scene;
    scene.world.bus->Send(HatchlingAnimationEventArgs{20.0f});
    EXPECT_FLOAT_EQ(scene.visuals->hatchlingRenderQueue, 3020.0f);
    // The offset counts from the starting queue of 3000, not from the last value: 20 gives 3020,
    // and 0 afterwards gives 3000 again.
    scene.world.bus->Send(HatchlingAnimationEventArgs{0.0f});
    EXPECT_FLOAT_EQ(scene.visuals->hatchlingRenderQueue, 3000.0f);
    EXPECT_FLOAT_EQ(scene.animator->RenderQueue(), 3000.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling::Testing
