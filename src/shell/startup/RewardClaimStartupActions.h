#pragma once
// The start-up actions that hand out what the player earned but has not received yet: a core-bird
// unlock paid with bird keys, a guest-bird unlock, the hats picked up on saga levels, the daily
// score challenge's season reward, rewards left unclaimed in the player document or in the older
// local store, and purchases from the Aquilor shop that were never delivered.
//
// Each action reaches its services through a Services record: Resolve fills it from the container
// and the service locator (what is missing stays empty), and a missing service makes the action not
// apply rather than fail, because the queue builds every action of its table at each pass. Without
// start-up parameters (the map's pass) the saga hats block no interaction layer and the season
// reward passes no state-switch callback.
//
// Main thread only; the queue keeps an action alive until its routine has ended.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/saga/ILevelResources.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/tasks/Task.h"
#include "store/billing/DirurEzorController.h"

namespace Runtime::DI {
class IObjectResolver;
}
namespace Brask::Tezra::Player::Ports::Game {
enum class BirdUnlockSource : int32_t;
}
namespace Brask::Tezra::Cards {
class IPrioritizedGuestBirdUnlockController;
}
namespace Brask::Tezra::Costumes {
class ICostumeInventoryController;
}
namespace Brask::Tezra::Flock {
struct CostumeConfiguration;
}
namespace Brask::Tezra::Level {
struct LevelProxyMetadataCollection;
}
namespace Brask::Tezra::Saga {
class ILevelPickupsDataController;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
class LegacyRewardStorage;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Rewards::Screens {
class PersistentRewardData;
}
namespace Brask::Tezra::UI {
class UICoordinator;
}

namespace Brask::Tezra::StartScreen {

// Opens the bird unlock popup and ends when it has closed.
using ShowBirdUnlockPopupFunction =
    std::function<Runtime::Task<void>(Cards::CardTypes cardTypes, bool isPrioritized,
                                      Player::Ports::Game::BirdUnlockSource source, std::string autoUnlockBirdId)>;

class ActionClaimCoreBirdUnlock final : public StartupAction {
public:
    static constexpr const char* Id = "ActionClaimCoreBirdUnlock";

    struct Services {
        std::function<bool()> CanUnlockRegularBird;
        std::function<int32_t()> BirdKeys;
        ShowBirdUnlockPopupFunction ShowBirdUnlockPopup;
    };
    // The container's player controller and the locator's bird unlock popup (looked up when shown).
    static Services Resolve(Runtime::DI::IObjectResolver* resolver);

    explicit ActionClaimCoreBirdUnlock(Services services);
    // A regular bird is left to unlock and the player holds a bird key.
    bool ConditionPassed() override;
    // The core-bird unlock popup, not prioritised, from the saga map; ends when it has closed.
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Services m_services;
};

class ActionClaimGuestBirdUnlock final : public StartupAction {
public:
    static constexpr const char* Id = "ActionClaimGuestBirdUnlock";

    struct Services {
        std::function<std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockController>()> CreateController;
        ShowBirdUnlockPopupFunction ShowBirdUnlockPopup;
    };
    static Services Resolve(Runtime::DI::IObjectResolver* resolver);

    explicit ActionClaimGuestBirdUnlock(Services services);
    // Makes and keeps a prioritised guest-bird unlock controller; true when a guest bird or a
    // prioritised one can be unlocked.
    bool ConditionPassed() override;
    // The guest-bird unlock popup, prioritised exactly when a prioritised guest bird is unlockable.
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Services m_services;
    std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockController> m_prioritizedGuestBirdUnlockController;
};

class ActionClaimSagaHats final : public StartupAction {
public:
    static constexpr const char* Id = "ActionClaimSagaHats";
    static constexpr const char* ClaimTextKey = "Saga-Costume-Pickup-Claim-Rewards";
    static constexpr float AdvisorSeconds = 4.0f;

    struct Services {
        std::function<std::shared_ptr<const Flock::CostumeConfiguration>()> Costumes;
        std::shared_ptr<Costumes::ICostumeInventoryController> CostumeInventory;
        // The levels' metadata ("ReferenceFiles/Levels/LevelMetadata"); null when it cannot be loaded.
        std::function<std::shared_ptr<const Level::LevelProxyMetadataCollection>()> LoadLevelMetadata;
        std::shared_ptr<Saga::ILevelPickupsDataController> LevelPickups;
        std::function<int32_t()> LastLevelUnlocked;
        // Shows the localised text of the key by the advisor bird for the seconds given.
        std::function<void(const std::string& textKey, float seconds)> ShowAdvisor;
        std::shared_ptr<UI::UICoordinator> Coordinator;
    };
    static Services Resolve(Runtime::DI::IObjectResolver* resolver);

    // A gathered pickup: the bird and the hat set its Count names.
    struct Pickup {
        int32_t LevelNumber = 0;
        Levels::LevelPickup LevelPickup;
        std::string HatSetId;
    };

    explicit ActionClaimSagaHats(Services services);
    // Refills the list of hat pickups to claim; true when it is not empty. Nothing is loaded while
    // the pickup is off or every hat set is completed.
    bool ConditionPassed() override;
    // Blocks the start screen's layer, announces the claim, grants each pickup as its costume part.
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

    bool AddPickupsFromMetadata(const Level::LevelProxyMetadataCollection& collection);
    bool AddPickupsFromDataController(const Level::LevelProxyMetadataCollection& collection);
    // Skips a pickup whose Count names no hat set (logged), whose part is owned, or whose level is
    // not yet behind the player; a duplicate is logged and counted once.
    void AddPickup(int32_t levelNumber, const Levels::LevelPickup& costumePickup);
    const std::vector<Pickup>& PickupsToClaim() const noexcept { return m_pickupsToClaim; }

private:
    Engine::Routine ShowAdvisoryBird();
    void ClaimRewards();

    Services m_services;
    std::shared_ptr<const Flock::CostumeConfiguration> m_costumes;
    std::vector<Pickup> m_pickupsToClaim;
};

class ActionClaimSeasonReward final : public StartupAction {
public:
    static constexpr const char* Id = "ActionClaimSeasonReward";

    struct Services {
        std::function<bool()> DailyScoreChallengeEnabled;
        // The score tournament's and the backend player's season-reward flags.
        std::function<bool()> TournamentHasSeasonReward;
        std::function<bool()> BackendHasSeasonReward;
        // Shows the season reward claim popup (with the state-switch callback it passes on, which may
        // be empty) and ends when it has closed.
        std::function<Runtime::Task<void>(std::function<void()> onSwitchState)> ShowClaimSeasonRewardPopup;
    };
    static Services Resolve(Runtime::DI::IObjectResolver* resolver);

    explicit ActionClaimSeasonReward(Services services);
    // The daily score challenge is on and either side has a season reward for the player.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Engine::Routine ShowClaimSeasonReward();

    Services m_services;
};

class ActionClaimUnclaimedRewards final : public StartupAction {
public:
    static constexpr const char* Id = "ActionClaimUnclaimedRewards";

    struct Services {
        // The player document's reward section.
        std::function<std::shared_ptr<Rewards::Screens::PersistentRewardData>()> RewardData;
        std::shared_ptr<Rewards::LegacyRewardStorage> LegacyRewardStorage;
        // Saves the player document locally.
        std::function<void()> SaveDocument;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    };
    static Services Resolve(Runtime::DI::IObjectResolver* resolver);

    explicit ActionClaimUnclaimedRewards(Services services);
    // Loads the older local list; true when it or the document's list holds a reward.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

    // Moves the older local rewards into the document's unclaimed list and saves the document
    // before the older store's key is deleted, so a quit at any point loses none of them.
    void ClaimUnclaimedLegacyRewards();

private:
    Engine::Routine ClaimUnclaimedRewards();

    Services m_services;
    std::vector<Rewards::RewardData> m_unclaimedLegacyRewards;
};

class ActionClaimDirurEzorRewards final : public StartupAction {
public:
    static constexpr const char* Id = "ActionClaimDirurEzorRewards";

    struct Services {
        std::shared_ptr<AQB::Shop::IShopController> Shop;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        // The recorded last claimed transaction is below the backend's last one.
        std::function<bool()> HasUnclaimedItems;
        std::function<int32_t()> BackendLastTransactionId;
    };
    static Services Resolve(Runtime::DI::IObjectResolver* resolver);

    explicit ActionClaimDirurEzorRewards(Services services);
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

    // Only an answer that holds nothing unclaimed records the backend's last transaction; a failed
    // request leaves the record for the next start.
    Runtime::Task<void> ClaimRewardsAsync();

private:
    Services m_services;
};

}  // namespace Brask::Tezra::StartScreen
