#include "commons/assets/OperationCompletion.h"

#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Frameworks::Assets {

Runtime::Task<> CompletionOf(const std::shared_ptr<Engine::AsyncOperation>& operation) {
    // The handler lives in the operation's handler list and keeps its own
    // subscription, so it lasts exactly as long as the operation.
    struct Pending {
        Runtime::TaskCompletionSource<> source;
        Runtime::Connection subscription;
    };
    auto pending = std::make_shared<Pending>();
    Runtime::Task<> task = pending->source.Task();
    Runtime::Connection subscription =
        operation->SubscribeCompleted([pending](Engine::AsyncOperation&) { pending->source.TrySetResult(); });
    pending->subscription = std::move(subscription);
    return task;
}

}  // namespace Brask::Frameworks::Assets
