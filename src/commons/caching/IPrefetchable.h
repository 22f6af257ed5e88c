#pragma once
// Something that can load ahead of use what it will serve. What is loaded,
// and on which thread the task completes, is the implementer's.

#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Caching {

class IPrefetchable {
public:
    virtual ~IPrefetchable() = default;
    // Completes once the data is loaded.
    virtual Runtime::Task<void> PrefetchAsync(Runtime::CancellationToken cancellationToken) = 0;
};

}  // namespace Brask::Commons::System::Caching
