#pragma once
// The selected deck of the player document (key "PD_DeckPersistentData"): the card ids the player
// put into the deck. A merge joins both lists without repeats, the local ids first, and keeps the
// members this client does not know.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"

namespace Brask::Tezra::Flock {

class DeckPersistentData final : public Commons::Persistence::PersistedRecord {
public:
    std::vector<std::string> CardIds;

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        if (auto remote = std::dynamic_pointer_cast<DeckPersistentData>(otherObject)) {
            std::vector<std::string> joined;
            auto add = [&joined](const std::vector<std::string>& ids) {
                for (const std::string& id : ids) {
                    bool present = false;
                    for (const std::string& kept : joined) present = present || kept == id;
                    if (!present) joined.push_back(id);
                }
            };
            add(CardIds);
            add(remote->CardIds);
            CardIds = std::move(joined);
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
