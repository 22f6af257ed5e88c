/*
 * Runs the real middleware manager against the engine's audio layer and checks what it posts
 * there. A call passes through the name check, the on-screen check, an optional delay and the
 * bookkeeping of paused sounds, music and ambience before it becomes a posting. Time is stepped by
 * hand in frames of 0.02 s, so a delay can be observed just before and just after it ends. The
 * last tests cover the silent manager that stands in when none is installed, the adapters for
 * other modules and the loading of the sound bank.
 */
#include <gtest/gtest.h>

#include "audio/manager/AudioManagerPorts.h"
#include "audio/tests/AudioTestSupport.h"
#include "engine/audio/AudioComponent.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Engine::AudioAction;
using Engine::AudioSystem;

class MiddlewareAudioManagerTest : public AudioTest {};

// Stands for the level's destruction sound manager, which the silent manager carries.
class DestructionSounds final : public Engine::Behaviour {};

TEST_F(MiddlewareAudioManagerTest, EmptyAndNullNamesPostNothing) {
    Engine::GameObject* thing = At(100, 50);
    manager->PostEvent("");
    // The cast picks the overload for C strings; a plain nullptr would not say which one is meant.
    manager->PostEvent(static_cast<const char*>(nullptr), thing);
    manager->PostEvent(std::string(), AudioEventAction::Stop, thing);
    manager->PostEvent("", Delay(1.0f));
    // 60 frames are 1.2 s, longer than the 1 s delay, so an empty name that was merely waiting
    // would show up here.
    loop.RunFrames(60, kFrame);
    EXPECT_TRUE(AudioSystem::Postings().empty());
}

TEST_F(MiddlewareAudioManagerTest, OnlySoundsOnScreenBothEdgesIncludedAreHeardUnlessTheyMayPlayOffScreen) {
    // Positions are in pixels of the test screen. The edges themselves count as on screen, and the
    // first pixel beyond them does not.
    struct Case {
        float x, y;
        bool playOffScreen, heard;
    } cases[] = {
        {200, 50, false, true},    // on the right edge
        {0, 100, false, true},     // bottom-left corner's column, top edge
        {-1, 50, false, false},    // one pixel left
        {-1, 50, true, true},      //   heard when it may play off screen
        {100, 101, false, false},  // one pixel above
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list, so the count belongs to that case alone.
        AudioSystem::ClearPostings();
        manager->PostEvent("A", At(c.x, c.y), PlayOffScreen(c.playOffScreen));
        EXPECT_EQ(AudioSystem::Postings().size(), c.heard ? 1U : 0U) << c.x << "," << c.y;
    }
    // The default form is heard off screen, on its object.
    AudioSystem::ClearPostings();
    Engine::GameObject* left = At(-1, 50);
    manager->PostEvent("A", left);
    // An assertion and not an expectation, because the next line reads the first element.
    ASSERT_EQ(AudioSystem::Postings().size(), 1U);
    EXPECT_EQ(AudioSystem::Postings()[0].object.Get(), left);
    // Without a main camera nothing is on screen.
    Engine::Object::Destroy(camera->GameObject());
    // The camera is gone only after a frame has passed. The position tested next would be on
    // screen if there were a camera.
    loop.Step(kFrame);
    AudioSystem::ClearPostings();
    manager->PostEvent("A", At(100, 50), PlayOffScreen(false));
    EXPECT_TRUE(AudioSystem::Postings().empty());
    // The pan has no camera to measure against either, so it falls back to the centre.
    EXPECT_EQ(manager->PositionToPan(Engine::Vector3(50, 0, 0)), 0.0f);
}

TEST_F(MiddlewareAudioManagerTest, ActionsAndParametersReachTheAudioLayerOnTheManagersObjectByDefault) {
    // With a null object the posting goes to the manager's own object.
    manager->PostEvent("A", AudioEventAction::SetVolume, 0.25f, nullptr);
    // 42 is not a known action; it is posted as Play.
    manager->PostEvent("A", static_cast<AudioEventAction>(42), nullptr);
    ASSERT_EQ(AudioSystem::Postings().size(), 2U);
    EXPECT_EQ(AudioSystem::Postings()[0].action, AudioAction::SetVolume);
    EXPECT_EQ(AudioSystem::Postings()[0].parameter, 0.25f);
    EXPECT_EQ(AudioSystem::Postings()[0].object.Get(), manager->GameObject());
    EXPECT_EQ(AudioSystem::Postings()[1].action, AudioAction::Play);
}

