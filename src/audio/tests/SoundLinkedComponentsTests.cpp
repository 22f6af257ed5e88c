/*
 * Runs the audio components on real game objects, with the real manager and frame loop, and reads
 * the results from the posted audio events, the bus or the log. Components find the bus through
 * the service locator, which the fixture fills before a test and empties afterwards. Most of the
 * behaviour depends on frames, so the tests step the loop between a change and its check. Several
 * checks repeat a step to show that a sound, message or cleanup comes once and not again.
 */
#include <gtest/gtest.h>

#include "audio/components/MixerComponents.h"
#include "audio/components/SoundLinkedComponents.h"
#include "audio/components/ThemeAudioTrigger.h"
#include "audio/tests/AudioTestSupport.h"
#include "audio/tests/HandlerTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/audio/AudioComponent.h"
#include "engine/physics/Collision2D.h"
#include "game/birds/abilities/Boost.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/audio/BossMusicEvents.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Engine::AudioAction;
using Engine::AudioSystem;

// The real manager and audio layer, and a shared bus behind the service locator.
class SoundLinkedTest : public AudioTest {
protected:
    // The member bus is created before this body runs. The locator is global, so the destructor
    // resets it and the next test cannot reach this test's bus.
    SoundLinkedTest() { ::ServiceLocator<GameStates::IEventManager>::SetService(bus); }
    ~SoundLinkedTest() override { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }

    // Steps frames until `seconds` of wall-clock-free frame time have passed.
    void Wait(double seconds) {
        // Summing frame times leaves rounding errors. Without the small margin, a total just short
        // of the target would cost one extra frame and upset the timed checks.
        for (double passed = 0.0; passed < seconds - 1e-9; passed += kFrame) loop.Step(kFrame);
    }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
};

TEST_F(SoundLinkedTest, AnOnScreenSoundPlaysPerEntryAndStopsPerExit) {
    Engine::GameObject* object = At(50.0f, 50.0f);
    object->AddComponent<PlayAudioWhenOnScreen>()->SetEventName("A");
    loop.Step(kFrame);
    // The second frame in the same place must post nothing: the sound follows the change, not the
    // state.
    loop.Step(kFrame);
    object->Transform()->SetPosition(Engine::Vector3(150.0f, 0.0f, 0.0f));  // off the right edge
    loop.Step(kFrame);
    loop.Step(kFrame);
    object->Transform()->SetPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    loop.Step(kFrame);
    object->Transform()->SetPosition(Engine::Vector3(150.0f, 0.0f, 0.0f));
    loop.Step(kFrame);
    // Disabling posts a stop of its own, although the object is already off screen and its sound
    // was stopped. That is the fifth line expected below.
    object->GetComponent<PlayAudioWhenOnScreen>()->SetEnabled(false);
    EXPECT_EQ(Posted(), (std::vector<std::string>{Line("A", AudioAction::Play), Line("A", AudioAction::Stop),
                                                  Line("A", AudioAction::Play), Line("A", AudioAction::Stop),
                                                  Line("A", AudioAction::Stop)}));
}

