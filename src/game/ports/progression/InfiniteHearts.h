#pragma once
// What the energy rules read of the progression helpers: whether infinite hearts
// are active; declared with the reward widgets' view of the same controller.

#include "rewards/ports/progression/InfiniteHeartController.h"
