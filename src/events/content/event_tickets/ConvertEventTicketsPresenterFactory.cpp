/*
 * Assembles a popup and its presenter in one call. Create checks the services, makes the logger,
 * maps the reward, and asks the popup stack for the view last. The presenter gets the view behind
 * an adapter and is bound before it is returned, so the caller can go straight to ShowAsync.
 */
#include "events/content/event_tickets/ConvertEventTicketsPresenterFactory.h"

#include <utility>

#include "engine/scene/Ref.h"
#include "events/content/event_tickets/ConvertEventTicketsPresenter.h"
#include "events/content/event_tickets/ConvertEventTicketsView.h"
#include "events/core/analytics/EventTicketAnalyticsLogger.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "server/model/events/EventType.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Events::EventTickets {

ConvertEventTicketsPresenterFactory::ConvertEventTicketsPresenterFactory(
    std::shared_ptr<UI::IPopupStack> popups, std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
    std::shared_ptr<Rewards::IRewardSystem> rewardSystem, LoggerFactory loggers)
    : m_popups(std::move(popups)),
      m_rewardMapper(std::move(rewardMapper)),
      m_rewardSystem(std::move(rewardSystem)),
      m_loggers(std::move(loggers)) {
    // Calling an empty std::function throws, so the default is filled in here and Create can call
    // m_loggers without a check.
    if (!m_loggers) {
        m_loggers = [](std::string eventName, int32_t ticketAmount) {
            return EventTicketAnalyticsLoggerFactory{}.Create(std::move(eventName), ticketAmount);
        };
    }
}

std::shared_ptr<IConvertEventTicketsPresenter> ConvertEventTicketsPresenterFactory::Create(
    GameServer::Common::Models::Events::EventType eventType,
    const GameServer::Common::Models::Rewards::RewardQuantity& rewardQuantity,
    GameServer::Common::Models::Rewards::RewardSource rewardSource, int32_t ticketAmount) {
    // Checked on each call and not in the constructor: a factory with a missing service can be
    // built and fails only when it is used.
    if (!m_popups) throw Runtime::ArgumentNullException("m_popups");
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("m_rewardMapper");
    if (!m_rewardSystem) throw Runtime::ArgumentNullException("m_rewardSystem");
    // Logged and mapped first: a refused conversion leaves no hidden popup behind.
    std::shared_ptr<IEventTicketAnalyticsLogger> logger = m_loggers(Runtime::EnumToString(eventType), ticketAmount);
    Rewards::RewardPtr reward = m_rewardMapper->Map(rewardQuantity, rewardSource);
    ConvertEventTicketsView* view = m_popups->CreateAndInit<ConvertEventTicketsView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The ticket conversion popup cannot be created.");
    // The Ref keeps the presenter from owning the view, whose pointer comes from the popup stack.
    auto presenter = std::make_shared<ConvertEventTicketsPresenter>(
        std::make_shared<ConvertEventTicketsViewAdapter>(Engine::Ref<ConvertEventTicketsView>(view)), std::move(reward),
        rewardSource, m_rewardSystem, std::move(logger));
    // Has to follow make_shared, which sets up the weak pointer, and precede the return: without
    // it a closed popup would leave ShowAsync waiting.
    presenter->Bind();
    return presenter;
}

}  // namespace Brask::Tezra::Events::EventTickets