TEST_F(SoundLinkedTest, ThePigSongAndTheBossThunderFollowTheirComponentsStarts) {
    std::vector<Run::PigSongVocals> songs;
    int32_t kickIns = 0;
    bus->RegisterHandler<Run::PigSongKickInEventArgs>(std::function<void(const Run::PigSongKickInEventArgs&)>(
        [&](const Run::PigSongKickInEventArgs& e) { songs.push_back(e.Vocals); }));
    bus->RegisterHandler<BossMusicKickInEventArgs>(
        std::function<void(const BossMusicKickInEventArgs&)>([&](const BossMusicKickInEventArgs&) { ++kickIns; }));
    Engine::GameObject* song = Make("Song");
    song->AddComponent<Engine::AudioComponent>();
    song->AddComponent<PigSongCallback>()->SetVocals(Run::PigSongVocals::Ho);
    Engine::GameObject* music = Make("BossMusic");
    auto* watched = music->AddComponent<Engine::AudioComponent>();
    // The thunder sits on its own object and watches the music's component, whereas the pig song
    // callback shares an object with the component it follows.
    Make("Thunder")->AddComponent<ThunderCallback>()->SetComponent(watched);
    loop.Step(kFrame);

    for (int round = 0; round < 2; ++round) {
        manager->PostEvent("A", song);
        manager->PostEvent("B", music);
        // The checks at 0.2 s and 0.4 s lie either side of the 0.3 s delay, so a frame more or
        // less does not change the result.
        Wait(0.2);
        EXPECT_EQ(songs.size(), static_cast<size_t>(round)) << "the pigs join 0.3 s after the start";
        Wait(0.2);
        EXPECT_EQ(songs.size(), static_cast<size_t>(round + 1));
        // Both are stopped so that the next round is a fresh start. The pigs then sing again,
        // while the boss music counts only once.
        manager->PostEvent("A", AudioEventAction::Stop, song);
        manager->PostEvent("B", AudioEventAction::Stop, music);
        Wait(0.1);
    }
    EXPECT_EQ(songs, (std::vector<Run::PigSongVocals>{Run::PigSongVocals::Ho, Run::PigSongVocals::Ho}));
    EXPECT_EQ(kickIns, 1) << "a restart in the same level sends nothing";
    // The boss theme trigger rearms the kick-in, so the next start of B is reported and the count
    // goes from 1 to 2.
    bus->Send(ThemeAudioTriggeredEventArgs(ThemeAudioTrigger::Theme::Boss, ThemeAudioTrigger::Setting::Highland));
    manager->PostEvent("B", music);
    Wait(0.1);
    EXPECT_EQ(kickIns, 2);
}

TEST_F(SoundLinkedTest, TheInflatedOrangeBirdSoundsStrongEnoughAndDifferentEnoughImpacts) {
    Engine::GameObject* bird = Make("Orange");
    auto* audio = bird->AddComponent<OrangeBirdCollisionAudio>();
    auto hit = [audio](float speed) {
        Engine::Collision2D collision;
        collision.relativeVelocity = Engine::Vector2(speed, 0.0f);
        audio->OnInflatedCollision(collision);
    };
    Wait(1.0);
    // Fast enough to sound, but the bird is not inflated yet, so it must leave no posting behind.
    hit(9.0f);  // the initial cooldown counts from the inflation
    audio->OnInflate();
    Wait(0.6);
    // Two of the four hits sound, 3 and 5.5. The comparison is with the last hit that sounded: 4
    // and 5 differ from 3 by only 1 and 2, while 5.5 differs by 2.5, which is just enough.
    // Measured against the hit before it, 5.5 would differ by only 0.5 and stay silent.
    for (float speed : {3.0f, 4.0f, 5.0f, 5.5f}) {
        hit(speed);
        Wait(1.0);
    }
    std::vector<std::string> velocities;
    for (const auto& posting : AudioSystem::Postings()) velocities.push_back(posting.eventName);
    EXPECT_EQ(velocities, (std::vector<std::string>{"Birds/Orange/InflatedImpact", "Birds/Orange/InflatedImpact"}));
    EXPECT_EQ(AudioSystem::EventParameter("Birds/Orange/InflatedImpact", "Velocity"), 5.5f);

    // The threshold itself sounds, just below it does not (a fresh bird, its last impact 0).
    for (auto [speed, sounds] : {std::pair{2.49f, false}, {2.5f, true}}) {
        auto* fresh = Make("Fresh")->AddComponent<OrangeBirdCollisionAudio>();
        fresh->OnInflate();
        Wait(0.6);
        // Cleared right before the hit, so the count covers this bird alone and not the postings
        // of earlier ones.
        AudioSystem::ClearPostings();
        Engine::Collision2D collision;
        collision.relativeVelocity = Engine::Vector2(speed, 0.0f);
        fresh->OnInflatedCollision(collision);
        EXPECT_EQ(AudioSystem::Postings().size(), sounds ? 1u : 0u) << speed;
    }
}

