/*
 * Answers two questions about a reward kind from fixed lists: who resolves it, and whether it is
 * deprecated. The overloads that take a name look up the member first and then hand over to the
 * overloads that take a value, so both give the same answer. Nothing here changes at run time.
 */
#include "server/model/rewards/RewardType.h"

#include <algorithm>
#include <array>

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

namespace {

// Callers get pointers to these three constants, which live as long as the program; nobody has to
// free them.
constexpr RewardAttribute ServerResolved{RewardResolver::Server};
constexpr RewardAttribute ClientResolved{RewardResolver::Client};
constexpr RewardAttribute Unresolved{RewardResolver::None};

// A defined kind missing from this list falls to the client, so a new server-resolved kind must be
// added here.
constexpr std::array ServerResolvedTypes{
    RewardType::EaglePoint,
    RewardType::EagleCoin,
    RewardType::Avatar,
    RewardType::Food,
    RewardType::ArenaCoins,
    RewardType::RandomCostumeEvolution,
    RewardType::RandomCostume,
    RewardType::RandomFeathers,
    RewardType::ArenaBirdOfTheDayFeathers,
    RewardType::SeasonPassPoints,
    RewardType::DuplicateCostumeCoins,
    RewardType::ArenaCoinBoost,
};

// Independent of the resolver: Energy is deprecated and still resolves as Client.
constexpr std::array DeprecatedTypes{
    RewardType::AquilorSpell,  RewardType::InflateSpell,   RewardType::ChiliSpell,        RewardType::MagicDuckSpell,
    RewardType::BlizzardSpell, RewardType::EventFood,      RewardType::GuestBirdFeathers, RewardType::Energy,
    RewardType::FullEnergy,    RewardType::Empty,          RewardType::RodeFrame,         RewardType::PrinceFrame,
    RewardType::ExtraLife,     RewardType::First100Levels,
};

template <size_t N>
bool Contains(const std::array<RewardType, N>& types, RewardType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// On failure the output is left untouched.
bool TryParseMember(std::string_view memberName, RewardType& type) {
    // Only a member's own name: numbers and flag lists are not member names.
    for (const auto& member : Runtime::EnumTableOf<RewardType>().Members()) {
        if (member.Name == memberName) {
            type = Runtime::EnumFromRaw<RewardType>(member.Value);
            return true;
        }
    }
    return false;
}

}  // namespace

const RewardAttribute* RewardTypeAttributes::GetRewardAttribute(RewardType type) {
    // Must come first: otherwise an unknown number such as 63 would fall through to Client.
    if (!Runtime::EnumIsDefined(type)) return nullptr;
    if (type == RewardType::Undefined || type == RewardType::Empty) return &Unresolved;
    return Contains(ServerResolvedTypes, type) ? &ServerResolved : &ClientResolved;
}

const RewardAttribute* RewardTypeAttributes::GetRewardAttribute(std::string_view memberName) {
    RewardType type{};
    return TryParseMember(memberName, type) ? GetRewardAttribute(type) : nullptr;
}

bool RewardTypeAttributes::IsDeprecated(RewardType type) { return Contains(DeprecatedTypes, type); }

bool RewardTypeAttributes::IsDeprecated(std::string_view memberName) {
    // Starts as 0, which is HardCurrency, so it counts only after a successful parse.
    RewardType type{};
    return TryParseMember(memberName, type) && IsDeprecated(type);
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards
