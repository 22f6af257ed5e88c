/*
 * Places course items in the scene from the records handed to SpawnLevelItems, and takes them back
 * once the despawner reports them gone. An obstacle or pickup comes from its recycle pool when an
 * idle instance is left there, otherwise from the theme's template; it is then positioned, filled
 * with its data and announced through LevelItemSpawned. On the way out, DespawnLevelItem raises an
 * event that OnLevelItemDespawned answers by pooling the item or destroying it. Initialize has to
 * run first, since it supplies the theme and connects that event. Obstacles call back into the
 * spawner for their variations, which have pools of their own.
 */
#include "pet/jetpack/JetpackRunLevelItemSpawner.h"

#include <utility>

#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "pet/jetpack/JetpackRunAudio.h"
#include "pet/jetpack/JetpackRunTheme.h"

namespace Brask::Tezra::Pet::Jetpack {

namespace {

constexpr const char* kExplosionSound = "Destructibles/Explosion";

// A new instance of the template under the root at (x, y, z), or null without a template.
template <class T>
T* SpawnerMake(const T* prefab, Engine::Transform* root) {
    // A template missing from the theme or the scene fields thus ends in a null result, which the
    // callers turn into a skipped item.
    if (prefab == nullptr) return nullptr;
    return Engine::Object::Instantiate(prefab, root, false);
}

// The position is set after parenting, through SetPosition, so it does not depend on the spawner's
// own place the way course items do.
template <class T>
T* SpawnerMakeAt(const T* prefab, Engine::Transform* root, Engine::Vector3 position) {
    T* item = SpawnerMake(prefab, root);
    if (item != nullptr) item->Transform()->SetPosition(position);
    return item;
}

}  // namespace

// Without an audio manager the sound is dropped silently, so callers need no check of their own.
void PostJetpackSound(const std::string& eventName, Engine::GameObject* object) {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance())
        audio->PostEvent(eventName, Audio::AudioEventAction::Play, object);
}

// Positioned before the base call, because that call takes over itemData and switches the object
// on; the marker is therefore already in place when it becomes active.
void JetpackRunRecordIndicator::SpawnItem(IJetpackRunItemSpawner& spawner, std::shared_ptr<LevelItemData> itemData,
                                          const RunState& runState) {
    // Without data the marker keeps the place its template gave it, and the base call still
    // activates it.
    if (itemData) {
        const Engine::Vector3 origin = spawner.SpawnPosition();
        Engine::Transform* transform = Transform();
        transform->SetPosition({origin.x + itemData->SpawnPosition.x,
                                origin.y + itemData->SpawnPosition.y + itemData->SpawnPositionYOffset,
                                origin.z + RECORD_INDICATOR_Z});
        transform->SetRotation(Engine::Quaternion::Identity());
    }
    JetpackRunLevelItem::SpawnItem(spawner, std::move(itemData), runState);
}

// The comparison is strict. With the despawner at x = -100 and an offset of 30, an item at -130
// stays (-130 + 30 = -100) and one at -131 goes.
bool JetpackRunLevelItemDespawner::ShouldDespawnLevelItem(const JetpackRunLevelItem& item) const {
    return item.Transform()->Position().x + item.m_despawnOffset < Transform()->Position().x;
}

// The item is shut down before the event is raised, so listeners see it already despawned. The
// spawner's handler may pool or destroy it during Raise, so callers should treat the item as gone
// afterwards.
void JetpackRunLevelItemDespawner::DespawnLevelItem(JetpackRunLevelItem& item) {
    item.DespawnItem();
    m_levelItemDespawned.Raise(&item);
}

void JetpackRunLevelItemDespawner::DespawnLevelItems(const std::vector<JetpackRunLevelItem*>& items) {
    for (JetpackRunLevelItem* item : items)
        if (item != nullptr) DespawnLevelItem(*item);
}

// Run, theme and behaviour are kept as plain pointers and must stay alive until Deinitialize. Any
// earlier subscription is dropped first, so that a repeated call leaves one handler and no item is
// pooled twice. Without a despawner in the scene nothing is subscribed, and the pools receive no
// obstacles or pickups.
void JetpackRunLevelItemSpawner::Initialize(IJetpackRun& run, JetpackRunTheme& theme,
                                            JetpackRunObstacleBehaviour* behaviour) {
    m_jetpackRun = &run;
    m_theme = &theme;
    m_obstacleBehaviour = behaviour;
    m_despawnedSubscription.Disconnect();
    if (JetpackRunLevelItemDespawner* despawner = m_levelItemDespawner.Get())
        m_despawnedSubscription = despawner->LevelItemDespawned().Subscribe(
            [this](JetpackRunLevelItem* item) { OnLevelItemDespawned(item); });
}

// Afterwards SpawnLevelItems and SpawnLauncher do nothing, as they test the theme. Impacts and
// teleport effects use the scene's own templates and can still be made. The recycle pools are left
// as they are.
void JetpackRunLevelItemSpawner::Deinitialize() {
    m_despawnedSubscription.Disconnect();
    m_jetpackRun = nullptr;
    m_theme = nullptr;
    m_obstacleBehaviour = nullptr;
}

