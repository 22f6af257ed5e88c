#pragma once
// The server's statement of when each blueprint kind last changed, keyed by
// the MD5-GUID of the kind's record type name (BlueprintTypeName).

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/blueprints/BlueprintTypeNames.h"

namespace Brask::Tezra::GameServer::Common::Blueprints {

class BlueprintLastUpdateTimes {
public:
    std::map<Runtime::Guid, Runtime::DateTime> Times;

    BlueprintLastUpdateTimes() = default;
    // Each pair's type name becomes its key; a name whose key is already
    // present raises ArgumentException.
    explicit BlueprintLastUpdateTimes(const std::vector<std::pair<std::string, Runtime::DateTime>>& typeTimes);

    // The text itself when it is a GUID, else the GUID of its MD5 digest.
    static Runtime::Guid GetBlueprintId(std::string_view typeName);
    template <class TItem>
    static Runtime::Guid GetBlueprintId() {
        return GetBlueprintId(BlueprintTypeName<TItem>::Value);
    }

    // The stored time, or the maximum date-time when the kind is not named:
    // an unnamed kind always counts as changed.
    Runtime::DateTime GetLastUpdateTime(std::string_view typeName) const;
    template <class TItem>
    Runtime::DateTime GetLastUpdateTime() const {
        return GetLastUpdateTime(BlueprintTypeName<TItem>::Value);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Times", s.Times);
    }
};
TEZRA_JSON_RECORD(BlueprintLastUpdateTimes);

// Holds the server's latest map; empty until the launch-session answer.
// Threads: any; implementations guard their map.
class IBlueprintLastUpdateTimesProvider {
public:
    virtual ~IBlueprintLastUpdateTimesProvider() = default;
    virtual void SetLastUpdateTimes(BlueprintLastUpdateTimes lastUpdateTimes) = 0;
    virtual Runtime::DateTime GetLastUpdateTimes(std::string_view typeName) = 0;
    template <class TItem>
    Runtime::DateTime GetLastUpdateTimes() {
        return GetLastUpdateTimes(BlueprintTypeName<TItem>::Value);
    }
};

class IBlueprintConfiguration {
public:
    virtual ~IBlueprintConfiguration() = default;
    // False: every load asks the server for updates.
    virtual bool EnableBlueprintUpdateDownloadOptimisation() const = 0;
    virtual void SetEnableBlueprintUpdateDownloadOptimisation(bool value) = 0;
};

}  // namespace Brask::Tezra::GameServer::Common::Blueprints
