#pragma once
// Engine-wide settings of start-up, early: 60 frames per second and low
// background loading priority. The bootstrapper raised the priority to high
// before the scheduler started and sets it back to normal once every
// initializer has run, so loading stays low for the rest of start-up.

#include <cstdint>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializerMetadata.h"

namespace Brask::Tezra::Bootstrap {

class ApplicationSettingsInitializer final : public IAsyncInitializable {
public:
    using Interfaces = std::tuple<IAsyncInitializable>;
    static constexpr int32_t TargetFrameRate = 60;

    static void DescribeType(Runtime::TypeDescription<ApplicationSettingsInitializer>& type) {
        type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
    }

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Bootstrap
