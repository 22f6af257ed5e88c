/*
 * Defines configuration records whose static JsonFields hands a visitor each JSON name together
 * with the member it belongs to, after EventConfiguration has listed its own fields. Self is
 * deduced, so one list accepts both a const and a mutable object. Each TEZRA_JSON_RECORD line has
 * a matching TEZRA_JSON_RECORD_IMPL line in EventConfigurationsJson.cpp, and
 * RegisterEventConfigurations binds each class to its kind, which gives the registry its parse and
 * serialize functions. The string literals are the payload's field names: a member can be renamed
 * freely, but a changed literal changes the format.
 */
#pragma once
// The configurations of the live-event kinds that are not played on an event
// board and hold no nested catalogue of their own. Plain data, compared by
// identity; every member starts absent, zero or false unless noted.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/EventConfiguration.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/IEventConfiguration.h"
#include "server/model/events/leaderboards/LocalLeaderboardConfiguration.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

// A default-built object, such as the registry's prototype, holds a multiplier of 0, not a neutral
// 1.
class FeatherFrenzyEventConfiguration final : public EventConfiguration {
public:
    float TemporaryMultiplier = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // This JsonFields hides the base's function of the same name, so the base's fields are
        // visited only through this explicit call. Without it they would drop out of the mapping;
        // the same holds for the other classes below.
        EventConfiguration::JsonFields(v, s);
        v("TemporaryMultiplier", s.TemporaryMultiplier);
    }
};
TEZRA_JSON_RECORD(FeatherFrenzyEventConfiguration);

// Holds two parallel sets, regular and legendary, each made of a reward list and a map of
// replacements. Nothing here checks that the map keys correspond to anything in the lists.
class SuperStreakEventConfiguration final : public EventConfiguration {
public:
    std::vector<Rewards::Reward> SuperStreakRewards;
    // One reward per key, and the enumeration order is unspecified, so code must look entries up
    // by key and not rely on their position.
    std::unordered_map<std::string, Rewards::Reward> SuperStreakRewardReplacement;
    std::vector<Rewards::Reward> LegendarySuperStreakRewards;
    std::unordered_map<std::string, Rewards::Reward> LegendarySuperStreakRewardReplacement;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("SuperStreakRewards", s.SuperStreakRewards);
        v("SuperStreakRewardReplacement", s.SuperStreakRewardReplacement);
        v("LegendarySuperStreakRewards", s.LegendarySuperStreakRewards);
        v("LegendarySuperStreakRewardReplacement", s.LegendarySuperStreakRewardReplacement);
    }
};
TEZRA_JSON_RECORD(SuperStreakEventConfiguration);

// Adds no fields of its own. It still needs to be a separate type, because the registry finds and
// tests configurations by class.
class BigDayEventConfiguration final : public EventConfiguration {
public:
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
    }
};
TEZRA_JSON_RECORD(BigDayEventConfiguration);

// Same members as the board-played kind, without a board; its data-driven
// configuration id has no default.
class TOFCostumeEventConfiguration final : public EventConfiguration, public TOFCostumeEventMembers {
public:
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        // The shared members are listed by their own base under a different function name, so the
        // two bases do not both offer a JsonFields.
        TOFCostumeEventMembers::TOFJsonFields(v, s);
    }
};
TEZRA_JSON_RECORD(TOFCostumeEventConfiguration);

// Has the same shape as FeatherFrenzyEventConfiguration but is unrelated by inheritance, so a
// registry test for one class does not match the other.
class BlackPearlPartyEventConfiguration final : public EventConfiguration {
public:
    float TemporaryMultiplier = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("TemporaryMultiplier", s.TemporaryMultiplier);
    }
};
TEZRA_JSON_RECORD(BlackPearlPartyEventConfiguration);

class HatchlingFeverEventConfiguration final : public EventConfiguration {
public:
    float ScoreMultiplier = 0.0f;
    // A plain string, so a name that was never set and an empty name look the same to a reader.
    std::string DailyFoodConfigName;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("ScoreMultiplier", s.ScoreMultiplier);
        v("DailyFoodConfigName", s.DailyFoodConfigName);
    }
};
TEZRA_JSON_RECORD(HatchlingFeverEventConfiguration);

