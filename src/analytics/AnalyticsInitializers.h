#pragma once
// The start-up units of the analytics and telemetry, each in its place in the start-up order (its
// group and the units it runs after). The player backup's completes at once.

#include <memory>
#include <tuple>
#include <vector>

#include "analytics/core/IAnalyticsEventHandler.h"

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Analytics::Initializers {

// Initializes every registered analytics event handler, in registration order,
// at once; a handler that throws stops the ones after it and fails start-up.
class AnalyticsEventHandlerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::vector<std::shared_ptr<IAnalyticsEventHandler>>>;

    explicit AnalyticsEventHandlerInitializer(std::vector<std::shared_ptr<IAnalyticsEventHandler>> handlers)
        : m_handlers(std::move(handlers)) {}

    static void DescribeType(Runtime::TypeDescription<AnalyticsEventHandlerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::vector<std::shared_ptr<IAnalyticsEventHandler>> m_handlers;
};

// Start-up of the player backup.
class PlayerBackupInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PlayerBackupInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Analytics::Initializers
