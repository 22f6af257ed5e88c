/*
 * Adapts frame waits, enumerators and engine operations to standard tasks. The first two run on
 * the shared routine helper; an operation needs no routine and completes its task from its own
 * completion handler.
 */
#include "bootstrap/commons/async/AwaitableExtensions.h"

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/async/PendingCompletion.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::Async {

Runtime::Task<> AwaitableExtensions::GetAwaiter(Awaitable awaitable) {
    // Moved to shared storage because the routine outlives this call.
    return EnumeratorExtensions::GetAwaiter(std::make_shared<Awaitable>(std::move(awaitable)));
}

Runtime::Task<> AwaitableExtensions::GetAwaiter(std::shared_ptr<Engine::AsyncOperation> asyncOperation) {
    // This is not a coroutine, so the exception is thrown at the call and not stored in a task.
    if (!asyncOperation) throw Runtime::ArgumentNullException("asyncOperation");
    // Held by the handler, which lives in the operation's handler list: an
    // operation dropped before it completed cancels the task.
    struct Pending {
        PendingCompletion<bool> completion;
        Runtime::Connection subscription;
    };
    auto pending = std::make_shared<Pending>();
    Runtime::Task<> task = pending->completion.Task();
    Runtime::Connection subscription =
        asyncOperation->SubscribeCompleted([pending](Engine::AsyncOperation&) { pending->completion.SetResult(true); });
    // Kept beside the completion because dropping a connection unregisters its handler; as a local
    // alone it would end with this call.
    pending->subscription = std::move(subscription);
    return task;
}

Runtime::Task<> EnumeratorExtensions::GetAwaiter(std::shared_ptr<Engine::IEnumerator> enumerator) {
    return RoutineHelper::RunRoutineAsTask(std::move(enumerator));
}

}  // namespace Brask::Tezra::Commons::Async