// The bird and the rainbow flag are independent: the class can hold any combination, and nothing
// here clears one when the other is set.
class FeatherSwapEventConfiguration final : public EventConfiguration {
public:
    std::string BirdIdentifier;
    bool IsRainbowFeather = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("BirdIdentifier", s.BirdIdentifier);
        v("IsRainbowFeather", s.IsRainbowFeather);
    }
};
TEZRA_JSON_RECORD(FeatherSwapEventConfiguration);

class BossSwapEventConfiguration final : public EventConfiguration {
public:
    std::string BossId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("BossId", s.BossId);
    }
};
TEZRA_JSON_RECORD(BossSwapEventConfiguration);

class BringTheAngerEventConfiguration final : public EventConfiguration {
public:
    // 64 bits wide because the target can exceed the 32-bit limit of 2,147,483,647; a target of
    // 3,000,000,000 fits here but would not fit in an int32_t.
    int64_t GlobalPigPopTarget = 0;
    // Not optional, so an object without a goal date holds a default-built DateTime and cannot be
    // told apart from one set to that value.
    Runtime::DateTime GoalDate;
    std::string InfoUrl;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("GlobalPigPopTarget", s.GlobalPigPopTarget);
        v("GoalDate", s.GoalDate);
        v("InfoUrl", s.InfoUrl);
    }
};
TEZRA_JSON_RECORD(BringTheAngerEventConfiguration);

class PickYourFlockEventConfiguration final : public EventConfiguration {
public:
    // Event run types, by name, in which the event applies.
    std::vector<std::string> EventRunTypesWhereActive;
    int32_t BirdCount = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("EventRunTypesWhereActive", s.EventRunTypesWhereActive);
        v("BirdCount", s.BirdCount);
    }
};
TEZRA_JSON_RECORD(PickYourFlockEventConfiguration);

// Keeps the run types as text, like PickYourFlockEventConfiguration, so a name that matches no run
// type is still stored. An empty list is the starting state.
class ExtraBirdChallengeEventConfiguration final : public EventConfiguration {
public:
    std::vector<std::string> EventRunTypesWhereActive;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("EventRunTypesWhereActive", s.EventRunTypesWhereActive);
    }
};
TEZRA_JSON_RECORD(ExtraBirdChallengeEventConfiguration);

// Offers its leaderboard through an interface that EventConfiguration does not need to know. The
// registry's dynamic_cast crosses from the EventConfiguration base to that interface, so
// GetEventTypes<IEventLocalLeaderboardConfiguration>() includes this kind.
class MiniMetaEventConfiguration final : public EventConfiguration, public virtual IEventLocalLeaderboardConfiguration {
public:
    int32_t MinimumFlockPower = 0;
    std::vector<Rewards::Reward> Rewards;

    // Refers to the member itself, not a copy, so a later SetLeaderboard shows through a reference
    // that was kept. Test the optional before using its value.
    const std::optional<LocalLeaderboardConfiguration>& Leaderboard() const override { return m_leaderboard; }
    // Passing std::nullopt removes the leaderboard.
    void SetLeaderboard(std::optional<LocalLeaderboardConfiguration> value) { m_leaderboard = std::move(value); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("MinimumFlockPower", s.MinimumFlockPower);
        // Uses the private member because Leaderboard() gives only a const reference, which a
        // visitor that fills the object could not write to.
        v("Leaderboard", s.m_leaderboard);
        v("Rewards", s.Rewards);
    }

private:
    std::optional<LocalLeaderboardConfiguration> m_leaderboard;
};
TEZRA_JSON_RECORD(MiniMetaEventConfiguration);

