/*
 * Pairs a numbered reason with a length of time and maps both to JSON. The duration is a span, not
 * an end date, so working out when a ban ends takes a starting moment from elsewhere.
 */
#pragma once
// The moderation service's answer about a player's ban: why, and for how long.

#include <cstdint>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::GameServer::Common::Models::Players {

// The numbers are written out and run from 0 to 25 without gaps; inserting a reason in the middle
// would renumber those after it, so add new ones at the end.
enum class ModReason : int32_t {
    Unspecified = 0,
    UsingHackedClient = 1,
    UsingBadLanguage = 2,
    Blacklist = 3,
    UsingMemoryHack = 4,
    TooManyGems = 5,
    ProgressingTooFast = 6,
    Cheating = 7,
    CheatingClan = 8,
    ClanDeleted = 9,
    ClanNameChange = 10,
    ClanDescription = 11,
    Harassment = 12,
    PlayerNameChange = 13,
    Profanity = 14,
    InappropriateFacebookAvatar = 15,
    UsingHighStartCurrency = 16,
    GemsSpent = 17,
    GemsGained = 18,
    ApplesSpent = 19,
    ApplesGained = 20,
    PearlsSpent = 21,
    PearlsGained = 22,
    FeathersGained = 23,
    MaxGemsInventory = 24,
    PlayerStateTrackerCheaterDetection = 25,
};
// Repeats the enumerators by name; a reason added to the enum has to be added here as well.
TEZRA_ENUM(ModReason, Unspecified, UsingHackedClient, UsingBadLanguage, Blacklist, UsingMemoryHack, TooManyGems,
           ProgressingTooFast, Cheating, CheatingClan, ClanDeleted, ClanNameChange, ClanDescription, Harassment,
           PlayerNameChange, Profanity, InappropriateFacebookAvatar, UsingHighStartCurrency, GemsSpent, GemsGained,
           ApplesSpent, ApplesGained, PearlsSpent, PearlsGained, FeathersGained, MaxGemsInventory,
           PlayerStateTrackerCheaterDetection)

struct BanInfo {
    ModReason Reason = ModReason::Unspecified;
    Runtime::TimeSpan Duration;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Reason", s.Reason);
        v("Duration", s.Duration);
    }
};
TEZRA_JSON_RECORD(BanInfo);

}  // namespace Brask::Tezra::GameServer::Common::Models::Players
