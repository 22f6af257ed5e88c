/*
 * Checks the sounds of the slingshot and of slime and snow slides by sending their events and
 * comparing the lines recorded by the manager. The slingshot tests follow a pull from stretching
 * to release or letting go. The slide tests use real colliders and a ray cast in the update, so
 * positions, box sizes and layers decide the outcome. The slide handler keeps state between
 * events, namely a count of running slides, a list of colliders already heard and the bird now
 * sliding, and the tests show what resets each.
 */
#include <gtest/gtest.h>

#include "audio/handlers/ShootableAudio.h"
#include "audio/handlers/SlingshotAudio.h"
#include "audio/tests/HandlerTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "engine/ui/LayerMask.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/SlingshotEvents.h"
#include "game/run/slides/Slides.h"
#include "ui/popups/GUILoadingScreen.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Handlers::ShootableAudio;
using Handlers::SlideAudio;
using Handlers::SlingshotAudio;

class SlingshotAudioTest : public HandlerTest {
protected:
    SlingshotAudioTest() { audio.RegisterEventHandlers(bus); }
    ~SlingshotAudioTest() override { audio.RemoveEventHandlers(bus); }

    void Pull(float previous, float factor) {
        // Both the previous and the new pull are sent, because the handler works with the change
        // between them as well as with the new value.
        bus.Send(Run::PullingSlingshotEventArgs{slingshot, previous, factor, bird});
    }
    void Fire(float factor) {
        Run::FireSlingshotEventArgs fire;
        fire.PullFactor = factor;
        fire.Sender = slingshot;
        fire.Shootable = bird;
        bus.Send(fire);
    }

    Engine::GameObject* slingshot = Make("Slingshot");
    // Built in a member initialiser, so the bird exists with its sound prefix before the
    // constructor body registers the handler.
    Run::Shootable* bird = [this] {
        auto* shootable = Make("Red")->AddComponent<Run::Shootable>();
        shootable->m_soundEventPath = "Birds/Red/";
        return shootable;
    }();
    SlingshotAudio audio;
};

TEST_F(SlingshotAudioTest, ThePullAtTheShotPicksTheRelease) {
    // The values sit on and just below the two limits: 0.59 is soft, 0.6 already medium, 0.79
    // still medium and 0.8 hard. Each limit belongs to the stronger sound.
    for (float factor : {0.59f, 0.6f, 0.79f, 0.8f}) Fire(factor);
    EXPECT_EQ(manager->With("Play"),
              (std::vector<std::string>{
                  "Play Slingshot/Release/Soft @Slingshot", "Play Slingshot/Release/Medium @Slingshot",
                  "Play Slingshot/Release/Medium @Slingshot", "Play Slingshot/Release/Hard @Slingshot"}));
}

TEST_F(SlingshotAudioTest, APullStretchesTheBandAndOnlyAPulledBandUngrabs) {
    // Nothing has been pulled yet, so letting go has no stretch to stop and must not play the
    // ungrab sound.
    bus.Send(Run::DeactivateSlingshotEventArgs{slingshot, bird, true});
    EXPECT_TRUE(manager->lines.empty());
    Pull(0.0f, 0.25f);
    // The second pull starts no new stretch sounds but updates the running ones. The volume takes
    // the change, 0.75 - 0.25 = 0.5, while the stretch takes the pull itself, 0.75.
    Pull(0.25f, 0.75f);
    EXPECT_EQ(manager->lines,
              (std::vector<std::string>{
                  "Play Slingshot/Stretch @Slingshot", "Play Birds/Red/Stretch @Red", "AddPreset Slingshot 0",
                  "SetParameter Slingshot/Stretch slingshotVolume 0.25 @Slingshot",
                  "SetParameter Slingshot/Stretch slingshotStretch 0.25 @Slingshot",
                  "SetParameter Slingshot/Release slingshotStretch 0.25 @Slingshot", "AddPreset Slingshot 0",
                  "SetParameter Slingshot/Stretch slingshotVolume 0.5 @Slingshot",
                  "SetParameter Slingshot/Stretch slingshotStretch 0.75 @Slingshot",
                  "SetParameter Slingshot/Release slingshotStretch 0.75 @Slingshot"}));
    manager->lines.clear();
    bus.Send(Run::DeactivateSlingshotEventArgs{slingshot, bird, true});
    // The first message ends the pulled state, so this repeat adds no lines. One removal also ends
    // the preset, although each of the two pulls added it.
    bus.Send(Run::DeactivateSlingshotEventArgs{slingshot, bird, true});
    EXPECT_EQ(manager->lines,
              (std::vector<std::string>{"RemovePreset Slingshot", "Stop Slingshot/Stretch @Slingshot",
                                        "Stop Birds/Red/Stretch @Red", "Play Slingshot/Ungrab @Slingshot"}));
}

class SlideAudioTest : public HandlerTest {
protected:
    static constexpr int32_t kLevelLayer = 20;

