/*
 * Supplies the logic behind the screens that follow a crash in the jetpack run. The respawn offer
 * prices a revival, pays for it, and in a separate later step puts the bird back into the run. The
 * debrief turns the crashed run into score and food, reports to the event service, and restarts or
 * ends the run. Both hold the run through a reference that may turn null and share the event
 * state, which carries the respawn count and high score. Food, score and high score have to be
 * settled before the restart, since they are read from the run as it stands.
 */
#include "pet/jetpack/JetpackRunEndScreens.h"

#include <algorithm>
#include <utility>

#include "backend/ports/pet/PetSessionData.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/ports/store/GemShop.h"
#include "server/client/rest/PetServices.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "pet/HatchlingFood.h"
#include "pet/jetpack/JetpackRun.h"
#include "pet/jetpack/JetpackRunAudio.h"
#include "pet/jetpack/JetpackRunStateInfo.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Pet::Jetpack {

JetpackRunRespawnWithGemsViewModel::JetpackRunRespawnWithGemsViewModel(
    std::shared_ptr<Player::IPlayerTransactions> playerController, std::shared_ptr<GameStates::IEventManager> events)
    : m_playerController(std::move(playerController)), m_events(std::move(events)) {}

// The withdrawal decides the outcome; the event sent afterwards merely tells listeners which gem
// totals to show. Without a player controller nothing is charged and the result is Failed.
Player::PurchaseStatus JetpackRunRespawnWithGemsViewModel::PurchaseRespawnWithCurrency(int32_t respawnCost) {
    if (!m_playerController) return Player::PurchaseStatus::Failed;
    const Player::PurchaseStatus status =
        m_playerController->RequestGemWithdrawal(respawnCost, Player::InventoryChangeType::JetpckRunRespawn, "");
    if (status == Player::PurchaseStatus::Success && m_events) {
        // The wallet is read after the withdrawal, so the earlier total is rebuilt by adding the
        // price back. With 50 gems left after a price of 20, the event goes from 70 to 50.
        auto wallet = m_playerController->GetWallet();
        const int32_t gems = wallet ? wallet->GetGems() : 0;
        m_events->Send(Core::Player::Wallets::UpdateGemsVisually{gems + respawnCost, gems});
    }
    return status;
}

Runtime::Task<> JetpackRunRespawnWithGemsViewModel::PurchaseCurrency() {
    auto shop = ::ServiceLocator<Shop::IGemShopFactory>::Service();
    if (!shop) return Runtime::CompletedTask();
    return shop->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::JetpackRunEvent);
}

JetpackRunRespawnPopupViewModel::JetpackRunRespawnPopupViewModel(
    JetpackRun* run, std::shared_ptr<JetpackRunEventState> eventState,
    std::shared_ptr<Player::IPlayerTransactions> playerController, std::shared_ptr<GameStates::IEventManager> events)
    : m_jetpackRun(run),
      m_eventState(std::move(eventState)),
      m_respawn(std::move(playerController), std::move(events)) {}

// A missing event, configuration or price list gives 0.
int32_t JetpackRunRespawnPopupViewModel::RespawnCost() const {
    if (!m_eventState || !m_eventState->Event) return 0;
    const auto configuration = m_eventState->Event->Configuration();
    if (!configuration || configuration->RespawnCost.empty()) return 0;
    const auto& prices = configuration->RespawnCost;
    const int32_t last = static_cast<int32_t>(prices.size()) - 1;
    // The respawn count is clamped into the list. With prices 10, 20, 40, a count of 0 gives 10, 2
    // gives 40, and 5 still gives 40.
    return prices[static_cast<size_t>(std::min(std::max(m_eventState->RespawnCount, 0), last))];
}

// The record check comes first because a bird past its record also has a small or negative gap,
// which would otherwise read as almost a record.
JetpackRunRespawnPopupViewModel::DistanceStatus JetpackRunRespawnPopupViewModel::CurrentDistanceStatus() const {
    JetpackRun* run = m_jetpackRun.Get();
    if (run == nullptr) return DistanceStatus::Other;
    const JetpackRunPlayerState& state = run->PlayerState();
    if (state.IsNewRecordDistanceReached()) return DistanceStatus::NewRecord;
    // Widened to 64 bits so the subtraction cannot overflow. With a record of 2000, a distance of
    // 1500 leaves 500 and counts as almost; 1499 leaves 501 and does not.
    const int64_t gap = int64_t{state.RecordDistance()} - state.CurrentDistance();
    return gap <= ALMOST_NEW_RECORD_DISTANCE ? DistanceStatus::AlmostNewRecord : DistanceStatus::Other;
}

