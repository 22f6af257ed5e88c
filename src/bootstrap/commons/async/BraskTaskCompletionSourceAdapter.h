#pragma once
// Lets code written against BraskTaskCompletionSource<T> feed a caller that
// awaits a standard task: SetResult completes the standard completion source
// given to the constructor and touches no BraskTask. Its own Task() cannot be
// read (NotSupportedException). A second SetResult fails as the standard
// source does (InvalidOperationException).

#include <utility>

#include "bootstrap/commons/async/BraskTaskCompletionSource.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Commons::Async {

template <class T>
class BraskTaskCompletionSourceAdapter final : public ::BraskTaskCompletionSource<T> {
public:
    explicit BraskTaskCompletionSourceAdapter(Runtime::TaskCompletionSource<T> adaptee)
        : m_adaptee(std::move(adaptee)) {}

    std::shared_ptr<BraskTask<T>> Task() const override { throw Runtime::NotSupportedException(); }

    void SetResult(T result) override { m_adaptee.SetResult(std::move(result)); }

private:
    Runtime::TaskCompletionSource<T> m_adaptee;
};

}  // namespace Brask::Tezra::Commons::Async
