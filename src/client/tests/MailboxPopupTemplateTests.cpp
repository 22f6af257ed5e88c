// The mailbox popup from its shipped template, opened through the mailbox popup flow and the real
// popup stack on a real UI core: entries unread first, the newest shown and a text message
// consumed once, an empty box in its no-messages state, a claim behind the connecting popup that
// grants nothing while the server refuses it and once when it takes it, and a go-to that closes
// the popup before the start screen's actions open the feature.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/compliance/Mailbox.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/mailbox/GUIMailboxPopup.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "game/orchestration/events/EventManager.h"
#include "player/storage/HashedFileFormats.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra {
namespace {

namespace MailboxPopupTemplateTestsModel = ::Brask::Tezra::Mailbox;
using MailboxPopupTemplateTestsPopup = ::Brask::Tezra::Events::Mailbox::GUIMailboxPopup;
using MailboxPopupTemplateTestsAction = GameServer::Common::Models::Configs::NotificationAction;

// Stands in for the mailbox backend. A test fills the list before the popup opens, and the popup
// reads the same shared message objects, so a test that keeps its pointer can look at Consumed
// afterwards. Requests to consume are recorded whether or not they succeed.
class MailboxPopupTemplateTestsController final : public MailboxPopupTemplateTestsModel::IMailboxMessagesController {
public:
    bool HasUnreadMessages() override { return false; }
    std::vector<std::shared_ptr<MailboxPopupTemplateTestsModel::MailboxMessage>> MailboxMessages() override {
        return messages;
    }
    std::string CombinedGroupIdentifiers() override { return "vip"; }
    Runtime::Task<void> ConsumeMessageAsync(
        std::shared_ptr<MailboxPopupTemplateTestsModel::MailboxMessage> message) override {
        // The id is recorded before the offline check, so a refused request counts too: one
        // refused claim and one accepted claim of "gift" leave {"gift", "gift"}.
        consumed.push_back(message->Id);
        // The refusal comes back as a failed task and not as a throw out of the call, so the
        // caller meets it only when it awaits the consume, as with a request that fails on its
        // way.
        if (offline) return Runtime::FromException(std::make_exception_ptr(std::runtime_error("offline")));
        return Runtime::CompletedTask();
    }

    std::vector<std::shared_ptr<MailboxPopupTemplateTestsModel::MailboxMessage>> messages;
    std::vector<std::string> consumed;
    // Read at each call, so a test can switch from refusing to accepting while the popup stays
    // open.
    bool offline = false;
};

// Stands in for the start screen's side of a go-to. It notes the action, its data and whether a
// popup was still on the stack at that very moment, then finishes the operation within the same
// call so that nothing is left waiting on it.
class MailboxPopupTemplateTestsActions final : public Events::Mailbox::IMailboxNotificationActions {
public:
    void RespondToServerNotification(std::shared_ptr<UI::AsyncOperation> operation,
                                     MailboxPopupTemplateTestsAction action,
                                     std::shared_ptr<StartScreen::IStartScreenButtonProvider>,
                                     std::string actionData) override {
        responded.push_back(action);
        data.push_back(actionData);
        // Taken during the call because the order is what matters: looking at the stack after the
        // test's frames could not tell a mailbox that closed first from one that closed later.
        // Without a stack the answer is false, so the fixture has to set the pointer.
        mailboxOpenWhenResponded = stack != nullptr && !stack->IsEmpty();
        operation->MarkAsFinished();
    }