// The price is taken before the respawn count rises. A failed payment changes neither the count
// nor the purchased flag, so the same offer can be tried again at the same price.
Player::PurchaseStatus JetpackRunRespawnPopupViewModel::PurchaseRespawn() {
    JetpackRun* run = m_jetpackRun.Get();
    if (m_isRespawnPurchased || run == nullptr || run->GameState() != JetpackRunGameState::Dead)
        return Player::PurchaseStatus::Failed;
    const Player::PurchaseStatus status = m_respawn.PurchaseRespawnWithCurrency(RespawnCost());
    if (status == Player::PurchaseStatus::Success) OnPurchaseRespawnCompleted();
    return status;
}

void JetpackRunRespawnPopupViewModel::OnPurchaseRespawnCompleted() {
    m_isRespawnPurchased = true;
    if (m_eventState) ++m_eventState->RespawnCount;
}

// Separate from the purchase, so the caller chooses when the bird returns.
void JetpackRunRespawnPopupViewModel::RespawnPlayer() {
    JetpackRun* run = m_jetpackRun.Get();
    if (!m_isRespawnPurchased || m_respawned || run == nullptr) return;
    // Set before the call, so a nested call made during the respawn returns early.
    m_respawned = true;
    run->RespawnPlayer(RESPAWN_OFFSET);
}

JetpackRunDebriefScreenViewModel::JetpackRunDebriefScreenViewModel(
    JetpackRun* run, std::shared_ptr<JetpackRunEventState> eventState, std::shared_ptr<IHatchlingFood> food,
    std::shared_ptr<IFoodController> foodController, std::shared_ptr<Commons::ServerTime::IServerTime> time,
    std::shared_ptr<GameStates::IEventManager> events)
    : m_jetpackRun(run),
      m_eventState(std::move(eventState)),
      m_food(std::move(food)),
      m_foodController(std::move(foodController)),
      m_time(std::move(time)),
      m_events(std::move(events)) {}

int32_t JetpackRunDebriefScreenViewModel::Distance() const {
    JetpackRun* run = m_jetpackRun.Get();
    return run != nullptr ? run->PlayerState().CurrentDistance() : 0;
}

int32_t JetpackRunDebriefScreenViewModel::Score() const {
    return m_eventState ? m_eventState->CalculateScore(Distance()) : 0;
}

int32_t JetpackRunDebriefScreenViewModel::HiScore() const { return m_eventState ? m_eventState->HiScore : 0; }

bool JetpackRunDebriefScreenViewModel::IsNewHiScoreReached() const { return HiScore() < Score(); }

int32_t JetpackRunDebriefScreenViewModel::PickupsConsumedThisRun() const {
    JetpackRun* run = m_jetpackRun.Get();
    return run != nullptr ? run->PlayerState().PickupsConsumedThisRun() : 0;
}

int32_t JetpackRunDebriefScreenViewModel::PlayerFood() const { return m_food ? m_food->PlayerFood() : 0; }

bool JetpackRunDebriefScreenViewModel::IsTimeUp() const {
    if (!m_eventState || !m_eventState->Event || !m_time) return false;
    // The end comes early by the grace period, and the boundary counts as over: an event ending at
    // 12:00 with ten minutes of grace is up from 11:50.
    return m_time->Now() >= m_eventState->Event->EndDate - m_eventState->Event->GracePeriod;
}

// No earlier call is remembered here, so call it once per run and before the run's pickups are
// cleared. The food total is written even for zero apples; the event is then skipped.
void JetpackRunDebriefScreenViewModel::UpdateClientFood() {
    const int32_t apples = PickupsConsumedThisRun();
    if (m_foodController) m_foodController->UpdatePlayerFood(PlayerFood() + apples, false);
    if (apples <= 0 || !m_events) return;
    Player::InventoryChangeEventArgs change;
    change.HardCurrencyDelta = apples;
    change.Type = Player::InventoryChangeType::JetpackRun;
    change.CurrencyType = Player::InventoryChangeCurrencyType::Apples;
    m_events->Send(change);
}

void JetpackRunDebriefScreenViewModel::RestartRun() {
    JetpackRun* run = m_jetpackRun.Get();
    if (run == nullptr || run->GameState() != JetpackRunGameState::Dead)
        throw Runtime::InvalidOperationException(
            "Reset run is only allowed during JetpackRun.GameState == GameState.Dead.");
    if (m_eventState) {
        // Score() reads the distance from the run, so the high score is stored before the run
        // restarts. Clearing the respawns brings the price back to the first entry.
        if (IsNewHiScoreReached()) m_eventState->SetHiScore(Score());
        m_eventState->ResetRespawns();
    }
    run->RestartRun();
}

// Unlike RestartRun, this accepts any game state, stores no high score, and does nothing when the
// run is gone.
void JetpackRunDebriefScreenViewModel::EndRun() {
    if (JetpackRun* run = m_jetpackRun.Get()) run->EndRun();
}

void JetpackRunDebriefScreenViewModel::AbortRun() { EndRun(); }

