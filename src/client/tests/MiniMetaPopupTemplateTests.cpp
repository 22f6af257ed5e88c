// The mini-meta popup from its shipped template, made through the popup stack by its type: the
// tracked metric's texts and only its icon, the time left, an empty board, and the return button
// closing it. The board's rows come from the template's row, in rank order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/mini_meta/GUIMiniMetaEventPopup.h"
#include "events/content/mini_meta/MiniMetaEventPopupOpener.h"
#include "events/content/mini_meta/tests/MiniMetaOpenerTestSupport.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "shell/startup/OwnScreenEventActions.h"
#include "events/core/leaderboards/EventLeaderboardElementData.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "player/controller/SocialManager.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

namespace MiniMetaPopupTemplateTestsModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using MiniMetaPopupTemplateTestsPopup = ::Brask::Tezra::Events::MiniMeta::GUIMiniMetaEventPopup;

// Opens the popup on a real UI core without setting a localisation adapter, so the texts the tests
// compare are localisation keys. What the constructor publishes globally the destructor clears, in
// the reverse order.
class MiniMetaPopupTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    MiniMetaPopupTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // The event manager and the coordinator are published before the core initialises and the
        // core after it. It goes in under its class and its interface, because a lookup by one
        // type doesn't find what was set for the other.
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    ~MiniMetaPopupTemplateTest() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Makes the context for an event that began a day ago and has five hours left on the fake
    // clock. The metric and the bird are chosen by the caller.
    std::shared_ptr<Events::MiniMeta::GUIMiniMetaEventPopupInitContext> Context(const std::string& field,
                                                                                const std::string& bird) const {
        auto record = Events::Testing::MakeEvent(clock->now - Runtime::TimeSpan::FromDays(1),
                                                 clock->now + Runtime::TimeSpan::FromHours(5),
                                                 MiniMetaPopupTemplateTestsModels::EventType::MiniMetaEvent);
        // Both arguments are pasted into the JSON as they are, so they must not contain quotes or
        // backslashes.
        record.Data = R"({"MinimumFlockPower":0,"Leaderboard":{"TrackedField":")" + field + R"(","TrackedFieldId":")" +
                      bird + R"(","MaxNumPlayers":50},"Rewards":[]})";
        auto context = std::make_shared<Events::MiniMeta::GUIMiniMetaEventPopupInitContext>();
        context->EventConfiguration = std::make_shared<const MiniMetaPopupTemplateTestsModels::TypedEvent<
            MiniMetaPopupTemplateTestsModels::MiniMetaEventConfiguration>>(
            record.ToEvent<MiniMetaPopupTemplateTestsModels::MiniMetaEventConfiguration>());
        // The popup gets the same clock the event's times were taken from, so the time left
        // doesn't depend on the machine's clock.
        context->ServerTime = clock;
        return context;
    }
    std::string Text(MiniMetaPopupTemplateTestsPopup& popup, const std::string& path) const {
        Engine::Transform* found = popup.Transform()->Find(path);
        Engine::Widgets::Label* label = found ? found->GameObject()->GetComponent<Engine::Widgets::Label>() : nullptr;
        // The path in the marker makes a failed comparison say which object the template lacks.
        return label ? label->Text() : "<no label at " + path + ">";
    }
    // Ranks count from zero here, and the score falls as the rank grows: rank 0 scores 100 and
    // rank 1 scores 99, so rank and score agree on the order.
    static Events::MiniMeta::MiniMetaRow Row(const std::string& playerId, int32_t rank) {
        auto row = std::make_shared<::Brask::Tezra::Events::Leaderboards::EventLeaderboardElementData>();
        MiniMetaPopupTemplateTestsModels::RankedLeaderboardEntry entry;
        entry.SetPlayerId(playerId);
        entry.SetRank(rank);
        entry.SetScore(100 - rank);
        row->SetEntry(entry);
        row->User = std::make_shared<Player::TEZRAUser>(playerId);
        row->TrackedField = MiniMetaPopupTemplateTestsModels::LeaderboardField::BirdFlung;
        return row;
    }
    // The rank labels (or another label) of the board's shown rows, in the list's order.
    std::vector<std::string> ShownRanks(MiniMetaPopupTemplateTestsPopup& popup,
                                        const std::string& labelName = "Rank") const {
        std::vector<std::string> ranks;
        Engine::Transform* grid = popup.Transform()->Find("Leaderboard/Scroll/List/Grid");
        // A missing grid gives a marker and not an empty list; otherwise the check for an empty
        // board would pass on a template that has no board.
        if (grid == nullptr) return {"<no grid>"};
        for (int32_t i = 0; i < grid->ChildCount(); ++i) {
            Engine::Transform* row = grid->GetChild(i);
            // Rows that are switched off are skipped, so the result holds what the player would
            // see and not every object under the grid.
            if (!row->GameObject()->ActiveSelf()) continue;
            Engine::Transform* rank = row->Find(labelName);
            Engine::Widgets::Label* label = rank ? rank->GameObject()->GetComponent<Engine::Widgets::Label>() : nullptr;
            // A row without the label still adds an item, so the number of rows stays right in the
            // comparison.
            ranks.push_back(label ? label->Text() : "<no rank label>");
        }
        return ranks;
    }
    // A path that isn't found counts as inactive, so a false answer alone doesn't prove that the
    // object exists.
    bool Active(MiniMetaPopupTemplateTestsPopup& popup, const std::string& path) const {
        Engine::Transform* found = popup.Transform()->Find(path);
        return found != nullptr && found->GameObject()->ActiveSelf();
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
};

