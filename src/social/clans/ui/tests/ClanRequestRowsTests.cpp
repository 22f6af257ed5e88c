/*
 * Tests a join request row and the popup that holds the list of requests, which meet through the
 * event bus. A click on a row's accept button sends an event, the popup passes the player's id to
 * its service, and only a positive answer changes the status in the row's data. The row widget
 * draws whatever data it was last refreshed with, so the status has to live in the data to survive
 * reuse. The fixture's constructor wires one row, one overlay, a coordinator and an interaction
 * layer for all tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "social/clans/ui/ClanLobbyFrame.h"
#include "social/clans/ui/ClanRequestRows.h"
#include "social/clans/ui/GUIClanAvatar.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::SocialTests {
namespace {

using Social::ClanRequestStatus;

// For example, a name stored as "[", zero-width space, "ff0000]Bob" loses no characters in the
// stripping step and reads "[ff0000]Bob" once the spaces are taken out.
std::string ClanRequestRowsTestsVisible(const std::string& text) {
    std::string stripped = Engine::Widgets::Label::StripSymbols(text);
    const std::string zeroWidth = "\xE2\x80\x8B";
    for (size_t at = stripped.find(zeroWidth); at != std::string::npos; at = stripped.find(zeroWidth))
        stripped.erase(at, zeroWidth.size());
    return stripped;
}

class ClanRequestRowTest : public EngineTests::EngineTest {
protected:
    ClanRequestRowTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        coordinator->PushLayer(layer);
        row = MakeWith<Social::GUIClanRequestRow>("Row");
        // Each message label gets a parent of its own because the row hides a message by switching
        // off the label's parent. With a shared parent, hiding one message would hide the other as
        // well.
        for (auto* field : {&row->m_userMessage, &row->m_resultMessage}) {
            Engine::GameObject* holder = Make("Holder");
            auto* label = MakeWith<Engine::Widgets::Label>("Label");
            label->Transform()->SetParent(holder->Transform());
            *field = label;
        }
        row->m_flockPowerLabel = MakeWith<Engine::Widgets::Label>("Power");
        row->m_buttonsContainer = Make("Buttons");
        row->m_avatarButton = MakeWith<UI::AnimatedButton>("AvatarButton");
        row->m_acceptButton = MakeWith<Social::GUIClanRequestAcceptButton>("Accept");
        row->m_acceptButton->SetEvents(bus);
        row->m_acceptButton->m_button = MakeWith<UI::AnimatedButton>("AcceptButton");
        row->m_usernameColour = Engine::Color(1.0F, 0.0F, 0.0F);
        row->m_messageColour = Engine::Color(0.0F, 0.0F, 1.0F);
        Social::GUIClanRequestRow::Services services;
        // Puts the key in front of the placeholder, so the resulting text shows both which key was
        // used and where the name was inserted.
        services.Localize = [](const std::string& key) { return key + ": {0}"; };
        // Records whose profile was asked for and returns an operation that is already finished,
        // so a click leaves nothing pending.
        services.OpenProfile = [this](const GameServer::Common::Models::Players::PublicPlayer& member,
                                      Engine::Transform*, Social::GUIClanOverlayHandler*) {
            opened.push_back(member.PlayerId.value_or(""));
            return std::make_shared<UI::FinishedOperation>();
        };
        row->SetServices(std::move(services));
        overlay = MakeWith<Social::GUIClanOverlayHandler>("Overlay");
    }
    // The service locator is global, so the coordinator is taken out again to keep it from
    // reaching the next test.
    ~ClanRequestRowTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    // The status is not set here, so a fresh row starts from the data's default, which shows the
    // buttons. The member is an optional and must be created before its id can be assigned.
    std::shared_ptr<Social::ClanRequestRowElementData> Data(const std::string& id, const std::string& name) {
        auto data = std::make_shared<Social::ClanRequestRowElementData>();
        data->Layer = layer;
        data->Name = name;
        data->FlockPower = 321;
        data->Member.emplace();
        data->Member->PlayerId = id;
        data->ClanOverlayHandler = overlay;
        return data;
    }

    // These initialisers run before the constructor's body, so the coordinator, layer and bus
    // exist by the time the body registers them and hands them on.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Requests");
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    Social::GUIClanRequestRow* row = nullptr;
    Social::GUIClanOverlayHandler* overlay = nullptr;
    std::vector<std::string> opened;
};

TEST_F(ClanRequestRowTest, ARowShowsItsStateFromTheDataAndTheNameLiterally) {
    auto data = Data("p1", "[ff0000]Bob[-]");
    row->Refresh(data);
    // Blue (0, 0, 1) becomes 0000FF for the message and red becomes FF0000 for the name, and the
    // message colour is opened again after the name. A zero-width space follows each bracket of
    // the name to stop it acting as markup. The literal is split because a hex escape takes every
    // hex digit after it, so "\x8B" directly followed by "ff0000" would be read as one escape.
    EXPECT_EQ(row->m_userMessage->Text(),
              "[0000FF]Clan-Join-Requested: [FF0000][\xE2\x80\x8B"
              "ff0000]Bob[\xE2\x80\x8B-][0000FF]");
    EXPECT_EQ(ClanRequestRowsTestsVisible(row->m_userMessage->Text()), "Clan-Join-Requested: [ff0000]Bob[-]");
    EXPECT_TRUE(row->m_buttonsContainer->ActiveSelf());
    EXPECT_EQ(row->m_flockPowerLabel->Text(), "321");

    // The decision is written into the data object and not just shown by the widget, which the
    // second refresh below depends on.
    row->OnAcceptButtonPressed();
    EXPECT_EQ(data->ActionStatus, ClanRequestStatus::Accepted);
    EXPECT_FALSE(row->m_buttonsContainer->ActiveSelf());
    row->Refresh(data);
    EXPECT_EQ(ClanRequestRowsTestsVisible(row->m_resultMessage->Text()),
              "Clan-Hub-Flow-Message-Joined: [ff0000]Bob[-]");
    EXPECT_FALSE(row->m_userMessage->Transform()->Parent()->GameObject()->ActiveSelf());
    EXPECT_FALSE(row->m_buttonsContainer->ActiveSelf()) << "a row scrolled back keeps its state";
}

TEST_F(ClanRequestRowTest, ARowRefreshedTwiceOpensTheCurrentPlayerOnceAndItsButtonSendsTheDecision) {
    row->Refresh(Data("p1", "Ann"));
    // The second refresh stands for a row widget reused for another player. If each refresh added
    // a click handler, one click would record two openings or still open "p1".
    row->Refresh(Data("p2", "Ben"));
    row->m_avatarButton->PerformClick();
    EXPECT_EQ(opened, std::vector<std::string>{"p2"});

    std::vector<std::string> accepted;
    bus->RegisterHandler<Social::ClanRequestAcceptEventArgs>([&](const Social::ClanRequestAcceptEventArgs& args) {
        accepted.push_back(args.Member.PlayerId.value_or(""));
        EXPECT_EQ(args.ClanRequestRow.Get(), row);
    });
    // The event must carry the member from the latest refresh together with a reference to the row
    // that sent it.
    row->m_acceptButton->m_button->PerformClick();
    EXPECT_EQ(accepted, std::vector<std::string>{"p2"});
}

TEST_F(ClanRequestRowTest, TheRequestsPopupCountsItsRequestersAndMarksARowOnlyWhenTheServerAgrees) {
    auto* popup = MakeWith<Social::GUIClanRequestsPopup>("Requests");
    popup->m_clanRequestsLabel = MakeWith<Engine::Widgets::Label>("Title");
    popup->m_noRequestsMessage = Make("NoRequests");
    popup->m_hasRequestsContainer = Make("HasRequests");
    // Completed by hand further down, so the test can look at the state between the question and
    // the server's answer.
    Runtime::TaskCompletionSource<bool> answer;
    std::vector<std::string> asked;
    Social::GUIClanRequestsPopup::Services services;
    services.Localize = [](const std::string& key) { return "<" + key + ">"; };
    services.Events = bus;
    services.Coordinator = coordinator;
    services.AcceptJoinRequest = [&](const std::string& id) {
        asked.push_back("accept " + id);
        // A fresh source for each request, since a completed one cannot take a second result. The
        // task stays pending until the test sets it.
        answer = Runtime::TaskCompletionSource<bool>();
        return answer.Task();
    };
    // Answers at once with a refusal, in contrast to the accept path.
    services.RejectJoinRequest = [&](const std::string& id) {
        asked.push_back("reject " + id);
        return Runtime::FromResult(false);
    };
    popup->SetServices(std::move(services));

    // A context without players gives a count of 0, the empty message and no rows.
    popup->Setup(std::make_shared<Social::GUIClanRequestsPopup::InitContext>(), layer);
    EXPECT_EQ(popup->m_clanRequestsLabel->Text(), "<Clan-Admin-Clan-Requests> (0/20)");
    EXPECT_TRUE(popup->m_noRequestsMessage->ActiveSelf());
    EXPECT_FALSE(popup->m_hasRequestsContainer->ActiveSelf());
    EXPECT_TRUE(popup->Rows().empty());

    auto context = std::make_shared<Social::GUIClanRequestsPopup::InitContext>();
    for (const char* id : {"p1", "p2", "p3"}) {
        context->Players.emplace_back();
        context->Players.back().PlayerId = id;
        context->Players.back().Name = std::string("name ") + id;
    }
    // The same popup is set up a second time, now with three players. The rows replace the earlier
    // state and are numbered from zero, so the third has index 2.
    popup->Setup(context, layer);
    EXPECT_EQ(popup->m_clanRequestsLabel->Text(), "<Clan-Admin-Clan-Requests> (3/20)");
    ASSERT_EQ(popup->Rows().size(), 3u);
    EXPECT_EQ(popup->Rows()[2]->DataListIndex, 2);

    auto data = std::dynamic_pointer_cast<Social::ClanRequestRowElementData>(popup->Rows()[1]);
    row->Refresh(data);
    row->m_acceptButton->m_button->PerformClick();
    // One entry even though Setup ran twice, so a repeated Setup does not leave two listeners on
    // the bus.
    EXPECT_EQ(asked, std::vector<std::string>{"accept p2"});
    EXPECT_FALSE(coordinator->IsInteractionAllowed(layer.get())) << "no input while the server decides";
    // The popup's continuation runs inside this call: the layer accepts input again and the status
    // is updated without running a frame.
    answer.SetResult(true);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(layer.get()));
    EXPECT_EQ(data->ActionStatus, ClanRequestStatus::Accepted);

    // Sent straight to the bus, without a button. The refusal must leave the status from the
    // earlier accept alone and must also give the layer its input back.
    bus->Send(Social::ClanRequestRejectEventArgs{Engine::Ref<Social::GUIClanRequestRow>(row), *data->Member, nullptr});
    EXPECT_EQ(data->ActionStatus, ClanRequestStatus::Accepted) << "a refused answer changes nothing";
    EXPECT_TRUE(coordinator->IsInteractionAllowed(layer.get()));
    popup->TearDown();
    bus->Send(Social::ClanRequestRejectEventArgs{Engine::Ref<Social::GUIClanRequestRow>(row), *data->Member, nullptr});
    // The two entries are the accept and the first reject. A listener still active after TearDown
    // would have added a third.
    EXPECT_EQ(asked.size(), 2u) << "no listening after the tear-down";
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests
