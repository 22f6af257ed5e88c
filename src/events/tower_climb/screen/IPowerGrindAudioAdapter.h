/*
 * Maps moments of the climb to audio event paths, presets and delays. Callers see only the
 * interface; the adapter's constants hold the names and timings, and its private static helpers
 * group calls that belong together, such as a preset with its event. As the adapter keeps no
 * state, whether the music runs or is paused is known to the audio manager alone. The order of
 * calls therefore matters: OnPlayClicked pauses the music that a later OnLobbyEntered for a won
 * run resumes.
 */
#pragma once
// What the tower-climb event screen lets be heard: every moment goes through this interface, and
// PowerGrindAudioAdapter turns each into calls on the installed audio manager (music, lobby
// ambience and stingers). One adapter per event screen.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::PowerGrind {
// A forward declaration is enough, as the context is only passed by reference here; the source
// file includes the full type to read its fields.
struct PowerGrindViewContext;
}

namespace Brask::Tezra::Events::PowerGrind::UI {

class IPowerGrindAudioAdapter {
public:
    virtual ~IPowerGrindAudioAdapter() = default;

    // The context decides how the music begins: afresh outside a run, resumed after a won run,
    // delayed in the remaining case.
    virtual void OnLobbyEntered(const ::Brask::Tezra::PowerGrind::PowerGrindViewContext& context) = 0;
    // Pauses the music where OnBackButtonClicked stops it, so that it can be resumed after the
    // run.
    virtual void OnPlayClicked() = 0;
    virtual void OnBackButtonClicked() = 0;
    virtual void OnChapterWon() = 0;
    virtual void OnRunWon() = 0;
    virtual void OnRunLost() = 0;
    virtual void OnBossEncounter() = 0;
    virtual void OnCollectButtonClicked() = 0;
    virtual void OnRewardAddedToStash() = 0;
    virtual void OnCheckmarkLevelList() = 0;
    virtual void OnCheckmarkLevelCompleted() = 0;
    virtual void OnLevelFailed() = 0;
    // The id goes unchanged into the path built by BirdMoveStartEvent.
    virtual void OnBirdSpawn(const std::string& birdId) = 0;
};

// Reaches the manager through Audio::AudioManager::Instance() at every call; keeps no state.
class PowerGrindAudioAdapter final : public IPowerGrindAudioAdapter {
public:
    static constexpr const char* MUSIC = "Music/Mode/PowerGrind/Song_Meta";
    static constexpr const char* LOBBY_AMBIENCE = "Ambiences/PowerGrindLobby";
    static constexpr const char* LOBBY_PRESET = "PowerGrindLobby";
    static constexpr const char* STINGER_PRESET = "PowerGrindStinger";
    static constexpr const char* STINGER_CHAPTER_WON = "Music/Mode/PowerGrind/Stinger_Result_Win";
    static constexpr const char* STINGER_RUN_LOST = "Music/Mode/PowerGrind/Stinger_Result_Lose";
    static constexpr const char* STINGER_BOSS = "Music/Mode/PowerGrind/Stinger_Boss";
    static constexpr const char* ALL_ADVENTURES_COMPLETED = "Interface/PowerGrind/AllAdventuresCompleted";
    static constexpr const char* RUN_WON = "Interface/PowerGrind/WinRun";
    static constexpr const char* STASH_COLLECTED = "Interface/PowerGrind/CollectStash";
    static constexpr const char* REWARD_STASHED = "Interface/PowerGrind/RewardStashed";
    static constexpr const char* CHECKMARK_LEVEL_LIST = "Interface/PowerGrind/CheckmarkLevelList";
    static constexpr const char* CHECKMARK_LEVEL_COMPLETED = "Interface/PowerGrind/CheckmarkLevelCompleted";
    static constexpr const char* RUN_FAILED = "Interface/PowerGrind/FailRun";
    static constexpr const char* BIRD_SPAWN = "Interface/PowerGrind/BirdSpawn";
    // Seconds after a lost run (or a won chapter) before the music starts again.
    static constexpr float MUSIC_RESTART_DELAY = 2.8f;
    // Seconds, handed to the manager together with the event, so the caller reports the moment at
    // once and does no waiting.
    static constexpr float CHECKMARK_LEVEL_LIST_DELAY = 1.0f;
    static constexpr float CHECKMARK_LEVEL_COMPLETED_DELAY = 0.5f;

    // "Animations/" + birdId + "/MoveStart".
    static std::string BirdMoveStartEvent(const std::string& birdId);

    void OnLobbyEntered(const ::Brask::Tezra::PowerGrind::PowerGrindViewContext& context) override;
    void OnPlayClicked() override;
    void OnBackButtonClicked() override;
    void OnChapterWon() override;
    void OnRunWon() override;
    void OnRunLost() override;
    void OnBossEncounter() override;
    void OnCollectButtonClicked() override;
    void OnRewardAddedToStash() override;
    void OnCheckmarkLevelList() override;
    void OnCheckmarkLevelCompleted() override;
    void OnLevelFailed() override;
    void OnBirdSpawn(const std::string& birdId) override;

private:
    // Start and stop are a pair: the preset added by the first stays until the second removes it.
    static void StartMenuAudio();
    static void StopMenuAudio();
    static void StartMusic();
    static void StartMusicDelayed(float delay);
    static void StopMusic();
    static void PauseMusic();
    static void ResumeMusic();
    static void PlayStinger(const char* path);
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI
