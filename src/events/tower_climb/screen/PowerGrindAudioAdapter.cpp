/*
 * Carries out each screen moment as a short sequence of posts to the audio manager. Single sounds
 * are posted directly, while lobby ambience, music and stingers go through the helpers at the end,
 * which keep presets and stop-before-start in order. Nothing is remembered between calls, so pause
 * and resume rely on the manager's own handling of the same music event.
 */
#include "events/tower_climb/screen/IPowerGrindAudioAdapter.h"

#include "bootstrap/ports/audio/AudioManager.h"
#include "costumes/ports/events/PowerGrindViewContext.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

namespace {

// Asked anew for every post, so no pointer is held between calls. An audio manager must be
// installed before any handler runs, because the result is dereferenced here.
Audio::AudioManager& Manager() { return *Audio::AudioManager::Instance(); }

}  // namespace

std::string PowerGrindAudioAdapter::BirdMoveStartEvent(const std::string& birdId) {
    return "Animations/" + birdId + "/MoveStart";
}

void PowerGrindAudioAdapter::OnLobbyEntered(const ::Brask::Tezra::PowerGrind::PowerGrindViewContext& context) {
    StartMenuAudio();
    // Outside a run the music starts from scratch. After a won run the music paused by
    // OnPlayClicked goes on. In a run that was not won it starts again 2.8 seconds later.
    if (!context.IsInRun) {
        StartMusic();
    } else if (context.HasWonRun) {
        ResumeMusic();
    } else {
        StartMusicDelayed(MUSIC_RESTART_DELAY);
    }
}

void PowerGrindAudioAdapter::OnPlayClicked() {
    // Paused, not stopped, because ResumeMusic needs the event still present when the player comes
    // back from a won run.
    PauseMusic();
    StopMenuAudio();
}

void PowerGrindAudioAdapter::OnBackButtonClicked() {
    StopMusic();
    StopMenuAudio();
}

void PowerGrindAudioAdapter::OnChapterWon() {
    // The running music is stopped at once and only its restart is delayed, which leaves 2.8
    // seconds to the stinger and the completion sound.
    StartMusicDelayed(MUSIC_RESTART_DELAY);
    PlayStinger(STINGER_CHAPTER_WON);
    Manager().PostEvent(ALL_ADVENTURES_COMPLETED);
}

void PowerGrindAudioAdapter::OnRunWon() { Manager().PostEvent(RUN_WON); }

void PowerGrindAudioAdapter::OnRunLost() { PlayStinger(STINGER_RUN_LOST); }

void PowerGrindAudioAdapter::OnBossEncounter() { PlayStinger(STINGER_BOSS); }

void PowerGrindAudioAdapter::OnCollectButtonClicked() { Manager().PostEvent(STASH_COLLECTED); }

void PowerGrindAudioAdapter::OnRewardAddedToStash() { Manager().PostEvent(REWARD_STASHED); }

void PowerGrindAudioAdapter::OnCheckmarkLevelList() {
    Manager().PostEvent(CHECKMARK_LEVEL_LIST, Audio::Delay(CHECKMARK_LEVEL_LIST_DELAY));
}

void PowerGrindAudioAdapter::OnCheckmarkLevelCompleted() {
    Manager().PostEvent(CHECKMARK_LEVEL_COMPLETED, Audio::Delay(CHECKMARK_LEVEL_COMPLETED_DELAY));
}

void PowerGrindAudioAdapter::OnLevelFailed() { Manager().PostEvent(RUN_FAILED); }

void PowerGrindAudioAdapter::OnBirdSpawn(const std::string& birdId) {
    // Two sounds per spawn: a common one and the bird's own, whose path for an id "X" is
    // "Animations/X/MoveStart".
    Manager().PostEvent(BIRD_SPAWN);
    Manager().PostEvent(BirdMoveStartEvent(birdId));
}

void PowerGrindAudioAdapter::StartMenuAudio() {
    Manager().AddPreset(LOBBY_PRESET, 0.0f);
    Manager().PostEvent(LOBBY_AMBIENCE);
}

void PowerGrindAudioAdapter::StopMenuAudio() {
    // Undoes StartMenuAudio in reverse order: the ambience is stopped first, then its preset is
    // taken away.
    Manager().PostEvent(LOBBY_AMBIENCE, Audio::AudioEventAction::Stop, nullptr);
    Manager().RemovePreset(LOBBY_PRESET);
}

void PowerGrindAudioAdapter::StartMusic() {
    // Stopping first keeps a second copy from being layered over music that is already playing
    // when the lobby is entered again.
    Manager().PostEvent(MUSIC, Audio::AudioEventAction::Stop, nullptr);
    Manager().PostEvent(MUSIC);
}

void PowerGrindAudioAdapter::StartMusicDelayed(float delay) {
    // The stop carries no delay, so there is silence from the music until the delayed start.
    Manager().PostEvent(MUSIC, Audio::AudioEventAction::Stop, nullptr);
    Manager().PostEvent(MUSIC, Audio::Delay(delay));
}

void PowerGrindAudioAdapter::StopMusic() { Manager().PostEvent(MUSIC, Audio::AudioEventAction::Stop, nullptr); }

void PowerGrindAudioAdapter::PauseMusic() { Manager().PostEvent(MUSIC, Audio::AudioEventAction::Pause, nullptr); }

void PowerGrindAudioAdapter::ResumeMusic() { Manager().PostEvent(MUSIC, Audio::AudioEventAction::Resume, nullptr); }

void PowerGrindAudioAdapter::PlayStinger(const char* path) {
    Manager().AddPreset(STINGER_PRESET, 0.0f);
    Manager().PostEvent(path);
    Manager().RemovePreset(STINGER_PRESET);
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI
