#pragma once
// The social features' set-up of the feature unlocks, declared here because
// the backend login starts after it and the backend is below the social
// features. The social features implement it (social/SocialInitializers.cpp),
// with its place in the start-up order.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Runtime::DI {
class IObjectResolver;
}

namespace Brask::Tezra::Social::Initializers {

// Sets up the feature unlocks once the master configuration is loaded: the level table, the
// gates, the unlock record, the recent unlocks and the deck-building tracker, in this order (the
// order in which they also handle each later master-data set-up).
class FeatureUnlocksInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;

    explicit FeatureUnlocksInitializer(Runtime::DI::IObjectResolver& resolver) : m_resolver(&resolver) {}

    static void DescribeType(Runtime::TypeDescription<FeatureUnlocksInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    Runtime::DI::IObjectResolver* m_resolver;
};

}  // namespace Brask::Tezra::Social::Initializers
