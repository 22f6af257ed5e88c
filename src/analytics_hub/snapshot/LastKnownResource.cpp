/*
 * Serves a stored amount while at most one background read brings in a newer one. Read first
 * collects a finished task, then starts the next, and checks once more in case that one completed
 * at once.
 */
#include "analytics_hub/snapshot/LastKnownResource.h"

#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "store/shop/PlayerResources.h"

namespace Brask::Tezra::Analytics::Hub {

namespace {

void LastKnownResourceLogFailure(const std::string& resourceId, const std::exception_ptr& failure) {
    Engine::Debug::LogWarning("[PlayerState] The player's " + resourceId +
                              " could not be read, keeping the last known amount: " + Runtime::MessageOf(failure));
}

}  // namespace

// True means that no read is in flight any more, whatever its outcome, so Read may start another.
bool LastKnownResource::TakeFinishedRead() {
    if (!m_reading) return true;
    if (!m_reading->IsCompleted()) return false;
    // The task is moved out and the slot cleared before the outcome is examined, so a failure
    // cannot block later reads.
    const Runtime::Task<Resources::Commons::HttpRepositories::PlayerResourcePtr> reading = std::move(*m_reading);
    m_reading.reset();
    // The offline repository answers 0 rather than fail; another's failure keeps the amount.
    if (!reading.IsCompletedSuccessfully()) {
        // A read can end unsuccessfully without an exception, as a cancelled one may; a substitute
        // then gives the log a message.
        const std::exception_ptr failure = reading.Exception();
        LastKnownResourceLogFailure(m_resourceId,
                                    failure ? failure : std::make_exception_ptr(Runtime::OperationCanceledException()));
        return true;
    }
    m_lastKnown = PlayerResources::GetAmountOrDefault(reading.Result());
    return true;
}

int32_t LastKnownResource::Read(
    Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository* repository) {
    // The order matters: a finished read is taken in even when there is no repository to start a
    // new one.
    if (!TakeFinishedRead() || repository == nullptr) return m_lastKnown;
    try {
        // A repository that has the amount in its cache answers at once.
        m_reading = repository->GetAsync(m_resourceId);
    } catch (...) {
        // The assignment did not happen, so m_reading is still empty and the next Read tries
        // again.
        LastKnownResourceLogFailure(m_resourceId, std::current_exception());
        return m_lastKnown;
    }
    // If the first read is still pending, 0 is returned. Once it has finished with 250, the next
    // Read stores 250 before starting another.
    TakeFinishedRead();
    return m_lastKnown;
}

}  // namespace Brask::Tezra::Analytics::Hub
