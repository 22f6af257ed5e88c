#pragma once
// The social features' set-up of the feature unlocks, declared here because
// the backend login starts after it and the backend is below the social
// features. The social features implement it (social/SocialInitializers.cpp),
// with its place in the start-up order.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Social::Initializers {

// Sets up the feature unlocks once the master configuration is loaded.
class FeatureUnlocksInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<FeatureUnlocksInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Social::Initializers
