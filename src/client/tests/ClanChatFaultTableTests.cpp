// The whole client against a failing game server in the clan chat: its poll and the player's
// message. The flow is driven one level below the UI: in this edition no press reaches the clan's
// chat (the clan launcher waits on the login check, which never continues, and no clans button
// shows). Each row starts the application as `tezra` does against the tests' game server, signs the
// player in as the walks do and has the profile set-up make the player's game-server record; the
// clan controller the composition root bound joins the server's clan, and the bound chat
// controller is initialised and its poll started on a component of the scene, as the clan's lobby
// would. Under a fault on the read the polls fail and end, the loop goes on (the next poll comes
// after the interval) and no popup opens. A message the player sends under a fault is sent once:
// the chat's failure handler hears the failure, nothing stays pending, and the server holds the
// message once when its endpoint ran (the answer lost) and not at all otherwise. Once the server is
// sound the next poll brings what the server holds, each message once.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "client/tests/FaultTable.h"
#include "client/tests/OnlineWalk.h"
#include "client/tests/ProfileSetUpWalk.h"
#include "client/tests/WalkDriver.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/widgets/EventSystem.h"
#include "player/account/BackendPlayerController.h"
#include "player/controller/PlayerController.h"
#include "profile/profile_popup/GUIPlayerProfile.h"
#include "profile_screens/profile_setup/GUIPlayerProfileSetupPopup.h"
#include "server/client/http/HttpErrors.h"
#include "social/clans/ChatController.h"
#include "social/clans/ClanController.h"
#include "testing/server/Faults.h"
#include "ui/core/Button.h"
#include "ui/popups/GUIErrorPopup.h"

namespace {

using namespace Brask::Tezra;
using Brask::Tezra::Testing::Server::Fault;
using Brask::Tezra::Testing::Server::FaultInjector;
using Brask::Tezra::Testing::Server::TestGameServer;
using ::ClientTests::RowName;
using namespace std::chrono_literals;

const std::string kChatLine = std::string("GET /chat/1/clans/") + TestGameServer::ClanId + "/messages";
const std::string kSendLine = std::string("POST /chat/1/clans/") + TestGameServer::ClanId + "/messages";
constexpr const char* kOtherMember = "0f7e0000-0000-4000-8000-00000000a001";

// A fault on the chat's read, or the server gone for a while and back.
struct ChatPollRow {
    const char* name;
    Fault fault;
    bool gone = false;
    // The read's requests of one poll that the fault meets (the attempts and their retries).
    int attemptsPerPoll = 3;
    // The faulted polls end within this, two of them and the interval between.
    std::chrono::seconds within = 10s;
};

void PrintTo(const ChatPollRow& row, std::ostream* out) { *out << row.name; }

// Every kind of fault once, on every read while it lasts. At the client's short time-outs (2 s,
// 1 s after a failure) a read that is never answered is given up after its attempts.
std::vector<ChatPollRow> ChatPollRows() {
    return {
        {"no answer", Fault::NoAnswer(), false, 3, 20s},
        {"reset mid-answer", Fault::ResetMidAnswer()},
        {"answer slower than the time-out", Fault::SlowAnswer(5s), false, 3, 20s},
        {"500", Fault::Answering(500)},
        {"502", Fault::Answering(502)},
        // Maintenance is not retried.
        {"503 retry-after 1", Fault::Answering(503, 1), false, 1},
        {"429", Fault::Answering(429)},
        // A whole 200 answer that does not read is not retried.
        {"truncated body", Fault::TruncatedBody(), false, 1},
        {"malformed body", Fault::MalformedBody(), false, 1},
        {"another endpoint's body", Fault::OtherBody(R"({"Login":{},"LastTransactionId":0})"), false, 1},
        {"server gone and back", Fault{}, true, 0},
    };
}

// The component the chat's poll runs on, as a clan screen's would.
class ClanChatPollHost final : public Engine::Behaviour {};

class ClanChatWalk : public ClientTests::ProfileSetUpWalk {
protected:
    explicit ClanChatWalk(const std::string& folder) : ProfileSetUpWalk(folder) {}

    static bool ClanChatPopupOpen() {
        auto* popup = Engine::Object::FindObjectOfType<UI::GUIErrorPopup>();
        return popup != nullptr && popup->IsOpen();
    }

