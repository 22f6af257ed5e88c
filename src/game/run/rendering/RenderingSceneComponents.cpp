#include "game/run/rendering/RenderingSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/Transform.h"
#include "engine/rendering/Mesh.h"
#include "engine/ui/Texture2D.h"
#include "engine/rendering/Renderer.h"
#include "game/run/rendering/MeshTools.h"
#include "game/run/rendering/StaticBatching.h"

namespace Brask::Tezra::Gameplay {

void RegisterRunRenderingSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Engine::MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Engine::SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentRegistry::Register<Engine::Light>("Light");
    ComponentRegistry::Register<Run::StaticBatchDescCollection>("StaticBatchDescCollection");
    ComponentRegistry::Register<Run::MeshTriangleSorter>("MeshTriangleSorter");
    ComponentRegistry::Register<Run::MeshTo2DPolygonCollider>("MeshTo2DPolygonCollider");
    ComponentRegistry::Register<Run::QuadCreator>("QuadCreator");
}

}  // namespace Brask::Tezra::Gameplay
