/*
 * Keys blueprint update times by GUID. Construction and lookup both derive the key through
 * GetBlueprintId, so a type name and the text of its GUID reach the same entry.
 */
#include "server/model/blueprints/BlueprintLastUpdateTimes.h"

#include "commons/system/GuidExtensions.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::GameServer::Common::Blueprints {

TEZRA_JSON_RECORD_IMPL(BlueprintLastUpdateTimes)

BlueprintLastUpdateTimes::BlueprintLastUpdateTimes(
    const std::vector<std::pair<std::string, Runtime::DateTime>>& typeTimes) {
    for (const auto& [typeName, time] : typeTimes) {
        // emplace keeps the existing entry on a clash, so duplicates are detected by derived key,
        // not by spelling.
        if (!Times.emplace(GetBlueprintId(typeName), time).second) {
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " +
                                             GetBlueprintId(typeName).ToString());
        }
    }
}

Runtime::Guid BlueprintLastUpdateTimes::GetBlueprintId(std::string_view typeName) {
    Runtime::Guid guid;
    if (Runtime::Guid::TryParse(typeName, guid)) return guid;
    return ::Brask::Commons::System::GuidExtensions::Hash(typeName);
}

Runtime::DateTime BlueprintLastUpdateTimes::GetLastUpdateTime(std::string_view typeName) const {
    const auto found = Times.find(GetBlueprintId(typeName));
    // With the maximum, the caching repository's "lastUpdate <= since" test fails for any ordinary
    // record date, so the server is asked.
    return found == Times.end() ? Runtime::DateTime::MaxValue() : found->second;
}

}  // namespace Brask::Tezra::GameServer::Common::Blueprints
