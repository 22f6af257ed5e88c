#pragma once
// The event arguments that the clan flows and their listeners (analytics, the join-clan feat,
// the backend player record) exchange on the game's event bus. The record of the player's own
// membership (PlayerClanWasUpdatedEventArgs) belongs to the backend player controller, and the
// start-up notice (ClanStartupEventArgs) to the game's launch; both are sent from here too.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Guid.h"
#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::Social {

using PublicPlayer = GameServer::Common::Models::Players::PublicPlayer;

// A member's role or membership changed: after a kick, a promotion, a demotion and a leader
// hand-over.
struct ClanMemberStatusChanged {
    PublicPlayer Player;
};

// The server says the player is no longer in the clan.
struct KickedFromClanEventArgs {
    Runtime::Guid ClanId;
};

// A kick of `UserIdKicked` succeeded.
struct KickingFromClanEventArgs {
    Runtime::Guid ClanId;
    std::string UserIdKicked;
};

struct LeftClanEventArgs {
    Runtime::Guid ClanId;
    bool Success = false;
};

struct JoinedClanEventArgs {
    Runtime::Guid ClanId;
    bool Success = false;
    bool HasJoined = false;
};

struct CreatedClanEventArgs {
    std::optional<Runtime::Guid> ClanId;
    std::string ClanName;
    std::string ClanDesc;
    std::string RegionId;
    bool IsOpen = false;
    bool Success = false;
};

// RoleValue: the number of the new role.
struct PromotedClanEventArgs {
    Runtime::Guid ClanId;
    std::string PlayerId;
    int32_t RoleValue = 0;
};

struct DemotedClanEventArgs {
    Runtime::Guid ClanId;
    std::string PlayerId;
    int32_t RoleValue = 0;
};

struct ClanEventChangedArgs {
    bool Won = false;
    int32_t OldStreak = 0;
    int32_t Streak = 0;
    Runtime::Guid EventId;
    Runtime::Guid ClanId;
    int32_t DeltaPoints = 0;
    int32_t TotalPoints = 0;
};

struct ClanEventCompletedArgs {
    Runtime::Guid ClanId;
    Runtime::Guid EventId;
    int32_t TotalPoints = 0;
    int32_t Position = 0;
    int32_t Streak = 0;
    int32_t RewardTier = 0;
};

}  // namespace Brask::Tezra::Social
