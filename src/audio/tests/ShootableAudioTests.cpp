/*
 * Sends bird, card and egg events over the bus to the sound handler, advances its clock by hand,
 * and compares the lines it makes the manager record. A shot makes a bird the current one, and
 * flight, impact and boost sounds depend on that, so those tests fire before they send anything
 * else. Many tests clear the recorded lines after this setup, so that only the step under test is
 * compared. Where whole lists are compared, the order of the sounds is part of the contract, not
 * just their presence.
 */
#include <gtest/gtest.h>

#include "audio/handlers/ShootableAudio.h"
#include "audio/tests/HandlerTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Collider.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/Boost.h"
#include "game/birds/abilities/Grenade.h"
#include "game/deck/hand/HandEvents.h"
#include "game/screens/hud/HUDAnimatorEvents.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Handlers::ShootableAudio;

class ShootableAudioTest : public HandlerTest {
protected:
    // The member audio is built before this body runs and is still alive in the destructor body,
    // so registering and removing both act on a live handler.
    ShootableAudioTest() { audio.RegisterEventHandlers(bus); }
    ~ShootableAudioTest() override { audio.RemoveEventHandlers(bus); }

    Run::Shootable* Bird(const std::string& name, const std::string& prefix) {
        auto* bird = Make(name)->AddComponent<Run::Shootable>();
        // The prefix is joined directly to the sound's name, so it must end in a slash:
        // "Birds/Red/" gives "Birds/Red/Impact".
        bird->m_soundEventPath = prefix;
        return bird;
    }
    void Fire(Run::Shootable* bird) {
        Run::ShootableFiredEventArgs fired;
        fired.Shootable = bird;
        bus.Send(fired);
    }
    // With both flags left false this is an ordinary hit, whose sound is decided by its velocity
    // and the time since the last one.
    void Impact(Run::Shootable* bird, float velocity, bool firstDamaging = false, bool noDamage = false) {
        Run::ShootableImpactEventArgs impact;
        impact.Shootable = bird;
        impact.ImpactVelocity = velocity;
        impact.IsFirstImpactWithDamageCollider = firstDamaging;
        impact.WithNoDamageCollider = noDamage;
        bus.Send(impact);
    }
    // Frames of 0.1 s through the handler.
    void Update(int frames) {
        for (int frame = 0; frame < frames; ++frame) audio.Update(0.1f);
    }

    ShootableAudio audio;
};

TEST_F(ShootableAudioTest, ImpactSoundsWaitForTheCooldownUnlessTheHitIsStronger) {
    Run::Shootable* red = Bird("Red", "Birds/Red/");
    Fire(red);
    manager->lines.clear();
    Impact(red, 6.0f);
    Update(3);
    Impact(red, 4.0f);
    Update(3);
    Impact(red, 7.0f);
    Update(9);  // 0.9 s into the new cooldown: 6.5 is weaker than 7
    Impact(red, 6.5f);
    Update(2);
    Impact(red, 5.0f);  // never: the minimum is exclusive
    Impact(red, 5.5f);
    // A speed of 9 would pass both the minimum and the comparison with 5.5, so only the bird's not
    // being the fired one can keep it silent.
    Impact(Bird("Other", "Birds/Blue/"), 9.0f);  // not the current bird
    EXPECT_EQ(manager->With("Play Birds/Red/Impact"),
              (std::vector<std::string>{"Play Birds/Red/Impact @Red", "Play Birds/Red/Impact @Red",
                                        "Play Birds/Red/Impact @Red"}));
    // One line for each of Red's six impacts: the scream is stopped even when the impact sound
    // itself is held back.
    EXPECT_EQ(manager->With("Play Birds/Red/StopScreaming").size(), 6u);
    EXPECT_TRUE(manager->With("Play Birds/Blue").empty());
}

