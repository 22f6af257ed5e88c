/*
 * Adds feathers to a bird's meter record and, once the conditions hold, hands out the bird
 * together with what the meter has gathered. Accumulate writes the new count into the record
 * obtained from the controller, and HandleBirdUnlock then reads the count back through the
 * controller, so the write has to come first. UnlockBird registers the rewards, with the bonus
 * rewards depending on whether an event is still running.
 */
#include "events/content/feather_meter/FeatherMeterAccumulator.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "events/content/feather_meter/FeatherMeterRewards.h"
#include "game/deck/ports/saga/GuestBirdServices.h"
#include "player/sections/events/content/FeatherMeterPlayerData.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Events::FeatherMeter {

namespace {

constexpr auto kFeatherMeterAccumulatorSource = GameServer::Common::Models::Rewards::RewardSource::FeatherMeter;

}  // namespace

FeatherMeterAccumulator::FeatherMeterAccumulator(std::shared_ptr<IFeatherMeterEventController> controller,
                                                 std::shared_ptr<Saga::IGuestBirdCollection> guestBirdCollection,
                                                 std::shared_ptr<Rewards::IRewardSystem> rewardSystem,
                                                 std::shared_ptr<IFeatherMeterRewardProvider> rewardProvider,
                                                 std::shared_ptr<IFeatherMeterBonusRewardProvider> bonusRewardProvider)
    : m_controller(std::move(controller)),
      m_guestBirdCollection(std::move(guestBirdCollection)),
      m_rewardSystem(std::move(rewardSystem)),
      m_rewardProvider(std::move(rewardProvider)),
      m_bonusRewardProvider(std::move(bonusRewardProvider)) {}

std::optional<AccumulateFeathersResult> FeatherMeterAccumulator::Accumulate(const std::string& birdId, int32_t amount) {
    const bool running = m_controller->HasRunningEvent(birdId);
    std::shared_ptr<Content::FeatherMeterEventData> record = m_controller->GetEventData(birdId);
    // With no running event and no earlier participation the count stays untouched and the caller
    // gets an empty result instead of amounts.
    if (!running && !record->HasParticipated) return std::nullopt;
    AccumulateFeathersResult result;
    result.PreviousAccumulatedAmount = record->FeathersAccumulated;
    if (running) {
        // A count that would pass the largest int32 stays there.
        const int64_t sum = int64_t{record->FeathersAccumulated} + amount;
        // The sum is taken in 64 bits so that it cannot overflow before the clamp: 2147483640 plus
        // 10 gives 2147483650, which is stored as 2147483647.
        record->FeathersAccumulated = static_cast<int32_t>(
            std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        record->HasParticipated = true;
    }
    result.CurrentAccumulatedAmount = record->FeathersAccumulated;
    result.Required = record->MeterRequirement;
    // Passes the whole count, not just this amount: with 90 stored, 20 added and 100 required, the
    // unlock hands over 110 feathers.
    result.BirdWasUnlocked = HandleBirdUnlock(birdId, record->FeathersAccumulated);
    return result;
}

bool FeatherMeterAccumulator::HandleBirdUnlock(const std::string& birdId, int32_t feathers) {
    std::shared_ptr<const FeatherMeterEvent> event = m_controller->GetRunningEvent(birdId);
    if (event) {
        // The running event's own requirement decides here, not the one stored in the record. A
        // count equal to the requirement is enough.
        if (m_controller->GetEventData(birdId)->FeathersAccumulated < event->Configuration()->MeterRequirement)
            return false;
    } else if (!m_controller->HasParticipatedExpiredEvent(birdId)) {
        // Also reached while the player's level is too low for the event, since the controller
        // then returns no running event; the bird stays locked until the record's end date has
        // passed.
        return false;
    }
    UnlockBird(birdId, feathers, event);
    return true;
}

void FeatherMeterAccumulator::UnlockBird(const std::string& birdId, int32_t feathers,
                                         const std::shared_ptr<const FeatherMeterEvent>& event) {
    // Checked before the bird is added, so that a missing service loses no feathers.
    if (!m_rewardSystem) m_rewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    if (!m_guestBirdCollection || !m_rewardSystem) {
        throw Runtime::InvalidOperationException("The feather meter of " + birdId +
                                                 " cannot unlock it without the guest birds and the reward system.");
    }
    m_guestBirdCollection->AddGuestBirdToCollectionAndConsumeKey(
        birdId, Saga::IGuestBirdCollection::BirdUnlockSource::FeatherMeter);
    // After an ended event the meter may be unlocked with a count of 0, and then no feather reward
    // is registered.
    if (feathers > 0) {
        m_rewardSystem->RegisterReward(m_rewardProvider->CreateFeatherReward(feathers, birdId),
                                       std::make_shared<Rewards::DefaultRewardSource>(kFeatherMeterAccumulatorSource),
                                       false);
    }
    // A null event means the unlock came after the event's end. The bonus list is built from the
    // event's configuration, so that path stops at the bird and its feathers.
    if (!event) return;
    auto bonusSource = std::make_shared<Rewards::DefaultRewardSource>(kFeatherMeterAccumulatorSource);
    for (const Rewards::RewardPtr& reward : m_bonusRewardProvider->GetRewards (*event->Configuration())())
        m_rewardSystem->RegisterReward(reward, bonusSource, false);
}

}  // namespace Brask::Tezra::Events::FeatherMeter
