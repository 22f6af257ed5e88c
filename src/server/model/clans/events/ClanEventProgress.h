/*
 * Every record here is plain data: no method computes a score, rank or total, so a field keeps its
 * default until the code filling the record sets it. The battle and streak progress records hold
 * LeaderboardEntry lists by value, and the responses in ClanEventResponses.h copy them through
 * FromEventProgress. EventId ties progress, history and attempts back to a clan event. Each record
 * passes its keys and fields to a visitor in JsonFields, where Self may be a const or a mutable
 * record, so one field list suits both.
 */
#pragma once
// Progress at a clan event: a player's attempts, each clan's standing and
// the members' leaderboards, the history of past battles, and the data a
// finished run sends back.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/clans/Clan.h"
#include "server/model/clans/ClanLeague.h"
#include "server/model/events/leaderboards/ILeaderboardPlayerEntry.h"
#include "server/model/runs/ServerLocalNotification.h"

namespace Brask::Tezra::GameServer::Common::Models::Clans {

// Real ranks start at Bronze = 1, so a zero value cannot be taken for one; a fresh battle progress
// record and its response both begin at Undefined.
enum class RewardRank : int32_t {
    Undefined = 0,
    Bronze = 1,
    Silver = 2,
    Gold = 3,
    Azure = 4,
    Emerald = 5,
    Amethyst = 6,
    Diamond = 7,
};
TEZRA_ENUM(RewardRank, Undefined, Bronze, Silver, Gold, Azure, Emerald, Amethyst, Diamond)

// The reward item kinds of clan rewards.
enum class ItemType : int32_t {
    Undefined = 0,
    Gems = 1,
    AquilorSpell = 2,
    InflateSpell = 3,
    ChiliSpell = 4,
    MagicDuckSpell = 5,
    BlizzardSpell = 6,
    ArenaTicket = 7,
    BlackPearl = 8,
    PremiumGacha = 9,
    LegendaryGacha = 10,
    FreeGacha = 11,
    KorrinFeathers = 12,
    TrivoFeathers = 13,
    ZippFeathers = 14,
    DunmorFeathers = 15,
    QuillaFeathers = 16,
    WrennaFeathers = 17,
    BrumbleFeathers = 18,
    RainbowFeathers = 19,
    BirdKey = 20,
    FreeBirdToken = 21,
    TOFExpressTicket = 22,
    TOFEntryTicket = 23,
    // The feather kinds do not form one run of numbers: they fill 12 to 19 and 24 to 28, with the
    // key, token and ticket kinds at 20 to 23 between them. A single range test from
    // KorrinFeathers to LyssaFeathers would therefore also accept BirdKey, which is 20.
    PinkaFeathers = 24,
    PorrikFeathers = 25,
    PellowFeathers = 26,
    SnortleyFeathers = 27,
    LyssaFeathers = 28,
};
// The names are repeated by hand in the enum's order, 29 of them for the values 0 to 28, so a new
// kind has to be entered in both places.
TEZRA_ENUM(ItemType, Undefined, Gems, AquilorSpell, InflateSpell, ChiliSpell, MagicDuckSpell, BlizzardSpell,
           ArenaTicket, BlackPearl, PremiumGacha, LegendaryGacha, FreeGacha, KorrinFeathers, TrivoFeathers,
           ZippFeathers, DunmorFeathers, QuillaFeathers, WrennaFeathers, BrumbleFeathers, RainbowFeathers, BirdKey,
           FreeBirdToken, TOFExpressTicket, TOFEntryTicket, PinkaFeathers, PorrikFeathers, PellowFeathers,
           SnortleyFeathers, LyssaFeathers)

// One member on a clan event's leaderboard, of the player's clan or of the
// opposing one.
class LeaderboardEntry final : public virtual Leaderboards::ILeaderboardPlayerEntry {
public:
    std::string Name;
    int32_t Avatar = 0;
    int32_t Frame = 0;
    int32_t FrameXp = 0;
    int32_t LastSeason = 0;
    // A member of the opposing clan.
    bool IsOpponent = false;
    int32_t Score = 0;
    int32_t BattleEggsAmount = 0;
    // Empty means that no role was given, which is different from holding any RoleType value.
    std::optional<RoleType> ClanRole;
    std::string FacebookId;

