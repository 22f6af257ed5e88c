/*
 * Finds the pickup markers of a room, gives them visuals and keeps the record of what was
 * collected. SpawnPickups gathers the markers, starts one visual load for each known identifier
 * and subscribes to its collection. The loads run in the background, so a marker can be collected
 * before its visual arrives. On contact the marker raises its event, which leads back to the
 * handler's OnPickupCollected, and then removes itself.
 */
#include "game/level/RunPickups.h"

#include <exception>
#include <utility>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/BirdTemplates.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Run {

namespace {

using ::Brask::Frameworks::Assets::TextAsset;

// Walks depth first, parent before children. An inactive object ends the walk for its whole
// subtree, so markers below it are not found.
void CollectMarkers(Engine::Transform& transform, std::vector<RunPickup*>& markers) {
    Engine::GameObject* object = transform.GameObject();
    if (!object->ActiveInHierarchy()) return;
    for (RunPickup* marker : object->GetComponents<RunPickup>()) markers.push_back(marker);
    for (int32_t i = 0; i < transform.ChildCount(); ++i) CollectMarkers(*transform.GetChild(i), markers);
}

// Everything is taken by value because the coroutine outlives the call that started it; the pickup
// and the handler's life token are held weakly, so a pending load keeps neither alive.
Runtime::Task<> LoadVisualAsync(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader, std::string path,
                                Engine::Ref<RunPickup> pickup, std::weak_ptr<bool> alive) {
    std::shared_ptr<TextAsset> visual = co_await loader->LoadAsync<TextAsset>(path);
    // Both checks come after the await, since the handler or the marker may have gone while the
    // asset was loading.
    if (alive.expired()) co_return;
    RunPickup* live = pickup.Get();
    if (live == nullptr) co_return;
    if (!visual) {
        Engine::Debug::LogError("[RunPickupHandler] The pickup visual " + path + " could not be loaded");
        co_return;
    }
    live->SetVisual(*visual);
}

}  // namespace

void RunPickupVisual::OnCollect() {
    // The effect is placed before the visual's object is destroyed, while its position can still
    // be read. Without an effect the visual just disappears.
    if (const Engine::GameObject* effect = collectEffect.Get()) {
        Engine::Object::Instantiate(effect, Transform()->Position(), Engine::Quaternion::Identity());
    }
    Engine::Object::Destroy(GameObject());
}

void RunPickup::SetVisual(const TextAsset& visualPrefab) {
    Engine::GameObject* visual = nullptr;
    // A template that cannot be built is logged and leaves the pickup without a visual; it can
    // still be collected.
    try {
        visual = Engine::Templates::InstantiateText(visualPrefab.Text(), visualPrefab.Name(), Transform());
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[RunPickup] The visual " + visualPrefab.Name() +
                                " could not be built: " + error.what());
        return;
    }
    if (visual == nullptr) return;
    // Null when the template's root has no RunPickupVisual: the visual is shown all the same, but
    // collecting the pickup then plays no effect.
    m_visualInstance = visual->GetComponent<RunPickupVisual>();
    visual->SetActive(true);
}

void RunPickup::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (m_isCollected || other.IsTrigger()) return;
    // Set before the event is raised, so a second collider, or a contact caused by a subscriber,
    // cannot collect the pickup again.
    m_isCollected = true;
    // Subscribers run before the marker is destroyed, so the transform they pass on still exists.
    m_onCollected.Raise();
    if (RunPickupVisual* visual = m_visualInstance.Get()) visual->OnCollect();
    Engine::Object::Destroy(GameObject());
}

RunPickupHandler::RunPickupHandler(std::unordered_map<std::string, RunPickupSettings> runPickupSettings,
                                   std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                                   std::shared_ptr<IRunPickupCollectedHandler> runPickupCollectedHandler)
    : m_runPickupSettings(std::move(runPickupSettings)),
      m_assetLoader(std::move(assetLoader)),
      m_runPickupCollectedHandler(std::move(runPickupCollectedHandler)) {}

RunPickupHandler::~RunPickupHandler() = default;

void RunPickupHandler::LoadVisual(RunPickup& pickup, const std::string& path) {
    if (!Gameplay::Birds::IsSafeContentPath(path)) {
        Engine::Debug::LogError("[RunPickupHandler] The pickup visual path \"" + path +
                                "\" is not a relative content path; the pickup shows no visual");
        return;
    }
    // Without a loader the pickups stay bare, but they are still counted and collected.
    if (!m_assetLoader) return;
    Runtime::Forget(LoadVisualAsync(m_assetLoader, path, Engine::Ref<RunPickup>(&pickup), m_alive));
}

void RunPickupHandler::SpawnPickups(::Engine::GameObject& roomRoot) {
    std::vector<RunPickup*> markers;
    CollectMarkers(*roomRoot.Transform(), markers);
    std::vector<PickupRewardQuantity> rewardsInRoom;
    for (RunPickup* marker : markers) {
        auto entry = m_runPickupSettings.find(marker->Identifier());
        // A marker the settings do not know gets no visual and no subscription, so collecting it
        // goes unrecorded.
        if (entry == m_runPickupSettings.end()) continue;
        const RunPickupSettings& settings = entry->second;
        LoadVisual(*marker, settings.VisualPrefab);
        // The lambda owns copies of the identifier and the settings, and holds the transform
        // weakly, so the receiver gets null if it has gone. It captures the handler itself, and
        // the connection is kept with the handler.
        m_connections.push_back(
            marker->OnCollected().Subscribe([this, id = marker->Identifier(), settings,
                                             transform = Engine::Ref<Engine::Transform>(marker->Transform())] {
                OnPickupCollected(id, settings, transform.Get());
            }));
        // Covers this room only, while m_allPickups grows over all rooms. If two markers share an
        // identifier worth two rewards, the room reports four rewards and m_allPickups gains two
        // entries.
        rewardsInRoom.insert(rewardsInRoom.end(), settings.RewardQuantities.begin(), settings.RewardQuantities.end());
        m_allPickups.push_back({marker->Identifier(), settings.RewardQuantities});
    }
    // Called even when the room holds no known pickups; the receiver then gets an empty list.
    if (m_runPickupCollectedHandler) m_runPickupCollectedHandler->InitRoom(rewardsInRoom);
}

void RunPickupHandler::OnPickupCollected(const std::string& id, const RunPickupSettings& pickupData,
                                         Engine::Transform* pickupTransform) {
    // Recorded before the receiver is told, so it already finds this pickup among the collected
    // ones.
    m_collectedPickups.push_back({id, pickupData.RewardQuantities});
    if (m_runPickupCollectedHandler) m_runPickupCollectedHandler->OnPickupCollected(pickupData, pickupTransform);
}

// Rewards are joined, not summed: two pickups that each give 5 of the same item yield two entries
// of 5, not one of 10.
std::vector<PickupRewardQuantity> GetCollectedRewards(const IRunPickupHandler& runPickupHandler) {
    std::vector<PickupRewardQuantity> rewards;
    for (const CollectablePickupInfo& pickup : runPickupHandler.CollectedPickups()) {
        rewards.insert(rewards.end(), pickup.Rewards.begin(), pickup.Rewards.end());
    }
    return rewards;
}

}  // namespace Brask::Tezra::Run
