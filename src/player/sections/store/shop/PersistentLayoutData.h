#pragma once
// The gem shop's layout record of the player document (section "PersistentLayoutData"): the last
// layout shown, its size and when it changed. Members this version does not know are kept
// through load, save and merge.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Store::Shop {

class PersistentLayoutData final : public Commons::Persistence::PersistedRecord {
public:
    int32_t LastLayoutIndex = 0;
    int32_t LastLayoutSize = 0;
    Runtime::DateTime LastLayoutChange = Runtime::DateTime::Now();

    // The other copy when it is a layout record with a greater LastLayoutIndex, else this one
    // (an equal index keeps the local copy); the winner also keeps the loser's members it lacks.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LastLayoutIndex", s.LastLayoutIndex);
        v("LastLayoutSize", s.LastLayoutSize);
        v("LastLayoutChange", s.LastLayoutChange);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Store::Shop
