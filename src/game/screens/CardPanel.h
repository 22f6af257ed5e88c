#pragma once
// The run HUD's panel of cards in hand.

#include "game/deck/views/CardPanel.h"
