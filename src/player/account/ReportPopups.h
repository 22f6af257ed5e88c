#pragma once
// The popups of the report flow: the reason choice on the UI's shared option-selection popup, and
// the message popup, a state model over the player's written text that its presenter drives.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "player/account/Reporting.h"

namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::Reporting {

// The message popup: a header, a text input holding at most its limit of characters, and the
// confirm and close buttons, which its presenter answers. Closing it (or its going) ends the
// presenter's wait cancelled unless the presenter answered first.
class GUIPlayerReportingMessagePopup final : public IPlayerReportingMessageView {
public:
    ~GUIPlayerReportingMessagePopup() override;

    void SetHeader(const std::string& text) override { m_header = text; }
    void SetMessageInputLimit(int32_t limit) override;
    std::string MessageInput() const override { return m_messageInput; }
    void SetConfirmEnabled(bool enabled) override { m_confirmEnabled = enabled; }

    // What the player types, cut at the input's limit (whole characters).
    void SetMessageInput(const std::string& text);
    // The buttons; a disabled confirm button does nothing.
    void PressConfirm();
    void PressClose();

    void Open(std::shared_ptr<PlayerReportingMessagePresenter> presenter);
    // Closes it; the presenter's wait is cancelled when it has not ended.
    void Close();
    bool IsOpen() const { return m_isOpen; }
    const std::string& Header() const { return m_header; }
    bool ConfirmEnabled() const { return m_confirmEnabled; }

private:
    std::weak_ptr<PlayerReportingMessagePresenter> m_presenter;
    std::string m_header;
    std::string m_messageInput;
    int32_t m_messageInputLimit = PlayerReportingMessagePresenter::MessageInputLimit;
    bool m_confirmEnabled = true;
    bool m_isOpen = false;
};

class UICoreReportPopups final : public IReportPopups {
public:
    using Interfaces = std::tuple<IReportPopups>;

    // Without a UI core (or before it made its popup stack) the reason choice raises
    // InvalidOperationException.
    explicit UICoreReportPopups(std::shared_ptr<UI::IUICore> uiCore);

    Runtime::Task<std::optional<int32_t>> ChooseOptionAsync(std::string header,
                                                            std::vector<std::string> options) override;
    // A view made by MakeMessageView is opened over the presenter; another view is only
    // initialised. Completes once the presenter's wait has ended and the popup is closed.
    Runtime::Task<void> ShowMessagePopupAsync(std::shared_ptr<PlayerReportingMessagePresenter> presenter) override;

    // A new message popup, for the presenter of the next ShowMessagePopupAsync.
    std::shared_ptr<GUIPlayerReportingMessagePopup> MakeMessageView();
    // The message popup open now, or null.
    std::shared_ptr<GUIPlayerReportingMessagePopup> OpenMessagePopup() const;

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    std::vector<std::weak_ptr<GUIPlayerReportingMessagePopup>> m_madeViews;
};

}  // namespace Brask::Tezra::Reporting