TEST_F(MiddlewareAudioManagerTest, StopAndResumeTakeTheLatestPausedRecordOfTheName) {
    Engine::GameObject* first = At(100, 50);
    Engine::GameObject* second = At(100, 50);
    // Three records are kept in the order of pausing: A on the first object, B, A on the second.
    manager->PostEvent("A", AudioEventAction::Pause, first);
    manager->PostEvent("B", AudioEventAction::Pause, nullptr);
    manager->PostEvent("A", AudioEventAction::Pause, second);
    // Resume goes by name and searches from the end, so the A of the second object goes and the
    // one of the first stays in front of B.
    manager->PostEvent("A", AudioEventAction::Resume, nullptr);
    ASSERT_EQ(manager->PausedEvents().size(), 2U);
    EXPECT_EQ(manager->PausedEvents()[0].parent.Get(), first);
    EXPECT_EQ(manager->PausedEvents()[1].eventName, "B");
    // After both calls no record of A is left, and B is untouched because only the name counts.
    manager->PostEvent("A", AudioEventAction::Stop, nullptr);
    manager->PostEvent("A", AudioEventAction::StopAll, nullptr);
    ASSERT_EQ(manager->PausedEvents().size(), 1U);
    EXPECT_EQ(manager->PausedEvents()[0].eventName, "B");
}

TEST_F(MiddlewareAudioManagerTest, IgnoreCancelsTheDelayedPostingAndStopsAllAtOnce) {
    manager->PostEvent("A", Delay(2.0f));
    loop.RunFrames(50, kFrame);  // 1 s
    EXPECT_TRUE(AudioSystem::Postings().empty());
    // Given without a delay, Ignore drops the waiting posting and posts StopAll in its place.
    manager->PostEvent("A", AudioEventAction::Ignore, nullptr);
    EXPECT_EQ(Posted(), std::vector<std::string>{Line("A", AudioAction::StopAll)});
    EXPECT_FALSE(manager->HasPendingDelay("A"));
    // Three more seconds pass the original 2 s mark by far; a Play here would mean that the delay
    // had survived.
    loop.RunFrames(150, kFrame);
    EXPECT_EQ(Posted(), std::vector<std::string>{Line("A", AudioAction::StopAll)});
}

TEST_F(MiddlewareAudioManagerTest, OnlyTheFirstPendingDelayOfANameCanBeCancelled) {
    // Both delays are counted, but the name has a single entry, and that belongs to the first.
    manager->PostEvent("A", Delay(1.0f));
    manager->PostEvent("A", Delay(3.0f));
    // 1.1 s: the first delay has ended and the second has 1.9 s to go.
    loop.RunFrames(55, kFrame);
    EXPECT_EQ(Posted(), std::vector<std::string>{Line("A", AudioAction::Play)});
    // The first one's end took the name's entry, so nothing is left to cancel.
    EXPECT_FALSE(manager->HasPendingDelay("A"));
    loop.RunFrames(50, kFrame);  // 2.1 s
    manager->PostEvent("A", AudioEventAction::Ignore, nullptr);
    // Takes away the StopAll that Ignore posted, so that only the second delay can fill the list
    // again.
    AudioSystem::ClearPostings();
    loop.RunFrames(40, kFrame);  // 2.9 s: not yet
    EXPECT_TRUE(AudioSystem::Postings().empty());
    loop.RunFrames(10, kFrame);  // 3.1 s
    EXPECT_EQ(Posted(), std::vector<std::string>{Line("A", AudioAction::Play)});
}

TEST_F(MiddlewareAudioManagerTest, IgnoreWithADelayCancelsNothingAndWaits) {
    manager->PostEvent("A", Delay(1.0f));
    // With a delay of its own Ignore is treated like any other action: it is posted as Ignore
    // after 0.5 s, and the Play due at 1 s still comes.
    manager->PostEvent("A", AudioEventAction::Ignore, {}, nullptr, PlayOffScreen(true), Delay(0.5f));
    loop.RunFrames(60, kFrame);
    EXPECT_EQ(Posted(), (std::vector<std::string>{Line("A", AudioAction::Ignore), Line("A", AudioAction::Play)}));
}

