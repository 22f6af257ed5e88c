/*
 * Binds the general repository cache to a JSON file repository. Construction from parts builds the
 * repository and delegates to the other constructor, so both paths share one null check and one
 * serializer.
 */
#include "commons/caching/local/json/JsonRepositoryCache.h"

#include <optional>
#include <utility>

#include "runtime/Exception.h"

namespace Brask::Commons::System::Caching::Local::Json {

namespace {

const std::shared_ptr<DefaultJsonCacheRepository>& Checked(
    const std::shared_ptr<DefaultJsonCacheRepository>& repository) {
    // Runs inside the base initializer, before Serializer() is called through the pointer; a check
    // in the constructor body would come too late.
    if (!repository) throw Runtime::ArgumentNullException("repository");
    return repository;
}

}  // namespace

JsonRepositoryCache::JsonRepositoryCache(std::shared_ptr<Serialization::Json::IJsonSerializer> serializer,
                                         std::shared_ptr<DataAccess::Json::JsonRepositoryConfig> config,
                                         std::shared_ptr<DataAccess::Json::IJsonRepositoryFileHandler> fileHandler)
    : JsonRepositoryCache(std::make_shared<DefaultJsonCacheRepository>(std::move(serializer), std::move(config),
                                                                       std::move(fileHandler))) {}

// The base is initialized first and takes a copy, so moving the parameter into m_repository
// afterwards is harmless. This second pointer keeps the concrete type that Erase and Repository()
// need.
JsonRepositoryCache::JsonRepositoryCache(std::shared_ptr<DefaultJsonCacheRepository> repository)
    : RepositoryCache(Checked(repository), Checked(repository)->Serializer(), std::nullopt),
      m_repository(std::move(repository)) {}

void JsonRepositoryCache::Erase() { m_repository->Erase(std::nullopt); }

}  // namespace Brask::Commons::System::Caching::Local::Json