// The replacement members of the kinds that replace rewards.
class RewardReplacementMembers : public virtual IRewardReplacementConfiguration {
public:
    // Returned by reference to the stored member; it changes with the next SetReplacementReward
    // and must not outlive this object.
    const std::optional<Rewards::Reward>& ReplacementReward() const override { return m_replacementReward; }
    void SetReplacementReward(std::optional<Rewards::Reward> value) { m_replacementReward = std::move(value); }
    // Optional around a vector keeps two states apart: no list at all, and a list that is present
    // with zero entries. Callers have to check for the first before iterating.
    const std::optional<std::vector<RewardReplacementConfiguration>>& ReplacementConfigurations() const override {
        return m_replacementConfigurations;
    }
    // Takes the whole list by value and moves it in, replacing the old one; entries are not
    // merged.
    void SetReplacementConfigurations(std::optional<std::vector<RewardReplacementConfiguration>> value) {
        m_replacementConfigurations = std::move(value);
    }

    // Receives the derived record as Self, yet can reach the private members because this function
    // belongs to the class that declares them. Derived classes call it from their own JsonFields
    // and could not name those members themselves.
    template <class V, class Self>
    static void ReplacementJsonFields(V& v, Self& s) {
        v("ReplacementReward", s.m_replacementReward);
        v("ReplacementConfigurations", s.m_replacementConfigurations);
    }

private:
    std::optional<Rewards::Reward> m_replacementReward;
    std::optional<std::vector<RewardReplacementConfiguration>> m_replacementConfigurations;
};

// Combines the currency's own settings with the shared replacement members. A cast to
// IRewardReplacementConfiguration succeeds on it, so code that handles replacements can treat it
// like a RewardReplacementEventConfiguration.
class CurrencyEventConfiguration final : public EventConfiguration, public RewardReplacementMembers {
public:
    std::string CurrencyNameLocalization;
    std::string ShopDescriptionLocalizationKey;
    // Absent when the event has no shop, which differs from a shop object that is present but has
    // nothing set.
    std::optional<CurrencyShopConfiguration> Shop;
    float CurrencyToFallbackConversionRate = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("CurrencyNameLocalization", s.CurrencyNameLocalization);
        v("ShopDescriptionLocalizationKey", s.ShopDescriptionLocalizationKey);
        v("Shop", s.Shop);
        v("CurrencyToFallbackConversionRate", s.CurrencyToFallbackConversionRate);
        // The replacement fields sit at the same JSON level as the currency fields, not in a
        // nested object, so their names must stay distinct from those above.
        RewardReplacementMembers::ReplacementJsonFields(v, s);
    }
};
TEZRA_JSON_RECORD(CurrencyEventConfiguration);

// Consists of the base fields and the shared replacement members alone. A field added to
// RewardReplacementMembers therefore reaches this kind and CurrencyEventConfiguration together.
class RewardReplacementEventConfiguration final : public EventConfiguration, public RewardReplacementMembers {
public:
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        RewardReplacementMembers::ReplacementJsonFields(v, s);
    }
};
TEZRA_JSON_RECORD(RewardReplacementEventConfiguration);

class GruntharEventConfiguration final : public EventConfiguration {
public:
    bool IsThirdLevelOverriden = false;
    // Kept separately from the flag above: the list can have entries while the flag is false, and
    // the flag can be true with an empty list.
    std::vector<int32_t> OverridingBossLevelIdList;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        // The literal must keep this exact spelling, since it is the name looked up in the
        // payload.
        v("IsThirdLevelOverriden", s.IsThirdLevelOverriden);
        v("OverridingBossLevelIdList", s.OverridingBossLevelIdList);
    }
};
TEZRA_JSON_RECORD(GruntharEventConfiguration);

// The multiplier is a whole number, so a factor such as 1.5 cannot be represented, and it starts
// at 0, not 1.
class AqbCoinRushEventConfiguration final : public EventConfiguration {
public:
    int32_t CoinMultiplier = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("CoinMultiplier", s.CoinMultiplier);
    }
};
TEZRA_JSON_RECORD(AqbCoinRushEventConfiguration);

class BirdFeverEventConfiguration final : public EventConfiguration {
public:
    std::vector<std::string> BirdIdentifiers;
    // One value for the whole list; different multipliers for individual birds cannot be expressed
    // here.
    int32_t BirdPowerMultiplier = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("BirdIdentifiers", s.BirdIdentifiers);
        v("BirdPowerMultiplier", s.BirdPowerMultiplier);
    }
};
TEZRA_JSON_RECORD(BirdFeverEventConfiguration);

