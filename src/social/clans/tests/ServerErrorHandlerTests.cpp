// The server error handler over a recording screen and the real clan model, found through the
// service locator as in the game.

#include "social/clans/tests/ClanTestSupport.h"

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "social/clans/ClanEvents.h"
#include "social/clans/DetailedErrorResponseHandler.h"

namespace Brask::Tezra::SocialTests {
namespace {

using Social::DetailedErrorResponseHandler;

// Writes each call as one line of text, so a test checks order and arguments with a single
// comparison of strings.
class RecordingScreen final : public Social::IServerErrorScreen {
public:
    std::vector<std::string> shown;
    void EnableUserInput(bool enable) override { shown.push_back(enable ? "input on" : "input off"); }
    void ShowMaintenancePopup(std::function<void()> closed) override {
        shown.push_back("maintenance popup");
        // Kept and not run, so the handling stays open until the test plays the player and calls
        // it.
        closeMaintenance = std::move(closed);
    }
    std::function<void()> closeMaintenance;
    void ShowAdvisorOnTheRight(const std::string& key, const std::optional<std::string>& argument, float seconds,
                               const std::string& character) override {
        // A missing argument is written as "-" and an empty one as nothing, so "(-)" and "()" stay
        // distinct. The seconds are cut to whole ones: 3.9 would read 3.
        shown.push_back(character + " says " + key + "(" + argument.value_or("-") + ") for " +
                        std::to_string(static_cast<int>(seconds)) + " s");
    }
};

// Adds nothing to its base; it only gives a coroutine a component to run on.
class RoutineHost final : public Engine::Behaviour {};

struct ServerErrorHandlerTest : ClanFixture {
    std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();
    DetailedErrorResponseHandler handler;

