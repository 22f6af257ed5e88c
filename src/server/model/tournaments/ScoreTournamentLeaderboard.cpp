/*
 * Computes the values that board entries derive from their optional members, so callers get plain
 * values without testing the optionals themselves. Nothing is cached; a later change to an entry
 * shows in the next call.
 */
#include "server/model/tournaments/ScoreTournamentLeaderboard.h"

namespace Brask::Tezra::GameServer::Common::Models::Tournaments {

namespace {

// The id is itself optional, so both levels are tested before the dereference.
std::string PlayerIdOf(const std::optional<Players::PublicPlayer>& player) {
    return player && player->PlayerId ? *player->PlayerId : std::string();
}

}  // namespace

std::string ScoreTournamentEntry::PlayerId() const { return PlayerIdOf(Player); }

int32_t ScoreTournamentEntry::PlayerPosition() const { return Attempt ? Attempt->PlayerPosition : 0; }

int32_t ScoreTournamentEntry::PlayerScore() const { return Attempt ? Attempt->PlayerScore : 0; }

Rewards::Reward ScoreTournamentEntry::Reward() const {
    Rewards::Reward reward;
    reward.Type = Rewards::RewardType::EaglePoint;
    reward.Quantity = Attempt ? Attempt->RewardableXp : 0;
    return reward;
}

int32_t LocalScoreTournamentEntry::PlayerPosition() const { return Attempt ? Attempt->PlayerPosition : 0; }

int32_t LocalScoreTournamentEntry::PlayerScore() const { return Attempt ? Attempt->PlayerScore : 0; }

// An attempt with PlayerScore 50 but no reward of its own still gives a default Reward.
Rewards::Reward LocalScoreTournamentEntry::Reward() const {
    return Attempt && Attempt->Reward ? *Attempt->Reward : Rewards::Reward();
}

std::string ScoreTournamentSeasonEntry::PlayerId() const { return PlayerIdOf(Player); }

}  // namespace Brask::Tezra::GameServer::Common::Models::Tournaments
