#pragma once
// The bootcamp's extra cards (section "ExtraCardPersistentData"): the cards earned in other modes
// that join every bootcamp run of the current tournament, at most one per source. Members this
// version does not know are kept and written back, through merges too.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/time/DateTime.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Competitive {

// One earned extra card.
struct ExtraCardData {
    GameServer::Common::Models::Rewards::ExtraCardSource Source{};
    std::string BirdIdentifier;
    // Server time when the card was earned.
    Runtime::DateTime ActivationTimestamp;
    bool HasRuleBreaking = false;

    bool operator==(const ExtraCardData&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Source", s.Source);
        v("BirdIdentifier", s.BirdIdentifier);
        v("ActivationTimestamp", s.ActivationTimestamp);
        v("HasRuleBreaking", s.HasRuleBreaking);
    }
};

class PersistentExtraCardsData final : public Commons::Persistence::PersistedRecord {
public:
    std::vector<ExtraCardData> AqbExtraCards;

    // Starts from this copy's cards; each card of the other copy joins when this list has no card of
    // its source, and replaces this list's card of its source when that one was earned earlier
    // (moving to the end); otherwise this copy's card stays. This copy's unknown members stay, with
    // those only the other copy keeps. Another kind of record returns this copy.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AqbExtraCards", s.AqbExtraCards);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Competitive