TEST_F(MiddlewareAudioManagerTest, PlayingTheCurrentMusicResumesItAndAnotherReplacesIt) {
    // The first call plays M. The second finds it current and posts Unpause instead of a second
    // Play, and the third stops M before N starts.
    manager->PlayMusic("M", 0);
    manager->PlayMusic("M", 0);
    manager->PlayMusic("N", 0);
    EXPECT_EQ(Posted(), (std::vector<std::string>{Line("M", AudioAction::Play), Line("M", AudioAction::Unpause),
                                                  Line("M", AudioAction::Stop), Line("N", AudioAction::Play)}));
    EXPECT_EQ(AudioSystem::PlayingCount("M"), 0);
    EXPECT_EQ(AudioSystem::PlayingCount("N"), 1);
    // Music is posted on the music player's own object, not on the manager's.
    EXPECT_EQ(AudioSystem::Postings().back().object.Get(), manager->Music()->GameObject());
    manager->PauseMusic();
    manager->StopMusic();
    manager->StopMusic();
    // Four postings so far plus one Pause and one Stop make six; the second StopMusic has no
    // current music and adds nothing.
    EXPECT_EQ(Posted().size(), 6U);
    EXPECT_EQ(manager->Music()->CurrentPlayingEventName(), "");
}

TEST_F(MiddlewareAudioManagerTest, TheSameAmbienceTwicePostsOnce) {
    // The second X is dropped because it is already the current ambience. Y first stops X, and the
    // last StopAmbience finds nothing to stop.
    manager->PlayAmbience("X");
    manager->PlayAmbience("X");
    manager->PlayAmbience("Y");
    manager->StopAmbience();
    manager->StopAmbience();
    EXPECT_EQ(Posted(), (std::vector<std::string>{Line("X", AudioAction::Play), Line("X", AudioAction::Stop),
                                                  Line("Y", AudioAction::Play), Line("Y", AudioAction::Stop)}));
}

TEST_F(MiddlewareAudioManagerTest, AtTimeScaleZeroDelaysAndMusicRunWhileTimedPresetsAndFiltersWait) {
    // The manager finds the component by object name, so the name must be the prefix followed by
    // the path.
    Engine::GameObject* component = Make(std::string(MiddlewareAudioManager::kComponentPrefix) + "Music_Meta");
    component->AddComponent<Engine::AudioComponent>();
    auto* low = component->AddComponent<Engine::AudioLowPassFilter>();
    // Disabled at first, so that the check below shows the manager enabling it.
    component->AddComponent<Engine::AudioHighPassFilter>()->SetEnabled(false);
    Engine::Time::SetTimeScale(0.0f);
    manager->PostEvent("A", Delay(0.5f));
    manager->PlayMusic("M", 0.5f);
    manager->AddPreset("Timed", 0.5f);
    manager->SetFilterState("Music_Meta", true, 600, 2500);
    // 0.6 s of frames at time scale zero: enough for the 0.5 s delays, which ignore the scale,
    // while the timed preset has not aged at all.
    loop.RunFrames(30, kFrame);
    EXPECT_EQ(Posted(), (std::vector<std::string>{Line("A", AudioAction::Play), Line("M", AudioAction::Play)}));
    EXPECT_TRUE(AudioSystem::HasPreset("Timed"));
    EXPECT_TRUE(AudioSystem::HasPreset(MiddlewareAudioManager::kFilterPreset));
    EXPECT_TRUE(component->GetComponent<Engine::AudioHighPassFilter>()->Enabled());
    // The filters are enabled and their preset is on, but the cutoff has no target yet; setting it
    // waits for scaled time.
    EXPECT_EQ(low->Target("CutoffFrequency"), 0.0f);

    Engine::Time::SetTimeScale(1.0f);
    // Another 0.6 s, now scaled, ends the 0.5 s preset and lets the waiting filter change set its
    // targets.
    loop.RunFrames(30, kFrame);
    EXPECT_FALSE(AudioSystem::HasPreset("Timed"));
    EXPECT_EQ(low->Target("CutoffFrequency"), 2500.0f);
    EXPECT_EQ(component->GetComponent<Engine::AudioHighPassFilter>()->Target("CutoffFrequency"), 600.0f);
    loop.RunFrames(25, kFrame);  // the 0.4 s ramp is over
    EXPECT_FLOAT_EQ(low->Parameter("CutoffFrequency"), 2500.0f);

    manager->SetFilterState("Music_Meta", false, 0, 22000);
    // Switching off sets the target at once, without a frame in between. The filter and its preset
    // go only later, after the frames below, so the ramp can still be heard.
    EXPECT_EQ(low->Target("CutoffFrequency"), 22000.0f);
    loop.RunFrames(30, kFrame);
    EXPECT_FALSE(AudioSystem::HasPreset(MiddlewareAudioManager::kFilterPreset));
    EXPECT_FALSE(low->Enabled());
    // An unknown path has nothing to work on.
    manager->SetFilterState("Nowhere", true, 1, 2);
    loop.RunFrames(30, kFrame);
    EXPECT_FALSE(AudioSystem::HasPreset(MiddlewareAudioManager::kFilterPreset));
}

