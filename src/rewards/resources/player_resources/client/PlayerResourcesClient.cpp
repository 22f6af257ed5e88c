/*
 * Passes the fixed Path to the HTTP client and hands its task straight back, so the caller awaits
 * the request itself.
 */
#include "rewards/resources/player_resources/client/PlayerResourcesClient.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Game::Commons::Resources::PlayerResources::Client {

Runtime::Task<std::vector<std::shared_ptr<PlayerResource>>> PlayerResourcesClient::GetPlayerResourcesAsync() {
    return m_httpClient->GetAsync<std::vector<std::shared_ptr<PlayerResource>>>(Path);
}

}  // namespace Brask::Game::Commons::Resources::PlayerResources::Client
