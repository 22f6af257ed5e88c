// The mini-meta popup's opener over the game's services: the local player as a leaderboard user,
// the board's players through the backend cache, and the connection check before the popup.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "engine/tests/EngineTestSupport.h"
#include "events/content/leaderboards/GUIEventLeaderboard.h"
#include "events/content/mini_meta/GUIMiniMetaEventPopup.h"
#include "events/content/mini_meta/MiniMetaEventPopupOpener.h"
#include "events/content/mini_meta/tests/MiniMetaOpenerTestSupport.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "player/controller/SocialManager.h"
#include "player/document/PlayerProgress.h"
#include "player/document/SmallSections.h"
#include "player/sections/flock/DeckPersistentData.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Events::MiniMeta::OpenerTesting {
namespace {

// Each call makes a new card, and the tests compare shared pointers, so a match means the very
// same card and not merely one with an equal id.
std::shared_ptr<Cards::Card> MiniMetaOpenerTestsCard(const std::string& id) {
    auto cardTemplate = std::make_shared<Cards::CardTemplate>();
    cardTemplate->Identifier = id;
    return std::make_shared<Cards::Card>(cardTemplate, 10, 0, std::make_shared<const Flock::CardsConfiguration>());
}

// The first half leaves the session's profile without a name and avatar, so both come from the
// player and the session is updated once. The second half gives the session its own values, which
// then win and cause no update.
TEST(MiniMetaLocalUser, CarriesTheSessionsProfileFilledFromThePlayerAndTheLocalSave) {
    OpenerLocalPlayer player;
    OpenerSession session;
    LocalPlayerSave save;
    save.Progress = std::make_shared<Player::PlayerProgress>();
    save.CoreBirds = {MiniMetaOpenerTestsCard("DarEzid"), MiniMetaOpenerTestsCard("ZoruDevu")};
    save.GuestBirds = {MiniMetaOpenerTestsCard("PinkBird")};
    save.GuestBirdData = std::make_shared<Player::GuestBirdData>();
    save.Deck = std::make_shared<Flock::DeckPersistentData>();

    std::shared_ptr<Player::TEZRAUser> user = CreateTezraUserFromLocalPlayer(player, session, save);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->PlayerId, std::optional<std::string>("me"));
    EXPECT_EQ(user->Name(), "Local Me");
    EXPECT_EQ(user->AvatarId(), 7);
    EXPECT_EQ(session.updates, 1) << "the filled profile goes back to the session";
    EXPECT_EQ(user->Progress, save.Progress);
    // The user's core collection is optional while the save's is a plain vector, so the expected
    // value is wrapped to compare like with like.
    EXPECT_EQ(user->CardCollection, std::optional<std::vector<std::shared_ptr<Cards::Card>>>(save.CoreBirds));
    EXPECT_EQ(user->GuestBirdCardCollection, save.GuestBirds);
    EXPECT_EQ(user->GuestBirdData, save.GuestBirdData);
    EXPECT_EQ(user->DeckData, save.Deck);

    session.profile.Name = "Session Name";
    session.profile.AvatarId = 3;
    // The count still holds the update from the first half, so it is cleared to show that a
    // complete profile writes nothing back.
    session.updates = 0;
    std::shared_ptr<Player::TEZRAUser> unsaved = CreateTezraUserFromLocalPlayer(player, session, LocalPlayerSave{});
    EXPECT_EQ(unsaved->Name(), "Session Name");
    EXPECT_EQ(unsaved->AvatarId(), 3);
    EXPECT_EQ(session.updates, 0);
    EXPECT_FALSE(unsaved->Progress);
    EXPECT_TRUE(unsaved->DeckData) << "an empty deck rather than none";
}

// Runs the lookup through four behaviours of the cache's source: an answer at once, an answer held
// back, a refusal and an exception. Each must end in one callback and leave the other unused.
TEST(MiniMetaPlayersLookup, AnswersExactlyOneCallbackOnceTheCacheHasAnswered) {
    using Mode = OpenerPlayerRecords::Mode;
    struct Case {
        Mode mode;
        std::optional<Online::ErrorCode> error;
    };
    // Refuse must pass on the code it was given, while Throw carries no code and must arrive as
    // ServerUnreachable, the code the opener gives to exceptions.
    for (const Case& c : {Case{Mode::Answer, std::nullopt}, Case{Mode::Hold, std::nullopt},
                          Case{Mode::Refuse, Online::ErrorCode::InternalServerError},
                          Case{Mode::Throw, Online::ErrorCode::ServerUnreachable}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto records = std::make_shared<OpenerPlayerRecords>();
        records->mode = c.mode;
        FetchPlayersFunction fetch = FetchPlayersThroughBackendCache(
            OpenerCache(records, std::make_shared<Commons::ServerTime::Testing::FakeServerTime>()));
        ASSERT_TRUE(fetch);
        std::vector<std::vector<std::string>> answered;
        std::vector<Online::DetailedErrorResponse> errors;
        {
            // The ids go out of scope at the end of this block, before the held lookup is
            // released, so the Hold case works only if the lookup owns them.
            std::vector<std::string> ids{"a", "b"};
            fetch(
                std::move(ids),
                [&](const OpenerPlayers& players) {
                    answered.emplace_back();
                    for (const auto& player : players) answered.back().push_back(player.Name.value_or(""));
                },
                [&](const Online::DetailedErrorResponse& error) { errors.push_back(error); });
        }
        if (c.mode == Mode::Hold) {
            EXPECT_TRUE(answered.empty() && errors.empty()) << "nothing before the cache answers";
            records->Release();
        }
        // Both ids must reach the source in one query and in the order given, whatever the outcome
        // of the lookup.
        EXPECT_EQ(records->queried, (std::vector<std::vector<std::string>>{{"a", "b"}}));
        if (c.error) {
            EXPECT_TRUE(answered.empty());
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].errorCode, *c.error);
        } else {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(answered, (std::vector<std::vector<std::string>>{{"name of a", "name of b"}}));
        }
    }
    // Without a cache the result is an empty std::function, which a caller can test before using
    // it.
    EXPECT_FALSE(FetchPlayersThroughBackendCache(nullptr));
}

// Runs the opener on fake services with one popup made in advance. The checker, the records and
// the counter are members, so a test can steer them and look at them while the routine is under
// way.
class MiniMetaOpenerTest : public EngineTests::EngineTest {
protected:
    // Save is left unset, so the flow gets no wallet and the local user carries no saved sections;
    // the popup must open all the same.
    MiniMetaEventPopupOpener::Services Services() {
        MiniMetaEventPopupOpener::Services services;
        services.ConnectionChecker = checker;
        services.Leaderboards = boards.controller;
        services.BackendCache = OpenerCache(records, boards.events.time);
        services.Player = std::make_shared<OpenerLocalPlayer>();
        services.Session = std::make_shared<OpenerSession>();
        services.ViewModel.ServerTime = boards.events.time;
        services.ViewModel.Events = boards.events.controller;
        services.ViewModel.EventManager = boards.bus;
        services.ViewModel.RewardConverter = std::make_shared<Rewards::BackendRewardConverter>();
        services.ViewModel.RewardSystem =
            std::make_shared<::Brask::Tezra::Events::Currency::ScreenTesting::RecordingRewardSystem>();
        services.ViewModel.Storage =
            std::make_shared<::Brask::Tezra::Events::Currency::ScreenTesting::CountingStorage>();
        // Takes the place of the opener's default, which needs a current popup stack. It captures
        // the fixture and counts its calls, which lets a test see exactly when the flow asks for
        // the popup.
        services.CreatePopup = [this](std::shared_ptr<GUIMiniMetaEventPopupInitContext> context) {
            ++made;
            popup->Init(context, stack, coordinator);
            return popup;
        };
        return services;
    }

    OpenerBoards boards;
    std::shared_ptr<OpenerPlayerRecords> records = std::make_shared<OpenerPlayerRecords>();
    std::shared_ptr<OpenerConnectionChecker> checker = std::make_shared<OpenerConnectionChecker>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    UI::FullScreenPopupStack stack{[]() -> Engine::Transform* { return nullptr; }, coordinator};
    GUIMiniMetaEventPopup* popup = MakeWith<GUIMiniMetaEventPopup>("MiniMeta");
    int made = 0;
};

// Steps the whole opening by hand, with the connection check left unanswered at first. This shows
// the order: check, popup made, players looked up, popup shown, routine ended on close.
TEST_F(MiniMetaOpenerTest, ChecksTheConnectionFirstThenShowsTheTrackedEventsBoardFromTheCache) {
    popup->SetLocalization(std::make_shared<UI::Tests::TableLocalization>());
    boards.service->table = std::make_shared<GameServer::Common::Http::Leaderboards::LeaderboardTableResponse>();
    GameServer::Common::Models::Events::RankedLeaderboardEntry mine, theirs;
    mine.SetPlayerId("me");
    mine.SetRank(1);
    theirs.SetPlayerId("p2");
    theirs.SetRank(0);
    // The other player, at rank 0, stands first, so the lookup below must ask for p2 before me, in
    // the order of the table.
    boards.service->table->LeaderboardEntries = {theirs, mine};
    MiniMetaEventPopupOpener opener(Services());

    int shownCalls = 0;
    Engine::Routine routine = opener.Open(boards.event, [&] { ++shownCalls; });
    // Three frames pass with no answer from the checker. MoveNext must stay true, and nothing past
    // the check may have begun.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(routine.MoveNext());
        loop.Step(kFrame);
    }
    EXPECT_EQ(checker->checks, 1);
    EXPECT_EQ(made, 0) << "no popup before the connection check has answered";
    EXPECT_EQ(shownCalls, 0);
    EXPECT_TRUE(records->queried.empty());

    checker->Answer(false);
    // This one step leaves the wait, logs the warning, makes the popup and starts the fetch,
    // because the opener runs the flow's first step without yielding in between.
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(made, 1) << "offline the popup still opens";
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No connection"));
    EXPECT_EQ(records->queried, (std::vector<std::vector<std::string>>{{"p2", "me"}}));
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(shownCalls, 1) << "the action hears that the popup has shown";

    popup->Back();
    bool running = true;
    // Closing may take some frames. The limit of 100 makes a popup that never closes fail the test
    // instead of hanging it.
    for (int i = 0; i < 100 && running; ++i) {
        running = routine.MoveNext();
        loop.Step(kFrame);
    }
    EXPECT_FALSE(running) << "the opening ends when the popup has closed";
}

}  // namespace
}  // namespace Brask::Tezra::Events::MiniMeta::OpenerTesting
