#pragma once
// What the gateway's feature clients share: the HTTP client type they hold,
// the player-resource cache they update, and the path helpers.
//
// Every client sends through the gateway HTTP client (HttpClientFactory):
// paths are relative to the gateway's base address, bodies are JSON, the
// handler chain retries, and errors reach the caller unchanged; no client
// catches, retries or maps one. The blocking forms are the HTTP client's
// blocking calls, which run the whole request on the worker pool and block
// the caller until it has ended.
//
// Note: the handler chain retries a POST whose attempt timed out, so a
// report, a roll, a claim or a consume can reach the server more than once.
// The server's answer to the last attempt is the one the caller sees.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commons/net/IHttpClient.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/text/Url.h"
#include "server/model/resources/IPlayerResourceCacheUpdater.h"
#include "server/model/resources/PlayerResource.h"

namespace Brask::Tezra::Gateway::Clients {

using HttpClientPtr = std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient>;
using HttpClientAsyncPtr = std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClientAsync>;
using PlayerResourceCache = Resources::Commons::HttpRepositories::IPlayerResourceCacheUpdater;
using PlayerResourceCachePtr = std::shared_ptr<PlayerResourceCache>;
using PlayerResource = ::Brask::Game::Commons::Resources::PlayerResources::PlayerResource;
using PlayerResourcePtr = std::shared_ptr<PlayerResource>;

// A GUID in a path: its 36-character hyphenated lower-case form.
inline std::string PathSegment(const Runtime::Guid& id) { return id.ToString(); }
// Outside text in a path or query: one percent-encoded component.
inline std::string PathSegment(std::string_view text) { return Runtime::EscapeDataString(text); }

// Puts the resources of an answer into the cache (nothing for an empty list).
inline void UpdateCache(PlayerResourceCache& cache, const std::vector<PlayerResource>& resources) {
    if (resources.empty()) return;
    std::vector<PlayerResourcePtr> shared;
    shared.reserve(resources.size());
    for (const auto& resource : resources) shared.push_back(std::make_shared<PlayerResource>(resource));
    cache.TryUpdateInCache(shared);
}

// Raises ArgumentNullException(name) for a null service.
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

}  // namespace Brask::Tezra::Gateway::Clients
