/*
 * Runs the meter as a set of event handlers. A shootable becomes the current one when it is fired,
 * hits or dies, depending on its kind, and fixes the multiplier for the destructions that follow;
 * these add points, announce the new fraction and, at the limit, lead to AttemptBirdBack, which
 * empties the meter and scales the limit. Wasted throws are counted apart from the points and paid
 * out through RequestPossibleDestructoMeterPigTemplate. The room snapshots save and restore both
 * groups of values in two phases. The handlers hold a raw pointer to this object, so they must be
 * removed before it dies.
 */
#include "game/orchestration/getbirdback/GetBirdBackLogic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/deck/initialization/DeckSetupPorts.h"
#include "game/level/Objective.h"
#include "game/orchestration/getbirdback/GetBirdBackEvents.h"
#include "game/orchestration/modifiers/RunModifiers.h"
#include "game/run/Destructible.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RoomEvents.h"
#include "game/run/RunEvents.h"
#include "game/run/ScoreEvents.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/Numeric.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Run {

namespace {

// Casting a double outside the int32_t range is undefined, hence the clamping first. The negated
// comparison also catches NaN, which ends up at the minimum.
int32_t SaturatingInt(double value) {
    if (!(value > static_cast<double>(std::numeric_limits<int32_t>::min()))) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

bool PigInflaterBoosterAvailable() {
    auto booster = ::ServiceLocator<Level::IPigInflaterBoosterController>::Service();
    return booster && booster->IsPigInflaterBoosterAvailable();
}

}  // namespace

GetBirdBackLogic::GetBirdBackLogic(const Configuration::GetBirdBackConfig& config, IRun* run,
                                   std::shared_ptr<Player::ILevelProgress> levelProgress,
                                   std::shared_ptr<GameStates::IEventManager> eventManager,
                                   bool useConstantBirdBackLimit)
    : m_run(run),
      m_levelProgress(std::move(levelProgress)),
      m_eventManager(std::move(eventManager)),
      m_onlyOneBirdBackPerThrownShootable(config.OnlyGetOneBirdBackPerShootableThrown),
      m_preventProgressOnSecondBirdBack(config.PreventProgressOnSecondBirdBack),
      m_onManyFailedAttemptsConstantExtraCardLimit(config.OnManyFailedAttemptsConstantExtraCardLimit),
      m_chanceToGetSpellFromExtraCard(config.ChanceToGetSpellFromExtraCard),
      m_multiplierForEachFollowingBirdBack(config.GetBirdBackMultiplier),
      m_canSpawnDestructoMeterPig(config.CanSpawnDestructoMeterPig),
      m_useConstantBirdBackLimit(useConstantBirdBackLimit) {
    GetBirdBackLimit = config.GetBirdBackLimit;
    if (GetBirdBackLimit <= 0) {
        Engine::Debug::LogError(Runtime::Format("[GetBirdBackLogic] GetBirdBackLimit {0} is not positive; using {1}",
                                                GetBirdBackLimit, kDefaultGetBirdBackLimit));
        GetBirdBackLimit = kDefaultGetBirdBackLimit;
    }
    // Registration comes last, when the limit is already positive and a handler can divide by it.
    Listen(&GetBirdBackLogic::OnDisableDestructoMeter);
    Listen(&GetBirdBackLogic::OnRunStarted);
    Listen(&GetBirdBackLogic::OnShootableFired);
    Listen(&GetBirdBackLogic::OnShootableImpact);
    Listen(&GetBirdBackLogic::OnDestructibleDied);
    Listen(&GetBirdBackLogic::OnShootableDied);
    Listen(&GetBirdBackLogic::OnRoomObjectiveCompleted);
    Listen(&GetBirdBackLogic::OnRoomSnapshotEventReceived);
}

GetBirdBackLogic::~GetBirdBackLogic() { Dispose(); }

template <class T>
void GetBirdBackLogic::Listen(void (GetBirdBackLogic::*handler)(const T&)) {
    if (!m_eventManager) return;
    const GameStates::EventHandlerKey key = m_eventManager->RegisterHandler<T>(
        std::function<void(const T&)>([this, handler](const T& e) { (this->*handler)(e); }));
    auto bus = m_eventManager;
    // The captured shared pointer keeps the event manager alive until the remover has run.
    m_removers.push_back([bus, key] { bus->RemoveHandler<T>(key); });
}

void GetBirdBackLogic::Dispose() {
    for (auto& remove : std::exchange(m_removers, {})) remove();
}

float GetBirdBackLogic::PercentFilled() const {
    // Needs a positive limit; the constructor, AttemptBirdBack and the snapshot restore keep it
    // so.
    return static_cast<float>(GetBirdBackProgress) / static_cast<float>(GetBirdBackLimit);
}

void GetBirdBackLogic::SetCurrentShootable(Shootable* shootable) {
    m_shootableFired = shootable;
    m_shootableFiredName = shootable != nullptr && shootable->Card ? shootable->Card->CardTemplateIdentifier() : "";
    // The destructometer factor of the card's level; 1 without a shootable (or a card). The product
    // is taken in single precision, as both factors are.
    const float cardMultiplier =
        shootable != nullptr && shootable->Card ? shootable->Card->DestructometerMultiplier() : 1.0f;
    // The product is fixed here, so a later change of RunGetBirdBackMultiplier takes effect with
    // the next current shootable. A card factor of 2.5 with a run multiplier of 6 gives 15.
    m_currentProgressMultiplier = static_cast<double>(cardMultiplier * RunGetBirdBackMultiplier);
    m_progressCollectedWithCurrentShootable = 0;
}

void GetBirdBackLogic::OnDisableDestructoMeter(const GameStates::DisableDestructoMeterEvent&) { IsDisabled = true; }

void GetBirdBackLogic::OnRunStarted(const RunStartedEventArgs&) {
    if (!m_onManyFailedAttemptsConstantExtraCardLimit || !m_useConstantBirdBackLimit) return;
    // A factor of 1 leaves the limit unchanged after a full meter: 70000 stays 70000.
    m_multiplierForEachFollowingBirdBack = 1.0f;
    if (m_run != nullptr) m_run->SetIsUsingConstantDestructoMeterLimits(true);
}

void GetBirdBackLogic::OnShootableFired(const ShootableFiredEventArgs& args) {
    m_meterFilledDuringThisThrow = false;
    // OnDestructibleDied compares against this fraction once the meter has filled within the
    // throw.
    m_percentFilledWhenDestructibleWasThrown = PercentFilled();
    // Spells become current on firing; other shootables wait for their first damaging impact, or
    // for dying without a collision.
    if (args.Shootable != nullptr && args.Shootable->IsSpell) SetCurrentShootable(args.Shootable);
}

void GetBirdBackLogic::OnShootableImpact(const ShootableImpactEventArgs& args) {
    Shootable* shootable = args.Shootable;
    if (!args.IsFirstImpactWithDamageCollider || shootable == nullptr || shootable->IsReplica) return;
    Shootable* previous = m_shootableFired.Get();
    const bool previousIsSpell = previous != nullptr && previous->IsSpell;
    // The previous throw is judged here, at the next one's first damaging impact, and before
    // SetCurrentShootable clears its points. The test is on points, under 5 x 1000: at a
    // multiplier of 1 four blocks (4000) count as wasted and five do not, while at 6 a single
    // block (6000) is already enough. An empty name means there is no earlier card to judge.
    if (!m_shootableFiredName.empty() && !previousIsSpell && !m_didKillPigWithCurrentShootable &&
        m_progressCollectedWithCurrentShootable <
            m_pointsPerDestructible * m_maxNumberOfBlocksDestroyedToCountAsFailedThrow) {
        ++m_numberOfBirdFailThrows;
    }
    SetCurrentShootable(shootable);
    m_didKillPigWithCurrentShootable = args.IsHeadshot;
}

void GetBirdBackLogic::OnShootableDied(const ShootableDiedEventArgs& args) {
    Shootable* shootable = args.Shootable;
    if (shootable == nullptr || shootable->IsReplica || shootable->HasCollided || shootable->IsSpell) return;
    SetCurrentShootable(shootable);
    // Using the ability excuses a bird that hit nothing.
    if (!shootable->HasActivatedAbility()) ++m_numberOfBirdFailThrows;
}

void GetBirdBackLogic::OnDestructibleDied(const DestructibleDiedEventArgs& args) {
    // After a fill, points still count in the same throw until the fraction exceeds the one it
    // began with. Starting at 0.5 with a new limit of 140000, a meter at exactly 70000 still takes
    // one more block; at 71000 it refuses. With m_preventProgressOnSecondBirdBack it refuses at
    // once.
    if (m_onlyOneBirdBackPerThrownShootable && m_meterFilledDuringThisThrow &&
        (m_preventProgressOnSecondBirdBack || m_percentFilledWhenDestructibleWasThrown < PercentFilled())) {
        return;
    }
    if (m_run != nullptr) {
        IRoom* room = m_run->CurrentRoom();
        if (room != nullptr && room->RoomState() == RoomState::Completed && m_run->IsAtLastRoom()) return;
    }
    int32_t points = SaturatingInt(std::floor(m_currentProgressMultiplier * m_pointsPerDestructible));
    if (args.Sender != nullptr && args.Sender->DestructoMeterFillBonus() > 0.0f) {
        // The bonus is a share of the current limit and is not scaled by the multiplier: 0.5 of
        // 70000 adds 35000.
        points += SaturatingInt(std::trunc(args.Sender->DestructoMeterFillBonus() * GetBirdBackLimit));
    }
    const int32_t before = GetBirdBackProgress;
    // Adding as double lets the sum exceed int32_t and be clamped instead of overflowing.
    GetBirdBackProgress = SaturatingInt(static_cast<double>(GetBirdBackProgress) + points);
    m_progressCollectedWithCurrentShootable =
        SaturatingInt(static_cast<double>(m_progressCollectedWithCurrentShootable) + points);
    if (args.Pig != nullptr || args.Type == DestructibleType::Pig) m_didKillPigWithCurrentShootable = true;
    // Sent before the bird back, so listeners see the full fraction before the reset to 0.
    SendProgress(false);
    const float limit = static_cast<float>(GetBirdBackLimit);
    const float share = static_cast<float>(points) / limit;
    // A meter already past its limit (while disabled) adds nothing more to the sum.
    const float remaining = std::max(0.0f, static_cast<float>(GetBirdBackLimit - before) / limit);
    // Only the part that still fits counts: at 50000 of 70000, another 50000 points add
    // 20000/70000, not 50000/70000. The lower bound on remaining matters because clamp needs an
    // upper bound no less than the lower one.
    m_summedBirdBackProgress += std::clamp(share, 0.0f, remaining);
    SendSummedProgress();
    if (GetBirdBackProgress >= GetBirdBackLimit) AttemptBirdBack();
}

void GetBirdBackLogic::OnRoomObjectiveCompleted(const RoomObjectiveCompletedEventArgs& args) {
    if (args.Objective == nullptr || !args.Objective->IsPrimary() || args.Room == nullptr) return;
    const float fill = args.Room->DestructometerFillOnCompletingRoom();
    // A negative fill means the room leaves the meter as it is.
    if (fill < 0.0f) return;
    GetBirdBackProgress =
        SaturatingInt(Runtime::RoundToEven(static_cast<double>(fill * static_cast<float>(GetBirdBackLimit))));
    SendProgress(false);
    // The fill replaces the fraction and keeps the whole meters: a sum of 1.3 with a fill of 0.5
    // becomes 1.5.
    m_summedBirdBackProgress = std::trunc(m_summedBirdBackProgress) + PercentFilled();
    SendSummedProgress();
    if (GetBirdBackProgress >= GetBirdBackLimit) AttemptBirdBack();
}

void GetBirdBackLogic::AttemptBirdBack() {
    // Returning before the reset lets a disabled meter keep climbing past its limit.
    if (IsDisabled) return;
    if (m_onlyOneBirdBackPerThrownShootable) m_meterFilledDuringThisThrow = true;
    // The surplus is dropped, and the meter empties and its limit is rescaled even when no card
    // can be redrawn.
    GetBirdBackProgress = 0;
    Cardgame::ICardDealer* dealer = m_run != nullptr ? m_run->CardDealer() : nullptr;
    const bool pigInflaterBossRun =
        m_run != nullptr && m_run->RunType() == RunType::Boss && PigInflaterBoosterAvailable();
    // m_run is dereferenced below without a test because a non-null dealer implies a non-null run.
    if (dealer != nullptr && dealer->CountCardsDiscarded() > 0 && !pigInflaterBossRun) {
        auto cards = dealer->RedrawCards(1, m_chanceToGetSpellFromExtraCard, false, false, false,
                                         m_run->PrioritizedExtraCardIdentifier(), true);
        if (!cards.empty() && m_eventManager) {
            m_eventManager->Send(GotBirdBackEventArgs{m_shootableFiredName, m_overrideBirdBackCostume, cards.front()});
            m_eventManager->Send(FlairEventArgs{FlairType::GotBirdBack, 1.0f, Engine::Vector3(0.0f, 0.0f, 0.0f)});
        }
    }
    // At least 1, so that progress over limit stays finite.
    GetBirdBackLimit = std::max(1, SaturatingInt(std::trunc(static_cast<double>(
                                       m_multiplierForEachFollowingBirdBack * static_cast<float>(GetBirdBackLimit)))));
    if (m_eventManager) m_eventManager->Send(GetBirdBackProgressEventArgs{0.0f, false});
}

bool GetBirdBackLogic::RequestPossibleDestructoMeterPigTemplate() {
    if (m_run != nullptr && m_run->IsAtLastRoom() && !m_run->IsOutOfCards()) return false;
    if (!m_canSpawnDestructoMeterPig) return false;
    // Each wasted throw pays for one pig. The checks come before the count, so a refusal uses up
    // nothing.
    if (m_numberOfBirdFailThrows - m_numberOfDestructoMeterPigsSpawned <= 0) return false;
    ++m_numberOfDestructoMeterPigsSpawned;
    return true;
}

void GetBirdBackLogic::OnRoomSnapshotEventReceived(const GameStates::RoomSnapshotEventArgs& args) {
    using Action = GameStates::RoomSnapshotEventArgs::Action;
    switch (args.EventAction) {
        case Action::TakePreConstruction:
            m_numberOfBirdFailThrowsSnapshot = m_numberOfBirdFailThrows;
            m_numberOfDestructoMeterPigsSpawnedSnapshot = m_numberOfDestructoMeterPigsSpawned;
            break;
        case Action::TakePostConstruction:
            m_getBirdBackSnapshot = GetBirdBackProgress;
            m_getBirdBackLimitSnapshot = GetBirdBackLimit;
            m_summedBirdBackProgressSnapshot = m_summedBirdBackProgress;
            break;
        case Action::RestorePreConstruction:
            // Clearing the name stops the next impact from judging a throw made before the reload.
            m_shootableFired = nullptr;
            m_shootableFiredName.clear();
            m_numberOfBirdFailThrows = m_numberOfBirdFailThrowsSnapshot;
            m_numberOfDestructoMeterPigsSpawned = m_numberOfDestructoMeterPigsSpawnedSnapshot;
            break;
        case Action::RestorePostConstruction:
            // A snapshot never taken keeps the current limit.
            if (m_getBirdBackLimitSnapshot > 0) GetBirdBackLimit = m_getBirdBackLimitSnapshot;
            GetBirdBackProgress = m_getBirdBackSnapshot;
            SendProgress(true);
            m_summedBirdBackProgress = m_summedBirdBackProgressSnapshot;
            SendSummedProgress();
            break;
    }
}

void GetBirdBackLogic::SendProgress(bool runStarting) {
    if (m_eventManager) m_eventManager->Send(GetBirdBackProgressEventArgs{PercentFilled(), runStarting});
}

void GetBirdBackLogic::SendSummedProgress() {
    if (m_eventManager) m_eventManager->Send(GetBirdBackSummedProgressEventArgs{m_summedBirdBackProgress});
}

}  // namespace Brask::Tezra::Run
