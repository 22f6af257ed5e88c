#pragma once
// The resource catalogue as the game server delivers it: the blueprint
// "resources", cached in a local JSON file "resources" (mapping off).
//
// Threads and errors: as the blueprint client repository.

#include <memory>
#include <optional>
#include <string>

#include "commons/blueprints/BlueprintClientRepository.h"
#include "commons/net/IHttpClient.h"
#include "commons/serialization/IJsonSerializer.h"
#include "rewards/resources/IResourceRepository.h"

namespace Brask::Game::Commons::Resources::Client {

class ResourceClientRepository final
    : public ::Brask::Commons::Blueprints::Client::BlueprintClientRepository<Resource, std::string>,
      public virtual IReadOnlyResourceRepository {
    using Base = ::Brask::Commons::Blueprints::Client::BlueprintClientRepository<Resource, std::string>;

public:
    static constexpr const char* ResourceName = "resources";

    ResourceClientRepository(std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient,
                             std::shared_ptr<::Brask::Commons::System::Serialization::Json::IJsonSerializer> serializer,
                             std::optional<std::string> repositoryPath)
        : Base(ResourceName, std::move(httpClient), std::move(serializer), std::move(repositoryPath), false) {}

    explicit ResourceClientRepository(
        std::shared_ptr<::Brask::Commons::Blueprints::IBlueprintRepository<Resource, std::string>> baseRepository)
        : Base(std::move(baseRepository)) {}
};

}  // namespace Brask::Game::Commons::Resources::Client
