/*
 * Searches the scene anew on every call and hands out the run state interface of the Run or Room
 * found, or null when the scene has none.
 */
#include "game/birds/Shootable.h"
#include "game/run/TestRunScene.h"

#include "engine/scene/Object.h"
#include "game/run/Room.h"
#include "game/run/Run.h"

namespace Brask::Tezra::Run {

std::shared_ptr<IRunStateRun> SceneTestRunScene::FindRun() {
    auto* run = Engine::Object::FindObjectOfType<Tezra::Run::Run>(true);
    return run != nullptr ? run->RunStateRun() : nullptr;
}

// The caller gets a plain pointer with no share in ownership, unlike the shared one from FindRun.
IRunStateRoom* SceneTestRunScene::FindRoom() {
    auto* room = Engine::Object::FindObjectOfType<Room>(true);
    return room != nullptr ? room->RunStateRoom() : nullptr;
}

}  // namespace Brask::Tezra::Run
