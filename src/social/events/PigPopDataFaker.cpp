/*
 * Derives a pop counter from the server clock: the constructor fixes a base rate and a first
 * total, and two coroutines then keep the numbers moving. The connection routine stores each
 * synchronisation answer in m_connected, and the update routine reads it to decide whether to
 * recompute the total and the rate. The getters return the last stored numbers, so the counter
 * stands still between two updates. Both coroutines work from a weak pointer, which is why
 * starting them needs shared ownership.
 */
#include "social/events/PigPopDataFaker.h"

#include <cmath>
#include <limits>
#include <utility>

#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/engine/RandomAdapter.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Social::Events {

namespace {

constexpr const char* kPigPopDataFakerTag = "[PigPopDataFaker] ";

// Toward zero, and within the 64-bit range (a value that is not a number counts as 0).
int64_t PigPopDataFakerTruncate(double value) {
    if (!std::isfinite(value)) return 0;
    // 2^63: every double below it (and at or above its negative) converts exactly after truncation.
    constexpr double kLimit = 9223372036854775808.0;
    // The limit is one above the largest int64_t, so reaching it must clamp, while -2^63 itself
    // fits and passes through. Casting a double outside the range would be undefined behaviour.
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}  // namespace

PigPopDataFaker::PigPopDataFaker(Runtime::DateTime eventStart, Runtime::DateTime popTargetTime,
                                 Runtime::DateTime eventEnd, int64_t popsEndValue,
                                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                 std::shared_ptr<Commons::Stagebind::IRandom> random)
    : m_eventStart(eventStart),
      m_eventEnd(eventEnd),
      m_serverServerTime(std::move(serverTime)),
      m_random(random ? std::move(random) : std::make_shared<Commons::Stagebind::RandomAdapter>()) {
    if (!m_serverServerTime) throw Runtime::ArgumentNullException("serverTime");
    const double toTarget = (popTargetTime - eventStart).TotalSeconds();
    if (toTarget > 0.0) {
        // With 864,000 pops over 24 hours (86,400 s) this gives 10 per second, so 12 hours in the
        // first total is 432,000.
        m_popRatePerSecond = static_cast<double>(popsEndValue) / toTarget;
    } else {
        Engine::Debug::LogWarning(std::string(kPigPopDataFakerTag) +
                                  "The pop target time is not after the event start: the counter stays at 0.");
    }
    m_popsRunningTotal = PigPopDataFakerTruncate(SecondsSinceStart() * m_popRatePerSecond);
    // Updates scale from this fixed whole number, because they overwrite m_popRatePerSecond and
    // scaling that again would let the rate drift.
    m_scaleReferenceValue = PigPopDataFakerTruncate(m_popRatePerSecond);
}

int64_t PigPopDataFaker::GetCurrentValue(const std::string&) const { return m_popsRunningTotal; }

int64_t PigPopDataFaker::GetCurrentRate(const std::string&) const {
    return PigPopDataFakerTruncate(m_popRatePerSecond);
}

double PigPopDataFaker::SecondsSinceStart() const { return (m_serverServerTime->Now() - m_eventStart).TotalSeconds(); }

std::weak_ptr<PigPopDataFaker> PigPopDataFaker::Owned() {
    // For an object that no shared_ptr owns, weak_from_this gives an expired pointer and does not
    // throw; a routine started with it would end silently.
    std::weak_ptr<PigPopDataFaker> owned = weak_from_this();
    if (owned.expired()) {
        throw Runtime::InvalidOperationException("The pig-pop faker's routines need it owned by a shared_ptr.");
    }
    return owned;
}

Engine::Routine PigPopDataFaker::DelayedFakeUpdate() { return RunDelayedFakeUpdate(Owned()); }

Engine::Routine PigPopDataFaker::CheckConnection() { return RunCheckConnection(Owned()); }

Engine::Routine PigPopDataFaker::RunDelayedFakeUpdate(std::weak_ptr<PigPopDataFaker> faker) {
    while (true) {
        float draw = 0.0f;
        {
            std::shared_ptr<PigPopDataFaker> self = faker.lock();
            // The end is tested only before a wait, so an update already waiting still runs once
            // after it.
            if (!self || self->m_serverServerTime->Now() >= self->m_eventEnd) co_return;
            draw = self->m_random->Range(0.0f, 1.0f);
        }
        // The faker is not held across the wait.
        co_yield Engine::WaitForSecondsRealtime(DELAY_MAX - (DELAY_MAX - DELAY_MIN) * draw);
        std::shared_ptr<PigPopDataFaker> self = faker.lock();
        if (!self) co_return;
        if (self->m_connected) {
            const auto reference = static_cast<double>(self->m_scaleReferenceValue);
            // Recomputed from the whole elapsed time, not added to, so the total catches up in one
            // step after a spell without connection.
            self->m_popsRunningTotal = PigPopDataFakerTruncate(self->SecondsSinceStart() * reference);
            // A draw of 0.5 waits 1.2 - 0.9 * 0.5 = 0.75 s and, for a base of 10, gives 10 * 1.15
            // = 11.5, reported as 11.
            self->m_popRatePerSecond = reference * (RATE_SCALE_MIN + (RATE_SCALE_MAX - RATE_SCALE_MIN) * draw);
        }
    }
}

Engine::Routine PigPopDataFaker::RunCheckConnection(std::weak_ptr<PigPopDataFaker> faker) {
    while (true) {
        {
            std::shared_ptr<PigPopDataFaker> self = faker.lock();
            if (!self) co_return;
            // The answer may come after the faker has gone: it then changes nothing.
            self->m_serverServerTime->SyncWithServer([faker](bool synced) {
                if (std::shared_ptr<PigPopDataFaker> alive = faker.lock()) alive->m_connected = synced;
            });
        }
        co_yield Engine::WaitForSecondsRealtime(CONNECTION_RETRY_PERIOD);
    }
}

}  // namespace Brask::Tezra::Social::Events
