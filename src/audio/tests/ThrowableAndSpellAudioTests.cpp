/*
 * Checks which sounds the throwable and spell handlers ask for when game events arrive. Each
 * fixture registers its handler on the bus, the test sends events, and the audio manager of the
 * base fixture keeps each request as a line of text that is compared in order. A trailing "@Name"
 * in a line is the game object the sound plays on, so the names given to Make matter. Lines pile
 * up over a test, which is why they are cleared before a step that is judged alone.
 */
#include <gtest/gtest.h>

#include "audio/handlers/ThrowableAndSpellAudio.h"
#include "audio/tests/HandlerTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/spells/Aquilor.h"
#include "game/birds/spells/MagicDuck.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/objects/props/Throwable.h"
#include "game/orchestration/events/PauseEventArgs.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "game/screens/in_run/SpellSelectPopup.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Handlers::SpellAudio;
using Handlers::ThrowableAudio;
using Run::ThrowableType;

class ThrowableAudioTest : public HandlerTest {
protected:
    ThrowableAudioTest() { audio.RegisterEventHandlers(bus); }
    // The bus belongs to the base fixture and outlives the audio member, so the handler leaves it
    // first.
    ~ThrowableAudioTest() override { audio.RemoveEventHandlers(bus); }

    // The object's name is what appears as "@Thrown" in the expected lines.
    Run::Throwable* Thrown(ThrowableType type) {
        auto* throwable = Make("Thrown")->AddComponent<Run::Throwable>();
        throwable->m_throwableType = type;
        return throwable;
    }

    ThrowableAudio audio;
};