    // Returns a copy, so changing the result does not change the entry; SetPlayerId does that.
    std::string PlayerId() const override { return m_playerId; }
    void SetPlayerId(std::string value) { m_playerId = std::move(value); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // Goes to the private member because PlayerId() returns a temporary copy, through which a
        // visitor could not fill the entry. The key leaves out the m_ prefix.
        v("PlayerId", s.m_playerId);
        v("Name", s.Name);
        v("Avatar", s.Avatar);
        v("Frame", s.Frame);
        v("FrameXp", s.FrameXp);
        v("LastSeason", s.LastSeason);
        v("IsOpponent", s.IsOpponent);
        v("Score", s.Score);
        v("BattleEggsAmount", s.BattleEggsAmount);
        v("ClanRole", s.ClanRole);
        v("FacebookId", s.FacebookId);
    }

private:
    std::string m_playerId;
};
TEZRA_JSON_RECORD(LeaderboardEntry);

// A member's floors on the clan climb board; fixed once made.
class ClanClimbLeaderboardEntry final : public virtual Leaderboards::ILeaderboardPlayerEntry {
public:
    // Gives an empty id and zero floors. With no setters, such an entry gets its values through
    // JsonFields or by assigning a whole entry over it.
    ClanClimbLeaderboardEntry() = default;
    ClanClimbLeaderboardEntry(std::string playerId, int32_t floorsClimbed)
        : m_playerId(std::move(playerId)), m_floorsClimbed(floorsClimbed) {}

    std::string PlayerId() const override { return m_playerId; }
    int32_t FloorsClimbed() const { return m_floorsClimbed; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerId", s.m_playerId);
        v("FloorsClimbed", s.m_floorsClimbed);
    }

private:
    std::string m_playerId;
    int32_t m_floorsClimbed = 0;
};
TEZRA_JSON_RECORD(ClanClimbLeaderboardEntry);

// The state of one clan battle as seen from the player's side: \"Clan\" totals belong to the
// player's clan and \"Opponent\" values to the matched one. ClanBattleEventProgressResponse
// mirrors it field by field, so a new field needs a line in both structs, in both JsonFields and
// in FromEventProgress.
struct ClanBattleEventProgress {
    Runtime::Guid EventId;
    // The player's clan is signed up.
    bool IsRegistered = false;
    // The matched clan.
    std::optional<Clans::Clan> Opponent;
    // Cost of the next attempt.
    int32_t Cost = 0;
    int32_t Attempts = 0;
    // The member has the same name as its type and hides it inside the struct, hence the Clans::
    // qualifier.
    Clans::RewardRank RewardRank = Clans::RewardRank::Undefined;
    bool RewardsReady = false;
    // Plural here and in its JSON key, while the response and the streak records say RewardGiven.
    // It is a separate flag from RewardsReady, and setting one does not change the other.
    bool RewardsGiven = false;
    // Both clans' members.
    std::vector<LeaderboardEntry> Leaderboard;
    // Both totals are stored beside the Leaderboard, not summed from it here, so changing an
    // entry's BattleEggsAmount leaves them as they were.
    int32_t TotalClanEggs = 0;
    int32_t TotalOpponentClanEggs = 0;
    int32_t PlayerHighScore = 0;
    Runtime::DateTime NextFreeAttemptUtc;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventId", s.EventId);
        v("IsRegistered", s.IsRegistered);
        v("Opponent", s.Opponent);
        v("Cost", s.Cost);
        v("Attempts", s.Attempts);
        v("RewardRank", s.RewardRank);
        v("RewardsReady", s.RewardsReady);
        v("RewardsGiven", s.RewardsGiven);
        v("Leaderboard", s.Leaderboard);
        v("TotalClanEggs", s.TotalClanEggs);
        v("TotalOpponentClanEggs", s.TotalOpponentClanEggs);
        v("PlayerHighScore", s.PlayerHighScore);
        v("NextFreeAttemptUtc", s.NextFreeAttemptUtc);
    }
};
TEZRA_JSON_RECORD(ClanBattleEventProgress);