    SlideAudioTest() {
        // Layer names are shared by the whole process, so the old name is read before it is
        // overwritten and put back in the destructor; otherwise later tests would see the changed
        // layer.
        m_layerName = Engine::LayerMask::LayerToName(kLevelLayer);
        Engine::LayerMask::SetLayerName(kLevelLayer, "LevelCollision");
        audio.RegisterEventHandlers(bus);
    }
    ~SlideAudioTest() override {
        audio.RemoveEventHandlers(bus);
        Engine::LayerMask::SetLayerName(kLevelLayer, m_layerName);
    }

    // A launched bird at (0, 1) moving at `speed`.
    Run::Shootable* Bird(const std::string& name, float speed) {
        Engine::GameObject* object = Make(name);
        object->Transform()->SetPosition(Engine::Vector3(0.0f, 1.0f, 0.0f));
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        // A kinematic body is not moved by gravity or forces, so the velocity the handler reads is
        // exactly the one set below.
        body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        body->SetVelocity(Engine::Vector2(speed, 0.0f));
        return object->AddComponent<Run::Shootable>();
    }
    // A level-geometry box of 10 x 1 centred at (x, y).
    Engine::BoxCollider2D* Box(const std::string& name, float x, float y) {
        Engine::GameObject* object = Make(name);
        object->SetLayer(kLevelLayer);
        object->Transform()->SetPosition(Engine::Vector3(x, y, 0.0f));
        auto* box = object->AddComponent<Engine::BoxCollider2D>();
        // The size puts the top edge half a unit above y and the ends five units either side of x.
        // A box at (0, 0) thus lies 0.5 below a bird at (0, 1).
        box->SetSize(Engine::Vector2(10.0f, 1.0f));
        return box;
    }
    // A contact with `slide` whose normal points down, as the slide reports it.
    void Touch(Run::Shootable* bird, Engine::Collider2D* slide, Engine::Collider2D* incoming = nullptr,
               float relativeSpeed = 0.0f) {
        Engine::Collision2D collision;
        collision.otherCollider = Engine::Ref<Engine::Collider2D>(slide);
        if (incoming != nullptr) {
            collision.collider = Engine::Ref<Engine::Collider2D>(incoming);
            collision.gameObject = Engine::Ref<Engine::GameObject>(incoming->GameObject());
        }
        collision.relativeVelocity = Engine::Vector2(relativeSpeed, 0.0f);
        std::vector<Engine::ContactPoint2D> contacts(1);
        contacts[0].normal = Engine::Vector2(0.0f, -1.0f);
        // The event holds pointers to the local contacts and collision, so they are valid only
        // while Send runs.
        bus.Send(Run::SlimeSlideEventArgs{bird, nullptr, &contacts, &collision});
    }
    void Snow(Engine::Collider2D* incoming, float relativeSpeed) {
        Engine::Collision2D collision;
        collision.collider = Engine::Ref<Engine::Collider2D>(incoming);
        collision.gameObject = Engine::Ref<Engine::GameObject>(incoming->GameObject());
        collision.relativeVelocity = Engine::Vector2(0.0f, relativeSpeed);
        bus.Send(Run::SnowSlideEventArgs{&collision, nullptr});
    }

    // Must be declared before audio, which takes it in its initialiser. It is not registered on
    // the bus here, so it hears of no shot and no bird counts as being in flight.
    ShootableAudio shootableAudio;
    SlideAudio audio{shootableAudio};

private:
    std::string m_layerName;
};

TEST_F(SlideAudioTest, TheSlimeLoopRunsWhileAnySlideIsActive) {
    Engine::GameObject* first = Make("First");
    Engine::GameObject* second = Make("Second");
    bus.Send(Run::StartSlimeSlideEventArgs(first));
    bus.Send(Run::StartSlimeSlideEventArgs(second));
    // One of two slides has ended, so the loop goes on; only the stop for the second brings the
    // count to zero and ends it.
    bus.Send(Run::StopSlimeSlideEventArgs{first});
    EXPECT_EQ(manager->lines, std::vector<std::string>{"Play Misc/SlimeSlideLoop"});
    bus.Send(Run::StopSlimeSlideEventArgs{second});
    EXPECT_EQ(manager->lines, (std::vector<std::string>{"Play Misc/SlimeSlideLoop", "Stop Misc/SlimeSlideLoop"}));

    // A loading screen ends the loop whatever the count.
    bus.Send(Run::StartSlimeSlideEventArgs(first));
    bus.Send(Run::StartSlimeSlideEventArgs(second));
    bus.Send(UI::GUILoadingScreenEventArgs(true, false));
    // The second loading screen finds no loop running. The two stops counted below are the one
    // from the first half and the one from the first loading screen.
    bus.Send(UI::GUILoadingScreenEventArgs(true, false));
    EXPECT_EQ(manager->With("Stop Misc/SlimeSlideLoop").size(), 2u);
    // This start plays the loop again, which shows that the loading screen reset the count; with
    // the two earlier starts still counted, it would be silent.
    bus.Send(Run::StartSlimeSlideEventArgs(first));
    EXPECT_EQ(manager->With("Play Misc/SlimeSlideLoop").size(), 3u);
}

TEST_F(SlideAudioTest, ABodyHittingASlideSoundsOncePerColliderUntilTheListIsCleared) {
    Engine::BoxCollider2D* pig = Box("Pig", 50.0f, 50.0f);
    Snow(pig, 6.0f);
    Snow(pig, 6.0f);
    // A new collider, so the list cannot be what silences it: a speed of exactly 5 is not enough.
    Snow(Box("Slow", 80.0f, 80.0f), 5.0f);
    EXPECT_EQ(manager->lines, std::vector<std::string>{"Play Misc/SnowSlide/Impact @Pig"});
    // Starting a snow slide clears the list and so does stopping one, which is why the pig is
    // heard once after each.
    bus.Send(Run::StartSnowSlideEventArgs{nullptr});
    Snow(pig, 6.0f);
    bus.Send(Run::StopSnowSlideEventArgs{nullptr});
    Snow(pig, 6.0f);
    // The pig was added to the list by the snow impact just before, so its faster slime hit is
    // silent too.
    Touch(nullptr, nullptr, pig, 7.0f);
    EXPECT_EQ(manager->lines,
              (std::vector<std::string>{"Play Misc/SnowSlide/Impact @Pig", "Play Misc/SnowSlide/Impact @Pig",
                                        "Play Misc/SnowSlide/Impact @Pig"}))
        << "the slime splash shares the list";
    // A starting slime slide clears the list as well, and the same hit now gives the splash. Only
    // that line is looked up, since the start also plays the loop.
    bus.Send(Run::StartSlimeSlideEventArgs(Make("Slide")));
    Touch(nullptr, nullptr, pig, 7.0f);
    EXPECT_TRUE(manager->Has("Play Chapter/PoolSplash @Pig"));
}

TEST_F(SlideAudioTest, ABirdFasterThanFiveSlidesUntilTheRayLosesTheSlide) {
    Engine::BoxCollider2D* slide = Box("Slide", 0.0f, 0.0f);
    Engine::BoxCollider2D* other = Box("Other", 0.0f, -20.0f);
    Run::Shootable* slow = Bird("Slow", 5.0f);
    // A speed of exactly 5 starts nothing; the limit is exclusive, and 6 is enough.
    Touch(slow, slide);
    EXPECT_FALSE(audio.SlimeSlideActive());
    Run::Shootable* bird = Bird("Bird", 6.0f);
    Touch(bird, slide);
    EXPECT_TRUE(audio.SlimeSlideActive());
    EXPECT_EQ(manager->lines, std::vector<std::string>{"Play Misc/SlimeSlide @Bird"});

    // The ray down from the bird meets the slide's own collider: the slide goes on.
    for (int frame = 0; frame < 20; ++frame) audio.Update(0.05f);
    EXPECT_TRUE(audio.SlimeSlideActive());
    // Above the gap the ray meets nothing within 3 units (the other box is too far).
    bird->Transform()->SetPosition(Engine::Vector3(20.0f, 1.0f, 0.0f));
    audio.Update(0.05f);
    EXPECT_FALSE(audio.SlimeSlideActive());
    (void)other;

    // A bird that is neither in flight nor alone does not take over a running slide.
    Touch(bird, slide);
    // The third bird is fast enough to slide by itself, so its speed is not what keeps it from
    // sounding.
    Touch(Bird("Third", 9.0f), slide);
    EXPECT_EQ(manager->With("Play Misc/SlimeSlide"),
              (std::vector<std::string>{"Play Misc/SlimeSlide @Bird", "Play Misc/SlimeSlide @Bird"}));
}

// The slide's top is at -0.5, which is 1.5 below the bird. The trigger's top at 0.5 and the other
// box's top at 0.7 both lie between them, so a ray that accepted either would meet it first and
// the slide would end.
TEST_F(SlideAudioTest, TheRayHitsOnlyLevelCollisionAndNoTriggers) {
    Engine::BoxCollider2D* slide = Box("Slide", 0.0f, -1.0f);
    Engine::BoxCollider2D* trigger = Box("Trigger", 0.0f, 0.0f);
    trigger->SetIsTrigger(true);
    Engine::BoxCollider2D* elsewhere = Box("NotLevel", 0.0f, 0.2f);
    // Box put it on the level layer; moving it to layer 0 leaves the layer as the only reason for
    // the ray to pass it.
    elsewhere->GameObject()->SetLayer(0);
    Run::Shootable* bird = Bird("Bird", 6.0f);
    Touch(bird, slide);
    for (int frame = 0; frame < 10; ++frame) audio.Update(0.05f);
    EXPECT_TRUE(audio.SlimeSlideActive());
    // A destroyed bird has to end the slide at the next update, even though the slide is still
    // there.
    Engine::Object::DestroyImmediate(bird->GameObject());
    audio.Update(0.05f);
    EXPECT_FALSE(audio.SlimeSlideActive());
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
