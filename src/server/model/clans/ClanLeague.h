#pragma once
// The clan roles, battle outcomes and league definitions shared with the game
// server.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::GameServer::Common::Models::Clans {

// A larger number is a higher role.
enum class RoleType : int32_t { Member = 10, CoLeader = 100, Leader = 1000 };
TEZRA_ENUM(RoleType, Member, CoLeader, Leader)

enum class ClanBattleOutcome : int32_t { Loss = 0, Win = 1, Draw = 2 };
TEZRA_ENUM(ClanBattleOutcome, Loss, Win, Draw)

// One league division: the rating scale of its battles and their rewards.
class ClanLeague : public Brask::Commons::System::DataAccess::RepositoryItemBase<Runtime::Guid> {
public:
    // From when this definition applies.
    Runtime::DateTime EffectiveFrom;
    std::string LeagueId;
    std::string LeagueName;
    int32_t Division = 0;
    // Rating scale c of the expected-outcome formula.
    int32_t Constant = 0;
    // Rating change per unit of surprise.
    int32_t KFactor = 0;
    // Applied to the change after a win or a draw.
    float WinMultiplier = 0.0f;
    // Rating from which the league applies.
    int32_t Threshold = 0;
    std::vector<Rewards::RewardQuantity> Rewards;
    // Per reward, what replaces it when it cannot be granted.
    std::vector<std::optional<Rewards::RewardQuantity>> ReplacementRewards;
    // By placement within the clan.
    std::vector<Rewards::RewardQuantity> PlacementRewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<Runtime::Guid>::JsonFields(v, s);
        v("EffectiveFrom", s.EffectiveFrom);
        v("LeagueId", s.LeagueId);
        v("LeagueName", s.LeagueName);
        v("Division", s.Division);
        v("Constant", s.Constant);
        v("KFactor", s.KFactor);
        v("WinMultiplier", s.WinMultiplier);
        v("Threshold", s.Threshold);
        v("Rewards", s.Rewards);
        v("ReplacementRewards", s.ReplacementRewards);
        v("PlacementRewards", s.PlacementRewards);
    }
};
TEZRA_JSON_RECORD(ClanLeague);

}  // namespace Brask::Tezra::GameServer::Common::Models::Clans
