// The mailbox: converting the server's messages (senders, rewards, go-tos and pictures, broken
// data included), keeping the box across empty lists, the segment groups, the refresh that never
// fails, the consume and the REST service's routes.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/async/BraskTask.h"
#include "bootstrap/commons/json/JsonHelper.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/EngineLoop.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "server/client/gateway/MailboxClients.h"
#include "server/ports/player/RestUrls.h"
#include "social/clans/tests/ClanTestSupport.h"
#include "social/mailbox/MailboxController.h"
#include "social/mailbox/MailboxExtensions.h"
#include "social/mailbox/MailboxService.h"

namespace Brask::Tezra::Mailbox {
namespace {

namespace Server = GameServer::Common::Models::Mailbox;
namespace Http = GameServer::Common::Http::Mailbox;
using GameServer::Common::Models::Rewards::Reward;
using GameServer::Common::Models::Rewards::RewardType;

// Converts every reward of a positive quantity; a quantity of 0 or less gives nothing.
class MailboxTestsConverter final : public Rewards::IRewardConfigurationConverter {
public:
    std::optional<Rewards::RewardData> Convert(RewardType type, int32_t quantity, const Rewards::RawRewardData&,
                                               const Events::ExcludeEventConfiguration& exclude) override {
        // Recorded before the quantity check, so a refused reward leaves its exclusions here too.
        excludes.push_back(exclude);
        if (quantity <= 0) return std::nullopt;
        Rewards::RewardData data;
        data.insert_or_assign("RewardType", Rewards::Box(static_cast<int32_t>(type)));
        data.insert_or_assign("Amount", Rewards::Box(quantity));
        return data;
    }
    // The conversion under test goes through Convert, so this override only completes the
    // interface.
    std::optional<Rewards::RewardData> ConvertAndExcludeEvents(RewardType, int32_t,
                                                               const Rewards::RawRewardData&) override {
        return std::nullopt;
    }
    std::vector<Events::ExcludeEventConfiguration> excludes;
};

// Answers at once with a finished task, which lets a test check the result of Refresh without
// running the loop. The segment groups of each list request are kept in requests.
class MailboxTestsService final : public IMailboxService {
public:
    Online::RestTask<Http::GetMessagesResponse> GetMessages(Http::GetMessagesRequest request) override {
        requests.push_back(request.SegmentGroups);
        // Uses the value answer has at the time of the call, so a test prepares the next reply by
        // changing it before the next Refresh.
        return ::BraskTask<Online::HttpResponse<Http::GetMessagesResponse>>::FromResult(answer);
    }
    Online::RestTask<Http::ConsumeMessageResponse> ConsumeMessage(Http::ConsumeMessageRequest) override {
        return ::BraskTask<Online::HttpResponse<Http::ConsumeMessageResponse>>::FromResult({});
    }
    Online::HttpResponse<Http::GetMessagesResponse> answer;
    std::vector<std::vector<std::string>> requests;
};

// Only ConsumeAsync has behaviour that the tests steer; the other calls return empty responses.
class MailboxTestsClient final : public Gateway::Clients::IMailboxClient {
public:
    Http::GetMessagesResponse Get() override { return {}; }
    Http::GetMessagesResponse Get(const Http::GetMessagesRequest&) override { return {}; }
    Runtime::Task<Http::GetMessagesResponse> GetAsync() override {
        return Runtime::FromResult(Http::GetMessagesResponse{});
    }
    Runtime::Task<Http::GetMessagesResponse> GetAsync(Http::GetMessagesRequest) override {
        return Runtime::FromResult(Http::GetMessagesResponse{});
    }
    Http::ConsumeMessageResponse Consume(const Http::ConsumeMessageRequest&) override { return {}; }
    Runtime::Task<Http::ConsumeMessageResponse> ConsumeAsync(Http::ConsumeMessageRequest request) override {
        // Recorded before the refusal, so consumed counts refused requests as well.
        consumed.push_back(request);
        // The co_return below makes this function a coroutine, so the exception ends up in the
        // returned task instead of leaving the call. The consume test relies on getting a faulted
        // task.
        if (fail) throw Runtime::InvalidOperationException("refused");
        co_return Http::ConsumeMessageResponse{};
    }
    std::vector<Http::ConsumeMessageRequest> consumed;
    bool fail = false;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Takes the JSON as raw text so that tests can also pass text that does not parse.
Server::Attachment MailboxTestsAttachment(Server::AttachmentType type, std::string data) {
    Server::Attachment attachment;
    attachment.Type = type;
    attachment.Data = std::move(data);
    return attachment;
}

// The quantity decides the outcome with the fake converter: 5 converts, 0 is refused even though
// its JSON reads well.
Server::Attachment MailboxTestsReward(int32_t quantity) {
    Reward reward;
    reward.Type = RewardType::HardCurrency;
    reward.Quantity = quantity;
    reward.RewardData = {"gems"};
    return MailboxTestsAttachment(Server::AttachmentType::Reward, ::Online::Json::JsonHelper::SerializeObject(reward));
}

Server::Message MailboxTestsMessage(std::string header, std::vector<Server::Attachment> attachments = {},
                                    std::optional<Server::Sender> sender = std::nullopt) {
    Server::Message message;
    message.RecipientPlayerId = "p1";
    // The time follows from the header's length, which keeps it the same on every run: "first" is
    // created 5 seconds after the epoch and "second" 6 seconds after. The length must be read
    // here, before the header is moved into the details below.
    message.CreatedAt = Runtime::DateTime::UnixEpoch() + Runtime::TimeSpan::FromSeconds(header.size());
    message.ExpiresAt = message.CreatedAt + Runtime::TimeSpan::FromDays(7);
    Server::MessageDetails details;
    details.Header = std::move(header);
    details.Body = "body";
    details.Sender = std::move(sender);
    details.Attachments = std::move(attachments);
    message.Details = std::move(details);
    return message;
}

// Takes the type as a number so that a test can build a sender whose type the enum does not name,
// such as 3.
Server::Sender MailboxTestsSender(int32_t type, std::string data) {
    Server::Sender sender;
    sender.Type = static_cast<Server::SenderType>(type);
    sender.Data = std::move(data);
    return sender;
}

// Builds a controller over fakes that the tests keep hold of, so they can set replies beforehand
// and inspect the calls afterwards.
class MailboxTest : public ::testing::Test {
protected:
    MailboxTest() {
        MailboxController::Services services;
        // The callbacks capture the fixture and read its members when they are called, so a test
        // that replaces a member would be seen by later calls.
        services.Service = [this] { return service; };
        services.ConsumeClient = [this] { return client; };
        services.RewardConverter = [this] { return converter; };
        services.TweakData = tweakData;
        services.Logger = logger;
        controller = std::make_shared<MailboxController>(std::move(services));
    }

