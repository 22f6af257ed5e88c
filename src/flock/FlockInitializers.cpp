/*
 * Runs the load of the avatars collection as one start-up unit in the content delivery group,
 * leaving the loading itself to the provider it is given.
 */
#include "flock/FlockInitializers.h"

#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "flock/avatars/Avatars.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Flock::Initializers {

AvatarAssetInitializer::AvatarAssetInitializer(std::shared_ptr<Avatars::IAvatarAssetConfigurationProvider> avatars)
    : m_avatars(std::move(avatars)) {
    if (!m_avatars) throw Runtime::ArgumentNullException("avatars");
}

void AvatarAssetInitializer::DescribeType(Runtime::TypeDescription<AvatarAssetInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::ContentDelivery));
}

// Passes on the provider's own task, so whoever awaits this unit waits for the load itself.
Runtime::Task<void> AvatarAssetInitializer::InitializeAsync() { return m_avatars->LoadAvatarBundleAsync(); }

}  // namespace Brask::Tezra::Flock::Initializers
