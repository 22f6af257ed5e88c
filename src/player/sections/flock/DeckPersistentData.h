#pragma once
// The selected deck of the player document (key "PD_DeckPersistentData"): the card ids the player
// put into the deck. A merge joins both lists without repeats, the local ids first, and keeps the
// members this client does not know.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"

namespace Brask::Tezra::Flock {

class DeckPersistentData final : public Commons::Persistence::PersistedRecord {
public:
    std::vector<std::string> CardIds;

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        if (auto remote = std::dynamic_pointer_cast<DeckPersistentData>(otherObject)) {
            for (const std::string& id : remote->CardIds) {
                bool present = false;
                for (const std::string& own : CardIds) present = present || own == id;
                if (!present) CardIds.push_back(id);
            }
        }
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CardIds", s.CardIds);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Flock
