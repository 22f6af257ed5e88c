/*
 * Drives a real AudioEventHandler through a private event bus and checks what reaches AudioSystem:
 * postings, mixer presets, playing counts and filter states. Each test sets the store, sound bank
 * or platform flag it needs, builds the hub with Make, then sends events or calls the hub and
 * reads the result. An event goes from the bus to the hub or one of its domain handlers, then to
 * the audio manager that AudioTest installed, and ends in the static AudioSystem. Because that
 * last stop is shared, Make clears the postings, so a test counts only its own.
 */
#include <gtest/gtest.h>

#include "audio/events/AudioEvents.h"
#include "audio/hub/AudioEventHandler.h"
#include "audio/hub/HeadphoneDetector.h"
#include "audio/tests/AudioTestSupport.h"
#include "game/birds/abilities/Grenade.h"
#include "game/birds/abilities/dive/DiveStates.h"
#include "game/objects/props/TapInteraction.h"
#include "game/objects/props/Throwable.h"
#include "game/orchestration/sounds/DestructionSounds.h"
#include "game/run/Destructible.h"
#include "game/screens/hud/GUIScoreLevelPanel.h"
#include "game/orchestration/events/EventManager.h"
#include "platform/mute/MuteController.h"
#include "ui/popups/GUILoadingScreen.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Engine::AudioAction;
using Engine::AudioSystem;
using Platform::MusicMuteState;
using Platform::SfxMuteState;

// An in-memory mute store with public fields, so a test can plant the stored state before the hub
// exists.
class Store final : public Platform::IMuteStateStore {
public:
    MusicMuteState music = MusicMuteState::UnMuted;
    SfxMuteState sfx = SfxMuteState::UnMuted;
    MusicMuteState GetMusicMuteState() const override { return music; }
    void SetMusicMuteState(MusicMuteState state) override { music = state; }
    SfxMuteState GetSfxMuteState() const override { return sfx; }
    void SetSfxMuteState(SfxMuteState state) override { sfx = state; }
};

// A filter as the stereo spreader registers.
class Filter final : public Engine::Behaviour {};

// Adds nothing but a type of its own, which is enough to show whether handlers are found by the
// exact type sent or also through a base.
struct GrenadeVariant : Run::DropGrenadeEventArgs {
    using DropGrenadeEventArgs::DropGrenadeEventArgs;
};

class AudioEventHubTest : public AudioTest {
protected:
    // Hides AudioTest::Make. A string literal converts to bool, so Make("Name") here would build
    // another hub instead of an object; write AudioTest::Make for objects.
    void Make(bool init = true) {
        hub = std::make_unique<AudioEventHandler>(bus, root, store);
        if (init) hub->Init();
        // Drops whatever construction and Init posted, so Posted() starts empty for the test's own
        // events.
        AudioSystem::ClearPostings();
    }
    // Resets the hub by hand while the other members still live; left to member order, `jacks`
    // would be destroyed before it.
    ~AudioEventHubTest() override { hub.reset(); }

    // Keeps every headphone announcement in `jacks`.
    void ListenForJacks() {
        bus.RegisterHandler<HeadphoneJackEventArgs>(std::function<void(const HeadphoneJackEventArgs&)>(
            [this](const HeadphoneJackEventArgs& e) { jacks.push_back(e); }));
    }

    GameStates::EventManager bus;
    Store store;
    Engine::GameObject* root = AudioTest::Make("Game");
    std::unique_ptr<AudioEventHandler> hub;
    std::vector<HeadphoneJackEventArgs> jacks;
};

