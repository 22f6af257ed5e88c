/*
 * Consists of constructors that pass their arguments on to the base classes, where the storing,
 * fetching and caching are done.
 */
#include "commons/blueprints/ConfigRepository.h"

#include <utility>

#include "runtime/json/JsonRecord.h"

namespace Brask::Game::Commons::System::Configuration {

ConfigRepository::ConfigRepository(
    std::shared_ptr<::Brask::Commons::System::Serialization::Json::IJsonSerializer> serializer,
    std::shared_ptr<::Brask::Commons::System::DataAccess::Json::JsonRepositoryConfig> config,
    std::shared_ptr<::Brask::Commons::System::DataAccess::Json::IJsonRepositoryFileHandler> fileHandler)
    : JsonStringIdBlueprintRepositoryBase(std::move(serializer), std::move(config), std::move(fileHandler)) {}

// The resource name is fixed here, so callers choose only the client, the serializer and,
// optionally, the path.
ConfigClientRepository::ConfigClientRepository(
    std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient,
    std::shared_ptr<::Brask::Commons::System::Serialization::Json::IJsonSerializer> serializer,
    std::optional<std::string> repositoryPath)
    : BlueprintClientRepository("configs", std::move(httpClient), std::move(serializer), std::move(repositoryPath),
                                false) {}

// Takes a ready source repository in place of an HTTP client, so neither the resource name nor a
// path is set in this form.
ConfigClientRepository::ConfigClientRepository(
    std::shared_ptr<::Brask::Commons::Blueprints::IBlueprintRepository<
        ::Brask::Commons::Blueprints::Configuration::ConfigItem, std::string>>
        baseRepository)
    : BlueprintClientRepository(std::move(baseRepository)) {}

}  // namespace Brask::Game::Commons::System::Configuration
