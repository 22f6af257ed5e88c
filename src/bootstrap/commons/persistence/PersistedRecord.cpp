/*
 * Merges the unknown members kept by two copies of a saved section. The overload for records finds
 * the remote copy's store through its interface and hands both stores to the JSON overload, which
 * changes only the first.
 */
#include "bootstrap/commons/persistence/PersistedRecord.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Commons::Persistence {

void PersistedRecord::KeepUnknownMembersOf(Runtime::Json::JsonValue& into, const Runtime::Json::JsonValue& from) {
    if (&into == &from) return;
    const nlohmann::ordered_json& theirs = from.Get();
    // Leaving here keeps a null store null when there is nothing to add.
    if (!theirs.is_object() || theirs.empty()) return;
    nlohmann::ordered_json& ours = into.Get();
    if (!ours.is_object()) ours = nlohmann::ordered_json::object();
    for (const auto& [key, value] : theirs.items()) {
        // With ours {a:1} and theirs {a:2, b:3} the result is {a:1, b:3}.
        if (!ours.contains(key)) ours[key] = value;
    }
}

void PersistedRecord::KeepUnknownMembersOf(const std::shared_ptr<ConflictHandlingData>& other) {
    // A null record also casts to null and adds nothing.
    if (auto kept = std::dynamic_pointer_cast<IUnknownData>(other))
        KeepUnknownMembersOf(m_unknownData, kept->UnknownData());
}

}  // namespace Brask::Tezra::Commons::Persistence