TEST_F(MiddlewareAudioManagerTest, PanIsZeroAtTheCentreAndTwoAtOneAndAHalfWidths) {
    // The pan is the distance from the centre in half widths: on the 200 pixel screen x = 300
    // gives (300 - 100) / 100 = 2. It is not limited to the range from -1 to 1.
    EXPECT_FLOAT_EQ(manager->PositionToPan(At(100, 50)->Transform()->Position()), 0.0f);
    EXPECT_FLOAT_EQ(manager->PositionToPan(At(300, 50)->Transform()->Position()), 2.0f);
    EXPECT_FLOAT_EQ(manager->PositionToPan(At(0, 50)->Transform()->Position()), -1.0f);
}

TEST_F(MiddlewareAudioManagerTest, BackInTheForegroundPausedMusicIsPostedWithUnpause) {
    manager->PlayMusic("M", 0);
    manager->PauseMusic();
    AudioSystem::ClearPostings();
    // Going to the background posts nothing; the Unpause belongs to the return. It comes even
    // though PauseMusic had been called before.
    loop.SetApplicationPaused(true);
    EXPECT_TRUE(AudioSystem::Postings().empty());
    loop.SetApplicationPaused(false);
    EXPECT_EQ(Posted(), std::vector<std::string>{Line("M", AudioAction::Unpause)});
    EXPECT_EQ(AudioSystem::PlayingCount("M"), 1);
}