    // The profile set-up from the start screen's profile, a drawn name and done: the player's
    // game-server record, which the clan's membership updates.
    bool SetUpProfile() {
        if (!SetUpProfileWithDrawnName()) return false;
        auto backend = ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
        return backend && FramesUntil([&backend] { return backend->Player().has_value(); });
    }

    // The rows' opening: the start screen at the short time-outs, the profile set-up, the clan
    // joined with the chat polling, and the first fetch showing the other member's "welcome".
    void JoinTheChatHoldingAWelcome() {
        ASSERT_TRUE(StartOnStartScreen<ClientTests::ShortTimeOutScope>());
        Step("start screen");
        ASSERT_TRUE(SetUpProfile()) << "the profile set-up saves the player's record";
        Step("profile set-up, saved");
        server.PostClanChatMessage(kOtherMember, "welcome");
        ASSERT_TRUE(JoinAndPoll()) << "the player joins the clan and the chat holds it";
        Step("clan joined, chat polling");
        ASSERT_TRUE(FramesFor([this] { return Holds("welcome"); }, 20s)) << "the first fetch brings the clan's message";
    }

    // Joins the server's clan through the bound clan controller, and initialises the bound chat
    // controller and starts its poll; true once the chat holds the clan.
    bool JoinAndPoll() {
        clans = container->Resolve<Social::ClanController>();
        chat = container->Resolve<Social::ChatController>();
        if (!clans || !chat) return false;
        server.OpenClan(ServiceLocator<Player::PlayerController>::Service()->PlayerId());
        chat->Initialize(true);
        m_shown = chat->OnNewChatMessages.Subscribe([this](const std::vector<Social::ChatMessage>& fresh, int32_t) {
            for (const Social::ChatMessage& message : fresh) shown.push_back(message.Message);
        });
        Runtime::Guid clanId;
        if (!Runtime::Guid::TryParse(TestGameServer::ClanId, clanId)) return false;
        auto joining = clans->JoinClan(clanId);
        (void)joining;
        if (!FramesUntil([this] { return clans->Clan().has_value() && chat->CachedClanId().has_value(); }))
            return false;
        host = Engine::GameObject::Create("ClanChat")->AddComponent<ClanChatPollHost>();
        host->StartCoroutine(chat->PollChat());
        return true;
    }

    // The texts the chat holds, in order.
    std::vector<std::string> HeldTexts() const {
        std::vector<std::string> texts;
        for (const Social::ChatMessage& message : chat->ChatMessages()) texts.push_back(message.Message);
        return texts;
    }
    std::vector<std::string> ServerTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : server.ClanChatMessages()) texts.push_back(message.Message);
        return texts;
    }
    bool Holds(const std::string& text) const {
        for (const Social::ChatMessage& message : chat->ChatMessages())
            if (message.Message == text) return true;
        return false;
    }

    // Steps frames until `done` holds or `limit` of real time has passed, each frame checking
    // that no popup is open.
    bool FramesFor(const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            popupSeen = popupSeen || ClanChatPopupOpen();
            ServerFrame();
        }
        return done();
    }

    // Stops the poll, as its screen's close would.
    void StopPoll() {
        if (host != nullptr) Engine::Object::Destroy(host->GameObject());
        host = nullptr;
        FramesUntil([] { return false; }, 10);
    }

    std::shared_ptr<Social::ClanController> clans;
    std::shared_ptr<Social::ChatController> chat;
    ClanChatPollHost* host = nullptr;
    std::vector<std::string> shown;
    bool popupSeen = false;

private:
    Runtime::Connection m_shown;
};

class ClanChatPoll : public ClanChatWalk, public testing::WithParamInterface<ChatPollRow> {
protected:
    ClanChatPoll() : ClanChatWalk("tezra-fault-table-clan-chat-poll") {}
};

