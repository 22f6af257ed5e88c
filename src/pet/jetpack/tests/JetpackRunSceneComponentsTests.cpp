/*
 * Registers the pet's scene components and then looks them up by name in the engine's component
 * registry, which is how scene and template data refer to them. One test walks the whole list of
 * names, and two of the entries are also checked against the C++ class they must create.
 */
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/ComponentType.h"
#include "pet/PetSceneComponents.h"
#include "pet/jetpack/JetpackRunPlayer.h"
#include "pet/jetpack/JetpackRunTheme.h"

namespace Brask::Tezra::Pet::Jetpack {
namespace {

TEST(JetpackRunSceneComponents, TheMinigameScenesComponentsAreKnownByName) {
    Hatchling::RegisterPetSceneComponents();
    // These strings are what scene and template data write as a component's type, so renaming one
    // here or at its registration breaks such data without a compile error. EXPECT lets the loop
    // run on, so a single run reports each missing name.
    for (const char* name : {"JetpackRunObstacle",
                             "JetpackRunObstacleVariationSlot",
                             "JetpackRunObstacleVariation",
                             "JetpackRunPickup",
                             "JetpackRunRecordIndicator",
                             "JetpackRunCollisionImpact",
                             "JetpackRunTeleportEffect",
                             "JetpackRunLauncher",
                             "JetpackRunLevelItemSpawner",
                             "JetpackRunLevelItemDespawner",
                             "JetpackRunTheme",
                             "JetpackRunThemeLayer",
                             "JetpackRunPlayer",
                             "JetpackRunObstacleSensor",
                             "JetpackRunPickupSensor",
                             "JetpackRunHatchlingVisualLoader",
                             "JetpackRunCamera",
                             "JetpackRun",
                             "JetpackRunController",
                             "GUIJetpackRunResetTransition",
                             "GUIJetpackRunPickupTrailEffect",
                             "GUIJetpackRunRecordEffect",
                             "FPSCounter",
                             "GUIJetpackRunFtueHUD",
                             "GUIJetpackRunStandardHUD",
                             "GUIJetpackRunRespawnPopup",
                             "GUIJetpackRunRewardScreen"})
        EXPECT_NE(Engine::ComponentRegistry::Find(name), nullptr) << name;
    // Type descriptors are compared by address. This catches a name that is registered for the
    // wrong class, which the null check above would let through.
    EXPECT_EQ(Engine::ComponentRegistry::Find("JetpackRunPlayer")->type,
              &Engine::ComponentType::Of<JetpackRunPlayer>());
    EXPECT_EQ(Engine::ComponentRegistry::Find("JetpackRunTheme")->type, &Engine::ComponentType::Of<JetpackRunTheme>());
}

}  // namespace
}  // namespace Brask::Tezra::Pet::Jetpack
