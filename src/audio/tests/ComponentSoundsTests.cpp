/*
 * Checks the small components and handlers that turn animation callbacks, popup events, particles
 * and mixer objects into sounds. Most tests put one component on a scene object, call it or toggle
 * it, step the loop where it works per frame, and compare the event names recorded by AudioSystem.
 * Components that talk to the rest of the game do so through the event bus, which the fixture
 * publishes in ServiceLocator for the length of one test. The order of adding, naming and enabling
 * a component matters in several tests, because enabling is what triggers it.
 */
#include <gtest/gtest.h>

#include "audio/components/MixerComponents.h"
#include "audio/components/PopupSounds.h"
#include "audio/components/SoundTriggers.h"
#include "audio/tests/AudioTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/particles/ParticleSystem.h"
#include "game/orchestration/events/EventManager.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Engine::AudioAction;
using Engine::AudioSystem;

class ComponentSoundsTest : public AudioTest {
protected:
    // The bus is a member, so it exists before this body runs. The destructor takes it out of the
    // locator again, or the next test could find this test's bus and its handlers.
    ComponentSoundsTest() { ::ServiceLocator<GameStates::EventManager>::SetService(bus); }
    ~ComponentSoundsTest() override { ::ServiceLocator<GameStates::EventManager>::SetService(nullptr); }

    // Drops the action that Posted() would include, so tests that care whether an event was played
    // or stopped look at Postings() themselves.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& posting : AudioSystem::Postings()) names.push_back(posting.eventName);
        return names;
    }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
};

TEST_F(ComponentSoundsTest, TriggersPostTheirFixedEventsInOrderDelaysIncluded) {
    auto* bracket = MakeWith<BracketTournamentAnimationAudio>("Bracket");
    bracket->StopFuse();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Interface/Popup/BracketTournament/Fuse/Stop",
                                                 "Interface/Popup/BracketTournament/Drop"}));
    // "Stop" is only the end of the event's name: the fuse is silenced by playing an event, not by
    // a Stop action.
    EXPECT_EQ(AudioSystem::Postings()[0].action, AudioAction::Play);
    AudioSystem::ClearPostings();
    bracket->SendMessage("PlayPutDown");
    EXPECT_EQ(Names(), std::vector<std::string>{"Cards/Draw"});
    // The draw sound is posted at once and the drop only some frames later. Ten frames are enough
    // to cover that wait.
    loop.RunFrames(10, kFrame);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cards/Draw", "Interface/Popup/BracketTournament/Drop"}));

    AudioSystem::ClearPostings();
    Engine::AnimationEvent creak;
    creak.stringParameter = "Creak";
    MakeWith<BirdCageAudioEventListener>("Cage")->OnBirdCageAudioEvent(creak);
    MakeWith<AudioClanChestCardSequence>("Chest")->StopChestChimes();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Interface/StartScreen/Creak", "Interface/Chest/Loop"}));
    // Here the action itself is Stop, unlike the fuse above.
    EXPECT_EQ(AudioSystem::Postings()[1].action, AudioAction::Stop);
}

TEST_F(ComponentSoundsTest, AnAudioTriggerPostsEachTimeItIsEnabledAndNothingWithoutAName) {
    auto* silent = MakeWith<AudioTrigger>("Silent");
    // Toggled without a name, so an enable with nothing to post must stay silent.
    silent->SetEnabled(false);
    silent->SetEnabled(true);
    EXPECT_TRUE(AudioSystem::Postings().empty());
    auto* trigger = Make("Trigger")->AddComponent<AudioTrigger>();
    // Disabled before it gets its name, so both expected postings come from the two enables below;
    // setting the name posts nothing.
    trigger->SetEnabled(false);
    trigger->SetAudioEvent("A");
    trigger->SetEnabled(true);
    trigger->SetEnabled(false);
    trigger->SetEnabled(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "A"}));
}

