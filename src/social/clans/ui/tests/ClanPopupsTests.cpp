/*
 * Drives the clan popups with stubbed services and checks their label text, button state, reported
 * events and the order of their side effects. A popup here is built in a fixed order: create it,
 * fill in its widget fields, hand over the services, then call Setup with a context. The stubs
 * record closes and screen changes in one list owned by the fixture, so an expected vector states
 * both which steps ran and in what order. No real text table is loaded, and expected strings
 * mostly show which text key a popup chose.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "game/orchestration/events/EventManager.h"
#include "player/storage/HashedFileFormats.h"
#include "runtime/tasks/Task.h"
#include "social/clans/ui/ClanPopups.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::SocialTests {
namespace {

using Online::ErrorCode;

// A key without a pattern comes back in angle brackets, so "Clan-Question" becomes
// "<Clan-Question>" and an assertion on the text names the key. The three listed keys keep a {0}
// placeholder because their tests check that a clan or player name is filled in.
std::string Localize(const std::string& key) {
    static const std::map<std::string, std::string> patterns = {
        {"Clan-Kicked-Out-Header", "Removed from {0}"},
        {"Clan-Request-Full", "{0} is full"},
        {"Clan-Join-Requested", "{0} wants to join"},
    };
    auto found = patterns.find(key);
    return found != patterns.end() ? found->second : "<" + key + ">";
}

// Returns what a player would read. The markup has to be stripped while the zero-width spaces are
// still present: they break up brackets that came from a name, and removing them first would turn
// those brackets back into markup that StripSymbols takes away.
std::string ClanPopupsTestsVisible(const std::string& text) {
    std::string stripped = Engine::Widgets::Label::StripSymbols(text);
    const std::string zeroWidth = "\xE2\x80\x8B";
    // Searching again from the start is enough to end the loop, since each pass shortens the
    // string by the three bytes of one zero-width space.
    for (size_t at = stripped.find(zeroWidth); at != std::string::npos; at = stripped.find(zeroWidth))
        stripped.erase(at, zeroWidth.size());
    return stripped;
}

class ClanPopupsTest : public EngineTests::EngineTest {
protected:
    // The callbacks capture the fixture, so the returned services must not be used after the test
    // ends. Each call builds a new set, but all sets write to the same step list.
    Social::ClanPopupServices PopupServices() {
        Social::ClanPopupServices services;
        services.Localize = &Localize;
        services.Close = [this] { steps.push_back("close"); };
        // Runs the continuation before returning, so a flow that waits for the loading screen
        // completes within the call that started it and needs no frames.
        services.ShowLoadingScreen = [this](std::function<void()> shown) {
            steps.push_back("loading screen");
            shown();
        };
        services.GoToStartScreen = [this] { steps.push_back("start screen"); };
        return services;
    }
    Engine::Widgets::Label* NewLabel(const char* name) { return MakeWith<Engine::Widgets::Label>(name); }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    // Shared by all popups of a test. It is not reset between cases, so a test that checks it more
    // than once clears it first.
    std::vector<std::string> steps;
};

TEST_F(ClanPopupsTest, TheErrorPopupShowsTheCodesTextHidesOkForMaintenanceAndReportsTheError) {
    struct Case {
        ErrorCode code;
        bool disableOk;
        std::optional<std::string> forced;
        std::string message;
        bool ok;
    };
    // The OK button goes away either through the flag, as for ClanIsFull with true, or through
    // ServerMaintenance by itself with the flag false. PlayerNotInClan fills {0} with the old
    // clan's name and MaxClanRequesters with the last requested one. A forced message replaces the
    // text for the code and is not formatted, which is why "As {0} it stands" keeps its
    // placeholder.
    const std::vector<Case> cases = {
        {ErrorCode::TokenExpired, false, std::nullopt, "<Clan-Server-Session-Expired>", true},
        {ErrorCode::PlayerNotInClan, false, std::nullopt, "Removed from Old Crows", true},
        {ErrorCode::MaxClanRequesters, false, std::nullopt, "Wanted is full", true},
        {ErrorCode::ClanIsFull, true, std::nullopt, "<Clan-Join-Clan-Full>", false},
        {ErrorCode::ServerMaintenance, false, std::nullopt, "<Clan-Server-Maintenance>", false},
        {ErrorCode::NotFound, false, std::nullopt, "<Clan-Error-Message-Generic>", true},
        {ErrorCode::ClanIsFull, false, "As {0} it stands", "As {0} it stands", true},
        {ErrorCode::ClanIsFull, false, "", "", true},
    };
    std::vector<GenericDiagnosticsEventArgs> reports;
    // Registered once, ahead of the loop, so each Setup is reported to a single handler.
    // Registering inside the loop would add a handler per case and break the count of one report.
    bus->RegisterHandler<GenericDiagnosticsEventArgs>(
        [&](const GenericDiagnosticsEventArgs& args) { reports.push_back(args); });
    for (const Case& c : cases) {
        SCOPED_TRACE(Runtime::EnumToString(c.code) + " " + c.message);
        auto* popup = MakeWith<Social::GUIClanErrorPopup>("Error");
        popup->m_message = NewLabel("Message");
        popup->m_okButton = MakeWith<UI::AnimatedButton>("Ok");
        Social::GUIClanErrorPopup::Services services;
        services.Popup = PopupServices();
        services.Events = bus;
        services.OldClanName = [] { return std::string("Old Crows"); };
        services.LastRequestedClanName = [] { return std::string("Wanted"); };
        services.EnableUserInput = [](bool) {};
        popup->SetServices(std::move(services));
        auto context = std::make_shared<Social::GUIClanErrorPopup::InitContext>();
        context->ErrorResponse.errorCode = c.code;
        context->ErrorResponse.message = "server says no";
        context->DisableOkButton = c.disableOk;
        context->ForcedErrorMessage = c.forced;
        // Emptied right before Setup, so the count below covers this case alone.
        reports.clear();
        popup->Setup(context);
        EXPECT_EQ(popup->m_message->Text(), c.message);
        EXPECT_EQ(popup->m_okButton->GameObject()->ActiveSelf(), c.ok);
        // Asserts instead of expecting, because the lines below index the first report.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].EventType, "server_error_popup");
        EXPECT_EQ(reports[0].Arg0, Runtime::EnumToString(c.code));
        // The server's own message travels only in the report; the label shows the text chosen for
        // the code.
        EXPECT_EQ(reports[0].Arg1, "server says no");
        EXPECT_FALSE(reports[0].Arg2);
    }
}

TEST_F(ClanPopupsTest, AMaintenanceErrorKeepsUserInputOffEveryFrame) {
    for (const ErrorCode code : {ErrorCode::ServerMaintenance, ErrorCode::ClanIsFull}) {
        auto* popup = MakeWith<Social::GUIClanErrorPopup>("Error");
        int offs = 0;
        Social::GUIClanErrorPopup::Services services;
        services.Popup = PopupServices();
        services.Events = bus;
        // Counts only the calls that switch input off; calls that switch it on are ignored.
        services.EnableUserInput = [&offs](bool enable) {
            if (!enable) ++offs;
        };
        popup->SetServices(std::move(services));
        auto context = std::make_shared<Social::GUIClanErrorPopup::InitContext>();
        context->ErrorResponse.errorCode = code;
        popup->Setup(context);
        loop.RunFrames(3, 0.02);
        // Maintenance must give at least one switch-off across Setup and the three frames, and
        // ClanIsFull must give none.
        EXPECT_EQ(offs > 0, code == ErrorCode::ServerMaintenance);
        // The input callback holds a reference to this iteration's counter. The popup has to go
        // before the counter does, or the next iteration's frames could call into a dead variable.
        Engine::Object::DestroyImmediate(popup->GameObject());
    }
}

TEST_F(ClanPopupsTest, TheLeavePopupRefusesOnlyALeaderWithMembersOrABattleInTheWay) {
    struct Case {
        const char* name;
        bool leader;
        int32_t members;
        bool registered;
        bool battle;
        const char* text;
    };
    // The rows trace the decision. A leader with 3 members is refused without any battle. A leader
    // alone is refused only when registered and a battle has started, so dropping the registration
    // gives the ordinary text. Someone who is not the leader gets the ordinary text even with both
    // battle flags set.
    const std::vector<Case> cases = {
        {"leader with members", true, 3, false, false, "<Clan-Leave-Error-Message>"},
        {"lone leader in a battle", true, 1, true, true, "<Clan-Battle-Cant-Leave>"},
        {"lone leader, not registered", true, 1, false, true, "<Clan-Settings-Leave-Message1>"},
        {"co-leader or member in a battle", false, 5, true, true, "<Clan-Settings-Leave-Message1>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* popup = MakeWith<Social::GUIClanLeaveClanPopup>("Leave");
        popup->headerLabel = NewLabel("Header");
        popup->textLabel = NewLabel("Text");
        Social::GUIClanLeaveClanPopup::Services services;
        services.Popup = PopupServices();
        popup->SetServices(std::move(services));
        auto context = std::make_shared<Social::GUIClanLeaveClanPopup::InitContext>();
        context->IsClanLeader = c.leader;
        context->MemberCount = c.members;
        context->IsRegisteredToEvent = c.registered;
        context->HasAnyClanBattleEventStarted = c.battle;
        popup->Setup(context);
        EXPECT_EQ(popup->textLabel->Text(), c.text);
        // The leader variant covers both refusals, so it is expected for any text but the ordinary
        // one. Wrapping the text in std::string compares characters; comparing the two raw
        // pointers would not.
        EXPECT_EQ(popup->IsLeaderVariant(), std::string(c.text) != "<Clan-Settings-Leave-Message1>");
    }
}

TEST_F(ClanPopupsTest, TheLeavePopupRunsItsRegretOnEveryCloseAndStaysOpenWhenLeavingFails) {
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        steps.clear();
        auto* popup = MakeWith<Social::GUIClanLeaveClanPopup>("Leave");
        Social::GUIClanLeaveClanPopup::Services services;
        services.Popup = PopupServices();
        // The task is already complete when it is returned, which is why the operation can be
        // checked as finished straight after LeaveClan.
        services.LeaveClan = [succeeds] { return Runtime::FromResult(succeeds); };
        popup->SetServices(std::move(services));
        auto context = std::make_shared<Social::GUIClanLeaveClanPopup::InitContext>();
        context->RegretCallback = [this] { steps.push_back("regret"); };
        context->LeaveCallback = [this] { steps.push_back("left"); };
        popup->Setup(context);
        std::shared_ptr<UI::UIOperation> op = popup->LeaveClan();
        EXPECT_TRUE(op->HasFinished());
        // On success the regret callback runs too, ahead of the close, and the leave callback
        // comes last. On failure none of the three runs, so the popup stays open.
        const std::vector<std::string> expected =
            succeeds ? std::vector<std::string>{"regret", "close", "left"} : std::vector<std::string>{};
        EXPECT_EQ(steps, expected);
        steps.clear();
        // In the successful case this is the second close of the same popup, and the regret
        // callback must run again: it is not used up by the first close.
        popup->ClosePopup();
        EXPECT_EQ(steps, (std::vector<std::string>{"regret", "close"}));
    }
}

TEST_F(ClanPopupsTest, TheYesNoPopupDefaultsItsButtonsAndTheKickedOutPopupNamesTheClan) {
    auto* yesNo = MakeWith<Social::GUIClanGenericYesNoPopup>("YesNo");
    yesNo->m_yesButtonLabel = NewLabel("Yes");
    yesNo->m_noButtonLabel = NewLabel("No");
    yesNo->m_infoLabel = NewLabel("Info");
    yesNo->SetServices(PopupServices());
    auto question = std::make_shared<Social::GUIClanGenericYesNoPopup::InitContext>();
    // Only the question text is set. The button captions are left out so that the popup has to
    // fall back to its own default keys.
    question->TextOne = "Clan-Question";
    int yes = 0;
    question->YesAction = [&yes](Social::GUIClanGenericYesNoPopup&) { ++yes; };
    yesNo->Setup(question);
    EXPECT_EQ(yesNo->m_noButtonLabel->Text(), "<Button-No>");
    EXPECT_EQ(yesNo->m_yesButtonLabel->Text(), "<Button-Yes>");
    EXPECT_EQ(yesNo->m_infoLabel->Text(), "<Clan-Question>");
    yesNo->OnYesPressed();
    EXPECT_EQ(yes, 1);
    // The yes action here only counts, so the recorded close comes from the popup itself.
    EXPECT_EQ(steps, std::vector<std::string>{"close"});

    steps.clear();
    auto* kicked = MakeWith<Social::GUIClanKickedOutPopup>("Kicked");
    kicked->m_clanNameMessage = NewLabel("Message");
    kicked->SetServices(PopupServices());
    auto context = std::make_shared<Social::GUIClanKickedOutPopup::InitContext>();
    context->ClanName = "Old Crows";
    context->KickOut = true;
    kicked->Setup(context);
    EXPECT_EQ(kicked->m_clanNameMessage->Text(), "Removed from Old Crows");
    // Confirming finishes at once because the loading screen stub continues immediately. The
    // expected steps hold no close: the flow leaves through the loading screen to the start
    // screen.
    EXPECT_TRUE(kicked->OnOkPressed()->HasFinished());
    EXPECT_EQ(steps, (std::vector<std::string>{"loading screen", "start screen"}));
}

TEST_F(ClanPopupsTest, OtherPlayersMarkupShowsLiterallyInsideTheSystemsOwnColours) {
    // The name is shaped like colour markup, so unescaped it would recolour the row and vanish
    // from the visible text.
    const std::string name = "[ff0000]Bob[-]";
    const std::string row =
        Social::ClanRequestRowText(Social::ClanRequestStatus::NotHandled, name, "FFAA00", "112233", &Localize);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test. The message colour opens first and the name's colour follows, as the pattern
    // begins with the name.
    EXPECT_EQ(row.rfind("[112233][FFAA00]", 0), 0u) << "the system's colours stay markup";
    EXPECT_EQ(ClanPopupsTestsVisible(row), "[ff0000]Bob[-] wants to join");

    auto* confirm = MakeWith<Social::GUIClanRequestJoinConfirmationPopup>("Confirm");
    confirm->m_clanNameMessage = NewLabel("Message");
    confirm->SetServices(PopupServices());
    auto context = std::make_shared<Social::GUIClanRequestJoinConfirmationPopup::InitContext>();
    context->ClanName = "[b]Bold[/b]";
    confirm->Setup(context);
    EXPECT_EQ(ClanPopupsTestsVisible(confirm->m_clanNameMessage->Text()),
              "Are you sure you\nwant to join\n[b]Bold[/b]?");
    EXPECT_TRUE(confirm->BlockAndroidBackButton());

    // The title takes an already localized heading and appends the count and the limit, here 0 and
    // 20.
    EXPECT_EQ(Social::ClanRequestsTitle(Localize("Clan-Admin-Clan-Requests"), 0, 20),
              "<Clan-Admin-Clan-Requests> (0/20)");
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests
