#pragma once
// Whether the master configuration has been loaded, so that a configuration
// section can be trusted.

namespace Brask::Tezra::Commons::Stagebind {

class IGameDataProviderInitializationStateProvider {
public:
    virtual ~IGameDataProviderInitializationStateProvider() = default;
    virtual bool IsInitialized() const = 0;
};

}  // namespace Brask::Tezra::Commons::Stagebind
