// The parameter counts and posting rights of the hub message types.

#include "server/model/clans/HubMessages.h"

#include <array>

namespace Brask::Tezra::GameServer::Common::Models::Clans {

namespace {

// Indexed by the type's number.
constexpr std::array<HubMessageTypeAttribute, 11> kAttributes{{
    {0, true},   // CompletedHatSet
    {0, true},   // CompleteArenaWinningStreak
    {0, true},   // ObtainLegendaryHat
    {1, true},   // StarRankMilestone
    {1, true},   // RezidEdUrereru
    {0, false},  // ClanCreated
    {0, false},  // MemberJoined
    {0, false},  // MemberLeft
    {0, false},  // MembersPromoted
    {0, false},  // MembersKicked
    {1, false},  // SignedUpForBattle
}};

}  // namespace

const HubMessageTypeAttribute* HubMessageTypeAttributes::GetAttribute(HubMessageType type) {
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= static_cast<int32_t>(kAttributes.size())) return nullptr;
    return &kAttributes[static_cast<size_t>(index)];
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Clans
