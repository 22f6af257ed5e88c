#pragma once
// The icon maps of the season pass's rewards and quests: object templates loaded by addressable
// key ("RewardsSpriteMap", "QuestSpriteMap") whose root carries a SpriteMapper (component
// "SeasonPass.SpriteMapper"), a list of icons by text id.
//
// SpriteMapProvider loads each map once: every request, also while the loading runs, waits for
// that one loading and yields its mapper. A failed loading stays failed for every later request
// until Dispose, which drops it; Dispose also releases each map that loaded (the next request
// loads it again) and leaves a loading that still runs alone.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::SeasonPass::Assets {

struct SpriteMapping {
    std::string Id;
    // The sprite name; empty when the mapping has none.
    std::string Sprite;
    // The reward has an idle animation.
    bool HasIdleAnim = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Sprite", s.Sprite);
        v("HasIdleAnim", s.HasIdleAnim);
    }
};

// Ids match exactly; the first mapping of an id counts.
class SpriteMapper : public Engine::Behaviour {
public:
    // InvalidOperationException "There is already a sprite mapping with the id <id>" when the id
    // is taken; the list is then unchanged.
    void AddSpriteMapping(SpriteMapping mapping);
    // True, with the sprite, only when a mapping of the id names one.
    bool TryGetSprite(const std::string& id, std::string& sprite) const;
    bool HasIdleAnim(const std::string& id) const;
    const std::vector<SpriteMapping>& SpriteMappings() const noexcept { return spriteMappings; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("spriteMappings", s.spriteMappings);
    }

    std::vector<SpriteMapping> spriteMappings;
};

// Addressable object templates by key. A load yields the built root, kept out of the scenes'
// reach until released; a missing or malformed template faults the task.
class IAddressableTemplates {
public:
    virtual ~IAddressableTemplates() = default;
    virtual Runtime::Task<Engine::GameObject*> LoadAsync(std::string key) = 0;
    virtual void Release(Engine::GameObject* loaded) = 0;
};

// Over Engine::Templates: the key is the template's path; the root is built switched off under a
// holder that survives scene loads, and release destroys it.
class EngineAddressableTemplates final : public IAddressableTemplates {
public:
    Runtime::Task<Engine::GameObject*> LoadAsync(std::string key) override;
    void Release(Engine::GameObject* loaded) override;
};

// One map's loading and its handle.
class LoadedSpriteMap {
public:
    explicit LoadedSpriteMap(std::shared_ptr<IAddressableTemplates> templates);
    ~LoadedSpriteMap();
    LoadedSpriteMap(const LoadedSpriteMap&) = delete;
    LoadedSpriteMap& operator=(const LoadedSpriteMap&) = delete;

    // InvalidOperationException "Sprite map is already loaded" while a handle is held;
    // "Could not load the addressable asset: <key>" when the load fails or its root has no
    // SpriteMapper.
    Runtime::Task<void> LoadAsync(std::string key);
    // Releases the template when it loaded and is still there (the engine's teardown may have
    // destroyed it first); the handle is dropped either way.
    void Dispose();

    Assets::SpriteMapper* SpriteMapper() const noexcept { return m_spriteMapper; }

private:
    std::shared_ptr<IAddressableTemplates> m_templates;
    Runtime::Task<Engine::GameObject*> m_loadingHandle;
    // The loaded root, held by a handle that knows when the object has gone.
    Engine::Ref<Engine::GameObject> m_loaded;
    bool m_loadSeen = false;
    Assets::SpriteMapper* m_spriteMapper = nullptr;
};

class SpriteMapProvider {
public:
    static constexpr const char* REWARDS_SPRITE_MAP_KEY = "RewardsSpriteMap";
    static constexpr const char* QUEST_MAP_KEY = "QuestSpriteMap";
    using Dependencies = std::tuple<std::shared_ptr<IAddressableTemplates>>;

    explicit SpriteMapProvider(std::shared_ptr<IAddressableTemplates> templates);
    virtual ~SpriteMapProvider() = default;

    virtual Runtime::Task<SpriteMapper*> GetRewardsSpriteMapAsync();
    virtual Runtime::Task<SpriteMapper*> GetQuestsSpriteMapAsync();
    virtual void Dispose();

private:
    struct Loading {
        std::shared_ptr<LoadedSpriteMap> map;
        Runtime::Task<void> task;
    };

    Runtime::Task<SpriteMapper*> Get(std::optional<Loading>& slot, const char* key);
    static void Drop(std::optional<Loading>& slot);

    std::shared_ptr<IAddressableTemplates> m_templates;
    std::optional<Loading> m_rewardsLoadedSpriteMapTask;
    std::optional<Loading> m_questsLoadedSpriteMapTask;
};

// Registers "SeasonPass.SpriteMapper".
void RegisterSpriteMapSceneComponents();

}  // namespace Brask::Tezra::SeasonPass::Assets
