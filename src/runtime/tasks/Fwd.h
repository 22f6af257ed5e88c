#pragma once
// Forward declarations of the task types, for headers that only name them.

#include <cstdint>

namespace Runtime {

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;
template <class T>
class Generator;
template <class T>
class AsyncLocal;
template <class T>
class Lazy;
class CancellationToken;
class CancellationTokenSource;
class CancellationTokenRegistration;
class IDelayScheduler;
enum class TaskStatus : int32_t;

}  // namespace Runtime
