#pragma once
// Small level components that the launched bird reacts to: a collider that deals no damage, the
// fall-and-vanish of a dropped costume part, and the launcher's catch of a bird. The level objects
// of the level construction fill them in (launchers, small behaviours); until then they are what the bird
// needs.
//
// Main thread only.

#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/objects/triggers/Triggers.h"
#include "game/objects/cameras/CameraShakeType.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/Rockets.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/level/objects/ILevelObjectPool.h"
#include "game/level/objects/LauncherEvents.h"