TEST_P(ClanChatPoll, FailedPollsEndTheLoopGoesOnAndTheNextSoundPollBringsEachMessageOnce) {
    const ChatPollRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(JoinTheChatHoldingAWelcome());

    const auto start = std::chrono::steady_clock::now();
    server.PostClanChatMessage(kOtherMember, "while failing");
    int hits = 0;
    bool ended = false;
    if (row.gone) {
        // Long enough for two polls and their back-offs; the refused reads reach no endpoint.
        server.Http().GoAway();
        FramesFor([] { return false; }, 12s);
    } else {
        auto faulted = FaultInjector::Inject(server.Http(), kChatLine, row.fault);
        // The first faulted poll has ended once the next one's first read comes.
        ended = FramesFor([&faulted, &row] { return faulted.Count() >= 2 * row.attemptsPerPoll; }, row.within);
        hits = faulted.Count();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::vector<std::string> heldUnderFault = HeldTexts();
    Step("clan chat polled under the fault");
    std::printf(
        "tezra: fault table, clan chat poll, %s: two polls %s after %.1f s, %d reads met the fault, chat "
        "holds %zu messages, popup %s\n",
        row.name,
        row.gone ? "(gone)"
        : ended  ? "ended"
                 : "not ended",
        seconds, hits, heldUnderFault.size(), popupSeen ? "seen" : "none");
    if (!row.gone) {
        EXPECT_TRUE(ended) << row.name << ": two polls end within " << row.within.count() << " s";
    }
    EXPECT_EQ(heldUnderFault, std::vector<std::string>{"welcome"}) << row.name << ": a failed poll changes nothing";
    EXPECT_FALSE(popupSeen) << row.name << ": a failed poll is not the player's to dismiss";
    EXPECT_TRUE(Engine::Widgets::EventSystem::InputEnabled()) << row.name;

    if (row.gone) server.Http().ComeBack();
    else FaultInjector::Clear(server.Http(), kChatLine);
    const size_t readsBefore = ClientTests::CountLines(server.Lines(), kChatLine);
    // The server is sound again: the next poll, after the interval, brings what it holds.
    server.PostClanChatMessage(kOtherMember, "after");
    EXPECT_TRUE(FramesFor([this] { return Holds("after"); }, 30s)) << row.name << ": the loop goes on";
    Step("clan chat polled, server sound");
    EXPECT_GE(ClientTests::CountLines(server.Lines(), kChatLine), readsBefore + 1) << row.name;
    EXPECT_EQ(HeldTexts(), ServerTexts()) << row.name;
    EXPECT_EQ(shown, ServerTexts()) << row.name << ": each message shown once";
    std::set<std::string> ids;
    for (const Social::ChatMessage& message : chat->ChatMessages())
        if (message.MessageId) ids.insert(message.MessageId->ToString());
    EXPECT_EQ(ids.size(), chat->ChatMessages().size()) << row.name;
    EXPECT_FALSE(popupSeen) << row.name;
    StopPoll();
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{}) << row.name;
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << row.name << ": a failed poll is no error of the client's";
}

INSTANTIATE_TEST_SUITE_P(Rows, ClanChatPoll, testing::ValuesIn(ChatPollRows()), RowName<ChatPollRow>);

// A fault on the player's chat message, or the server gone for the send and back.
struct ChatSendRow {
    const char* name;
    Fault fault;
    bool gone = false;
    // The times the server holds the message: the endpoint ran (only its answer was lost).
    size_t posted = 0;
    // Whether the maintenance popup opens, which the player closes.
    bool maintenance = false;
    std::chrono::seconds within = 10s;
};

void PrintTo(const ChatSendRow& row, std::ostream* out) { *out << row.name; }

std::vector<ChatSendRow> ChatSendRows() {
    return {
        {"no answer", Fault::NoAnswer(), false, 0, false, 20s},
        {"reset mid-answer", Fault::ResetMidAnswer(), false, 1},
        {"answer slower than the time-out", Fault::SlowAnswer(5s), false, 1, false, 20s},
        {"500", Fault::Answering(500)},
        {"502", Fault::Answering(502)},
        // A 503 whose error record carries no maintenance code: no maintenance popup (the check
        // reads the record's code, whatever the request's flags).
        {"503 retry-after 1", Fault::Answering(503, 1)},
        {"429", Fault::Answering(429)},
        {"truncated body", Fault::TruncatedBody(), false, 1},
        {"malformed body", Fault::MalformedBody(), false, 1},
        {"another endpoint's body", Fault::OtherBody("[]"), false, 1},
        {"server gone and back", Fault{}, true, 0},
    };
}

class ClanChatSend : public ClanChatWalk, public testing::WithParamInterface<ChatSendRow> {
protected:
    ClanChatSend() : ClanChatWalk("tezra-fault-table-clan-chat-send") {}

