/*
 * Turns the saved records of a tower into live scene objects and puts each one at its saved local
 * pose with its physics body held still. Blocks and props go from a GUID to an asset path, then to
 * a template and a copy, and they share one running total of creation time; a block may skip all
 * that when the pool already has an object for its GUID. Props take two extra steps: a search for
 * the parent named in the record, and a swap to themed sprites, which has an effect only once the
 * sprite cache is filled. Pig loading is split, so the caller fetches the template, has it copied,
 * and then applies any health override as a separate call.
 */
#include "game/level/construction/Placement.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "bootstrap/platform/PlatformHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/assets/AssetBundle.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/AssetPathFinder.h"
#include "game/level/TowerData.h"
#include "game/level/construction/ConstructionEvents.h"
#include "game/level/construction/LevelObjectPool.h"
#include "game/level/construction/LevelPrefabs.h"
#include "game/level/construction/Tower.h"
#include "game/objects/props/CharacterProps.h"
#include "game/objects/props/Prop.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"
#include "game/run/blocks/RoomBlocks.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Level {

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock can't be set back, so a change of the system time during a load can't make the
// duration negative. Fractions are kept: 2500 microseconds give 2.5.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The template of a GUID at `path`: the preloaded one, else from the resources after `message`.
Engine::GameObject* PersistentOrDisk(const std::string& guid, const std::string& path, const char* message) {
    // The pool is asked by GUID and the loader by path, so both are needed. The error is logged
    // before the load and therefore appears even when the load succeeds. A null result is left to
    // the Instantiate methods, which raise an exception for it.
    auto pool = ::ServiceLocator<LevelObjectPool>::Service();
    if (pool != nullptr) {
        if (Engine::GameObject* prefab = pool->GetPersistentPrefab(guid)) return prefab;
    }
    Engine::Debug::LogError(Runtime::Format(message, path));
    auto prefabs = ::ServiceLocator<ILevelPrefabLoader>::Service();
    return prefabs != nullptr ? prefabs->Load(path) : nullptr;
}

// A template need not have a body, so null is accepted and ignored.
void Freeze(Engine::Rigidbody2D* body) {
    if (body != nullptr) body->SetIsKinematic(true);
}

// The two overloads of Raw let Nearest walk lists of plain pointers and lists of Engine::Ref
// handles with the same loop.
template <class T>
T* Raw(T* item) {
    return item;
}
template <class T>
T* Raw(const Engine::Ref<T>& item) {
    return item.Get();
}

