/*
 * Builds, without state of its own, the address of an update request and the settings of a
 * resource's JSON cache. Both start from the resource name: the address keeps its slashes, while
 * the cache name turns them into dashes.
 */
#include <algorithm>
#include <cctype>

#include "runtime/text/Url.h"
#include "server/model/blueprints/BlueprintClientRepositories.h"

namespace Brask::Tezra::GameServer::Common::Blueprints {

std::string BlueprintUpdatesUri::Get(std::string_view resourceName, Runtime::DateTime createdOrModifiedAfter,
                                     std::string_view query) {
    // The value is not converted: its kind decides the zone suffix.
    std::string encoded = Runtime::UrlEncode(createdOrModifiedAfter.ToString("O"));
    // Escapes in lower-case hex, as the server's own encoder writes them.
    for (size_t index = 0; index + 2 < encoded.size(); ++index) {
        if (encoded[index] != '%') continue;
        encoded[index + 1] = static_cast<char>(std::tolower(static_cast<unsigned char>(encoded[index + 1])));
        encoded[index + 2] = static_cast<char>(std::tolower(static_cast<unsigned char>(encoded[index + 2])));
        // With the loop's own increment this steps past the whole escape: a percent sign at 13
        // moves index to 15, then 16.
        index += 2;
    }
    // Only the time is encoded; resourceName and query go in as given, so they must already be fit
    // for a URL.
    return std::string(resourceName) + "/updates/?" + std::string(query) + "=" + encoded;
}

std::string BlueprintUpdatesUri::CacheName(std::string resourceName) {
    std::replace(resourceName.begin(), resourceName.end(), '/', '-');
    return resourceName;
}

std::shared_ptr<::Brask::Commons::System::DataAccess::Json::JsonRepositoryConfig> BlueprintUpdatesUri::CacheConfig(
    std::string resourceName, std::optional<std::string> repositoryPath, bool doMapping) {
    auto config = std::make_shared<::Brask::Commons::System::DataAccess::Json::JsonRepositoryConfig>();
    config->RepositoryName = CacheName(std::move(resourceName));
    config->RepositoryPath = std::move(repositoryPath);
    // The setting is the negative of the argument: doMapping false gives NoMapping true.
    config->NoMapping = !doMapping;
    config->FlushContentOnDeserializationErrors = true;
    return config;
}

}  // namespace Brask::Tezra::GameServer::Common::Blueprints
