#pragma once
// What the standard jetpack run shows between a crash and the event's score screen: the respawn
// offer (a price in gems that grows with each respawn of the run, paid locally), the debrief (the
// run's score against the high score, the apples added to the pet's food, the retry) and the cloud
// transition that hides the level while it is reset.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/async/BraskTask.h"
#include "bootstrap/commons/async/BraskTaskResult.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "player/controller/InventoryChange.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Animator;
}

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Player {
class IPlayerTransactions;
}

namespace Brask::Tezra::Pet {
class IFoodController;
class IHatchlingFood;
}  // namespace Brask::Tezra::Pet

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRun;
struct JetpackRunEventState;

// Pays a respawn with gems withdrawn locally; the gem bar counts down.
class JetpackRunRespawnWithGemsViewModel {
public:
    JetpackRunRespawnWithGemsViewModel(std::shared_ptr<Player::IPlayerTransactions> playerController,
                                       std::shared_ptr<GameStates::IEventManager> events);
    bool IsConnectionRequired() const { return false; }
    Player::PurchaseStatus PurchaseRespawnWithCurrency(int32_t respawnCost);
    // Opens the gem shop at the jetpack run's entry point; completes when the player leaves it
    // (at once without a shop).
    Runtime::Task<> PurchaseCurrency();

private:
    std::shared_ptr<Player::IPlayerTransactions> m_playerController;
    std::shared_ptr<GameStates::IEventManager> m_events;
};

class JetpackRunRespawnPopupViewModel {
public:
    enum class DistanceStatus : int32_t { NewRecord = 0, AlmostNewRecord = 1, Other = 2 };
    static constexpr int32_t ALMOST_NEW_RECORD_DISTANCE = 500;
    static constexpr int32_t RESPAWN_OFFSET = -100;

    JetpackRunRespawnPopupViewModel(JetpackRun* run, std::shared_ptr<JetpackRunEventState> eventState,
                                    std::shared_ptr<Player::IPlayerTransactions> playerController,
                                    std::shared_ptr<GameStates::IEventManager> events);

    // The price of the next respawn of this run; the last price repeats past the list's end.
    int32_t RespawnCost() const;
    DistanceStatus CurrentDistanceStatus() const;
    bool IsRespawnPurchased() const { return m_isRespawnPurchased; }
    bool IsConnectionRequired() const { return m_respawn.IsConnectionRequired(); }
    // Charges only while the run lies dead and no respawn was bought from this offer yet; a
    // purchase counts one respawn toward the next price.
    Player::PurchaseStatus PurchaseRespawn();
    void OnPurchaseRespawnCompleted();
    Runtime::Task<> PurchaseCurrency() { return m_respawn.PurchaseCurrency(); }
    // Brings the bird back 100 units before the crash, once, and only for a bought respawn.
    void RespawnPlayer();

private:
    Engine::Ref<JetpackRun> m_jetpackRun;
    std::shared_ptr<JetpackRunEventState> m_eventState;
    JetpackRunRespawnWithGemsViewModel m_respawn;
    bool m_isRespawnPurchased = false;
    bool m_respawned = false;
};

class JetpackRunDebriefScreenViewModel {
public:
    JetpackRunDebriefScreenViewModel(JetpackRun* run, std::shared_ptr<JetpackRunEventState> eventState,
                                     std::shared_ptr<IHatchlingFood> food,
                                     std::shared_ptr<IFoodController> foodController,
                                     std::shared_ptr<Commons::ServerTime::IServerTime> time,
                                     std::shared_ptr<GameStates::IEventManager> events);

    int32_t Distance() const;
    int32_t Score() const;
    int32_t HiScore() const;
    // Strictly above the high score.
    bool IsNewHiScoreReached() const;
    int32_t PickupsConsumedThisRun() const;
    int32_t PlayerFood() const;
    bool IsTimeUp() const;
    bool IsRetryRequested() const { return m_isRetryRequested; }

    // Adds this run's apples to the pet's food; a positive count is also reported as an inventory
    // change of the jetpack run.
    void UpdateClientFood();
    void RequestRetry() { m_isRetryRequested = true; }
    // Throws Runtime::InvalidOperationException outside Dead.
    void RestartRun();
    void EndRun();
    // Ends the run as EndRun does.
    void AbortRun();
    // Sends the run's score, distance and apples to the event; a successful answer replaces the
    // apples taken with those the server counts and saves the player locally. Throws
    // Runtime::InvalidOperationException outside Dead.
    std::shared_ptr<BraskTask<BraskTaskResult>> PostScore();
    // Asks the event for a new ticket. Throws Runtime::InvalidOperationException outside Dead.
    std::shared_ptr<BraskTask<BraskTaskResult>> RefreshTicket();

private:
    Engine::Ref<JetpackRun> m_jetpackRun;
    std::shared_ptr<JetpackRunEventState> m_eventState;
    std::shared_ptr<IHatchlingFood> m_food;
    std::shared_ptr<IFoodController> m_foodController;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_time;
    std::shared_ptr<GameStates::IEventManager> m_events;
    bool m_isRetryRequested = false;
};

// The reward screen's message key for the apples collected.
const char* JetpackRunRewardMessageKey(int32_t apples);

// The cloud wipe: drives the animator's "TransitionFactor" along the curve over the transition
// time of unscaled time, raises ResetRun once when its animation says the level is covered, and
// then goes.
class GUIJetpackRunResetTransition final : public Engine::Behaviour {
public:
    static constexpr const char* CLOUDS_SOUND = "CustomRun/JetPackRun/Clouds";

    // Makes OnResetRun reachable by the animation's event.
    GUIJetpackRunResetTransition();

    Runtime::EventSource<>& ResetRun() { return m_resetRun; }
    // Called by the transition's animation.
    void OnResetRun();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animator", s.m_animator);
        v("m_transitionTime", s.m_transitionTime);
        v("m_transitionCurve", s.m_transitionCurve);
    }

    Engine::Ref<Engine::Animator> m_animator;
    float m_transitionTime = 1.0f;
    Engine::AnimationCurve m_transitionCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

protected:
    void Start() override;

private:
    Engine::Routine Transition();

    Runtime::Event<> m_resetRun;
    bool m_resetRaised = false;
};

}  // namespace Brask::Tezra::Pet::Jetpack
