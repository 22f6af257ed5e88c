#pragma once
// The local cache over a repository of entries (RepositoryCacheItem) keyed by
// text. All entry state lives in the repository; the cache keeps none of its
// own. Expiry is lazy: an entry whose instant has passed reads as absent
// (strictly after the instant; at the instant it is still live) but stays
// stored until a later write to its key rewrites it in place or the key is
// deleted.
//
// Values go to the repository as they were written and come back through the
// JSON serializer as the type asked for: a stored text is handed to the
// serializer as the JSON text of that text, so it reads back as it was
// stored; any other value (a counter, an object, an array) is handed over in
// its parsed form. A value the serializer cannot convert fails Get, and the
// containment test of conditional writes, with InvalidCastException (the
// conversion error inside); the other operations raise the conversion error
// itself. Errors of the repository pass through unchanged.
//
// Threads: as LocalCacheBase; the repository is used from whichever thread
// calls, so it must allow that.

#include <memory>
#include <optional>
#include <string>

#include "commons/caching/local/LocalCacheBase.h"
#include "commons/caching/local/RepositoryCacheItem.h"
#include "commons/data_access/IRepository.h"
#include "commons/serialization/IJsonSerializer.h"

namespace Brask::Commons::System::Caching::Local {

class RepositoryCache : public LocalCacheBase {
public:
    using EntryRepository = DataAccess::IRepository<RepositoryCacheItem, std::string>;

    // Null repository or serializer: ArgumentNullException.
    RepositoryCache(std::shared_ptr<EntryRepository> repository,
                    std::shared_ptr<Serialization::Json::IJsonSerializer> jsonSerializer,
                    std::optional<CacheExpiration> defaultExpiration);

protected:
    void RemoveKey(const std::string& key) override;
    bool SetValue(const std::string& key, Runtime::Json::JsonValue value,
                  std::optional<CacheExpiration> expiration) override;
    void GetValue(const std::string& key, CacheValueTarget target) override;
    bool TryGetValue(const std::string& key, CacheValueTarget target) override;
    std::optional<Runtime::DateTime> GetExpirationInternal(const std::string& key) override;
    std::optional<Runtime::TimeSpan> GetTimeToLiveInternal(const std::string& key) override;

private:
    // Absent, or expired by DateTimeProvider's clock.
    static bool IsInvalid(const std::shared_ptr<RepositoryCacheItem>& entry);
    // Fills `target` from a valid entry.
    void Convert(const RepositoryCacheItem& entry, CacheValueTarget target);

    std::shared_ptr<EntryRepository> m_repository;
    std::shared_ptr<Serialization::Json::IJsonSerializer> m_jsonSerializer;
};

}  // namespace Brask::Commons::System::Caching::Local
