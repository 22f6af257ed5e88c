/*
 * Checks the helpers behind the player profile popup: building avatar data from two player models,
 * naming tabs for analytics, resolving the start-screen badge, turning popup callbacks into a bool
 * task, and running the login check. The small classes between the tests replace the services
 * those helpers call; they record what they are given or offer switches that a test flips. Tests
 * keep them through shared_ptr, so a switch changed after a helper was built is seen on its next
 * call. The fakes complete their tasks on the spot, so results are read at once; the adapter's
 * task is different and stays open until a popup callback runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/vantor/ISessionManager.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "player/account/ProfileHelpers.h"
#include "player/controller/SocialManager.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "server/model/clans/Clan.h"
#include "player/tests/AccountFakes.h"
#include "runtime/Exception.h"
#include "server/model/players/PublicPlayer.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra::PlayerProfile;
using AccountTests::FakePopup;
using AccountTests::FakePopups;
using Brask::Tezra::Rewards::Screens::PersistentRewardData;

TEST(ProfileHelpers, APublicPlayersAvatarComesFromItsClientSettingsAndItsFrameXpFromScoreTournaments) {
    Brask::Tezra::GameServer::Common::Models::Players::PublicPlayer player;
    player.PlayerId = "p1";
    player.Name = "Korrin";
    player.FacebookId = "fb";
    // The settings need a value before the avatar can be written through the arrow on the next
    // line.
    player.ClientSettings = Brask::Tezra::GameServer::Common::Models::Players::ClientSettings{};
    player.ClientSettings->Avatar = 42;
    // These two numbers arrive under other names: 900 has to come out as FrameXp and 7 as
    // LastAqbSeasonId. Distinct values make a swapped mapping visible.
    player.ScoreTournamentXp = 900;
    player.LastSeason = 7;
    const PlayerAvatarData data = PlayerAvatarDataExtensions::ToAvatarData(player);
    EXPECT_EQ(data.PlayerId, "p1");
    EXPECT_EQ(data.Name, "Korrin");
    EXPECT_EQ(data.FacebookId, "fb");
    EXPECT_EQ(data.AvatarId, 42);
    EXPECT_EQ(data.FrameXp, 900);
    EXPECT_EQ(data.LastAqbSeasonId, 7);
}

TEST(ProfileHelpers, AUsersAvatarDataComesFromItsPublicProfile) {
    // The id is given here and not in the profile data below, so the "p2" expected later shows
    // that the conversion combines the user with its public profile.
    Brask::Tezra::Player::TEZRAUser user("p2");
    Brask::Tezra::Online::Model::ProfileData profile;
    profile.Name = "Zipp";
    profile.FacebookId = "fb2";
    profile.AvatarId = 12;
    profile.FrameXp = 350;
    profile.LastSeason = 4;
    user.SetPublicProfileData(profile);
    const PlayerAvatarData data = PlayerAvatarDataExtensions::ToAvatarData(user);
    EXPECT_EQ(data.PlayerId, "p2");
    EXPECT_EQ(data.Name, "Zipp");
    EXPECT_EQ(data.FacebookId, "fb2");
    EXPECT_EQ(data.AvatarId, 12);
    EXPECT_EQ(data.FrameXp, 350);
    EXPECT_EQ(data.LastAqbSeasonId, 4);
}

TEST(ProfileHelpers, EachProfileTabHasItsAnalyticsFeatureAndOtherValuesAreRefused) {
    // The analytics strings are not derived from the enumerator names (Avatar gives "ProfileMain",
    // Feats gives "DailyQuestsFeats"), so they are pinned literally; renaming a tab must not
    // change them.
    EXPECT_EQ(PlayerProfileTabTypeAnalyticsExtensions::ToAnalyticsFeatureType(PlayerProfileTabType::Avatar),
              "ProfileMain");
    EXPECT_EQ(PlayerProfileTabTypeAnalyticsExtensions::ToAnalyticsFeatureType(PlayerProfileTabType::SignIn),
              "ProfileSignIn");
    EXPECT_EQ(PlayerProfileTabTypeAnalyticsExtensions::ToAnalyticsFeatureType(PlayerProfileTabType::Feats),
              "DailyQuestsFeats");
    // One refused value is a named enumerator and the other, 9, is forced in by a cast. Both have
    // to throw, so an unmapped tab cannot slip into analytics under a default name.
    for (auto bad : {PlayerProfileTabType::Undefined, static_cast<PlayerProfileTabType>(9)}) {
        EXPECT_THROW(PlayerProfileTabTypeAnalyticsExtensions::ToAnalyticsFeatureType(bad),
                     Runtime::ArgumentOutOfRangeException);
    }
}

// Value() hands out the same object on each call, so a flag set on Data after the resolver was
// created is seen the next time the resolver asks.
class RewardData final : public Brask::Tezra::Commons::Persistence::IPersistentDataProvider<PersistentRewardData> {
public:
    std::shared_ptr<PersistentRewardData> Value() const override { return Data; }
    std::shared_ptr<PersistentRewardData> Data = std::make_shared<PersistentRewardData>();
};

// One flag drives all five answers, with IsSessionConnected as its inverse. The resolver may
// therefore use whichever query it likes and still get a consistent picture.
class OfflineMode final : public Brask::Tezra::Backend::Vantor::IOfflineModeChecker {
public:
    bool IsSessionConnected() override { return !Offline; }
    bool IsOfflineMode() override { return Offline; }
    bool IsOfflineModeOrSessionNotConnected() override { return Offline; }
    bool IsOfflineModeOrInternetNotReachable() override { return Offline; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(Offline); }
    bool Offline = false;
};

// On is read at the moment of the call, so a test can flip the answer after the resolver has been
// handed over.
class Fixed final : public Brask::Tezra::UI::INotificationBadgeResolver {
public:
    explicit Fixed(bool on) : On(on) {}
    Runtime::Task<bool> GetNotificationState() override { return Runtime::FromResult(On); }
    bool On;
};

TEST(ProfileBadges, TheStartScreenBadgeShowsUnseenAvatarsOrFeatsButNeverOffline) {
    auto rewards = std::make_shared<RewardData>();
    auto offline = std::make_shared<OfflineMode>();
    auto feats = std::make_shared<Fixed>(false);
    std::vector<int32_t> asked;
    // Create fetches its two inner resolvers through this callback, which lets the test supply
    // them and note which types were requested.
    auto badge = StartScreenPlayerProfileNotificationBadgeResolver::Create(
        [&](int32_t type) -> std::shared_ptr<Brask::Tezra::UI::INotificationBadgeResolver> {
            asked.push_back(type);
            // Type 34 gets the real avatar resolver on top of the fake reward data, so that source
            // is tested through its own code; the other type gets a fixed answer.
            if (type == 34) return std::make_shared<AvatarNotificationBadgeResolver>(rewards);
            return feats;
        },
        offline);
    // Both resolvers are requested while Create runs, before a state is queried, and in this
    // order; the comparison fails on a changed order or an extra request.
    EXPECT_EQ(asked, (std::vector<int32_t>{34, 13}));
    EXPECT_FALSE(badge->GetNotificationState().Result());
    rewards->Data->HasUnseenRewardedAvatars = true;
    EXPECT_TRUE(badge->GetNotificationState().Result());
    // The unseen avatar flag is still set here, so the answer can turn false only through the
    // offline flag.
    offline->Offline = true;
    EXPECT_FALSE(badge->GetNotificationState().Result());
    offline->Offline = false;
    // Clearing the avatar source first means that the final true has to come from the feats
    // resolver alone.
    rewards->Data->HasUnseenRewardedAvatars = false;
    feats->On = true;
    EXPECT_TRUE(badge->GetNotificationState().Result());
}

// Keeps the request instead of showing anything. The test then plays the popup's part by calling
// the OnExit and OnFailure callbacks stored in it.
class Launcher final : public IPlayerProfilePopupLauncher {
public:
    Runtime::Task<void> ShowPlayerProfilePopup(PlayerProfilePopupRequest request) override {
        Last = request;
        return Runtime::CompletedTask();
    }
    PlayerProfilePopupRequest Last;
};

TEST(ProfilePresenterAdapter, ClosingThePopupAnswersTrueAndAFailedFetchFalse) {
    auto launcher = std::make_shared<Launcher>();
    LegacyPlayerProfilePresenterAdapter adapter(launcher);
    Runtime::Task<bool> closed = adapter.Show("p1", nullptr, true, false, nullptr, {}, std::nullopt, false);
    // No operation was passed in, so the adapter has to supply one itself, still unfinished. The
    // assertion stops the test before the null pointer would be dereferenced below.
    ASSERT_NE(launcher->Last.Operation, nullptr);
    EXPECT_EQ(launcher->Last.TezraUser, nullptr);
    EXPECT_EQ(launcher->Last.Clan, nullptr);
    EXPECT_FALSE(launcher->Last.Operation->HasFinished());
    EXPECT_EQ(launcher->Last.PlayerId, "p1");
    // The launcher's own task has already completed, yet the answer is still pending: it depends
    // on OnExit and not on the launch call returning.
    EXPECT_FALSE(closed.IsCompleted());
    launcher->Last.OnExit();
    EXPECT_TRUE(closed.Result());

    // The cached user and clan go to the popup; no chat message is reported from here.
    PlayerProfileData cached;
    cached.TezraUser = std::make_shared<Brask::Tezra::Player::TEZRAUser>("p2");
    cached.Clan = std::make_shared<Brask::Tezra::GameServer::Common::Models::Clans::Clan>();
    auto tracked = std::make_shared<Brask::Tezra::UI::AsyncOperation>();
    Runtime::Task<bool> failed = adapter.Show("p2", nullptr, true, true, tracked, {}, cached, true);
    // Unlike in the first call, an operation passed by the caller has to be forwarded as the same
    // object, so the caller's tracking still applies.
    EXPECT_EQ(launcher->Last.Operation, tracked);
    EXPECT_EQ(launcher->Last.TezraUser, cached.TezraUser);
    EXPECT_EQ(launcher->Last.Clan, cached.Clan);
    EXPECT_EQ(launcher->Last.ReportedMessage, nullptr);
    EXPECT_TRUE(launcher->Last.ShowClanButtons);
    EXPECT_TRUE(launcher->Last.HideAdvisoryBirdIfVisible);
    // The popup reports its failure and then its exit. An exit alone answers true, as the first
    // half shows, so the earlier failure has to decide the result.
    launcher->Last.OnFailure();
    launcher->Last.OnExit();
    EXPECT_FALSE(failed.Result());
}

// LetThrough chooses between calling the continuation and finishing without it. In the second case
// the task still completes normally, so the handler can recognise a refused login only by the
// continuation not having run.
class Checks final : public IPlayerLoginAndBanChecks {
public:
    Runtime::Task<void> CheckPlayerLoginAndBanChecks(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation,
                                                     Engine::Transform* origin,
                                                     std::shared_ptr<Brask::Tezra::UI::Ports::IClosablePopup> popup,
                                                     Continuation onLoggedIn, bool skipAgeChecks) override {
        Origin = origin;
        SkippedAgeChecks = skipAgeChecks;
        if (LetThrough) onLoggedIn(operation, popup);
        return Runtime::CompletedTask();
    }
    bool LetThrough = false;
    // Starts as true so that reading false later proves the handler passed false, rather than that
    // the field was left untouched.
    bool SkippedAgeChecks = true;
    Engine::Transform* Origin = nullptr;
};

// A connecting popup with a place in the scene.
class PlacedPopup final : public Brask::Tezra::UI::Ports::IClosablePopup {
public:
    // The transform is borrowed from the scene and not owned, so its game object has to outlive
    // the popup's use.
    explicit PlacedPopup(Engine::Transform* place) : m_place(place) {}
    Runtime::Task<void> CloseAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> WaitUntilClosedAsync() override { return Runtime::CompletedTask(); }
    Engine::Transform* PopupTransform() const override { return m_place; }

private:
    Engine::Transform* m_place;
};

TEST(ProfileLoginHandler, WithoutAnOriginTheCheckIsGivenTheConnectingPopupsPlace) {
    Engine::EngineLoop loop;
    Engine::Transform* popupPlace = Engine::GameObject::Create("Connecting")->Transform();
    Engine::Transform* button = Engine::GameObject::Create("Button")->Transform();
    auto checks = std::make_shared<Checks>();
    PlayerProfileLoginHandler handler(checks, std::make_shared<FakePopups>());
    auto popup = std::make_shared<PlacedPopup>(popupPlace);

    (void)handler.HandlePlayerLoginAndBanAsync(nullptr, nullptr, popup).Result();
    // With a null origin the handler falls back to the transform of the popup it was given.
    EXPECT_EQ(checks->Origin, popupPlace);
    (void)handler.HandlePlayerLoginAndBanAsync(nullptr, button, popup).Result();
    EXPECT_EQ(checks->Origin, button) << "a given origin stays";
    (void)handler.HandlePlayerLoginAndBanAsync(nullptr, nullptr, nullptr).Result();
    // Origin held the button after the previous call, so null here shows that the check ran again
    // and overwrote it.
    EXPECT_EQ(checks->Origin, nullptr) << "the fakes' connecting popup has no place";
}

TEST(ProfileLoginHandler, ACheckThatEndsWithoutLoggingInAnswersNothingAndLeavesNoPopupOpen) {
    auto checks = std::make_shared<Checks>();
    auto popups = std::make_shared<FakePopups>();
    PlayerProfileLoginHandler handler(checks, popups);
    // LetThrough is still false, so the check completes without calling the continuation.
    PlayerLoginResult result =
        handler.HandlePlayerLoginAndBanAsync(std::make_shared<Brask::Tezra::UI::AsyncOperation>(), nullptr, nullptr)
            .Result();
    EXPECT_EQ(result.Operation, nullptr);
    EXPECT_EQ(result.ConnectingPopup, nullptr);
    EXPECT_FALSE(result.LoggedIn);
    EXPECT_FALSE(checks->SkippedAgeChecks);
    // The handler was given no popup, so it opened one connecting popup itself; the open count of
    // 0 shows that it also closed it when the login did not go through.
    EXPECT_EQ(popups->CountOf("connecting"), 1);
    EXPECT_EQ(popups->OpenCount(), 0);

    // The same refused check, now with a popup from outside: whoever opened the popup has to close
    // it, so the handler must leave this one alone.
    auto given = std::make_shared<FakePopup>("given");
    (void)handler.HandlePlayerLoginAndBanAsync(nullptr, nullptr, given).Result();
    EXPECT_TRUE(given->Open) << "a popup handed in belongs to the caller";

    checks->LetThrough = true;
    auto operation = std::make_shared<Brask::Tezra::UI::AsyncOperation>();
    // On success the ownership rule turns round: the popup the handler opened stays open and
    // travels back in the result along with the operation.
    result = handler.HandlePlayerLoginAndBanAsync(operation, nullptr, nullptr).Result();
    EXPECT_TRUE(result.LoggedIn);
    EXPECT_EQ(result.Operation, operation);
    ASSERT_NE(result.ConnectingPopup, nullptr);
    EXPECT_EQ(popups->OpenCount(), 1) << "handed back to the caller, who closes it";
}

}  // namespace
