#pragma once
// Start-up of the platform layer, early: detects the environment and starts
// the Android text keyboard plugin.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializerMetadata.h"

namespace Brask::Tezra::Bootstrap {

class PlatformInitializer final : public IAsyncInitializable {
public:
    using Interfaces = std::tuple<IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PlatformInitializer>& type) {
        type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
    }

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Bootstrap
