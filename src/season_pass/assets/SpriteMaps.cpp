/*
 * Loads icon maps from object templates and looks icons up in them by id. A request to
 * SpriteMapProvider fills a slot with a LoadedSpriteMap and its running task; that map has
 * IAddressableTemplates build the root, then finds the SpriteMapper on it. The mapper belongs to
 * the loaded root, so a pointer handed out is good only until the map is disposed. Release runs
 * the same way back, from the provider's Dispose through the map to the templates.
 */
#include "season_pass/assets/SpriteMaps.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::SeasonPass::Assets {

namespace {

// A linear, case-sensitive search. The pointer leads into the vector, so it must not be kept
// across a change of the list.
const SpriteMapping* Find(const std::vector<SpriteMapping>& mappings, const std::string& id) {
    auto found = std::find_if(mappings.begin(), mappings.end(), [&id](const SpriteMapping& m) { return m.Id == id; });
    return found == mappings.end() ? nullptr : &*found;
}

}  // namespace

void SpriteMapper::AddSpriteMapping(SpriteMapping mapping) {
    // Guards this way in only: a list filled through SceneFields may hold an id twice, and Find
    // then takes the first.
    if (Find(spriteMappings, mapping.Id) != nullptr)
        throw Runtime::InvalidOperationException("There is already a sprite mapping with the id " + mapping.Id);
    spriteMappings.push_back(std::move(mapping));
}

bool SpriteMapper::TryGetSprite(const std::string& id, std::string& sprite) const {
    const SpriteMapping* found = Find(spriteMappings, id);
    // A mapping without a sprite counts as not found here, yet HasIdleAnim still reads its flag:
    // with an empty Sprite and HasIdleAnim true, this returns false and HasIdleAnim true. Clearing
    // the output keeps an earlier sprite from being shown by mistake.
    if (found == nullptr || found->Sprite.empty()) {
        sprite.clear();
        return false;
    }
    sprite = found->Sprite;
    return true;
}

bool SpriteMapper::HasIdleAnim(const std::string& id) const {
    const SpriteMapping* found = Find(spriteMappings, id);
    return found != nullptr && found->HasIdleAnim;
}

Runtime::Task<Engine::GameObject*> EngineAddressableTemplates::LoadAsync(std::string key) {
    Engine::GameObject* holder = Engine::GameObject::Create("Addressable " + key);
    // Switched off before the template is built under it, so the new root is not active in the
    // hierarchy at any point.
    holder->SetActive(false);
    Engine::Object::DontDestroyOnLoad(holder);
    Engine::GameObject* root = nullptr;
    try {
        root = Engine::Templates::Instantiate(key, holder->Transform());
    } catch (...) {
        // The holder survives scene loads, so on failure it has to be destroyed here or it would
        // stay behind empty.
        Engine::Object::Destroy(holder);
        throw;
    }
    if (root == nullptr) {
        Engine::Object::Destroy(holder);
        throw Runtime::InvalidOperationException("The template " + key + " destroyed itself while it was built");
    }
    co_return root;
}

void EngineAddressableTemplates::Release(Engine::GameObject* loaded) {
    if (loaded == nullptr) return;
    Engine::Transform* parent = loaded->Transform()->Parent();
    // Destroying the holder takes the root with it. The root must therefore stay under its holder,
    // because whatever parent it has now is destroyed.
    Engine::Object::Destroy(parent != nullptr ? static_cast<Engine::Object*>(parent->GameObject())
                                              : static_cast<Engine::Object*>(loaded));
}

LoadedSpriteMap::LoadedSpriteMap(std::shared_ptr<IAddressableTemplates> templates) : m_templates(std::move(templates)) {
    if (!m_templates) throw Runtime::ArgumentNullException("templates");
}

LoadedSpriteMap::~LoadedSpriteMap() { Dispose(); }

