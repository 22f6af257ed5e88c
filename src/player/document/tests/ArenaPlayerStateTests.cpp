// The arena record's merge: tickets by the later change, the flag or-ed, stars per tournament by
// the larger count, and unknown members of both copies kept.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "player/sections/saga/ArenaPlayerState.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Saga {
namespace {

using Json = nlohmann::ordered_json;
using Runtime::DateTime;
using Runtime::DateTimeKind;

// Sets count and stamp through AddConsumableTickets on a fresh state, so the tests control both by
// one call.
std::shared_ptr<ArenaPlayerState> Tickets(int32_t count, DateTime changedAt) {
    auto state = std::make_shared<ArenaPlayerState>();
    state->AddConsumableTickets(count, changedAt);
    return state;
}

TEST(ArenaPlayerStateTest, TicketsComeFromTheLaterChangeATieKeepingTheOthers) {
    const DateTime earlier(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    const DateTime later(2026, 1, 2, 0, 0, 0, DateTimeKind::Utc);
    auto mine = Tickets(3, earlier);
    // Equal stamps: 3 here against 5 there must give the other's 5.
    auto merged = std::dynamic_pointer_cast<ArenaPlayerState>(mine->Resolve(Tickets(5, earlier)));
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->ConsumableTicketCount, 5);

    // The removal moves the stamp from the first to the second of January, so 0 tickets must beat
    // the other's 5. Taking the larger count would fail here.
    auto spent = Tickets(9, earlier);
    spent->RemoveAllConsumableTicket(later);
    merged = std::dynamic_pointer_cast<ArenaPlayerState>(spent->Resolve(Tickets(5, earlier)));
    EXPECT_EQ(merged->ConsumableTicketCount, 0) << "this copy's later change wins even when lower";
    EXPECT_EQ(merged->ConsumableTicketChangedTimestamp, later.ToBinary());

    // A local-kind stamp packs its kind into the sign bit: compared as packed numbers it would
    // always lose; by its time it wins.
    auto local = Tickets(7, DateTime(2026, 2, 1, 0, 0, 0, DateTimeKind::Local));
    // Guards the premise of this case: with a stamp that was not negative, a plain number
    // comparison would pass the check below as well. The two dates lie a month apart, so no time
    // zone offset can swap their order.
    ASSERT_LT(local->ConsumableTicketChangedTimestamp, 0);
    merged = std::dynamic_pointer_cast<ArenaPlayerState>(local->Resolve(Tickets(2, later)));
    EXPECT_EQ(merged->ConsumableTicketCount, 7);
}

TEST(ArenaPlayerStateTest, StarsTakeTheLargerCountFlagsOrAndUnknownMembersSurvive) {
    auto mine = std::make_shared<ArenaPlayerState>();
    // A is in both copies with different counts, B only in this one and C only in the other, which
    // covers each way a tournament can reach the merged map.
    mine->StarsEarnedInTournament.insert_or_assign("A", 2);
    mine->StarsEarnedInTournament.insert_or_assign("B", 1);
    mine->HasPlayedPVPArena = true;
    // Higher than the other's 4 on purpose of the check below: a merge by the larger value would
    // give 9.
    mine->ArenaRoundsParticipatedIn = 9;
    mine->UnknownData() = Runtime::Json::JsonValue(Json{{"MineOnly", 1}, {"Shared", "mine"}});
    auto other = std::make_shared<ArenaPlayerState>();
    other->StarsEarnedInTournament.insert_or_assign("A", 4);
    other->StarsEarnedInTournament.insert_or_assign("C", 3);
    other->ArenaRoundsParticipatedIn = 4;
    other->UnknownData() = Runtime::Json::JsonValue(Json{{"Shared", "other"}, {"OtherOnly", 2}});

    auto merged = std::dynamic_pointer_cast<ArenaPlayerState>(mine->Resolve(other));
    ASSERT_TRUE(merged);
    EXPECT_NE(merged, other);
    EXPECT_EQ(merged->StarsEarnedInTournament.at("A"), 4);
    EXPECT_EQ(merged->StarsEarnedInTournament.at("B"), 1);
    EXPECT_EQ(merged->StarsEarnedInTournament.at("C"), 3);
    EXPECT_TRUE(merged->HasPlayedPVPArena);
    EXPECT_EQ(merged->ArenaRoundsParticipatedIn, 4) << "the other's rounds";
    // An ordered_json object compares its members in order, so this also pins the sequence: the
    // other's members first, then those only this copy has. For the key both hold, the other's
    // value stays.
    EXPECT_EQ(merged->UnknownData().Get(), (Json{{"Shared", "other"}, {"OtherOnly", 2}, {"MineOnly", 1}}));

    // Serves only as a record of a foreign type. Its own Resolve is not called, so the null it
    // returns plays no part; the expectation is that the very same object comes back, not a copy.
    class Other final : public Commons::Persistence::PersistedRecord {
    public:
        std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>&) override {
            return nullptr;
        }
    };
    EXPECT_EQ(mine->Resolve(std::make_shared<Other>()), mine) << "another kind of record";
}

}  // namespace
}  // namespace Brask::Tezra::Saga
