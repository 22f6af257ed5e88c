#pragma once
// Standard tasks over BraskTasks. Each conversion takes the task's one
// continuation slot (see BraskTask.h), so convert a pending task once and
// register nothing else on it. A task that is already complete gives a
// standard task that is already complete.

#include <memory>

#include "bootstrap/commons/async/BraskTask.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

class BraskTaskExtensions {
public:
    // Completes successfully when `braskTask` completes.
    static Runtime::Task<> ToTask(const std::shared_ptr<BraskTask<>>& braskTask);

    // Completes with the BraskTask's Result.
    template <class T>
    static Runtime::Task<T> ToTask(const std::shared_ptr<BraskTask<T>>& braskTask) {
        Runtime::TaskCompletionSource<T> source;
        braskTask->ContinueWith(
            [source](const std::shared_ptr<BraskTask<T>>& task) mutable { source.SetResult(task->Result()); });
        return source.Task();
    }
};
