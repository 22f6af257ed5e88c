#pragma once
// A section of the master configuration as its built-in defaults. The master
// data loader (the game data provider) is not built yet, so until it is, each
// section that start-up reads is served by one of these: the values the game
// uses anyway while the server has sent none.
//
// Threads: holds no state.

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"

namespace Brask::Tezra::Player {

template <class T>
class DefaultConfigurationDataProvider final : public Commons::Configuration::IConfigurationDataProvider<T> {
public:
    T GetConfiguration() override { return T{}; }
};

}  // namespace Brask::Tezra::Player
