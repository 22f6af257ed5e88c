#pragma once
// Forward declarations of the container's types, for headers that only name
// them (an installer's header, a Dependencies list with IObjectResolver&).

#include <cstdint>

namespace Runtime::DI {

enum class Lifetime : int32_t;
class IObjectResolver;
class IContainerBuilder;
class IInstaller;
class IStartable;
class IAsyncStartable;
class ITickable;
class ContainerBuilder;
class LifetimeScope;

}  // namespace Runtime::DI
