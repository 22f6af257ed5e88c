#pragma once
// The player's bird cards as the reward model reads them: the run deck's player card repository.

#include "player/sections/flock/cards/PlayerCardRepository.h"
