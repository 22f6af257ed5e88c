#pragma once
// The shared popups, the advisor and the address opener of the account screens over the UI core's
// full-screen popup stack and advisor and the engine's URL opener. Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "player/account/ports/AccountUIPorts.h"

namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::Player::Account {

class UICoreAdvisor final : public UI::Ports::IAdvisor {
public:
    // Without a UI core (or before it made its advisor) nothing is shown.
    explicit UICoreAdvisor(std::shared_ptr<UI::IUICore> uiCore);
    void SetText(const std::string& localizedText, float seconds, UI::Ports::AdvisorSide side,
                 const std::string& character) override;
    void ManualHide(bool hide) override;
    bool IsOnScreenOrAnimating() const override;

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
};

// The connecting, error and offline popups of the UI framework, shown on the UI core's full-screen
// popup stack. Showing one before the UI core has its stack, or without the popup's template,
// raises InvalidOperationException.
class UICorePopups final : public UI::Ports::IAccountPopups {
public:
    explicit UICorePopups(std::shared_ptr<UI::IUICore> uiCore);
    std::shared_ptr<UI::Ports::IClosablePopup> ShowConnectingPopup(UI::ConnectionType type) override;
    // Completes once the popup has closed, whichever button closed it.
    Runtime::Task<void> ShowErrorPopupAsync(UI::Ports::ErrorPopupButtons buttons) override;
    std::shared_ptr<UI::Ports::IClosablePopup> ShowOfflinePopup(std::function<void()> onRetry) override;

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
};

class ApplicationUrlOpener final : public UI::Ports::IUrlOpener {
public:
    using Interfaces = std::tuple<UI::Ports::IUrlOpener>;
    void OpenURL(const std::string& url) override;
};

}  // namespace Brask::Tezra::Player::Account
