#pragma once
// The JSON file repository of cache entries: one file holding every entry of
// a JsonRepositoryCache (see JsonRepositoryBase.h for the file and its
// rules). Its serializer is public because the cache reads stored values with
// it.

#include <memory>
#include <string>

#include "commons/caching/local/RepositoryCacheItem.h"
#include "commons/data_access/JsonRepositoryBase.h"

namespace Brask::Commons::System::Caching::Local::Json {

class DefaultJsonCacheRepository : public DataAccess::Json::JsonRepositoryBase<RepositoryCacheItem, std::string> {
public:
    // Records are compared by their JSON texts.
    DefaultJsonCacheRepository(std::shared_ptr<Serialization::Json::IJsonSerializer> serializer,
                               std::shared_ptr<DataAccess::Json::JsonRepositoryConfig> config,
                               std::shared_ptr<DataAccess::Json::IJsonRepositoryFileHandler> fileHandler);
    ~DefaultJsonCacheRepository() override;

    using JsonRepositoryBase::Serializer;
};

}  // namespace Brask::Commons::System::Caching::Local::Json