// The streak counterpart of the battle progress. It has no opponent, so Leaderboard comes with a
// single total, which is stored and not recomputed when entries change.
struct ClanStreakEventProgress {
    Runtime::Guid EventId;
    int32_t Cost = 0;
    int32_t Streak = 0;
    int32_t Attempts = 0;
    bool RewardGiven = false;
    std::vector<LeaderboardEntry> Leaderboard;
    int32_t TotalLeaderboardScore = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventId", s.EventId);
        v("Cost", s.Cost);
        v("Streak", s.Streak);
        v("Attempts", s.Attempts);
        v("RewardGiven", s.RewardGiven);
        v("Leaderboard", s.Leaderboard);
        v("TotalLeaderboardScore", s.TotalLeaderboardScore);
    }
};
TEZRA_JSON_RECORD(ClanStreakEventProgress);

// Keeps the opponent's id and name as plain values instead of a Clan record, so an entry can be
// read without the opposing clan at hand. The date keys lack the Utc suffix that the event
// definition's keys carry.
struct ClanBattleHistory {
    Runtime::Guid EventId;
    Runtime::Guid OpponentId;
    std::string OpponentName;
    bool IsGhost = false;
    int32_t ClanPowerMine = 0;
    int32_t ClanPowerOpponent = 0;
    Runtime::DateTime AnnounceDate;
    Runtime::DateTime StartDate;
    Runtime::DateTime EndDate;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventId", s.EventId);
        v("OpponentId", s.OpponentId);
        v("OpponentName", s.OpponentName);
        v("IsGhost", s.IsGhost);
        v("ClanPowerMine", s.ClanPowerMine);
        v("ClanPowerOpponent", s.ClanPowerOpponent);
        v("AnnounceDate", s.AnnounceDate);
        v("StartDate", s.StartDate);
        v("EndDate", s.EndDate);
    }
};
TEZRA_JSON_RECORD(ClanBattleHistory);

// One player's attempts at one clan event.
struct EventAttempt {
    Runtime::Guid ClanId;
    Runtime::Guid EventId;
    std::string PlayerId;
    // The open run, when there is one.
    std::optional<Runtime::Guid> TicketId;
    int32_t Attempts = 0;
    int32_t Streak = 0;
    bool RewardGiven = false;
    Runtime::DateTime LatestAttemptUtc;
    // Index into the event's CostSettings.
    int32_t CostIndex = 0;
    Runtime::DateTime LatestFreeAttemptUtc;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClanId", s.ClanId);
        v("EventId", s.EventId);
        v("PlayerId", s.PlayerId);
        v("TicketId", s.TicketId);
        v("Attempts", s.Attempts);
        v("Streak", s.Streak);
        v("RewardGiven", s.RewardGiven);
        v("LatestAttemptUtc", s.LatestAttemptUtc);
        // An index is valid only below CostSettings.size(). With costs {0, 10, 20}, index 0 gives
        // 0 and index 2 gives 20, while 3 is out of range; an empty list has no valid index, not
        // even the default 0.
        v("CostIndex", s.CostIndex);
        v("LatestFreeAttemptUtc", s.LatestFreeAttemptUtc);
    }
};
TEZRA_JSON_RECORD(EventAttempt);

// Success starts as false, so a context left at its defaults reads as a failed run. RunData may be
// absent and must be tested before use. RunCompletionContext has the same fields plus a Score.
struct ClanEventCompletionContext {
    Runtime::Guid Ticket;
    bool Success = false;
    std::optional<Shared::RunValidationEncodedData> RunData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Ticket", s.Ticket);
        v("Success", s.Success);
        v("RunData", s.RunData);
    }
};
TEZRA_JSON_RECORD(ClanEventCompletionContext);

}  // namespace Brask::Tezra::GameServer::Common::Models::Clans
