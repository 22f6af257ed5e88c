#include "commons/tasks/TaskHelper.h"

#include "runtime/Exception.h"

namespace Brask::Commons::System::Threading::Tasks::TaskHelperDetail {

void WaitUnwrapped(const Runtime::Task<void>& task) {
    try {
        task.Wait();
    } catch (const Runtime::AggregateException& aggregate) {
        // Rethrows the very error object that the work raised.
        if (aggregate.InnerExceptions().size() == 1) std::rethrow_exception(aggregate.InnerExceptions().front());
        throw;
    }
}

}  // namespace Brask::Commons::System::Threading::Tasks::TaskHelperDetail