Engine::Vector3 JetpackRunLevelItemSpawner::SpawnPosition() const { return Transform()->Position(); }

bool JetpackRunLevelItemSpawner::HasObstacleVariations() const { return ObstacleVariationTypeCount() > 0; }

// Counts 0 without a theme, which makes HasObstacleVariations false, so obstacles skip decorating
// themselves.
int32_t JetpackRunLevelItemSpawner::ObstacleVariationTypeCount() const {
    return m_theme == nullptr ? 0 : static_cast<int32_t>(m_theme->ObstacleVariationPrefabs().size());
}

int32_t JetpackRunLevelItemSpawner::MinVariationsPerObstacle() const {
    return m_theme == nullptr ? 0 : m_theme->MinVariationsPerObstacle();
}

int32_t JetpackRunLevelItemSpawner::MaxVariationsPerObstacle() const {
    return m_theme == nullptr ? 0 : m_theme->MaxVariationsPerObstacle();
}

void JetpackRunLevelItemSpawner::Spawned(JetpackRunLevelItem* item) { m_levelItemSpawned.Raise(item); }

// Oldest idle instance first. Pooled references whose object is gone come back null and are
// discarded on the way. The theme must be set here; SpawnLevelItems checks it before calling.
JetpackRunObstacle* JetpackRunLevelItemSpawner::TakeObstacle(int32_t typeIndex) {
    auto& pool = m_obstacleRecyclePool[typeIndex];
    while (!pool.empty()) {
        JetpackRunObstacle* idle = pool.front().Get();
        pool.pop_front();
        if (idle != nullptr) return idle;
    }
    const auto& prefabs = m_theme->ObstaclePrefabs();
    // An index outside the theme's list yields null, and SpawnLevelItems then leaves that obstacle
    // out and carries on with the next item.
    if (typeIndex < 0 || typeIndex >= static_cast<int32_t>(prefabs.size())) return nullptr;
    return SpawnerMake(prefabs[static_cast<size_t>(typeIndex)].Get(), m_levelItemRoot.Get());
}

JetpackRunPickup* JetpackRunLevelItemSpawner::TakePickup() {
    while (!m_pickupRecyclePool.empty()) {
        JetpackRunPickup* idle = m_pickupRecyclePool.front().Get();
        m_pickupRecyclePool.pop_front();
        if (idle != nullptr) return idle;
    }
    return SpawnerMake(m_theme->PickupPrefab(), m_levelItemRoot.Get());
}

void JetpackRunLevelItemSpawner::SpawnLevelItems(const std::vector<std::shared_ptr<LevelItemData>>& items,
                                                 const RunState& runState) {
    // This test also covers TakeObstacle and TakePickup, which use the theme unchecked.
    if (m_theme == nullptr) return;
    for (const std::shared_ptr<LevelItemData>& data : items) {
        if (auto* obstacleData = dynamic_cast<ObstacleData*>(data.get())) {
            JetpackRunObstacle* obstacle = TakeObstacle(obstacleData->ObstacleTypeIndex);
            if (obstacle == nullptr) continue;
            // The item shares ownership of the record with the caller's list. During this call the
            // obstacle asks this spawner for variations, so it is announced with its decoration
            // already attached.
            obstacle->SpawnItem(*this, data, m_obstacleBehaviour, runState);
            Spawned(obstacle);
        } else if (dynamic_cast<PickupData*>(data.get()) != nullptr) {
            JetpackRunPickup* pickup = TakePickup();
            if (pickup == nullptr) continue;
            pickup->SpawnItem(*this, data, runState);
            Spawned(pickup);
        } else if (dynamic_cast<RecordIndicatorData*>(data.get()) != nullptr) {
            JetpackRunRecordIndicator* indicator = SpawnerMake(m_theme->RecordIndicatorPrefab(), m_levelItemRoot.Get());
            if (indicator == nullptr) continue;
            indicator->SpawnItem(*this, data, runState);
            Spawned(indicator);
        }
    }
}

// The launcher stands at fixed coordinates, not relative to the spawner. It is not pooled: when it
// despawns it falls through to the Destroy branch of OnLevelItemDespawned.
JetpackRunLauncher* JetpackRunLevelItemSpawner::SpawnLauncher() {
    if (m_theme == nullptr) return nullptr;
    JetpackRunLauncher* launcher =
        SpawnerMakeAt(m_theme->LauncherPrefab(), m_levelItemRoot.Get(), Engine::Vector3(-80.0f, -29.0f, 290.0f));
    if (launcher != nullptr) Spawned(launcher);
    return launcher;
}

