// The clan model over a scripted clan service whose answers the tests complete.

#include "social/clans/tests/ClanTestSupport.h"

#include "runtime/Exception.h"
#include "social/clans/ClanEvents.h"

namespace Brask::Tezra::SocialTests {
namespace {

using Social::ClanMemberStatusChanged;
using Social::KickedFromClanEventArgs;
using Social::KickingFromClanEventArgs;

using ClanControllerTest = ClanFixture;

// Covers answers that bring no clan to apply: a call that is not sent, a successful answer without
// a clan, and an error that must reach the caller unchanged.
TEST_F(ClanControllerTest, CallsWithoutAnAnswerToApplyCompleteAtOnceOrGiveAnEmptySuccessfulList) {
    // Without a clan a hub message is not sent.
    auto hub = clans->SendHubMessage(Models::Clans::HubMessageType::MemberJoined, {"x"});
    // The service was not called, so nothing could complete this task later. It has to be complete
    // on return, with a successful empty text.
    ASSERT_TRUE(hub->IsCompleted());
    EXPECT_TRUE(hub->Result().IsSuccessful());
    EXPECT_EQ(hub->Result().Response, "");
    EXPECT_TRUE(service->calls.empty());

    auto byTag = clans->SearchClanByTag(77);
    // A default response carries no clan. The search turns it into a successful empty list, so
    // callers can tell "nothing found" from the error checked further down.
    service->clan->InternalComplete(Ok(Online::ClanHttp::ClanResponse{}));
    ASSERT_TRUE(byTag->IsCompleted());
    EXPECT_TRUE(byTag->Result().IsSuccessful());
    EXPECT_TRUE(byTag->Result().Response.empty());

    auto failed = clans->SearchClanByTag(78);
    service->clan->InternalComplete(Failed<Online::ClanHttp::ClanResponse>(Online::ErrorCode::NotFound));
    ASSERT_TRUE(failed->Result().Error.has_value());
    EXPECT_EQ(failed->Result().Error->errorCode, Online::ErrorCode::NotFound);
}

TEST_F(ClanControllerTest, AKickShrinksTheClanAndAnnouncesItInOrderWhileAFailedOrUnknownKickChangesNothing) {
    // Member 2 carries 120, and this is the amount that has to leave both clan totals when the
    // kick succeeds.
    auto clan =
        ClanOf(1, {Member(1, 400, RoleType::Leader), Member(2, 120), Member(3, 200), Member(4, 150), Member(5, 130)});
    // 1000 is the sum of the five members (400 + 120 + 200 + 150 + 130). The base total differs,
    // so a mix-up of the two would show: after the kick they must be 880 and 780.
    clan.FlockPower = 1000;
    clan.BaseFlockPower = 900;
    clans->UpdateClanModels(clan, std::nullopt);
    // The player is put into the cache first, so that the empty lookup after the kick proves a
    // removal.
    cache->AddPlayerToCache(Id(2).ToString(), clan.Members[1]);

    std::vector<std::string> order;
    auto roles = clans->MembersRoleChanged.Subscribe([&order] { order.push_back("roles"); });
    bus->RegisterHandler<KickingFromClanEventArgs>(std::function<void(const KickingFromClanEventArgs&)>(
        [&order](const KickingFromClanEventArgs& args) { order.push_back("kicking " + args.UserIdKicked); }));
    bus->RegisterHandler<ClanMemberStatusChanged>(
        std::function<void(const ClanMemberStatusChanged&)>([&order](const ClanMemberStatusChanged& args) {
            // The suffix shows whether the player in the event still has a clan id. "out" means
            // the id was cleared before the event was sent.
            order.push_back("status " + args.Player.Name.value_or("") + (args.Player.ClanId ? " in" : " out"));
        }));

    // Refused: nothing changes.
    clans->KickPlayer(clan.Members[1]);
    service->text->InternalComplete(Failed<std::string>(Online::ErrorCode::ClanChestIsActive));
    EXPECT_EQ(clans->Clan()->MemberCount, 5);
    EXPECT_TRUE(order.empty());
    // The player being kicked stays remembered after a refusal, so it can still be read once the
    // error has arrived.
    ASSERT_TRUE(clans->TryingToKickThisPlayer().has_value());
    EXPECT_EQ(clans->TryingToKickThisPlayer()->Name, "player2");

    clans->KickPlayer(clan.Members[1]);
    service->text->InternalComplete(Ok(std::string()));
    EXPECT_EQ(clans->Clan()->MemberCount, 4);
    EXPECT_EQ(clans->Clan()->FlockPower, 880);
    EXPECT_EQ(clans->Clan()->BaseFlockPower, 780);
    // The role signal comes first, then the kicking event with the player's id, then the status
    // change. Listeners may depend on this order.
    EXPECT_EQ(order, (std::vector<std::string>{"roles", "kicking " + Id(2).ToString(), "status player2 out"}));
    EXPECT_FALSE(cache->GetPlayerById(Id(2).ToString()).has_value());

    // A player no longer in the list: the answer changes nothing.
    order.clear();
    // Player 9 is not in the list. The service still answers with success, so the controller has
    // to look the player up before it lowers any total or raises an event.
    clans->KickPlayer(Member(9, 50));
    service->text->InternalComplete(Ok(std::string()));
    EXPECT_EQ(clans->Clan()->MemberCount, 4);
    EXPECT_TRUE(order.empty());
}

TEST_F(ClanControllerTest, APromotionToLeaderMakesTheLocalPlayerCoLeaderBeforeRolesChangedIsRaised) {
    clans->UpdateClanModels(ClanOf(1, {Member(1, 10, RoleType::Leader), Member(2, 10, RoleType::CoLeader)}),
                            std::nullopt);
    // The local player's own record is separate from the member list. It starts as Leader here so
    // that its fall to CoLeader can be seen.
    record->player->ClanRole = RoleType::Leader;
    std::vector<std::string> seen;
    // The roles are read inside the callback, so the text holds what a listener sees at that
    // moment. A demotion applied after the signal would show up as Leader.
    auto roles = clans->MembersRoleChanged.Subscribe([&] {
        seen.push_back("roles: self " + Runtime::EnumToString(*clans->Clan()->Members[0].ClanRole) + ", record " +
                       Runtime::EnumToString(*record->player->ClanRole));
    });
    bus->RegisterHandler<ClanMemberStatusChanged>(std::function<void(const ClanMemberStatusChanged&)>(
        [&seen](const ClanMemberStatusChanged& args) { seen.push_back("status " + *args.Player.Name); }));

    clans->PromotePlayer(clans->Clan()->Members[1]);
    EXPECT_EQ(service->requestedRole, RoleType::Leader);
    Online::PlayerHttp::PlayerResponse answer;
    // Player is an optional and has to be created before its members are set.
    answer.Player.emplace();
    answer.Player->ClanRole = RoleType::Leader;
    answer.Player->ClanId = clans->Clan()->ClanId;
    service->player->InternalComplete(Ok(answer));

    EXPECT_EQ(clans->Clan()->Members[1].ClanRole, RoleType::Leader);
    // The promoted player is announced first, then the demoted local player, and
    // MembersRoleChanged comes last, when the list and the record already agree.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"status player2", "status player1", "roles: self CoLeader, record CoLeader"}));

    // A failed promotion changes and raises nothing.
    seen.clear();
    // Member 0 is now a CoLeader, so this asks for another promotion to Leader. After the failure
    // the role is still CoLeader and no event was raised.
    clans->PromotePlayer(clans->Clan()->Members[0]);
    service->player->InternalComplete(Failed<Online::PlayerHttp::PlayerResponse>(Online::ErrorCode::Forbidden));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(clans->Clan()->Members[0].ClanRole, RoleType::CoLeader);
}

TEST_F(ClanControllerTest, RoleChangesWrapAroundUpwardsAndRefuseToDemoteAMemberOrARolelessPlayerBeforeAnyRequest) {
    clans->UpdateClanModels(ClanOf(1, {Member(1, 10, RoleType::Leader), Member(2, 10), Member(3, 10, std::nullopt)}),
                            std::nullopt);
    // There is no role above Leader, so the step up wraps around to Member.
    clans->PromotePlayer(Member(4, 10, RoleType::Leader));
    EXPECT_EQ(service->requestedRole, RoleType::Member);
    clans->DemotePlayer(Member(4, 10, RoleType::CoLeader));
    EXPECT_EQ(service->requestedRole, RoleType::Member);
    // Cleared so that the last check covers only the two refused calls below.
    service->calls.clear();

    // A try block is used because the message is checked as well as the type. ADD_FAILURE is
    // reached only when nothing was thrown.
    try {
        clans->DemotePlayer(clans->Clan()->Members[1]);
        ADD_FAILURE() << "a member was demoted";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Cannot demote a member");
    }
    // Member 3 has no role to step up from, which is an argument error. Like the refused demotion
    // it is thrown before the service is called.
    EXPECT_THROW(clans->PromotePlayer(clans->Clan()->Members[2]), Runtime::ArgumentException);
    EXPECT_TRUE(service->calls.empty());
}

TEST_F(ClanControllerTest, AJoinThatWasOnlyRequestedSetsTheRequestAndAnAcceptedOneTheClan) {
    auto clan = ClanOf(2, {Member(1, 10), Member(2, 10)});
    Online::ClanHttp::JoinClanResponse requested;
    requested.Clan = clan;
    // The answer carries the clan even though the player is not in it yet. HasJoined alone decides
    // whether it becomes the requested clan or the player's own.
    requested.HasJoined = false;
    clans->JoinClan(clan.ClanId);
    service->join->InternalComplete(Ok(requested));
    EXPECT_FALSE(clans->Clan().has_value());
    ASSERT_TRUE(clans->GetRequestedClan().has_value());
    EXPECT_EQ(clans->GetRequestedClan()->ClanId, clan.ClanId);

    // The handler shares ownership of the list because the bus belongs to the fixture and outlives
    // the locals of this test.
    auto updates = std::make_shared<std::vector<Player::BackendPlayers::PlayerClanWasUpdatedEventArgs>>();
    bus->RegisterHandler<Player::BackendPlayers::PlayerClanWasUpdatedEventArgs>(
        std::function<void(const Player::BackendPlayers::PlayerClanWasUpdatedEventArgs&)>(
            [updates](const auto& args) { updates->push_back(args); }));
    // The same clan now comes back as joined. It moves from the request to the player's clan, and
    // the request is cleared.
    requested.HasJoined = true;
    clans->JoinClan(clan.ClanId);
    service->join->InternalComplete(Ok(requested));
    ASSERT_TRUE(clans->Clan().has_value());
    EXPECT_FALSE(clans->GetRequestedClan().has_value());
    EXPECT_EQ(clans->ClanId(), clan.ClanId);
    // The handler was registered after the first join, so the single event belongs to the accepted
    // one.
    ASSERT_EQ(updates->size(), 1u);
    EXPECT_EQ(updates->front().ClanId, clan.ClanId);
    EXPECT_EQ(updates->front().Role, RoleType::Member);
    // Joining also puts the other members into the player cache, here player 2.
    EXPECT_TRUE(cache->GetPlayerById(Id(2).ToString()).has_value());
}

TEST_F(ClanControllerTest, PlayerNotInClanRemovesThePlayerAndALogOutClearsBothClans) {
    auto kicked = std::make_shared<std::vector<KickedFromClanEventArgs>>();
    bus->RegisterHandler<KickedFromClanEventArgs>(std::function<void(const KickedFromClanEventArgs&)>(
        [kicked](const KickedFromClanEventArgs& args) { kicked->push_back(args); }));
    auto clan = ClanOf(3, {Member(1, 10)});
    // Both a clan and a requested clan are set, so that each way of leaving can be seen to clear
    // both.
    clans->UpdateClanModels(clan, ClanOf(4, {}));

    // Any error may be passed in here. This one does not say that the player has no clan, so the
    // model stays as it is.
    clans->OnNotInClanError(Error(Online::ErrorCode::ClanIsFull));
    EXPECT_TRUE(clans->Clan().has_value());
    EXPECT_TRUE(kicked->empty());

    clans->OnNotInClanError(Error(Online::ErrorCode::PlayerNotInClan));
    ASSERT_EQ(kicked->size(), 1u);
    EXPECT_EQ(kicked->front().ClanId, clan.ClanId);
    EXPECT_FALSE(clans->Clan().has_value());
    EXPECT_FALSE(clans->GetRequestedClan().has_value());
    // The name is still available after the clan itself is gone.
    EXPECT_EQ(clans->OldClanName(), "clan3");
    EXPECT_EQ(record->clearedClan, 1);

    clans->UpdateClanModels(clan, ClanOf(4, {}));
    // An event without a player means a log out. With a player, the same event updates the
    // matching member entry, as the next test shows.
    bus->Send(Player::BackendPlayers::BackendPlayerUpdatedArgs{});
    EXPECT_FALSE(clans->Clan().has_value());
    EXPECT_FALSE(clans->GetRequestedClan().has_value());
}

TEST_F(ClanControllerTest, AnUpdatedBackendPlayerRenamesItsMemberEntry) {
    clans->UpdateClanModels(ClanOf(1, {Member(1, 10), Member(2, 10)}), std::nullopt);
    Player::BackendPlayers::GameServerPlayer updated;
    // The id is sent as text and has to match the entry of member 2 in the list.
    updated.PlayerId = Id(2).ToString();
    updated.Name = "renamed";
    // The first of the two values is the avatar, read back as 7 below.
    updated.ClientSettings = Models::Players::ClientSettings{7, 2};
    bus->Send(Player::BackendPlayers::BackendPlayerUpdatedArgs{updated});
    EXPECT_EQ(clans->Clan()->Members[1].Name, "renamed");
    ASSERT_TRUE(clans->Clan()->Members[1].ClientSettings.has_value());
    EXPECT_EQ(clans->Clan()->Members[1].ClientSettings->Avatar, 7);
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests
