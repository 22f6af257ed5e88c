#pragma once
// How often the boss information popup has been shown (section "BossInfoPopupPersistentData").
// Members the client does not know are kept and written back, through merges too.

#include <cstdint>
#include <memory>

#include "bootstrap/commons/persistence/PersistedRecord.h"

namespace Brask::Tezra::Game::Run {

class BossInfoPopupPersistentData final : public Commons::Persistence::PersistedRecord {
public:
    int32_t ShownBeforeRunCount = 0;

    // Takes the other copy's count (so a merge may lower it and the popup show again), keeps the
    // members either copy does not know, and answers this record.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        if (auto other = std::dynamic_pointer_cast<BossInfoPopupPersistentData>(otherObject)) {
            ShownBeforeRunCount = other->ShownBeforeRunCount;
        }
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ShownBeforeRunCount", s.ShownBeforeRunCount);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Game::Run