    ServerErrorHandlerTest() {
        // The displaying state is static and outlives both handler and test. It is reset before
        // and after each test, or a maintenance error left open in one would silence the errors of
        // the next.
        DetailedErrorResponseHandler::ResetDisplayingError();
        ::ServiceLocator<Social::ClanController>::SetService(clans);
        ::ServiceLocator<Social::IServerErrorScreen>::SetService(screen);
    }
    // Runs while the fixture's members are still alive, since they are destroyed only after this
    // body.
    ~ServerErrorHandlerTest() override {
        ::ServiceLocator<Social::ClanController>::SetService(nullptr);
        ::ServiceLocator<Social::IServerErrorScreen>::SetService(nullptr);
        DetailedErrorResponseHandler::ResetDisplayingError();
    }
};

// While the popup is up, later errors arrive by all three routes, as a task, with a callback and
// as a coroutine, and each route must still report its end, or its caller would wait for good.
TEST_F(ServerErrorHandlerTest, MaintenanceShowsItsPopupUntilClosedAndMeanwhileEveryLaterErrorEndsAtOnceShowingNothing) {
    auto maintenance = handler.ShowErrorAsync(Error(Online::ErrorCode::ServerMaintenance), true);
    EXPECT_FALSE(maintenance.IsCompleted());
    EXPECT_TRUE(DetailedErrorResponseHandler::IsDisplayingError());
    EXPECT_EQ(screen->shown, std::vector<std::string>{"maintenance popup"});

    auto later = handler.ShowErrorAsync(Error(Online::ErrorCode::ClanChestIsActive), true);
    EXPECT_TRUE(later.IsCompletedSuccessfully());
    bool closed = false;
    handler.ShowError(
        Error(Online::ErrorCode::PlayerNotInClan), [&closed] { closed = true; }, true);
    EXPECT_TRUE(closed);
    // Another instance shares the lock.
    DetailedErrorResponseHandler other;
    Engine::EngineLoop loop;
    auto* host = Engine::GameObject::Create("host")->AddComponent<RoutineHost>();
    bool ended = false;
    // Captures nothing and takes pointers as parameters, because a coroutine copies its parameters
    // into its own frame while captures would stay in the lambda object.
    auto watch = [](DetailedErrorResponseHandler* h, bool* done) -> Engine::Routine {
        co_yield h->ShowErrorCoroutine(Error(Online::ErrorCode::BadArgument));
        *done = true;
    };
    host->StartCoroutine(watch(&other, &ended));
    // One step has to be enough for the nested routine to end, since it shows nothing.
    loop.Step(0.1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(screen->shown, std::vector<std::string>{"maintenance popup"});
    EXPECT_FALSE(maintenance.IsCompleted());

    // The popup's close ends the handling; the next error is handled.
    ASSERT_TRUE(screen->closeMaintenance);
    screen->closeMaintenance();
    EXPECT_TRUE(maintenance.IsCompletedSuccessfully());
    EXPECT_FALSE(DetailedErrorResponseHandler::IsDisplayingError());
    EXPECT_TRUE(handler.ShowErrorAsync(Error(Online::ErrorCode::ClanChestIsActive), true).IsCompletedSuccessfully());
    // The argument is empty and not missing because no member has been kicked in this test, hence
    // "()".
    EXPECT_EQ(screen->shown.back(), "DarEzid says Compliance-Kick-Player-Donator() for 3 s");
}

// With no screen to show it on (before the UI), a maintenance error ends at once and locks nothing.
TEST_F(ServerErrorHandlerTest, AMaintenanceErrorWithNoScreenEndsAtOnce) {
    ::ServiceLocator<Social::IServerErrorScreen>::SetService(nullptr);
    EXPECT_TRUE(handler.ShowErrorAsync(Error(Online::ErrorCode::ServerMaintenance), true).IsCompletedSuccessfully());
    EXPECT_FALSE(DetailedErrorResponseHandler::IsDisplayingError());
}

TEST_F(ServerErrorHandlerTest, AnActiveClanChestNamesTheKickedMemberAndTwoErrorsInTurnAreBothHandled) {
    clans->UpdateClanModels(ClanOf(1, {Member(1, 10, RoleType::Leader), Member(2, 10)}), std::nullopt);
    // A copy, and only the copy is renamed. Finding "Ziv" in the shown line proves that the name
    // comes from the member passed to KickPlayer and not from the clan's list, where it is still
    // "player2".
    auto ziv = clans->Clan()->Members[1];
    ziv.Name = "Ziv";
    // The scripted service leaves this call unanswered, so the name has to be remembered when the
    // kick is asked for, not when it succeeds.
    clans->KickPlayer(ziv);

    auto first = handler.ShowErrorAsync(Error(Online::ErrorCode::ClanChestIsActive), true);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FALSE(DetailedErrorResponseHandler::IsDisplayingError());
    auto second = handler.ShowErrorAsync(Error(Online::ErrorCode::ClanChestIsActive), true);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    const std::string line = "DarEzid says Compliance-Kick-Player-Donator(Ziv) for 3 s";
    // Two equal lines show that the first error released the lock before the second came.
    EXPECT_EQ(screen->shown, (std::vector<std::string>{line, line}));

    // Codes without a handling of their own show nothing and close at once.
    bool closed = false;
    handler.ShowError(
        Error(Online::ErrorCode::ClanIsFull), [&closed] { closed = true; }, false);
    EXPECT_TRUE(closed);
    EXPECT_EQ(screen->shown.size(), 2u);
    // This message passes no argument at all, which the screen writes as "-".
    Social::ClanMaintenancePopupHelper::UpdateAdvisorWithClanServerMaintenance();
    EXPECT_EQ(screen->shown.back(), "DarEzid says Clan-Server-Maintenance(-) for 3 s");
    EXPECT_FALSE(handler.IsServerMaintenanceError(Error(Online::ErrorCode::ClanIsFull)));
    EXPECT_TRUE(handler.IsServerMaintenanceError(Error(Online::ErrorCode::ServerMaintenance)));
}

TEST_F(ServerErrorHandlerTest, PlayerNotInClanRemovesTheClanAndResetsTheChatOrOnlyClearsAPendingRequest) {
    // Shared with the handler by value, because `bus` belongs to the fixture and may hold the
    // handler longer than this body's locals live.
    auto kicked = std::make_shared<std::vector<Runtime::Guid>>();
    bus->RegisterHandler<Social::KickedFromClanEventArgs>(std::function<void(const Social::KickedFromClanEventArgs&)>(
        [kicked](const Social::KickedFromClanEventArgs& args) { kicked->push_back(args.ClanId); }));
    int chatCleared = 0;
    auto cleared = chat->OnChatCleared.Subscribe([&chatCleared] { ++chatCleared; });
    const auto clan = ClanOf(5, {Member(1, 10)});
    clans->UpdateClanModels(clan, std::nullopt);

    EXPECT_TRUE(handler.ShowErrorAsync(Error(Online::ErrorCode::PlayerNotInClan), true).IsCompletedSuccessfully());
    EXPECT_EQ(*kicked, std::vector<Runtime::Guid>{clan.ClanId});
    EXPECT_FALSE(clans->Clan().has_value());
    // The name outlives the clan it belonged to.
    EXPECT_EQ(clans->OldClanName(), "clan5");
    EXPECT_EQ(chatCleared, 1);

    kicked->clear();
    // Now there is no clan, only a pending request to clan 6. The same error must drop just that
    // request: no kicked event is raised, and the old name stays "clan5" instead of becoming
    // "clan6".
    clans->UpdateClanModels(std::nullopt, ClanOf(6, {}));
    EXPECT_TRUE(handler.ShowErrorAsync(Error(Online::ErrorCode::PlayerNotInClan), true).IsCompletedSuccessfully());
    EXPECT_TRUE(kicked->empty());
    EXPECT_FALSE(clans->GetRequestedClan().has_value());
    EXPECT_EQ(clans->OldClanName(), "clan5");
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests
