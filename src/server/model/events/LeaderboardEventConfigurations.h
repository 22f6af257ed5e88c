#pragma once
// The configurations of the jetpack run (a ticketed minigame with a global
// and a local leaderboard), the clan climb (a clan leaderboard with milestone
// and placement rewards) and tower mania (a Tower of Fortune with a jackpot).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/events/EventConfiguration.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/IEventConfiguration.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

class JetpackRunEventConfiguration final : public EventConfiguration, public virtual ITicketableEventConfiguration {
public:
    // The minigame's run configuration, by name.
    std::string RunConfiguration;
    // Apple prices of respawning.
    std::vector<int32_t> RespawnCost;
    std::vector<Rewards::Reward> PlacementRewards;
    std::vector<Rewards::Reward> LocalPlacementRewards;
    bool ForceTutorial = false;
    int32_t MaxRetryCount = 0;
    int32_t RetryCooldownInMinutes = 0;

    int32_t InitialTicketQuantity() const override { return m_initialTicketQuantity; }
    void SetInitialTicketQuantity(int32_t value) { m_initialTicketQuantity = value; }
    const std::optional<Rewards::RewardQuantity>& TicketReplacementRewardQuantity() const override {
        return m_ticketReplacementRewardQuantity;
    }
    void SetTicketReplacementRewardQuantity(std::optional<Rewards::RewardQuantity> value) {
        m_ticketReplacementRewardQuantity = std::move(value);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("RunConfiguration", s.RunConfiguration);
        v("RespawnCost", s.RespawnCost);
        v("PlacementRewards", s.PlacementRewards);
        v("LocalPlacementRewards", s.LocalPlacementRewards);
        v("ForceTutorial", s.ForceTutorial);
        v("InitialTicketQuantity", s.m_initialTicketQuantity);
        v("TicketReplacementRewardQuantity", s.m_ticketReplacementRewardQuantity);
        v("MaxRetryCount", s.MaxRetryCount);
        v("RetryCooldownInMinutes", s.RetryCooldownInMinutes);
    }

private:
    int32_t m_initialTicketQuantity = 0;
    std::optional<Rewards::RewardQuantity> m_ticketReplacementRewardQuantity;
};
TEZRA_JSON_RECORD(JetpackRunEventConfiguration);

namespace ClanClimb {

struct MilestoneReward {
    // The progress at which the milestone is reached.
    int32_t Threshold = 0;
    std::shared_ptr<std::vector<Rewards::RewardQuantityWithReplacement>> Rewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Threshold", s.Threshold);
        v("Rewards", s.Rewards);
    }
};
TEZRA_JSON_RECORD(MilestoneReward);

struct PlacementReward {
    std::shared_ptr<std::vector<Rewards::RewardQuantityWithReplacement>> Rewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Rewards", s.Rewards);
    }
};
TEZRA_JSON_RECORD(PlacementReward);

}  // namespace ClanClimb

class ClanClimbEventConfiguration final : public EventConfiguration {
public:
    std::shared_ptr<std::vector<ClanClimb::MilestoneReward>> MilestoneRewards;
    // Entry i rewards leaderboard index i (0 is first place).
    std::shared_ptr<std::vector<ClanClimb::PlacementReward>> PlacementRewards;

    // The placement reward of a leaderboard index; null at or beyond the
    // list's end, for a negative index and without a list.
    const ClanClimb::PlacementReward* GetPlacementReward(int32_t leaderboardIndex) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("MilestoneRewards", s.MilestoneRewards);
        v("PlacementRewards", s.PlacementRewards);
    }
};
TEZRA_JSON_RECORD(ClanClimbEventConfiguration);

namespace TowerMania {

// A jackpot reward that can drop on a floor.
struct TowerManiaDropInfo {
    int32_t Floor = 0;
    int32_t TimesFound = 0;
    int32_t DropChance = 0;
    std::optional<Rewards::Reward> Reward;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Floor", s.Floor);
        v("TimesFound", s.TimesFound);
        v("DropChance", s.DropChance);
        v("Reward", s.Reward);
    }
};
TEZRA_JSON_RECORD(TowerManiaDropInfo);

// What a jackpot costume of a tier is replaced with.
struct TowerManiaCostumeReplacement {
    Costumes::CostumeTierId CostumeTier = Costumes::CostumeTierId::Common;
    std::optional<Rewards::Reward> Reward;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CostumeTier", s.CostumeTier);
        v("Reward", s.Reward);
    }
};
TEZRA_JSON_RECORD(TowerManiaCostumeReplacement);

}  // namespace TowerMania

class TowerManiaEventConfiguration final : public EventConfiguration, public RewardReplacementMembers {
public:
    std::string BirdId;
    std::vector<TowerMania::TowerManiaDropInfo> JackpotDropInfo;
    std::vector<TowerMania::TowerManiaCostumeReplacement> JackpotReplacement;
    std::optional<TofEventRepickConfiguration> Repick;
    std::string TOFDataDrivenConfigId = "default";

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("BirdId", s.BirdId);
        v("JackpotDropInfo", s.JackpotDropInfo);
        v("JackpotReplacement", s.JackpotReplacement);
        RewardReplacementMembers::ReplacementJsonFields(v, s);
        v("Repick", s.Repick);
        v("TOFDataDrivenConfigId", s.TOFDataDrivenConfigId);
    }
};
TEZRA_JSON_RECORD(TowerManiaEventConfiguration);

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
