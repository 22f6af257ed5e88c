#pragma once
// The player's own data for one live event (progress, claims, flags): one component per event id
// in the persistent event data, deleted after its DeletionDate.
//
// Main thread only.

#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Events {

class IEventData {
public:
    virtual ~IEventData() = default;
    virtual Runtime::DateTime DeletionDate() const = 0;
    virtual void SetDeletionDate(Runtime::DateTime value) = 0;
};

// The common form of a component: the date is a plain member saved under "DeletionDate". It
// starts at the earliest date until the data's creation sets it.
class EventDataBase : public IEventData {
public:
    Runtime::DateTime DeletionDate() const override { return m_deletionDate; }
    void SetDeletionDate(Runtime::DateTime value) override { m_deletionDate = value; }

protected:
    Runtime::DateTime m_deletionDate = Runtime::DateTime::MinValue();
};

// The data of an event kind without a component: made anew at each request, never stored.
class NullEventData final : public EventDataBase {};

}  // namespace Brask::Tezra::Events