// Continues a search begun on another list: the caller passes in the best item and its distance so
// far. While `best` is null, `bestDistance` has no meaning and the first non-null candidate is
// taken at whatever distance. The strict comparison keeps the earlier item, so distances 5, 3, 3
// select the second.
template <class List>
Run::RoomItem* Nearest(Engine::Vector3 position, const List& candidates, Run::RoomItem* best, float& bestDistance) {
    for (const auto& item : candidates) {
        Run::RoomItem* candidate = Raw(item);
        if (candidate == nullptr) continue;
        // Local positions are compared, so `position` must be in the same local space as the
        // candidates.
        const float distance = (position - candidate->Transform()->LocalPosition()).Magnitude();
        if (best == nullptr || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

// Each search starts again from the front, so a marker that only forms when an inner one is cut
// out goes too: "(Clo(Clone)ne)" becomes "(Clone)" and then an empty string.
std::string WithoutCloneSuffix(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
    return name;
}

// Tests a box, not a sphere. With an interval of 0.1, a difference of 0.09 on all three axes
// passes although the straight distance is about 0.156. A difference equal to the interval fails,
// and so does NaN.
bool WithinInterval(Engine::Vector3 a, Engine::Vector3 b, float interval) {
    return std::fabs(a.x - b.x) < interval && std::fabs(a.y - b.y) < interval && std::fabs(a.z - b.z) < interval;
}

// The dot product with itself is the squared length, and a NaN or infinite component makes it
// non-finite, so one test catches bad input before the division. For example (0, 0, 0, 2) has
// squared length 4 and length 2, and becomes (0, 0, 0, 1).
Engine::Quaternion RecordRotation(Engine::Quaternion rotation) {
    const float squared = Engine::Quaternion::Dot(rotation, rotation);
    if (!std::isfinite(squared) || squared <= 0.0f) return Engine::Quaternion::Identity();
    const float length = std::sqrt(squared);
    return {rotation.x / length, rotation.y / length, rotation.z / length, rotation.w / length};
}

// BlockUtil::Load and PropUtil::Load both add to this total, so the cost of one stretch of loading
// is the difference between two readings.
double BlockUtil::ObjectInstantiateTime = 0.0;

// An empty string stands for a missing finder as well as for an unknown GUID. Callers can't tell
// the two apart and skip the object in both cases.
std::string BlockUtil::GetFilePath(const std::string& guid) {
    auto finder = ::ServiceLocator<AssetPathFinder>::Service();
    if (finder == nullptr) return {};
    return finder->GetAssetPath(guid).value_or(std::string());
}

Run::Block* BlockUtil::Load(std::shared_ptr<const BlockData> blockData, Engine::Transform* parentTransform) {
    auto pool = ::ServiceLocator<LevelObjectPool>::Service();
    if (pool != nullptr) {
        // A pooled object without a Run::Block is not used, and the code goes on to create a new
        // one.
        if (Engine::GameObject* pooled = pool->GetDestructible(blockData->m_GUID)) {
            if (auto* block = pooled->GetComponent<Run::Block>()) {
                SetProperties(block, parentTransform, blockData);
                return block;
            }
        }
    }
    const std::string path = GetFilePath(blockData->m_GUID);
    if (path.empty()) return nullptr;
    // Timing starts after the pool and the path lookup, so a pool hit or a skipped block adds
    // nothing to the total.
    const Clock::time_point start = Clock::now();
    Engine::GameObject* asset = PersistentOrDisk(
        blockData->m_GUID, path, "Block prefab {0} wasn't loaded as a persistent prefab. Loading it from disk.");
    Run::Block* block = InstantiateBlock(asset, parentTransform, blockData);
    // The new block is registered under the same GUID that GetDestructible is asked for above. If
    // InstantiateBlock throws, neither the pool nor the time total is touched.
    if (pool != nullptr) pool->Add(blockData->m_GUID, block->GameObject(), true);
    ObjectInstantiateTime += MillisecondsSince(start);
    return block;
}

Run::Block* BlockUtil::InstantiateBlock(Engine::GameObject* blockAsset, Engine::Transform* parent,
                                        std::shared_ptr<const BlockData> blockData) {
    // Checked before copying, so a missing template leaves no half-made object in the scene.
    if (blockAsset == nullptr) throw Runtime::InvalidOperationException("Block asset was not loaded!");
    Engine::GameObject* copy = Engine::Object::Instantiate(blockAsset, parent, false);
    auto* block = copy->GetComponent<Run::Block>();
    // A template without the component gets one on its copy, because the record has to be attached
    // to a Run::Block.
    if (block == nullptr) block = copy->AddComponent<Run::Block>();
    SetProperties(block, parent, std::move(blockData));
    return block;
}

// Serves both new blocks and blocks taken from the pool, so it has to overwrite whatever an
// earlier use left behind: record, parent, pose, motion and activity.
void BlockUtil::SetProperties(Run::Block* block, Engine::Transform* parent,
                              std::shared_ptr<const BlockData> blockData) {
    block->BlockData = blockData;
    Engine::Transform* transform = block->Transform();
    // The parent comes first because the position and rotation that follow are relative to it.
    transform->SetParent(parent, false);
    transform->SetLocalPosition(blockData->m_position);
    transform->SetLocalRotation(RecordRotation(blockData->m_rotation));
    if (auto* body = block->GetComponent<Engine::Rigidbody2D>()) {
        // The body is made kinematic whatever m_isKinematic says; the record's own flag goes to
        // the destructible further down. Clearing both velocities and putting the body to sleep
        // stops a reused block from carrying on with old motion.
        body->SetIsKinematic(true);
        body->SetVelocity(Engine::Vector2());
        body->SetAngularVelocity(0.0f);
        body->Sleep();
    }
    // Activation waits until pose and body are set, so a block that arrives inactive doesn't show
    // up at its former place. The destructible is set after it, so the record's values are written
    // last.
    block->GameObject()->SetActive(true);
    if (auto* destructible = block->GetComponent<Run::Destructible>()) {
        destructible->SetIsKinematic(blockData->m_isKinematic);
        destructible->GUID = blockData->m_GUID;
        // A health of 0 in the record means none was given, and the destructible keeps the health
        // it has.
        if (blockData->m_health != 0.0f) destructible->SetHealth(blockData->m_health);
    }
}

Run::RoomItem* BlockUtil::GetClosedLinkedObject(Engine::Vector3 position, const std::vector<Run::RoomItem*>& roomTnt,
                                                const Run::Tower& tower) {
    // The starting 0 is no limit: Nearest ignores it until a first candidate is found. With the
    // closest TNT at distance 4 and a block and a prop both at 2, the block is returned, since the
    // prop would have to be strictly nearer.
    float bestDistance = 0.0f;
    Run::RoomItem* best = Nearest(position, roomTnt, nullptr, bestDistance);
    best = Nearest(position, tower.Blocks, best, bestDistance);
    return Nearest(position, tower.Props, best, bestDistance);
}

Run::RoomItem* BlockUtil::GetClosedLinkedObject(Engine::Vector3 position, const std::vector<Run::Block*>& blocks,
                                                const std::vector<Run::Prop*>& props) {
    float bestDistance = 0.0f;
    Run::RoomItem* best = Nearest(position, blocks, nullptr, bestDistance);
    return Nearest(position, props, best, bestDistance);
}

PropUtil::PropUtil(std::string propThemeName, SpriteBundleReader bundleReader)
    : m_propThemeName(std::move(propThemeName)), m_bundleReader(std::move(bundleReader)) {
    if (!m_bundleReader) {
        // The lambda captures nothing, so it doesn't tie the reader to this object's lifetime, and
        // the folder is looked up when a bundle is read, not at construction.
        m_bundleReader = [](const std::string& bundleName) {
            return ReadPropBundleFile(Engine::Application::StreamingAssetsPath(), bundleName);
        };
    }
}

std::vector<std::shared_ptr<Engine::Sprite>> PropUtil::ReadPropBundleFile(const std::string& folder,
                                                                          const std::string& bundleName) {
    namespace Bundles = ::Brask::Frameworks::Assets::AssetBundles;
    const std::string path = folder + "/" + bundleName;
    Engine::Debug::Log("STATE_TO_MENU_70MB [PropUtil]:file:///" + path);
    std::error_code error;
    // With the error_code overload, a path that can't be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, error)) return {};
    std::shared_ptr<Bundles::AssetBundle> bundle = Bundles::AssetBundle::LoadFromFile(path);
    if (bundle == nullptr) return {};
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (const std::string& name : bundle->GetAllAssetNames()) {
        // GetSprite later matches on this name. Only the folder and the last extension are
        // dropped: "art/rock.v2.png" gives "rock.v2". The sprite is built from the name alone, so
        // it doesn't need the bundle after the unload.
        sprites.push_back(std::make_shared<Engine::Sprite>(std::filesystem::path(name).stem().string()));
    }
    bundle->Unload(false);
    return sprites;
}

Run::Prop* PropUtil::Load(std::shared_ptr<const PropData> propData, Engine::Transform* parentTransform) {
    const std::string path = BlockUtil::GetFilePath(propData->m_GUID);
    if (path.empty()) return nullptr;
    const Clock::time_point start = Clock::now();
    Engine::GameObject* asset = PersistentOrDisk(
        propData->m_GUID, path, "Couldn't find persistent prefab for prop {0}, falling back to disk load.");
    Engine::GameObject* prop = InstantiateProp(asset, parentTransform, propData);
    InsertSpriteIntoProp(prop);
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        // Sends the template's name, not the copy's. `asset` can't be null here, since
        // InstantiateProp would have thrown.
        events->Send(TowerPropConstructionEvent{asset->Name()});
    }
    BlockUtil::ObjectInstantiateTime += MillisecondsSince(start);
    return prop->GetComponent<Run::Prop>();
}

Engine::GameObject* PropUtil::InstantiateProp(Engine::GameObject* propAsset, Engine::Transform* parentTransform,
                                              std::shared_ptr<const PropData> propData) {
    if (propAsset == nullptr) throw Runtime::InvalidOperationException("Prop asset not loaded!");
    // A record without a parent name goes straight under the given root. One with a name is looked
    // up among the root's children, so the object it names must be placed before this prop; when
    // the search finds nothing, null is passed on as the parent.
    Engine::Transform* parent =
        propData->m_parentName.empty() ? parentTransform : FindSavedParentToProp(parentTransform, *propData);
    Engine::GameObject* copy = Engine::Object::Instantiate(propAsset, parent, false);
    Engine::Transform* transform = copy->Transform();
    transform->SetLocalPosition(propData->m_position);
    transform->SetLocalRotation(RecordRotation(propData->m_rotation));
    // A scale whose length is below about 0.00001 counts as not saved, and the template's own
    // scale stays. So (0, 0, 0) is ignored, while (1, 1, 1) has squared length 3 and is applied.
    if (propData->m_scale.SqrMagnitude() >= 1e-10f) transform->SetLocalScale(propData->m_scale);
    Freeze(copy->GetComponent<Engine::Rigidbody2D>());
    if (auto* destructible = copy->GetComponent<Run::Destructible>())
        destructible->SetIsKinematic(propData->m_isKinematic);
    auto* prop = copy->GetComponent<Run::Prop>();
    if (prop == nullptr) prop = copy->AddComponent<Run::Prop>();
    // The move comes last because every step above still reads the record through this pointer.
    prop->PropData = std::move(propData);
    return copy;
}

Engine::Transform* PropUtil::FindSavedParentToProp(Engine::Transform* parentTransform, const PropData& propData) {
    if (parentTransform == nullptr) return nullptr;
    for (int32_t i = 0; i < parentTransform->ChildCount(); ++i) {
        Engine::Transform* child = parentTransform->GetChild(i);
        if (WithoutCloneSuffix(child->GameObject()->Name()) != propData.m_parentName) continue;
        // Position tells apart siblings that share a name, and the first match in child order
        // wins. The children must still be at their saved places, so the search has to run before
        // physics moves them.
        if (WithinInterval(child->LocalPosition(), propData.m_parentPosition, 0.1f)) return child;
    }
    return nullptr;
}

void PropUtil::InsertSpriteIntoProp(Engine::GameObject* propGO) const {
    // Until the sprite cache is filled, or after FlushResources, props keep the sprites of their
    // template.
    if (propGO == nullptr || m_propSprites.empty()) return;
    for (Engine::SpriteRenderer* renderer : propGO->GetComponentsInChildren<Engine::SpriteRenderer>(false)) {
        const std::shared_ptr<Engine::Sprite>& current = renderer->GetSprite();
        if (current == nullptr) continue;
        // Sprites are matched by name, so a themed sprite must have the same name as the one it
        // replaces. Renderers without a match are left alone.
        if (std::shared_ptr<Engine::Sprite> themed = GetSprite(m_propThemeName, current->Name())) {
            renderer->SetSprite(std::move(themed));
        }
    }
}

// The theme name is ignored, because the cache is filled from the bundle of this object's own
// theme. If a name occurs twice, the earlier sprite is returned.
std::shared_ptr<Engine::Sprite> PropUtil::GetSprite(const std::string&, const std::string& spriteName) const {
    for (const auto& sprite : m_propSprites) {
        if (sprite != nullptr && sprite->Name() == spriteName) return sprite;
    }
    return nullptr;
}

std::string PropUtil::PropThemeAssetBundleName(const std::string& propThemeName) {
    return Bootstrap::PlatformHelper::CreatePropThemeAssetBundleName(propThemeName);
}

Engine::Routine PropUtil::CachePropSpritesFromAssetBundle() {
    const std::string bundleName = PropThemeAssetBundleName(m_propThemeName);
    // The object may be destroyed while the routine is paused. This weak handle lives in the
    // routine itself and expires with the object, so it must be checked after a pause before any
    // member is used.
    std::weak_ptr<const bool> alive = m_alive;
    co_yield nullptr;
    if (alive.expired()) co_return;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    if (m_bundleReader) sprites = m_bundleReader(bundleName);
    if (sprites.empty()) co_return;
    co_yield nullptr;
    if (alive.expired()) co_return;
    // Appends to the cache and doesn't replace it; FlushResources is what empties it.
    m_propSprites.insert(m_propSprites.end(), sprites.begin(), sprites.end());
    co_yield nullptr;
}

// The pool comes before the path lookup, so a preloaded pig needs no indexed path. Unlike blocks
// and props, a pig's path is given to the loader with forward slashes and without its extension.
Engine::GameObject* PigUtil::LoadPigPrefab(const std::string& guid) {
    auto pool = ::ServiceLocator<LevelObjectPool>::Service();
    if (pool != nullptr) {
        if (Engine::GameObject* prefab = pool->GetPersistentPrefab(guid)) return prefab;
    }
    const std::string path = BlockUtil::GetFilePath(guid);
    if (path.empty()) return nullptr;
    auto prefabs = ::ServiceLocator<ILevelPrefabLoader>::Service();
    return prefabs != nullptr ? prefabs->Load(GetCorrectPathToLoadResource(path)) : nullptr;
}

// Doesn't apply the record's health; that takes a separate call to SetOverrideHealthOnPig.
Run::Pig* PigUtil::InstantiatePig(Engine::GameObject* pigAsset, Engine::Transform* parentTransform,
                                  const PigData* pigData) {
    if (pigAsset == nullptr) throw Runtime::InvalidOperationException("Pig asset not loaded!");
    Run::Pig* pig = InstantiatePigObject(pigAsset);
    SetPigTransform(pig, parentTransform, pigData);
    SetPigRigidBody(pig);
    return pig;
}

Run::Pig* PigUtil::InstantiatePigObject(Engine::GameObject* pigAsset) {
    Engine::GameObject* copy = Engine::Object::Instantiate(pigAsset);
    auto* pig = copy->GetComponent<Run::Pig>();
    if (pig == nullptr) {
        // The copy is already in the scene, so it is destroyed before the throw and no stray
        // object stays behind.
        Engine::Object::Destroy(copy);
        throw Runtime::InvalidOperationException("Pig asset not loaded!");
    }
    return pig;
}

void PigUtil::SetPigTransform(Run::Pig* pig, Engine::Transform* parentTransform, const PigData* pigData) {
    Engine::Transform* transform = pig->Transform();
    transform->SetParent(parentTransform, false);
    // Without a record the pig stands at the parent's origin, unrotated.
    transform->SetLocalPosition(pigData != nullptr ? pigData->m_position : Engine::Vector3());
    transform->SetLocalRotation(pigData != nullptr ? RecordRotation(pigData->m_rotation)
                                                   : Engine::Quaternion::Identity());
    Freeze(pig->GetComponent<Engine::Rigidbody2D>());
}

void PigUtil::SetPigRigidBody(Run::Pig* pig) { Freeze(pig->GetComponent<Engine::Rigidbody2D>()); }

void PigUtil::SetOverrideHealthOnPig(Run::Pig* pig, const PigData* pigData) {
    // The record itself says whether it has an override, unlike a block's health, where 0 means
    // none.
    if (pigData == nullptr || !pigData->HasHealthOverride()) return;
    if (auto* destructible = pig->GetComponent<Run::Destructible>()) destructible->SetHealth(pigData->m_healthOverride);
}

// For example "Pigs\Small.prefab" becomes "Pigs/Small".
std::string PigUtil::GetCorrectPathToLoadResource(const std::string& resourcePath) {
    std::string path = resourcePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return PathWithoutExtension(path);
}

std::string PigUtil::PathWithoutExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    // A name whose only dot is the first character, such as ".prefab", is returned whole, since
    // cutting there would leave nothing.
    if (dot == std::string::npos || dot == 0) return path;
    return path.substr(0, dot);
}

void PigUtil::KillAllGrublings() {
    auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    Run::IRoom* room = runInfo != nullptr ? runInfo->CurrentRoom() : nullptr;
    if (room == nullptr) return;
    // Works on a list of handles of its own, because killing pigs may change the room's list or
    // destroy other pigs. A handle is tested again right before use.
    std::vector<Engine::Ref<Run::Pig>> pigs;
    for (Run::Pig* pig : room->Pigs()) {
        if (pig != nullptr) pigs.emplace_back(pig);
    }
    // All pigs are checked for a living boss before the first kill, so a boss at the end of the
    // list still spares every grubling.
    for (const auto& pig : pigs) {
        if (pig.Get() != nullptr && pig->IsBossPig() && pig->IsPigAlive()) return;
    }
    for (const auto& pig : pigs) {
        if (pig.Get() != nullptr && pig->GetPigType() == Run::PigType::Grubling) pig->KillPig(0.0f, false);
    }
}

void HealthOverride::Start() {
    // Replaces whatever health the destructible had before. The value is applied as it stands, 0
    // included.
    if (auto* destructible = GetComponent<Run::Destructible>()) destructible->SetHealth(m_health);
}

}  // namespace Brask::Tezra::Level
