#pragma once
// Small sections of the player document with their own merge rules: loyalty
// points, the guest-bird choice, the client's own event list; the log of start-up actions
// (bootstrap/ports/startscreen/StartupData.h) merges here too.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Player {

// Section "PD_LoyaltyData".
class PersistentLoyaltyData final : public Commons::Persistence::PersistedRecord {
public:
    int32_t LoyaltyPoints = 0;
    // Ids of the claimed loyalty rewards.
    std::vector<int32_t> ClaimedLoyaltyRewards;

    // A new record: the larger points; the local ids, then the remote ids not
    // yet present.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LoyaltyPoints", s.LoyaltyPoints);
        v("ClaimedLoyaltyRewards", s.ClaimedLoyaltyRewards);
        v.ExtensionData(s.m_unknownData);
    }
};

// Section "PD_GuestBirdData" (public). The local copy wins a merge.
class GuestBirdData final : public Commons::Persistence::PersistedRecord {
public:
    std::string SelectedGuestBirdIdentifier;
    bool IsPatchingForGuestBirdUnlocksResolved = false;
    bool HasShownPatchingStepPopup = false;
    std::optional<std::string> LegacyUnlockBirdIdFromEvent;

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SelectedGuestBirdIdentifier", s.SelectedGuestBirdIdentifier);
        v("IsPatchingForGuestBirdUnlocksResolved", s.IsPatchingForGuestBirdUnlocksResolved);
        v("HasShownPatchingStepPopup", s.HasShownPatchingStepPopup);
        v("LegacyUnlockBirdIdFromEvent", s.LegacyUnlockBirdIdFromEvent);
        v.ExtensionData(s.m_unknownData);
    }
};

// Section "PD_PersistentClientEvents": live events the client keeps itself.
class PersistentClientEvents final : public Commons::Persistence::PersistedRecord {
public:
    std::vector<GameServer::Common::Models::Events::Event> Events;

    // Changes and answers this record: each remote event whose Id no local
    // event has is appended, in remote order.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Events", s.Events);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Player
