#include "shell/startup/ComplianceStartupActions.h"

#include "backend/compliance/Eraser.h"
#include "player/account/AccountPopups.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::StartScreen {

ActionIsErasureScheduled::ActionIsErasureScheduled(std::shared_ptr<Commons::Vantor::EraserController> eraser,
                                                   std::shared_ptr<Player::Account::DataErasurePopupFactory> popups)
    : m_eraser(std::move(eraser)), m_popups(std::move(popups)) {
    if (!m_eraser) throw Runtime::ArgumentNullException("eraser");
    if (!m_popups) throw Runtime::ArgumentNullException("popups");
}

bool ActionIsErasureScheduled::ConditionPassed() { return m_eraser->IsErasureScheduled(); }

Engine::Routine ActionIsErasureScheduled::Execute(std::shared_ptr<StartupActionContext>) {
    return ShowProfileEraserPopup();
}

Engine::Routine ActionIsErasureScheduled::ShowProfileEraserPopup() {
    std::shared_ptr<Player::Account::GUIDataErasurePopup> popup =
        m_popups->Show(Player::Account::GUIDataErasurePopup::InitContext{!m_eraser->IsErasureCancelable()});
    while (popup->IsOpen()) co_yield nullptr;
}

}  // namespace Brask::Tezra::StartScreen
