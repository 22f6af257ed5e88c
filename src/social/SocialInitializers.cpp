#include "social/SocialInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Task.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "social/mailbox/MailboxController.h"

namespace Brask::Tezra::Social::Initializers {

void FeatureUnlocksInitializer::DescribeType(Runtime::TypeDescription<FeatureUnlocksInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> FeatureUnlocksInitializer::InitializeAsync() {
    auto gameData = m_resolver->Resolve<Player::IGameDataProvider>();
    m_resolver->Resolve<Saga::FeatureUnlockConfigProvider>()->Initialize(*gameData);
    m_resolver->Resolve<Saga::FeatureGateLocator>()->Initialize(*gameData);
    m_resolver->Resolve<Saga::FeatureUnlockDataProvider>()->Initialize(
        *m_resolver->Resolve<Player::ISagaLevelCompletionNotifier>());
    m_resolver->Resolve<Saga::RecentFeatureUnlockQueue>()->Initialize(*gameData);
    m_resolver->Resolve<Saga::FeatureGateServiceContainer>()->RegisterServices();
    return Runtime::CompletedTask();
}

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

Runtime::Task<void> MailboxInitializer::InitializeAsync() {
    m_controller->Initialize();
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Mailbox::Initializers
