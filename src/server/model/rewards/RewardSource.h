/*
 * Numbers three scales for rewards: where one was granted, how rare it is, and where an extra card
 * came from. Each enum is followed by a TEZRA_ENUM line that repeats its members by name, so enum
 * and list have to be edited together. The numbers are written out because they are exchanged with
 * the server: append new members with a fresh number, and never renumber or reuse one.
 */
#pragma once
// The places that grant rewards, and the small reward enumerations shared with
// the game server. The numbers are the wire format.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

// Zero is ArenaReward, so a value-initialised RewardSource already reads as a real source; Empty
// is 45, not the default. The int32_t base lets a variable hold a number without a member, such as
// 72, so a switch over it needs a path for unknown values.
enum class RewardSource : int32_t {
    ArenaReward = 0,
    GiftReward = 1,
    LevelPickup = 2,
    CheatMenu = 3,
    FreeGacha = 4,
    PremiumGacha = 5,
    DailyChallengeReward = 6,
    GruntharPanicReward = 7,
    Bundle = 8,
    WinningStreak = 9,
    FeatureOffer = 10,
    RezidEdUrereru = 11,
    EpicGacha = 12,
    DailyQuestReward = 13,
    LoyaltyProgram = 14,
    RewardDelivery = 15,
    Feats = 16,
    ClanEvent = 17,
    DailyScoreTournament = 18,
    AquilorShop = 19,
    ClanBattleEvent = 20,
    ClanChest = 21,
    GachaShop = 22,
    StarRankUpgrade = 23,
    BonusRun = 24,
    GameplayEvent = 25,
    MailBox = 26,
    FeedHatchling = 27,
    HatShop = 28,
    FeatherBonus = 29,
    OfferSet = 30,
    OfferSetBonus = 31,
    BonusRewardVideoAd = 32,
    BlackBox = 33,
    FreeGachaCardRepick = 34,
    PremiumGachaCardRepick = 35,
    EpicGachaCardRepick = 36,
    FeatherBonusCardRepick = 37,
    BlackBoxRepick = 38,
    JetpackRun = 39,
    JetpackRunLocal = 40,
    JetpackRunGlobal = 41,
    BracketTournament = 42,
    DailyChallengeStreak = 43,
    MiniMeta = 44,
    Empty = 45,
    CurrencyEventShop = 46,
    CurrencyEventConversion = 47,
    JackpotEgg = 48,
    ArenaSeasonReward = 49,
    ArenaWeeklyReward = 50,
    DailyDeals = 51,
    PromoCode = 52,
    StartScreen = 53,
    FeatherMeter = 54,
    ArenaShop = 55,
    FreeGachaVideoInterstitial = 56,
    DailyShopReward = 57,
    SeasonPass = 58,
    GemShopFirstPurchase = 59,
    WheelOfFortune = 60,
    CostumeChest = 61,
    BlackPearlWhirl = 62,
    GruntharPanicStreak = 63,
    DailyLogin = 64,
    SeasonPassEndChest = 65,
    PowerGrind = 66,
    PigThief = 67,
    TreasureTrove = 68,
    ChainOffer = 69,
    SagaQuest = 70,
    PigFight = 71,
};
// Holds the same 72 names as the enum, in the same order, from ArenaReward (0) to PigFight (71). A
// member added above but not here would be missing from the list.
TEZRA_ENUM(RewardSource, ArenaReward, GiftReward, LevelPickup, CheatMenu, FreeGacha, PremiumGacha, DailyChallengeReward,
           GruntharPanicReward, Bundle, WinningStreak, FeatureOffer, RezidEdUrereru, EpicGacha, DailyQuestReward,
           LoyaltyProgram, RewardDelivery, Feats, ClanEvent, DailyScoreTournament, AquilorShop, ClanBattleEvent,
           ClanChest, GachaShop, StarRankUpgrade, BonusRun, GameplayEvent, MailBox, FeedHatchling, HatShop,
           FeatherBonus, OfferSet, OfferSetBonus, BonusRewardVideoAd, BlackBox, FreeGachaCardRepick,
           PremiumGachaCardRepick, EpicGachaCardRepick, FeatherBonusCardRepick, BlackBoxRepick, JetpackRun,
           JetpackRunLocal, JetpackRunGlobal, BracketTournament, DailyChallengeStreak, MiniMeta, Empty,
           CurrencyEventShop, CurrencyEventConversion, JackpotEgg, ArenaSeasonReward, ArenaWeeklyReward, DailyDeals,
           PromoCode, StartScreen, FeatherMeter, ArenaShop, FreeGachaVideoInterstitial, DailyShopReward, SeasonPass,
           GemShopFirstPurchase, WheelOfFortune, CostumeChest, BlackPearlWhirl, GruntharPanicStreak, DailyLogin,
           SeasonPassEndChest, PowerGrind, PigThief, TreasureTrove, ChainOffer, SagaQuest, PigFight)

enum class RewardRarity : int32_t { Common = 0, Uncommon = 1, Rare = 2, Magical = 3, Epic = 4, Legendary = 5 };
// The rarities rise with their numbers, so comparing two with < orders them: Rare (2) is below
// Epic (4). A rarity inserted in the middle would shift the numbers after it.
TEZRA_ENUM(RewardRarity, Common, Uncommon, Rare, Magical, Epic, Legendary)

// Where an extra-card reward comes from.
enum class ExtraCardSource : int32_t { DailyChallenge = 0, GruntharPanic = 1, ClanBattle = 2 };
// These numbers are separate from RewardSource: GruntharPanic is 1 here, while GruntharPanicReward
// is 7 there, so convert by case and not by cast.
TEZRA_ENUM(ExtraCardSource, DailyChallenge, GruntharPanic, ClanBattle)

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards
