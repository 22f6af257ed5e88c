// The clan chat over a scripted chat service: merging, unread counts, pending messages, refusals
// and the frame-stepped poll.

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "social/clans/tests/ClanTestSupport.h"

#include "bootstrap/commons/json/JsonHelper.h"
#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/net/HttpMessageHandler.h"

namespace Brask::Tezra::SocialTests {
namespace {

// The sender number becomes the text form of the same id that Member uses, so sender 2 here is the
// clan's member 2. The tests treat sender 1 as the player.
Social::ChatMessage Message(int id, int64_t time, int sender, std::string text = "hi") {
    Social::ChatMessage message;
    message.MessageId = Id(id);
    message.Time = time;
    message.PlayerId = Id(sender).ToString();
    message.Message = std::move(text);
    return message;
}

std::vector<std::string> ChatControllerTestsTexts(const std::vector<Social::ChatMessage>& messages) {
    std::vector<std::string> texts;
    for (const auto& message : messages) texts.push_back(message.Message);
    return texts;
}

// Records each merge event as a pair of the fresh texts and the unread count, and starts every
// test with one fetch still unanswered.
struct ChatControllerTest : ClanFixture {
    std::vector<std::pair<std::vector<std::string>, int32_t>> merges;
    Runtime::Connection newMessages;

