#pragma once
// The quest actions kept while offline season-pass play is on: the store appends each reported
// action and keeps the queue on the device until the offline quest sender has delivered it.
// ArgumentType is one of the fixed argument kind names of the quest action processor, never a
// type name taken from the running program.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

namespace Brask::Tezra::SeasonPass {

struct OfflineQuestAction {
    std::string ActionId;
    std::string ArgumentType;
    std::optional<std::string> Argument;
    int32_t Count = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ActionId", s.ActionId);
        v("ArgumentType", s.ArgumentType);
        v("Argument", s.Argument);
        v("Count", s.Count);
    }
};

class IOfflineQuestStateHandler {
public:
    virtual ~IOfflineQuestStateHandler() = default;
    // Appends the action to the saved queue.
    virtual void AddQuest(OfflineQuestAction action) = 0;
};

}  // namespace Brask::Tezra::SeasonPass
