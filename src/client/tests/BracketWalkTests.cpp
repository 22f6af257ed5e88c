// The bracket tournament walked online: the game server schedules a tournament in its sign-up
// phase, its button shows on the start screen and opens the sign-up popup with the server's
// progress. Joining needs the player's game-server record, which the profile set-up creates (from
// the start screen's profile, a drawn name and done); without one the join goes through the
// login-and-ban check, which never lets the player on: the popup stays on "not signed up" and
// nothing is registered. With one the join registers the player, and the popup says so; once the
// server's first round begins the tournament opens on its tabs, the player facing an opponent of
// the server's bracket. Its play button starts the round's run, which the server hands out with
// its ticket and run settings; the run is generated from those and played, and its score goes back
// to the server, which records it in the bracket; the player is back on the tournament's tabs.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "client/LevelPlayer.h"
#include "client/ShotPlan.h"
#include "client/tests/OnlineWalk.h"
#include "client/tests/ProfileSetUpWalk.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/RunProgress.h"
#include "competitive/bracket/GUIBracketTournamentSignUpEventPopup.h"
#include "competitive/bracket/GUIBracketTournamentTabsEventPopup.h"
#include "competitive/bracket/BracketTournamentDuelTab.h"
#include "competitive/bracket/BracketTournamentAvatar.h"
#include "competitive/bracket/PlayOrPayButton.h"
#include "player/controller/PlayerController.h"
#include "ui/core/Button.h"
#include "events/core/controller/EventController.h"
#include "player/account/BackendPlayerController.h"
#include "profile/profile_popup/GUIPlayerProfile.h"
#include "profile_screens/profile_setup/GUIPlayerProfileSetupPopup.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "runtime/text/Format.h"

namespace {

using namespace Brask::Tezra;
using SignUpPopup = Competitive::Bracket::GUIBracketTournamentSignUpEventPopup;
using TabsPopup = Competitive::Bracket::GUIBracketTournamentTabsEventPopup;

const std::string kTournament = "5e1d0a7c-3a8f-4c1e-9b2d-00000000b001";

class BracketWalkTests : public ClientTests::ProfileSetUpWalk {
protected:
    BracketWalkTests() : ProfileSetUpWalk("tezra-bracket-walk") {}

    static Engine::GameObject* EventButton() {
        Engine::GameObject* button = Engine::GameObject::Find("EventButton(Clone)");
        return button != nullptr && button->ActiveInHierarchy() ? button : nullptr;
    }
    static SignUpPopup* OpenSignUp() {
        auto* popup = Engine::Object::FindObjectOfType<SignUpPopup>();
        return popup != nullptr && popup->GameObject()->ActiveInHierarchy() ? popup : nullptr;
    }
    static bool ConnectingPopupOpen() {
        auto* popup = Engine::Object::FindObjectOfType<UI::GUIConnectingPopup>();
        return popup != nullptr && popup->GameObject()->ActiveInHierarchy();
    }
    // Presses and steps frames until the connecting popup the press opens has closed; false when
    // none opened or it stays open.
    bool PressBehindConnectingPopup(Engine::GameObject* button) {
        bool opened = false;
        if (!Press(button)) return false;
        FramesUntil(
            [&opened] {
                opened = opened || ConnectingPopupOpen();
                return opened && !ConnectingPopupOpen();
            },
            600);
        return opened && !ConnectingPopupOpen();
    }
    // Opens the tournament from its start-screen button and waits for its sign-up popup, past the
    // popup's opening tween.
    SignUpPopup* OpenTournament() {
        if (!FramesUntil([] { return EventButton() != nullptr; }) || !Press(EventButton())) return nullptr;
        if (!FramesUntil([] { return OpenSignUp() != nullptr; })) return nullptr;
        FramesUntil([] { return false; }, 120);
        return OpenSignUp();
    }
    // The popup's own back button.
    static Engine::GameObject* BackButtonOf(Engine::Component* popup) {
        for (auto* button : popup->GetComponentsInChildren<UI::GUI::Button>(false))
            if (button->GameObject()->Name() == "Back") return button->GameObject();
        return nullptr;
    }
    static TabsPopup* OpenTabs() {
        auto* popup = Engine::Object::FindObjectOfType<TabsPopup>();
        return popup != nullptr && popup->GameObject()->ActiveInHierarchy() ? popup : nullptr;
    }
    static Competitive::Bracket::BracketTournamentDuelTab* OpenDuel() {
        auto* duel = Engine::Object::FindObjectOfType<Competitive::Bracket::BracketTournamentDuelTab>();
        return duel != nullptr && duel->GameObject()->ActiveInHierarchy() && duel->m_opponentAvatar->Player() ? duel
                                                                                                              : nullptr;
    }
    static bool InEventRun() { return InState(Code::System::GameState::EventRun); }
    // A duel side's score as the player reads it: the localised no-score text for 0, else the
    // high-score text with the score in the locale's digits (whatever the tables hold for the keys).
    static std::string ScoreLabel(int32_t score) {
        auto texts = ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        auto locale = ServiceLocator<Frameworks::Localization::ILocale>::Service();
        if (!texts || !locale) return "(no localisation)";
        if (score == 0) return texts->Get("Brackets-No-Score");
        return Runtime::Format(texts->Get("Clan-Event-Battle-Highscore"), locale->ConvertNumberToString(score));
    }
    static std::string ShownScore(Competitive::Bracket::BracketTournamentAvatar* avatar) {
        return avatar->m_scoreLabel.Get() != nullptr ? avatar->m_scoreLabel->Text() : "(no score label)";
    }