JetpackRunCollisionImpact* JetpackRunLevelItemSpawner::SpawnCollisionImpact(Engine::Vector2 position) {
    Engine::Transform* root = m_levelItemRoot.Get();
    // The limit is counted among the root's children, so without a root there is nothing to count
    // and no impact is made.
    if (root == nullptr) return nullptr;
    int32_t shown = 0;
    // Counts the impacts from the scene itself, so no separate counter has to be kept in step when
    // one is destroyed. With two found a third is made; with three the call returns null before
    // any sound is posted.
    for (int32_t i = 0; i < root->ChildCount(); ++i)
        if (root->GetChild(i)->GameObject()->GetComponent<JetpackRunCollisionImpact>() != nullptr) ++shown;
    if (shown >= MAX_COLLISION_IMPACTS) return nullptr;
    JetpackRunCollisionImpact* impact =
        SpawnerMakeAt(m_collisionImpactPrefab.Get(), root,
                      Engine::Vector3(position.x, position.y, JetpackRunCollisionImpact::COLLISION_IMPACT_Z));
    if (impact == nullptr) return nullptr;
    PostJetpackSound(kExplosionSound, impact->GameObject());
    Run::BusSubscriptions::Send(ShootableImpactAudioEventArgs{impact->GameObject(), "Impact"});
    Spawned(impact);
    return impact;
}

JetpackRunTeleportEffect* JetpackRunLevelItemSpawner::SpawnTeleportEffect(Engine::Vector2 position) {
    JetpackRunTeleportEffect* effect =
        SpawnerMakeAt(m_teleportEffectPrefab.Get(), m_levelItemRoot.Get(),
                      Engine::Vector3(position.x, position.y, JetpackRunTeleportEffect::TELEPORT_EFFECT_Z));
    if (effect != nullptr) Spawned(effect);
    return effect;
}

// The pool is searched before the theme is looked at. A pooled variation arrives inactive and
// still holds its last placement, so the caller must parent, place and activate it, as
// AttachVariations does.
JetpackRunObstacleVariation* JetpackRunLevelItemSpawner::GetObstacleVariation(int32_t variationTypeIndex) {
    auto& pool = m_obstacleVariationRecyclePool[variationTypeIndex];
    while (!pool.empty()) {
        JetpackRunObstacleVariation* idle = pool.front().Get();
        pool.pop_front();
        if (idle != nullptr) return idle;
    }
    if (m_theme == nullptr) return nullptr;
    const auto& prefabs = m_theme->ObstacleVariationPrefabs();
    if (variationTypeIndex < 0 || variationTypeIndex >= static_cast<int32_t>(prefabs.size())) return nullptr;
    JetpackRunObstacleVariation* variation =
        SpawnerMake(prefabs[static_cast<size_t>(variationTypeIndex)].Get(), m_obstacleVariationRoot.Get());
    // Stamped once at creation; RecycleObstacleVariation relies on it to find the right pool.
    if (variation != nullptr) variation->VariationTypeIndex = variationTypeIndex;
    return variation;
}

void JetpackRunLevelItemSpawner::RecycleObstacleVariation(JetpackRunObstacleVariation* variation) {
    if (variation == nullptr) return;
    variation->GameObject()->SetActive(false);
    // Moved off the obstacle's slot, as the obstacle goes into a pool of its own and would
    // otherwise carry this variation along when it is reused with other decoration.
    variation->Transform()->SetParent(m_obstacleVariationRoot.Get(), false);
    m_obstacleVariationRecyclePool[variation->VariationTypeIndex].emplace_back(variation);
}

// Decides by kind what becomes of a despawned item: obstacles and pickups that still hold their
// data are pooled, the rest is destroyed.
void JetpackRunLevelItemSpawner::OnLevelItemDespawned(JetpackRunLevelItem* item) {
    if (item == nullptr) return;
    if (auto* obstacle = dynamic_cast<JetpackRunObstacle*>(item)) {
        const ObstacleData* data = obstacle->GetObstacleData();
        // The pool is chosen by the type in the data, so an obstacle without data cannot be filed
        // and is destroyed.
        if (data == nullptr) {
            Engine::Object::Destroy(obstacle->GameObject());
            return;
        }
        // Copied out before ItemData is reset, because data points into the record that the reset
        // may free.
        const int32_t type = data->ObstacleTypeIndex;
        // Variations go back to their own pools before the obstacle enters its pool, so an idle
        // obstacle holds none.
        obstacle->RecycleItem(*this);
        obstacle->ItemData.reset();
        m_obstacleRecyclePool[type].emplace_back(obstacle);
    } else if (auto* pickup = dynamic_cast<JetpackRunPickup*>(item)) {
        if (pickup->GetPickupData() == nullptr) {
            Engine::Object::Destroy(pickup->GameObject());
            return;
        }
        pickup->RecycleItem();
        // Lets go of the shared record, so an idle pickup does not keep old course data alive and
        // counts as unconsumed until it is spawned again.
        pickup->ItemData.reset();
        m_pickupRecyclePool.emplace_back(pickup);
    } else {
        Engine::Object::Destroy(item->GameObject());
    }
}

}  // namespace Brask::Tezra::Pet::Jetpack
