#pragma once
// The resource catalogue kept in a local JSON file, searchable by date.
//
// Threads and errors: as the JSON file repository.

#include <memory>

#include "commons/blueprints/JsonBlueprintRepositoryBase.h"
#include "commons/data_access/IJsonRepositoryFileHandler.h"
#include "commons/data_access/JsonRepositoryConfig.h"
#include "commons/serialization/IJsonSerializer.h"
#include "rewards/resources/IResourceRepository.h"

namespace Brask::Game::Commons::Resources {

class ResourceRepository final
    : public ::Brask::Commons::Blueprints::Server::JsonStringIdBlueprintRepositoryBase<Resource>,
      public virtual IResourceRepository {
public:
    ResourceRepository(
        std::shared_ptr<::Brask::Commons::System::Serialization::Json::IJsonSerializer> serializer,
        std::shared_ptr<::Brask::Commons::System::DataAccess::Json::JsonRepositoryConfig> config,
        std::shared_ptr<::Brask::Commons::System::DataAccess::Json::IJsonRepositoryFileHandler> fileHandler)
        : JsonStringIdBlueprintRepositoryBase<Resource>(std::move(serializer), std::move(config),
                                                        std::move(fileHandler)) {}
};

}  // namespace Brask::Game::Commons::Resources
