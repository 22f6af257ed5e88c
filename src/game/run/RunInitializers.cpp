#include "game/run/RunInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/backend/PlayerLoginInitializer.h"
#include "bootstrap/tutorial/EarlyTutorialCheckInitializer.h"
#include "game/run/hud/BossInfoPopup.h"
#include "runtime/tasks/Task.h"

namespace Code::State {

void StartingCurrencyAnalyticsEventSender::DescribeType(
    Runtime::TypeDescription<StartingCurrencyAnalyticsEventSender>& type) {
    type.Annotate(Brask::Tezra::Bootstrap::InitializeAfter<Brask::Tezra::Tutorial::EarlyTutorialCheckInitializer>());
    type.Annotate(Brask::Tezra::Bootstrap::InitializeAfter<Brask::Tezra::Backend::PlayerLoginInitializer>());
}

Runtime::Task<void> StartingCurrencyAnalyticsEventSender::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Code::State

namespace Brask::Tezra::Run::Initializers {

void BossInfoInitializer::DescribeType(Runtime::TypeDescription<BossInfoInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> BossInfoInitializer::InitializeAsync() {
    if (m_activator != nullptr) m_activator->Initialize();
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Run::Initializers
