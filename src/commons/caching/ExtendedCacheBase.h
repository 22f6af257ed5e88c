#pragma once
// The base of an extended cache store: a plain CacheBase store that also
// supplies the eight structured-cache accessors, InTransactionAsync and
// InBatch; InTransaction runs InTransactionAsync with the same arguments
// through TaskHelper::Sync. InBatch has no task form.

#include <optional>
#include <utility>

#include "commons/caching/CacheBase.h"
#include "commons/caching/IExtendedCache.h"

namespace Brask::Commons::System::Caching {

class ExtendedCacheBase : public CacheBase, public IExtendedCache, public IExtendedCacheAsync {
public:
    bool InTransaction(CacheAction action, CacheConditions when, Collections::Object asyncState) override;

protected:
    explicit ExtendedCacheBase(std::optional<CacheExpiration> defaultExpiration)
        : CacheBase(std::move(defaultExpiration)) {}
};

}  // namespace Brask::Commons::System::Caching
