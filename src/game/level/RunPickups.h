#pragma once
// Collectable pickups of an event run. Markers (RunPickup) sit in the room content with an
// identifier; the run's RunPickupHandler dresses the markers of each room with the visual the
// event's settings give for that identifier, reports the rewards the room holds to the event,
// and records each collection. A marker is collected once, by the first non-trigger collider
// that enters it (debris and pigs as well as birds), and then disappears.
//
// Visual paths come from the server's settings: only relative content paths are loaded.
//
// Main thread only; collection happens in the marker's physics contact callback.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/birds/RunConfig.h"
#include "game/level/CollectablePickupInfo.h"
#include "runtime/Event.h"
#include "server/model/runs/RunSettings.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
class TextAsset;
}  // namespace Brask::Frameworks::Assets

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {

using RunPickupSettings = GameServer::Common::Models::Shared::RunPickup;
using PickupRewardQuantity = GameServer::Common::Models::Rewards::RewardQuantity;

class RunPickupVisual : public KXBehaviour {
public:
    // Created where the visual was when the pickup is collected.
    Engine::Ref<Engine::GameObject> collectEffect;

    // The collect effect at the visual's world position (no rotation, no parent), then the
    // visual's object goes.
    void OnCollect();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("collectEffect", s.collectEffect);
    }
};

class RunPickup : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    bool IsCollected() const noexcept { return m_isCollected; }
    const std::string& Identifier() const noexcept { return identifier; }
    RunPickupVisual* VisualInstance() const noexcept { return m_visualInstance.Get(); }
    // Raised once, when the pickup is collected.
    Runtime::EventSource<>& OnCollected() { return m_onCollected; }

    // Builds the visual from the template under the pickup, keeps it and switches it on.
    void SetVisual(const ::Brask::Frameworks::Assets::TextAsset& visualPrefab);

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    std::string identifier;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("identifier", s.identifier);
    }

private:
    bool m_isCollected = false;
    Engine::Ref<RunPickupVisual> m_visualInstance;
    Runtime::Event<> m_onCollected;
};

// The event's receiver of the run's pickups.
class IRunPickupCollectedHandler {
public:
    virtual ~IRunPickupCollectedHandler() = default;
    virtual void InitRoom(const std::vector<PickupRewardQuantity>& rewardsInRoom) = 0;
    virtual void OnPickupCollected(const RunPickupSettings& pickupData, Engine::Transform* pickupTransform) = 0;
};

class RunPickupHandler final : public IRunPickupHandler {
public:
    RunPickupHandler(std::unordered_map<std::string, RunPickupSettings> runPickupSettings,
                     std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                     std::shared_ptr<IRunPickupCollectedHandler> runPickupCollectedHandler);
    ~RunPickupHandler() override;
    RunPickupHandler(const RunPickupHandler&) = delete;
    RunPickupHandler& operator=(const RunPickupHandler&) = delete;

    // Dresses the active markers under `roomRoot` that the settings know and reports the room's
    // rewards to the receiver.
    void SpawnPickups(::Engine::GameObject& roomRoot) override;
    void OnPickupCollected(const std::string& id, const RunPickupSettings& pickupData,
                           Engine::Transform* pickupTransform);

    const std::vector<CollectablePickupInfo>& CollectedPickups() const override { return m_collectedPickups; }
    const std::vector<CollectablePickupInfo>& AllPickups() const override { return m_allPickups; }

private:
    void LoadVisual(RunPickup& pickup, const std::string& path);

    std::unordered_map<std::string, RunPickupSettings> m_runPickupSettings;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::shared_ptr<IRunPickupCollectedHandler> m_runPickupCollectedHandler;
    std::vector<CollectablePickupInfo> m_collectedPickups;
    std::vector<CollectablePickupInfo> m_allPickups;
    std::vector<Runtime::Connection> m_connections;
    // Lets a visual that finishes loading after the handler is gone do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The rewards of every collected pickup, pickup after pickup in collection order.
std::vector<PickupRewardQuantity> GetCollectedRewards(const IRunPickupHandler& runPickupHandler);

}  // namespace Brask::Tezra::Run