TEST_F(MiniMetaPopupTemplateTest, TheShippedPopupShowsTheTrackedMetricAndClosesOnReturn) {
    // The popup is created and filled but not yet shown, so the texts, icons and rows below are
    // checked before it opens.
    auto* popup =
        core->PopupStack()->CreateAndInitButDontShow<MiniMetaPopupTemplateTestsPopup>(Context("BirdFlung", "DarEzid"));
    ASSERT_NE(popup, nullptr);
    // The metric passed in is BirdFlung, while the keys of its texts say DuvFlung.
    EXPECT_EQ(Text(*popup, "Title"), "Mini-Meta-DuvFlung-Title");
    EXPECT_EQ(Text(*popup, "Objective"), "Mini-Meta-DuvFlung-Description");
    // Finding the prefix at position 0 means the text starts with it. The time that follows is
    // left unchecked.
    EXPECT_EQ(Text(*popup, "TimeLeft").rfind("Early-Bird-Offer-Popup-Time ", 0), 0u) << Text(*popup, "TimeLeft");
    for (const char* icon : {"StarsCollected", "SpellsUsed", "PigsPopped", "FeathersCollected", "BlackPearlsCollected"})
        EXPECT_FALSE(Active(*popup, std::string("Icons/") + icon)) << icon;
    EXPECT_TRUE(Active(*popup, "Icons/BirdFlung"));
    EXPECT_FALSE(Active(*popup, "RewardOverlay"));
    EXPECT_FALSE(Active(*popup, "FinishedOverlay"));

    popup->OnLeaderboardEntriesChanged({});  // no board yet: nothing to show, nothing fails
    EXPECT_TRUE(ShownRanks(*popup).empty());
    // The rows go in with rank 1 ahead of rank 0 and have to come out as "1" and "2": the list is
    // sorted by rank, and each label shows the rank plus one.
    popup->OnLeaderboardEntriesChanged({Row("p2", 1), Row("p1", 0)});
    EXPECT_EQ(ShownRanks(*popup), (std::vector<std::string>{"1", "2"}));
    popup->Show();
    for (int i = 0; i < 20; ++i) Frame();
    ASSERT_TRUE(popup->IsOpen());

    Engine::Transform* back = popup->Transform()->Find("Return");
    ASSERT_NE(back, nullptr);
    back->GameObject()->GetComponent<UI::GUI::Button>()->PerformClick();
    // Closing takes some frames, so this waits for the popup object itself to be gone and gives up
    // after 50. The expectation after it tells which of the two ended the loop.
    for (int i = 0; i < 50 && Engine::Object::FindObjectOfType<MiniMetaPopupTemplateTestsPopup>(true) != nullptr; ++i)
        Frame();
    EXPECT_EQ(Engine::Object::FindObjectOfType<MiniMetaPopupTemplateTestsPopup>(true), nullptr);
    // Going through the entries one by one puts the text of each logged error into the failure
    // message.
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.type, Engine::LogType::Error) << entry.message;
}