TEST_F(ThrowableAudioTest, ThrowsAndHitsSoundByTypeAndTarget) {
    Run::Shootable* bird = Make("Bird")->AddComponent<Run::Shootable>();
    Engine::GameObject* ground = Make("Ground");
    Engine::GameObject* noDamage = Make("Glass");
    noDamage->AddComponent<Run::NoDamageCollider>();
    struct Case {
        ThrowableType type;
        Run::Shootable* bird;
        Engine::GameObject* hit;
        std::vector<std::string> expected;
    };
    // The throw sounds for each type, but the hit depends on the target. A snowball has its own
    // sound for ground and for a bird, and none on a NoDamageCollider. A rock is silent on the
    // ground, a polymorph blast has no hit sound, and Default borrows the rock's throw without its
    // hit.
    const Case cases[] = {
        {ThrowableType::Snowball, nullptr, ground, {"Play Pigs/IceThrow @Thrown", "Play Pigs/IceHitGround @Thrown"}},
        {ThrowableType::Snowball, nullptr, noDamage, {"Play Pigs/IceThrow @Thrown"}},
        {ThrowableType::Snowball,
         bird,
         bird->GameObject(),
         {"Play Pigs/IceThrow @Thrown", "Play Pigs/IceHitBird @Thrown"}},
        {ThrowableType::Rock,
         bird,
         bird->GameObject(),
         {"Play Pigs/RockThrow @Thrown", "Play Pigs/RockHitBird @Thrown"}},
        {ThrowableType::Rock, nullptr, ground, {"Play Pigs/RockThrow @Thrown"}},
        {ThrowableType::Fire,
         bird,
         bird->GameObject(),
         {"Play Pigs/FireThrow @Thrown", "Play Pigs/FireHitBird @Thrown"}},
        {ThrowableType::PolymorphBlast, bird, bird->GameObject(), {"Play Pigs/Polymorph @Thrown"}},
        {ThrowableType::Default, bird, bird->GameObject(), {"Play Pigs/RockThrow @Thrown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Without this, the lines of earlier rows would fail the exact comparison below.
        manager->lines.clear();
        Run::Throwable* throwable = Thrown(c.type);
        bus.Send(Run::ThrowableThrownEventArgs{throwable, {}});
        Run::ThrowableCollidesEventArgs collides;
        // Both events carry the same throwable, whose type selects the sounds.
        collides.Throwable = throwable;
        collides.Shootable = c.bird;
        collides.Collision.gameObject = Engine::Ref<Engine::GameObject>(c.hit);
        bus.Send(collides);
        EXPECT_EQ(manager->lines, c.expected);
    }
}

class SpellAudioTest : public HandlerTest {
protected:
    SpellAudioTest() { audio.RegisterEventHandlers(bus); }
    ~SpellAudioTest() override { audio.RemoveEventHandlers(bus); }

    void Pause(bool paused) { bus.Send(GameStates::PauseEventArgs{paused}); }

    SpellAudio audio;
};

TEST_F(SpellAudioTest, SpellCardsWithoutSoundsStaySilent) {
    bus.Send(RunScreens::SpellCardSelectedEventArgs{"Unknown", true});
    bus.Send(RunScreens::SpellCardSelectedEventArgs{"MagicDuck", true});
    // Putting a card down sounds even for a name without sounds of its own, while selecting that
    // name added nothing.
    bus.Send(RunScreens::SpellCardSelectedEventArgs{"Unknown", false});
    EXPECT_EQ(manager->lines,
              (std::vector<std::string>{"Play Spells/GoldenDuck/Load", "Play Cards/Select", "Play Cards/PutDown"}));
}

TEST_F(SpellAudioTest, TheDuckShowerPlaysTwoSecondsAndComesBackAfterAPauseUntilTheLoseScreen) {
    Pause(true);
    Pause(false);
    EXPECT_TRUE(manager->With("SetVolume Spells/GoldenDuck/Shower 1").empty()) << "no shower yet";
    // Six lines for the pause and the resume together, none of which raises the shower's volume.
    EXPECT_EQ(manager->lines.size(), 6u);

    Run::SpellTriggeredEventArgs triggered;
    // The path ends in a slash because the handler appends names such as Break and Shower to it.
    triggered.SoundEventPath = "Spells/GoldenDuck/";
    triggered.ShootableSpell = Make("Duck")->AddComponent<Run::MagicDuck>();
    manager->lines.clear();
    bus.Send(triggered);
    // The break plays on the duck, the shower on no object. Its stop is requested at once with a
    // delay of 2, so no frames need to be stepped here.
    EXPECT_EQ(manager->lines, (std::vector<std::string>{
                                  "Play Spells/GoldenDuck/Break @Duck", "Play Spells/GoldenDuck/Shower",
                                  "SetVolume Spells/GoldenDuck/Shower 1", "Stop Spells/GoldenDuck/Shower after 2"}));
    manager->lines.clear();
    Pause(true);
    Pause(false);
    // A pause mutes both the plain and the branded shower, and the resume restores both.
    EXPECT_EQ(manager->With("SetVolume"),
              (std::vector<std::string>{
                  "SetVolume Spells/GoldenDuck/Shower 0", "SetVolume Spells/GoldenDuck/Branded/Shower 0",
                  "SetVolume Spells/GoldenDuck/Shower 1", "SetVolume Spells/GoldenDuck/Branded/Shower 1"}));
    bus.Send(Run::LoseScreenDisplayedEventArgs{});
    // Cleared after the send, so that only the pause and resume are judged; the resume must no
    // longer bring the shower back.
    manager->lines.clear();
    Pause(true);
    Pause(false);
    EXPECT_TRUE(manager->With("SetVolume Spells/GoldenDuck/Shower 1").empty());
}

TEST_F(SpellAudioTest, TheEagleSpellHoldsItsPresetForThreeAndAHalfSeconds) {
    Run::SpellTriggeredEventArgs triggered;
    triggered.SoundEventPath = "Spells/Aquilor/";
    triggered.ShootableSpell = Make("Eagle")->AddComponent<Run::AquilorCaller>();
    bus.Send(triggered);
    // The same Break suffix as for the duck, but no shower: the spell component on the object
    // decides what follows.
    EXPECT_EQ(manager->lines, (std::vector<std::string>{"Play Spells/Aquilor/Break @Eagle", "AddPreset Aquilor 3.5"}));
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
