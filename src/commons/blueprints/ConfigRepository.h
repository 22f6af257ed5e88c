/*
 * Binds the generic blueprint repositories to ConfigItem with string keys, adding constructors and
 * interface lists but no behaviour of its own. The two classes differ in what they offer: one can
 * be written through, the other only read. Either can stand behind a ReadOnlyConfigHandler, while
 * a ConfigHandler needs the writable one.
 */
#pragma once
// The configuration repositories of the game: the serving side keeps the
// configuration items in a JSON file; the client side reads the resource
// "configs" and caches it in "configs.json" (stored objects handed out
// without copies).

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "commons/blueprints/BlueprintClientRepository.h"
#include "commons/blueprints/ConfigItem.h"
#include "commons/blueprints/IConfigRepository.h"
#include "commons/blueprints/JsonBlueprintRepositoryBase.h"

namespace Brask::Game::Commons::System::Configuration {

// Type names start at the global scope because a plain Commons or System would be looked up in
// Brask::Game::Commons first, the namespace this class itself lives in.
class ConfigRepository : public ::Brask::Commons::Blueprints::Server::JsonStringIdBlueprintRepositoryBase<
                             ::Brask::Commons::Blueprints::Configuration::ConfigItem>,
                         public virtual ::Brask::Commons::Blueprints::Configuration::IConfigRepository {
public:
    using Interfaces = std::tuple<::Brask::Commons::Blueprints::Configuration::IConfigRepository,
                                  ::Brask::Commons::Blueprints::Configuration::IReadOnlyConfigRepository>;

    ConfigRepository(
        std::shared_ptr<::Brask::Commons::System::Serialization::Json::IJsonSerializer> serializer,
        std::shared_ptr<::Brask::Commons::System::DataAccess::Json::JsonRepositoryConfig> config,
        std::shared_ptr<::Brask::Commons::System::DataAccess::Json::IJsonRepositoryFileHandler> fileHandler);
};

// Implements only the read-only interface, so passing it to a ConfigHandler does not compile.
class ConfigClientRepository : public ::Brask::Commons::Blueprints::Client::BlueprintClientRepository<
                                   ::Brask::Commons::Blueprints::Configuration::ConfigItem, std::string>,
                               public virtual ::Brask::Commons::Blueprints::Configuration::IReadOnlyConfigRepository {
public:
    using Interfaces = std::tuple<::Brask::Commons::Blueprints::Configuration::IReadOnlyConfigRepository>;

    // The path may be left empty as std::nullopt; it goes to the base class unchanged.
    ConfigClientRepository(std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient,
                           std::shared_ptr<::Brask::Commons::System::Serialization::Json::IJsonSerializer> serializer,
                           std::optional<std::string> repositoryPath);
    // Explicit, so a plain blueprint repository does not silently turn into a configuration
    // repository.
    explicit ConfigClientRepository(std::shared_ptr<::Brask::Commons::Blueprints::IBlueprintRepository<
                                        ::Brask::Commons::Blueprints::Configuration::ConfigItem, std::string>>
                                        baseRepository);
};

}  // namespace Brask::Game::Commons::System::Configuration