// The cases share one handler, so they also show that a boost does not carry over: the second
// yellow bird is fired after a boosted one and still gets the plain smack.
TEST_F(ShootableAudioTest, TheFirstDamagingImpactPicksItsSoundByBirdAndBoost) {
    struct Case {
        std::string prefix;
        bool boost;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Birds/Yellow/", true, {"Stop Birds/Flight @Bird", "Play Birds/Yellow/BoostImpact @Bird"}},
        {"Birds/Yellow/", false, {"Stop Birds/Flight @Bird", "Play Birds/Smack @Bird"}},
        {"Birds/Red/", true, {"Stop Birds/Flight @Bird", "Play Birds/Smack @Bird"}},
        {"Birds/Brumble/",
         false,
         {"Stop Birds/Flight @Bird", "Play Birds/Brumble/Smash @Bird", "RemovePreset Brumble"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix + (c.boost ? " boosted" : ""));
        Run::Shootable* bird = Bird("Bird", c.prefix);
        Fire(bird);
        // The boost has to follow the shot, since it belongs to the bird in flight; the clear
        // below then drops the lines of both.
        if (c.boost) bus.Send(Run::BoostTriggeredEventArgs(bird->GameObject()));
        manager->lines.clear();
        // A velocity of 1 is under the ordinary impact minimum of 5, so the sound that plays comes
        // from the first damaging hit alone.
        Impact(bird, 1.0f, true);
        // One further line is recorded after the expected ones. It is counted here and then cut
        // off by the resize, so its text is not compared. Were there too few lines, the resize
        // would pad with empty strings and the comparison would fail as well.
        EXPECT_EQ(manager->lines.size(), c.expected.size() + 1);
        manager->lines.resize(c.expected.size());
        EXPECT_EQ(manager->lines, c.expected);
    }
}

TEST_F(ShootableAudioTest, AnImpactOnANoDamageColliderIsSilent) {
    Run::Shootable* red = Bird("Red", "Birds/Red/");
    Fire(red);
    manager->lines.clear();
    // The hit is fast and also marked as the first damaging one, so either rule would give a sound
    // if the no-damage flag did not come first.
    Impact(red, 20.0f, true, true);
    EXPECT_TRUE(manager->lines.empty());
}

TEST_F(ShootableAudioTest, TheBigRedBirdsPresetEndsEightSecondsAfterAShotThatHitsNothing) {
    Fire(Bird("Brumble", "Birds/Brumble/"));
    EXPECT_TRUE(manager->Has("AddPreset Brumble 0"));
    // Frames of 1/8 s, exact in binary: the 64th takes the timer to 0, the next one ends the preset.
    for (int frame = 0; frame < 64; ++frame) audio.Update(0.125f);
    EXPECT_TRUE(manager->With("RemovePreset").empty());
    audio.Update(0.125f);
    EXPECT_EQ(manager->With("RemovePreset"), std::vector<std::string>{"RemovePreset Brumble"});
    // Two more seconds pass to show that the ended timer does not remove the preset again.
    Update(20);
    EXPECT_EQ(manager->With("RemovePreset").size(), 1u);
}

// The lines for the old bird must come before those of the new one. Both use the same Birds/Flight
// event and differ only in the object it plays on.
TEST_F(ShootableAudioTest, ASecondShotStopsTheFirstBirdBeforeItsRelease) {
    Run::Shootable* first = Bird("First", "Birds/Red/");
    Fire(first);
    EXPECT_EQ(manager->lines, (std::vector<std::string>{"Play Birds/Red/Release @First", "Play Birds/Flight @First"}));
    manager->lines.clear();
    Fire(Bird("Second", "Birds/Blue/"));
    EXPECT_EQ(manager->lines,
              (std::vector<std::string>{"Play Birds/Red/StopScreaming @First", "Stop Birds/Flight @First",
                                        "Play Birds/Blue/Release @Second", "Play Birds/Flight @Second"}));
}

TEST_F(ShootableAudioTest, TheFlightPitchFollowsTheHeightGainAndADestroyedBirdStopsIt) {
    Run::Shootable* red = Bird("Red", "Birds/Red/");
    // The height must be set before the shot, because the gain is measured from where the bird was
    // fired.
    red->Transform()->SetPosition(Engine::Vector3(0.0f, 10.0f, 0.0f));
    Fire(red);
    manager->lines.clear();
    // From the start at 10, a height of 35 is a gain of 25 and gives pitch 1.5. A gain of 90 stops
    // at 2, and falling 10 below the start stays at 1. That fits 1 + gain / 50 held between 1 and
    // 2.
    red->Transform()->SetPosition(Engine::Vector3(0.0f, 35.0f, 0.0f));
    Update(1);
    red->Transform()->SetPosition(Engine::Vector3(0.0f, 100.0f, 0.0f));
    Update(1);
    red->Transform()->SetPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    Update(1);
    EXPECT_EQ(manager->lines,
              (std::vector<std::string>{"SetPitch Birds/Flight 1.5 @Red", "SetVolume Birds/Flight 0 @Red",
                                        "SetPitch Birds/Flight 2 @Red", "SetVolume Birds/Flight 0 @Red",
                                        "SetPitch Birds/Flight 1 @Red", "SetVolume Birds/Flight 0 @Red"}));
    Engine::Object::DestroyImmediate(red->GameObject());
    // Cleared after the destruction, so the check covers only what the next update does: it
    // forgets the bird and records nothing.
    manager->lines.clear();
    Update(1);
    EXPECT_EQ(audio.CurrentFiredShootable(), nullptr);
    EXPECT_TRUE(manager->lines.empty());
}

// A silent death drops only the Death sound; the flight and the scream are still stopped. For a
// bird fired earlier there is no flight left to stop, but the Brumble preset is removed even then.
TEST_F(ShootableAudioTest, ADyingBirdIsHeardAndOnlyTheBirdInFlightStopsItsFlight) {
    struct Case {
        std::string name;
        bool current;
        bool silent;
        std::string prefix;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"InFlight",
         true,
         false,
         "Birds/Red/",
         {"Stop Birds/Flight @InFlight", "Play Birds/Red/StopScreaming @InFlight", "Play Birds/Red/Death @InFlight"}},
        {"Silent", true, true, "Birds/Red/", {"Stop Birds/Flight @Silent", "Play Birds/Red/StopScreaming @Silent"}},
        // A bird that is not the one fired last (a split bird's copy, one fired before) still dies aloud.
        {"Earlier", false, false, "Birds/Blue/", {"Play Birds/Blue/Death @Earlier"}},
        {"EarlierBrumble", false, true, "Birds/Brumble/", {"RemovePreset Brumble"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run::Shootable* bird = Bird(c.name, c.prefix);
        Fire(bird);
        // A second shot takes over as the current bird, which turns the first into one fired
        // earlier.
        if (!c.current) Fire(Bird("Next", "Birds/Yellow/"));
        manager->lines.clear();
        Run::ShootableDiedEventArgs died;
        died.Shootable = bird;
        died.SilentDeath = c.silent;
        bus.Send(died);
        EXPECT_EQ(manager->lines, c.expected);
    }
}

// Only the middle two of the four selections sound. The first comes before the panel opens and the
// last after the hiding tween has finished; the Out sound already plays when that tween starts.
TEST_F(ShootableAudioTest, CardsSoundOnlyWhileThePanelIsShown) {
    Run::Shootable* red = Bird("Red", "Birds/Red/");
    Run::CardSelectedEventArgs selected;
    selected.Shootable = red;
    bus.Send(selected);
    bus.Send(RunScreens::CardPanelStartedTweeningEventArgs(true));
    bus.Send(selected);
    bus.Send(RunScreens::CardPanelStartedTweeningEventArgs(false));
    bus.Send(selected);  // hiding takes effect when the tween ends
    bus.Send(RunScreens::CardPanelFinishedTweeningEventArgs(false));
    bus.Send(selected);
    EXPECT_EQ(manager->lines, (std::vector<std::string>{"Play Interface/CardPanel/In", "Play Cards/Select @Red",
                                                        "Play Birds/Red/Load @Red", "Play Interface/CardPanel/Out",
                                                        "Play Cards/Select @Red", "Play Birds/Red/Load @Red"}));
}

TEST_F(ShootableAudioTest, ARisingEggWhistlesInverseOnce) {
    Engine::GameObject* egg = Make("Egg");
    auto* body = egg->AddComponent<Engine::Rigidbody2D>();
    bus.Send(Run::GrenadeFallsEventArgs(egg));
    // The egg falls, rises, falls and rises again. One stop and one inverse whistle in the result
    // mean that the second rise adds nothing and the later fall does not bring the first whistle
    // back.
    for (float vy : {-5.0f, -0.5f, 2.0f, -3.0f, 3.0f}) {
        body->SetVelocity(Engine::Vector2(0.0f, vy));
        Update(1);
    }
    EXPECT_EQ(manager->lines, (std::vector<std::string>{"Play Destructibles/FallingMissile @Egg",
                                                        "Stop Destructibles/FallingMissile @Egg",
                                                        "Play Destructibles/FallingMissileInverse @Egg"}));
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
