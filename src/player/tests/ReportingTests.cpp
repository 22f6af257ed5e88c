/*
 * Tests reporting a player, from the choice of a reason to the request that is sent, along with
 * the language code that goes with it. ReportCommSift and ReportingController run for real, while
 * the backend, popups, chat, advisor and locale are in-memory fakes. A test sets switches on the
 * fakes, calls the fixture's Report, and then reads the requests and popups they recorded. The
 * fakes answer immediately, so a whole report finishes within that call and nothing has to be
 * awaited.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "player/account/Reporting.h"
#include "player/controller/SocialManager.h"
#include "player/tests/AccountFakes.h"
#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "ui/core/UIOperation.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra::Reporting;
using AccountTests::FakeAdvisor;
using AccountTests::FakeLocalization;
using AccountTests::FakePopups;
namespace Requests = Brask::Tezra::GameServer::Common::Http::Reports;
using Reason = ReportCommSift::ReasonCode;

// Language and culture are fixed and just the locale string varies, so a language other than
// English in a test must have been derived from that string.
class FakeLocale final : public Brask::Tezra::Frameworks::Localization::ILocale {
public:
    explicit FakeLocale(std::string locale) : m_locale(std::move(locale)) {}
    std::string ConvertNumberToString(int32_t number) override { return std::to_string(number); }
    std::string CurrentLocale() override { return m_locale; }
    Brask::Tezra::Frameworks::Localization::SupportedLanguage GetLanguage() override {
        return Brask::Tezra::Frameworks::Localization::SupportedLanguage::English;
    }
    const Runtime::CultureInfo& GetCultureInfo() override { return Runtime::CultureInfo::InvariantCulture(); }
    std::string m_locale;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// The three report calls record their request before answering, so a send that fails still leaves
// its request in the list. Separate lists show which of the three calls a reason was routed to.
class FakeService final : public IBackendReportingService {
public:
    Runtime::Task<ReportResponse> ReportUser(Requests::ReportUserRequest request) override {
        Users.push_back(request);
        return Answer();
    }
    Runtime::Task<ReportResponse> ReportUserName(Requests::ReportUserNameRequest request) override {
        Names.push_back(request);
        return Answer();
    }
    Runtime::Task<ReportResponse> ReportClanName(Requests::ReportClanNameRequest request) override {
        Clans.push_back(request);
        return Answer();
    }
    Runtime::Task<ReportResponse> Answer() {
        // Throws takes precedence over the other switches. The error is delivered as a faulted
        // task, the way an asynchronous call reports it, and not thrown from the call itself.
        if (Throws)
            return Runtime::FromException<ReportResponse>(std::make_exception_ptr(Runtime::IOException("down")));
        ReportResponse response;
        response.Response.ReportSentSuccefully = Sent;
        // Error is independent of the sent flag, so a test can build a response that claims
        // success and carries an error at the same time.
        if (Failed) response.Error = Brask::Tezra::Online::DetailedErrorResponse{};
        return Runtime::FromResult(response);
    }
    std::vector<Requests::ReportUserRequest> Users;
    std::vector<Requests::ReportUserNameRequest> Names;
    std::vector<Requests::ReportClanNameRequest> Clans;
    // The defaults describe a successful send, so a test sets just the switch whose failure it is
    // about.
    bool Sent = true, Failed = false, Throws = false;
};

// The id and name differ from the "them" and "Them" that Report uses for the reported player, so
// swapping reporter and reported shows up in the requests.
class FakeReporter final : public Brask::Tezra::Player::ILocalPlayerIdentity {
public:
    std::string PlayerId() override { return "me"; }
    std::optional<std::string> GetName() override { return "Me"; }
    int32_t AvatarId() override { return 0; }
};

class FakeChat final : public IClanChatMessages {
public:
    std::vector<ChatMessage> CurrentMessages() override { return Messages; }
    std::vector<ChatMessage> Messages;
};

class FakeMessageView final : public IPlayerReportingMessageView {
public:
    void SetHeader(const std::string& text) override { Header = text; }
    void SetMessageInputLimit(int32_t limit) override { Limit = limit; }
    std::string MessageInput() const override { return Input; }
    void SetConfirmEnabled(bool enabled) override { ConfirmEnabled = enabled; }
    // The input is filled in from the start, so a report with an empty message proves that this
    // view was not read.
    std::string Header, Input = "typed";
    int32_t Limit = 0;
    // Starts as true, so finding false afterwards shows that the presenter switched it off.
    bool ConfirmEnabled = true;
};

// Answers the reason popup with a chosen index (none: cancelled) and the message popup by
// confirming or closing.
class FakeReportPopups final : public IReportPopups {
public:
    Runtime::Task<std::optional<int32_t>> ChooseOptionAsync(std::string header,
                                                            std::vector<std::string> options) override {
        Header = header;
        Options = options;
        // Choice is an index into the options just received, and entry 0 is the heading text, so
        // reasons are better looked up with the fixture's IndexOf than written as numbers.
        return Runtime::FromResult(Choice);
    }
    Runtime::Task<void> ShowMessagePopupAsync(std::shared_ptr<PlayerReportingMessagePresenter> presenter) override {
        ++MessagePopups;
        // Initialising comes first because it sets the header and limit that the tests read. The
        // answer follows within the same call, so the message task is already settled when the
        // flow gets control back.
        presenter->Initialize();
        if (ConfirmMessage) presenter->OnConfirm();
        else presenter->OnClose();
        return Runtime::CompletedTask();
    }
    std::optional<int32_t> Choice;
    bool ConfirmMessage = true;
    int MessagePopups = 0;
    std::string Header;
    std::vector<std::string> Options;
};

class ReportingTest : public ::testing::Test {
protected:
    // Builds a new controller for each report around the shared fake service. The default locale
    // "en_US" is what makes the requests carry the language "en".
    std::shared_ptr<ReportingController> MakeController(std::string locale = "en_US") {
        return std::make_shared<ReportingController>(
            service, std::make_shared<FakeReporter>(),
            std::make_shared<CommSiftLanguage>(
                std::make_shared<FakeLocale>(locale),
                std::make_shared<FakeConfigurationDataProvider<Brask::Tezra::Configuration::CommSiftConfiguration>>()));
    }
    // Runs a report and checks that it finished its operation.
    void Report(std::optional<ReportedClan> clan, std::optional<ChatMessage> message = std::nullopt) {
        // The flow is new on each call but the fakes belong to the fixture, so requests, advisor
        // lines and popup counts add up when a test reports twice.
        ReportCommSift flow(MakeController(), reportPopups, popups, advisor, chat, std::make_shared<FakeLocalization>(),
                            [this] { return view; });
        auto operation = std::make_shared<Brask::Tezra::UI::AsyncOperation>();
        Runtime::Task<void> task = flow.Report({"them", "Them"}, clan, message, operation);
        // These checks hold for cancelled and failed reports too: the flow handles such endings
        // itself, so its task succeeds, the operation is finished and no popup stays open.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_TRUE(operation->HasFinished());
        EXPECT_EQ(popups->OpenCount(), 0);
    }
    int IndexOf(Reason reason, bool withClan) {
        // GetReasonOptions asks whether the clan is missing, hence the inversion. withClan has to
        // match what is then passed to Report, because the two lists differ by one entry and an
        // index from the wrong list could select another reason.
        auto options = ReportCommSift::GetReasonOptions(!withClan);
        for (size_t i = 0; i < options.size(); ++i) {
            if (options[i].Reason == reason) return static_cast<int>(i);
        }
        // Means that the reason is not offered in this list, as with ClanName when there is no
        // clan.
        return -1;
    }

    std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
    std::shared_ptr<FakeReportPopups> reportPopups = std::make_shared<FakeReportPopups>();
    std::shared_ptr<FakePopups> popups = std::make_shared<FakePopups>();
    std::shared_ptr<FakeAdvisor> advisor = std::make_shared<FakeAdvisor>();
    std::shared_ptr<FakeChat> chat = std::make_shared<FakeChat>();
    std::shared_ptr<FakeMessageView> view = std::make_shared<FakeMessageView>();
    ReportedClan clan{Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"), "Clan", "About"};
};

TEST_F(ReportingTest, WithoutAClanSevenReasonsAreOfferedAndWithOneEight) {
    EXPECT_EQ(ReportCommSift::GetReasonOptions(true).size(), 7u);
    // The additional entry is the clan name reason, which makes sense only when there is a clan to
    // report.
    EXPECT_EQ(ReportCommSift::GetReasonOptions(false).size(), 8u);
    reportPopups->Choice = std::nullopt;
    Report(std::nullopt);
    EXPECT_EQ(reportPopups->Header, "Report-Popup-Title");
    ASSERT_EQ(reportPopups->Options.size(), 7u);
    // The seven entries include this heading at index 0, which leaves six real reasons without a
    // clan.
    EXPECT_EQ(reportPopups->Options[0], "Report-Popup-Header");
    EXPECT_EQ(std::count(reportPopups->Options.begin(), reportPopups->Options.end(), "Report-Popup-Reason-ClanName"),
              0);
}

TEST_F(ReportingTest, NameAndAvatarReportsGoAtOnceWithAnEmptyMessage) {
    reportPopups->Choice = IndexOf(Reason::UserName, true);
    Report(clan);
    ASSERT_EQ(service->Names.size(), 1u);
    // The fake view would have supplied "typed", so the empty text shows that the message step was
    // skipped.
    EXPECT_EQ(service->Names[0].Message, "");
    EXPECT_EQ(service->Names[0].ClanId, "0f8fad5b-d9cb-469f-a165-70867728950e");
    // UserId is the reporting player; the reported one appears through the display name checked
    // next.
    EXPECT_EQ(service->Names[0].UserId, "me");
    EXPECT_EQ(service->Names[0].ReportedUserDisplayName, "Them");

    reportPopups->Choice = IndexOf(Reason::Avatar, false);
    Report(std::nullopt);
    // An avatar report uses the general user report and is told apart by its reason code, whereas
    // a name report has a request type of its own.
    ASSERT_EQ(service->Users.size(), 1u);
    EXPECT_EQ(service->Users[0].ReasonCode, "Avatar");
    EXPECT_EQ(service->Users[0].Message, "");
    EXPECT_EQ(reportPopups->MessagePopups, 0);
    // Two reports were sent in this test, so there are two advisor lines, one for each success.
    EXPECT_EQ(advisor->Lines.size(), 2u);
    EXPECT_EQ(advisor->Lines[0].Text, "Report-Server-Response");
    EXPECT_EQ(advisor->Lines[0].Seconds, 5.0f);
}

TEST_F(ReportingTest, AChatReportCarriesTheMessageTheChatLinesAndTheReasonName) {
    // The first message has an id and the second has none, so both ways of filling a reported line
    // are covered.
    chat->Messages = {{"a", "hello", 10, Runtime::Guid::Parse("11111111-2222-3333-4444-555555555555")},
                      {"b", "bad words", 20, std::nullopt}};
    reportPopups->Choice = IndexOf(Reason::Harassment, true);
    // The second message is the one being reported, but the whole chat goes along as context:
    // ChatMessage holds "bad words" while ReportedLines has both entries.
    Report(clan, chat->Messages[1]);
    EXPECT_EQ(view->Header, "Report-Message-Popup-Title");
    EXPECT_EQ(view->Limit, 500);
    EXPECT_FALSE(view->ConfirmEnabled);
    ASSERT_EQ(service->Users.size(), 1u);
    const Requests::ReportUserRequest& request = service->Users[0];
    EXPECT_EQ(request.ReasonCode, "Harassment");
    EXPECT_EQ(request.Message, "typed");
    EXPECT_EQ(request.ChatMessage, "bad words");
    EXPECT_EQ(request.Language, "en");
    EXPECT_EQ(request.ReportingUserId, "me");
    ASSERT_EQ(request.ReportedLines.size(), 2u);
    EXPECT_EQ(request.ReportedLines[0].MessageId, "11111111-2222-3333-4444-555555555555");
    // A message without an id is still sent, with an empty id, so the line is not lost.
    EXPECT_EQ(request.ReportedLines[1].MessageId, "");
    EXPECT_EQ(request.ReportedLines[1].Timestamp, 20);
}

TEST_F(ReportingTest, AClanNameReportNamesTheClan) {
    // This reason exists just in the list that is built with a clan, so the index is looked up
    // with true and the clan is passed to Report.
    reportPopups->Choice = IndexOf(Reason::ClanName, true);
    Report(clan);
    ASSERT_EQ(service->Clans.size(), 1u);
    EXPECT_EQ(service->Clans[0].ClanName, "Clan");
    EXPECT_EQ(service->Clans[0].ClanDescription, "About");
    EXPECT_EQ(service->Clans[0].ClanId, "0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST_F(ReportingTest, CancellingEitherPopupSendsNothingAndFinishesTheOperation) {
    reportPopups->Choice = std::nullopt;
    Report(clan);
    // The second cancel comes a step later: Other asks for a message, and it is the message popup
    // that is closed this time.
    reportPopups->Choice = IndexOf(Reason::Other, true);
    reportPopups->ConfirmMessage = false;
    Report(clan);
    EXPECT_TRUE(service->Users.empty() && service->Names.empty() && service->Clans.empty());
    // No connecting popup was opened either, so a cancelled report ends before the sending step
    // begins.
    EXPECT_EQ(popups->CountOf("connecting"), 0);
}

TEST_F(ReportingTest, AFailedOrRefusedReportShowsTheErrorPopupWithOk) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    struct Case {
        bool sent, failed, throws;
    };
    // In order: the server answers but refuses, the response carries an error although it says
    // sent, and the call itself faults. The player has to see the same error popup in the three
    // cases.
    for (Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        service->Sent = c.sent;
        service->Failed = c.failed;
        service->Throws = c.throws;
        // The popup fake is shared by the three passes, so its list is emptied to let the
        // comparison with exactly one OK entry work each time.
        popups->ErrorButtons.clear();
        reportPopups->Choice = IndexOf(Reason::UserName, false);
        Report(std::nullopt);
        EXPECT_EQ(popups->ErrorButtons, std::vector<Brask::Tezra::UI::Ports::ErrorPopupButtons>{
                                            Brask::Tezra::UI::Ports::ErrorPopupButtons::OK});
    }
    // The advisor line belongs to a successful report, so none may appear after these failures.
    EXPECT_TRUE(advisor->Lines.empty());
}

TEST_F(ReportingTest, TheLanguageIsTheLocalesFirstTwoLettersWhenListedElseEnglish) {
    struct Case {
        std::string locale, language;
    };
    // "fil_PH" is cut to "fi" even though its language part has three letters, and "DE_de" is
    // lowered to "de" before the lookup. "xx" is not listed and an empty locale has no letters to
    // take, so both fall back to "en".
    for (const Case& c :
         {Case{"pt_BR", "pt"}, Case{"fil_PH", "fi"}, Case{"DE_de", "de"}, Case{"xx_YY", "en"}, Case{"", "en"}}) {
        CommSiftLanguage language(
            std::make_shared<FakeLocale>(c.locale),
            std::make_shared<FakeConfigurationDataProvider<Brask::Tezra::Configuration::CommSiftConfiguration>>());
        EXPECT_EQ(language.GetDeviceLanguage(), c.language) << c.locale;
    }
}

}  // namespace
