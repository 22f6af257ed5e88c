/*
 * Plugs the clan climb into the tower's live events: the running queries are forwarded to the
 * provider, the intro popup gets a widget presenter made by the widget factory, and the floors of
 * a visit become a reward. The one piece of state that changes after construction is the presenter
 * of the intro popup shown last.
 */
#include "events/core/clan_climb/ClanClimbEvent.h"

#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "events/core/clan_climb/ClanClimbProgressWidget.h"
#include "events/core/clan_climb/ClanClimbProvider.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardServiceProviders.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::ClanClimb {

ClanClimbEvent::ClanClimbEvent(std::shared_ptr<ClanClimbProvider> provider,
                               std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactoryProvider,
                               std::shared_ptr<ClanClimbWidgetFactory> widgetFactory)
    : m_provider(std::move(provider)),
      m_rewardFactoryProvider(std::move(rewardFactoryProvider)),
      m_widgetFactory(std::move(widgetFactory)) {
    if (!m_provider) throw Runtime::ArgumentNullException("provider");
    if (!m_rewardFactoryProvider) throw Runtime::ArgumentNullException("rewardFactoryProvider");
    if (!m_widgetFactory) throw Runtime::ArgumentNullException("widgetFactory");
}

bool ClanClimbEvent::IsRunningNotInGrace() { return m_provider->IsRunningNotInGrace(); }

bool ClanClimbEvent::IsRunning() { return m_provider->IsRunning(); }

void ClanClimbEvent::ShowIntroContent(Engine::GameObject& introPopup,
                                      std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer) {
    // The view has to be part of the popup already; it is looked up among the popup's children,
    // not created here.
    auto* view = introPopup.GetComponentInChildren<ClanClimbWidgetView>(true);
    if (view == nullptr) {
        Engine::Debug::LogError("The tower's intro popup holds no clan climb widget; the clan climb is not shown.");
        return;
    }
    // The assignment drops this event's hold on the presenter of an earlier popup before the new
    // one is initialized.
    m_introWidget = m_widgetFactory->Create(view);
    m_introWidget->Initialize(std::move(layer));
}

// A visit of 12 floors gives a list with a single TOFFloor reward created with 12. The count is
// passed on unchecked.
Rewards::RewardList ClanClimbEvent::GetRewardsOnExit(int32_t floorsClimbed) {
    return {m_rewardFactoryProvider->Get()->CreateReward(Rewards::RewardModels::RewardType::TOFFloor, floorsClimbed,
                                                         Rewards::RewardModels::RewardSource::RezidEdUrereru)};
}

}  // namespace Brask::Tezra::Events::ClanClimb
