#pragma once
// The feather meter of a bird's feather-meter event as the feather rewards
// feed it and the handout shows it. Owned by the live event content subsystem, which implements the
// accumulator and takes these declarations over.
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

namespace Brask::Tezra::Events {

// What adding feathers to a bird's meter did.
struct AccumulateFeathersResult {
    int32_t PreviousAccumulatedAmount = 0;
    int32_t CurrentAccumulatedAmount = 0;
    int32_t Required = 0;
    bool BirdWasUnlocked = false;
};

// Whether the birds have feather-meter events.
class IFeatherMeterEventController {
public:
    virtual ~IFeatherMeterEventController() = default;
    virtual bool HasRunningEvent(const std::string& birdId) = 0;
    // The player took part in an expired feather-meter event of the bird.
    virtual bool HasParticipatedExpiredEvent(const std::string& birdId) = 0;
};

class IFeatherMeterAccumulator {
public:
    virtual ~IFeatherMeterAccumulator() = default;
    // Nothing when the bird has no running or joined feather-meter event.
    virtual std::optional<AccumulateFeathersResult> AccumulateFeathers(const std::string& birdId, int32_t amount) = 0;
};

// The meter widget's presenter.
class IFeatherMeterPresenter {
public:
    virtual ~IFeatherMeterPresenter() = default;
    virtual void Initialize(const std::string& birdId, int32_t renderQueue) = 0;
    // Shows `current` of `required` at once.
    virtual void SetAmount(int32_t current, int32_t required) = 0;
    // Completes when the meter has counted from `from` to `to`.
    virtual Runtime::Task<void> AnimateAmount(int32_t from, int32_t to, int32_t required) = 0;
    // Completes when the bird's unlock animation has played.
    virtual Runtime::Task<void> PlayUnlockAnimation() = 0;
};

class IFeatherMeterWidgetFactory {
public:
    virtual ~IFeatherMeterWidgetFactory() = default;
    virtual std::shared_ptr<IFeatherMeterPresenter> Create(Engine::GameObject* meterWidgetView) = 0;
};

}  // namespace Brask::Tezra::Events