// Steps the start screen's action by hand, one step and one frame at a time. That makes it
// possible to stop it while the connection check is open, answer the check, and see that the
// action lasts exactly as long as the popup.
TEST_F(MiniMetaPopupTemplateTest, TheStartScreensActionOpensTheShippedPopupWithItsBoardBehindTheConnectionCheck) {
    namespace Opener = ::Brask::Tezra::Events::MiniMeta::OpenerTesting;
    Opener::OpenerBoards boards;
    // The table has to be in place before the action runs, because the board is loaded on the way
    // to the popup.
    boards.service->table = std::make_shared<GameServer::Common::Http::Leaderboards::LeaderboardTableResponse>();
    MiniMetaPopupTemplateTestsModels::RankedLeaderboardEntry mine, theirs;
    mine.SetPlayerId("me");
    mine.SetRank(1);
    theirs.SetPlayerId("p2");
    theirs.SetRank(0);
    // The player's own entry comes first in the table although it ranks second, so the right order
    // on screen can't come from the table.
    boards.service->table->LeaderboardEntries = {mine, theirs};
    auto records = std::make_shared<Opener::OpenerPlayerRecords>();
    // Holds its answer back until the test gives one, which leaves time to check that no popup
    // opens early.
    auto checker = std::make_shared<Opener::OpenerConnectionChecker>();
    Events::MiniMeta::MiniMetaEventPopupOpener::Services services;
    services.ConnectionChecker = checker;
    services.Leaderboards = boards.controller;
    // The cache, the view model and the event itself share one fake clock, so they agree on
    // whether the event is running.
    services.BackendCache = Opener::OpenerCache(records, boards.events.time);
    services.Player = std::make_shared<Opener::OpenerLocalPlayer>();
    services.Session = std::make_shared<Opener::OpenerSession>();
    services.ViewModel.ServerTime = boards.events.time;
    services.ViewModel.Events = boards.events.controller;
    // This is the event bus of the board fakes and not the fixture's own, so the view model and
    // the board controller hear the same events.
    services.ViewModel.EventManager = boards.bus;
    services.ViewModel.RewardConverter = std::make_shared<Rewards::BackendRewardConverter>();
    services.ViewModel.RewardSystem = std::make_shared<Events::Currency::ScreenTesting::RecordingRewardSystem>();
    services.ViewModel.Storage = std::make_shared<Events::Currency::ScreenTesting::CountingStorage>();
    auto opener = std::make_shared<Events::MiniMeta::MiniMetaEventPopupOpener>(std::move(services));
    ::ServiceLocator<Events::MiniMeta::IMiniMetaEventPopupOpener>::SetService(opener);
    // Clears the opener when the test leaves its scope, also when a failed assertion returns
    // early. The fixture's destructor doesn't cover this service, and the opener refers to fakes
    // that live only in this test.
    struct ForgetOpener {
        ~ForgetOpener() { ::ServiceLocator<Events::MiniMeta::IMiniMetaEventPopupOpener>::SetService(nullptr); }
    } forgetOpener;

    // The action as the start screen's queue makes it: its screens from the service locator.
    auto action = std::make_shared<StartScreen::ActionMiniMetaEvent>();
    action->SetServices(std::make_shared<StartScreen::EventActionServices>());
    action->SetEvent(boards.event);
    Engine::Routine routine = action->Execute(std::make_shared<StartScreen::StartupActionContext>());
    // Three steps are enough to reach the check. The action must still be running after each of
    // them, because it is waiting for the answer.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(routine.MoveNext());
        Frame();
    }
    // Waiting over several frames must not send the check again.
    EXPECT_EQ(checker->checks, 1);
    EXPECT_EQ(Engine::Object::FindObjectOfType<MiniMetaPopupTemplateTestsPopup>(true), nullptr)
        << "no popup before the connection check has answered";
    checker->Answer(true);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(routine.MoveNext());
        Frame();
    }
    auto* popup = Engine::Object::FindObjectOfType<MiniMetaPopupTemplateTestsPopup>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(Text(*popup, "Title"), "Mini-Meta-Pigs-Title");
    EXPECT_EQ(ShownRanks(*popup), (std::vector<std::string>{"1", "2"}));
    // The row of rank 0 belongs to p2 and comes first. The player's own row takes its name from
    // the local player.
    EXPECT_EQ(ShownRanks(*popup, "Name"), (std::vector<std::string>{"name of p2", "Local Me"}));

    popup->Transform()->Find("Return")->GameObject()->GetComponent<UI::GUI::Button>()->PerformClick();
    // Steps the action until it reports its end, at most 100 times. Staying true after that means
    // the action didn't notice that the popup had closed.
    bool running = true;
    for (int i = 0; i < 100 && running; ++i) {
        running = routine.MoveNext();
        Frame();
    }
    EXPECT_FALSE(running) << "the action ends once the popup has closed";
    EXPECT_EQ(Engine::Object::FindObjectOfType<MiniMetaPopupTemplateTestsPopup>(true), nullptr);
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.type, Engine::LogType::Error) << entry.message;
}

}  // namespace
}  // namespace Brask::Tezra
