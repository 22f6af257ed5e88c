#pragma once
// Reporting another player from the profile popup: the reason and message popups and the send
// step (ReportCommSift), the controller that builds and sends the three kinds of report
// (ReportingController) and the language a report is tagged with (CommSiftLanguage).
//
// The flow finishes its tracked operation whatever the outcome, and closes every popup it opened.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/account/CommSiftConfiguration.h"
#include "player/account/ports/AccountUIPorts.h"
#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/rest/PlayerServices.h"
#include "server/model/clans/ChatMessages.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
class ILocalizationAdapter;
}  // namespace Brask::Tezra::Frameworks::Localization
namespace Brask::Tezra::Player {
class ILocalPlayerIdentity;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::Reporting {

// Sends POST "1/reporting/user", "1/reporting/username" and "1/reporting/clan" of the game
// endpoint; the answer passes through unchanged.
using Online::IBackendReportingService;
using ReportResponse = Online::HttpResponse<GameServer::Common::Http::Reports::ReportUserResponse>;
using ChatMessage = GameServer::Common::Models::Clans::ChatMessage;

// The chat lines a chat report carries: the clan chat's current messages in arrival order.
class IClanChatMessages {
public:
    virtual ~IClanChatMessages() = default;
    virtual std::vector<ChatMessage> CurrentMessages() = 0;
};

class CommSiftLanguage {
public:
    CommSiftLanguage(
        std::shared_ptr<Frameworks::Localization::ILocale> locale,
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Configuration::CommSiftConfiguration>>
            configuration);
    // The locale's first two characters in lower case when the configuration lists them, else "en".
    std::string GetDeviceLanguage();

private:
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Configuration::CommSiftConfiguration>>
        m_configuration;
};

class ReportingController {
public:
    // The reporter is the local player: its id and name are read from the player controller at
    // every report.
    ReportingController(std::shared_ptr<IBackendReportingService> service,
                        std::shared_ptr<Player::ILocalPlayerIdentity> reporter,
                        std::shared_ptr<CommSiftLanguage> language);

    Runtime::Task<ReportResponse> ReportUser(std::string reasonCode, std::string reportedUserId,
                                             std::string reportedUserName, std::string writtenMessage,
                                             std::vector<ChatMessage> chatMessages,
                                             std::optional<ChatMessage> reportedMessage,
                                             std::optional<std::string> reportedClanId);
    Runtime::Task<ReportResponse> ReportUserName(std::string reportedUserId, std::string reportedUserName,
                                                 std::string writtenMessage, std::optional<std::string> reportedClanId);
    Runtime::Task<ReportResponse> ReportClanName(std::string reportedClanId, std::string reportedClanName,
                                                 std::string reportedClanDescription, std::string reportedUserId,
                                                 std::string reportedUserName, std::string writtenMessage);

private:
    std::shared_ptr<IBackendReportingService> m_service;
    std::shared_ptr<Player::ILocalPlayerIdentity> m_reporter;
    std::shared_ptr<CommSiftLanguage> m_language;
};

// The message popup's view: a text input limited to `limit` characters, a header, and the
// confirm and close buttons wired to the presenter.
class IPlayerReportingMessageView {
public:
    virtual ~IPlayerReportingMessageView() = default;
    virtual void SetHeader(const std::string& text) = 0;
    virtual void SetMessageInputLimit(int32_t limit) = 0;
    virtual std::string MessageInput() const = 0;
    virtual void SetConfirmEnabled(bool enabled) = 0;
};

class PlayerReportingMessagePresenter {
public:
    static constexpr int32_t MessageInputLimit = 500;

    PlayerReportingMessagePresenter(std::shared_ptr<IPlayerReportingMessageView> view,
                                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    ~PlayerReportingMessagePresenter();
    // Sets the header and the input limit and starts a new wait for the message.
    void Initialize();
    // The confirm button: disables itself and answers the input's text.
    void OnConfirm();
    // The close button, or the popup going: the wait ends cancelled.
    void OnClose();
    Runtime::Task<std::string> MessageTask() const { return m_source.Task(); }
    const std::shared_ptr<IPlayerReportingMessageView>& View() const { return m_view; }

private:
    std::shared_ptr<IPlayerReportingMessageView> m_view;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    Runtime::TaskCompletionSource<std::string> m_source;
};

// The popups of the report flow.
class IReportPopups {
public:
    virtual ~IReportPopups() = default;
    // The shared option-selection popup with `header` and the displayed options, the first one
    // not valid to confirm; the chosen index, or none when cancelled. Closed (with its closing
    // animation) when the task completes.
    virtual Runtime::Task<std::optional<int32_t>> ChooseOptionAsync(std::string header,
                                                                    std::vector<std::string> options) = 0;
    // Shows the message popup over the presenter (which it initialises); closed again when the
    // presenter's wait ends, and the presenter's wait cancelled when the popup goes first.
    virtual Runtime::Task<void> ShowMessagePopupAsync(std::shared_ptr<PlayerReportingMessagePresenter> presenter) = 0;
};

struct ReportedUser {
    std::string PlayerId;
    std::string Name;
};

struct ReportedClan {
    Runtime::Guid Id;
    std::string Name;
    std::string Description;
};

class ReportCommSift {
public:
    enum class ReasonCode : int32_t {
        None = 0,
        UserName = 1,
        Avatar = 2,
        ClanName = 3,
        Cheating = 4,
        Profanity = 5,
        Harassment = 6,
        Other = 7
    };
    TEZRA_NESTED_ENUM(ReasonCode, None, UserName, Avatar, ClanName, Cheating, Profanity, Harassment, Other)

    struct ReasonOption {
        std::string Key;
        ReasonCode Reason;
    };

    ReportCommSift(std::shared_ptr<ReportingController> controller, std::shared_ptr<IReportPopups> reportPopups,
                   std::shared_ptr<UI::Ports::IAccountPopups> popups, std::shared_ptr<UI::Ports::IAdvisor> advisor,
                   std::shared_ptr<IClanChatMessages> chat,
                   std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                   std::function<std::shared_ptr<IPlayerReportingMessageView>()> makeMessageView);

    static std::vector<ReasonOption> GetReasonOptions(bool hideReportClan);

    // Finishes `operation` at its end, whatever the outcome.
    Runtime::Task<void> Report(ReportedUser reportedUser, std::optional<ReportedClan> reportedClan,
                               std::optional<ChatMessage> reportedMessage,
                               std::shared_ptr<UI::AsyncOperation> operation);

private:
    Runtime::Task<void> RunReport(ReportedUser reportedUser, std::optional<ReportedClan> reportedClan,
                                  std::optional<ChatMessage> reportedMessage);
    Runtime::Task<void> Send(ReasonCode reason, std::string message, ReportedUser reportedUser,
                             std::optional<ReportedClan> reportedClan, std::optional<ChatMessage> reportedMessage);

    std::shared_ptr<ReportingController> m_controller;
    std::shared_ptr<IReportPopups> m_reportPopups;
    std::shared_ptr<UI::Ports::IAccountPopups> m_popups;
    std::shared_ptr<UI::Ports::IAdvisor> m_advisor;
    std::shared_ptr<IClanChatMessages> m_chat;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::function<std::shared_ptr<IPlayerReportingMessageView>()> m_makeMessageView;
};

}  // namespace Brask::Tezra::Reporting
