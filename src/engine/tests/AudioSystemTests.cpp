/*
 * Checks how posted audio events are played and counted, how presets and filter parameters behave,
 * and how sound banks are parsed. The audio state is static, so the fixture resets it on both
 * sides of a test and installs a small bank of its own. Tests move time by setting the audio
 * clock, which makes play lengths and ramps exact without waiting. The bank tests need no fixture;
 * the one that loads the shipped bank resets the shared state itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>

#include "engine/audio/AudioComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/tests/EngineTestSupport.h"
#include "runtime/Exception.h"

namespace {

using Engine::AudioAction;
using Engine::AudioSystem;

class AudioSystemTest : public EngineTests::EngineTest {
protected:
    AudioSystemTest() {
        // Must come first: Reset also switches recording off, so it would undo the call below.
        AudioSystem::Reset();
        AudioSystem::RecordPostings(true);
        // An event's number is its length on the audio clock. Short ends 1.0 after it starts,
        // while Loop with 0 has no end and plays until it is stopped.
        AudioSystem::SetSoundBank(Engine::SoundBank::Parse(
            R"({"events": {"Short": 1.0, "Loop": 0}, "presets": ["MuteSfx"], "components": ["AudioManager_Master_Music_Meta"]})"));
        AudioSystem::SetAudioClock(10.0);
    }
    ~AudioSystemTest() override { AudioSystem::Reset(); }
};

TEST_F(AudioSystemTest, NamedEventsPlayForTheirLengthAndUnknownOnesPlayNothing) {
    Engine::GameObject* on = Make("On");
    AudioSystem::Post("Short", AudioAction::Play, std::nullopt, on);
    AudioSystem::Post("Loop", AudioAction::Play, std::nullopt, on);
    AudioSystem::Post("Unknown", AudioAction::Play, std::nullopt, on);
    // All three postings are recorded, though the unknown name starts no instance.
    EXPECT_EQ(AudioSystem::Postings().size(), 3U);
    EXPECT_EQ(AudioSystem::PlayingCount("Unknown"), 0);
    EXPECT_TRUE(AudioSystem::IsPlayingOn(on));

    // A paused instance holds its place; unpaused it has its remaining time.
    AudioSystem::SetAudioClock(10.5);
    AudioSystem::Post("Short", AudioAction::Pause, std::nullopt, on);
    // Short began at 10.0 and was paused at 10.5, so 0.5 of its length is left. The jump to 20.0
    // uses up none of it.
    AudioSystem::SetAudioClock(20.0);
    EXPECT_EQ(AudioSystem::PlayingCount("Short"), 1);
    AudioSystem::Post("Short", AudioAction::Unpause, std::nullopt, on);
    // Unpaused at 20.0 with 0.5 left, Short ends at 20.5: it still counts at 20.4 and is gone at
    // 20.6.
    AudioSystem::SetAudioClock(20.4);
    EXPECT_EQ(AudioSystem::PlayingCount("Short"), 1);
    AudioSystem::SetAudioClock(20.6);
    EXPECT_EQ(AudioSystem::PlayingCount("Short"), 0);
    EXPECT_EQ(AudioSystem::PlayingCount("Loop"), 1);

    // Stop ends the name on that object only; stop-all ends it everywhere.
    Engine::GameObject* other = Make("Other");
    AudioSystem::Post("Loop", AudioAction::Play, std::nullopt, other);
    AudioSystem::Post("Loop", AudioAction::Stop, std::nullopt, on);
    // The instance left is the one on the other object. Short has run out by now, so nothing plays
    // on the first one.
    EXPECT_EQ(AudioSystem::PlayingCount("Loop"), 1);
    EXPECT_FALSE(AudioSystem::IsPlayingOn(on));
    // Posted on an object that plays nothing, yet it ends the instance on the other one.
    AudioSystem::Post("Loop", AudioAction::StopAll, std::nullopt, on);
    EXPECT_EQ(AudioSystem::PlayingCount("Loop"), 0);
}

// A client keeps no record of what it posts (it posts music volumes every frame for as long as it
// runs); the record is the tests', kept only while switched on, and what it posts plays alike.
TEST_F(AudioSystemTest, PostingsAreRecordedOnlyWhileRecordingIsOn) {
    Engine::GameObject* on = Make("On");
    // Undoes the fixture's switch to recording, which gives the state a client starts in.
    AudioSystem::Reset();
    EXPECT_FALSE(AudioSystem::IsRecordingPostings()) << "a client starts without the record";
    AudioSystem::SetSoundBank(Engine::SoundBank::Parse(R"({"events": {"Loop": 0}})"));
    for (int i = 0; i < 100; ++i) AudioSystem::Post("Loop", AudioAction::SetVolume, 0.5f, on);
    AudioSystem::Post("Loop", AudioAction::Play, std::nullopt, on);
    EXPECT_TRUE(AudioSystem::Postings().empty());
    EXPECT_EQ(AudioSystem::PlayingCount("Loop"), 1) << "unrecorded postings still play";

    AudioSystem::RecordPostings(true);
    AudioSystem::Post("Loop", AudioAction::Stop, std::nullopt, on);
    // The record starts at the switch, so the 101 earlier postings are missing and the stop is its
    // first entry.
    ASSERT_EQ(AudioSystem::Postings().size(), 1U);
    EXPECT_EQ(AudioSystem::Postings()[0].action, AudioAction::Stop);
    EXPECT_EQ(AudioSystem::PlayingCount("Loop"), 0);
    AudioSystem::RecordPostings(false);
    EXPECT_TRUE(AudioSystem::Postings().empty()) << "switching the record off drops it";
    AudioSystem::RecordPostings(true);
    AudioSystem::Reset();
    EXPECT_FALSE(AudioSystem::IsRecordingPostings());
}

TEST_F(AudioSystemTest, OnlyPresetsOfTheBankCanBeAdded) {
    EXPECT_FALSE(AudioSystem::AddPreset("Unknown"));
    EXPECT_TRUE(AudioSystem::AddPreset("MuteSfx"));
    // Adding an active preset again succeeds but does not stack, so a single removal ends it.
    EXPECT_TRUE(AudioSystem::AddPreset("MuteSfx"));
    EXPECT_TRUE(AudioSystem::HasPreset("MuteSfx"));
    EXPECT_EQ(AudioSystem::Presets().size(), 1U);
    EXPECT_TRUE(AudioSystem::RemovePreset("MuteSfx"));
    EXPECT_FALSE(AudioSystem::HasPreset("MuteSfx"));
    EXPECT_FALSE(AudioSystem::RemovePreset("MuteSfx"));
}

TEST_F(AudioSystemTest, FilterParametersRampAlongTheirCurveOnTheAudioClock) {
    auto* filter = MakeWith<Engine::AudioLowPassFilter>("Filters");
    filter->SetParameter("CutoffFrequency", 1000.0f, 0.0f, 1.0f);
    EXPECT_EQ(filter->Parameter("CutoffFrequency"), 1000.0f);
    // Ramps from the current 1000 over 0.4 of clock time, from 10.0 to 10.4, with 0.5 as the
    // curve's exponent. A quarter of the way the curve gives 0.5, hence 1000 + 0.5 * 1000 = 1500,
    // where a straight line would give 1250.
    filter->SetParameter("CutoffFrequency", 2000.0f, 0.4f, 0.5f);
    AudioSystem::SetAudioClock(10.1);  // a quarter of the way: 0.25 ^ 0.5 = 0.5
    EXPECT_NEAR(filter->Parameter("CutoffFrequency"), 1500.0f, 0.5f);
    // Past the end of the ramp the value stays at the target.
    AudioSystem::SetAudioClock(10.5);
    EXPECT_EQ(filter->Parameter("CutoffFrequency"), 2000.0f);
}

TEST_F(AudioSystemTest, ASourcesBlockPassesThroughItsEnabledSampleFilters) {
    struct Doubler final : Engine::AudioSampleFilter {
        void OnAudioFilterRead(std::span<float> data, int32_t) override {
            for (float& sample : data) sample *= 2.0f;
        }
    };
    Engine::GameObject* object = Make("Source");
    auto* source = object->AddComponent<Engine::AudioSource>();
    object->AddComponent<Doubler>();
    // If this disabled filter ran as well, the samples would come out four times as large instead
    // of twice.
    object->AddComponent<Doubler>()->SetEnabled(false);
    std::array<float, 4> block{1.0f, 2.0f, 3.0f, 4.0f};
    source->ProcessBlock(block, 2);
    EXPECT_EQ(block, (std::array<float, 4>{2.0f, 4.0f, 6.0f, 8.0f}));
}

TEST(SoundBank, MalformedBanksAreRefusedWithAFormatError) {
    for (const char* text : {"", "[]", R"({"events": []})", R"({"events": {"A": "long"}})", R"({"presets": "MuteSfx"})",
                             R"({"components": [1]})"}) {
        EXPECT_THROW(Engine::SoundBank::Parse(text), Runtime::FormatException) << text;
    }
    // An object with no sections is a valid bank, so a missing section is not an error, while one
    // of the wrong shape is.
    EXPECT_TRUE(Engine::SoundBank::Parse("{}").events.empty());
}

TEST(SoundBank, TheShippedBankNamesTheEventsPresetsAndComponentsOfTheGamesAudio) {
    EngineTests::LogCapture log;
    Engine::AudioSystem::Reset();
    ASSERT_TRUE(Engine::AudioSystem::LoadSoundBank("Audio/SoundBank"));
    const Engine::SoundBank& bank = Engine::AudioSystem::Bank();
    for (const char* name : {"Birds/Purple/Dive_Down", "Slingshot/Stretch", "Menu/ButtonClick", "Dummy"}) {
        EXPECT_TRUE(bank.events.contains(name)) << name;
    }
    for (const char* name : {"MuteMusic", "MuteSfx", "RezidEdUrereru"})
        EXPECT_TRUE(bank.presets.contains(name)) << name;
    EXPECT_TRUE(bank.components.contains("AudioManager_Master_Music_Meta"));
    // No fixture cleans up here, so the loaded bank is dropped by hand before other tests run.
    Engine::AudioSystem::Reset();
}

}  // namespace
