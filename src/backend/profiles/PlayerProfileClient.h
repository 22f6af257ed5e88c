#pragma once
// The HTTP client of the profile service; every path is relative to the
// client's base address. Each call has a blocking twin that runs the call on
// the task pool and waits for it, raising the call's own error.

#include <memory>
#include <string>
#include <vector>

#include "backend/profiles/PlayerProfile.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Commons::System::Net::Http {
class IHttpClientAsync;
}

namespace Brask::Tezra::Backend::Profiles {

class PlayerProfileClient {
public:
    explicit PlayerProfileClient(std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClientAsync> httpClient);

    // GET "player/profile": the caller's own profile.
    Runtime::Task<std::shared_ptr<PlayerProfile>> GetPlayerProfileAsync();
    // POST "player/profile/name" with the name as a JSON string.
    Runtime::Task<std::shared_ptr<PlayerProfile>> SelectNameAsync(std::string name);
    // GET "player/profile/<id>" with the id in its hyphenated lower-case form.
    Runtime::Task<PublicPlayerProfile> GetPlayerProfileAsync(Runtime::Guid playerId);
    // POST "player/profiles" with the JSON array of the ids.
    Runtime::Task<std::vector<PublicPlayerProfile>> GetPlayerProfilesAsync(std::vector<Runtime::Guid> playerIds);

    std::shared_ptr<PlayerProfile> GetPlayerProfile();
    std::shared_ptr<PlayerProfile> SelectName(std::string name);
    PublicPlayerProfile GetPlayerProfile(Runtime::Guid playerId);
    std::vector<PublicPlayerProfile> GetPlayerProfiles(std::vector<Runtime::Guid> playerIds);

private:
    std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClientAsync> m_httpClient;
};

}  // namespace Brask::Tezra::Backend::Profiles