TEST_F(AudioEventHubTest, TheDetectorAnnouncesConnectedAtInitAndDisconnectedOnEveryNativeNotice) {
    // Listening has to start before Make, because the startup announcement is sent from within it
    // and would be missed afterwards.
    ListenForJacks();
    Make();
    ASSERT_EQ(jacks.size(), 1U);
    EXPECT_TRUE(jacks[0].Connected);
    EXPECT_TRUE(jacks[0].StartupEvent);
    // The hub heard it: headphones count as connected, so the filters are on.
    EXPECT_TRUE(hub->FiltersCurrentlyActive());
    // One notice arrives by method name through SendMessage, the other by a direct call. Their
    // texts differ, "plugged=1" and empty, yet both announce a disconnect: the text does not
    // decide the outcome.
    root->SendMessage("OnNativeHeadphoneEvent", std::string("plugged=1"));
    hub->Detector()->OnNativeHeadphoneEvent("");
    ASSERT_EQ(jacks.size(), 3U);
    for (size_t i = 1; i < jacks.size(); ++i) {
        EXPECT_FALSE(jacks[i].Connected);
        EXPECT_FALSE(jacks[i].StartupEvent);
    }
    EXPECT_FALSE(hub->FiltersCurrentlyActive());
    // The two queries part here: the notices switch the filters off, but GetHeadphonesConnected
    // still answers true. Neither can stand in for the other.
    EXPECT_TRUE(hub->GetHeadphonesConnected());
}

TEST_F(AudioEventHubTest, PlainEventsPostTheirSoundOnTheirObjectByExactType) {
    // Replaces the bank from AudioTest, which does not name these two events.
    AudioSystem::SetSoundBank(
        Engine::SoundBank{{{"Birds/Purple/Dive_Down", 1.0f}, {"Birds/White/EggDrop", 1.0f}}, {}, {}});
    Make();
    // Screen x -50 is world x -150, while the camera sees only -100 to 100.
    Engine::GameObject* bird = At(-50, 50);  // off screen: heard all the same
    bus.Send(Gameplay::Abilities::Dive::States::Events::DiveDownEventArgs{bird});
    bus.Send(Run::DropGrenadeEventArgs(bird));
    bus.Send(GrenadeVariant(bird));
    // Three sends give two lines: the variant derives from the grenade event but has no handler
    // under its own type.
    EXPECT_EQ(Posted(), (std::vector<std::string>{Line("Birds/Purple/Dive_Down", AudioAction::Play),
                                                  Line("Birds/White/EggDrop", AudioAction::Play)}));
    EXPECT_EQ(AudioSystem::Postings()[0].object.Get(), bird);
    EXPECT_EQ(AudioSystem::PlayingCount("Birds/Purple/Dive_Down"), 1);
}

