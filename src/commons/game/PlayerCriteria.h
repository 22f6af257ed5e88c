#pragma once
// Search criteria naming one player.

#include "runtime/Guid.h"

namespace Brask::Game::Commons::System::DataAccess {

struct PlayerCriteria {
    Runtime::Guid PlayerId;
};

}  // namespace Brask::Game::Commons::System::DataAccess