// Matches AqbCoinRushEventConfiguration field for field, but stays a distinct type so that lookups
// by class can tell the two kinds apart.
class ArenaCoinRushConfiguration final : public EventConfiguration {
public:
    int32_t CoinMultiplier = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("CoinMultiplier", s.CoinMultiplier);
    }
};
TEZRA_JSON_RECORD(ArenaCoinRushConfiguration);

// Carries three separate multipliers that apply alongside one list of hat sets. No ordering
// between them is enforced, so basic may be larger than final.
class EvolutionCostumeMultiplierEventConfiguration final : public EventConfiguration {
public:
    std::vector<std::string> HatSetIds;
    float BasicTemporaryMultiplier = 0.0f;
    float UpgradedTemporaryMultiplier = 0.0f;
    float FinalTemporaryMultiplier = 0.0f;
    // One of CostumeEvolutionSources::ValidSources.
    std::string CostumeEvolutionSource;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("HatSetIds", s.HatSetIds);
        v("BasicTemporaryMultiplier", s.BasicTemporaryMultiplier);
        v("UpgradedTemporaryMultiplier", s.UpgradedTemporaryMultiplier);
        v("FinalTemporaryMultiplier", s.FinalTemporaryMultiplier);
        // Visited as plain text; this class does not compare it with the list of valid sources.
        v("CostumeEvolutionSource", s.CostumeEvolutionSource);
    }
};
TEZRA_JSON_RECORD(EvolutionCostumeMultiplierEventConfiguration);

// A free-form object that the rule-breaking feature reads itself.
class RuleBreakingEventConfiguration final : public EventConfiguration {
public:
    // Values keep whatever JSON shape they arrive with, so new keys need no change to this class.
    // Enumeration order is unspecified.
    std::unordered_map<std::string, Runtime::Json::JsonValue> RuleBreakingData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("RuleBreakingData", s.RuleBreakingData);
    }
};
TEZRA_JSON_RECORD(RuleBreakingEventConfiguration);

class GruntharPanicMultiplierEventConfiguration final : public EventConfiguration {
public:
    int32_t HeartGemCost = 0;
    int32_t HeartsCount = 0;

    // Read-only, and there is no setter: the multipliers can be filled only through JsonFields, so
    // a default-built object has none.
    const Runtime::OrderedDictionary<int32_t, float>& RewardMultipliers() const { return m_rewardMultipliers; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("HeartGemCost", s.HeartGemCost);
        v("HeartsCount", s.HeartsCount);
        v("RewardMultipliers", s.m_rewardMultipliers);
    }

private:
    // In document order.
    Runtime::OrderedDictionary<int32_t, float> m_rewardMultipliers;
};
TEZRA_JSON_RECORD(GruntharPanicMultiplierEventConfiguration);

class JackpotEggShardsEventConfiguration final : public EventConfiguration {
public:
    std::string EggId;
    int32_t ShardsAmount = 0;
    std::vector<JackpotEggShardsDropInfo> DropInfo;
    // Absent when no repick is configured; check it before reading its fields.
    std::optional<TofEventRepickConfiguration> Repick;
    // No default, unlike the Tower of Fortune kinds.
    std::string TOFDataDrivenConfigId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("EggId", s.EggId);
        v("ShardsAmount", s.ShardsAmount);
        v("DropInfo", s.DropInfo);
        v("Repick", s.Repick);
        v("TOFDataDrivenConfigId", s.TOFDataDrivenConfigId);
    }
};
TEZRA_JSON_RECORD(JackpotEggShardsEventConfiguration);

// Not derived from RuleBreakingEventConfiguration despite the similar name, so a registry test for
// that class does not match this kind.
class RuleBreakingExtraCardEventConfiguration final : public EventConfiguration {
public:
    int32_t MinimumSagaLevel = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("MinimumSagaLevel", s.MinimumSagaLevel);
    }
};
TEZRA_JSON_RECORD(RuleBreakingExtraCardEventConfiguration);

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