    // Not owned. It points into the fixture's UI core and is set once that core is initialised.
    UI::IFullScreenPopupStack* stack = nullptr;
    std::vector<MailboxPopupTemplateTestsAction> responded;
    std::vector<std::string> data;
    // Starts as true so that a response that never arrives fails the test's check instead of
    // passing it.
    bool mailboxOpenWhenResponded = true;
};

// Builds an unattached message whose header follows from its id: "gift" gets "Header-gift", the
// key the localisation test puts in its table. The day is the only part of the date that varies,
// so a higher day means a newer message. Leaving out the body makes it empty.
std::shared_ptr<MailboxPopupTemplateTestsModel::MailboxMessage> MailboxPopupTemplateTestsMessage(
    std::string id, int32_t day, bool consumed, std::string body = {}) {
    auto message = std::make_shared<MailboxPopupTemplateTestsModel::MailboxMessage>();
    // The id is copied, not moved, because the next line still needs it for the header.
    message->Id = id;
    message->Header = "Header-" + id;
    message->Body = std::move(body);
    message->CreatedAt = Runtime::DateTime(2026, 12, day);
    message->Consumed = consumed;
    return message;
}

// Puts a real UI core and popup stack in the service locator next to fakes for the backend, the
// rewards and the start screen's actions. The services are global, so whatever the constructor or
// a test sets has to be cleared in the destructor, or the next test would find it.
class MailboxPopupTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    MailboxPopupTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // The coordinator is already in the service locator when the core initialises, while the
        // core itself is published only afterwards, so nobody can look up a core that is half set
        // up.
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<MailboxPopupTemplateTestsModel::IMailboxMessagesController>::SetService(controller);
        ::ServiceLocator<Rewards::IRewardFactory>::SetService(factory);
        ::ServiceLocator<Rewards::IRewardSystem>::SetService(system);
        // The stack is taken from the initialised core and is the same one Top() reads, so the
        // fake's note and the tests' checks speak of one stack.
        actions->stack = core->GetFullScreenPopupStack();
        ::ServiceLocator<Events::Mailbox::IMailboxNotificationActions>::SetService(actions);
        // Keeps each diagnostics event as its type and fourth argument joined by a colon, such as
        // "mailbox_consume_msg:Text". An event without that argument ends in the bare colon. The
        // returned key is what the destructor needs to take the handler out again.
        diagnostics =
            events->RegisterHandler<::GenericDiagnosticsEventArgs>([this](const ::GenericDiagnosticsEventArgs& e) {
                sent.push_back(e.EventType + ":" + e.Arg4.value_or(""));
            });
    }
    ~MailboxPopupTemplateTest() override {
        // The handler writes to this fixture's list through its captured pointer, so it has to go
        // while that list still exists.
        events->RemoveHandler<::GenericDiagnosticsEventArgs>(diagnostics);
        ::ServiceLocator<Events::Mailbox::IMailboxNotificationActions>::SetService(nullptr);
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
        ::ServiceLocator<Rewards::IRewardSystem>::SetService(nullptr);
        ::ServiceLocator<Rewards::IRewardFactory>::SetService(nullptr);
        ::ServiceLocator<MailboxPopupTemplateTestsModel::IMailboxMessagesController>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // The popup as the start screen's button opens it.
    Runtime::Task<void> Open() {
        // The returned task covers the popup's whole life and not just its opening, so a test
        // keeps it and checks after closing the popup that it has completed.
        auto flow = std::make_shared<Backend::Compliance::MailboxPopupFlow>(
            std::make_shared<Events::Mailbox::MailboxPopupStack>(), nullptr);
        Runtime::Task<void> shown = flow->Run();
        // The frames let the flow put the popup on the stack, so a caller can ask for Top()
        // straight away.
        Frames(3);
        return shown;
    }
    // Gives null for an empty stack and also when another kind of popup lies on top. While the
    // connecting popup covers the mailbox this is therefore null, and getting the old pointer back
    // shows that the cover has gone.
    MailboxPopupTemplateTestsPopup* Top() const {
        auto* stack = core->GetFullScreenPopupStack();
        return stack->IsEmpty() ? nullptr : dynamic_cast<MailboxPopupTemplateTestsPopup*>(stack->Peek());
    }
    static Engine::GameObject* Part(MailboxPopupTemplateTestsPopup& popup, const char* path) {
        Engine::Transform* found = popup.Transform()->Find(path);
        return found != nullptr ? found->GameObject() : nullptr;
    }
    // A path that isn't in the template counts as inactive, so only a true answer proves that the
    // object exists.
    static bool Active(MailboxPopupTemplateTestsPopup& popup, const char* path) {
        Engine::GameObject* part = Part(popup, path);
        return part != nullptr && part->ActiveSelf();
    }
    // The marker keeps a missing object or label apart from a label whose text is empty.
    static std::string Text(MailboxPopupTemplateTestsPopup& popup, const char* path) {
        Engine::GameObject* part = Part(popup, path);
        auto* label = part != nullptr ? part->GetComponent<Engine::Widgets::Label>() : nullptr;
        return label != nullptr ? label->Text() : "<no label>";
    }
    // An entry without a header label still takes its place in the result, so positions here match
    // the indexes used with Entries().
    static std::vector<std::string> EntryHeaders(MailboxPopupTemplateTestsPopup& popup) {
        std::vector<std::string> headers;
        for (const auto& entry : popup.Entries())
            headers.push_back(entry && entry->m_headerLabel ? entry->m_headerLabel->Text() : "<none>");
        return headers;
    }
    bool ConnectingOnTop() const {
        auto* stack = core->GetFullScreenPopupStack();
        return !stack->IsEmpty() && dynamic_cast<UI::GUIConnectingPopup*>(stack->Peek()) != nullptr;
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    // Members are built in the order they are declared and before the constructor's body, which is
    // why the body can already ask the core for its coordinator.
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<MailboxPopupTemplateTestsController> controller =
        std::make_shared<MailboxPopupTemplateTestsController>();
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> factory =
        Events::Currency::ScreenTesting::RecordingRewardFactory();
    std::shared_ptr<Events::Currency::ScreenTesting::RecordingRewardSystem> system =
        std::make_shared<Events::Currency::ScreenTesting::RecordingRewardSystem>();
    std::shared_ptr<MailboxPopupTemplateTestsActions> actions = std::make_shared<MailboxPopupTemplateTestsActions>();
    // Filled by the diagnostics handler in the order the events arrive; tests count exact strings
    // in it.
    std::vector<std::string> sent;
    GameStates::EventHandlerKey diagnostics{};
};

TEST_F(MailboxPopupTemplateTest, UnreadNewestComesFirstATextMessageIsConsumedOnceAndBackClosesThePopup) {
    // The list is handed over oldest first, the reverse of the order the popup must show. "old"
    // counts as read already, and the body of "news" carries one paired and one unpaired [loca]
    // tag.
    controller->messages = {MailboxPopupTemplateTestsMessage("old", 1, true),
                            MailboxPopupTemplateTestsMessage("news", 2, false, "a [loca]K1[loca] b [loca]"),
                            MailboxPopupTemplateTestsMessage("newest", 3, false, "hello")};
    Runtime::Task<void> shown = Open();
    MailboxPopupTemplateTestsPopup* popup = Top();
    ASSERT_NE(popup, nullptr) << "the flow shows the mailbox popup on the UI core's stack";
    EXPECT_TRUE(Active(*popup, "Messages"));
    EXPECT_FALSE(Active(*popup, "NoMessages"));
    EXPECT_EQ(EntryHeaders(*popup), (std::vector<std::string>{"Header-newest", "Header-news", "Header-old"}));
    EXPECT_EQ(Text(*popup, "Messages/Message/Content/Header"), "Header-newest");
    EXPECT_EQ(Text(*popup, "Messages/Message/Content/Body"), "hello");
    EXPECT_FALSE(Active(*popup, "Messages/Message/Claim")) << "no rewards, nothing to claim";
    EXPECT_FALSE(Active(*popup, "Messages/Message/GoTo"));
    // No click was needed for this: opening selects the first entry, and showing a text message is
    // what consumes it.
    EXPECT_EQ(controller->consumed, (std::vector<std::string>{"newest"}));

    popup->Entries()[1]->m_button->PerformClick();
    // The pair of tags around K1 is resolved, and with no localisation adapter set the key stands
    // for itself. The third tag has no partner and stays in the text as written.
    EXPECT_EQ(Text(*popup, "Messages/Message/Content/Body"), "a K1 b [loca]");
    popup->Entries()[2]->m_button->PerformClick();
    EXPECT_EQ(Text(*popup, "Messages/Message/Content/Header"), "Header-old") << "a read message is shown too";
    // Index 2 is "old". The selected colour wins although the message has been read.
    EXPECT_EQ(popup->Model()->List().ColourOf(2), Events::Mailbox::MailboxEntryColour::Selected);
    // Going back to "newest" shows it a second time and also takes the selection off the other
    // entries, so the colour check on index 1 sees "news" as read and unselected.
    popup->Entries()[0]->m_button->PerformClick();
    EXPECT_EQ(controller->consumed, (std::vector<std::string>{"newest", "news"})) << "shown again, not consumed again";
    // One event for "newest" and one for "news". Neither showing "old" nor returning to "newest"
    // adds another.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "mailbox_consume_msg:Text"), 2);
    EXPECT_EQ(popup->Model()->List().ColourOf(1), Events::Mailbox::MailboxEntryColour::Read);

    EXPECT_FALSE(shown.IsCompleted());
    popup->BackButton()->PerformClick();
    Frames(10);
    EXPECT_TRUE(core->GetFullScreenPopupStack()->IsEmpty());
    EXPECT_TRUE(shown.IsCompletedSuccessfully()) << "the flow ends once the popup has closed";
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

TEST_F(MailboxPopupTemplateTest, EntriesAndTheMessageShowTheLocalisedHeader) {
    // The adapter has to be in place before the popup opens, since the headers are read right
    // after that. The fixture's destructor takes it out again.
    auto localization = std::make_shared<UI::Tests::TableLocalization>();
    localization->texts = {{"Header-gift", "A gift for you"}};
    ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(localization);
    controller->messages = {MailboxPopupTemplateTestsMessage("gift", 1, false, "hello")};
    Runtime::Task<void> shown = Open();
    MailboxPopupTemplateTestsPopup* popup = Top();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(EntryHeaders(*popup), std::vector<std::string>{"A gift for you"});
    EXPECT_EQ(Text(*popup, "Messages/Message/Content/Header"), "A gift for you");
    popup->BackButton()->PerformClick();
    Frames(10);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

TEST_F(MailboxPopupTemplateTest, AnEmptyBoxShowsTheNoMessagesState) {
    ::ServiceLocator<MailboxPopupTemplateTestsModel::IMailboxMessagesController>::SetService(
        std::make_shared<MailboxPopupTemplateTestsController>());
    Runtime::Task<void> shown = Open();
    MailboxPopupTemplateTestsPopup* popup = Top();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Active(*popup, "NoMessages"));
    EXPECT_FALSE(Active(*popup, "Messages"));
    EXPECT_TRUE(popup->Entries().empty());
    EXPECT_FALSE(popup->Model()->List().Selected().has_value());
    popup->BackButton()->PerformClick();
    Frames(10);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

// Follows one reward message through a refused claim, a click on the disabled button, a second
// showing and an accepted claim. The same message object and the same button serve throughout, so
// each step depends on the state the one before has left.
TEST_F(MailboxPopupTemplateTest, AClaimTheServerRefusesGrantsNothingUntilTheMessageIsShownAgain) {
    auto gift = MailboxPopupTemplateTestsMessage("gift", 2, false);
    for (const char* type : {"HardCurrency", "Feathers", "BlackPearl"}) {
        Rewards::RewardData reward;
        reward.insert_or_assign("RewardType", Rewards::Box(type));
        reward.insert_or_assign("Amount", Rewards::Box(int32_t{5}));
        // Each reward gets an attachment of its own, so the popup has to gather three attachments
        // into one claim.
        gift->Attachments.emplace_back(MailboxPopupTemplateTestsModel::RewardAttachment{reward});
    }
    controller->messages = {gift};
    // Opening doesn't consume a message with rewards, so the first request to be refused is the
    // claim itself.
    controller->offline = true;
    Runtime::Task<void> shown = Open();
    MailboxPopupTemplateTestsPopup* popup = Top();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(controller->consumed.empty()) << "a message with rewards waits for its claim";
    ASSERT_TRUE(Active(*popup, "Messages/Message/Claim"));
    EXPECT_TRUE(Active(*popup, "Messages/Message/Rewards"));
    Engine::Transform* backdrop = popup->Transform()->Find("Messages/Message/Rewards/Backdrop");
    ASSERT_NE(backdrop, nullptr);
    // Three rewards at two per line fill one line and start a second, and the backdrop is
    // stretched for that extra line.
    EXPECT_FLOAT_EQ(backdrop->LocalScale().y, 2.3f) << "three rewards at two per line: one more row";

    auto* claim = Part(*popup, "Messages/Message/Claim")->GetComponent<UI::GUI::Button>();
    claim->PerformClick();
    // Checked before a frame has run: the click itself disables the button, so a second click
    // can't send the claim twice while the first is under way.
    EXPECT_FALSE(claim->IsEnabled());
    EXPECT_TRUE(ConnectingOnTop()) << "the consume runs behind the connecting popup";
    Frames(15);
    EXPECT_EQ(controller->consumed, (std::vector<std::string>{"gift"}));
    EXPECT_EQ(Top(), popup) << "the connecting popup has gone";
    EXPECT_TRUE(system->handouts.empty());
    EXPECT_FALSE(gift->Consumed);
    // The refusal doesn't bring the button back. Only showing the message again does, as the click
    // on its entry below proves.
    EXPECT_FALSE(claim->IsEnabled());
    claim->PerformClick();
    Frames(5);
    EXPECT_EQ(controller->consumed.size(), 1u) << "a disabled claim sends nothing";

    // Shown again, the claim is offered again; this time the server takes it.
    controller->offline = false;
    // The box holds one entry, so this clicks the one already selected; that still counts as
    // showing the message again.
    popup->Entries()[0]->m_button->PerformClick();
    EXPECT_TRUE(claim->IsEnabled());
    claim->PerformClick();
    Frames(15);
    EXPECT_EQ(controller->consumed, (std::vector<std::string>{"gift", "gift"}));
    // All three rewards arrive in a single handout, and the refused attempt has added none.
    ASSERT_EQ(system->handouts.size(), 1u);
    EXPECT_EQ(system->handouts[0].rewards.size(), 3u);
    EXPECT_EQ(system->handouts[0].source, GameServer::Common::Models::Rewards::RewardSource::MailBox);
    EXPECT_TRUE(gift->Consumed);
    // Two requests were sent but only the accepted one is reported.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "mailbox_consume_msg:Reward"), 1);
    popup->Entries()[0]->m_button->PerformClick();
    EXPECT_FALSE(Active(*popup, "Messages/Message/Claim")) << "a claimed message offers no claim";

    popup->BackButton()->PerformClick();
    Frames(10);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

TEST_F(MailboxPopupTemplateTest, AGoToClosesTheMailboxThenTheStartScreenOpensTheFeature) {
    auto quest = MailboxPopupTemplateTestsMessage("quest", 2, false, "go");
    // The attachment carries "x" as its data so that the check further down can tell dropped data
    // from data that was never there.
    quest->Attachments.emplace_back(MailboxPopupTemplateTestsModel::GoToActionAttachment{
        MailboxPopupTemplateTestsAction::OpenDailyQuests, "", "x"});
    controller->messages = {quest};
    Runtime::Task<void> shown = Open();
    MailboxPopupTemplateTestsPopup* popup = Top();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Active(*popup, "Messages/Message/GoTo"));
    // No localisation adapter is set here, so the label shows its key.
    EXPECT_EQ(Text(*popup, "Messages/Message/GoTo/Label"), "Daily-Quest-Go-Button");

    Part(*popup, "Messages/Message/GoTo")->GetComponent<UI::GUI::Button>()->PerformClick();
    // These frames have to cover both the closing of the popup and the response, which comes only
    // after it.
    Frames(10);
    EXPECT_EQ(actions->responded,
              (std::vector<MailboxPopupTemplateTestsAction>{MailboxPopupTemplateTestsAction::OpenDailyQuests}));
    EXPECT_EQ(actions->data, (std::vector<std::string>{""})) << "only clan-event and link go-tos carry their data";
    EXPECT_FALSE(actions->mailboxOpenWhenResponded) << "the feature opens once the mailbox has gone";
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "mailbox_consume_msg:GoToAction"), 1);
}

}  // namespace
}  // namespace Brask::Tezra
