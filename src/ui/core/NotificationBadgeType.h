/*
 * Gives each badge kind an explicit number and passes the same names to TEZRA_ENUM, so a new kind
 * has to be added in both places. The two functions at the end pick out the subset that the start
 * screen collects.
 */
#pragma once
// The kinds of notification badge. Configuration names them; the start screen sums up the kinds
// it collects.

#include <cstdint>
#include <vector>

#include "runtime/Enum.h"

namespace Brask::Tezra::UI {

// The values run from 0 to 36 without gaps or duplicates. The visibility tracker files its entries
// under these kinds, so two badges of one kind share a group there and differ only by notification
// id.
enum class NotificationBadgeType : int32_t {
    EnterArena = 0,
    EnterAquilor = 1,
    BonusShopTab = 2,
    HatShop = 3,
    PiggyMail = 4,
    PurchaseExtraBirdsFromArena = 5,
    EnterHatchling = 6,
    EnterDailyQuests = 7,
    Gacha = 8,
    EnterRezidEdUrereru = 9,
    SpecialEvents = 10,
    EnterDailyChallenge = 11,
    ClanEvents = 12,
    FeatsTab = 13,
    EnterSagaMap = 14,
    FreeShuffleDeck = 15,
    FreeReloadRoom = 16,
    DailyDeals = 17,
    ArenaFreePlay = 18,
    RezidEdUrereruFreePlay = 19,
    BackToStartScreen = 20,
    AquilorFreePlay = 21,
    DailyChallengePlay = 22,
    DailyQuestsTab = 23,
    NameHatchling = 24,
    DazozHatchling = 25,
    FeedHatchling = 26,
    PlaySagaMap = 27,
    GemShopButton = 28,
    EventAdventureTab = 29,
    PlayEventAdventure = 30,
    StartScreenBirdCard = 31,
    JoinClan = 32,
    ArenaShop = 33,
    AvatarSelection = 34,
    StartScreenPlayerProfile = 35,
    BlackPearlWhirl = 36,
};
TEZRA_ENUM(NotificationBadgeType, EnterArena, EnterAquilor, BonusShopTab, HatShop, PiggyMail,
           PurchaseExtraBirdsFromArena, EnterHatchling, EnterDailyQuests, Gacha, EnterRezidEdUrereru, SpecialEvents,
           EnterDailyChallenge, ClanEvents, FeatsTab, EnterSagaMap, FreeShuffleDeck, FreeReloadRoom, DailyDeals,
           ArenaFreePlay, RezidEdUrereruFreePlay, BackToStartScreen, AquilorFreePlay, DailyChallengePlay,
           DailyQuestsTab, NameHatchling, DazozHatchling, FeedHatchling, PlaySagaMap, GemShopButton, EventAdventureTab,
           PlayEventAdventure, StartScreenBirdCard, JoinClan, ArenaShop, AvatarSelection, StartScreenPlayerProfile,
           BlackPearlWhirl)

// The kinds the start screen collects (its badges sum up the screens behind it), in value order.
const std::vector<NotificationBadgeType>& StartScreenNotificationBadgeTypes();
// Membership comes from the list alone, not from the name: StartScreenBirdCard is in it, while
// StartScreenPlayerProfile is not and gives false.
bool IsStartScreenNotificationBadge(NotificationBadgeType type);

}  // namespace Brask::Tezra::UI
