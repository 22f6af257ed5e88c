#pragma once
// The start-up action that turns the outcome of the last saga level into visible rewards when the
// player comes back to the start screen: the stars won fly onto the star level bar, the pickup the
// level carried is handed out (a bird key, a spell, a token chest, a feature unlock, a guest-bird
// key or a hat), and, when the player has just completed a level, one pending special offer opens.
// It is the tutorial-spawning action too: after a feature unlock it plays the queued feature-unlock
// tutorials the same way.
//
// ConditionPassed caches the level and its pickup for Execute. The offer step needs the run records
// and the clock that ReadyToTrigger hands over, and the start screen's parameters: the queue calls
// neither ReadyToTrigger nor (after the menu) passes parameters, and then the entry counts as no
// return from a level and every step that needs a missing piece is skipped, blocking nothing. The
// star meter's blocking of the start screen ends however the meter ends.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "engine/math/Vector.h"
#include "player/sections/saga/ILevelResources.h"
#include "runtime/tasks/Task.h"
#include "saga/catalogue/LevelPickups.h"
#include "saga/levels/LevelCatalogue.h"
#include "shell/startup/RewardClaimStartupActions.h"
#include "shell/startup/TutorialStartupActions.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::Level {
class LevelProxy;
}
namespace Brask::Tezra::Offers {
class IOfferController;
class OfferBase;
}  // namespace Brask::Tezra::Offers
namespace Brask::Tezra::Profile {
class IStarLevelBarView;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
}

namespace Brask::Tezra::StartScreen {

class ActionClaimLevelRewards final : public ActionSpawnTutorial {
public:
    static constexpr const char* Id = "ActionClaimLevelRewards";
    static constexpr const char* HasSeenStarAnimationKey = "HasSeenStarAnimationOnStartScreen";
    static constexpr const char* SlingshotTextKey = "Slingshot-Window-Header";
    static constexpr float AdvisorSeconds = 4.0f;

    // Everything the action reaches; what is missing skips the step that needs it.
    struct Services {
        std::function<bool()> ShouldPlaySagaLevelsFromStartScreen;
        // The stars of the last run ("StarsGained").
        std::function<int32_t()> StarsGained;
        std::function<Saga::LevelPickupResult(int32_t totalLevelNumber)> TryGetPickupForLevel;
        std::function<std::optional<Saga::LevelData>(int32_t totalLevelNumber)> GetLevelData;
        std::function<std::optional<Saga::LevelData>()> TryGetPreviousLevelWithUnclaimedPickup;
        // Claims the level's bird key in the core-bird unlock levels.
        std::function<void(int32_t levelNumber)> ClaimBirdKey;

        std::function<Profile::IStarLevelBarView*()> StarLevelBar;
        // The world-map focus: darkens the screen onto the transform; the remover fades it out.
        std::function<void(Engine::Transform* target)> FocusOn;
        std::function<void()> RemoveFocus;
        std::function<void()> SaveDocument;
        std::shared_ptr<UI::UICoordinator> Coordinator;

        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::function<bool()> CanUnlockRegularBird;
        std::function<int32_t()> BirdKeys;
        std::function<std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockController>()> CreateGuestBirdController;
        ShowBirdUnlockPopupFunction ShowBirdUnlockPopup;

        using PickupPopup = std::function<Runtime::Task<void>(Levels::LevelPickup, std::shared_ptr<Level::LevelProxy>)>;
        PickupPopup ShowSpellPopup;
        PickupPopup ShowChestPopup;
        PickupPopup UnlockFeature;
        // What the queued feature-unlock tutorials, played after a feature unlock, need.
        ActionSpawnTutorial::Services FeatureUnlockTutorials;
        std::function<bool()> HasExtraTokensBonus;
        std::function<float()> PercentExtraTokensFromPickups;

        std::function<std::shared_ptr<const Flock::CostumeConfiguration>()> Costumes;
        std::function<bool(const std::string& setId)> IsSetCompleted;
        std::function<void(const std::string& textKey, float seconds)> ShowAdvisor;
        std::function<void(const std::string& levelId, const Levels::LevelPickup& pickup)> SendLevelPickupEvent;

        std::shared_ptr<Offers::IOfferController> OfferController;
    };
    static Services Resolve(Runtime::DI::IObjectResolver* resolver);

    explicit ActionClaimLevelRewards(Services services);

    // Keeps the run records and the clock for the offer step, then answers the cadence rule.
    bool ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                        Commons::ServerTime::IServerTime& time) override;
    // Evaluates every part (the tweak, the level, the stars): the tweak, and stars or a level.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

    bool HaveReturnedFromLevel() const;
    bool TryGetRewardableLevel(std::optional<Saga::LevelData>& levelData, Saga::LevelPickupResult& levelPickup);
    // "ActionShowOfferPopup_" and the offer id: the offer action's own record key for that offer.
    static std::string GetActionIdForOffer(const std::string& offerId);
    // The token count a chest gives, with the extra-tokens bonus: (bonus + 1) x count in single
    // precision, rounded to the nearest integer, ties to even.
    static int32_t TokensWithBonus(int32_t count, float percentExtraTokensFromPickups);

private:
    Engine::Routine CollectLevelRewards();
    Engine::Routine StarMeter(int32_t starsGained);
    Engine::Routine AddStarsToMeter(Profile::IStarLevelBarView* starLevelBar, int32_t starsToGive);
    Engine::Routine UnlockBird(int32_t levelNumber);
    Engine::Routine ShowBirdUnlockSequence();
    Engine::Routine ShowGuestBirdUnlockSequence();
    Engine::Routine OpenChest(Levels::LevelPickup pickup, std::shared_ptr<Level::LevelProxy> levelProxy);
    Engine::Routine ClaimCostumeReward(Levels::LevelPickup pickup, std::shared_ptr<Level::LevelProxy> levelProxy);
    Engine::Routine ShowSlingshotMessage(Levels::LevelPickup pickup);
    Engine::Routine TriggerOfferIfAvailable();
    // The first active offer without a record of its own whose template does not list Startup.
    bool TryGetOfferToShow(std::shared_ptr<Offers::OfferBase>& activatedOffer);
    void WriteOfferPopupStateToPersistentData(const Offers::OfferBase& activatedOffer);

    Services m_services;
    std::optional<Saga::LevelData> m_rewardableLevel;
    Saga::LevelPickupResult m_levelPickup;
    Commons::Persistence::IPersistentDataProvider<Player::StartupData>* m_startupDataProvider = nullptr;
    Commons::ServerTime::IServerTime* m_time = nullptr;
};

}  // namespace Brask::Tezra::StartScreen
