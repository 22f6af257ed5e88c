/*
 * Turns each profile request into one typed call on the shared HTTP client and returns that call's
 * task as it is. The blocking methods run their asynchronous counterparts through
 * TaskHelper::Sync, so each path and body is written in one place. The client pointer is the only
 * state; it is used without a null check, so the constructor must be given a real client.
 */
#include "backend/profiles/PlayerProfileClient.h"

#include <utility>

#include "backend/profiles/Authentication.h"
#include "commons/net/IHttpClientAsync.h"
#include "commons/tasks/TaskHelper.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Backend::Profiles {

using ::Brask::Commons::System::Threading::Tasks::TaskHelper;

PlayerProfileClient::PlayerProfileClient(
    std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClientAsync> httpClient)
    : m_httpClient(std::move(httpClient)) {}

Runtime::Task<std::shared_ptr<PlayerProfile>> PlayerProfileClient::GetPlayerProfileAsync() {
    return m_httpClient->GetAsync<std::shared_ptr<PlayerProfile>>("player/profile");
}

Runtime::Task<std::shared_ptr<PlayerProfile>> PlayerProfileClient::SelectNameAsync(std::string name) {
    return m_httpClient->PostAsync<std::shared_ptr<PlayerProfile>>("player/profile/name", std::move(name));
}

Runtime::Task<PublicPlayerProfile> PlayerProfileClient::GetPlayerProfileAsync(Runtime::Guid playerId) {
    return m_httpClient->GetAsync<PublicPlayerProfile>("player/profile/" + playerId.ToString("D"));
}

Runtime::Task<std::vector<PublicPlayerProfile>> PlayerProfileClient::GetPlayerProfilesAsync(
    std::vector<Runtime::Guid> playerIds) {
    return m_httpClient->PostAsync<std::vector<PublicPlayerProfile>>("player/profiles", std::move(playerIds));
}

std::shared_ptr<PlayerProfile> PlayerProfileClient::GetPlayerProfile() {
    // Capturing this is enough because Sync waits for the call, so the object outlives the
    // lambda's use of it.
    return TaskHelper::Sync([this] { return GetPlayerProfileAsync(); });
}

std::shared_ptr<PlayerProfile> PlayerProfileClient::SelectName(std::string name) {
    // The lambda holds its own copy of the name and passes on another, so its captured copy stays
    // intact.
    return TaskHelper::Sync([this, name] { return SelectNameAsync(name); });
}

PublicPlayerProfile PlayerProfileClient::GetPlayerProfile(Runtime::Guid playerId) {
    // The captured id selects the public-profile overload; without the argument the call would
    // fetch the caller's own profile.
    return TaskHelper::Sync([this, playerId] { return GetPlayerProfileAsync(playerId); });
}

std::vector<PublicPlayerProfile> PlayerProfileClient::GetPlayerProfiles(std::vector<Runtime::Guid> playerIds) {
    return TaskHelper::Sync([this, playerIds] { return GetPlayerProfilesAsync(playerIds); });
}

}  // namespace Brask::Tezra::Backend::Profiles

namespace Brask::Game::Commons::Authentication {
// Expanded in this namespace because the two records belong to it, not to the client's.
TEZRA_JSON_RECORD_IMPL(AuthRequest)
TEZRA_JSON_RECORD_IMPL(AuthResponse)
}  // namespace Brask::Game::Commons::Authentication
