#pragma once
// The start-up units of the flock, bird cards and deck building, each in its place in the start-up
// order (its group and the units it runs after). None does its work yet: each completes at once
// until the flock, bird cards and deck building fill it in.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Flock::Initializers {

// Start-up of the avatar assets.
class AvatarAssetInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<AvatarAssetInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Flock::Initializers
