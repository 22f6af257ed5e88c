/*
 * Ties the names of the run's scene components to their C++ types in the engine's component
 * registry, so that a lookup by name reaches the run, its rooms and objectives, and the score
 * visuals.
 */
#include "game/birds/Shootable.h"
#include "engine/content/ComponentRegistry.h"
#include "game/level/Objective.h"
#include "game/orchestration/getbirdback/GetBirdBack.h"
#include "game/orchestration/score/ScoreVisualsManager.h"
#include "game/run/Room.h"
#include "game/run/Run.h"
#include "game/run/RunSceneComponents.h"

namespace Brask::Tezra::Gameplay {

// Must run before these names are looked up. The strings are keys of their own: renaming a class
// leaves its key unchanged.
void RegisterRunCoreSceneComponents() {
    Engine::ComponentRegistry::Register<Run::Run>("Run");
    Engine::ComponentRegistry::Register<Run::Room>("Room");
    Engine::ComponentRegistry::Register<Run::Objective>("Objective");
    Engine::ComponentRegistry::Register<Run::PopThePigs>("PopThePigs");
    Engine::ComponentRegistry::Register<Run::GetBirdBack>("GetBirdBack");
    Engine::ComponentRegistry::Register<Run::ScoreVisualsManager>("ScoreVisualsManager");
    Engine::ComponentRegistry::Register<Run::ScoreVisual>("ScoreVisual");
    Engine::ComponentRegistry::Register<Run::PunchScaleTween>("PunchScaleTween");
    Engine::ComponentRegistry::Register<Run::ScoreVisualsPool>("ScoreVisualsPool");
    Engine::ComponentRegistry::Register<Run::ScoreTextIcon>("ScoreTextIcon");
}

}  // namespace Brask::Tezra::Gameplay
