#pragma once
// The inventory change event that every currency change of the player sends on
// the event bus (analytics and the resource bars hear it), its reasons and
// currencies, and the answer of the spend and purchase operations.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Enum.h"

namespace Brask::Tezra::Player {

// Why the inventory changed. Only the reasons the player state and the reward
// model send are listed; the saga subsystem holds the whole list.
enum class InventoryChangeType : int32_t {
    BonusBirdPack = 0,
    Gift = 1,
    ArenaTicket = 5,
    BuyMoreCardsInRun = 6,
    BuySpells = 7,
    CardSwap = 8,
    BoughtHardCurrency = 9,
    BuyMoreEnergy = 10,
    StartingCurrency = 15,
    DailyChallengeReward = 27,
    GruntharPanicReward = 28,
    AdQuiz = 31,
    Bundle = 51,
    UnlockBird = 59,
    BuyApples = 61,
    FoundApples = 62,
    CustomerSupportDonation = 65,
    PremiumGachaCardRepick = 66,
    EpicGachaCardRepick = 67,
    FeatherBonusCardRepick = 68,
    BlackBoxRepick = 71,
    FreeGachaCardRepick = 75,
    ReloadRoom = 76,
    Undefined = 82,
    BuyRestartMatchInRun = 96,
    BuyMoreSagaEnergy = 107,
    DailyShopReward = 108,
    SeasonPass = 110,
    SeasonPassEndChest = 115,
};
TEZRA_ENUM(InventoryChangeType, BonusBirdPack, Gift, ArenaTicket, BuyMoreCardsInRun, BuySpells, CardSwap,
           BoughtHardCurrency, BuyMoreEnergy, StartingCurrency, DailyChallengeReward, GruntharPanicReward, AdQuiz,
           Bundle, UnlockBird, BuyApples, FoundApples, CustomerSupportDonation, PremiumGachaCardRepick,
           EpicGachaCardRepick, FeatherBonusCardRepick, BlackBoxRepick, FreeGachaCardRepick, ReloadRoom, Undefined,
           BuyRestartMatchInRun, BuyMoreSagaEnergy, DailyShopReward, SeasonPass, SeasonPassEndChest)

enum class InventoryChangeCurrencyType : int32_t {
    Gems = 0,
    Pearls = 1,
    Tickets = 2,
    AquilorCoins = 3,
    AquilorPoints = 4,
    BirdKeys = 5,
    Apples = 6,
    FreeBirdTokens = 7,
    TOFExpressTicket = 8,
    TOFEntryTickets = 9,
    ExtraCards = 10,
    EventCurrency = 11,
    BlizzardSpell = 12,
    AquilorSpell = 13,
    PigInflaterSpell = 14,
    ChiliSpell = 15,
    MagicDuckSpell = 16,
    ArenaCoins = 17,
    SagaEnergy = 18,
};
TEZRA_ENUM(InventoryChangeCurrencyType, Gems, Pearls, Tickets, AquilorCoins, AquilorPoints, BirdKeys, Apples,
           FreeBirdTokens, TOFExpressTicket, TOFEntryTickets, ExtraCards, EventCurrency, BlizzardSpell, AquilorSpell,
           PigInflaterSpell, ChiliSpell, MagicDuckSpell, ArenaCoins, SagaEnergy)

struct InventoryChangeEventArgs {
    // Positive for a gain, negative for a spend.
    int32_t HardCurrencyDelta = 0;
    InventoryChangeType Type = InventoryChangeType::BonusBirdPack;
    InventoryChangeCurrencyType CurrencyType = InventoryChangeCurrencyType::Gems;
    std::string Details;
    std::string OriginalSource;
    std::optional<std::string> CurrencyDetails;
    std::optional<std::string> Context;
};

enum class PurchaseStatus : int32_t { Success = 0, Failed = 1, Pending = 2 };
TEZRA_ENUM(PurchaseStatus, Success, Failed, Pending)

}  // namespace Brask::Tezra::Player