Runtime::Task<void> LoadedSpriteMap::LoadAsync(std::string key) {
    // The handle stays set after a failed load too, so another attempt needs Dispose first.
    if (m_loadingHandle.IsValid()) throw Runtime::InvalidOperationException("Sprite map is already loaded");
    m_loadingHandle = m_templates->LoadAsync(key);
    // A copy of its own, since Dispose may empty the member during the wait.
    Runtime::Task<Engine::GameObject*> handle = m_loadingHandle;
    // Does not throw, so that a failed load and a root without a mapper end in the same message
    // with the key.
    co_await handle.SuppressThrowing();
    Engine::GameObject* loaded = handle.IsCompletedSuccessfully() ? handle.Result() : nullptr;
    m_loaded = loaded;
    // Set even when nothing loaded: from here on Dispose trusts m_loaded and no longer the task's
    // result. A root without a mapper is kept there too, so it still gets released.
    m_loadSeen = true;
    // Qualified because the member function SpriteMapper hides the type's name inside this class.
    Assets::SpriteMapper* mapper = loaded != nullptr ? loaded->GetComponent<Assets::SpriteMapper>() : nullptr;
    if (mapper == nullptr) {
        (void)handle.Exception();  // observed: the failure is reported below
        throw Runtime::InvalidOperationException("Could not load the addressable asset: " + key);
    }
    m_spriteMapper = mapper;
}

void LoadedSpriteMap::Dispose() {
    if (!m_loadingHandle.IsValid()) return;
    // Emptied first, which makes a second Dispose return at once and lets the map be loaded again.
    Runtime::Task<Engine::GameObject*> handle = std::exchange(m_loadingHandle, {});
    m_spriteMapper = nullptr;
    // Once the load has been seen, only the handle tells whether the root is still there: a root
    // destroyed since (the world torn down before this map) must not be touched.
    Engine::GameObject* loaded = nullptr;
    if (m_loadSeen) {
        loaded = m_loaded.Get();
    } else if (handle.IsCompletedSuccessfully()) {
        loaded = handle.Result();
    }
    m_loaded = nullptr;
    m_loadSeen = false;
    if (loaded != nullptr) m_templates->Release(loaded);
}

SpriteMapProvider::SpriteMapProvider(std::shared_ptr<IAddressableTemplates> templates)
    : m_templates(std::move(templates)) {
    if (!m_templates) throw Runtime::ArgumentNullException("templates");
}

Runtime::Task<SpriteMapper*> SpriteMapProvider::GetRewardsSpriteMapAsync() {
    return Get(m_rewardsLoadedSpriteMapTask, REWARDS_SPRITE_MAP_KEY);
}

Runtime::Task<SpriteMapper*> SpriteMapProvider::GetQuestsSpriteMapAsync() {
    return Get(m_questsLoadedSpriteMapTask, QUEST_MAP_KEY);
}

namespace {

Runtime::Task<SpriteMapper*> MapperOf(std::shared_ptr<LoadedSpriteMap> map, Runtime::Task<void> loading) {
    // Rethrows a failed loading. The mapper is read after the wait because it is null until then;
    // the shared pointer keeps the map alive meanwhile.
    co_await loading;
    co_return map->SpriteMapper();
}

}  // namespace

Runtime::Task<SpriteMapper*> SpriteMapProvider::Get(std::optional<Loading>& slot, const char* key) {
    if (!slot) {
        auto map = std::make_shared<LoadedSpriteMap>(m_templates);
        // Filled when the loading starts, not when it ends, so two requests in a row cause one
        // load.
        slot = Loading{map, map->LoadAsync(key)};
    }
    return MapperOf(slot->map, slot->task);
}

void SpriteMapProvider::Drop(std::optional<Loading>& slot) {
    // A loading that still runs keeps its slot, because its LoadAsync will write to the map when
    // it resumes.
    if (!slot || !slot->task.IsCompleted()) return;
    // Called explicitly because a waiting MapperOf may still share the map, and resetting the slot
    // alone would then not release the template. A failed map is cleaned up by its destructor.
    if (slot->task.IsCompletedSuccessfully()) slot->map->Dispose();
    slot.reset();
}

void SpriteMapProvider::Dispose() {
    Drop(m_rewardsLoadedSpriteMapTask);
    Drop(m_questsLoadedSpriteMapTask);
}

void RegisterSpriteMapSceneComponents() {
    // Templates refer to the component by this text, so it has to match theirs and be registered
    // before a map is loaded.
    Engine::ComponentRegistry::Register<SpriteMapper>("SeasonPass.SpriteMapper");
}

}  // namespace Brask::Tezra::SeasonPass::Assets
