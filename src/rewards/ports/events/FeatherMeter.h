#pragma once
// The feather meter of a bird's feather-meter event as the feather rewards feed it and the handout
// shows it. The live event content implements these (`events/content/feather_meter/`); they are
// declared here because the reward model, below it, calls them.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/tasks/Fwd.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class GamePlayFeatherMeterEventConfiguration;
template <class T>
class TypedEvent;
}  // namespace Brask::Tezra::GameServer::Common::Models::Events
namespace Brask::Tezra::Events::Content {
struct FeatherMeterEventData;
}

namespace Brask::Tezra::Events {

using FeatherMeterEvent = GameServer::Common::Models::Events::TypedEvent<
    GameServer::Common::Models::Events::GamePlayFeatherMeterEventConfiguration>;

// What adding feathers to a bird's meter did.
struct AccumulateFeathersResult {
    int32_t PreviousAccumulatedAmount = 0;
    int32_t CurrentAccumulatedAmount = 0;
    int32_t Required = 0;
    bool BirdWasUnlocked = false;
};

// The running feather-meter events and the saved per-bird meters. A query may add the bird's
// record to the player document.
class IFeatherMeterEventController {
public:
    virtual ~IFeatherMeterEventController() = default;
    virtual bool HasRunningEvent(const std::string& birdId) = 0;
    // The bird's running event, counted only once the player reached its minimum saga level; null
    // when there is none.
    virtual std::shared_ptr<const FeatherMeterEvent> GetRunningEvent(const std::string& birdId) = 0;
    // The player took part in the bird's event and its end has passed.
    virtual bool HasParticipatedExpiredEvent(const std::string& birdId) = 0;
    // The bird's record, made when there is none; never null.
    virtual std::shared_ptr<Content::FeatherMeterEventData> GetEventData(const std::string& birdId) = 0;
    // Marks the player as taking part and copies the event's end and requirement into the record.
    virtual std::shared_ptr<Content::FeatherMeterEventData> SetEventSeen(const FeatherMeterEvent& event) = 0;
};

class IFeatherMeterAccumulator {
public:
    virtual ~IFeatherMeterAccumulator() = default;
    // Nothing when the bird has no running or joined feather-meter event (the feathers are lost).
    virtual std::optional<AccumulateFeathersResult> Accumulate(const std::string& birdId, int32_t amount) = 0;
};

// Sets the meter's label and fill at once.
class IFeatherMeterUpdater {
public:
    virtual ~IFeatherMeterUpdater() = default;
    virtual void UpdateFeatherAmount(int32_t ownedAmount, int32_t requiredAmount) = 0;
};

// The meter widget: the caged bird above the fill bar and its label.
class IFeatherMeterWidgetPresenter : public IFeatherMeterUpdater {
public:
    virtual void Initialize(const std::string& birdId, int32_t containerRenderQueue) = 0;
    virtual void SetMeterVisibility(bool visible) = 0;
    // Completes when the meter has counted from `startAmount` to `endAmount`.
    virtual Runtime::Task<void> UpdateFeatherAmountWithAnimation(int32_t startAmount, int32_t endAmount,
                                                                 int32_t requiredAmount) = 0;
    // Completes when the bird's release has played.
    virtual Runtime::Task<void> PlayUnlockAnimation() = 0;
    virtual void SetLockedBirdAnimation() = 0;
};

class IFeatherMeterWidgetFactory {
public:
    virtual ~IFeatherMeterWidgetFactory() = default;
    // Over the widget view on `meterWidgetView`; null when the object has none.
    virtual std::shared_ptr<IFeatherMeterWidgetPresenter> Create(Engine::GameObject* meterWidgetView) = 0;
};

}  // namespace Brask::Tezra::Events
