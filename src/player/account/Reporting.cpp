/*
 * Carries a player's report from the choice of reason to the server's answer. Report wraps the
 * whole flow, logging failures and finishing the operation; RunReport asks for the reason and, for
 * some reasons, a written message; Send picks the matching controller call and shows the outcome.
 * The controller fills in the request with the reporter's identity and language. The message
 * presenter links the dialog to the flow through one task source, where the first answer, confirm
 * or close, wins. A cancelled choice or message ends the flow before anything is sent.
 */
#include "player/account/Reporting.h"

#include <algorithm>
#include <exception>

#include "bootstrap/commons/logging/KXDebug.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/ILocale.h"
#include "player/controller/SocialManager.h"
#include "runtime/text/StringUtil.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Reporting {

namespace Requests = GameServer::Common::Http::Reports;

CommSiftLanguage::CommSiftLanguage(
    std::shared_ptr<Frameworks::Localization::ILocale> locale,
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Configuration::CommSiftConfiguration>>
        configuration)
    : m_locale(std::move(locale)), m_configuration(std::move(configuration)) {}

// Takes the first two characters of the locale in lower case, so "pt-BR" gives "pt", and falls
// back to "en" when the configuration doesn't list it. The comparison is exact, so a configured
// entry matches only if it is written in lower case.
std::string CommSiftLanguage::GetDeviceLanguage() {
    const std::string locale = m_locale->CurrentLocale();
    const std::string language = Runtime::ToLowerInvariant(locale.substr(0, std::min<size_t>(2, locale.size())));
    const std::vector<std::string> supported = m_configuration->GetConfiguration().SupportedLanguages;
    return std::find(supported.begin(), supported.end(), language) != supported.end() ? language : "en";
}

ReportingController::ReportingController(std::shared_ptr<IBackendReportingService> service,
                                         std::shared_ptr<Player::ILocalPlayerIdentity> reporter,
                                         std::shared_ptr<CommSiftLanguage> language)
    : m_service(std::move(service)), m_reporter(std::move(reporter)), m_language(std::move(language)) {}

Runtime::Task<ReportResponse> ReportingController::ReportUser(std::string reasonCode, std::string reportedUserId,
                                                              std::string reportedUserName, std::string writtenMessage,
                                                              std::vector<ChatMessage> chatMessages,
                                                              std::optional<ChatMessage> reportedMessage,
                                                              std::optional<std::string> reportedClanId) {
    Requests::ReportUserRequest request;
    // A missing clan is sent as an empty id, not left out; the reporter's missing name and a
    // missing reported message are treated alike.
    request.ClanId = reportedClanId.value_or(std::string());
    request.Message = std::move(writtenMessage);
    request.ReasonCode = std::move(reasonCode);
    request.ReportedUserId = std::move(reportedUserId);
    request.ReportedUserDisplayName = std::move(reportedUserName);
    request.ReportingUserId = m_reporter->PlayerId();
    request.ReportingUserDisplayName = m_reporter->GetName().value_or(std::string());
    for (const ChatMessage& message : chatMessages) {
        Requests::ReportedLineRequest line;
        // Lines without an id are still sent, with an empty id, so the surrounding conversation
        // stays complete and in order.
        line.MessageId = message.MessageId ? message.MessageId->ToString() : std::string();
        line.UserId = message.PlayerId;
        line.Text = message.Message;
        line.Timestamp = message.Time;
        request.ReportedLines.push_back(std::move(line));
    }
    request.Language = m_language->GetDeviceLanguage();
    request.ChatMessage = reportedMessage ? reportedMessage->Message : std::string();
    ReportResponse response = co_await m_service->ReportUser(std::move(request));
    co_return response;
}

// Unlike ReportUser, this sends no reason code and no chat lines, as the name itself is what is
// reported.
Runtime::Task<ReportResponse> ReportingController::ReportUserName(std::string reportedUserId,
                                                                  std::string reportedUserName,
                                                                  std::string writtenMessage,
                                                                  std::optional<std::string> reportedClanId) {
    Requests::ReportUserNameRequest request;
    request.ClanId = reportedClanId.value_or(std::string());
    request.Message = std::move(writtenMessage);
    request.ReportedUserId = std::move(reportedUserId);
    request.ReportedUserDisplayName = std::move(reportedUserName);
    // In this request the plain UserId and UserDisplayName are the reporter's, where the other two
    // requests call them ReportingUserId and ReportingUserDisplayName. Swapping them with the
    // Reported fields would report the wrong player.
    request.UserId = m_reporter->PlayerId();
    request.UserDisplayName = m_reporter->GetName().value_or(std::string());
    request.Language = m_language->GetDeviceLanguage();
    ReportResponse response = co_await m_service->ReportUserName(std::move(request));
    co_return response;
}

