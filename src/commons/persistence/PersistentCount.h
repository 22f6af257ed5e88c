#pragma once
// A per-player counter as the counter store reports it after a read or a
// write: the count, the count it replaced (when the store reports one) and
// whether the write took place.
//
// The extension operations read a record that may be absent (a null
// pointer): absent reads as not updated, with counts of 0.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Commons::System::DataAccess::Persistence::Counters {

class PersistentCount : public RepositoryItemBase<std::string> {
public:
    Runtime::Guid PlayerId;
    std::string CounterId;
    int64_t Count = 0;
    std::optional<int64_t> OldCount;
    bool Updated = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("PlayerId", s.PlayerId);
        v("CounterId", s.CounterId);
        v("Count", s.Count);
        v("OldCount", s.OldCount);
        v("Updated", s.Updated);
    }
};
TEZRA_JSON_RECORD(PersistentCount);

class PersistentCountExtensions {
public:
    static bool IsUpdated(const std::shared_ptr<PersistentCount>& count);
    // 0 when absent.
    static int64_t GetCount(const std::shared_ptr<PersistentCount>& count);
    // 0 when the record or its old count is absent.
    static int64_t GetOldCount(const std::shared_ptr<PersistentCount>& count);
};

}  // namespace Brask::Commons::System::DataAccess::Persistence::Counters
