#pragma once
// The events of other subsystems that the post-install milestones listen to,
// as far as the milestones read them. Their owners sit above the backend
// services and take these declarations over when they are built: the flock
// (card level, guest bird), the pet (hatchling multiplier), billing (purchase
// outcome), the shop screens (shop lifecycle) and the player state (spender
// signals, which the player data controller sends). The game's forwarder
// answers its own run finish with SagaRunFinishedEventArgs; the costume
// change is the UI's costume event. The milestone itself goes out as the
// analytics subsystem's PostInstallEventArgs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdk/VantorTypes.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Flock {
// A card's level changed (the reward handout also listens for it).
struct CardLevelChangedEventArgs {
    std::shared_ptr<const Cards::Card> Card;
    // The card's new level.
    int32_t Level = 0;
};
// The guest bird the player takes along changed.
struct GuestBirdSelectedEventArgs {
    std::string SelectedGuestBird;
};
}  // namespace Brask::Tezra::Flock

namespace Brask::Tezra::Hatchling {
struct HatchlingScoreMultiplierUpdatedEvent {};
}  // namespace Brask::Tezra::Hatchling

namespace Brask::Tezra::Billing {

// The store's own status of a purchase.
using PurchaseStatus = ::Vantor::PurchaseStatus;

// Sent once for every answer of the store to a purchase, before anything else is done with it.
struct PurchaseOutcomeEventArgs {
    std::string PurchaseId;
    std::string ProductName;
    PurchaseStatus Status = PurchaseStatus::None;
};

}  // namespace Brask::Tezra::Billing

namespace Brask::Tezra::Shop {

// Where a shop screen was opened from; analytics writes a value's name.
enum class IAPScreenEntryPointType : int32_t {
    None = 0,
    BuyMoreSpellsScreen = 1,
    PreArenaScreen = 2,
    OutOfEnergyPopup = 3,
    OutOfBirdsPopup = 4,
    MainMenuShopButton = 5,
    SpecialOffer = 6,
    BuyPremiumGacha = 7,
    ShuffleDeck = 8,
    CasinoBadCardPopup = 9,
    DailyQuestPopup = 10,
    ClanLobby = 11,
    ClanEvent = 12,
    PlayerProfileSetupPopup = 13,
    DailyScoreChallenge = 14,
    RezidEdUrereruEntry = 15,
    ClanChestShop = 16,
    HatchlingPopup = 17,
    GachaCardRepick = 18,
    ReloadRoom = 19,
    BracketTournamentEvent = 20,
    JetpackRunEvent = 21,
    BuyEpicGacha = 22,
    Saga = 23,
    Autopop = 24,
    SpecialOfferButtonSaga = 25,
    SpecialOfferButtonStartScreen = 26,
    ConfirmationPopup = 27,
    DailyDealOfferPopup = 28,
    ArenaStreakReset = 29,
    GoldenPigEvent = 30,
    ArenaRestart = 31,
    OutOfEnergySagaPopup = 32,
    GameplayEvent = 33,
    SeasonPassScreen = 34,
    SeasonalGacha = 35,
    BlackPearlWhirl = 36,
    CasinoCardRepickPopup = 37,
    RestartMatchPopup = 38,
    OutOfBirdsDeal = 39,
};
TEZRA_ENUM(IAPScreenEntryPointType, None, BuyMoreSpellsScreen, PreArenaScreen, OutOfEnergyPopup, OutOfBirdsPopup,
           MainMenuShopButton, SpecialOffer, BuyPremiumGacha, ShuffleDeck, CasinoBadCardPopup, DailyQuestPopup,
           ClanLobby, ClanEvent, PlayerProfileSetupPopup, DailyScoreChallenge, RezidEdUrereruEntry, ClanChestShop,
           HatchlingPopup, GachaCardRepick, ReloadRoom, BracketTournamentEvent, JetpackRunEvent, BuyEpicGacha, Saga,
           Autopop, SpecialOfferButtonSaga, SpecialOfferButtonStartScreen, ConfirmationPopup, DailyDealOfferPopup,
           ArenaStreakReset, GoldenPigEvent, ArenaRestart, OutOfEnergySagaPopup, GameplayEvent, SeasonPassScreen,
           SeasonalGacha, BlackPearlWhirl, CasinoCardRepickPopup, RestartMatchPopup, OutOfBirdsDeal)

// One product a shop screen shows, as analytics reports it.
struct ProductAnalyticsData {
    std::string ProductType;
    std::string LocalizedPrice;
};

struct ShopScreenLifecycleEventArgs {
    // Set when the screen is being left, clear when it is entered.
    bool Exiting = false;
    IAPScreenEntryPointType EntryPoint = IAPScreenEntryPointType::None;
    // The products the screen shows, in screen order; none when it reports none.
    std::optional<std::vector<ProductAnalyticsData>> Products;
    // The screen's own analytics context (an offer's id, for instance); may be empty.
    std::string Context;
    // The bundle the screen had active when it opened; empty when none.
    std::string ActiveBundleInfo;
};

}  // namespace Brask::Tezra::Shop

namespace Brask::Tezra::Player {
struct SpenderMadePurchaseEventArgs {};
struct PurchaseAbove4ReferencePriceEventArgs {};
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Backend::IdfaAnalytics {

// A finished run of the saga (won or lost) and its total level number.
struct SagaRunFinishedEventArgs {
    int32_t TotalLevelNumber = 0;
};

}  // namespace Brask::Tezra::Backend::IdfaAnalytics

namespace Brask::Tezra::Analytics {

// A post-install milestone that went out; the analytics hub passes its id on.
struct PostInstallEventArgs {
    std::string EventId;
};

}  // namespace Brask::Tezra::Analytics