    // From the start screen: the profile set-up with a drawn name, the sign-up, and round 1's duel
    // tab with its play button shown; null when a step does not come.
    Competitive::Bracket::BracketTournamentDuelTab* SignUpAndOpenRoundOne() {
        if (!SetUpProfileWithDrawnName()) return nullptr;
        Step("profile set-up, saved");
        SignUpPopup* popup = OpenTournament();
        if (popup == nullptr || !PressBehindConnectingPopup(popup->m_joinButton->GameObject()) || !FramesUntil([popup] {
                return OpenSignUp() == popup && popup->CurrentScreenState() == SignUpPopup::ScreenState::PlayerSignedUp;
            }))
            return nullptr;
        Step("bracket tournament, signed up");
        if (!Press(BackButtonOf(popup)) || !FramesUntil([] { return OpenSignUp() == nullptr; })) return nullptr;
        server.StartBracketRound1(ServiceLocator<Player::PlayerController>::Service()->PlayerId());
        if (!Press(EventButton()) || !FramesUntil([] { return OpenTabs() != nullptr; })) return nullptr;
        Competitive::Bracket::BracketTournamentDuelTab* duel = nullptr;
        if (!FramesUntil([&duel] {
                duel = OpenDuel();
                return duel != nullptr && duel->m_playButton.Get() != nullptr &&
                       duel->m_playButton->GameObject()->ActiveInHierarchy();
            }))
            return nullptr;
        Step("bracket tournament, round 1 duel");
        return duel;
    }
};

TEST_F(BracketWalkTests, ASignUpTournamentOpensWithTheServersProgressAndTheJoinStopsAtTheLoginCheck) {
    server.ScheduleEvent("bracket-tournament.json");
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(FramesUntil([] { return EventButton() != nullptr; })) << "the tournament's button shows";
    Step("start screen, bracket tournament button");
    auto events = container->Resolve<Events::EventController>();
    const auto running = events->GetRunningEventsWithPopup();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running.front()->Id().ToString(), kTournament);

    ASSERT_TRUE(Press(EventButton()));
    ASSERT_TRUE(FramesUntil([] { return OpenSignUp() != nullptr; })) << "the sign-up popup opens";
    Step("bracket tournament, sign-up");
    SignUpPopup* popup = OpenSignUp();
    EXPECT_EQ(popup->CurrentScreenState(), SignUpPopup::ScreenState::PlayerNotSignedUp)
        << "the server's progress: in sign-up, the player not signed up";
    const std::string progress = "GET /game/1/events/brackettournament/" + kTournament + "/progress";
    EXPECT_GE(ClientTests::CountLines(server.Lines(), progress), 1u);

    // The popup's opening tween ends before its buttons take a press.
    FramesUntil([] { return false; }, 120);
    auto backend = ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->Player().has_value()) << "no game-server record before the profile set-up";
    ASSERT_TRUE(PressBehindConnectingPopup(popup->m_joinButton->GameObject()))
        << "the join logs the player in behind a connecting popup, which closes again";
    Step("bracket tournament, join refused at the login check");
    EXPECT_EQ(OpenSignUp(), popup) << "the popup stays open";
    EXPECT_EQ(popup->CurrentScreenState(), SignUpPopup::ScreenState::PlayerNotSignedUp);
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "/brackettournament/" + kTournament + "/register"), 0u);
    EXPECT_TRUE(server.BracketSignUps(server.Players().front()).empty());

    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

