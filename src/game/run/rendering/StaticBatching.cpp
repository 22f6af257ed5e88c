/*
 * Merges meshes that share a material into larger ones, to replace many renderers with few. A
 * trigger loads batch descriptions for a level setting or a named asset, then listens for room
 * events. When a room is loaded it passes the descriptions that are not persistent to the utility,
 * which gathers matching sub-meshes per description, builds one merged object for each and removes
 * the source renderers. The trigger keeps two generations of room batches, so the old room's
 * batches last until the new room is activated. Persistent descriptions are merged separately, on
 * request, and Release destroys the loaded resource and the room batches.
 */
#include "game/run/rendering/StaticBatching.h"

#include <algorithm>
#include <unordered_set>

#include "commons/assets/IAssetLoader.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/IRoom.h"
#include "game/run/rendering/MeshTools.h"

namespace Brask::Tezra::Run {

// The default for triggers without descriptions. The static list outlives the call, so the
// returned reference stays valid.
const std::vector<StaticBatchDesc>& IStaticBatchingTrigger::BatchDescCollection() const {
    static const std::vector<StaticBatchDesc> none;
    return none;
}

namespace {

// Compares names and not pointers, so a separate instance of a material still matches. A null
// never matches, which keeps a description without a replacement from matching empty slots.
bool SameName(const std::shared_ptr<Engine::Material>& a, const std::shared_ptr<Engine::Material>& b) {
    return a && b && a->Name() == b->Name();
}

// Sources that already use the replacement material are merged together with those that use the
// original.
bool Matches(const StaticBatchDesc& description, const std::shared_ptr<Engine::Material>& material) {
    return SameName(description.material, material) || SameName(description.replacementMaterial, material);
}

// The source renderers of one description; every matching renderer is recorded for removal.
std::vector<StaticBatchingUtility::SubMesh> BuildBucket(const StaticBatchDesc& description,
                                                        const std::vector<Engine::MeshRenderer*>& sources,
                                                        std::vector<Engine::Ref<Engine::MeshRenderer>>& toDestroy) {
    std::vector<StaticBatchingUtility::SubMesh> bucket;
    for (Engine::MeshRenderer* renderer : sources) {
        const auto materials = renderer->SharedMaterials();
        auto* filter = renderer->GameObject()->GetComponent<Engine::MeshFilter>();
        const std::shared_ptr<Engine::Mesh> mesh = filter != nullptr ? filter->SharedMesh() : nullptr;
        const int32_t subMeshes = mesh ? mesh->SubMeshCount() : 0;
        for (size_t slot = 0; slot < materials.size(); ++slot) {
            if (!materials[slot] || !Matches(description, materials[slot])) continue;
            // Recorded before the sub-mesh check, so a matching renderer is removed even when it
            // has no mesh or no triangles for this slot.
            toDestroy.emplace_back(renderer);
            // A renderer can have more materials than its mesh has sub-meshes: slot 2 on a mesh
            // with two sub-meshes has nothing to copy.
            if (static_cast<int32_t>(slot) >= subMeshes) continue;
            StaticBatchingUtility::SubMesh subMesh;
            subMesh.mesh = mesh;
            subMesh.trianglesForSubMesh = mesh->GetTriangles(static_cast<int32_t>(slot));
            Engine::Transform* transform = renderer->GameObject()->Transform();
            subMesh.transform = transform->LocalToWorldMatrix();
            subMesh.material = description.replacementMaterial ? description.replacementMaterial : materials[slot];
            // A negative x scale mirrors the mesh and reverses the winding of its triangles;
            // MergeBucket turns them back.
            subMesh.isFlipped = transform->LossyScale().x < 0.0f;
            bucket.push_back(std::move(subMesh));
            // One renderer gives at most one entry per description, though another description can
            // still pick it up.
            break;
        }
    }
    return bucket;
}

// The bucket must not be empty, since its first entry supplies the material; Execute skips empty
// ones.
Engine::GameObject* MergeBucket(const StaticBatchDesc& description,
                                const std::vector<StaticBatchingUtility::SubMesh>& bucket, int32_t key,
                                Engine::GameObject* batchRoot) {
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    std::vector<Engine::Color> colors;
    std::vector<int32_t> indices;
    int32_t base = 0;
    for (const StaticBatchingUtility::SubMesh& subMesh : bucket) {
        const Engine::Mesh& mesh = *subMesh.mesh;
        const auto& sourceVertices = mesh.Vertices();
        for (size_t i = 0; i < sourceVertices.size(); ++i) {
            vertices.push_back(subMesh.transform.MultiplyPoint3x4(sourceVertices[i]));
            // Missing texture coordinates become zero and missing colours white, so both arrays
            // stay as long as the vertex array.
            uv.push_back(i < mesh.Uv().size() ? mesh.Uv()[i] : Engine::Vector2());
            colors.push_back(i < mesh.Colors().size() ? mesh.Colors()[i] : Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
        const auto& triangles = subMesh.trianglesForSubMesh;
        for (size_t j = 0; j < triangles.size(); ++j) {
            const int32_t value = base + triangles[j];
            // Swaps the last two corners of each mirrored triangle. With base 10, the triangle 0,
            // 1, 2 is stored as 10, 12, 11.
            if (subMesh.isFlipped && j % 3 == 2) {
                const int32_t previous = indices.back();
                indices.back() = value;
                indices.push_back(previous);
            } else {
                indices.push_back(value);
            }
        }
        // Triangle indices count from the start of their own mesh. After a first mesh of 4
        // vertices, index 0 of the second becomes 4.
        base = static_cast<int32_t>(vertices.size());
    }

    // The first entry can stand for the whole bucket: all entries hold the replacement material,
    // or, without one, materials of the same name.
    const std::shared_ptr<Engine::Material>& material = bucket.front().material;
    Engine::GameObject* merged = Engine::GameObject::Create(material->Name() + "_Batch_" + std::to_string(key));
    // The vertices are already in world space, so the merged object and its root must keep an
    // identity transform for the batch to sit where its sources were.
    merged->Transform()->SetParent(batchRoot->Transform(), false);
    const int32_t layer = Engine::LayerMask::NameToLayer(description.m_layer);
    if (layer >= 0) {
        Engine::SetLayerRecursively(merged, layer);
    } else {
        Engine::Debug::LogWarning("Static batching: there is no render layer \"" + description.m_layer +
                                  "\"; the batch stays on its default layer.");
    }
    auto mesh = std::make_shared<Engine::Mesh>(merged->Name());
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateBounds();
    // Needs the vertices and triangles in place, so it comes after they are set.
    MeshTriangleSorter::Sort(*mesh, description.m_transparent);
    merged->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = merged->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    renderer->SetSortingOrder(renderer->SortingOrder() + description.m_sortingOrderOffset);
    return merged;
}

}  // namespace

// The first element of the result is the root of the batches and is there even when nothing was
// merged. A null root means that sources are taken from the whole scene.
std::vector<Engine::GameObject*> StaticBatchingUtility::Execute(const std::vector<StaticBatchDesc>& descriptions,
                                                                bool removeSourceObjects, Engine::GameObject* root) {
    std::string name = "Batched Objects";
    if (root != nullptr) name += " (" + root->Name() + ")";
    Engine::GameObject* batchRoot = Engine::GameObject::Create(name);
    std::vector<Engine::GameObject*> result{batchRoot};

    // Gathered once, before any batch exists, so a merged renderer never becomes the source of a
    // later description.
    const std::vector<Engine::MeshRenderer*> sources =
        root != nullptr ? root->GetComponentsInChildren<Engine::MeshRenderer>(false)
                        : Engine::Object::FindObjectsOfType<Engine::MeshRenderer>(false);
    // Local to the call, so merges of several roots never share their sources.
    std::vector<Engine::Ref<Engine::MeshRenderer>> toDestroy;
    for (const StaticBatchDesc& description : descriptions) {
        const std::vector<SubMesh> bucket = BuildBucket(description, sources, toDestroy);
        if (bucket.empty()) continue;
        result.push_back(MergeBucket(description, bucket, 0, batchRoot));
    }

    // A renderer matched by two descriptions is listed twice, and the set makes sure it is
    // destroyed once. Removal waits until every bucket is built, because descriptions can share
    // sources.
    std::unordered_set<const Engine::MeshRenderer*> removed;
    for (const auto& ref : toDestroy) {
        Engine::MeshRenderer* renderer = ref.Get();
        if (renderer == nullptr || !removed.insert(renderer).second) continue;
        if (removeSourceObjects) {
            Engine::Object::Destroy(renderer->GameObject());
        } else {
            // Only the drawing parts go in this branch; the object and its other components stay
            // in the scene.
            if (auto* filter = renderer->GameObject()->GetComponent<Engine::MeshFilter>())
                Engine::Object::Destroy(filter);
            Engine::Object::Destroy(renderer);
        }
    }
    return result;
}

// Related settings share one asset. An empty name, for Sky or a value outside the enum, means no
// batching, and LoadAsset accepts it without a warning.
std::string StaticBatchDescAssetName(Level::Setting setting) {
    switch (setting) {
        case Level::Setting::Meadow:
        case Level::Setting::Forest:
        case Level::Setting::Ruins:
            return "MeadowBatchDescs";
        case Level::Setting::Beach:
        case Level::Setting::Reef:
            return "BeachBatchDescs";
        case Level::Setting::Jungle:
            return "JungleBatchDescs";
        case Level::Setting::Canyon:
            return "CanyonBatchDescs";
        case Level::Setting::Glacier:
            return "GlacierBatchDescs";
        case Level::Setting::Volcano:
            return "VolcanoBatchDescs";
        case Level::Setting::Harbour:
            return "HarbourBatchDescs";
        case Level::Setting::Swamp:
            return "SwampBatchDescs";
        case Level::Setting::Desert:
            return "DesertBatchDescs";
        case Level::Setting::Castle:
            return "CastleBatchDescs";
        case Level::Setting::Cavern:
            return "CavernBatchDescs";
        case Level::Setting::Sky:
            return {};
    }
    return {};
}

StaticBatchingTrigger::DescriptionAssetSource StaticBatchingTrigger::FromAssetLoader(
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader) {
    // The function holds its own share of the loader, which therefore lives as long as the
    // function does. A null result covers both a missing loader and a missing asset.
    return [loader = std::move(loader)](const std::string& assetName) -> Engine::GameObject* {
        if (!loader) return nullptr;
        auto asset = loader->Load<::Brask::Frameworks::Assets::TextAsset>("StaticBatching/" + assetName);
        if (!asset) return nullptr;
        return Engine::Templates::InstantiateText(asset->Text(), assetName);
    };
}

StaticBatchingTrigger::StaticBatchingTrigger(std::shared_ptr<GameStates::IEventManager> eventManager,
                                             std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : StaticBatchingTrigger(std::move(eventManager), FromAssetLoader(std::move(assetLoader))) {}

StaticBatchingTrigger::StaticBatchingTrigger(std::shared_ptr<GameStates::IEventManager> eventManager,
                                             DescriptionAssetSource assets)
    : m_eventmanager(std::move(eventManager)), m_assetLoader(std::move(assets)) {
    if (m_eventmanager) {
        // The handler captures this, so the destructor has to remove it by the stored key;
        // otherwise a later room event would call into a destroyed object.
        m_roomKey = m_eventmanager->RegisterHandler<GameStates::GameRoomEventArgs>(
            [this](const GameStates::GameRoomEventArgs& args) { OnRoomEvent(args); });
    }
}

// Only unregisters the handler. Destroying the batches and the loaded resource is the work of
// Release.
StaticBatchingTrigger::~StaticBatchingTrigger() {
    if (m_eventmanager) m_eventmanager->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomKey);
}

const std::vector<StaticBatchDesc>& StaticBatchingTrigger::BatchDescCollection() const { return m_descriptions; }

// Clears the old descriptions first, so a failed load leaves an empty list. The instance is kept
// in m_resource, which also serves as the mark that a load succeeded.
void StaticBatchingTrigger::LoadAsset(const std::string& assetName) {
    m_descriptions.clear();
    Engine::GameObject* instance = !assetName.empty() && m_assetLoader ? m_assetLoader(assetName) : nullptr;
    m_resource = instance;
    if (instance == nullptr) {
        if (!assetName.empty()) {
            Engine::Debug::LogWarning("Static batching: no description asset \"" + assetName +
                                      "\"; nothing is batched.");
        }
        return;
    }
    if (auto* collection = instance->GetComponent<StaticBatchDescCollection>())
        m_descriptions = collection->BatchDescs();
}

// The current batches go even if nothing is loaded. While a resource is held, a call with another
// setting keeps the present descriptions until Release; after a failed load the next call tries
// again.
void StaticBatchingTrigger::LoadRunResources(int32_t setting) {
    DestroyBatches(m_batches);
    if (m_resource) return;
    LoadAsset(StaticBatchDescAssetName(static_cast<Level::Setting>(setting)));
}

// Shares m_resource with LoadRunResources, so whichever of the two loads first decides the
// descriptions.
void StaticBatchingTrigger::LoadResourcesForBonusLevel(const std::string& assetName) {
    DestroyBatches(m_batches);
    if (m_resource) return;
    LoadAsset(assetName);
}

// Searches the whole scene, as no root is given. The batches are not recorded here, so neither
// room events nor Release destroy them and the caller has to keep track of them.
std::vector<Engine::GameObject*> StaticBatchingTrigger::BatchPersistentMeshes() {
    std::vector<StaticBatchDesc> persistent;
    std::copy_if(m_descriptions.begin(), m_descriptions.end(), std::back_inserter(persistent),
                 [](const StaticBatchDesc& d) { return d.m_persistent; });
    return StaticBatchingUtility::Execute(persistent, false);
}

void StaticBatchingTrigger::Release() {
    if (Engine::GameObject* resource = m_resource.Get()) Engine::Object::Destroy(resource);
    m_resource.Reset();
    m_descriptions.clear();
    DestroyBatches(m_batches);
    DestroyBatches(m_previousBatches);
}

void StaticBatchingTrigger::DestroyBatches(std::vector<Engine::Ref<Engine::GameObject>>& batches) {
    for (const auto& batch : batches) {
        // A batch may already be gone, for example with its parent, and its reference then gives
        // null.
        if (Engine::GameObject* object = batch.Get()) Engine::Object::Destroy(object);
    }
    batches.clear();
}

void StaticBatchingTrigger::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    switch (args.EventType) {
        case GameStates::GameRoomEventType::RoomFundamentalsLoaded: {
            // Batches made for an earlier room and not yet dropped go now.
            DestroyBatches(m_previousBatches);
            // The current batches become the previous ones. If A is showing and B loads, A is kept
            // until B is activated; if C loads before that, A is destroyed and B takes its place.
            m_previousBatches = m_batches;
            m_batches.clear();
            std::vector<StaticBatchDesc> perRoom;
            std::copy_if(m_descriptions.begin(), m_descriptions.end(), std::back_inserter(perRoom),
                         [](const StaticBatchDesc& d) { return !d.m_persistent; });
            // Without a room the root is null, and Execute then works on the whole scene.
            Engine::GameObject* root = args.Room != nullptr ? args.Room->RootSceneObject() : nullptr;
            for (Engine::GameObject* object : StaticBatchingUtility::Execute(perRoom, false, root)) {
                m_batches.emplace_back(object);
            }
            // Sent after m_batches is filled, and also when no description matched anything.
            if (m_eventmanager) m_eventmanager->Send(StaticBatchingEventArgs{StaticBatchingEventType::RoomBatched});
            break;
        }
        case GameStates::GameRoomEventType::RoomActivated:
            // The new room is now active, so the batches of the room before it can go.
            DestroyBatches(m_previousBatches);
            break;
        default:
            break;
    }
}

}  // namespace Brask::Tezra::Run
