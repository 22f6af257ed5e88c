/*
 * Checks two services that the level loader factory fills in when it is given none: finding the
 * room a terrain load has just brought into the scene, and batching a foreground's meshes. Both
 * are called directly through the services, without loading a level. The room search changes what
 * it finds, since it clears the newly loaded flag, so the order of the calls is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bootstrap/ports/run/RunServices.h"
#include "engine/scene/GameObject.h"
#include "game/birds/RunConfig.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/construction/RunStateLevelLoader.h"
#include "game/run/Room.h"
#include "game/run/rendering/StaticBatching.h"
#include "player/sections/game/run/config/RunConfiguration.h"

namespace Brask::Tezra::Level {
namespace {

// A trigger with nothing to batch. The loader only needs one to be present for foreground batching
// to be set up.
class NoBatchDescriptions final : public Run::IStaticBatchingTrigger {
public:
    void LoadRunResources(int32_t) override {}
    std::vector<Engine::GameObject*> BatchPersistentMeshes() override { return {}; }
    void Release() override {}
};

class RunStateLevelLoaderTest : public Run::Testing::BirdTest {
protected:
    Run::Room* SceneRoom(const char* name) { return Engine::GameObject::Create(name)->AddComponent<Run::Room>(); }
};

TEST_F(RunStateLevelLoaderTest, TheLoadedRoomIsTheLastNewlyLoadedOneOfTheTerrainsNameAndEveryMatchStopsBeingNew) {
    Run::Room* first = SceneRoom("Desert_01");
    Run::Room* older = SceneRoom("desert_01");
    // Same name but no longer new, so the search must pass it over.
    older->SetIsNewlyLoaded(false);
    Run::Room* last = SceneRoom("DESERT_01");
    SceneRoom("Desert_02");
    Engine::GameObject* template_ = Engine::GameObject::Create("Desert_01");
    // Deactivated before the room is added, so the search never counts it although its name
    // matches.
    template_->SetActive(false);
    template_->AddComponent<Run::Room>();  // not in the scene
    RunStateLevelLoaderFactory factory{RoomLoaderServices{}};
    const auto& find = factory.Services().FindLoadedRoom;
    ASSERT_TRUE(find);
    EXPECT_EQ(find("desert_01"), static_cast<Run::IRoom*>(last));
    EXPECT_FALSE(last->IsNewlyLoaded());
    // The flag is cleared on each match, not just on the returned room; otherwise the next search
    // would return this one.
    EXPECT_FALSE(first->IsNewlyLoaded());
    EXPECT_EQ(find("desert_01"), nullptr) << "no stale room of the earlier load";
    Run::Room* next = SceneRoom("Desert_01");
    EXPECT_EQ(find("desert_01"), static_cast<Run::IRoom*>(next));
    EXPECT_TRUE(factory.Services().IsApplicationQuitting);
    EXPECT_FALSE(factory.Services().IsApplicationQuitting());
}

TEST_F(RunStateLevelLoaderTest, AForegroundIsBatchedUnderItselfWithTheRunsTriggerAndNotWithoutOne) {
    RunStateLevelLoaderFactory factory{RoomLoaderServices{}};
    auto info = std::make_shared<Run::StartRunInfo>();
    info->RunConfig = std::make_shared<Run::RunConfig>();
    auto batched = std::dynamic_pointer_cast<RunStateLevelLoader>(
        factory.Create(info, Run::RunConfiguration{}, std::make_shared<NoBatchDescriptions>()));
    ASSERT_TRUE(batched);
    // A reference into the loader, valid while the loader is held.
    const auto& batch = batched->Loader().Services().StaticBatchForeground;
    ASSERT_TRUE(batch);
    Engine::GameObject* foreground = Engine::GameObject::Create("Foreground");
    const auto objects = batch(foreground);
    ASSERT_TRUE(objects.has_value());
    ASSERT_FALSE(objects->empty());
    // The batch is named after the foreground object it was made for.
    EXPECT_EQ(objects->front()->Name(), "Batched Objects (Foreground)");

    auto unbatched =
        std::dynamic_pointer_cast<RunStateLevelLoader>(factory.Create(info, Run::RunConfiguration{}, nullptr));
    ASSERT_TRUE(unbatched);
    // Without a trigger the function is left empty, so code that uses it must test it before the
    // call.
    EXPECT_FALSE(unbatched->Loader().Services().StaticBatchForeground);
}

}  // namespace
}  // namespace Brask::Tezra::Level
