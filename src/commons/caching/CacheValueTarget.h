#pragma once
// How the cache contracts hand a stored value back as a type of the caller's
// choosing, although a virtual function cannot be a template: the generic
// member (Get<T>, GetAsync<T>, ...) makes a CacheValueTarget over an object
// of the requested type and calls a type-erased "Core" member; the store
// converts what it holds with its own serializer into the target (the
// type-erased forms of IJsonSerializer take Read and Value as they are) and
// leaves the object as the caller made it when it has nothing to give.
//
// Ownership: the object is the caller's. The generic task forms keep it alive
// until the read's task has completed, so a store may fill it at any time
// before it completes the task, on any thread.
//
// Reading a type needs that type's JSON mapping in the calling source: a
// record declared with TEZRA_JSON_RECORD brings its own, any other type needs
// "runtime/json/JsonRecord.h" there.

#include <memory>
#include <utility>

#include "runtime/json/JsonFwd.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Caching {

struct CacheValueTarget {
    ::Runtime::Json::Detail::ReadFn Read = nullptr;
    void* Value = nullptr;

    template <class T>
    static CacheValueTarget For(T& value) {
        return CacheValueTarget{&::Runtime::Json::Detail::ReadThunk<T>, &value};
    }
};

namespace CacheDetail {

template <class T>
Runtime::Task<T> ValueWhenRead(Runtime::Task<void> reading, std::shared_ptr<T> value) {
    co_await reading;
    co_return std::move(*value);
}

// Runs `read` (a function taking a CacheValueTarget and answering a
// Runtime::Task<void>) over a new T and answers that T once the read is done.
// Not a coroutine itself: an error that `read` raises is raised by this call,
// as the store raised it, and an error of its task arrives through the task.
template <class T, class F>
Runtime::Task<T> ReadAsync(F read) {
    auto value = std::make_shared<T>();
    Runtime::Task<void> reading = read(CacheValueTarget::For(*value));
    return ValueWhenRead<T>(std::move(reading), std::move(value));
}

// The blocking form: `read` takes a CacheValueTarget and answers when done.
template <class T, class F>
T Read(F read) {
    T value{};
    read(CacheValueTarget::For(value));
    return value;
}

}  // namespace CacheDetail

}  // namespace Brask::Commons::System::Caching
