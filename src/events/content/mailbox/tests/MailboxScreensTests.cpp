/*
 * Checks the mailbox from stored messages to granted rewards, with fakes in place of the server,
 * the reward system, the popup area and scene changes. MailboxScreensFixture wires the real reward
 * handler, go-to handler and message view to those fakes; the popup, reward and go-to tests then
 * show messages, click, and read what the fakes recorded. The fakes answer with finished tasks, so
 * a click has run to its end when it returns, unless a test gives the controller a pending source.
 * Diagnostics gathered in the fixture tell which kind of consume happened and in what order. The
 * last test drives the button flow with its own lambdas.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/compliance/FeatureAccess.h"
#include "backend/compliance/Mailbox.h"
#include "engine/Application.h"
#include "events/content/mailbox/MailboxBodyText.h"
#include "events/content/mailbox/GUIMailboxButton.h"
#include "events/content/mailbox/MailboxScreens.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "player/storage/HashedFileFormats.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::Mailbox {
namespace {

namespace MailboxScreensTestsModel = ::Brask::Tezra::Mailbox;
using MailboxScreensTestsAction = GameServer::Common::Models::Configs::NotificationAction;
using Currency::ScreenTesting::RecordingRewardFactory;
using Currency::ScreenTesting::RecordingRewardSystem;

// Plays the server side: it hands out the messages a test stored and keeps a log of consume
// requests.
class MailboxScreensTestsController final : public MailboxScreensTestsModel::IMailboxMessagesController {
public:
    bool HasUnreadMessages() override { return false; }
    // The message objects themselves are shared, so a test sees Consumed change through the
    // pointer it kept.
    std::vector<MailboxMessagePtr> MailboxMessages() override { return messages; }
    std::string CombinedGroupIdentifiers() override { return "vip"; }
    // Records the message before choosing an outcome, so a failing call counts in consumed too. A
    // pending source takes precedence over fail, and a failure comes back as a faulted task
    // instead of being thrown from the call.
    Runtime::Task<void> ConsumeMessageAsync(MailboxMessagePtr message) override {
        consumed.push_back(message);
        if (pending) return pending->Task();
        if (fail) return Runtime::FromException(std::make_exception_ptr(std::runtime_error("offline")));
        return Runtime::CompletedTask();
    }

    std::vector<MailboxMessagePtr> messages;
    std::vector<MailboxMessagePtr> consumed;
    bool fail = false;
    // Null means an immediate answer. When set, the claim stays open until the test calls
    // SetResult, which leaves room to change things while the server is still answering.
    std::shared_ptr<Runtime::TaskCompletionSource<void>> pending;
};

class MailboxScreensTestsArea final : public IMailboxRewardArea {
public:
    // Returns the position of the new container, counted from 0, which is the number TintClaimed
    // is later expected to receive. Two rewards give 0 and 1.
    size_t AddRewardContainer(const Rewards::RewardPtr&, Rewards::RewardContainerType type) override {
        types.push_back(type);
        return types.size() - 1;
    }
    void TintClaimed(size_t container) override { tinted.push_back(container); }
    // Empties both lists, so positions start at 0 again for the next message. The connecting
    // counters are left alone and count over the whole test.
    void ClearRewardContainers() override {
        types.clear();
        tinted.clear();
    }
    Runtime::Task<void> ShowConnecting() override {
        ++connectingShown;
        return showCancelled ? Cancelled() : Runtime::CompletedTask();
    }
    Runtime::Task<void> CloseConnecting() override {
        ++connectingClosed;
        return closeCancelled ? Cancelled() : Runtime::CompletedTask();
    }
    // What a wait on a popup that was destroyed gives.
    static Runtime::Task<void> Cancelled() {
        Runtime::TaskCompletionSource<void> source;
        source.SetCanceled();
        return source.Task();
    }

    // Each flag cancels one of the two waits. The matching counter goes up either way, so a
    // cancelled popup still counts as requested.
    bool showCancelled = false;
    bool closeCancelled = false;

    std::vector<Rewards::RewardContainerType> types;
    std::vector<size_t> tinted;
    int connectingShown = 0;
    int connectingClosed = 0;
};

// Flattens each call into one string, so a single comparison covers key, duration, bird and side.
// std::to_string prints six decimals: 2 seconds become "2.000000".
class MailboxScreensTestsAdvisor final : public StartScreen::IAdvisoryBirdPresenter {
public:
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& bird,
              std::optional<Engine::Vector3>) override {
        shown.push_back(key + "|" + std::to_string(seconds) + "|" + bird +
                        (side == StartScreen::AdvisorSide::Right ? "|right" : "|left"));
    }
    // Not recorded, so a caller that used this variant instead of Show would leave the shown list
    // empty.
    void ShowLocalized(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }

    std::vector<std::string> shown;
};

// Grants just the features listed in allowed. The set starts empty, so by default every feature is
// refused.
class MailboxScreensTestsFeatures final : public Backend::Compliance::IFeatureAccessController {
public:
    bool HasAccess(const std::string& feature) override { return allowed.contains(feature); }
    bool IsFeatureActive() override { return true; }
    std::set<std::string> allowed;
};

// Replaces the scene change: the mailbox counts as closed at once and the follow-up runs inside
// the call, so tests can check its effects without waiting.
class MailboxScreensTestsRunner final : public IMailboxGotoRunner {
public:
    void CloseMailboxThen(std::function<void()> onExited) override {
        ++closed;
        onExited();
    }
    // Whoever receives the operation has to finish it. Without the MarkAsFinished call here, a
    // forwarded go-to would leave its operation open.
    void RespondToServerNotification(std::shared_ptr<UI::AsyncOperation> operation, MailboxScreensTestsAction action,
                                     std::string data) override {
        responded.push_back({action, data});
        operation->MarkAsFinished();
    }

    int closed = 0;
    std::vector<std::pair<MailboxScreensTestsAction, std::string>> responded;
};

// Builds raw reward data as a boxed type name and amount under the two keys set here. Tests that
// care about the kind alone take the default amount of 1.
Rewards::RewardData MailboxScreensTestsReward(const std::string& type, int32_t amount = 1) {
    Rewards::RewardData data;
    data.insert_or_assign("RewardType", Rewards::Box(type));
    data.insert_or_assign("Amount", Rewards::Box(amount));
    return data;
}

// Builds a message whose age depends on the day alone, since the rest of the timestamp is fixed. A
// higher day is newer, and an equal day is a tie.
MailboxMessagePtr MailboxScreensTestsMessage(
    std::string header, int day, bool consumed,
    std::vector<MailboxScreensTestsModel::MailboxAttachment> attachments = {}) {
    auto message = std::make_shared<MailboxScreensTestsModel::MailboxMessage>();
    // The id copies the header before the next line moves the string away; in the opposite order
    // the id would be taken from a moved-from string.
    message->Id = header;
    message->Header = std::move(header);
    message->Body = "body";
    message->CreatedAt = Runtime::DateTime(2026, 5, day, 12, 0, 0);
    message->Consumed = consumed;
    message->Attachments = std::move(attachments);
    return message;
}

// Holds one full set of fakes and the real handlers built on them. The diagnostics lambda captures
// this, so the fixture has to stay where it was constructed while the handlers are in use.
struct MailboxScreensFixture {
    MailboxScreensFixture() {
        // The fakes already exist here, because member initialisers run before the constructor
        // body. The services are filled first, then the handlers, and the view comes last since it
        // takes both; an earlier position would pass null pointers.
        services.Controller = controller;
        services.SendDiagnostics = [this](const ::GenericDiagnosticsEventArgs& e) { sent.push_back(e); };
        // Wraps the key in angle brackets, so an expected "<text>" shows that a text went through
        // localization and with which key.
        services.Localize = [](const std::string& key) { return "<" + key + ">"; };
        rewards = std::make_shared<MailboxRewardHandler>(services, factory, system, area,
                                                         MailboxRewardHandler::Layout{1.0f, 2, 300.0f, 200.0f});
        access = std::make_shared<Backend::Compliance::MailBoxAccessController>(features);
        gotoHandler = std::make_shared<MailboxGotoHandler>(services, access, advisor, runner);
        view = std::make_shared<MailboxMessageView>(services, rewards, gotoHandler);
        // The list of opened URLs is static and shared by the whole process. It is cleared here
        // and again in the destructor, so no test sees links from another.
        Engine::Application::ClearOpenedURLs();
    }
    ~MailboxScreensFixture() { Engine::Application::ClearOpenedURLs(); }

    // Lists the kind of each consume event in the order sent. An event without Arg4 appears as
    // "?", so it breaks a comparison instead of disappearing.
    std::vector<std::string> ConsumeKinds() const {
        std::vector<std::string> kinds;
        for (const auto& e : sent)
            if (e.EventType == "mailbox_consume_msg") kinds.push_back(e.Arg4.value_or("?"));
        return kinds;
    }

    std::shared_ptr<MailboxScreensTestsController> controller = std::make_shared<MailboxScreensTestsController>();
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> factory = RecordingRewardFactory();
    std::shared_ptr<RecordingRewardSystem> system = std::make_shared<RecordingRewardSystem>();
    std::shared_ptr<MailboxScreensTestsArea> area = std::make_shared<MailboxScreensTestsArea>();
    std::shared_ptr<MailboxScreensTestsAdvisor> advisor = std::make_shared<MailboxScreensTestsAdvisor>();
    std::shared_ptr<MailboxScreensTestsFeatures> features = std::make_shared<MailboxScreensTestsFeatures>();
    std::shared_ptr<MailboxScreensTestsRunner> runner = std::make_shared<MailboxScreensTestsRunner>();
    // Declared before the services and handlers, and therefore destroyed after them, so the lambda
    // that appends to it has a live target until they are gone.
    std::vector<::GenericDiagnosticsEventArgs> sent;
    MailboxScreenServices services;
    std::shared_ptr<MailboxRewardHandler> rewards;
    std::shared_ptr<Backend::Compliance::MailBoxAccessController> access;
    std::shared_ptr<MailboxGotoHandler> gotoHandler;
    std::shared_ptr<MailboxMessageView> view;
};

TEST(MailboxBodyTextTest, MarkedKeysAreLookedUpAndEverythingElseStays) {
    // Key F gives a text with format placeholders, to prove that a looked-up text is inserted as
    // it is and not formatted again.
    const auto localize = [](const std::string& key) { return key == "F" ? std::string("{0} %s") : "<" + key + ">"; };
    // Markers work in pairs on one line. In the first case K1 and K2 are replaced while the fifth
    // marker has no partner and stays. With a line break after K1 the first marker stays as text,
    // and the search goes on with the pair around K2. Two adjacent markers enclose an empty key,
    // which is still looked up and gives "<>".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a [loca]K1[loca] b [loca]K2[loca] [loca]", "a <K1> b <K2> [loca]"},
        {"[loca]K1[loca][loca]K2[loca]", "<K1><K2>"},
        {"[loca]", "[loca]"},
        {"[loca][loca]", "<>"},
        {"[loca]K1\n[loca]K2[loca]", "[loca]K1\n<K2>"},
        {"[loca]a\nb[loca]", "[loca]a\nb[loca]"},
        {"x [loca]F[loca] y", "x {0} %s y"},
        {"[loc]K[loca] plain", "[loc]K[loca] plain"},
        {"", ""},
    };
    for (const auto& [body, shown] : cases) EXPECT_EQ(LocalizeMarkedKeys(body, localize), shown) << body;
}

// Read state outweighs age: the unread message of day 2 comes before the read one of day 9. The
// two unread messages of day 8 keep their input order, which calls for a stable sort.
TEST(MailboxMessageListTest, UnreadFirstThenNewestAndTiesKeepTheirOrder) {
    MailboxMessageList list;
    list.Init({MailboxScreensTestsMessage("readOld", 1, true), MailboxScreensTestsMessage("unreadOld", 2, false),
               MailboxScreensTestsMessage("readNew", 9, true), MailboxScreensTestsMessage("unreadNewA", 8, false),
               MailboxScreensTestsMessage("unreadNewB", 8, false)});
    std::vector<std::string> order;
    for (const auto& message : list.Entries()) order.push_back(message->Header);
    EXPECT_EQ(order, (std::vector<std::string>{"unreadNewA", "unreadNewB", "unreadOld", "readNew", "readOld"}));
    EXPECT_EQ(list.ColourOf(0), MailboxEntryColour::Unread);
    EXPECT_EQ(list.ColourOf(3), MailboxEntryColour::Read);
    // Filling the list selects nothing by itself. Five entries have the indexes 0 to 4, so
    // ShowMessage(5) is out of range and is expected to be ignored.
    EXPECT_FALSE(list.Selected());
    list.ShowMessage(5);
    EXPECT_FALSE(list.Selected());
}

// The empty case must send no view or consume diagnostics either, since there is no message to
// report.
TEST(MailboxPopupTest, AnEmptyMailboxShowsTheNoMessagesStateAndSelectsNothing) {
    MailboxScreensFixture f;
    MailboxPopupModel popup(f.controller, f.view);
    EXPECT_TRUE(popup.ShowsNoMessages());
    EXPECT_FALSE(popup.List().Selected());
    EXPECT_TRUE(f.sent.empty());
}

TEST(MailboxPopupTest, ATextMessageIsConsumedOnceWhenShownAndItsEntryTurnsRead) {
    MailboxScreensFixture f;
    auto text = MailboxScreensTestsMessage("text", 3, false);
    text->Sender = MailboxScreensTestsModel::SignatureSender{"Team"};
    auto older = MailboxScreensTestsMessage("older", 1, false);
    // Stored oldest first on purpose: the list has to sort them, which puts the day 3 message at
    // index 0 and the day 1 message at index 1.
    f.controller->messages = {older, text};
    MailboxPopupModel popup(f.controller, f.view);

    EXPECT_FALSE(popup.ShowsNoMessages());
    // Building the popup already shows the first entry. Index 0 is a real selection, unlike the
    // empty result in an empty mailbox.
    ASSERT_EQ(popup.List().Selected(), 0u);
    EXPECT_EQ(f.view->HeaderText(), "<text>");
    EXPECT_EQ(f.view->SenderText(), "<Team>");
    EXPECT_TRUE(text->Consumed);
    EXPECT_EQ(f.controller->consumed, std::vector<MailboxMessagePtr>{text});
    EXPECT_EQ(f.ConsumeKinds(), std::vector<std::string>{"Text"});
    EXPECT_FALSE(f.rewards->BackdropVisible());
    EXPECT_FALSE(f.gotoHandler->ButtonVisible());

    // Index 1 is still the older message although index 0 has turned read by now. Entries are not
    // sorted again while the popup is open, so indexes stay valid.
    popup.List().ShowMessage(1);
    EXPECT_EQ(popup.List().ColourOf(0), MailboxEntryColour::Read);
    popup.List().ShowMessage(0);
    EXPECT_EQ(f.controller->consumed.size(), 2u);  // the older one, shown once
    EXPECT_EQ(f.ConsumeKinds(), (std::vector<std::string>{"Text", "Text"}));
    std::vector<std::string> viewed;
    for (const auto& e : f.sent)
        if (e.EventType == "mailbox_view_msg") viewed.push_back(e.Arg0.value_or("") + "|" + e.Arg2.value_or(""));
    // The view event carries the read state from before the consume: the first showing of each
    // message reports False although it is consumed right after, and the second showing of "text"
    // reports True.
    EXPECT_EQ(viewed, (std::vector<std::string>{"text|False", "older|False", "text|True"}));
}

TEST(MailboxRewardsTest, ContainersByRewardKindAndTheBackdropStretchesPerExtraRow) {
    struct Case {
        std::vector<std::string> types;
        int32_t maxPerLine;
        float scale;
    };
    // Three rewards at two per line need two rows, and the one extra row gives 1.0 + 1.3 = 2.3.
    // Five rewards need three rows: 1.0 + 2 * 1.3 = 3.6. Two rewards fit in one row and leave the
    // scale at 1.0. A limit of 0 per line must also give 1.0 instead of dividing by it.
    const std::vector<Case> cases = {
        {{"Costume", "CostumeEvolution", "HardCurrency"}, 2, 2.3f},
        {{"HardCurrency", "Feathers"}, 2, 1.0f},
        {{"Feathers", "Feathers", "Feathers", "Feathers", "Feathers"}, 2, 3.6f},
        {{"Feathers", "Feathers", "Feathers"}, 0, 1.0f},
    };
    for (const Case& c : cases) {
        MailboxScreensFixture f;
        // A separate handler is needed because the one in the fixture has a fixed limit of two per
        // line. The fixture's own handler shows nothing here, so the area holds containers from
        // this one alone.
        MailboxRewardHandler handler(f.services, f.factory, f.system, f.area, {1.0f, c.maxPerLine, 300.0f, 200.0f});
        std::vector<Rewards::RewardData> rewards;
        for (const auto& type : c.types) rewards.push_back(MailboxScreensTestsReward(type));
        handler.ShowRewards(rewards, MailboxScreensTestsMessage("gift", 1, false));
        EXPECT_FLOAT_EQ(handler.BackdropHeightScale(), c.scale) << c.types.size() << " per " << c.maxPerLine;
        EXPECT_TRUE(handler.ClaimButtonVisible());
        EXPECT_FLOAT_EQ(handler.MessageHeight(), 300.0f);
        if (c.types.front() == "Costume") {
            using Type = Rewards::RewardContainerType;
            EXPECT_EQ(f.area->types,
                      (std::vector<Type>{Type::WithArt, Type::WithArt, Type::WithArtAndLowerHeaderNumberGreenColor}));
            // Pins the numeric values too, so inserting or reordering enumerators fails here even
            // when the names still match.
            EXPECT_EQ(static_cast<int>(f.area->types[0]), 7);
            EXPECT_EQ(static_cast<int>(f.area->types[2]), 24);
        }
    }
}

TEST(MailboxRewardsTest, AFailedClaimGrantsNothingAndKeepsTheButtonDisabledUntilShownAgain) {
    MailboxScreensFixture f;
    auto gift = MailboxScreensTestsMessage(
        "gift", 1, false,
        {MailboxScreensTestsModel::RewardAttachment{MailboxScreensTestsReward("HardCurrency", 50)},
         MailboxScreensTestsModel::RewardAttachment{MailboxScreensTestsReward("Feathers", 5)}});
    // Showing a message with unclaimed rewards must not consume it, unlike a text message; that is
    // left to the claim button.
    f.view->ShowMessage(gift);
    EXPECT_FALSE(gift->Consumed);
    EXPECT_TRUE(f.controller->consumed.empty());
    EXPECT_TRUE(f.ConsumeKinds().empty());

    f.controller->fail = true;
    auto operation = f.rewards->OnClaimButtonClicked();
    EXPECT_TRUE(operation->HasFinished());
    // One request was recorded although it failed. The grant, the Consumed flag and the
    // diagnostics all depend on the server's success, so none of them has happened.
    EXPECT_EQ(f.controller->consumed.size(), 1u);
    EXPECT_EQ(f.area->connectingShown, 1);
    EXPECT_EQ(f.area->connectingClosed, 1);
    EXPECT_TRUE(f.system->handouts.empty());
    EXPECT_FALSE(gift->Consumed);
    EXPECT_FALSE(f.rewards->ClaimButtonEnabled());
    EXPECT_TRUE(f.ConsumeKinds().empty());
    EXPECT_TRUE(f.rewards->OnClaimButtonClicked()->HasFinished());
    EXPECT_EQ(f.controller->consumed.size(), 1u) << "a disabled claim button claims nothing";

    // Showing the message again is what enables the button, so a player can retry after a failure
    // without a second request from repeated clicks.
    f.view->ShowMessage(gift);
    EXPECT_TRUE(f.rewards->ClaimButtonEnabled());
    f.controller->fail = false;
    f.rewards->OnClaimButtonClicked();
    ASSERT_EQ(f.system->handouts.size(), 1u);
    EXPECT_EQ(f.system->handouts[0].rewards.size(), 2u);
    EXPECT_EQ(f.system->handouts[0].source, Currency::ScreenTesting::FakeRewardSource::MailBox);
    EXPECT_EQ(f.system->handouts[0].renderQueue, -1);
    EXPECT_TRUE(f.system->handouts[0].registers);
    EXPECT_TRUE(gift->Consumed);
    EXPECT_FALSE(f.rewards->ClaimButtonEnabled());
    EXPECT_EQ(f.area->tinted, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(f.ConsumeKinds(), std::vector<std::string>{"Reward"});
    f.rewards->OnClaimButtonClicked();
    EXPECT_EQ(f.system->handouts.size(), 1u) << "claimed once";

    // Shown again once claimed: no claim button, the rewards tinted as claimed.
    f.view->ShowMessage(gift);
    EXPECT_FALSE(f.rewards->ClaimButtonVisible());
    // Still two entries, because the second showing cleared the area first. Otherwise the new
    // containers would be 2 and 3 and the list would read 0, 1, 2, 3.
    EXPECT_EQ(f.area->tinted, (std::vector<size_t>{0, 1}));
}

TEST(MailboxRewardsTest, WithoutARewardFactoryOrSystemTheMessageShowsAndNothingIsConsumed) {
    MailboxScreensFixture f;
    // Each pass leaves out exactly one of the two: first the factory, then the reward system.
    // Either gap has to stop the claim before the connecting popup and the server request.
    for (const bool withFactory : {false, true}) {
        MailboxRewardHandler handler(f.services, withFactory ? f.factory : nullptr, withFactory ? nullptr : f.system,
                                     f.area, MailboxRewardHandler::Layout{1.0f, 2, 300.0f, 200.0f});
        auto gift = MailboxScreensTestsMessage(
            "gift", 1, false, {MailboxScreensTestsModel::RewardAttachment{MailboxScreensTestsReward("Feathers", 5)}});
        handler.ShowRewards({MailboxScreensTestsReward("Feathers", 5)}, gift);
        EXPECT_TRUE(handler.ClaimButtonVisible());
        EXPECT_TRUE(handler.OnClaimButtonClicked()->HasFinished());
        EXPECT_TRUE(f.controller->consumed.empty()) << "consuming with nothing to grant would lose the rewards";
        EXPECT_EQ(f.area->connectingShown, 0);
        EXPECT_FALSE(gift->Consumed);
    }
}

TEST(MailboxRewardsTest, ARewardTheFactoryRefusesIsShownAsMissingAndNoClaimIsSent) {
    MailboxScreensFixture f;
    // Set before the message is shown, because the containers are built during the showing. The
    // refused reward gets no container, and the exception must not leave ShowMessage.
    f.factory->error = std::make_exception_ptr(std::runtime_error("factory failed"));
    auto gift = MailboxScreensTestsMessage(
        "gift", 1, false, {MailboxScreensTestsModel::RewardAttachment{MailboxScreensTestsReward("Feathers", 5)}});
    ASSERT_NO_THROW(f.view->ShowMessage(gift));
    EXPECT_TRUE(f.area->types.empty());
    EXPECT_TRUE(f.rewards->OnClaimButtonClicked()->HasFinished());
    EXPECT_TRUE(f.controller->consumed.empty()) << "the server would drop a reward this client cannot grant";
    EXPECT_FALSE(gift->Consumed);
}

TEST(MailboxRewardsTest, AClaimTheServerTookIsGrantedOnceAndFinishesWhateverFollows) {
    // The popup may go while the server answers, and a reward may fail to build again: the claim
    // still grants what it can, marks the message consumed and finishes its operation.
    for (const bool popupGoes : {true, false}) {
        SCOPED_TRACE(popupGoes ? "popup goes" : "factory fails after the consume");
        MailboxScreensFixture f;
        f.controller->pending = std::make_shared<Runtime::TaskCompletionSource<void>>();
        auto gift = MailboxScreensTestsMessage(
            "gift", 1, false,
            {MailboxScreensTestsModel::RewardAttachment{MailboxScreensTestsReward("HardCurrency", 50)}});
        // The test holds its own handler because the view keeps the fixture's one alive; resetting
        // this pointer gives up the test's reference while the request is open.
        auto handler = std::make_shared<MailboxRewardHandler>(f.services, f.factory, f.system, f.area,
                                                              MailboxRewardHandler::Layout{1.0f, 2, 300.0f, 200.0f});
        handler->ShowRewards({MailboxScreensTestsReward("HardCurrency", 50)}, gift);
        auto operation = handler->OnClaimButtonClicked();
        ASSERT_EQ(f.controller->consumed.size(), 1u);
        // Both changes come after the request was sent and before the answer, the window in which
        // the claim can no longer be withdrawn.
        if (popupGoes) handler.reset();
        else f.factory->error = std::make_exception_ptr(std::runtime_error("factory failed"));
        {
            // An error is expected just in the factory case, hence the optional. The block limits
            // the expectation to SetResult, during which the rest of the claim runs.
            std::optional<TestSupport::ExpectLoggedErrors> expected;
            if (!popupGoes) expected.emplace("could not be built");
            f.controller->pending->SetResult();
        }
        EXPECT_TRUE(operation->HasFinished());
        EXPECT_TRUE(gift->Consumed);
        ASSERT_EQ(f.system->handouts.size(), 1u);
        // The factory case still makes one handout, but with an empty list, because the single
        // reward could not be built a second time.
        EXPECT_EQ(f.system->handouts[0].rewards.size(), popupGoes ? 1u : 0u);
        EXPECT_EQ(f.ConsumeKinds(), std::vector<std::string>{"Reward"});
    }
}

TEST(MailboxRewardsTest, AConnectingPopupThatGoesLeavesNoClaimWaitingAndLosesNothing) {
    for (const bool goneBeforeItIsUp : {true, false}) {
        SCOPED_TRACE(goneBeforeItIsUp ? "gone before it is up" : "gone while it closes");
        MailboxScreensFixture f;
        // One wait is cancelled per pass: the one before the request or the one after it. A
        // cancelled wait must neither stop the request nor block the grant.
        f.area->showCancelled = goneBeforeItIsUp;
        f.area->closeCancelled = !goneBeforeItIsUp;
        auto gift = MailboxScreensTestsMessage(
            "gift", 1, false, {MailboxScreensTestsModel::RewardAttachment{MailboxScreensTestsReward("Feathers", 5)}});
        f.view->ShowMessage(gift);
        EXPECT_TRUE(f.rewards->OnClaimButtonClicked()->HasFinished());
        EXPECT_EQ(f.controller->consumed.size(), 1u);
        EXPECT_EQ(f.system->handouts.size(), 1u) << "a consume the server took is granted";
        EXPECT_TRUE(gift->Consumed);
    }
}

TEST(MailboxGotoTest, ARefusedGoToShowsTheAdvisorAndStaysInTheMailbox) {
    MailboxScreensFixture f;
    auto message = MailboxScreensTestsMessage(
        "arena", 1, true,
        {MailboxScreensTestsModel::GoToActionAttachment{MailboxScreensTestsAction::OpenArena, "", ""}});
    // No feature is allowed in the fixture, so OpenArena is refused. The empty label in the
    // attachment makes the button fall back to the default key.
    f.view->ShowMessage(message);
    EXPECT_TRUE(f.gotoHandler->ButtonVisible());
    EXPECT_EQ(f.gotoHandler->Label(), "<Daily-Quest-Go-Button>");

    // A refused click still finishes its operation and disables the button, but neither closes the
    // mailbox nor reports a consume. The next message shown enables the button again.
    auto operation = f.gotoHandler->OnGotoButtonClicked();
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(f.advisor->shown, std::vector<std::string>{"AgeGate-AdvisoryBird-Feature|2.000000|DarEzid|right"});
    EXPECT_EQ(f.runner->closed, 0);
    EXPECT_FALSE(f.gotoHandler->ButtonEnabled());
    EXPECT_TRUE(f.ConsumeKinds().empty());

    // An action this client does not know is refused the same way.
    f.view->ShowMessage(MailboxScreensTestsMessage(
        "odd", 1, true,
        {MailboxScreensTestsModel::GoToActionAttachment{static_cast<MailboxScreensTestsAction>(99), "Go", ""}}));
    EXPECT_TRUE(f.gotoHandler->ButtonEnabled());
    f.gotoHandler->OnGotoButtonClicked();
    EXPECT_EQ(f.advisor->shown.size(), 2u);
    EXPECT_EQ(f.runner->closed, 0);
}

TEST(MailboxGotoTest, AnAllowedGoToLeavesTheMailboxAndLinksOpenOnlyThroughTheEngine) {
    struct Case {
        MailboxScreensTestsAction action;
        std::string data;
        std::vector<std::string> opened;
        size_t responded;
    };
    // These actions pass although no feature is allowed. Each one closes the mailbox once, even
    // None and the file link, which is then not opened. A web link goes to the engine and not to
    // the runner, while OpenShop goes to the runner with its data emptied.
    const std::vector<Case> cases = {
        {MailboxScreensTestsAction::OpenUrl, "https://example.org/news", {"https://example.org/news"}, 0},
        {MailboxScreensTestsAction::OpenUrl, "file:///etc/passwd", {}, 0},
        {MailboxScreensTestsAction::OpenShop, "ignored", {}, 1},
        {MailboxScreensTestsAction::None, "", {}, 0},
    };
    for (const Case& c : cases) {
        MailboxScreensFixture f;
        auto message = MailboxScreensTestsMessage(
            "go", 1, false, {MailboxScreensTestsModel::GoToActionAttachment{c.action, "Go-Key", c.data}});
        f.view->ShowMessage(message);  // a text message: consumed as shown
        message->Consumed = false;     // as if the view's consume had not happened yet
        auto operation = f.gotoHandler->OnGotoButtonClicked();
        EXPECT_TRUE(operation->HasFinished()) << c.data;
        EXPECT_EQ(f.runner->closed, 1) << c.data;
        EXPECT_EQ(Engine::Application::OpenedURLs(), c.opened) << c.data;
        ASSERT_EQ(f.runner->responded.size(), c.responded) << c.data;
        if (c.responded) {
            EXPECT_EQ(f.runner->responded[0].second, "");  // data only for clan events and links
        }
        EXPECT_TRUE(message->Consumed) << "a go-to without rewards marks the message read";
        EXPECT_EQ(f.ConsumeKinds(), (std::vector<std::string>{"Text", "GoToAction"})) << c.data;
        EXPECT_EQ(f.gotoHandler->Label(), "<Go-Key>");
        EXPECT_TRUE(f.gotoHandler->LabelFitsText());
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::Mailbox

namespace Brask::Tezra::Mailbox {
namespace {

// Checks the order of the steps as well as their presence. Being offline ends the flow before the
// open event is sent; a failed login ends it after that event. The badge refresh follows the
// popup, and the operation finishes last on every path.
TEST(MailboxButtonTest, OpensThePopupOnlyOnlineAndLoggedInThenRefreshesTheBadge) {
    struct Case {
        bool offline;
        bool loggedIn;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {true, true, {"offline?", "finished"}},
        {false, false, {"offline?", "mailbox_open True vip", "login", "finished"}},
        {false, true, {"offline?", "mailbox_open True vip", "login", "popup", "badge", "finished"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> steps;
        // The fake lives in an unnamed namespace, whose members can still be reached through the
        // enclosing namespace within the same translation unit.
        auto controller = std::make_shared<Events::Mailbox::MailboxScreensTestsController>();
        MailboxButtonServices services;
        services.Controller = controller;
        services.TryBlockOffline = [&] {
            steps.push_back("offline?");
            return Runtime::FromResult(c.offline);
        };
        services.SendDiagnostics = [&](const ::GenericDiagnosticsEventArgs& e) {
            steps.push_back(e.EventType + " " + e.Arg0.value_or("") + " " + e.Arg1.value_or(""));
        };
        services.LogIn = [&](std::shared_ptr<UI::AsyncOperation>) {
            steps.push_back("login");
            return Runtime::FromResult(c.loggedIn);
        };
        services.ShowPopup = [&](std::shared_ptr<StartScreen::IStartScreenButtonProvider>) {
            steps.push_back("popup");
            return Runtime::CompletedTask();
        };
        auto operation = std::make_shared<UI::AsyncOperation>();
        operation->AddListener([&] { steps.push_back("finished"); });
        // The lambdas hold references to steps and c, so the flow has to end inside this
        // iteration; Wait makes sure of that.
        ShowMailboxAsync(services, nullptr, operation, true, [&] { steps.push_back("badge"); }).Wait();
        EXPECT_EQ(steps, c.steps) << c.offline << c.loggedIn;
        EXPECT_TRUE(operation->HasFinished());
    }
}

}  // namespace
}  // namespace Brask::Tezra::Mailbox