TEST_F(SoundLinkedTest, AnEventListenerPlaysOnTheEventsObjectAndStopsHearingOnceDestroyed) {
    Engine::GameObject* listener = Make("X");
    listener->AddComponent<Engine::AudioComponent>();
    listener->AddComponent<KXAudioEventListener>()->SetEventName("BoostTriggeredEventArgs");
    Engine::GameObject* unknown = Make("Y");
    unknown->AddComponent<KXAudioEventListener>()->SetEventName("NoSuchEventArgs");
    // Taken before the first frame, because the listeners register with the bus only when the loop
    // steps.
    const std::size_t handlers = bus->GetDebugInfoCount();
    loop.Step(kFrame);
    EXPECT_EQ(bus->GetDebugInfoCount(), handlers + 1) << "only the known type is heard";
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "no gameplay event type named NoSuchEventArgs"));
    Engine::GameObject* bird = Make("Bird");
    bus->Send(Run::BoostTriggeredEventArgs(bird));
    // An assertion that ends the test, since the next two lines read the first posting and need it
    // to exist.
    ASSERT_EQ(AudioSystem::Postings().size(), 1u);
    // The posted event is named after the listener's object, X, but plays on the bird carried by
    // the gameplay event. The name given to SetEventName only picks which event to listen for.
    EXPECT_EQ(AudioSystem::Postings()[0].eventName, "X");
    EXPECT_EQ(AudioSystem::Postings()[0].object.Get(), bird);

    Engine::Object::DestroyImmediate(listener);
    bus->Send(Run::BoostTriggeredEventArgs(bird));
    EXPECT_EQ(AudioSystem::Postings().size(), 1u) << "a destroyed listener hears nothing";
    EXPECT_EQ(bus->GetDebugInfoCount(), handlers) << "its handler is removed from the bus";
    EXPECT_TRUE(GameEventTypes::Knows("ExplosionEventArgs"));
}

TEST_F(SoundLinkedTest, TheCleanupLoaderAddsRunsAndDestroysTheCleanupOfEachPresetObjectOnce) {
    Engine::GameObject* mixer = Make("Mixer");
    auto* loader = mixer->AddComponent<MixerCleanupLoader>();
    Engine::GameObject* idle = Make("Idle");
    idle->Transform()->SetParent(mixer->Transform(), false);
    idle->AddComponent<Engine::AudioGroupPreset>();
    // Differs from the preset above by its volume of -6, so the cleanup has to keep this one and
    // remove the other.
    idle->AddComponent<Engine::AudioGroupPreset>()->SetVolumeAndPitch(-6.0f, 1.0f);
    Engine::GameObject* plain = Make("Plain");
    plain->Transform()->SetParent(mixer->Transform(), false);

    loader->LoadCleanupInChildren();
    // Two presets on one object still give a single cleanup component, and the child without a
    // preset gets none.
    EXPECT_EQ(idle->GetComponents<DynamicMixerCleanup>().size(), 1u);
    EXPECT_EQ(plain->GetComponent<DynamicMixerCleanup>(), nullptr);
    // Must follow the loading step, since it works through the cleanup components added there.
    loader->RunCleanupInChildren();
    EXPECT_EQ(idle->GetComponents<Engine::AudioGroupPreset>().size(), 1u) << "the preset that changes nothing goes";
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Cleanup executed in Idle"));
    loader->DestroyCleanupInChildren();
    // Checked without stepping a frame, so the components have to be gone as soon as the call
    // returns.
    EXPECT_EQ(idle->GetComponent<DynamicMixerCleanup>(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
