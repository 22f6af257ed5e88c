/*
 * Checks which audio calls PowerGrindAudioAdapter makes for each moment of the screen, and in
 * which order. The fixture installs a recording AudioManager as the global instance; the adapter's
 * calls arrive there and are stored as short strings. Each test triggers the adapter, takes the
 * record and compares it with a full expected list, so an extra, missing or reordered call fails.
 * Taking the record also empties it, which lets one test check several moments in turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bootstrap/ports/audio/AudioManager.h"
#include "costumes/ports/events/PowerGrindViewContext.h"
#include "engine/tests/EngineTestSupport.h"
#include "events/tower_climb/screen/IPowerGrindAudioAdapter.h"

namespace Brask::Tezra::Events::PowerGrind::UI {
namespace {

// Records every call as one line: "preset+ X", "preset- X", "post X", "post X @1.5", "stop X", ...
class PowerGrindAudioAdapterTestsManager final : public Audio::AudioManager {
public:
    // Not recorded, so these tests neither require nor forbid such calls.
    void AddAssetToAudioHierarchy(Engine::GameObject*, const std::string&) override {}
    void RemovePreset(const std::string& presetName) override { calls.push_back("preset- " + presetName); }
    // The expected strings carry no duration, so the suffix makes any preset added with a nonzero
    // duration fail the comparison.
    void AddPreset(const std::string& presetName, float duration) override {
        calls.push_back("preset+ " + presetName + (duration == 0.0f ? "" : " bad duration"));
    }
    void Post(Audio::EventName eventName, Audio::AudioEventAction action, Audio::EventParameter,
              Engine::GameObject* object, Audio::PlayOffScreen, Audio::Delay delay) override {
        if (action == Audio::AudioEventAction::Play && object == nullptr) {
            // The delay is cut to three characters: 2.8 becomes "2.800000" and then "2.8". This
            // suits delays below 10 with one decimal. A delay of zero or less is left out.
            calls.push_back("post " + eventName.Str() +
                            (delay.seconds <= 0.0f ? "" : " @" + std::to_string(delay.seconds).substr(0, 3)));
            return;
        }
        // A Play call on an object also ends up here and is recorded as "other X on an object", so
        // it cannot pass for a plain post. Delays of these actions are not recorded.
        const char* name = action == Audio::AudioEventAction::Stop     ? "stop "
                           : action == Audio::AudioEventAction::Pause  ? "pause "
                           : action == Audio::AudioEventAction::Resume ? "resume "
                                                                       : "other ";
        calls.push_back(name + eventName.Str() + (object == nullptr ? "" : " on an object"));
    }

    std::vector<std::string> calls;
};

class PowerGrindAudioAdapterTest : public EngineTests::EngineTest {
protected:
    PowerGrindAudioAdapterTest() {
        manager = MakeWith<PowerGrindAudioAdapterTestsManager>("AudioManager");
        Audio::AudioManager::SetInstance(manager);
    }
    // Clears the global instance so that nothing run later reaches this test's manager.
    ~PowerGrindAudioAdapterTest() override { Audio::AudioManager::SetInstance(nullptr); }

    // Returns the calls made since the last Take and leaves the record empty.
    std::vector<std::string> Take() { return std::exchange(manager->calls, {}); }

    PowerGrindAudioAdapterTestsManager* manager = nullptr;
    PowerGrindAudioAdapter adapter;
};

const std::string kPowerGrindAudioAdapterTestsMusic = "Music/Mode/PowerGrind/Song_Meta";
const std::string kPowerGrindAudioAdapterTestsLobby = "Ambiences/PowerGrindLobby";

// The rows cover a fresh entry, a return from a won run and a return from a lost one. The music
// restarts, resumes, or restarts after 2.8 seconds, which leaves time for the losing stinger.
TEST_F(PowerGrindAudioAdapterTest, EnteringRestartsResumesOrDelaysTheMusicByHowTheScreenOpened) {
    struct Case {
        ::Brask::Tezra::PowerGrind::PowerGrindViewContext context;
        std::vector<std::string> music;
    };
    const std::vector<Case> cases = {
        {{false, false, {}},
         {"stop " + kPowerGrindAudioAdapterTestsMusic, "post " + kPowerGrindAudioAdapterTestsMusic}},
        {{true, true, {}}, {"resume " + kPowerGrindAudioAdapterTestsMusic}},
        {{true, false, {}},
         {"stop " + kPowerGrindAudioAdapterTestsMusic, "post " + kPowerGrindAudioAdapterTestsMusic + " @2.8"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        adapter.OnLobbyEntered(cases[i].context);
        // The lobby preset and ambience come first in each row; only the music calls after them
        // differ. The row index is printed on failure.
        std::vector<std::string> expected = {"preset+ PowerGrindLobby", "post " + kPowerGrindAudioAdapterTestsLobby};
        expected.insert(expected.end(), cases[i].music.begin(), cases[i].music.end());
        EXPECT_EQ(Take(), expected) << i;
    }
}

// Play only pauses the music, which is what allows the resume after a won run. Going back stops
// it. The lobby ambience and its preset end the same way in both cases.
TEST_F(PowerGrindAudioAdapterTest, LeavingPausesOrStopsTheMusicAndEndsTheLobby) {
    adapter.OnPlayClicked();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"pause " + kPowerGrindAudioAdapterTestsMusic,
                                        "stop " + kPowerGrindAudioAdapterTestsLobby, "preset- PowerGrindLobby"}));
    adapter.OnBackButtonClicked();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"stop " + kPowerGrindAudioAdapterTestsMusic,
                                        "stop " + kPowerGrindAudioAdapterTestsLobby, "preset- PowerGrindLobby"}));
}

// The stinger's preset is added just before the post and removed right after it, so the order of
// the three calls matters. A chapter win also stops the music and posts it again with a delay,
// ahead of the stinger.
TEST_F(PowerGrindAudioAdapterTest, EachStingerIsWrappedInItsPresetAndTheChapterWinRestartsTheMusicLater) {
    adapter.OnChapterWon();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{
                  "stop " + kPowerGrindAudioAdapterTestsMusic, "post " + kPowerGrindAudioAdapterTestsMusic + " @2.8",
                  "preset+ PowerGrindStinger", "post Music/Mode/PowerGrind/Stinger_Result_Win",
                  "preset- PowerGrindStinger", "post Interface/PowerGrind/AllAdventuresCompleted"}));
    adapter.OnRunLost();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"preset+ PowerGrindStinger", "post Music/Mode/PowerGrind/Stinger_Result_Lose",
                                        "preset- PowerGrindStinger"}));
    adapter.OnBossEncounter();
    EXPECT_EQ(Take(), (std::vector<std::string>{"preset+ PowerGrindStinger", "post Music/Mode/PowerGrind/Stinger_Boss",
                                                "preset- PowerGrindStinger"}));
}

// All moments run before a single Take, so the expected list follows the order of the calls. Only
// the two checkmark sounds are delayed, by 1.0 and 0.5 seconds. OnBirdSpawn posts twice, the
// second time with the bird's name in the event path.
TEST_F(PowerGrindAudioAdapterTest, TheScreensMomentsPostTheirEventsAtOnceOrAfterTheirDelay) {
    adapter.OnRunWon();
    adapter.OnCollectButtonClicked();
    adapter.OnRewardAddedToStash();
    adapter.OnCheckmarkLevelList();
    adapter.OnCheckmarkLevelCompleted();
    adapter.OnLevelFailed();
    adapter.OnBirdSpawn("DarEzid");
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "post Interface/PowerGrind/WinRun",
                          "post Interface/PowerGrind/CollectStash",
                          "post Interface/PowerGrind/RewardStashed",
                          "post Interface/PowerGrind/CheckmarkLevelList @1.0",
                          "post Interface/PowerGrind/CheckmarkLevelCompleted @0.5",
                          "post Interface/PowerGrind/FailRun",
                          "post Interface/PowerGrind/BirdSpawn",
                          "post Animations/DarEzid/MoveStart",
                      }));
}

}  // namespace
}  // namespace Brask::Tezra::Events::PowerGrind::UI