TEST_F(ComponentSoundsTest, PopupsWhooshInAndOutUnlessSilentAndNewsTabsHaveTheirSounds) {
    Handlers::PopupAudio popups;
    popups.RegisterEventHandlers(*bus);
    for (auto sound : {UI::PopupSound::Default, UI::PopupSound::ZoomFromEdge, UI::PopupSound::ZoomFromCenter,
                       UI::PopupSound::GlideIn, UI::PopupSound::FallIn}) {
        bus->Send(UI::PopupAudioEventArgs{sound, true, ""});
        bus->Send(UI::PopupAudioEventArgs{sound, false, ""});
    }
    // Five styles, each opened and closed, give ten postings. The first pair fixes the order: the
    // mid whoosh on the way in, the low one on the way out.
    EXPECT_EQ(Names().size(), 10U);
    EXPECT_EQ(Names()[0], "Misc/WhooshMid");
    EXPECT_EQ(Names()[1], "Misc/WhooshLow");
    AudioSystem::ClearPostings();
    bus->Send(UI::PopupAudioEventArgs{UI::PopupSound::Silent, true, ""});
    bus->Send(UI::PopupAudioEventArgs{UI::PopupSound::Silent, false, ""});
    // The tab names do not match the sound names: "Game" plays Skarn and "CrossPromo" plays Games.
    // "None" and "Other" post nothing, so five tabs give three sounds.
    for (const char* tab : {"None", "Game", "Merch", "CrossPromo", "Other"}) bus->Send(TabContentEventArgs{tab});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Interface/NewsFeed/Tabs/Skarn", "Interface/NewsFeed/Tabs/Merch",
                                                 "Interface/NewsFeed/Tabs/Games"}));
    // After the removal a tab that did sound above must stay silent.
    popups.RemoveEventHandlers(*bus);
    AudioSystem::ClearPostings();
    bus->Send(TabContentEventArgs{"Game"});
    EXPECT_TRUE(AudioSystem::Postings().empty());
}

TEST_F(ComponentSoundsTest, StartScreenEventsPlayTheirPaths) {
    auto* listener = MakeWith<StartScreenAudioEventListener>("StartScreen");
    Engine::AnimationEvent event;
    event.stringParameter = "Rattle";
    listener->OnFeatureUnlockEvent(event);
    // "Creak" posts two events where "Rattle" posts one, so the two calls give three names.
    event.stringParameter = "Creak";
    listener->OnFeatureUnlockEvent(event);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Misc/DailyChallenge/PopUp/Rattle", "Interface/WinningStreak/Creak",
                                                 "Interface/StartScreen/Creak"}));
}

TEST_F(ComponentSoundsTest, AButtonSendsItsClickAndItsSweetenerSilentIncluded) {
    // The handler on the bus refers to this local list, so no click may be sent after the test
    // body ends.
    std::vector<UI::GUI::ButtonSound> clicks;
    bus->RegisterHandler<UI::GUI::ButtonClickedEventArgs>(std::function<void(const UI::GUI::ButtonClickedEventArgs&)>(
        [&](const UI::GUI::ButtonClickedEventArgs& e) { clicks.push_back(e.buttonSound); }));
    auto* button = MakeWith<UIButtonAudio>("Button");
    button->SetSounds(UI::GUI::ButtonSound::DefaultClick, UI::GUI::ButtonSound::Silent);
    // Both sounds go out, click first and sweetener second. Silent is sent like any other value,
    // which leaves it to the receiver to play nothing.
    button->PlayButtonSound();
    EXPECT_EQ(clicks,
              (std::vector<UI::GUI::ButtonSound>{UI::GUI::ButtonSound::DefaultClick, UI::GUI::ButtonSound::Silent}));
}

TEST_F(ComponentSoundsTest, ParticlesLostInAFramePlayTheSeasonalSoundOnce) {
    Engine::GameObject* object = Make("Season");
    auto* particles = object->AddComponent<Engine::ParticleSystem>();
    object->AddComponent<SeasonParticleAudioListener>();
    particles->Emit(3);
    // Lets the listener see three live particles first. A rising count is no loss, so nothing is
    // posted yet.
    loop.Step(kFrame);
    EXPECT_TRUE(AudioSystem::Postings().empty());
    particles->Clear();
    // The count falls from 3 to 0 between two frames, which makes one posting, not three. The
    // second step sees 0 twice and adds nothing.
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_EQ(Names(), std::vector<std::string>{"Misc/Seasonal/EasterEggs"});
}