TEST_F(BracketWalkTests, AfterTheProfileSetUpThePlayerSignsUpAndMeetsTheServersOpponentInRoundOne) {
    server.ScheduleEvent("bracket-tournament.json");
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");

    // The profile set-up from the start screen's profile: a drawn name, then done.
    Profile::GUIPlayerProfile* profile = nullptr;
    ASSERT_TRUE(FramesUntil([&profile] {
        profile = Engine::Object::FindObjectOfType<Profile::GUIPlayerProfile>();
        return profile != nullptr && profile->m_changeNameButton.Get() != nullptr &&
               profile->m_changeNameButton->GameObject()->ActiveInHierarchy();
    }));
    ASSERT_TRUE(Press(profile->m_changeNameButton->GameObject()));
    ASSERT_TRUE(FramesUntil([] { return OpenProfileSetUp() != nullptr; })) << "the profile set-up opens";
    FramesUntil([] { return false; }, 120);
    Step("profile set-up");
    Profile::GUIPlayerProfileSetupPopup* setUp = OpenProfileSetUp();
    EXPECT_FALSE(setUp->m_doneButton->GameObject()->ActiveInHierarchy()) << "no name yet";
    ASSERT_TRUE(Press(setUp->m_randomNameButton->GameObject()));
    const std::string name = setUp->m_nameInput->Value();
    EXPECT_FALSE(name.empty()) << "a name is drawn";
    ASSERT_TRUE(Press(setUp->m_doneButton->GameObject())) << "done shows once there is a name";
    ASSERT_TRUE(FramesUntil([] { return OpenProfileSetUp() == nullptr; })) << "the set-up closes once saved";
    Step("profile set-up, saved");
    const std::string player = server.Players().front();
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "POST /game/3/players"), 1u);
    ASSERT_FALSE(server.PlayerRecord(player).empty());
    EXPECT_NE(server.PlayerRecord(player).find("\"Name\":\"" + name + "\""), std::string::npos)
        << server.PlayerRecord(player);
    auto backend = ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
    ASSERT_TRUE(backend->Player().has_value()) << "the client holds the record the server answered";

    SignUpPopup* popup = OpenTournament();
    ASSERT_NE(popup, nullptr) << "the sign-up popup opens";
    Step("bracket tournament, sign-up");
    EXPECT_EQ(popup->CurrentScreenState(), SignUpPopup::ScreenState::PlayerNotSignedUp);
    ASSERT_TRUE(PressBehindConnectingPopup(popup->m_joinButton->GameObject()));
    ASSERT_TRUE(FramesUntil([popup] {
        return OpenSignUp() == popup && popup->CurrentScreenState() == SignUpPopup::ScreenState::PlayerSignedUp;
    })) << "the popup says the player has signed up";
    Step("bracket tournament, signed up");
    const std::string registered = "POST /game/1/events/brackettournament/" + kTournament + "/register";
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), registered), 1u) << "one press, one sign-up";
    EXPECT_EQ(server.BracketSignUps(player), std::set<std::string>{kTournament});

    // Round 1 begins: the tournament opens on its tabs, the duel tab setting the player against the
    // server's first opponent.
    ASSERT_TRUE(Press(BackButtonOf(popup)));
    ASSERT_TRUE(FramesUntil([] { return OpenSignUp() == nullptr; })) << "the sign-up popup closes";
    Step("start screen");
    const std::string localPlayer = ServiceLocator<Player::PlayerController>::Service()->PlayerId();
    server.StartBracketRound1(localPlayer);
    ASSERT_TRUE(Press(EventButton()));
    ASSERT_TRUE(FramesUntil([] { return OpenTabs() != nullptr; })) << "the tabs popup opens";
    EXPECT_EQ(OpenSignUp(), nullptr);
    EXPECT_EQ(OpenTabs()->CurrentTab(), TabsPopup::Tab::DuelTab);
    Competitive::Bracket::BracketTournamentDuelTab* duel = nullptr;
    ASSERT_TRUE(FramesUntil([&duel] {
        duel = Engine::Object::FindObjectOfType<Competitive::Bracket::BracketTournamentDuelTab>();
        return duel != nullptr && duel->GameObject()->ActiveInHierarchy() && duel->m_opponentAvatar->Player();
    }));
    Step("bracket tournament, round 1 duel");
    ASSERT_TRUE(duel->m_playerAvatar->Player().has_value());
    EXPECT_EQ(duel->m_playerAvatar->Player()->PlayerId, localPlayer);
    EXPECT_EQ(duel->m_playerAvatar->Player()->Name, name) << "the player's own record";
    EXPECT_EQ(duel->m_opponentAvatar->Player()->Name, std::optional<std::string>("Rook"))
        << "the first opponent of the server's bracket";
    EXPECT_EQ(ShownScore(duel->m_playerAvatar.Get()), ScoreLabel(0)) << "no run played yet";
    EXPECT_EQ(ShownScore(duel->m_opponentAvatar.Get()), ScoreLabel(1200)) << "the opponent's score on the server";
    ASSERT_NE(duel->m_playButton.Get(), nullptr);
    EXPECT_TRUE(FramesUntil([duel] { return duel->m_playButton->GameObject()->ActiveInHierarchy(); }))
        << "the round's run can be started once the opponent is introduced";
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "/startrun"), 0u);

    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

