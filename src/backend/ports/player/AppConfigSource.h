#pragma once
// What the force-update check asks of the game master data synchronizer (player state): fetch
// the app configuration (or fall back to the cached copy) and read the cached text. The
// composition root adapts the synchronizer to it.

#include <string>

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Player {

class IAppConfigSource {
public:
    virtual ~IAppConfigSource() = default;
    // Its result is not looked at by the force-update check.
    virtual Runtime::Task<bool> FetchAppConfigDataAsync(bool forceFetchData) = 0;
    virtual bool HasCachedAppConfiguration() = 0;
    virtual std::string CachedAppConfiguration() = 0;
};

}  // namespace Brask::Tezra::Player
