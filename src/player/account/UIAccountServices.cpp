#include "player/account/UIAccountServices.h"

#include "engine/Application.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Player::Account {

UICoreAdvisor::UICoreAdvisor(std::shared_ptr<UI::IUICore> uiCore) : m_uiCore(std::move(uiCore)) {}

void UICoreAdvisor::SetText(const std::string& localizedText, float seconds, UI::Ports::AdvisorSide side,
                            const std::string& character) {
    UI::GUIAdvisorCharacter* advisor = m_uiCore != nullptr ? m_uiCore->Advisor() : nullptr;
    if (advisor == nullptr) return;
    advisor->SetText(localizedText, seconds,
                     side == UI::Ports::AdvisorSide::Left ? UI::GUIAdvisorCharacter::Side::Left
                                                          : UI::GUIAdvisorCharacter::Side::Right,
                     character);
}

void UICoreAdvisor::ManualHide(bool hide) {
    if (UI::GUIAdvisorCharacter* advisor = m_uiCore != nullptr ? m_uiCore->Advisor() : nullptr) advisor->ManualHide(hide);
}

bool UICoreAdvisor::IsOnScreenOrAnimating() const {
    UI::GUIAdvisorCharacter* advisor = m_uiCore != nullptr ? m_uiCore->Advisor() : nullptr;
    return advisor != nullptr && advisor->IsOnScreenOrAnimating();
}

void ApplicationUrlOpener::OpenURL(const std::string& url) { Engine::Application::OpenURL(url); }

}  // namespace Brask::Tezra::Player::Account
