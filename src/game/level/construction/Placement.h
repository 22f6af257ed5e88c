#pragma once
// Placing one record of a tower: BlockUtil for blocks (from the level object pool first, then a
// preloaded template, then the resources), PropUtil for props (which also swaps the chapter's prop
// theme sprites in), PigUtil for pigs. Each puts the object under its parent at the record's local
// pose and freezes its body until the tower's physics is switched on. HealthOverride sets its
// object's health when it starts.
//
// The services come through the service locator: the LevelObjectPool, the AssetPathFinder, the
// ILevelPrefabLoader, the event bus and RunInfo.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"

namespace Engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {
class Block;
class IRoom;
class Pig;
class Prop;
class RoomItem;
class Tower;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Level {

struct BlockData;
struct PigData;
struct PropData;

// The name with every "(Clone)" removed.
std::string WithoutCloneSuffix(std::string name);
// Each coordinate differs by less than `interval`.
bool WithinInterval(Engine::Vector3 a, Engine::Vector3 b, float interval);

// A record's rotation as it is applied: the all-zero or a non-finite quaternion is the identity,
// anything else is normalised.
Engine::Quaternion RecordRotation(Engine::Quaternion rotation);

class BlockUtil {
public:
    // Milliseconds spent creating blocks and props that did not come from the pool; only grows.
    static double ObjectInstantiateTime;

    // Null when the GUID has no asset path (the block is skipped). Raises "Block asset was not
    // loaded!" when no template can be had.
    static Run::Block* Load(std::shared_ptr<const BlockData> blockData, Engine::Transform* parentTransform);
    static void SetProperties(Run::Block* block, Engine::Transform* parent, std::shared_ptr<const BlockData> blockData);
    static std::string GetFilePath(const std::string& guid);
    static Run::Block* InstantiateBlock(Engine::GameObject* blockAsset, Engine::Transform* parent,
                                        std::shared_ptr<const BlockData> blockData);
    // Nearest by local position among the room's TNT boxes, then the tower's blocks, then its
    // props; the earlier wins a tie. Null without candidates.
    static Run::RoomItem* GetClosedLinkedObject(Engine::Vector3 position, const std::vector<Run::RoomItem*>& roomTnt,
                                                const Run::Tower& tower);
    static Run::RoomItem* GetClosedLinkedObject(Engine::Vector3 position, const std::vector<Run::Block*>& blocks,
                                                const std::vector<Run::Prop*>& props);
};

class PropUtil {
public:
    // The theme bundle's sprites by bundle name; empty when there is no such bundle.
    using SpriteBundleReader = std::function<std::vector<std::shared_ptr<Engine::Sprite>>(const std::string&)>;

    // Content folder of one theme's prop textures (content tools only).
    static constexpr const char* PropThemeDirPath = "Assets/Art/PropThemes/";

    // Without a reader, the theme bundles are read from the streaming-assets folder.
    explicit PropUtil(std::string propThemeName, SpriteBundleReader bundleReader = {});
    // The sprites of the bundle file in `folder`, each named after its asset's file name without
    // extension; none when there is no such file. The bundle is unloaded again.
    static std::vector<std::shared_ptr<Engine::Sprite>> ReadPropBundleFile(const std::string& folder,
                                                                           const std::string& bundleName);

    // Null when the GUID has no asset path (the prop is skipped). Raises "Prop asset not loaded!"
    // when no template can be had.
    Run::Prop* Load(std::shared_ptr<const PropData> propData, Engine::Transform* parentTransform);
    Engine::GameObject* InstantiateProp(Engine::GameObject* propAsset, Engine::Transform* parentTransform,
                                        std::shared_ptr<const PropData> propData);
    void InsertSpriteIntoProp(Engine::GameObject* propGO) const;
    std::shared_ptr<Engine::Sprite> GetSprite(const std::string& propThemeName, const std::string& spriteName) const;
    // The direct child of the root whose name without "(Clone)" is the record's parent name and
    // whose local position is within 0.1 of the record's on each axis; null when none is.
    static Engine::Transform* FindSavedParentToProp(Engine::Transform* parentTransform, const PropData& propData);
    // Fills the sprite cache from the theme's bundle, one step a frame.
    Engine::Routine CachePropSpritesFromAssetBundle();
    void FlushResources() { m_propSprites.clear(); }

    // The theme's bundle name as the platform names asset bundles (the name the start-up downloads).
    static std::string PropThemeAssetBundleName(const std::string& propThemeName);
    const std::vector<std::shared_ptr<Engine::Sprite>>& PropSprites() const noexcept { return m_propSprites; }

private:
    std::vector<std::shared_ptr<Engine::Sprite>> m_propSprites;
    std::string m_propThemeName;
    SpriteBundleReader m_bundleReader;
    // Routines started by this object stop once it is gone.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

class PigUtil {
public:
    // At or beyond this distance from the tower origin a linked position links to nothing.
    static constexpr float FarAwayDistance = 10000.0f;

    // The preloaded template, else the one at the indexed path; null without a path.
    static Engine::GameObject* LoadPigPrefab(const std::string& guid);
    // Raises "Pig asset not loaded!" for a missing template.
    static Run::Pig* InstantiatePig(Engine::GameObject* pigAsset, Engine::Transform* parentTransform,
                                    const PigData* pigData);
    static Run::Pig* InstantiatePigObject(Engine::GameObject* pigAsset);
    static void SetPigTransform(Run::Pig* pig, Engine::Transform* parentTransform, const PigData* pigData);
    static void SetPigRigidBody(Run::Pig* pig);
    static void SetOverrideHealthOnPig(Run::Pig* pig, const PigData* pigData);
    static std::string GetCorrectPathToLoadResource(const std::string& resourcePath);
    static std::string PathWithoutExtension(const std::string& path);
    // Unless a boss pig of the current room is alive, kills its common pigs.
    static void KillAllGrublings();
};

// Sets the health (full and current) of its object's destructible when it starts.
class HealthOverride : public KXBehaviour {
public:
    void SetHealth(float health) noexcept { m_health = health; }
    float GetHealth() const noexcept { return m_health; }

    float m_health = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_health", s.m_health);
    }

protected:
    void Start() override;
};

}  // namespace Brask::Tezra::Level
