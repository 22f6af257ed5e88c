#pragma once
// While the game starts, the screen sleeps as the device's setting says.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializerMetadata.h"

namespace Brask::Tezra::Bootstrap {

class InitialScreenTimeoutInitializer final : public IAsyncInitializable {
public:
    using Interfaces = std::tuple<IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<InitialScreenTimeoutInitializer>& type) {
        type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
    }

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Bootstrap
