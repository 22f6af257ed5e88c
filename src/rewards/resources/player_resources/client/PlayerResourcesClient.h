#pragma once
// Reads the player's resources from the game server ("player/resources").
// Failures of the HTTP client reach the caller unchanged.

#include <memory>
#include <vector>

#include "commons/net/IHttpClientAsync.h"
#include "runtime/tasks/Task.h"
#include "server/model/resources/PlayerResource.h"

namespace Brask::Game::Commons::Resources::PlayerResources::Client {

class PlayerResourcesClient {
public:
    static constexpr const char* Path = "player/resources";

    explicit PlayerResourcesClient(std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClientAsync> httpClient)
        : m_httpClient(std::move(httpClient)) {}
    virtual ~PlayerResourcesClient() = default;

    virtual Runtime::Task<std::vector<std::shared_ptr<PlayerResource>>> GetPlayerResourcesAsync();

private:
    std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClientAsync> m_httpClient;
};

}  // namespace Brask::Game::Commons::Resources::PlayerResources::Client
