#pragma once
// The gem shop factory is declared with the reward model, the lowest module that uses it.

#include "rewards/ports/store/GemShop.h"