    // Lists the box in the controller's own order, so comparing it with a vector checks which
    // messages were kept and also their order.
    std::vector<std::string> Headers() {
        std::vector<std::string> headers;
        for (const auto& message : controller->MailboxMessages()) headers.push_back(message->Header);
        return headers;
    }

    std::shared_ptr<MailboxTestsService> service = std::make_shared<MailboxTestsService>();
    std::shared_ptr<MailboxTestsClient> client = std::make_shared<MailboxTestsClient>();
    std::shared_ptr<MailboxTestsConverter> converter = std::make_shared<MailboxTestsConverter>();
    std::shared_ptr<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>> tweakData =
        std::make_shared<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    std::shared_ptr<SocialTests::FakeDebugLogger> logger = std::make_shared<SocialTests::FakeDebugLogger>();
    std::unique_ptr<Engine::EngineLoop> loop = std::make_unique<Engine::EngineLoop>();
    // Declared last and so destroyed first, while the fakes that its callbacks reach through the
    // fixture still exist.
    std::shared_ptr<MailboxController> controller;
};

TEST_F(MailboxTest, AMessageWhoseRewardDoesNotConvertIsLeftOutAndAnEmptyListKeepsTheBox) {
    // An empty list on a new box still counts as a successful refresh, although it brings no
    // messages.
    controller->SetMessages({});
    EXPECT_TRUE(controller->HasRefreshedSuccessfullyOnce());
    EXPECT_TRUE(controller->MailboxMessages().empty());
    EXPECT_FALSE(controller->HasUnreadMessages());

    // Four messages cover the possible outcomes: a reward that converts, one the converter refuses
    // because its quantity is 0, one whose JSON is broken, and a message with no attachment. The
    // second and third drop out whole, while the messages around them stay.
    controller->SetMessages(
        {MailboxTestsMessage("first", {MailboxTestsReward(5)}), MailboxTestsMessage("second", {MailboxTestsReward(0)}),
         MailboxTestsMessage("third", {MailboxTestsAttachment(Server::AttachmentType::Reward, "{broken")}),
         MailboxTestsMessage("fourth")});
    EXPECT_EQ(Headers(), (std::vector<std::string>{"first", "fourth"}));
    ASSERT_FALSE(converter->excludes.empty());
    // The values stand in the order feather swap excluded, mutable amount excluded, replacement
    // events ignored, as GetRewardConfiguration sets them.
    EXPECT_EQ(converter->excludes.front(), (Events::ExcludeEventConfiguration{true, true, false}));
    EXPECT_TRUE(controller->HasUnreadMessages());

    controller->SetMessages({});
    EXPECT_EQ(Headers(), (std::vector<std::string>{"first", "fourth"})) << "an empty list never clears the box";
    // The returned vector is a copy, but its pointers share the controller's messages, so setting
    // the flag here changes what HasUnreadMessages sees.
    for (const auto& message : controller->MailboxMessages()) message->Consumed = true;
    EXPECT_FALSE(controller->HasUnreadMessages());
}

TEST_F(MailboxTest, SendersAndAttachmentsReadFromTheirJsonAndBrokenOnesNeverEscape) {
    const std::string clanId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    struct Case {
        std::optional<Server::Sender> sender;
        MailboxSender expected;
    };
    // The cases separate two fallbacks. A known type with text that does not read, or no sender at
    // all, gives an empty signature; type 3, which has no case in the switch, gives the monostate.
    // The text "not a guid" is valid JSON and fails only when the clan id is read from it.
    const std::vector<Case> cases = {
        {MailboxTestsSender(0, R"({"Text":"The team"})"), SignatureSender{"The team"}},
        {MailboxTestsSender(1, R"({"DisplayName":"Ann","PlayerId":"p7"})"), PlayerSender{"Ann", "p7"}},
        {MailboxTestsSender(2, R"({"ClanId":")" + clanId + R"(","DisplayName":"Reds"})"),
         ClanSender{Runtime::Guid::Parse(clanId), "Reds"}},
        {MailboxTestsSender(1, R"({"DisplayName":)"), SignatureSender{}},
        {MailboxTestsSender(2, R"({"ClanId":"not a guid"})"), SignatureSender{}},
        {MailboxTestsSender(0, "null"), SignatureSender{}},
        {MailboxTestsSender(3, "{}"), std::monostate{}},
        {std::nullopt, SignatureSender{}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        MailboxMessage message;
        // These messages have no attachments, so no reward can fail and the conversion must
        // succeed whatever the sender holds.
        ASSERT_TRUE(MailboxExtensions::TryConvertToClientModel(MailboxTestsMessage("m", {}, cases[i].sender), message,
                                                               *converter));
        // Comparing the index tells an empty signature from the monostate. If it differs, the
        // std::get calls below throw and fail the test as well.
        EXPECT_EQ(message.Sender.index(), cases[i].expected.index()) << i;
        if (const auto* signature = std::get_if<SignatureSender>(&cases[i].expected)) {
            EXPECT_EQ(std::get<SignatureSender>(message.Sender).Text, signature->Text) << i;
        }
        if (const auto* player = std::get_if<PlayerSender>(&cases[i].expected)) {
            EXPECT_EQ(std::get<PlayerSender>(message.Sender).DisplayName, player->DisplayName);
            EXPECT_EQ(std::get<PlayerSender>(message.Sender).PlayerId, player->PlayerId);
        }
        if (const auto* clan = std::get_if<ClanSender>(&cases[i].expected)) {
            EXPECT_EQ(std::get<ClanSender>(message.Sender).ClanId, clan->ClanId);
            EXPECT_EQ(std::get<ClanSender>(message.Sender).DisplayName, clan->DisplayName);
        }
    }

    MailboxMessage message;
    // A go-to without its ActionData, a go-to with cut-off JSON, a picture and an attachment of
    // the unknown type 9: the first and third are expected to be kept.
    Server::Message msg = MailboxTestsMessage(
        "links", {MailboxTestsAttachment(Server::AttachmentType::GoToAction, R"({"Action":5,"ActionName":"Go"})"),
                  MailboxTestsAttachment(Server::AttachmentType::GoToAction, "[1,2"),
                  MailboxTestsAttachment(Server::AttachmentType::Image, R"({"Url":"https://cdn.test/a.png"})"),
                  MailboxTestsAttachment(static_cast<Server::AttachmentType>(9), "{}")});
    // Set to true because a new MailboxMessage starts with false, so a forgotten copy of the flag
    // would otherwise go unnoticed.
    msg.Consumed = true;
    ASSERT_TRUE(MailboxExtensions::TryConvertToClientModel(msg, message, *converter));
    EXPECT_EQ(message.Id, msg.Id());
    EXPECT_EQ(message.Header, "links");
    EXPECT_EQ(message.Body, "body");
    EXPECT_EQ(message.RecipientPlayerId, "p1");
    EXPECT_EQ(message.CreatedAt, msg.CreatedAt);
    EXPECT_EQ(message.ExpiresAt, msg.ExpiresAt);
    EXPECT_TRUE(message.Consumed);
    // Skipped attachments leave no gap: the picture was third in the server's list and is found at
    // index 1. The assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(message.Attachments.size(), 2u) << "the broken go-to and the unknown type are skipped";
    const auto& link = std::get<GoToActionAttachment>(message.Attachments[0]);
    // The action travels as its number, so the 5 in the JSON must come back as this value.
    EXPECT_EQ(link.Action, GameServer::Common::Models::Configs::NotificationAction::OpenShop);
    EXPECT_EQ(link.ActionName, "Go");
    EXPECT_EQ(std::get<ImageUrlAttachment>(message.Attachments[1]).Url, "https://cdn.test/a.png");
}

// Converts a record to a client message, back to a record and once more to a message, so a field
// lost in either direction shows up at the end.
TEST_F(MailboxTest, ToMessageGivesBackTheServerRecordToConsume) {
    const Server::Message original = MailboxTestsMessage(
        "gift",
        {MailboxTestsReward(5),
         MailboxTestsAttachment(Server::AttachmentType::GoToAction, R"({"Action":5,"ActionName":"","ActionData":"x"})"),
         MailboxTestsAttachment(Server::AttachmentType::Image, R"({"Url":"https://cdn.test/a.png"})")},
        MailboxTestsSender(1, R"({"DisplayName":"Ann","PlayerId":"p7"})"));
    MailboxMessage message;
    ASSERT_TRUE(MailboxExtensions::TryConvertToClientModel(original, message, *converter));
    // Adds the kind of attachment that a finished download leaves in a message. The message now
    // holds four attachments, of which three must come back.
    message.Attachments.emplace_back(Texture2DAttachment{});

    const Server::Message back = MailboxExtensions::ToMessage(message);
    EXPECT_EQ(back.RecipientPlayerId, original.RecipientPlayerId);
    // ToMessage sets no id, so this holds only if the fields that Id() depends on were copied
    // unchanged.
    EXPECT_EQ(back.Id(), original.Id());
    EXPECT_FALSE(back.RewardsProcessed);
    ASSERT_TRUE(back.Details.has_value());
    EXPECT_EQ(back.Details->Header, "gift");
    ASSERT_TRUE(back.Details->Sender.has_value());
    EXPECT_EQ(back.Details->Sender->Type, Server::SenderType::Player);
    ASSERT_EQ(back.Details->Attachments.size(), 3u) << "the downloaded picture stays behind";
    // Each attachment reads back as the record it was made from.
    MailboxMessage again;
    ASSERT_TRUE(MailboxExtensions::TryConvertToClientModel(back, again, *converter));
    EXPECT_EQ(std::get<PlayerSender>(again.Sender).PlayerId, "p7");
    // ServerReward is the record read from the JSON, not the converter's dictionary, so the 5
    // shows that the original reward survived both trips.
    EXPECT_EQ(std::get<RewardAttachment>(again.Attachments[0]).ServerReward->Quantity, 5);
    EXPECT_EQ(std::get<GoToActionAttachment>(again.Attachments[1]).ActionData, "x");
    EXPECT_EQ(std::get<ImageUrlAttachment>(again.Attachments[2]).Url, "https://cdn.test/a.png");
}

TEST_F(MailboxTest, TheGroupsComeFromTheTuningDataJoinedWithCommas) {
    // The tuning data holds no groups yet, which must give an empty string rather than a stray
    // comma.
    controller->Initialize();
    EXPECT_EQ(controller->CombinedGroupIdentifiers(), "");
    tweakData->value.MailboxSegmentationGroups = {"a", "b"};
    // A second Initialize reads the tuning data again; the groups are not fixed by the first one.
    controller->Initialize();
    EXPECT_EQ(controller->CombinedGroupIdentifiers(), "a,b");
    EXPECT_EQ(controller->SegmentGroups(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(MailboxTest, RefreshStoresASuccessAndTurnsAFailureIntoAnEmptySuccessThatIsLogged) {
    // The groups are set directly here, without Initialize, and must arrive in the request exactly
    // as given.
    controller->SetGroupIdentifiers({"vip"});
    service->answer.Response.Messages = {MailboxTestsMessage("first")};
    Runtime::Task<Online::HttpResponse<Http::GetMessagesResponse>> refreshed = controller->Refresh();
    ASSERT_TRUE(refreshed.IsCompletedSuccessfully());
    EXPECT_EQ(refreshed.Result().Response.Messages.size(), 1u);
    EXPECT_EQ(Headers(), std::vector<std::string>{"first"});
    // The comparison covers the whole list of requests, so it also proves that one Refresh posts
    // only once.
    EXPECT_EQ(service->requests, (std::vector<std::vector<std::string>>{{"vip"}}));

    // The next answer carries both a message and an error. The error must win: "other" may reach
    // neither the box nor the returned response.
    service->answer.Response.Messages = {MailboxTestsMessage("other")};
    Online::DetailedErrorResponse error;
    error.message = "gateway down";
    service->answer.Error = error;
    Runtime::Task<Online::HttpResponse<Http::GetMessagesResponse>> failed = controller->Refresh();
    ASSERT_TRUE(failed.IsCompletedSuccessfully());
    // The caller sees a success with no messages, so the failure can be noticed only through the
    // log checked below.
    EXPECT_TRUE(failed.Result().IsSuccessful());
    EXPECT_TRUE(failed.Result().Response.Messages.empty());
    // The empty result must not clear the box, which still holds the message of the first refresh.
    EXPECT_EQ(Headers(), std::vector<std::string>{"first"});
    ASSERT_FALSE(logger->Lines().empty());
    EXPECT_NE(logger->Lines().back().find("gateway down"), std::string::npos);
}

TEST_F(MailboxTest, ConsumeSendsTheServerRecordAndAFailureFaultsTheTask) {
    controller->SetMessages({MailboxTestsMessage("first", {MailboxTestsReward(5)})});
    std::shared_ptr<MailboxMessage> message = controller->MailboxMessages().front();
    // The fake client finishes without suspending, so the task is already complete when the call
    // returns and no loop run is needed.
    EXPECT_TRUE(controller->ConsumeMessageAsync(message).IsCompletedSuccessfully());
    ASSERT_EQ(client->consumed.size(), 1u);
    ASSERT_TRUE(client->consumed[0].Message.has_value());
    EXPECT_EQ(client->consumed[0].Message->Id(), message->Id);
    EXPECT_FALSE(message->Consumed) << "marking it is the screens' work";

    // From here the client refuses. The same message can be sent again because the first consume
    // left its Consumed flag unset.
    client->fail = true;
    Runtime::Task<void> refused = controller->ConsumeMessageAsync(message);
    ASSERT_TRUE(refused.IsFaulted());
    // The task stores the exception as a pointer, so it has to be rethrown before its type can be
    // checked.
    EXPECT_THROW(std::rethrow_exception(refused.Exception()), std::exception);
}

TEST_F(MailboxTest, APictureAddressThatIsNotHttpsNeverReachesTheImageCache) {
    // The second address is an https one, so this also shows that a refused first picture does not
    // make the download move on to the next.
    controller->SetMessages({MailboxTestsMessage(
        "pictures", {MailboxTestsAttachment(Server::AttachmentType::Image, R"({"Url":"http://cdn.test/a.png"})"),
                     MailboxTestsAttachment(Server::AttachmentType::Image, R"({"Url":"https://cdn.test/b.png"})")})});
    // The test steps the routine by hand. A false from the first MoveNext means that it ended
    // without waiting for a download.
    Engine::Routine downloads = controller->DownloadImageAttachments();
    EXPECT_FALSE(downloads.MoveNext()) << "only the first picture counts, and it is refused";
    // Both addresses stay and no texture has joined them, which would have made the count 3.
    EXPECT_EQ(controller->MailboxMessages().front()->Attachments.size(), 2u);
    ASSERT_FALSE(logger->Lines().empty());
    EXPECT_NE(logger->Lines().back().find("http://cdn.test/a.png"), std::string::npos);
}

TEST_F(MailboxTest, APlainHttpAddressReachesTheImageCacheOnlyWhenItsHostIsTheLoopbackOne) {
    struct Case {
        std::string url;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080/a.png", false},       {"http://localhost/a.png", false},
        {"http://127.0.0.1:80@cdn.test/a.png", true}, {"http://localhost:1@cdn.test/a.png", true},
        {"http://localhost.cdn.test/a.png", true},    {"ftp://cdn.test/a.png", true},
    };
    for (const Case& c : cases) {
        // Without this, the refusal logged for an earlier address would still be in the log during
        // the next case.
        logger->Clear();
        controller->SetMessages({MailboxTestsMessage(
            "picture", {MailboxTestsAttachment(Server::AttachmentType::Image, R"({"Url":")" + c.url + R"("})")})});
        Engine::Routine downloads = controller->DownloadImageAttachments();
        // One step is enough for a refusal to be logged. What an accepted download does afterwards
        // is not checked here, so the result is ignored.
        downloads.MoveNext();
        // Looks for the address itself in the last line, so a log line about something else does
        // not count as a refusal.
        const bool logged = !logger->Lines().empty() && logger->Lines().back().find(c.url) != std::string::npos;
        EXPECT_EQ(logged, c.refused) << c.url;
    }
}

// Builds readable addresses that name the kind of URL asked for, so a request sent to the chat or
// storage side instead of the game would show in the text.
class MailboxTestsUrls final : public Configuration::IRestUrlConfiguration {
public:
    std::string CreateGameUrl(const std::vector<std::string>& parts) const override { return Join("game", parts); }
    std::string CreateChatUrl(const std::vector<std::string>& parts) const override { return Join("chat", parts); }
    std::string CreatePrivateGameUrl(const std::vector<std::string>& parts) const override {
        return Join("private", parts);
    }
    std::string CreateStorageGatewayUrl(const std::vector<std::string>& parts) const override {
        return Join("storage", parts);
    }

private:
    // Puts a bar before each part, which keeps the borders between parts visible: the single part
    // "1/mailbox/messages" gives "game|1/mailbox/messages", while two parts would give a second
    // bar.
    static std::string Join(std::string base, const std::vector<std::string>& parts) {
        for (const auto& part : parts) base += "|" + part;
        return base;
    }
};

// Keeps the requests and never calls their sink, so no response arrives and the tests can look
// only at what was sent.
class MailboxTestsHttp final : public Online::IHttpService {
public:
    void AddHttpListener(std::shared_ptr<Online::IHttpServiceListener>) override {}
    void RemoveHttpListener(const std::shared_ptr<Online::IHttpServiceListener>&) override {}
    void Send(Online::RestRequest request, std::shared_ptr<Online::IWebResponseSink>) override {
        sent.push_back(std::move(request));
    }
    std::vector<Online::RestRequest> sent;
};

// The returned tasks are ignored: both requests must have been handed to the HTTP service by the
// time the calls return.
TEST(MailboxServiceTest, PostsTheMessagesQuietlyAndTheConsumeWithDefaultFlags) {
    auto http = std::make_shared<MailboxTestsHttp>();
    MailboxService service(std::make_shared<MailboxTestsUrls>(), http, nullptr);
    Http::GetMessagesRequest request;
    request.SegmentGroups = {"a"};
    service.GetMessages(request);
    service.ConsumeMessage({});
    ASSERT_EQ(http->sent.size(), 2u);
    EXPECT_EQ(http->sent[0].Url, "game|1/mailbox/messages");
    EXPECT_EQ(http->sent[0].Method, "POST");
    // Both ignore flags together make 3, while the default flags of the consume below are 0.
    EXPECT_EQ(static_cast<int32_t>(http->sent[0].Flags), 3);
    // The body is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(http->sent[0].Body.has_value());
    // Compares the complete body text, so an extra field or a changed key name in the request
    // would fail here.
    EXPECT_EQ(std::string(http->sent[0].Body->begin(), http->sent[0].Body->end()), R"({"SegmentGroups":["a"]})");
    EXPECT_EQ(http->sent[1].Url, "game|1/mailbox/consume");
    EXPECT_EQ(static_cast<int32_t>(http->sent[1].Flags), 0);
}

}  // namespace
}  // namespace Brask::Tezra::Mailbox