TEST_F(AudioEventHubTest, TheDomainHandlersHearTheRunUntilShutDown) {
    Make();
    Engine::GameObject* plug = At(50, 50);
    auto* destructible = plug->AddComponent<Run::Destructible>();
    destructible->m_destructibleType = Run::DestructibleType::GeyserPlug;
    Run::DestructibleTappedEventArgs tap;
    tap.Sender = destructible;
    MakeWith<Run::DestructionSoundManager>("Sounds");
    bus.Send(Run::ThrowableThrownEventArgs{plug->AddComponent<Run::Throwable>(), {}});
    // The number in the event becomes the last part of the path, so 1 plays LightBulb/1.
    bus.Send(RunScreens::ScoreLevelPanelAudioEventArgs{1, nullptr});
    bus.Send(tap);
    EXPECT_EQ(Posted(), (std::vector<std::string>{Line("Pigs/RockThrow", AudioAction::Play),
                                                  Line("Interface/ScoreLevel/LightBulb/1", AudioAction::Play),
                                                  Line("Destructibles/Meat/Impact", AudioAction::Play)}));
    hub->ShutDown();
    // Clears after the shutdown, so the empty list below speaks only for the two events sent next.
    AudioSystem::ClearPostings();
    bus.Send(RunScreens::ScoreLevelPanelAudioEventArgs{2, nullptr});
    bus.Send(tap);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(AudioEventHubTest, TheListenerWaitsAtTheOriginOnlyWhileBothChannelsAreMuted) {
    // With the music already muted in the store, muting the effects alone completes the pair, and
    // PositionListener turns false without a music event.
    store.music = MusicMuteState::Muted;
    Make();
    bus.Send(Platform::UserMuteSfxToggleEventArgs{SfxMuteState::Muted});
    EXPECT_TRUE(AudioSystem::HasPreset("MuteSfx"));
    EXPECT_FALSE(manager->PositionListener());
    // The click is posted before the mute controller applies the new state.
    EXPECT_EQ(AudioSystem::Postings().front().eventName, "Menu/ButtonClickMute");

    // From here one channel at a time changes. PositionListener answers true as soon as either is
    // audible, and false again when both are muted.
    bus.Send(Platform::UserMuteMusicToggleEventArgs{MusicMuteState::UnMuted});
    EXPECT_TRUE(manager->PositionListener());
    bus.Send(Platform::UserMuteMusicToggleEventArgs{MusicMuteState::Muted});
    EXPECT_FALSE(manager->PositionListener());
    bus.Send(Platform::UserMuteSfxToggleEventArgs{SfxMuteState::UnMuted});
    EXPECT_TRUE(manager->PositionListener());
    EXPECT_FALSE(AudioSystem::HasPreset("MuteSfx"));
    EXPECT_TRUE(AudioSystem::HasPreset("MuteMusic"));
    // A value outside the known states is refused with an exception instead of being taken for
    // muted or unmuted.
    EXPECT_THROW(hub->OnSfxMute(static_cast<SfxMuteState>(7)), Runtime::ArgumentOutOfRangeException);
}

TEST_F(AudioEventHubTest, AVideoOverMutedMusicLeavesNoMuteBehindOnceTheMusicIsUnmuted) {
    store.music = MusicMuteState::Muted;
    Make();
    // Sent although the store already says muted: building and initialising the hub does not add
    // the MuteMusic preset by itself.
    bus.Send(Platform::UserMuteMusicToggleEventArgs{MusicMuteState::Muted});
    bus.Send(Platform::FullScreenVideoChangedEventArgs{true});
    bus.Send(Platform::FullScreenVideoChangedEventArgs{false});
    EXPECT_TRUE(AudioSystem::HasPreset("MuteMusic"));
    // A single unmute must be enough. If the video had left a mute of its own behind, the preset
    // would still be there.
    bus.Send(Platform::UserMuteMusicToggleEventArgs{MusicMuteState::UnMuted});
    EXPECT_FALSE(AudioSystem::HasPreset("MuteMusic"));
}

TEST_F(AudioEventHubTest, OnAndroidALoadingScreenMutesTheMusicAndHoldsTheFilters) {
    // The flag is static and outlives the hub, so the test sets it back on its last line. The
    // checks between are EXPECTs, which let a failing test run on to that reset.
    Engine::AudioSystem::SetIsAndroid(true);
    Make();
    auto* filter = AudioTest::Make("Spreader")->AddComponent<Filter>();
    hub->RegisterCustomAudioFilter(filter);
    // Enabled straight after registering, because the startup announcement counted the headphones
    // as connected.
    EXPECT_TRUE(filter->Enabled());
    // The first flag marks entering the loading screen, the second leaving it.
    bus.Send(UI::GUILoadingScreenEventArgs(true, false));
    EXPECT_TRUE(AudioSystem::HasPreset("MuteMusic"));
    EXPECT_TRUE(hub->InLoadingScreen());
    EXPECT_FALSE(filter->Enabled());
    bus.Send(UI::GUILoadingScreenEventArgs(true, true));  // both flags: nothing changes
    EXPECT_TRUE(hub->InLoadingScreen());
    bus.Send(UI::GUILoadingScreenEventArgs(false, true));
    EXPECT_FALSE(AudioSystem::HasPreset("MuteMusic"));
    EXPECT_TRUE(filter->Enabled());

    // With the music muted the exit keeps the preset, and the filters stay off.
    bus.Send(Platform::UserMuteMusicToggleEventArgs{MusicMuteState::Muted});
    bus.Send(UI::GUILoadingScreenEventArgs(true, false));
    bus.Send(UI::GUILoadingScreenEventArgs(false, true));
    // InLoadingScreen stays true past the exit in this case, and the filter stays disabled with
    // it.
    EXPECT_TRUE(hub->InLoadingScreen());
    EXPECT_FALSE(filter->Enabled());
    Engine::AudioSystem::SetIsAndroid(false);
}

TEST_F(AudioEventHubTest, OffAndroidALoadingScreenOnlyHoldsTheFilters) {
    Make();
    auto* filter = AudioTest::Make("Spreader")->AddComponent<Filter>();
    hub->RegisterCustomAudioFilter(filter);
    // A second filter tells one spreader update per filter from one per event; with a single
    // filter both would count 1.
    hub->RegisterCustomAudioFilter(AudioTest::Make("Other")->AddComponent<Filter>());
    bus.Send(UI::GUILoadingScreenEventArgs(true, false));
    EXPECT_TRUE(AudioSystem::Presets().empty());
    EXPECT_FALSE(filter->Enabled());
    // Read after the entry, so the difference covers the exit alone.
    const int32_t before = hub->Menu().SpreaderUpdates();
    bus.Send(UI::GUILoadingScreenEventArgs(false, true));
    EXPECT_TRUE(filter->Enabled());
    EXPECT_EQ(hub->Menu().SpreaderUpdates(), before + 2);  // once per filter
    hub->UnregisterCustomAudioFilter(filter);
    bus.Send(UI::GUILoadingScreenEventArgs(true, false));
    // Once unregistered, the filter is out of the hub's reach and keeps the enabled state it had
    // when the screen began.
    EXPECT_TRUE(filter->Enabled());
}

TEST_F(AudioEventHubTest, AfterShutDownInitRegistersTheHubsOwnHandlersButNoDomainHandler) {
    Make();
    EXPECT_TRUE(AudioManagerPort::PostEvent("A"));  // the UI's posts reach the manager meanwhile
    AudioSystem::ClearPostings();
    EXPECT_EQ(hub->DomainHandlerCount(), 16U);
    hub->ShutDown();
    EXPECT_EQ(hub->DomainHandlerCount(), 0U);
    EXPECT_FALSE(AudioManagerPort::PostEvent("A"));
    // The hub's own handlers are gone too, not only the domain handlers counted above.
    bus.Send(Run::DropGrenadeEventArgs(root));
    EXPECT_TRUE(AudioSystem::Postings().empty());
    hub->Init();
    EXPECT_EQ(hub->DomainHandlerCount(), 0U);
    AudioSystem::ClearPostings();
    // The grenade sound returns after the second Init while the domain count stays 0, so it
    // belongs to the hub's own handlers. Sounds of the domain handlers do not come back this way.
    bus.Send(Run::DropGrenadeEventArgs(root));
    EXPECT_EQ(Posted(), std::vector<std::string>{Line("Birds/White/EggDrop", AudioAction::Play)});
}

TEST_F(AudioEventHubTest, InitAudioMuteAppliesTheStoredStatesAFrameAfterTheDummy) {
    store.music = MusicMuteState::Muted;
    Make();
    // The coroutine runs up to its first yield at once, which posts the dummy; the presets follow
    // on the next frame. A caller that reads the presets right after starting it sees the old
    // state.
    manager->StartCoroutine(hub->InitAudioMute());
    EXPECT_EQ(Posted(), std::vector<std::string>{Line("Dummy", AudioAction::Play)});
    EXPECT_FALSE(AudioSystem::HasPreset("MuteMusic"));
    loop.Step(kFrame);
    EXPECT_TRUE(AudioSystem::HasPreset("MuteMusic"));
    EXPECT_TRUE(hub->MusicMuted());
    EXPECT_FALSE(hub->SfxMuted());
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
