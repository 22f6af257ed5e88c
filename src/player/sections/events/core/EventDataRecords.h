#pragma once
// The event data components defined with the persistent event data, and the records its section
// holds. Components are saved as JSON texts under their member names.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/sections/events/core/IEventData.h"
#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/bracket_tournament/BracketTournamentProgress.h"

namespace Brask::Tezra::Events {

enum class BracketMatchState : int32_t { Draw = 0, Win = 1, Lose = 2 };
TEZRA_ENUM(BracketMatchState, Draw, Win, Lose)

struct BracketRoundMatchState {
    int32_t Round = 0;
    BracketMatchState State = BracketMatchState::Draw;

    bool operator==(const BracketRoundMatchState& other) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Round", s.Round);
        v("State", s.State);
    }
};

class IBracketTournamentEventData {
public:
    virtual ~IBracketTournamentEventData() = default;
    virtual std::optional<GameServer::Common::Models::Events::BracketTournament::BracketTournamentState>&
    LastSeenTournamentState() = 0;
    virtual std::optional<BracketRoundMatchState>& LastSeenMatchState() = 0;
};

// The last tournament state and match result the player was shown.
class BracketTournamentEventData final : public EventDataBase, public IBracketTournamentEventData {
public:
    std::optional<GameServer::Common::Models::Events::BracketTournament::BracketTournamentState>&
    LastSeenTournamentState() override {
        return m_lastSeenTournamentState;
    }
    std::optional<BracketRoundMatchState>& LastSeenMatchState() override { return m_lastSeenMatchState; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LastSeenTournamentState", s.m_lastSeenTournamentState);
        v("LastSeenMatchState", s.m_lastSeenMatchState);
        v("DeletionDate", s.m_deletionDate);
    }

private:
    std::optional<GameServer::Common::Models::Events::BracketTournament::BracketTournamentState>
        m_lastSeenTournamentState;
    std::optional<BracketRoundMatchState> m_lastSeenMatchState;
};

// The player's own count of pigs popped during the event.
class BringTheAngerEventData final : public EventDataBase {
public:
    int64_t PigsPopped = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PigsPopped", s.PigsPopped);
        v("DeletionDate", s.m_deletionDate);
    }
};

// The leaderboard an event's score goes to and the score already reported.
struct EventLeaderboardDetails {
    std::optional<std::string> LeaderboardKey;
    int32_t TrackedScore = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LeaderboardKey", s.LeaderboardKey);
        v("TrackedScore", s.TrackedScore);
    }
};

// The leaderboard record of one event; no event kind's component.
struct EventLeaderboardData {
    Runtime::Guid EventId;
    std::optional<Runtime::Guid> LeaderboardKey;
    int32_t TrackedScore = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventId", s.EventId);
        v("LeaderboardKey", s.LeaderboardKey);
        v("TrackedScore", s.TrackedScore);
    }
};

class IEventLeaderboardData {
public:
    virtual ~IEventLeaderboardData() = default;
    virtual EventLeaderboardDetails& LeaderboardDetails() = 0;
};

// The details are a plain member, so they are never absent: a text without them reads as empty
// details, which the next save writes.
class MiniMetaEventData final : public EventDataBase, public IEventLeaderboardData {
public:
    bool HasCollectedReward = false;

    EventLeaderboardDetails& LeaderboardDetails() override { return m_leaderboardDetails; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DeletionDate", s.m_deletionDate);
        v("LeaderboardDetails", s.m_leaderboardDetails);
        v("HasCollectedReward", s.HasCollectedReward);
    }

private:
    EventLeaderboardDetails m_leaderboardDetails;
};

}  // namespace Brask::Tezra::Events
