#pragma once
// Sent on the global event bus when a card's level changed; declared with the
// other flock events the backend's milestones hear, until the flock subsystem
// takes them over.

#include "backend/partners/ports/MilestoneEvents.h"
