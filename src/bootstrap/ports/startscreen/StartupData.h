#pragma once
// The player document's log of start-up actions (section "PD_StartupData"): when each action that
// keeps a cadence last ran, on the server clock. Declared beside the start-up action, whose
// readiness rule reads it; the player state owns the section and defines its merge
// (player/document/SmallSections.cpp).

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Player {

struct StartupActionData {
    // The start-up action's id (its GetActionId()); the queue writes at most one record per id.
    std::string Id;
    // UTC, server clock.
    Runtime::DateTime LastTimeExecuted;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("LastTimeExecuted", s.LastTimeExecuted);
    }
};

class StartupData final : public Commons::Persistence::PersistedRecord {
public:
    std::vector<StartupActionData> ActionsData;

    // Changes and answers this record: the remote list replaces the local one
    // when it has more entries.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ActionsData", s.ActionsData);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Player
