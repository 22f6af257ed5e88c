#pragma once
// One entry of a repository-backed cache: the key as its Id, the value as it
// was written (a 64-bit integer for counters, text for appended values and
// lock tokens, any JSON value for Set) and the instant after which it reads
// as absent. No Expiration, or the minimum date-time, means never.

#include <optional>
#include <string>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/DateTime.h"

namespace Brask::Commons::System::Caching::Local {

class RepositoryCacheItem : public DataAccess::RepositoryItemBase<std::string> {
public:
    Runtime::Json::JsonValue Value;
    // UTC.
    std::optional<Runtime::DateTime> Expiration;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        DataAccess::RepositoryItemBase<std::string>::JsonFields(v, s);
        v("Value", s.Value);
        v("Expiration", s.Expiration);
    }
};
TEZRA_JSON_RECORD(RepositoryCacheItem);

}  // namespace Brask::Commons::System::Caching::Local
