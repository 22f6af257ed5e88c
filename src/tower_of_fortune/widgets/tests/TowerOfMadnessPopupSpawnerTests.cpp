// The spawner opens the tower once, half a second of game time after it starts; its layouts find
// it, and the door panel, by name.
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/tests/EngineTestSupport.h"
#include "tower_of_fortune/TowerOfFortuneSceneComponents.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "tower_of_fortune/widgets/TowerOfMadnessPopupSpawner.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

// Counts calls instead of opening anything, and hands back a finished task so that a caller that
// awaits it has nothing to wait for.
struct TowerOfMadnessPopupSpawnerTestsLauncher final : IRezidEdUrereruLauncher {
    Runtime::Task<void> LaunchAsync(std::shared_ptr<::Brask::Tezra::UI::AsyncOperation>, Engine::Transform*) override {
        ++launches;
        return Runtime::CompletedTask();
    }
    int launches = 0;
};

class TowerOfMadnessPopupSpawnerTest : public EngineTests::EngineTest {};

TEST_F(TowerOfMadnessPopupSpawnerTest, OpensTheTowerOnceHalfASecondAfterStart) {
    // The test keeps its own shared pointer so that it can read the count after handing the
    // launcher over.
    auto launcher = std::make_shared<TowerOfMadnessPopupSpawnerTestsLauncher>();
    auto* spawner = MakeWith<TowerOfMadnessPopupSpawner>("spawner");
    spawner->SetLauncher(launcher);
    loop.RunFrames(20, 0.02f);  // 0.4 s
    EXPECT_EQ(launcher->launches, 0);
    // Ten more frames bring the total to 30 * 0.02 = 0.6 s, past the half-second mark.
    loop.RunFrames(10, 0.02f);
    EXPECT_EQ(launcher->launches, 1);
    // Another full second, up to 1.6 s, would expose a timer that starts over after the first
    // launch.
    loop.RunFrames(50, 0.02f);
    EXPECT_EQ(launcher->launches, 1);
}

TEST_F(TowerOfMadnessPopupSpawnerTest, ComponentsAreRegisteredByName) {
    // Registration comes first because the lookups below read what it puts into the registry.
    RegisterTowerOfFortuneSceneComponents();
    EXPECT_TRUE(Engine::ComponentRegistry::Find("TowerOfMadnessPopupSpawner") != nullptr);
    EXPECT_TRUE(Engine::ComponentRegistry::Find("DoorPanel") != nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