namespace {

// The returned pointer is never null, so callers may use it unchecked.
JetpackRun* DeadRunOrThrow(JetpackRun* run, const char* message) {
    if (run == nullptr || run->GameState() != JetpackRunGameState::Dead)
        throw Runtime::InvalidOperationException(message);
    return run;
}

std::shared_ptr<Online::IJetpackRunEventService> EventServiceOrThrow() {
    auto service = ::ServiceLocator<Online::IJetpackRunEventService>::Service();
    if (!service) throw Runtime::InvalidOperationException("No jetpack run event service is registered.");
    return service;
}

// Falls back to a default Guid when there is no event.
Runtime::Guid EventIdOf(const std::shared_ptr<JetpackRunEventState>& state) {
    return state && state->Event ? state->Event->Id() : Runtime::Guid();
}

}  // namespace

// The state and service checks throw directly to the caller, before any request starts; a refused
// request instead arrives as an Error result in the task.
std::shared_ptr<BraskTask<BraskTaskResult>> JetpackRunDebriefScreenViewModel::PostScore() {
    JetpackRun* run = DeadRunOrThrow(
        m_jetpackRun.Get(), "Posting run score is only allowed during JetpackRun.GameState == GameState.Dead.");
    auto service = EventServiceOrThrow();
    GameServer::Common::Models::Events::JetpackRun::JetpackRunCompleteContext context;
    context.Score = Score();
    context.Distance = Distance();
    context.ApplesClaimed = run->PlayerState().PickupIndeciesConsumedThisRun();
    Online::JetpackHttp::JetpackRunCompleteRequest request;
    request.Context = std::move(context);
    // The answer may come after the run is gone, so the continuation holds this reference and not
    // the raw pointer. It does not capture the view model either.
    Engine::Ref<JetpackRun> weakRun(run);
    return service->Complete(EventIdOf(m_eventState), request)->ContinueWith([weakRun](const auto& task) {
        const auto& answer = task->Result();
        if (!answer.IsSuccessful()) return BraskTaskResult::Error();
        // An answer without an attempt state leaves the local apples as they are, yet the save
        // below still happens.
        if (JetpackRun* live = weakRun.Get(); live != nullptr && answer.Response.AttemptState)
            live->PlayerState().SetConsumedPickups(answer.Response.AttemptState->ApplesClaimed);
        if (auto storage = ::ServiceLocator<Commons::Persistence::IPlayerDataStorageController>::Service())
            storage->SaveToLocalStorage();
        return BraskTaskResult::Success();
    });
}

std::shared_ptr<BraskTask<BraskTaskResult>> JetpackRunDebriefScreenViewModel::RefreshTicket() {
    DeadRunOrThrow(m_jetpackRun.Get(),
                   "Getting a new ticket is only allowed during JetpackRun.GameState == GameState.Dead.");
    return EventServiceOrThrow()->Start(EventIdOf(m_eventState))->ContinueWith([](const auto& task) {
        return task->Result().IsSuccessful() ? BraskTaskResult::Success() : BraskTaskResult::Error();
    });
}

const char* JetpackRunRewardMessageKey(int32_t apples) {
    return apples == 1 ? "Apples-Collected-Singular" : "Apples-Collected";
}

GUIJetpackRunResetTransition::GUIJetpackRunResetTransition() {
    // The name is how the animation event finds the method, so it must match the one set in the
    // animation.
    RegisterInvokable("OnResetRun", &GUIJetpackRunResetTransition::OnResetRun);
}

void GUIJetpackRunResetTransition::Start() {
    PostJetpackSound(CLOUDS_SOUND, GameObject());
    StartCoroutine(Transition());
}

// Unscaled time keeps the wipe moving while game time is paused. This routine never raises the
// reset; that comes from the animation through OnResetRun.
Engine::Routine GUIJetpackRunResetTransition::Transition() {
    const float start = Engine::Time::UnscaledTime();
    const float end = start + m_transitionTime;
    // A transition time of zero skips the loop, so the division below never sees a zero length.
    // Starting at 10 with a time of 2, the clock at 11 gives t = 0.5.
    while (Engine::Time::UnscaledTime() < end) {
        const float t = std::clamp((Engine::Time::UnscaledTime() - start) / (end - start), 0.0f, 1.0f);
        if (Engine::Animator* animator = m_animator.Get())
            animator->SetFloat("TransitionFactor", m_transitionCurve.Evaluate(t));
        co_yield nullptr;
    }
    Engine::Object::Destroy(GameObject());
}

void GUIJetpackRunResetTransition::OnResetRun() {
    if (m_resetRaised) return;
    // Set before raising, so a handler that leads back here cannot reset the run twice.
    m_resetRaised = true;
    m_resetRun.Raise();
}

}  // namespace Brask::Tezra::Pet::Jetpack