TEST_F(MiddlewareAudioManagerTest, TheListenerFollowsTheCameraBehindItsPlaneOrWaitsAtTheOrigin) {
    ASSERT_NE(manager->Listener(), nullptr);
    EXPECT_EQ(manager->GameObject()->GetComponentsInChildren<Engine::AudioListener>().size(), 1U);
    EXPECT_TRUE(manager->PositionListener());
    camera->Transform()->SetPosition(Engine::Vector3(3.0f, 4.0f, -10.0f));
    // The listener is placed once a frame, so the new camera position reaches it only after a
    // step.
    loop.Step(kFrame);
    // x and y follow the camera, and z lies 15 units behind it: -10 - 15 = -25.
    EXPECT_EQ(manager->Listener()->Transform()->Position(), Engine::Vector3(3.0f, 4.0f, -25.0f));
    manager->SetPositionListener(false);
    loop.Step(kFrame);
    EXPECT_EQ(manager->Listener()->Transform()->Position(), Engine::Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(MiddlewareAudioManagerTest, PresetsHierarchyAndComponentsGoThroughTheAudioLayer) {
    manager->AddPreset("MuteSfx", 0);
    // Removing a preset that was never added leaves the list as it is.
    manager->RemovePreset("Unknown");
    EXPECT_EQ(AudioSystem::Presets(), std::vector<std::string>{"MuteSfx"});
    manager->RemovePreset("MuteSfx");
    EXPECT_TRUE(AudioSystem::Presets().empty());

    manager->LoadAndAddAssetFromResources("RunMusic", "Music_Run");
    Engine::GameObject* content = Make("Extra");
    // Adding to the hierarchy does two things: the object is listed under the node, after the
    // asset loaded before it, and it becomes a child of the manager.
    manager->AddAssetToAudioHierarchy(content, "Music_Run");
    EXPECT_EQ(AudioSystem::NodeContents("Music_Run"), (std::vector<std::string>{"RunMusic", "Extra"}));
    EXPECT_EQ(content->Transform()->Parent(), manager->Transform());
    manager->UnloadAsset("Music_Run");
    EXPECT_TRUE(AudioSystem::NodeContents("Music_Run").empty());

    // A lookup that fails is not remembered: the same path is found as soon as an object whose
    // name ends in it exists.
    EXPECT_EQ(manager->GetMiddlewareComponent("Music_Meta"), nullptr);
    auto* component = Make("AudioManager_Master_Music_Meta")->AddComponent<Engine::AudioComponent>();
    EXPECT_EQ(manager->GetMiddlewareComponent("Music_Meta"), component);
    manager->SetParameter("A", "Intensity", 0.5f, nullptr);
    EXPECT_EQ(AudioSystem::EventParameter("A", "Intensity"), 0.5f);
}

TEST_F(MiddlewareAudioManagerTest, TheSilentManagerAnswersEveryCallQuietly) {
    // The type must be registered before the silent manager is made, because that manager carries
    // a component of this name.
    Engine::ComponentRegistry::Register<DestructionSounds>("DestructionSoundManager");
    AudioManager::SetInstance(nullptr);
    // With no manager installed, Instance supplies the silent one and not null, so callers need no
    // check.
    AudioManager* silent = AudioManager::Instance();
    ASSERT_NE(dynamic_cast<NullAudioManager*>(silent), nullptr);
    silent->PostEvent("A");
    silent->PlayMusic("M", 0);
    silent->AddPreset("MuteSfx", 0);
    silent->SetFilterState("Music_Meta", true, 1, 2);
    EXPECT_FALSE(silent->IsOnScreen(Engine::Vector3(0, 0, 0), 0));
    EXPECT_EQ(silent->PositionToPan(Engine::Vector3(100, 0, 0)), 0.0f);
    EXPECT_EQ(silent->GetMiddlewareComponent("Music_Meta"), nullptr);
    // A few frames pass to show that nothing was put off until later.
    loop.RunFrames(5, kFrame);
    EXPECT_TRUE(AudioSystem::Postings().empty());
    EXPECT_TRUE(AudioSystem::Presets().empty());
}

TEST_F(MiddlewareAudioManagerTest, TheLowerModulesPortsReachTheInstalledManager) {
    // Each adapter is made without being handed a manager; the postings arrive because it finds
    // the installed one itself.
    Engine::GameObject* thing = At(100, 50);
    ManagerSoundBatchAudio batch;
    batch.PostEvent("A", SoundEventAction::SetPan, -0.5f, thing);
    EXPECT_TRUE(batch.IsOnScreen(thing->Transform()->Position(), 0.0f));
    EXPECT_FLOAT_EQ(batch.PositionToPan(At(200, 50)->Transform()->Position()), 1.0f);
    ManagerLevelAudio level;
    level.PostEvent("B", thing, Audio::AudioAction::Stop);
    ManagerEventPoster poster;
    poster.PostEventAction("X", AudioEventAction::StopAll);
    // An action's value goes with it; a delayed one waits.
    poster.PostEventActionWithValue("V", AudioEventAction::SetVolume, 0.3f, 0.0f);
    poster.PostEventActionWithValue("P", AudioEventAction::Play, std::nullopt, 0.5f);
    // P is missing here because it waits 0.5 s. The assertion stops the test before the indexed
    // reads below if the count is wrong.
    ASSERT_EQ(Posted(), (std::vector<std::string>{Line("A", AudioAction::SetPan), Line("B", AudioAction::Stop),
                                                  Line("X", AudioAction::StopAll), Line("V", AudioAction::SetVolume)}));
    EXPECT_EQ(AudioSystem::Postings()[0].parameter, -0.5f);
    EXPECT_EQ(AudioSystem::Postings()[3].parameter, 0.3f);
    ManagerMixerPresets presets;
    presets.AddPreset("Timed", 1);
    EXPECT_TRUE(AudioSystem::HasPreset("Timed"));
    // 1.1 s covers both the 1 s preset and the 0.5 s delay of P, which is why P is now the last
    // posting.
    loop.RunFrames(55, kFrame);
    EXPECT_FALSE(AudioSystem::HasPreset("Timed"));
    EXPECT_EQ(Posted().back(), Line("P", AudioAction::Play));
}

TEST_F(MiddlewareAudioManagerTest, AManagerWakingWithoutABankLoadsTheShippedOne) {
    AudioManager::SetInstance(nullptr);
    // The bank must be empty before the second manager is made, since it loads one on waking only
    // if none is there.
    AudioSystem::SetSoundBank({});
    auto* second = MakeWith<MiddlewareAudioManager>("Second");
    EXPECT_TRUE(AudioSystem::Bank().events.contains("Birds/Purple/Dive_Down"));
    EXPECT_TRUE(AudioSystem::Bank().presets.contains("MuteMusic"));
    // Only now does the second manager become the shared instance. The event played next comes
    // from the bank it loaded.
    AudioManager::SetInstance(second);
    second->PostEvent("Birds/Purple/Dive_Down");
    EXPECT_EQ(AudioSystem::PlayingCount("Birds/Purple/Dive_Down"), 1);
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
