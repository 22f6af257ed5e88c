#include "commons/system/ServiceLocator.h"

#include <mutex>
#include <vector>

namespace Brask::Tezra::Commons::ServiceLocator {

namespace {

struct Slots {
    std::mutex mutex;
    std::vector<void (*)()> empties;
};

// Never destroyed, as the slots themselves are not: a slot may be written
// during static destruction.
Slots& AllSlots() {
    static Detail::Immortal<Slots> slots;
    return slots.value;
}

}  // namespace

namespace Detail {

void EnlistSlot(void (*empty)()) {
    Slots& slots = AllSlots();
    std::lock_guard lock(slots.mutex);
    slots.empties.push_back(empty);
}

}  // namespace Detail

void ForgetAllServices() {
    Slots& slots = AllSlots();
    std::vector<void (*)()> empties;
    {
        std::lock_guard lock(slots.mutex);
        empties = slots.empties;
    }
    // Outside the lock: a service released here may write a slot met for the first time.
    for (void (*empty)() : empties) empty();
}

}  // namespace Brask::Tezra::Commons::ServiceLocator
