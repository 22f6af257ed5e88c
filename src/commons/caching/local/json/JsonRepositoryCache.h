#pragma once
// A repository cache whose entries live in a JSON file repository, so they
// outlive the process. Values are read back with the repository's own
// serializer, and there is no default expiration: every form that takes no
// expiration stores entries that never expire.
//
// Threads: as RepositoryCache. The file repository expects one call at a time
// and the cache's reads take no lock, so use one instance from one thread at
// a time (the game's main thread, or its blocking forms from there).

#include <memory>

#include "commons/caching/local/RepositoryCache.h"
#include "commons/caching/local/json/DefaultJsonCacheRepository.h"
#include "commons/data_access/IJsonRepositoryFileHandler.h"
#include "commons/data_access/JsonRepositoryConfig.h"
#include "commons/serialization/IJsonSerializer.h"

namespace Brask::Commons::System::Caching::Local::Json {

class JsonRepositoryCache : public RepositoryCache {
public:
    // Over a new DefaultJsonCacheRepository of the three.
    JsonRepositoryCache(std::shared_ptr<Serialization::Json::IJsonSerializer> serializer,
                        std::shared_ptr<DataAccess::Json::JsonRepositoryConfig> config,
                        std::shared_ptr<DataAccess::Json::IJsonRepositoryFileHandler> fileHandler);
    // Null: ArgumentNullException("repository").
    explicit JsonRepositoryCache(std::shared_ptr<DefaultJsonCacheRepository> repository);

    const std::shared_ptr<DefaultJsonCacheRepository>& Repository() const { return m_repository; }

    // Erases the repository's file of the default context, and with it every
    // stored entry.
    void Erase();

private:
    std::shared_ptr<DefaultJsonCacheRepository> m_repository;
};

}  // namespace Brask::Commons::System::Caching::Local::Json
