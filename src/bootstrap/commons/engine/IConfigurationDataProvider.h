#pragma once
// A section of the master configuration, with the section's built-in
// defaults where the server sent none. Read anew at every call.

namespace Brask::Tezra::Commons::Configuration {

template <class T>
class IConfigurationDataProvider {
public:
    virtual ~IConfigurationDataProvider() = default;
    virtual T GetConfiguration() = 0;
};

}  // namespace Brask::Tezra::Commons::Configuration
