/*
 * Runs the profile popup, and the launcher that opens it, on a real coordinator, UI core and popup
 * stack, with a fake flock view and services that record their calls. The first fixture wires the
 * popup and calls Init. A test then fills the popup with SetToUser and calls Show or the button
 * handlers directly. Role changes wait on `demoteAnswer`, so a test decides when the server
 * replies and what it says. The launcher fixture builds on the first and logs fetches and
 * callbacks in `steps`, which is how the order of a launch is checked. Closing hides the popup but
 * keeps the object for the next profile.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "player/controller/SocialManager.h"
#include "profile/events/ProfileEvents.h"
#include "profile_screens/profile_popup/PlayerProfilePopup.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "social/clans/ClanEvents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::Profile {
namespace {

using RoleType = PlayerProfilePopup::RoleType;

// A component, so it can sit on a child of the popup, and at the same time the flock view the
// popup talks to. It keeps the user and the flag of the latest Init, and whether the cards react
// at present.
class FakeFlock final : public Engine::Behaviour, public IPlayerProfileFlockView {
public:
    void Init(std::shared_ptr<UI::UIInteractionLayer>, std::shared_ptr<Player::TEZRAUser> user, bool isNotPlayerProfile,
              std::optional<ProfileHatchlingStatus>) override {
        ++inits;
        lastUser = std::move(user);
        otherPlayer = isNotPlayerProfile;
    }
    void EnableCardInteraction() override { interactive = true; }
    void DisableCardInteraction() override { interactive = false; }

    int inits = 0;
    std::shared_ptr<Player::TEZRAUser> lastUser;
    bool otherPlayer = false;
    bool interactive = false;
};

// Every clan made here has the same id, whatever its name. Shown() uses that id too, so the shown
// player and the viewer's clan agree on it, and tests tell clans apart by name or by members.
PlayerProfilePopup::Clan ClanWith(const std::string& name, const std::vector<std::string>& memberIds) {
    PlayerProfilePopup::Clan clan;
    clan.ClanId = Runtime::Guid::Parse("11111111-2222-3333-4444-555555555555");
    clan.Name = name;
    for (const auto& id : memberIds) {
        GameServer::Common::Models::Clans::ClanPlayer member;
        member.PlayerId = id;
        clan.Members.push_back(member);
    }
    return clan;
}

// The record of the player "other", who is also in the member list of the viewer's clan. A test
// that needs somebody outside the clan has to change PlayerId.
PlayerProfilePopup::PublicPlayer Shown(std::optional<RoleType> role) {
    PlayerProfilePopup::PublicPlayer player;
    player.PlayerId = "other";
    player.ClanRole = role;
    player.ClanId = ClanWith("", {}).ClanId;
    return player;
}

class PlayerProfilePopupTest : public UI::Tests::UICoreTest {
protected:
    PlayerProfilePopupTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        // Comes after the coordinator has been put into the locator, and before the popup needs
        // the core's popup stack.
        core->Initialize();
        auto* root = Engine::GameObject::Create("profile");
        popup = root->AddComponent<PlayerProfilePopup>();
        popup->SetUICoordinator(coordinator);
        // Hangs each widget below the popup's own object, so the parts belong to it as they would
        // in a real screen.
        auto child = [root](const char* name) {
            auto* object = Engine::GameObject::Create(name);
            object->Transform()->SetParent(root->Transform(), false);
            return object;
        };
        popup->m_promoteButton = child("promote")->AddComponent<UI::GUI::Button>();
        popup->m_demoteButton = child("demote")->AddComponent<UI::GUI::Button>();
        popup->m_reportButton = child("report")->AddComponent<UI::GUI::Button>();
        popup->m_muteButton = child("mute")->AddComponent<UI::GUI::Button>();
        popup->m_demoteButtonText = child("demoteText")->AddComponent<Engine::Widgets::Label>();
        popup->m_muteButtonText = child("muteText")->AddComponent<Engine::Widgets::Label>();
        popup->m_buttonGrid = child("grid")->AddComponent<Engine::Widgets::Grid>();
        popup->m_newNameObject = child("name");
        popup->m_bannedLabelObject = child("banned");
        popup->m_arenaTitle = child("title")->AddComponent<Engine::Widgets::Label>();
        // The two widths differ, so the grid's cell width tells which layout the popup has chosen.
        popup->m_twoButtonLayoutCellWidth = 300;
        popup->m_fourButtonLayoutCellWidth = 200;
        flock = child("flock")->AddComponent<FakeFlock>();
        popup->SetFlock(flock);
        popup->SetServices(Services());
        // Last step of the wiring: widgets, flock and services are set before it.
        popup->Init(std::make_shared<UI::GUIPopup::InitContextBase>(), *core->PopupStack(), coordinator);
        // The handlers copy the values out of the events, so tests can compare plain lists.
        events->RegisterHandler<GUINestScreenEvent>(
            [this](const GUINestScreenEvent& e) { nest.emplace_back(e.Enabled, e.Flock); });
        events->RegisterHandler<Social::DemotedClanEventArgs>(
            [this](const Social::DemotedClanEventArgs& e) { demoted.push_back(e.RoleValue); });
    }
    // The locator is global and would outlive the fixture. Clearing it keeps the next test from
    // finding this coordinator.
    ~PlayerProfilePopupTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    PlayerProfilePopup::Services Services() {
        PlayerProfilePopup::Services s;
        s.Events = events;
        s.Localize = [](const std::string& key) { return "<" + key + ">"; };
        s.LocalPlayerId = [] { return std::string("me"); };
        s.HasViewerRecord = [] { return true; };
        // Role and clan flag are read when the popup asks, so a test can change them between two
        // calls of SetToUser on the same popup.
        s.ViewerClanRole = [this] { return viewerRole; };
        s.ViewerHasClan = [this] { return viewerHasClan; };
        // Lists "me" and "other" but not "stranger", and this list decides who can be muted. It is
        // answered even when `viewerHasClan` is false.
        s.ViewerClan = [] { return std::optional<PlayerProfilePopup::Clan>(ClanWith("Mine", {"me", "other"})); };
        s.PlayerSupportEnabled = [] { return true; };
        // A fixed clock, so the ban dates in the tests stay a month before and a month after it,
        // whenever the tests run.
        s.ServerNow = [] { return Runtime::DateTime(2026, 6, 1, Runtime::DateTimeKind::Utc); };
        s.IsPlayerMuted = [this](const std::string& id) { return muted.count(id) > 0; };
        // Changes the set that IsPlayerMuted reads, so the popup sees the effect of its own call,
        // and a second press finds the player muted.
        s.MutePlayer = [this](const std::string& id, const std::string& clanId, const std::string& message) {
            muted.insert(id);
            muteCalls.emplace_back(id, clanId, message);
        };
        s.UnmutePlayer = [this](const std::string& id) { muted.erase(id); };
        s.Report = [this](std::shared_ptr<Player::TEZRAUser>, std::optional<PlayerProfilePopup::Clan> clan,
                          std::optional<PlayerProfilePopup::ChatMessage>,
                          std::shared_ptr<UI::AsyncOperation> operation) {
            // Stores the clan's name, or "none" without a clan, so a test can see which clan the
            // popup held when the report was made.
            reportedClans.push_back(clan ? clan->Name : std::string("none"));
            // The report is over at once. Without this the operation behind the report button
            // would stay open.
            operation->MarkAsFinished();
        };
        // The task is taken from `demoteAnswer` at the time of the call. After a test has put a
        // fresh source there, the next press waits on the new one. Promote shares the same source.
        s.Demote = [this](PlayerProfilePopup::PublicPlayer) { return demoteAnswer.Task(); };
        s.Promote = [this](PlayerProfilePopup::PublicPlayer) { return demoteAnswer.Task(); };
        // Comes back in the nest event as its flock number, so the value must stay in step with
        // the pair {true, 7} expected below.
        s.LocalFlockCount = [] { return 7; };
        s.HideAdvisor = [this](bool hide) { advisorHidden.push_back(hide); };
        s.HatchlingMultiplier = [](const std::optional<ProfileHatchlingStatus>&) { return nullptr; };
        return s;
    }

    // Looks at the object of the component itself, so buttons can be checked without showing the
    // popup first.
    bool Active(const Engine::Component* component) const { return component->GameObject()->ActiveSelf(); }
    // Starts the close at the point after the tween, then runs long enough for the popup to finish
    // closing.
    void Close() {
        popup->BackAfterTween();
        Run(30);
    }

    // Declared before `core`, whose constructor takes it. Both are built before the body of the
    // fixture's constructor uses them.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(coordinator, nullptr);
    PlayerProfilePopup* popup = nullptr;
    FakeFlock* flock = nullptr;
    std::optional<RoleType> viewerRole = RoleType::Leader;
    bool viewerHasClan = true;
    std::set<std::string> muted;
    std::vector<std::tuple<std::string, std::string, std::string>> muteCalls;
    std::vector<std::string> reportedClans;
    // Enabled and flock number of each nest event, in the order of arrival.
    std::vector<std::pair<bool, int32_t>> nest;
    std::vector<int32_t> demoted;
    std::vector<bool> advisorHidden;
    // Stays unanswered until a test sets a result, which makes the time between a press and the
    // server's reply visible.
    Runtime::TaskCompletionSource<PlayerProfilePopup::RoleChangeAnswer> demoteAnswer;
};

TEST_F(PlayerProfilePopupTest, ClanButtonsFollowTheViewersAndTheShownPlayersRoles) {
    struct Case {
        std::optional<RoleType> viewer;
        std::optional<RoleType> shown;
        bool clanButtons;
        bool hasClan;
        const char* caption;  // null: the buttons stay hidden
    };
    // In these rows the clan buttons need a viewer who is leader or co-leader, a shown player of
    // lower rank, the caller's flag and a viewer with a clan. One missing condition hides them.
    // The caption depends on the shown role: a co-leader can be demoted, while a plain member has
    // no lower role and is kicked.
    const Case cases[] = {
        {RoleType::Leader, RoleType::CoLeader, true, true, "<Clan-Admin-Demote>"},
        {RoleType::Leader, RoleType::Member, true, true, "<Clan-Admin-Kick>"},
        {RoleType::CoLeader, RoleType::Member, true, true, "<Clan-Admin-Kick>"},
        {RoleType::CoLeader, RoleType::Leader, true, true, nullptr},
        {RoleType::CoLeader, RoleType::CoLeader, true, true, nullptr},
        {RoleType::Member, RoleType::Member, true, true, nullptr},
        {std::nullopt, RoleType::Member, true, true, nullptr},
        {RoleType::Leader, std::nullopt, true, true, nullptr},
        {RoleType::Leader, RoleType::Member, false, true, nullptr},
        {RoleType::Leader, RoleType::Member, true, false, nullptr},
    };
    auto user = std::make_shared<Player::TEZRAUser>("other");
    for (const Case& c : cases) {
        viewerRole = c.viewer;
        viewerHasClan = c.hasClan;
        // One popup goes through all the cases, so buttons left over from an earlier row would be
        // noticed in the rows that expect none.
        popup->SetToUser(user, Shown(c.shown), std::nullopt, std::nullopt, c.clanButtons, std::nullopt);
        const bool shown = c.caption != nullptr;
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(Active(popup->m_promoteButton.Get()), shown);
        EXPECT_EQ(Active(popup->m_demoteButton.Get()), shown);
        // With promote and demote there are four buttons and narrow cells of 200; with only report
        // and mute there are two and cells of 300.
        EXPECT_EQ(popup->m_buttonGrid.Get()->CellWidth(), shown ? 200.0f : 300.0f);
        if (shown) {
            EXPECT_EQ(popup->m_demoteButtonText.Get()->Text(), c.caption);
        }
        EXPECT_TRUE(Active(popup->m_reportButton.Get()));
        // Holds in every row, also the one without a clan, because mute follows the member list
        // and not the roles.
        EXPECT_TRUE(Active(popup->m_muteButton.Get())) << "a member of the viewer's clan can be muted";
    }
    // A player outside the viewer's clan gets neither clan buttons nor mute.
    auto stranger = std::make_shared<Player::TEZRAUser>("stranger");
    PlayerProfilePopup::PublicPlayer record = Shown(RoleType::Member);
    // The record still has the clan's id and the Member role. Only the id is missing from the
    // viewer's member list, and that alone takes away both the clan buttons and mute.
    record.PlayerId = "stranger";
    popup->SetToUser(stranger, record, std::nullopt, std::nullopt, true, std::nullopt);
    EXPECT_FALSE(Active(popup->m_promoteButton.Get()));
    EXPECT_FALSE(Active(popup->m_muteButton.Get()));
}

// The name header sits at 0 and is lifted to 30 by a running ban or by a title. The test goes from
// 0 to 30, back to 0 and up to 30 again, so a lift that is added to the present position instead
// of being set would show.
TEST_F(PlayerProfilePopupTest, OnlyAFutureBanShowsTheMarkerAndLiftsTheNameHeader) {
    auto user = std::make_shared<Player::TEZRAUser>("other");
    PlayerProfilePopup::PublicPlayer player = Shown(RoleType::Member);
    // One month before the fixed clock: a ban that has run out counts as none, although the record
    // still has its date.
    player.BanExpirationDate = Runtime::DateTime(2026, 5, 1, Runtime::DateTimeKind::Utc);
    popup->SetToUser(user, player, std::nullopt, std::nullopt, false, std::nullopt);
    EXPECT_FALSE(popup->m_bannedLabelObject.Get()->ActiveSelf());
    EXPECT_EQ(popup->m_newNameObject.Get()->Transform()->LocalPosition(), (Engine::Vector3{0.0f, 0.0f, 0.0f}));

    // One month after the fixed clock, so the ban still runs.
    player.BanExpirationDate = Runtime::DateTime(2026, 7, 1, Runtime::DateTimeKind::Utc);
    popup->SetToUser(user, player, std::nullopt, std::nullopt, false, std::nullopt);
    EXPECT_TRUE(popup->m_bannedLabelObject.Get()->ActiveSelf());
    EXPECT_EQ(popup->m_newNameObject.Get()->Transform()->LocalPosition(), (Engine::Vector3{0.0f, 30.0f, 0.0f}));

    // The next profile without a server record does not keep the marker of the one before.
    popup->SetToUser(user, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt);
    EXPECT_FALSE(popup->m_bannedLabelObject.Get()->ActiveSelf());
    EXPECT_EQ(popup->m_newNameObject.Get()->Transform()->LocalPosition(), (Engine::Vector3{0.0f, 0.0f, 0.0f}));

    // Last season's title lifts the header too, without the marker.
    player.BanExpirationDate.reset();
    popup->SetToUser(user, player, std::nullopt, std::nullopt, false,
                     PlayerProfilePopup::ArenaData(Competitive::Arena::LeagueName{}, 1, "1500", "Champion", 3));
    EXPECT_FALSE(popup->m_bannedLabelObject.Get()->ActiveSelf());
    EXPECT_EQ(popup->m_arenaTitle.Get()->Text(), "Champion");
    EXPECT_EQ(popup->m_newNameObject.Get()->Transform()->LocalPosition(), (Engine::Vector3{0.0f, 30.0f, 0.0f}));
}

TEST_F(PlayerProfilePopupTest, MutingTwiceUnmutesAndTheCaptionFollows) {
    auto user = std::make_shared<Player::TEZRAUser>("other");
    auto message = std::make_shared<PlayerProfilePopup::ChatMessage>();
    message->Message = "rude words";
    // The message whose text goes along with the mute call.
    popup->SetReportedMessage(message);
    popup->SetToUser(user, Shown(RoleType::Member), std::nullopt, std::nullopt, false, std::nullopt);
    EXPECT_EQ(popup->m_muteButtonText.Get()->Text(), "<Player-Profile-Mute>");
    // Muting waits for no server, so the operation is already finished when the handler returns.
    EXPECT_TRUE(popup->OnMutePressed()->HasFinished());
    EXPECT_EQ(popup->m_muteButtonText.Get()->Text(), "<Player-Profile-Unmute>");
    ASSERT_EQ(muteCalls.size(), 1u);
    // The clan id comes from the shown player's record. Shown() gives the same id for any role, so
    // calling it without one is enough for the comparison.
    EXPECT_EQ(muteCalls[0],
              std::make_tuple(std::string("other"), Shown(std::nullopt).ClanId->ToString(), std::string("rude words")));
    // The same handler works as a switch: it finds the player muted and lifts the mute.
    popup->OnMutePressed();
    EXPECT_TRUE(muted.empty());
    EXPECT_EQ(popup->m_muteButtonText.Get()->Text(), "<Player-Profile-Mute>");
}

TEST_F(PlayerProfilePopupTest, OpeningTwiceSendsOneNestEventAndClosingHidesWithoutDestroying) {
    auto user = std::make_shared<Player::TEZRAUser>("other");
    popup->SetToUser(user, Shown(RoleType::Member), std::nullopt, std::nullopt, false, std::nullopt);
    // Set before Show, so the advisor is sent away for this profile. The check after closing looks
    // for the call that allows it back.
    popup->ForceHideAdvisoryBird = true;
    popup->Show();
    Run(5);
    popup->Show();
    Run(5);
    // The second Show finds the popup open and must not announce the nest again. The flock, on the
    // other hand, has been set up twice by now.
    EXPECT_EQ(nest, (std::vector<std::pair<bool, int32_t>>{{true, 7}}));
    EXPECT_EQ(flock->inits, 2);
    EXPECT_TRUE(flock->otherPlayer);
    EXPECT_TRUE(flock->interactive);
    int closings = 0;
    // Counts through a reference to a local variable, which is alive while Close() runs below.
    popup->Closing = [&closings] { ++closings; };
    Close();
    // Closing sends the opposite event, with a flock number of 0 and not the 7 from the opening.
    EXPECT_EQ(nest.back(), (std::pair<bool, int32_t>{false, 0}));
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(flock->interactive);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(advisorHidden.back(), false) << "the advisor sent away for the profile may come back";
    ASSERT_NE(core->PopupStack(), nullptr);
    // A Ref turns null when its object is destroyed. The short run after it gives a delayed
    // destruction the time to happen before the check.
    Engine::Ref<PlayerProfilePopup> kept(popup);
    Run(2);
    EXPECT_NE(kept.Get(), nullptr) << "the one profile popup stays for the next profile";
}

TEST_F(PlayerProfilePopupTest, ARefusedDemoteKeepsThePopupOpenAndFinishesAndKickAndCoLeaderPromoteFinishAtOnce) {
    auto user = std::make_shared<Player::TEZRAUser>("other");
    popup->SetToUser(user, Shown(RoleType::CoLeader), std::nullopt, std::nullopt, true, std::nullopt);
    popup->Show();
    Run(5);
    // These two handlers finish although `demoteAnswer` has no result yet, so they do not wait for
    // the server.
    EXPECT_TRUE(popup->OnKickPressed()->HasFinished());
    EXPECT_TRUE(popup->OnPromoteCoLeaderPressed()->HasFinished());

    // Unlike the two above, this press waits for the answer, and its operation stays open until
    // one is set.
    std::shared_ptr<UI::UIOperation> refused = popup->OnDemotePressed();
    EXPECT_FALSE(refused->HasFinished()) << "the layer stays blocked while the server answers";
    // The first value says whether the server agreed, the second is the new role. The check
    // follows without running a frame, so the answer is handled within this call.
    demoteAnswer.SetResult({false, std::nullopt});
    EXPECT_TRUE(refused->HasFinished());
    EXPECT_TRUE(popup->IsOpen());
    // A refusal changes no role, so nobody is told about a demotion.
    EXPECT_TRUE(demoted.empty());

    // The old source has been answered already. The next press needs a fresh one, or it would get
    // the refusal again.
    demoteAnswer = {};
    std::shared_ptr<UI::UIOperation> accepted = popup->OnDemotePressed();
    demoteAnswer.SetResult({true, RoleType::Member});
    // An accepted demotion closes the popup, and the run gives the close time to finish.
    Run(30);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(accepted->HasFinished());
    // The event carries the role from the server's answer as a number, which is 10 for Member.
    EXPECT_EQ(demoted, (std::vector<int32_t>{10}));
}

// ---- the launcher

class PlayerProfileLauncherTest : public PlayerProfilePopupTest {
protected:
    PlayerProfilePopupLauncher::Services LauncherServices() {
        PlayerProfilePopupLauncher::Services s;
        // Null stands for a popup that cannot be had, which the last test switches on.
        s.Popup = [this] { return popupGone ? nullptr : popup; };
        s.LocalPlayerId = [] { return std::string("me"); };
        s.ArenaData = &PlayerProfilePopupLauncher::NoArenaData;
        // The id is taken by value, because a coroutine keeps its own copy of such a parameter,
        // while a reference could outlive the string it refers to.
        s.FetchUser = [this](std::string id) -> Runtime::Task<std::shared_ptr<Player::TEZRAUser>> {
            steps.push_back("fetch " + id);
            co_return std::make_shared<Player::TEZRAUser>(id);
        };
        s.TryGetProfile = [this](std::string id, PlayerProfilePopupLauncher::ProfileSuccess onSuccess,
                                 PlayerProfilePopupLauncher::ProfileFailure onFailure, bool) -> Runtime::Task<void> {
            steps.push_back("profile " + id);
            if (profileFails) onFailure();
            else onSuccess(Shown(RoleType::Member), ClanWith("Fetched", {}), std::nullopt);
            co_return;
        };
        s.Local = [this] {
            steps.push_back("local");
            return PlayerProfilePopupLauncher::LocalProfile{};
        };
        // The seconds are cut to a whole number, which keeps the logged text short: 2 and not
        // 2.000000.
        s.Advise = [this](const std::string& key, float seconds) {
            steps.push_back("advise " + key + " " + std::to_string(static_cast<int>(seconds)));
        };
        return s;
    }
    // Each callback writes its own entry, so `steps` shows both whether it was called and where it
    // came among the fetches.
    PlayerProfile::PlayerProfilePopupRequest Request(std::string id) {
        PlayerProfile::PlayerProfilePopupRequest request;
        request.PlayerId = std::move(id);
        request.Operation = operation;
        request.OnServerCallsComplete = [this] { steps.push_back("server calls complete"); };
        request.OnFailure = [this] { steps.push_back("failed"); };
        request.OnExit = [this] { steps.push_back("exited"); };
        return request;
    }

    // The caller's operation, which the launcher has to finish in every outcome tested here: after
    // the profile closes, after a failed fetch and without a popup.
    std::shared_ptr<UI::AsyncOperation> operation = std::make_shared<UI::AsyncOperation>();
    std::vector<std::string> steps;
    bool profileFails = false;
    bool popupGone = false;
};

TEST_F(PlayerProfileLauncherTest, TheLocalPlayersOwnIdMakesNoServerCallAndShowsNoPlayerButtons) {
    PlayerProfilePopupLauncher launcher(LauncherServices());
    // The task is kept in a variable until the end of the test, since the launch goes on while the
    // profile is open.
    Runtime::Task<void> shown = launcher.ShowPlayerProfilePopup(Request("me"));
    Run(5);
    // There is no fetch entry, yet the caller is still told that the server calls are complete,
    // and before the local profile is read.
    EXPECT_EQ(steps, (std::vector<std::string>{"server calls complete", "local"}));
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(Active(popup->m_reportButton.Get()));
    EXPECT_FALSE(Active(popup->m_muteButton.Get()));
    EXPECT_FALSE(Active(popup->m_promoteButton.Get()));
    // The own profile takes the other way through the flock view as well: the flag that marks a
    // foreign profile is false.
    EXPECT_FALSE(flock->otherPlayer);
    EXPECT_FALSE(operation->HasFinished()) << "the caller's operation lasts while the profile shows";
    Close();
    EXPECT_TRUE(operation->HasFinished());
    // OnExit belongs to the close, so it comes last, after everything the opening logged.
    EXPECT_EQ(steps.back(), "exited");
}

TEST_F(PlayerProfileLauncherTest, AnotherPlayerIsFetchedAndACachedClanReplacesTheFetchedOne) {
    PlayerProfilePopupLauncher launcher(LauncherServices());
    PlayerProfile::PlayerProfilePopupRequest request = Request("other");
    // The profile service answers with its own clan, so the two compete and the report shows which
    // one won.
    request.Clan = std::make_shared<PlayerProfilePopup::Clan>(ClanWith("Cached", {}));
    Runtime::Task<void> shown = launcher.ShowPlayerProfilePopup(std::move(request));
    Run(5);
    EXPECT_EQ(steps, (std::vector<std::string>{"fetch other", "profile other", "server calls complete"}));
    ASSERT_TRUE(popup->IsOpen());
    // The popup does not give its clan out here, so a report is used to see it: the report carries
    // the clan the launcher set.
    EXPECT_TRUE(popup->OnReportPressed()->HasFinished());
    EXPECT_EQ(reportedClans, (std::vector<std::string>{"Cached"}));
    Close();
    EXPECT_TRUE(operation->HasFinished());
}

TEST_F(PlayerProfileLauncherTest, AFetchFailureSaysSoFinishesTheCallerAndOpensNothing) {
    profileFails = true;
    PlayerProfilePopupLauncher launcher(LauncherServices());
    Runtime::Task<void> shown = launcher.ShowPlayerProfilePopup(Request("other"));
    Run(2);
    // The order matters to the caller: it hears that the server calls are over before it hears of
    // the failure, and the player is advised after that, for 2 seconds.
    EXPECT_EQ(steps, (std::vector<std::string>{"fetch other", "profile other", "server calls complete", "failed",
                                               "advise Profile-Failed-Fetch 2"}));
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_FALSE(popup->IsOpen());
    // No nest event either, so the failed launch did not open the popup for a moment and close it
    // again.
    EXPECT_TRUE(nest.empty());
}

TEST_F(PlayerProfileLauncherTest, WithoutAPopupTheCallersOperationFinishesAtOnce) {
    popupGone = true;
    PlayerProfilePopupLauncher launcher(LauncherServices());
    Runtime::Task<void> shown = launcher.ShowPlayerProfilePopup(Request("other"));
    // Checked without running a frame: the launcher looks for the popup first and finishes the
    // operation within the call.
    EXPECT_TRUE(operation->HasFinished());
    // Nothing was fetched and none of the callbacks ran, not even OnFailure. The finished
    // operation is the caller's only sign.
    EXPECT_TRUE(steps.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Profile