TEST_F(BracketWalkTests, TheRoundsRunIsPlayedAndItsScoreReachesTheServersBracket) {
    server.ScheduleEvent("bracket-tournament.json");
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    Competitive::Bracket::BracketTournamentDuelTab* duel = SignUpAndOpenRoundOne();
    ASSERT_NE(duel, nullptr) << "round 1's duel tab shows its play button";
    // The play button's opening tween ends before it takes a press.
    FramesUntil([] { return false; }, 120);

    ASSERT_NE(duel->m_playButton->PlayButton(), nullptr);
    ASSERT_TRUE(Press(duel->m_playButton->PlayButton()->GameObject()));
    ASSERT_TRUE(FramesUntil(InEventRun, 6000)) << "the server's run starts";
    Step("bracket run");
    const std::string startRun = "POST /game/1/events/brackettournament/" + kTournament + "/startrun";
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), startRun), 1u) << "one press, one ticket";

    // The mouse rests where it pressed the play button, over the run's card hand: a player aiming
    // with the pad moves it off the screen first, as a mouse over the HUD holds the slingshot.
    input.PointerMove(Engine::ScriptedInput::NextFrame(), {-100.0f, -100.0f});
    // A bracket run has no result screen: its end submits the score and goes back to the start
    // screen. The score submitted is the run's total as the run leaves.
    auto bus = container->Resolve<GameStates::IEventManager>();
    int32_t runScore = -1;
    std::vector<std::string> reports;
    {
        Play::LevelPlayer player(bus, input, 0, Play::ParseShotPlan(Play::DefaultShotPlan()),
                                 [&reports](const std::string& line) { reports.push_back(line); });
        player.StartInRun();
        for (int frame = 0; frame < 20000 && InEventRun(); ++frame) {
            ServerFrame();
            player.AfterFrame();
            auto info = ServiceLocator<Run::RunInfo>::Service();
            Run::IRun* run = info ? info->CurrentRun() : nullptr;
            if (run != nullptr && run->RunProgress() != nullptr) runScore = run->RunProgress()->GetTotalScore();
        }
    }
    ASSERT_FALSE(InEventRun()) << "the run ended";
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.front().find("room 1 cleared"), std::string::npos) << reports.front();
    EXPECT_GT(runScore, 0) << "the shots scored";
    Step("bracket run, room cleared");

    // The run's end submits its score, once, and goes back to the start screen.
    const std::string completeRun = "POST /game/1/events/brackettournament/" + kTournament + "/completerun";
    ASSERT_TRUE(FramesUntil([&] { return ClientTests::CountLines(server.Lines(), completeRun) == 1u; }, 6000));
    ASSERT_TRUE(FramesUntil([] { return InState(Code::System::GameState::StartScreen); }, 6000));
    Step("start screen, after the bracket run");
    const std::string player = server.Players().front();
    const auto scores = server.BracketRunScores(player);
    ASSERT_EQ(scores.count(kTournament), 1u);
    EXPECT_EQ(scores.at(kTournament), std::vector<int32_t>{runScore}) << "the played run's score";

    // The tournament opens on its tabs again, on the round's duel, the player's side showing the
    // run's score the server holds; nothing more is asked of the run.
    if (OpenTabs() == nullptr) {
        ASSERT_TRUE(FramesUntil([] { return EventButton() != nullptr; }));
        FramesUntil([] { return false; }, 120);
        ASSERT_TRUE(Press(EventButton()));
    }
    ASSERT_TRUE(FramesUntil([] { return OpenTabs() != nullptr && OpenDuel() != nullptr; }))
        << "the tournament's tabs show the duel";
    Step("bracket tournament, round 1 duel, played");
    ASSERT_NE(ScoreLabel(runScore), ScoreLabel(0));
    EXPECT_TRUE(FramesUntil([&] { return ShownScore(OpenDuel()->m_playerAvatar.Get()) == ScoreLabel(runScore); }))
        << "the player's side shows the run's score: " << ShownScore(OpenDuel()->m_playerAvatar.Get());
    EXPECT_EQ(ShownScore(OpenDuel()->m_opponentAvatar.Get()), ScoreLabel(1200));
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), completeRun), 1u);
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), startRun), 1u);

    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

}  // namespace
