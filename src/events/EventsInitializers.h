#pragma once
// The start-up units of the live events, each in its place in the start-up order (its group and the
// units it runs after). None does its work yet: each completes at once until the live events fill
// it in.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Events::Initializers {

// Initializes the anniversary helper, the bracket tournament and the bring-the-anger event.
class EventsInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<EventsInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Downloads the event assets once the player is past level zero.
class EventsLateInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<EventsLateInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Starts the bird fever service.
class BirdFeverInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<BirdFeverInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Starts the event leaderboards controller.
class EventLeaderboardInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<EventLeaderboardInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Hands the event controller its server and local event sources.
class EventSourcesInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<EventSourcesInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Events::Initializers
