/*
 * Drives AudioAnalytics with a hand-set audio clock and checks the records it sends over the event
 * bus. The fixture puts the bus and mute states into the service locator, then creates the
 * component and collects each session event's parameters in order. RunTo sets the clock before
 * every loop step, so the tests can name the exact step on which a record is due. A device status
 * is registered only by the tests that need one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "audio/analytics/AudioAnalytics.h"
#include "audio/events/AudioEvents.h"
#include "audio/tests/AudioTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/events/EventManager.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Engine::AudioSystem;

// Both start unmuted; the component holds this same object through the locator, so a test can
// change a flag after set-up.
class MuteStates final : public IAudioStartupState {
public:
    bool music = false, sfx = false;
    bool HeadphonesConnected() const override { return true; }
    bool MusicMuted() const override { return music; }
    bool SfxMuted() const override { return sfx; }
};

class Device final : public IDeviceAudioStatus {
public:
    int32_t volume = 100;
    bool fails = false;
    int32_t MediaVolume() override {
        // AFailingDeviceIsLoggedAndTheDefaultsHold matches this text, so change both together.
        if (fails) throw std::runtime_error("no audio service");
        return volume;
    }
    bool IsWiredHeadsetOn() override { return false; }
};

// Steps of 0.125 s of audio clock, one per frame (exact in binary, so no step falls short).
class AudioAnalyticsTest : public AudioTest {
protected:
    AudioAnalyticsTest() {
        // The analytics state is static, so it is cleared here and again in the destructor to keep
        // one test's context out of the next.
        AudioAnalytics::ResetSharedState();
        ::ServiceLocator<GameStates::EventManager>::SetService(bus);
        ::ServiceLocator<IAudioStartupState>::SetService(mutes);
        // The handler captures the fixture, so the bus must not send after the fixture is gone;
        // the destructor takes it out of the locator.
        bus->RegisterHandler<AudioSessionEventArgs>(std::function<void(const AudioSessionEventArgs&)>(
            [this](const AudioSessionEventArgs& e) { records.push_back(e.Parameters()); }));
        // The clock belongs to the engine and may still hold the last test's time, so it is reset
        // before the component exists.
        AudioSystem::SetAudioClock(0.0);
        MakeWith<AudioAnalytics>("AudioAnalytics");
        loop.Step(kFrame);
    }
    ~AudioAnalyticsTest() override {
        ::ServiceLocator<GameStates::EventManager>::SetService(nullptr);
        ::ServiceLocator<IAudioStartupState>::SetService(nullptr);
        ::ServiceLocator<IDeviceAudioStatus>::SetService(nullptr);
        AudioAnalytics::ResetSharedState();
    }

    // Runs the audio clock on to `seconds`.
    void RunTo(double seconds) {
        // The margin is half a step, so the loop ends on the step nearest the target: from 59.875,
        // RunTo(60.0) takes exactly one step. A time already reached takes none.
        while (clock + 0.0625 < seconds) {
            clock += 0.125;
            AudioSystem::SetAudioClock(clock);
            loop.Step(kFrame);
        }
    }
    // A missing record or key throws and fails the test; the value itself must be present.
    std::string Value(size_t record, const std::string& key) const { return *records.at(record).at(key); }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<MuteStates> mutes = std::make_shared<MuteStates>();
    std::vector<Analytics::AnalyticsFields> records;
    double clock = 0.0;
};

TEST_F(AudioAnalyticsTest, TheFirstSessionGoesOutAtSixtySecondsWithItsSeventeenKeys) {
    mutes->music = true;
    RunTo(59.875);
    EXPECT_TRUE(records.empty());
    RunTo(60.0);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].size(), 17U);
    EXPECT_EQ(records[0].begin()->first, "avg_ambient_volume");
    EXPECT_EQ(Value(0, "version"), "v2.1.0");
    EXPECT_EQ(Value(0, "avg_music_volume"), "0");
    EXPECT_EQ(Value(0, "avg_sfx_volume"), "100");
    EXPECT_EQ(Value(0, "avg_ambient_volume"), "100");
    EXPECT_EQ(Value(0, "avg_device_media_volume"), "100");
    // The first 10 s are warm-up and are not counted: 60 - 10 = 50.
    EXPECT_EQ(Value(0, "session_time"), "50");
    EXPECT_EQ(Value(0, "muted_music_time"), "50");
    EXPECT_EQ(Value(0, "audio_active_time"), "50");
    EXPECT_EQ(Value(0, "game_context"), "menu");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0U);
    // Then every 600 s; the session time is never reset.
    RunTo(659.875);
    EXPECT_EQ(records.size(), 1U);
    RunTo(660.0);
    ASSERT_EQ(records.size(), 2U);
    // The session time runs on, 660 - 10 = 650, while the measured time covers only the span since
    // the last record, 660 - 60 = 600.
    EXPECT_EQ(Value(1, "session_time"), "650");
    EXPECT_EQ(Value(1, "audio_measured_time"), "600");
}

TEST_F(AudioAnalyticsTest, AContextChangeFlushesTheContextLeftOnceTheWarmUpIsOver) {
    RunTo(5.0);
    AudioAnalytics::AnnounceGameContextChange("Run");
    // The repeated announcement must not produce a record of its own.
    AudioAnalytics::AnnounceGameContextChange("Run");
    RunTo(10.0);
    // The warm-up still holds at exactly 10.0; the change made at 5.0 is sent on the next step.
    EXPECT_TRUE(records.empty());
    RunTo(10.125);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(Value(0, "game_context"), "menu");
    // Two changes within one step: only the last pair is seen.
    AudioAnalytics::AnnounceGameContextChange("Menu");
    AudioAnalytics::AnnounceGameContextChange("Shop");
    RunTo(20.0);
    ASSERT_EQ(records.size(), 2U);
    // Menu to Shop is the pair seen, so the context left is Menu. The step from Run to Menu gives
    // no record, hence two records and not three.
    EXPECT_EQ(Value(1, "game_context"), "Menu");
}

TEST_F(AudioAnalyticsTest, ADeviceAtZeroVolumeCountsAsMuted) {
    auto device = std::make_shared<Device>();
    device->volume = 0;
    ::ServiceLocator<IDeviceAudioStatus>::SetService(device);
    RunTo(60.0);
    ASSERT_EQ(records.size(), 1U);
    // All 50 counted seconds go to hardware mute and none to active time, though neither mute flag
    // is set.
    EXPECT_EQ(Value(0, "muted_hardware_time"), "50");
    EXPECT_EQ(Value(0, "audio_active_time"), "0");
    EXPECT_EQ(Value(0, "avg_device_media_volume"), "0");
}

TEST_F(AudioAnalyticsTest, AFailingDeviceIsLoggedAndTheDefaultsHold) {
    auto device = std::make_shared<Device>();
    device->fails = true;
    ::ServiceLocator<IDeviceAudioStatus>::SetService(device);
    // Must be in place before the clock runs, because the errors are logged during the steps.
    TestSupport::ExpectLoggedErrors expected("no audio service");
    RunTo(60.0);
    ASSERT_EQ(records.size(), 1U);
    // A failed reading leaves the volume at 100, so the whole time counts as active and none as
    // muted.
    EXPECT_EQ(Value(0, "avg_device_media_volume"), "100");
    EXPECT_EQ(Value(0, "muted_hardware_time"), "0");
    EXPECT_EQ(Value(0, "audio_active_time"), "50");
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