// The clan id is required here, while the other two reports accept none. The reported player is
// sent along with the clan's name and description.
Runtime::Task<ReportResponse> ReportingController::ReportClanName(
    std::string reportedClanId, std::string reportedClanName, std::string reportedClanDescription,
    std::string reportedUserId, std::string reportedUserName, std::string writtenMessage) {
    Requests::ReportClanNameRequest request;
    request.ClanId = std::move(reportedClanId);
    request.ClanName = std::move(reportedClanName);
    request.ClanDescription = std::move(reportedClanDescription);
    request.Message = std::move(writtenMessage);
    request.ReportedUserId = std::move(reportedUserId);
    request.ReportedUserDisplayName = std::move(reportedUserName);
    request.ReportingUserId = m_reporter->PlayerId();
    request.ReportingUserDisplayName = m_reporter->GetName().value_or(std::string());
    request.Language = m_language->GetDeviceLanguage();
    ReportResponse response = co_await m_service->ReportClanName(std::move(request));
    co_return response;
}

PlayerReportingMessagePresenter::PlayerReportingMessagePresenter(
    std::shared_ptr<IPlayerReportingMessageView> view,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_view(std::move(view)), m_localization(std::move(localization)) {}

// Ends a wait still pending when the presenter goes, so that its awaiter is resumed with a
// cancellation instead of hanging. After an answer it does nothing.
PlayerReportingMessagePresenter::~PlayerReportingMessagePresenter() { m_source.TrySetCanceled(); }

void PlayerReportingMessagePresenter::Initialize() {
    // An earlier wait is cancelled before its source is replaced; otherwise whoever awaits the old
    // task would never be resumed.
    m_source.TrySetCanceled();
    m_source = Runtime::TaskCompletionSource<std::string>();
    m_view->SetHeader(m_localization->Get("Report-Message-Popup-Title"));
    m_view->SetMessageInputLimit(MessageInputLimit);
}

void PlayerReportingMessagePresenter::OnConfirm() {
    // Disabled before the result is set, since completing the source can resume the waiting flow.
    // The text is passed on as it stands, and an empty one still counts as an answer.
    m_view->SetConfirmEnabled(false);
    m_source.TrySetResult(m_view->MessageInput());
}

void PlayerReportingMessagePresenter::OnClose() { m_source.TrySetCanceled(); }

ReportCommSift::ReportCommSift(std::shared_ptr<ReportingController> controller,
                               std::shared_ptr<IReportPopups> reportPopups,
                               std::shared_ptr<UI::Ports::IAccountPopups> popups,
                               std::shared_ptr<UI::Ports::IAdvisor> advisor, std::shared_ptr<IClanChatMessages> chat,
                               std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                               std::function<std::shared_ptr<IPlayerReportingMessageView>()> makeMessageView)
    : m_controller(std::move(controller)),
      m_reportPopups(std::move(reportPopups)),
      m_popups(std::move(popups)),
      m_advisor(std::move(advisor)),
      m_chat(std::move(chat)),
      m_localization(std::move(localization)),
      m_makeMessageView(std::move(makeMessageView)) {}

// Builds the list whose positions the option popup's answer refers to, so texts and reasons must
// come from the same call. Hiding the clan entry shifts the later ones: index 3 is ClanName with a
// clan, but Cheating without. Index 0 is the header line, which has no reason of its own.
std::vector<ReportCommSift::ReasonOption> ReportCommSift::GetReasonOptions(bool hideReportClan) {
    static const std::vector<ReasonOption> kOptions = {
        {"Report-Popup-Header", ReasonCode::None},
        {"Report-Popup-Reason-UserName", ReasonCode::UserName},
        {"Report-Popup-Reason-Avatar", ReasonCode::Avatar},
        {"Report-Popup-Reason-ClanName", ReasonCode::ClanName},
        {"Report-Popup-Reason-Cheating", ReasonCode::Cheating},
        {"Report-Popup-Reason-Profanity", ReasonCode::Profanity},
        {"Report-Popup-Reason-Harassment", ReasonCode::Harassment},
        {"Report-Popup-Reason-Other", ReasonCode::Other},
    };
    std::vector<ReasonOption> options;
    for (const ReasonOption& option : kOptions) {
        if (hideReportClan && option.Reason == ReasonCode::ClanName) continue;
        options.push_back(option);
    }
    return options;
}

Runtime::Task<void> ReportCommSift::Report(ReportedUser reportedUser, std::optional<ReportedClan> reportedClan,
                                           std::optional<ChatMessage> reportedMessage,
                                           std::shared_ptr<UI::AsyncOperation> operation) {
    try {
        co_await RunReport(std::move(reportedUser), std::move(reportedClan), std::move(reportedMessage));
    } catch (...) {
        // The exception stops here, so the caller's task completes normally and the operation
        // below is finished after a failure as well as after a success or a cancelled choice.
        Commons::Logging::KXDebug::LogException(std::current_exception());
    }
    if (operation != nullptr) operation->MarkAsFinished();
}

Runtime::Task<void> ReportCommSift::RunReport(ReportedUser reportedUser, std::optional<ReportedClan> reportedClan,
                                              std::optional<ChatMessage> reportedMessage) {
    const std::vector<ReasonOption> options = GetReasonOptions(!reportedClan.has_value());
    std::vector<std::string> texts;
    for (const ReasonOption& option : options) texts.push_back(m_localization->Get(option.Key));
    const std::optional<int32_t> chosen =
        co_await m_reportPopups->ChooseOptionAsync(m_localization->Get("Report-Popup-Title"), texts);
    // An empty choice means the popup was cancelled. The range check guards the indexing below, as
    // the index comes from the popup.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int32_t>(options.size())) co_return;
    const ReasonCode reason = options[static_cast<size_t>(*chosen)].Reason;
    // Picking the header entry counts as choosing nothing.
    if (reason == ReasonCode::None) co_return;

    std::string message;
    // Names and avatars speak for themselves, so these three reasons skip the dialog and go out
    // with an empty message. Cheating, Profanity, Harassment and Other ask the player to write
    // one.
    if (reason != ReasonCode::UserName && reason != ReasonCode::Avatar && reason != ReasonCode::ClanName) {
        auto presenter = std::make_shared<PlayerReportingMessagePresenter>(m_makeMessageView(), m_localization);
        Runtime::Task<void> shown = m_reportPopups->ShowMessagePopupAsync(presenter);
        // Taken after the popup call, whose first step, Initialize, replaces the source. A task
        // taken before it would be the old one and end cancelled.
        Runtime::Task<std::string> written = presenter->MessageTask();
        // C++ forbids co_await inside a catch handler, so the cancellation is remembered and
        // handled after the popup has been awaited.
        bool cancelled = false;
        try {
            message = co_await written;
        } catch (const Runtime::OperationCanceledException&) {
            cancelled = true;
        }
        // Awaited on both paths, so the message popup has closed before the connecting popup
        // appears or the flow ends.
        co_await shown;
        if (cancelled) co_return;
    }
    co_await Send(reason, std::move(message), std::move(reportedUser), std::move(reportedClan),
                  std::move(reportedMessage));
}

Runtime::Task<void> ReportCommSift::Send(ReasonCode reason, std::string message, ReportedUser reportedUser,
                                         std::optional<ReportedClan> reportedClan,
                                         std::optional<ChatMessage> reportedMessage) {
    std::shared_ptr<UI::Ports::IClosablePopup> connecting =
        m_popups->ShowConnectingPopup(UI::ConnectionType::InternetConnection);
    std::optional<std::string> clanId;
    // The id stays empty without a clan. The clan-name branch below dereferences it, which holds
    // because that branch also requires the clan.
    if (reportedClan) clanId = reportedClan->Id.ToString();
    std::optional<ReportResponse> response;
    try {
        if (reason == ReasonCode::ClanName && reportedClan) {
            response = co_await m_controller->ReportClanName(*clanId, reportedClan->Name, reportedClan->Description,
                                                             reportedUser.PlayerId, reportedUser.Name, message);
        } else if (reason == ReasonCode::UserName) {
            response = co_await m_controller->ReportUserName(reportedUser.PlayerId, reportedUser.Name, message, clanId);
        } else {
            // Takes the remaining reasons, among them Avatar, and tells them apart by the reason
            // code. The chat messages are read at this point, after the player has finished
            // writing, so they are those current at sending.
            response = co_await m_controller->ReportUser(Runtime::EnumToString(reason), reportedUser.PlayerId,
                                                         reportedUser.Name, message, m_chat->CurrentMessages(),
                                                         reportedMessage, clanId);
        }
    } catch (...) {
        // A failed call leaves the response empty, which the check below treats like a refusal.
        // The flow goes on from here so that the connecting popup is still closed.
        Commons::Logging::KXDebug::LogException(std::current_exception());
    }
    co_await connecting->CloseAsync();
    // Three things must hold for the thanks: a response arrived, the call succeeded, and its body
    // says the report was sent. A successful call whose body says otherwise leads to the error
    // popup.
    if (response && response->IsSuccessful() && response->Response.ReportSentSuccefully) {
        m_advisor->SetText(m_localization->Get("Report-Server-Response"), 5.0f, UI::Ports::AdvisorSide::Right,
                           UI::Ports::AdvisorCharacter);
    } else {
        // Awaited, so Report finishes the operation only after this popup's task has ended.
        co_await m_popups->ShowErrorPopupAsync(UI::Ports::ErrorPopupButtons::OK);
    }
}

}  // namespace Brask::Tezra::Reporting
