#pragma once
// The audio hub's domain handlers: each registers the bus handlers of one domain of the game's
// sounds and posts what that domain needs. The hub makes all sixteen, in its fixed order; they
// live in audio/handlers/.
//
// Main thread only.

#include "audio/handlers/AnimationAudio.h"
#include "audio/handlers/AudioHandlerBase.h"
#include "audio/handlers/CustomRunAudio.h"
#include "audio/handlers/DestructibleAudio.h"
#include "audio/handlers/GuiAudio.h"
#include "audio/handlers/MapAudio.h"
#include "audio/handlers/MenuAudio.h"
#include "audio/handlers/MiscAudio.h"
#include "audio/handlers/RunAudio.h"
#include "audio/handlers/ShootableAudio.h"
#include "audio/handlers/SlingshotAudio.h"
#include "audio/handlers/ThrowableAndSpellAudio.h"
