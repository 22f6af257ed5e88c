/*
 * Checks how music and sound effect muting reacts to player toggles, full-screen videos and stored
 * choices. The controller sits between a test bus and a store that logs its writes; the fixture
 * records what it announces through its callbacks separately from the setting events it sends on
 * the bus. Comparing the three records shows which changes are merely announced, which are saved
 * and which are reported as a player's setting.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/tests/PlatformTestBus.h"
#include "platform/mute/MuteController.h"
#include "runtime/Enum.h"

namespace {

using namespace Brask::Tezra;
using Platform::FullScreenVideoChangedEventArgs;
using Platform::MusicMuteState;
using Platform::MuteController;
using Platform::MuteMusicPlayerSettingChangedEventArgs;
using Platform::MuteSfxPlayerSettingChangedEventArgs;
using Platform::SfxMuteState;
using Platform::UserMuteMusicToggleEventArgs;
using Platform::UserMuteSfxToggleEventArgs;
using PlatformTests::TestBus;

// The setters log each write in order, while tests fill `music` and `sfx` directly to set up an
// earlier choice, which leaves `writes` empty.
class RecordingStore final : public Platform::IMuteStateStore {
public:
    MusicMuteState GetMusicMuteState() const override { return music; }
    void SetMusicMuteState(MusicMuteState state) override {
        music = state;
        writes.push_back("music:" + Runtime::EnumToString(state));
    }
    SfxMuteState GetSfxMuteState() const override { return sfx; }
    void SetSfxMuteState(SfxMuteState state) override {
        sfx = state;
        writes.push_back("sfx:" + Runtime::EnumToString(state));
    }

    MusicMuteState music = MusicMuteState::UnMuted;
    SfxMuteState sfx = SfxMuteState::UnMuted;
    std::vector<std::string> writes;
};

class MuteControllerTest : public ::testing::Test {
protected:
    // These two handlers stay on the bus for the whole test, which is why the last test expects a
    // count of 2.
    void SetUp() override {
        bus.RegisterHandler<MuteMusicPlayerSettingChangedEventArgs>(
            [this](const MuteMusicPlayerSettingChangedEventArgs& e) { musicSettings.push_back(e.MuteState()); });
        bus.RegisterHandler<MuteSfxPlayerSettingChangedEventArgs>(
            [this](const MuteSfxPlayerSettingChangedEventArgs& e) { sfxSettings.push_back(e.MuteState()); });
    }

    // Stored choices must be in `store` before this call, because the controller takes them over
    // at construction. The callbacks are added before the handlers, so no announcement caused by a
    // bus event is missed. InitMuteState is left to the test.
    std::unique_ptr<MuteController> Make() {
        auto controller = std::make_unique<MuteController>(bus, store);
        controller->OnMusicMute.Add([this](MusicMuteState s) { music.push_back(s); });
        controller->OnSfxMute.Add([this](SfxMuteState s) { sfx.push_back(s); });
        controller->RegisterHandlers();
        return controller;
    }

    TestBus bus;
    RecordingStore store;
    std::vector<MusicMuteState> music;
    std::vector<SfxMuteState> sfx;
    std::vector<MusicMuteState> musicSettings;
    std::vector<SfxMuteState> sfxSettings;
};

TEST_F(MuteControllerTest, AFreshInstallAnnouncesUnmutedToBothWithoutASettingEvent) {
    auto controller = Make();
    // Announces the current state once for each kind; nothing is saved, since nothing was chosen.
    controller->InitMuteState();
    EXPECT_EQ(music, std::vector<MusicMuteState>{MusicMuteState::UnMuted});
    EXPECT_EQ(sfx, std::vector<SfxMuteState>{SfxMuteState::UnMuted});
    EXPECT_TRUE(musicSettings.empty());
    EXPECT_TRUE(sfxSettings.empty());
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(MuteControllerTest, StoredChoicesComeBackAtConstruction) {
    store.music = MusicMuteState::Muted;
    store.sfx = SfxMuteState::Muted;
    auto controller = Make();
    EXPECT_EQ(controller->GetMusicMuteState(), MusicMuteState::Muted);
    EXPECT_EQ(controller->GetSfxMuteState(), SfxMuteState::Muted);
    controller->InitMuteState();
    EXPECT_EQ(music, std::vector<MusicMuteState>{MusicMuteState::Muted});
    EXPECT_EQ(sfx, std::vector<SfxMuteState>{SfxMuteState::Muted});
}

TEST_F(MuteControllerTest, APlayerToggleAnnouncesStoresAndSendsOneSettingEvent) {
    auto controller = Make();
    bus.Send(UserMuteMusicToggleEventArgs{MusicMuteState::Muted});
    EXPECT_EQ(music, std::vector<MusicMuteState>{MusicMuteState::Muted});
    EXPECT_EQ(musicSettings, std::vector<MusicMuteState>{MusicMuteState::Muted});
    EXPECT_TRUE(sfx.empty());

    bus.Send(UserMuteSfxToggleEventArgs{SfxMuteState::Muted});
    EXPECT_EQ(sfx, std::vector<SfxMuteState>{SfxMuteState::Muted});
    EXPECT_EQ(sfxSettings, std::vector<SfxMuteState>{SfxMuteState::Muted});
    EXPECT_EQ(store.writes, (std::vector<std::string>{"music:Muted", "sfx:Muted"}));
    // Still one: the sound effect toggle did not send the music setting again.
    EXPECT_EQ(musicSettings.size(), 1u);
}

TEST_F(MuteControllerTest, DuringAVideoMusicIsMutedTheChoiceIsKeptAndTheVideoEndAnnouncesIt) {
    store.music = MusicMuteState::Muted;
    auto controller = Make();
    // The stored choice is Muted as well, so this first announcement looks the same with or
    // without a video. The toggle that follows is what tells them apart.
    bus.Send(FullScreenVideoChangedEventArgs{true});
    // The choice changes to UnMuted and is saved, but what is announced stays Muted while the
    // video runs. Listeners therefore hear something other than what GetMusicMuteState returns.
    bus.Send(UserMuteMusicToggleEventArgs{MusicMuteState::UnMuted});
    EXPECT_EQ(music, (std::vector<MusicMuteState>{MusicMuteState::Muted, MusicMuteState::Muted}));
    EXPECT_EQ(store.music, MusicMuteState::UnMuted);
    EXPECT_EQ(controller->GetMusicMuteState(), MusicMuteState::UnMuted);
    EXPECT_TRUE(musicSettings.empty());
    EXPECT_TRUE(sfx.empty()) << "a video only re-announces music";

    // Sound effects are not held back by the video: the new state is announced at once, here
    // without a setting event.
    controller->SetSfxMuteState(true);
    EXPECT_EQ(sfx, std::vector<SfxMuteState>{SfxMuteState::Muted});
    EXPECT_TRUE(sfxSettings.empty());

    bus.Send(FullScreenVideoChangedEventArgs{false});
    // The end of the video announces the choice made during it, UnMuted, and not the Muted state
    // from before it.
    EXPECT_EQ(music.back(), MusicMuteState::UnMuted);
    EXPECT_TRUE(musicSettings.empty());
}

TEST_F(MuteControllerTest, RemovedHandlersAndCallbacksHearNothing) {
    auto controller = Make();
    auto token = controller->OnMusicMute.Add([this](MusicMuteState) { music.push_back(MusicMuteState::Muted); });
    EXPECT_TRUE(controller->OnMusicMute.Remove(token));
    // A token works once; removing it again reports false and changes nothing.
    EXPECT_FALSE(controller->OnMusicMute.Remove(token));
    controller->RemoveHandlers();
    // The callback added in Make is still attached, so an empty `music` shows that the toggle no
    // longer reaches the controller, not that nobody was listening.
    bus.Send(UserMuteMusicToggleEventArgs{MusicMuteState::Muted});
    EXPECT_TRUE(music.empty());
    EXPECT_TRUE(store.writes.empty());

    controller->RegisterHandlers();
    // Destroyed while its handlers are registered: the controller has to take them off the bus
    // itself, or a later event would call into a dead object.
    controller.reset();
    EXPECT_EQ(bus.HandlerCount(), 2u) << "only the test's own handlers remain";
}

}  // namespace