TEST_F(ComponentSoundsTest, MutedPopupWhooshesHoldTheirPresetWhileEnabled) {
    // The bank from AudioTest has no MuteWhooshes preset, so this test brings its own.
    AudioSystem::SetSoundBank(Engine::SoundBank{{}, {"MuteWhooshes"}, {}});
    auto* mute = Make("Popup")->AddComponent<MutePopupAudio>();
    // Switched off while the flag is set, so the preset checked below comes from enabling the
    // component.
    mute->SetEnabled(false);
    mute->SetWhooshMuted(true);
    mute->SetEnabled(true);
    EXPECT_TRUE(AudioSystem::HasPreset("MuteWhooshes"));
    mute->SetEnabled(false);
    EXPECT_FALSE(AudioSystem::HasPreset("MuteWhooshes"));
}

TEST_F(ComponentSoundsTest, CleanupDestroysPresetsThatChangeNothing) {
    Engine::GameObject* object = Make("Mixer");
    object->AddComponent<Engine::AudioGroupPreset>();  // volume 0, pitch 1
    object->AddComponent<Engine::AudioGroupPreset>()->SetVolumeAndPitch(0.0f, 1.0f);
    object->AddComponent<Engine::AudioGroupPreset>()->SetVolumeAndPitch(-3.0f, 1.0f);
    // The first two presets hold the neutral pair, volume 0 and pitch 1, one by default and one
    // set explicitly. Both go; the one at -3 stays. No frame is stepped before the count, so they
    // must be gone when Cleanup returns.
    object->AddComponent<DynamicMixerCleanup>()->Cleanup();
    ASSERT_EQ(object->GetComponents<Engine::AudioGroupPreset>().size(), 1U);
    EXPECT_EQ(object->GetComponents<Engine::AudioGroupPreset>()[0]->CalculateVolume(), -3.0f);
    size_t red = 0;
    // Each destroyed preset leaves one log line, recognised only by its colour tag; changing that
    // tag breaks this count.
    for (const auto& entry : log.Entries()) red += entry.message.starts_with("<color=red>") ? 1 : 0;
    EXPECT_EQ(red, 2U);
}

TEST_F(ComponentSoundsTest, APresetWithoutAGroupTakesTheMasterGroupOfItsParents) {
    Engine::GameObject* master = Make("Master");
    auto* group = master->AddComponent<Engine::AudioGroup>();
    master->AddComponent<MasterGroupComponentFinder>()->MasterGroupComponent = Engine::Ref<Engine::AudioGroup>(group);
    Engine::GameObject* child = Make("Preset");
    // The parent is set before the lookup is added, because the lookup finds its group by way of
    // the parents.
    child->Transform()->SetParent(master->Transform());
    auto* preset = child->AddComponent<Engine::AudioGroupPreset>();
    child->AddComponent<DynamicMixerLookup>();
    loop.Step(kFrame);
    EXPECT_EQ(preset->Group(), group);
}

TEST_F(ComponentSoundsTest, TheCallbackAnnouncesPlayingChangesSeenFromFrameToFrame) {
    std::vector<std::pair<bool, std::string>> heard;
    bus->RegisterHandler<MiddlewareComponentCallbackEventArgs>(
        std::function<void(const MiddlewareComponentCallbackEventArgs&)>(
            [&](const MiddlewareComponentCallbackEventArgs& e) { heard.emplace_back(e.Active, e.CallbackName); }));
    Engine::GameObject* object = Make("Stars");
    object->AddComponent<Engine::AudioComponent>();
    // Started before the callback component exists, so the first step must report a sound that was
    // already playing.
    AudioSystem::Post("A", AudioAction::Play, std::nullopt, object);  // already playing
    object->AddComponent<MiddlewareComponentCallback>()->SetCallbackName("WinStars");
    loop.Step(kFrame);
    AudioSystem::Post("A", AudioAction::Stop, std::nullopt, object);
    // The component compares what it sees on one frame with what it saw on the last. Stopped and
    // restarted in between, the sound looks unchanged, so only the first start and the final stop
    // are announced.
    AudioSystem::Post("A", AudioAction::Play, std::nullopt, object);  // within one frame: not seen
    loop.Step(kFrame);
    AudioSystem::Post("A", AudioAction::Stop, std::nullopt, object);
    loop.Step(kFrame);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, std::string>>{{true, "WinStars"}, {false, "WinStars"}}));
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
