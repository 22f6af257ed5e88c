#pragma once
// The saved clan-battle section of the player document: the battle event the values belong to,
// the attempts used in it, the last opponent, when the battle speech bubble was last shown, the
// league announcement flag and the ratings of earlier battles. Members the client does not know
// are kept as read and written back.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Social {

struct ClanBattleRating {
    Runtime::Guid EventId;
    int32_t Rating = 0;
    int32_t OpponentRating = 0;
    Runtime::DateTime EndTime;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventId", s.EventId);
        v("Rating", s.Rating);
        v("OpponentRating", s.OpponentRating);
        v("EndTime", s.EndTime);
    }
};

class ClanBattle final : public Commons::Persistence::PersistedRecord {
public:
    Runtime::Guid EventId;
    // Battle attempts used in the event.
    int32_t Attempts = 0;
    Runtime::Guid LastOpponent;
    // Date-time ticks.
    int64_t LastTimeDisplayedSpeechBubbleInTicks = 0;
    bool HasSeenClansIntroAnnouncement = false;
    std::vector<ClanBattleRating> PreviousRatings;

    // Takes every known member of another clan-battle copy, whatever its value; this copy's
    // unknown members stay, and the other copy's unknown members this one lacks are added. Any
    // other record changes nothing.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        if (auto other = std::dynamic_pointer_cast<ClanBattle>(otherObject)) {
            EventId = other->EventId;
            Attempts = other->Attempts;
            LastOpponent = other->LastOpponent;
            LastTimeDisplayedSpeechBubbleInTicks = other->LastTimeDisplayedSpeechBubbleInTicks;
            HasSeenClansIntroAnnouncement = other->HasSeenClansIntroAnnouncement;
            PreviousRatings = other->PreviousRatings;
            KeepUnknownMembersOf(m_unknownData, other->m_unknownData);
        }
        return Self();
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventId", s.EventId);
        v("Attempts", s.Attempts);
        v("LastOpponent", s.LastOpponent);
        v("LastTimeDisplayedSpeechBubbleInTicks", s.LastTimeDisplayedSpeechBubbleInTicks);
        v("HasSeenClansIntroAnnouncement", s.HasSeenClansIntroAnnouncement);
        v("PreviousRatings", s.PreviousRatings);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Social
