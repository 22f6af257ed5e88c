#pragma once
// The shell's badge presenter factory is declared with the reward model, the lowest module that
// uses it.

#include "rewards/ports/shell/BadgePresenters.h"
