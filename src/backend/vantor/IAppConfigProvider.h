#pragma once
// The remote application configuration of the backend-services platform, as the master
// configuration loads it: a text kept in memory and in local storage under "VantorAppConfig".
//
// Main thread only; the fetch callback comes later on the main thread, exactly once.

#include <functional>
#include <string>

#include "runtime/Enum.h"

namespace Brask::Tezra::Backend::Vantor {

enum class FetchResult : int32_t { Success = 0, Error = 1, AlreadyInProgress = 2 };
TEZRA_ENUM(FetchResult, Success, Error, AlreadyInProgress)

class IAppConfigProvider {
public:
    virtual ~IAppConfigProvider() = default;
    // Asks the platform for the configuration; while a fetch runs, answers AlreadyInProgress at once.
    virtual void Fetch(std::function<void(FetchResult)> callback) = 0;
    virtual bool HasCachedAppConfiguration() = 0;
    virtual std::string GetCachedAppConfiguration() = 0;
    // Reads the stored copy into memory.
    virtual void LoadLocalConfig() = 0;
};

}  // namespace Brask::Tezra::Backend::Vantor
