/*
 * Fills the engine's component registry with the components that a run's scenes draw with, pairing
 * each C++ type with a string name. The Engine types are general renderers and lights; the Run
 * types are the game's own behaviours, among them those for sorting, swaying, texture scrolling
 * and static batching. One call does all the work, and the lines in it differ only in the type and
 * its name. It has to run before anything is looked up under these names.
 */
#include "game/run/rendering/RenderingSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/rendering/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/Transform.h"
#include "engine/rendering/Mesh.h"
#include "engine/ui/Texture2D.h"
#include "engine/rendering/Renderer.h"
#include "engine/particles/ParticleSystem.h"
#include "game/run/rendering/CameraFollowers.h"
#include "engine/ui/Camera.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "engine/ui/widgets/Panel.h"
#include "game/run/rendering/LightingEffects.h"
#include "game/orchestration/weather/Weather.h"
#include "game/run/rendering/MeshTools.h"
#include "game/run/rendering/ThemeMaterialSettings.h"
#include "game/run/rendering/SceneRenderingComponents.h"
#include "game/run/rendering/ThemeMaterialSettings.h"
#include "game/run/rendering/StaticBatching.h"

namespace Brask::Tezra::Gameplay {

void RegisterRunRenderingSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Engine::MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Engine::SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentRegistry::Register<Engine::Light>("Light");
    // StaticBatchingTrigger instantiates a text asset and then asks the new object for this
    // component to get its batch descriptions. Without the component the description list stays
    // empty and nothing is merged.
    ComponentRegistry::Register<Run::StaticBatchDescCollection>("StaticBatchDescCollection");
    ComponentRegistry::Register<Run::MeshTriangleSorter>("MeshTriangleSorter");
    ComponentRegistry::Register<Run::MeshTo2DPolygonCollider>("MeshTo2DPolygonCollider");
    ComponentRegistry::Register<Run::QuadCreator>("QuadCreator");
    ComponentRegistry::Register<Run::ThemeMaterialSettings>("ThemeMaterialSettings");
    ComponentRegistry::Register<Run::SetSortingLayer>("SetSortingLayer");
    // Adds to the current sorting order, while SetSortingLayer assigns one. Where both reach the
    // same renderer, the result depends on which runs last: an order of 3 plus an offset of 10
    // gives 13, but a later assignment of 5 leaves 5.
    ComponentRegistry::Register<Run::SortingOrderSetter>("SortingOrderSetter");
    ComponentRegistry::Register<Run::SimpleSway>("SimpleSway");
    ComponentRegistry::Register<Run::UVScrollJoint>("UVScrollJoint");
    // Derives from UVScrollJoint and adds a scene field of its own, the material index, so it is
    // registered as a separate type.
    ComponentRegistry::Register<Run::UVScrollJointIndexed>("UVScrollJointIndexed");
    ComponentRegistry::Register<Run::VCRLine>("VCRLine");
    ComponentRegistry::Register<Run::SplashAspectRatio>("SplashAspectRatio");
    ComponentRegistry::Register<Run::SlingshotVisualVariantLoader>("SlingshotVisualVariantLoader");
    // Has no scene fields and no per-frame work; the merge runs in a static function that is
    // handed its target object.
    ComponentRegistry::Register<Run::SkinnedMeshCombiner>("SkinnedMeshCombiner");
    ComponentRegistry::Register<Run::FollowCamera>("FollowCamera");
    ComponentRegistry::Register<Run::FollowCameraDuringTransition>("FollowCameraDuringTransition");
    ComponentRegistry::Register<Run::TimeSpanDependent>("TimeSpanDependent");
    ComponentRegistry::Register<Run::DrawJoints>("DrawJoints");
    ComponentRegistry::Register<Run::DrawCollision>("DrawCollision");
    ComponentRegistry::Register<Run::CameraSortingMode>("CameraSortingMode");
    ComponentRegistry::Register<Run::PointLightInfoSender>("PointLightInfoSender");
    ComponentRegistry::Register<Run::ChapterScreenLighting>("ChapterScreenLighting");
    ComponentRegistry::Register<Run::EnvironmentSway>("EnvironmentSway");
    ComponentRegistry::Register<Run::CardShaderEffect>("CardShaderEffect");
    ComponentRegistry::Register<Run::PigShaderOverride>("PigShaderOverride");
    ComponentRegistry::Register<Run::OutlineScale>("OutlineScale");
    ComponentRegistry::Register<Run::MipMapBias>("MipMapBias");
    ComponentRegistry::Register<Run::GUISlingshotScrollHelper>("GUISlingshotScrollHelper");
    ComponentRegistry::Register<Run::ThunderStormEffect>("ThunderStormEffect");
    ComponentRegistry::Register<Run::RainSpawner>("RainSpawner");
    ComponentRegistry::Register<Run::BackgroundFlyer>("BackgroundFlyer");
    ComponentRegistry::Register<Run::BackgroundFlyerSpawner>("BackgroundFlyerSpawner");
    ComponentRegistry::Register<Run::AmbienceRoomParticles>("AmbienceRoomParticles");
    ComponentRegistry::Register<Run::LightingEffectTrigger>("LightingEffectTrigger");
}

}  // namespace Brask::Tezra::Gameplay
