/*
 * Bridges a BraskTask<> to a standard task through a completion source whose bool carries no
 * information.
 */
#include "bootstrap/commons/async/BraskTaskExtensions.h"

Runtime::Task<> BraskTaskExtensions::ToTask(const std::shared_ptr<BraskTask<>>& braskTask) {
    Runtime::TaskCompletionSource<bool> source;
    braskTask->ContinueWith([source](const std::shared_ptr<BraskTask<>>&) mutable { source.SetResult(true); });
    return source.Task();
}
