#include "social/SocialInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Social::Initializers {

void FeatureAccessPopupTrackingService::DescribeType(
    Runtime::TypeDescription<FeatureAccessPopupTrackingService>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> FeatureAccessPopupTrackingService::InitializeAsync() { return Runtime::CompletedTask(); }

void FeatureUnlocksInitializer::DescribeType(Runtime::TypeDescription<FeatureUnlocksInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> FeatureUnlocksInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void FeatsInitializer::DescribeType(Runtime::TypeDescription<FeatsInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> FeatsInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Social::Initializers

namespace Brask::Tezra::Mailbox::Initializers {

void MailboxInitializer::DescribeType(Runtime::TypeDescription<MailboxInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> MailboxInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Mailbox::Initializers
