/*
 * Handles a tap as one sequential flow: offline check, lobby, then reward claim, each awaited
 * before the next begins. The flow ends early when the block applies, when the lobby reports that
 * it was not closed, or when no claim is registered.
 */
#include "events/content/jetpack_run/JetpackRunEventButtonAction.h"

#include <exception>
#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/content/jetpack_run/JetpackRunEventSimplePresenterFactory.h"
#include "events/content/jetpack_run_event/JetpackRunRewardClaim.h"
#include "runtime/Exception.h"
#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::Events::JetpackRun {

JetpackRunEventButtonAction::JetpackRunEventButtonAction(Pet::Jetpack::JetpackRunEventPtr event,
                                                         std::shared_ptr<JetpackRunEventSimplePresenterFactory> lobbies)
    : m_event(std::move(event)), m_lobbies(std::move(lobbies)) {
    // A missing event is refused here, so the click flow can rely on having one.
    if (!m_event) throw Runtime::ArgumentNullException("event");
    if (!m_lobbies) m_lobbies = std::make_shared<JetpackRunEventSimplePresenterFactory>();
}

Runtime::Task<void> JetpackRunEventButtonAction::OnButtonClickedAsync(StartScreen::StartupActionContext*) {
    // Copies: the flow does not touch the action after its first wait.
    Pet::Jetpack::JetpackRunEventPtr event = m_event;
    std::shared_ptr<JetpackRunEventSimplePresenterFactory> lobbies = m_lobbies;

    if (std::shared_ptr<UI::OfflineAccessBlock> block = ::ServiceLocator<UI::OfflineAccessBlock>::Service()) {
        // A true result ends the flow before a lobby is made. With no block registered the tap
        // goes straight on.
        if (co_await block->TryBlock()) co_return;
    }

    JetpackRunEventSimpleContext context;
    context.TryShowEventDescription = true;
    std::shared_ptr<JetpackRunEventSimplePresenter> lobby = lobbies->Create(event, context);
    co_await lobby->ShowAsync();
    const bool closed = co_await lobby->WaitForCloseAsync();
    // False means the lobby went because a run started, so the claim is left out.
    if (!closed) co_return;

    // Looked up only now, after the possibly long lobby wait, so the claim in use is the one
    // registered at this moment.
    std::shared_ptr<JetpackRunEvent::JetpackRunRewardClaim> claim =
        ::ServiceLocator<JetpackRunEvent::JetpackRunRewardClaim>::Service();
    if (!claim) {
        Engine::Debug::LogError("The jetpack run's rewards cannot be claimed: there is no reward claim.");
        co_return;
    }
    // Covers the claim alone: its errors are logged and the task ends normally, while exceptions
    // from the lobby calls above reach the caller.
    try {
        co_await claim->ClaimRewardsAsync(true);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The jetpack run's reward claim failed: ") + error.what());
    }
}

}  // namespace Brask::Tezra::Events::JetpackRun
