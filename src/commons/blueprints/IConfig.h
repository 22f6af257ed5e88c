#pragma once
// A configuration type that knows the key it is stored under.

#include <string>

namespace Brask::Commons::Blueprints::Configuration {

class IConfig {
public:
    virtual ~IConfig() = default;
    virtual std::string ConfigKey() const = 0;
};

}  // namespace Brask::Commons::Blueprints::Configuration
