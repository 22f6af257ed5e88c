#pragma once
// The point between two level points where the reward for completing the earlier level waits. It
// shows the pickup through the visual of its type and, when the avatar arrives, collects it: it
// records the claim, runs the handout of the pickup's type (a bird key, the spell popup, the chest,
// a feature unlock, a guest-bird key, infinite hearts, feathers, bird tokens, a specific bird or a
// plain currency reward) and then sends the avatar on to the next level point, unless a feature
// the map launches keeps it on the point. The point never blocks the path (unlocked and completed).
//
// A configuration error during a collection (an unparsable feature name, an invalid bird id, a
// type without a handout, a missing service) is logged; the pickup then grants nothing and the
// arrival goes on, so the avatar moves on and the map's layer is released. The pickup record is
// the point's own copy: raising its count never changes the level's metadata.
//
// MovePlayerForward is the avatar's handler that sends it on after a collection (held by the
// avatar controller, cleared with the map's shared state).
//
// Main thread only. The arrival runs on the point's own object (it ends with the point); the
// handouts run as tasks that outlive it and hold it by handle.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "player/document/FeatureUnlock.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/tasks/Task.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/WorldMapPickup.h"

class IObjectStore;

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Player {
class FeatureUnlockConfiguration;
class PlayerProgress;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
class IOpenChestPopupLauncher;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Social {
class IFeatureUnlockerFactory;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class GUIAdvisorCharacter;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Flock {
struct CostumeConfiguration;
}

namespace Brask::Tezra::Saga {

class FeaturePodLaunchService;
class ILevelPickupsDataController;
class IGuestBirdUnlockDataController;
class SagaPickupProvider;

// One visual template per pickup type.
struct PickupPair {
    Levels::LevelPickupType Type = Levels::LevelPickupType::Card;
    Engine::Ref<WorldMapPickup> Template;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Type", s.Type);
        v("Template", s.Template);
    }
};

// What a collection uses; members left empty are taken from the service locator at each
// collection (a popup a launcher cannot show is logged and skipped).
struct PickupPointServices {
    using PickupPopup =
        std::function<Runtime::Task<void>(Levels::LevelPickup pickup, std::shared_ptr<Level::LevelProxy> level)>;

    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<ILevelPickupsDataController> LevelPickups;
    std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    std::shared_ptr<FeaturePodLaunchService> FeaturePods;
    std::shared_ptr<SagaPickupProvider> Pickups;
    std::shared_ptr<IGuestBirdUnlockDataController> GuestBirdUnlocks;
    std::shared_ptr<Player::PlayerProgress> Progress;
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData;
    std::shared_ptr<const Player::FeatureUnlockConfiguration> FeatureUnlocks;
    std::shared_ptr<::IObjectStore> Preferences;
    std::shared_ptr<Social::IFeatureUnlockerFactory> FeatureUnlockers;
    std::function<bool()> CanUnlockRegularBird;
    std::function<bool()> HasUnlockableGuestBird;
    std::function<bool(const std::string& birdId)> HasCard;
    // Whether the player owns the whole hat set.
    std::function<bool(const std::string& setId)> IsSetCompleted;
    std::shared_ptr<const Flock::CostumeConfiguration> Costumes;
    std::function<std::string(const std::string& key)> Localize;
    // The advisor of the UI core, read at each use; null while there is none.
    std::function<UI::GUIAdvisorCharacter*()> Advisor;
    // The bird-unlock popup (not prioritised, from the saga map), ending when it has closed; the id
    // is the bird to unlock at once, or empty.
    std::function<Runtime::Task<void>(Cards::CardTypes cardTypes, std::string birdId)> ShowBirdUnlockPopup;
    PickupPopup ShowSpellPopup;
    PickupPopup ShowOpenChestPopup;
    PickupPopup ShowFeatureUnlockPopup;

    PickupPointServices Resolved() const;
};

class ChapterScreenPickupPoint : public ChapterScreenPoint {
public:
    static constexpr float PickupDelaySeconds = 0.25f;
    static constexpr float SlingshotMessageSeconds = 4.0f;
    static constexpr const char* SlingshotMessageKey = "Slingshot-Window-Header";
    // The device preference that records that a feature's unlock popup was shown is this prefix
    // followed directly by the feature's name ("HAS_UNLOCKED_SHOWNArena"); 1 once shown.
    static constexpr const char* HAS_UNLOCKED_SHOWN = "HAS_UNLOCKED_SHOWN";

    static LevelPointClickDelegate MovePlayerForward;
    static void ResetSharedState() { MovePlayerForward = nullptr; }

    // `totalLevelNumber` and `levelProxy` are the earlier level's; `nextPoint` the level point after.
    void Initialize(int32_t totalLevelNumber, std::shared_ptr<Level::LevelProxy> levelProxy,
                    std::optional<Levels::LevelPickup> pickup, ChapterScreenPoint* nextPoint,
                    std::shared_ptr<CoreBirdUnlockLevelController> coreBirdUnlockLevelController);

    void PlayerMovingTowardsPoint(bool animatePlayerJump) override;
    // Collects after 0.25 s, then sends the avatar on (or leaves it here after a feature the map
    // launches); the operation finishes on every path.
    std::shared_ptr<UI::UIOperation> PlayerEntersPoint(MovePlayerContext context) override;
    // Collects at once without moving the avatar on.
    Engine::Routine CollectPickup();

    int32_t TotalLevelNumber() const noexcept { return m_totalLevelNumber; }
    bool Collected() const noexcept { return m_collected; }
    void SetCollected(bool collected) noexcept { m_collected = collected; }
    const std::optional<Levels::LevelPickup>& LevelPickup() const noexcept { return m_pickup; }
    // None (logged) when the pickup's Value names no feature.
    std::optional<FeatureUnlock::FeatureUnlock> GetFeaturePickupType() const;
    std::optional<Levels::LevelPickupType> GetLevelPickupType() const;
    void HideUnlockedFeatureVisuals();
    // With a Count below 1 and the saga hat set at index Count not completed, the advisor shows
    // "Slingshot-Window-Header" for 4 s and the routine waits as long. The collection does not use it.
    Engine::Routine ShowSlingshotMessage();
    WorldMapPickup* PickupGui() const { return m_pickupGui.Get(); }
    bool SaveNextPointInProgress() const noexcept { return m_saveNextPointInProgress; }

    // Replaces the services (tests); left empty members are still taken from the service locator.
    void SetServices(PickupPointServices services) { m_services = std::move(services); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pickupTemplates", s.m_pickupTemplates);
    }

    std::vector<PickupPair> m_pickupTemplates;

private:
    friend class PickupHandout;

    Engine::Routine DelayedPickup(std::shared_ptr<UI::AsyncOperation> operation, MovePlayerContext context);

    int32_t m_totalLevelNumber = 0;
    std::shared_ptr<Level::LevelProxy> m_levelProxy;
    std::optional<Levels::LevelPickup> m_pickup;
    std::shared_ptr<CoreBirdUnlockLevelController> m_coreBirdUnlockLevelController;
    Engine::Ref<WorldMapPickup> m_pickupGui;
    bool m_collected = false;
    bool m_saveNextPointInProgress = false;
    PickupPointServices m_services;
};

// A copy of the template table points at the copy's own templates where they lie inside it.
void CopyField(std::vector<PickupPair>& destination, const std::vector<PickupPair>& source,
               const Engine::Detail::CloneMap& map);

}  // namespace Brask::Tezra::Saga