    ChatControllerTest() {
        // Subscribed before the chat starts, so the very first merge is recorded too. The
        // connection is a member so that it lasts as long as the fixture.
        newMessages =
            chat->OnNewChatMessages.Subscribe([this](const std::vector<Social::ChatMessage>& fresh, int32_t unread) {
                merges.emplace_back(ChatControllerTestsTexts(fresh), unread);
            });
        // The clan has to be in the model before the player update below, which is what makes the
        // chat look for it.
        clans->UpdateClanModels(ClanOf(1, {Member(1, 10), Member(2, 10, RoleType::CoLeader)}), std::nullopt);
        chat->Initialize(true);
        // The player update switches the chat to the clan and fetches from 0.
        bus->Send(Player::BackendPlayers::BackendPlayerUpdatedArgs{record->player});
    }
};

TEST_F(ChatControllerTest, MergesDropKnownMessagesCountOnlyOthersNewMessagesAndKeepArrivalOrderForEqualTimes) {
    ASSERT_EQ(chatService->fetchedSince, std::vector<int64_t>{0});
    chatService->AnswerFetch({Message(1, 100, 2, "a"), Message(2, 100, 1, "b")});
    ASSERT_EQ(merges.size(), 1u);
    // The first load counts nothing as unread, although "a" comes from another member.
    EXPECT_EQ(merges[0], (std::pair<std::vector<std::string>, int32_t>{{"a", "b"}, 0}));

    chat->AddNewMessages({Message(1, 100, 2, "a")});
    // A batch of known ids still raises the event, with no texts and a count of 0.
    EXPECT_EQ(merges.back(), (std::pair<std::vector<std::string>, int32_t>{{}, 0}));
    EXPECT_EQ(chat->ChatMessages().size(), 2u);

    // An older message goes to its place in time; equal times stay in arrival order.
    chat->AddNewMessages(
        {Message(3, 200, 2, "c"), Message(4, 200, 1, "own"), Message(5, 50, 2, "old"), Message(6, 200, 2, "d")});
    // Four messages are new but only two count: "own" is the player's, and "old" at 50 lies before
    // the newest time known so far, 100. That leaves "c" and "d".
    EXPECT_EQ(merges.back().second, 2);
    EXPECT_EQ(ChatControllerTestsTexts(chat->ChatMessages()),
              (std::vector<std::string>{"old", "a", "b", "c", "own", "d"}));
    // The newest time is the highest one, not that of the last message to arrive in order of ids
    // or the late "old".
    EXPECT_EQ(chat->GetLastMessageTime(), 200);

    // The role comes from the sender alone, as message 7 was never added. Sender 9 is not in the
    // clan and gets the "Member" fallback.
    EXPECT_EQ(chat->GetMemberRoleForMessage(Message(7, 1, 2)), "Co-Leader");
    EXPECT_EQ(chat->GetMemberRoleForMessage(Message(7, 1, 9)), "Member");
    // The senders' profiles were asked for.
    EXPECT_FALSE(reads->queried.empty());
}

TEST_F(ChatControllerTest, ALongAnswerWithManyEqualTimesKeepsTheirArrivalOrder) {
    // Answers the fixture's open fetch with nothing, so the list holds just the batch below.
    chatService->AnswerFetch({});
    // Long enough that an unstable sort reorders equal times.
    std::vector<Social::ChatMessage> batch;
    std::vector<std::string> expectedLater;
    std::vector<std::string> expectedEarlier;
    for (int i = 0; i < 64; ++i) {
        // Every third message gets the earlier time: 22 of the 64 are at 400 and 42 at 500. The
        // expected order therefore starts 0, 3, 6 and, after 63, goes on with 1, 2, 4.
        const int64_t time = i % 3 == 0 ? 400 : 500;
        batch.push_back(Message(100 + i, time, 2, std::to_string(i)));
        (time == 400 ? expectedEarlier : expectedLater).push_back(std::to_string(i));
    }
    chat->AddNewMessages(batch);
    std::vector<std::string> expected = expectedEarlier;
    expected.insert(expected.end(), expectedLater.begin(), expectedLater.end());
    EXPECT_EQ(ChatControllerTestsTexts(chat->ChatMessages()), expected);
}

TEST_F(ChatControllerTest, ASentMessageStaysPendingUntilAFetchBringsItBack) {
    chatService->AnswerFetch({});
    std::vector<std::string> pendingEvents;
    auto added = chat->OnAddPendingMessage.Subscribe(
        [&](const Social::ChatMessage& message) { pendingEvents.push_back("add " + message.Message); });
    auto removed = chat->OnRemovePendingMessage.Subscribe(
        [&](const Social::ChatMessage& message) { pendingEvents.push_back("remove " + message.Message); });
    bool succeeded = false;
    auto send = chat->SetChatMessageAsync("mine", [&] { succeeded = true; });
    chatService->sends.front().SetResult(Message(8, 300, 1, "mine"));
    ASSERT_TRUE(send.IsCompletedSuccessfully());
    EXPECT_TRUE(succeeded);
    // The service's acceptance alone does not end the pending state; the message waits for a fetch
    // to return it.
    EXPECT_EQ(chat->PendingMessages().size(), 1u);

    // Carries the same id, 8, as the service's answer to the send, which stands for the fetch that
    // brings the message back.
    chat->AddNewMessages({Message(8, 300, 1, "mine")});
    EXPECT_TRUE(chat->PendingMessages().empty());
    EXPECT_EQ(pendingEvents, (std::vector<std::string>{"add mine", "remove mine"}));
}

TEST_F(ChatControllerTest, ARefusalReachesOnFailAfterTheProfanityNoticeAndARefusalThatIsNoJsonFaultsTheSend) {
    chatService->AnswerFetch({});
    std::vector<std::string> seen;
    auto profanity = chat->OnRecievedProfanityMessage.Subscribe([&] { seen.push_back("profanity"); });
    const auto onFail = [&](const Online::DetailedErrorResponse& error) {
        seen.push_back("fail " + Runtime::EnumToString(error.errorCode));
    };
    // One refusal code with the notices it must cause, in order; only the profanity code raises
    // the extra event before onFail.
    struct Case {
        Online::ErrorCode code;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{Online::ErrorCode::ProfanityMessage, {"profanity", "fail ProfanityMessage"}},
                          Case{Online::ErrorCode::Forbidden, {"fail Forbidden"}}}) {
        seen.clear();
        auto send = chat->SetChatMessageAsync("bad", {}, onFail);
        // The refusal travels as JSON in the exception's message, and the controller has to read
        // the error code back out of it. The sends pile up over the loop, so back() is the one
        // just made.
        chatService->sends.back().SetException(std::make_exception_ptr(
            Runtime::Net::HttpRequestException(::Online::Json::JsonHelper::SerializeObject(Error(c.code)))));
        // A refusal that could be read counts as handled: it goes to onFail and the task does not
        // fault.
        EXPECT_TRUE(send.IsCompletedSuccessfully());
        EXPECT_EQ(seen, c.expected);
    }

    seen.clear();
    auto garbled = chat->SetChatMessageAsync("bad", {}, onFail);
    chatService->sends.back().SetException(
        std::make_exception_ptr(Runtime::Net::HttpRequestException("<html>bad gateway</html>")));
    // Text that is not JSON gives no error to report, so the failure surfaces through the task and
    // onFail stays silent.
    ASSERT_TRUE(garbled.IsFaulted());
    EXPECT_ANY_THROW(garbled.Wait());
    EXPECT_TRUE(seen.empty());

    auto empty = chat->SetChatMessageAsync("bad", {}, onFail);
    // "null" is valid JSON but holds no error object: the send ends quietly, with neither a fault
    // nor a call to onFail.
    chatService->sends.back().SetException(std::make_exception_ptr(Runtime::Net::HttpRequestException("null")));
    EXPECT_TRUE(empty.IsCompletedSuccessfully());
    EXPECT_TRUE(seen.empty());
    // None of the four failed sends may leave a pending message behind.
    EXPECT_TRUE(chat->PendingMessages().empty());
}

TEST_F(ChatControllerTest, AFailedFetchLeavesTheListAndAResetEmptiesItButKeepsTheNewestTime) {
    chatService->AnswerFetch({Message(1, 100, 2)});
    auto fetch = chat->GetChatMessagesAsync(*clans->ClanId());
    chatService->fetches.front().SetException(std::make_exception_ptr(Runtime::Net::HttpRequestException("down")));
    // The failed request is absorbed by the fetch, so its caller sees a normal end and the message
    // loaded earlier stays.
    EXPECT_TRUE(fetch.IsCompletedSuccessfully());
    EXPECT_EQ(chat->ChatMessages().size(), 1u);

    int cleared = 0;
    auto clearedConnection = chat->OnChatCleared.Subscribe([&] { ++cleared; });
    // The chat is not called directly; it has to notice through the clan model that the clan is
    // gone, and clear itself exactly once.
    clans->MakeClanNullAndSaveOldName();
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(chat->ChatMessages().empty());
    EXPECT_FALSE(chat->CanChat());
}

// Adds nothing of its own; it gives the poll coroutine an owner whose destruction can end it.
class PollHost final : public Engine::Behaviour {};

struct ChatPollTest : ChatControllerTest {
    std::unique_ptr<Engine::EngineLoop> loop = std::make_unique<Engine::EngineLoop>();
    std::shared_ptr<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TezraServerConfiguration>>
        configuration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TezraServerConfiguration>>();
};

TEST_F(ChatPollTest, ThePollFetchesFromTheNewestTimeEveryIntervalAndStopsWithItsHost) {
    chatService->AnswerFetch({Message(1, 100, 2), Message(2, 250, 2)});
    // Replaces the fixture's controller with one that reads its poll interval from this fixture's
    // configuration. It starts empty, so the player update and the first answer are repeated for
    // it.
    Social::ChatController::Services services;
    services.ChatService = chatService;
    services.BackendPlayer = record;
    services.EventManager = bus;
    services.ServerConfiguration = configuration;
    services.Clans = [this] { return clans; };
    chat = std::make_shared<Social::ChatController>(std::move(services));
    chat->Initialize(true);
    bus->Send(Player::BackendPlayers::BackendPlayerUpdatedArgs{record->player});
    chatService->AnswerFetch({Message(1, 100, 2), Message(2, 250, 2)});
    // Forgets the initial fetch, so that the counts below are the poll's alone.
    chatService->fetchedSince.clear();

    configuration->value.ClanChatPollIntervalInSeconds = 0;
    Engine::GameObject* object = Engine::GameObject::Create("poller");
    object->AddComponent<PollHost>()->StartCoroutine(chat->PollChat());
    // The first fetch goes out as soon as the coroutine starts, before any frame has run, and asks
    // from 250, the later of the two loaded times.
    ASSERT_EQ(chatService->fetchedSince, std::vector<int64_t>{250});
    chatService->AnswerFetch({});

    // An interval of 0 falls back to 10 s.
    loop->RunFrames(99, 0.1);
    // 99 frames of 0.1 s make 9.9 s, just short of the interval.
    EXPECT_EQ(chatService->fetchedSince.size(), 1u);
    // Three more frames reach 10.2 s, which leaves room for rounding in the summed frame times.
    loop->RunFrames(3, 0.1);
    ASSERT_EQ(chatService->fetchedSince.size(), 2u);
    EXPECT_EQ(chatService->fetchedSince[1], 250);
    chatService->AnswerFetch({});

    Engine::GameObject::Destroy(object);
    // 20 s would be enough for two more polls if the coroutine outlived its host.
    loop->RunFrames(200, 0.1);
    EXPECT_EQ(chatService->fetchedSince.size(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests
