/*
 * Passes the three collaborators straight to the JSON file repository base, which does the storing
 * and loading.
 */
#include "commons/caching/local/json/DefaultJsonCacheRepository.h"

#include <utility>

#include "runtime/json/JsonRecord.h"

namespace Brask::Commons::System::Caching::Local::Json {

// The null fourth argument supplies no comparer, which leaves the base to its comparison by JSON
// text.
DefaultJsonCacheRepository::DefaultJsonCacheRepository(
    std::shared_ptr<Serialization::Json::IJsonSerializer> serializer,
    std::shared_ptr<DataAccess::Json::JsonRepositoryConfig> config,
    std::shared_ptr<DataAccess::Json::IJsonRepositoryFileHandler> fileHandler)
    : JsonRepositoryBase(std::move(serializer), std::move(config), std::move(fileHandler), nullptr) {}

DefaultJsonCacheRepository::~DefaultJsonCacheRepository() = default;

}  // namespace Brask::Commons::System::Caching::Local::Json
