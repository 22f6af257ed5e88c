#pragma once
// Serves a master-configuration section with its built-in defaults (the record's constructor) for
// the sections the master data does not carry yet; the player state's master data
// takes their place when it holds them.

#include <tuple>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"

namespace Brask::Tezra::Gameplay {

template <class T>
class BuiltInConfigurationProvider final : public Commons::Configuration::IConfigurationDataProvider<T> {
public:
    using Interfaces = std::tuple<Commons::Configuration::IConfigurationDataProvider<T>>;
    T GetConfiguration() override { return T{}; }
};

}  // namespace Brask::Tezra::Gameplay
