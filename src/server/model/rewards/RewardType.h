#pragma once
// The kinds of reward shared with the game server, and for each kind who
// resolves it (the client or the server) and whether it is deprecated. The
// numbers are the wire format and never change; a number without a member
// is carried as it is.

#include <cstdint>
#include <string_view>

#include "runtime/Enum.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

// Declared as a flag set; each reward kind has exactly one.
enum class RewardResolver : int32_t { None = 0, Client = 1, Server = 2 };
TEZRA_FLAGS(RewardResolver, None, Client, Server)

enum class RewardType : int32_t {
    Undefined = -1,
    HardCurrency = 0,
    Feathers = 1,
    AquilorSpell = 2,    // deprecated: Spell with "AquilorCaller"
    Energy = 3,          // deprecated
    FullEnergy = 4,      // deprecated
    InflateSpell = 5,    // deprecated: Spell with "PigInflater"
    ChiliSpell = 6,      // deprecated: Spell with "Chili"
    MagicDuckSpell = 7,  // deprecated: Spell with "MagicDuck"
    BlizzardSpell = 8,   // deprecated: Spell with "Blizzard"
    ArenaTicket = 9,
    BlackPearl = 10,
    Costume = 11,
    Spell = 12,
    Empty = 13,  // deprecated
    PremiumGacha = 14,
    LegendaryGacha = 15,
    FreeGacha = 16,
    RodeFrame = 17,    // deprecated
    PrinceFrame = 18,  // deprecated
    ExtraLife = 19,    // deprecated
    EaglePoint = 20,
    EagleCoin = 21,
    First100Levels = 22,  // deprecated
    Avatar = 23,
    RainbowFeathers = 24,
    BirdKey = 25,
    Jackpot = 26,
    Food = 27,
    EventFood = 28,          // deprecated: Food
    GuestBirdFeathers = 29,  // deprecated: Feathers with a guest-bird identifier
    CustomGacha = 30,
    BlackBox = 31,
    DuplicateCostume = 32,
    FeatherFrenzyEvent = 33,
    BlackPearlPartyEvent = 34,
    FreeBirdToken = 35,
    TOFExpressTicket = 36,
    TOFEntryTicket = 37,
    ExtraCard = 38,
    EventCurrency = 39,
    CostumeEvolution = 40,
    InfiniteHearts = 41,
    ExtraBirdKey = 42,
    ArenaCoins = 43,
    RandomCostumeEvolution = 44,
    RandomCostume = 45,
    RandomFeathers = 46,
    ArenaBirdOfTheDayFeathers = 47,
    SagaEnergy = 48,
    SeasonPass = 49,
    SeasonPassPoints = 50,
    Sparkles = 51,
    PersonalEventAccess = 52,
    DuplicateCostumeCoins = 53,
    InfiniteSpell = 54,
    InfiniteSagaEnergy = 55,
    JackpotEggShards = 56,
    RuleBreakingExtraCard = 57,
    TOFFloor = 58,
    EventTicket = 59,
    ArenaCoinBoost = 60,
    RuleBreakingBird = 61,
    NoAds = 62,
};
TEZRA_ENUM(RewardType, Undefined, HardCurrency, Feathers, AquilorSpell, Energy, FullEnergy, InflateSpell, ChiliSpell,
           MagicDuckSpell, BlizzardSpell, ArenaTicket, BlackPearl, Costume, Spell, Empty, PremiumGacha, LegendaryGacha,
           FreeGacha, RodeFrame, PrinceFrame, ExtraLife, EaglePoint, EagleCoin, First100Levels, Avatar, RainbowFeathers,
           BirdKey, Jackpot, Food, EventFood, GuestBirdFeathers, CustomGacha, BlackBox, DuplicateCostume,
           FeatherFrenzyEvent, BlackPearlPartyEvent, FreeBirdToken, TOFExpressTicket, TOFEntryTicket, ExtraCard,
           EventCurrency, CostumeEvolution, InfiniteHearts, ExtraBirdKey, ArenaCoins, RandomCostumeEvolution,
           RandomCostume, RandomFeathers, ArenaBirdOfTheDayFeathers, SagaEnergy, SeasonPass, SeasonPassPoints, Sparkles,
           PersonalEventAccess, DuplicateCostumeCoins, InfiniteSpell, InfiniteSagaEnergy, JackpotEggShards,
           RuleBreakingExtraCard, TOFFloor, EventTicket, ArenaCoinBoost, RuleBreakingBird, NoAds)

// The metadata every reward kind carries.
struct RewardAttribute {
    RewardResolver Resolver = RewardResolver::None;
};

// The metadata of the reward kinds, by value or by member name.
class RewardTypeAttributes {
public:
    // Null for a number that names no member.
    static const RewardAttribute* GetRewardAttribute(RewardType type);
    // By exact member name; null for a text that names none.
    static const RewardAttribute* GetRewardAttribute(std::string_view memberName);
    // Whether the member is deprecated; false for a number without a member.
    static bool IsDeprecated(RewardType type);
    static bool IsDeprecated(std::string_view memberName);
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards
