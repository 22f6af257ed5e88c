#pragma once
// The start-up units of the flock, each in its place in the start-up order (its group and the
// units it runs after).

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Flock::Avatars {
class IAvatarAssetConfigurationProvider;
}

namespace Brask::Tezra::Flock::Initializers {

// Loads the avatars collection from its bundle (content delivery).
class AvatarAssetInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Avatars::IAvatarAssetConfigurationProvider>>;

    explicit AvatarAssetInitializer(std::shared_ptr<Avatars::IAvatarAssetConfigurationProvider> avatars);

    static void DescribeType(Runtime::TypeDescription<AvatarAssetInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Avatars::IAvatarAssetConfigurationProvider> m_avatars;
};

}  // namespace Brask::Tezra::Flock::Initializers
