/*
 * Gives features narrow views of the player's state, so they need not handle the whole player
 * data. The level, streak and mute views ask their provider for the progress record on each call
 * and work on it directly, so writes through one view are visible through the others that share
 * that record. The bird view looks cards up through a callback instead. Changes stay in memory
 * here: no method saves, and only the mute controller announces what it did.
 */
#include "player/controller/PlayerStateViews.h"

#include <algorithm>

#include "bootstrap/ports/gamestates/EventManager.h"

namespace Brask::Tezra::Player {

bool PlayerLevelProgress::HasCompletedLevel(const std::string& levelId) {
    return m_provider->GetProgress()->HasCompletedLevel(levelId);
}
int32_t PlayerLevelProgress::NumberOfTimesLevelFailed(const std::string& levelId) {
    return m_provider->GetProgress()->NumberOfTimesLevelFailed(levelId);
}
int32_t PlayerLevelProgress::GetLevelPlayerIsAt() { return m_provider->GetProgress()->LevelPlayerIsAt(); }

int32_t PlayerSagaWinningStreakProvider::SagaWinningStreak() { return m_provider->GetProgress()->SagaWinningStreak; }
void PlayerSagaWinningStreakProvider::SetSagaWinningStreak(int32_t value) {
    m_provider->GetProgress()->SagaWinningStreak = value;
}
Runtime::DateTime PlayerSagaWinningStreakProvider::TimeForNextSagaWinningStreakReset() {
    return m_provider->GetProgress()->TimeForNextSagaWinningStreakReset;
}
void PlayerSagaWinningStreakProvider::SetTimeForNextSagaWinningStreakReset(const Runtime::DateTime& value) {
    m_provider->GetProgress()->TimeForNextSagaWinningStreakReset = value;
}
int32_t PlayerSagaWinningStreakProvider::GetLastLevelUnlocked() {
    return m_provider->GetProgress()->LastLevelUnlocked();
}
int32_t PlayerSagaWinningStreakProvider::GetLevelPlayerIsAt() { return m_provider->GetProgress()->LevelPlayerIsAt(); }
bool PlayerSagaWinningStreakProvider::HasCompletedLevel(const std::string& levelId) {
    return m_provider->GetProgress()->HasCompletedLevel(levelId);
}
int32_t PlayerSagaWinningStreakProvider::NumberOfTimesLevelCompleted(const std::string& levelId) {
    return m_provider->GetProgress()->NumberOfTimesLevelCompleted(levelId);
}
bool PlayerSagaWinningStreakProvider::HasSeenBoosterAnnouncement(const std::string& booster) {
    const auto& seen = m_provider->GetProgress()->SeenBoosters;
    return std::find(seen.begin(), seen.end(), booster) != seen.end();
}
// Appends without looking for an earlier entry; a duplicate lengthens the list but does not change
// what HasSeenBoosterAnnouncement answers.
void PlayerSagaWinningStreakProvider::NotifyHasSeenBoosterAnnouncement(const std::string& booster) {
    m_provider->GetProgress()->SeenBoosters.push_back(booster);
}

// A bird counts as unlocked when its card is in the collection. A missing callback or a null
// collection gives false.
bool PlayerUnlockedBirds::UnlockedBird(const std::string& birdId) {
    auto cards = m_cards ? m_cards() : nullptr;
    return cards && cards->GetCard(birdId) != nullptr;
}

namespace MuteController {

// Muting someone already on the list returns early, so neither a second entry nor a second event
// appears. The list is updated before the event, so listeners can already query the new state.
void PlayerMuteController::MutePlayer(const std::string& playerId, const std::string& clanId,
                                      const std::string& message) {
    auto& muted = m_provider->GetProgress()->MutedPlayers;
    if (std::find(muted.begin(), muted.end(), playerId) != muted.end()) return;
    muted.push_back(playerId);
    m_eventManager->Send(PlayerMuteEventArgs(playerId, true, message, clanId));
}

// Removes every matching entry and sends the event even if the player was not muted. Message and
// clan id are empty in that event.
void PlayerMuteController::UnmutePlayer(const std::string& playerId) {
    auto& muted = m_provider->GetProgress()->MutedPlayers;
    muted.erase(std::remove(muted.begin(), muted.end(), playerId), muted.end());
    m_eventManager->Send(PlayerMuteEventArgs(playerId, false, std::string(), std::string()));
}

bool PlayerMuteController::IsPlayerMuted(const std::string& playerId) {
    const auto& muted = m_provider->GetProgress()->MutedPlayers;
    return std::find(muted.begin(), muted.end(), playerId) != muted.end();
}

}  // namespace MuteController

}  // namespace Brask::Tezra::Player
