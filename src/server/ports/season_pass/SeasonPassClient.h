#pragma once
// The season pass's client of the game-server gateway: built by the gateway client over its HTTP
// client and its one player-resource cache, like every feature client that changes resources.
// The season-pass subsystem owns it and gives it its calls; until then it holds its two
// collaborators and sends nothing.

#include <memory>

#include "runtime/Exception.h"
#include "server/client/gateway/GatewayClientSupport.h"
#include "server/model/resources/IPlayerResourceCache.h"

namespace Brask::Tezra::SeasonPass {

class SeasonPassClient {
public:
    using HttpClientPtr = Gateway::Clients::HttpClientPtr;
    using CachePtr = std::shared_ptr<Resources::Commons::HttpRepositories::IPlayerResourceCache>;

    // ArgumentNullException for a null argument.
    SeasonPassClient(HttpClientPtr httpClient, CachePtr cachedPlayerResourceRepository)
        : m_httpClient(Gateway::Clients::Required(std::move(httpClient), "httpClient")),
          m_cachedPlayerResourceRepository(Gateway::Clients::Required(std::move(cachedPlayerResourceRepository),
                                                                      "cachedPlayerResourceRepository")) {}
    virtual ~SeasonPassClient() = default;

    const HttpClientPtr& HttpClient() const { return m_httpClient; }
    const CachePtr& CachedPlayerResourceRepository() const { return m_cachedPlayerResourceRepository; }

private:
    HttpClientPtr m_httpClient;
    CachePtr m_cachedPlayerResourceRepository;
};

}  // namespace Brask::Tezra::SeasonPass
