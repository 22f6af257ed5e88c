#pragma once
// The feature gates of the saga map as the reward model asks them: declared with the player
// state's ports, which ask them too.

#include "player/ports/saga/FeatureGates.h"