    // Steps frames until `done` holds or `limit` has passed, the player closing each error popup
    // that opens (a tap on its button once it takes taps); counts the popups closed.
    bool FramesClosingChatPopups(const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            auto* popup = Engine::Object::FindObjectOfType<UI::GUIErrorPopup>();
            UI::GUI::Button* button =
                popup != nullptr && popup->IsOpen() ? ClientTests::ErrorPopupButton(*popup) : nullptr;
            if (button != nullptr && ClientTests::WalkDriver::Pressable(button->GameObject())) {
                if (m_closing.Get() != popup) {
                    ++popupsClosed;
                    Step("error popup");
                }
                m_closing = popup;
                Press(button->GameObject());
            } else {
                ServerFrame();
            }
        }
        return done();
    }

    size_t ServerHolds(const std::string& text) const {
        size_t held = 0;
        for (const auto& message : server.ClanChatMessages()) held += message.Message == text ? 1 : 0;
        return held;
    }

    int popupsClosed = 0;

private:
    Engine::Ref<UI::GUIErrorPopup> m_closing;
};

TEST_P(ClanChatSend, AMessageSentUnderAFaultIsPostedOnceAtMostAndShownOnce) {
    const ChatSendRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(JoinTheChatHoldingAWelcome());

    if (row.gone) server.Http().GoAway();
    else FaultInjector::Inject(server.Http(), kSendLine, row.fault);
    const auto start = std::chrono::steady_clock::now();
    bool succeeded = false;
    bool refused = false;
    auto sending = chat->SetChatMessageAsync(
        "hello", [&succeeded] { succeeded = true; },
        [&refused](const Brask::Tezra::Online::DetailedErrorResponse&) { refused = true; });
    const bool ended = FramesClosingChatPopups([&sending] { return sending.IsCompleted(); }, row.within);
    // A popup the send opened stays for the player to close after the send has ended.
    FramesClosingChatPopups([] { return !ClanChatPopupOpen(); }, 5s);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Step("chat message sent under the fault");
    const size_t sends = ClientTests::CountLines(server.Lines(), kSendLine);
    std::printf(
        "tezra: fault table, clan chat send, %s: ended %s after %.1f s, %s, %zu sends reached the server, "
        "server holds it %zu times, %zu pending, %d popups\n",
        row.name, ended ? "yes" : "no", seconds,
        !ended                ? "still running"
        : sending.IsFaulted() ? "faulted"
        : succeeded           ? "sent"
        : refused             ? "refused"
                              : "neither",
        sends, ServerHolds("hello"), chat->PendingMessages().size(), popupsClosed);
    ASSERT_TRUE(ended) << row.name << ": the send ends within " << row.within.count() << " s";
    EXPECT_TRUE(sending.IsCompletedSuccessfully()) << row.name << ": a failed send is the player's to see";
    EXPECT_FALSE(succeeded) << row.name;
    EXPECT_TRUE(refused) << row.name << ": the chat's failure handler hears it";
    EXPECT_TRUE(chat->PendingMessages().empty()) << row.name;
    EXPECT_EQ(sends, row.gone ? 0u : 1u) << row.name << ": a failed send is not sent again";
    EXPECT_EQ(ServerHolds("hello"), row.posted) << row.name << ": posted once at most";
    EXPECT_EQ(popupsClosed, row.maintenance ? 1 : 0) << row.name << ": the maintenance popup, closed by the player";
    EXPECT_FALSE(ClanChatPopupOpen()) << row.name;
    EXPECT_TRUE(Engine::Widgets::EventSystem::InputEnabled()) << row.name;

    if (row.gone) server.Http().ComeBack();
    else FaultInjector::Clear(server.Http(), kSendLine);
    // The server is sound again: the next poll brings what it holds, the lost message once.
    server.PostClanChatMessage(kOtherMember, "after");
    EXPECT_TRUE(FramesFor([this] { return Holds("after"); }, 30s)) << row.name;
    Step("clan chat polled, server sound");
    EXPECT_EQ(HeldTexts(), ServerTexts()) << row.name;
    EXPECT_EQ(shown, ServerTexts()) << row.name << ": each message shown once";
    StopPoll();
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{}) << row.name;
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << row.name << ": a failed send is no error of the client's";
}

INSTANTIATE_TEST_SUITE_P(Rows, ClanChatSend, testing::ValuesIn(ChatSendRows()), RowName<ChatSendRow>);

}  // namespace
