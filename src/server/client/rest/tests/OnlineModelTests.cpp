/*
 * Checks how the online model turns server data into what the client shows: age texts, the age
 * gate, conversions between player and profile records, clan role steps and hub messages. Most of
 * the code under test is static functions, so a test builds its input, calls them and compares
 * plain values. The two stubs stand in for the age limit and the player lookup, which keeps the
 * results free of any server. Only the hub message test changes shared state, as it sets the
 * localization table before it reads a text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/localization/LocalizationStore.h"
#include "runtime/Exception.h"
#include "server/client/rest/OnlineModel.h"

namespace Brask::Tezra::Online::Model {
namespace {

using Extensions::ClanExtensions;
using Extensions::TimeExtensions;
using GameServer::Common::Models::Clans::HubMessageType;
using GameServer::Common::Models::Clans::RoleType;

class FixedRestriction final : public IClanAgeRestrictionProvider {
public:
    int32_t ClanAgeRestriction() override { return 13; }
};

class OnePlayer final : public IPublicPlayerLookup {
public:
    std::optional<PublicPlayer> GetPlayerById(const std::string& playerId) override {
        if (playerId != "p1") return std::nullopt;
        PublicPlayer player;
        player.PlayerId = "p1";
        player.Name = "Korrin";
        return player;
    }
};

TEST(TimeExtensionsTests, AgeTextsByUnit) {
    // A fixed moment in UTC serves as "now", so every age below is exact and no real clock is
    // read.
    const Runtime::DateTime now(2025, 6, 15, 12, 0, 0, Runtime::DateTimeKind::Utc);
    const int64_t nowMs = TimeExtensions::ToLongFromDateTime(now);
    // The boundaries matter here. An age of 5'999 ms is still "Now" and 6'000 ms is the first to
    // count seconds. Larger units are cut, not rounded: 90 minutes give "1h ago" and 49 hours "2d
    // ago". A time one minute ahead, as a clock difference could cause, reads "Now".
    const struct {
        int64_t agoMs;
        const char* text;
    } cases[] = {
        {5'000, "Now"},
        {5'999, "Now"},
        {6'000, "6s ago"},
        {59'999, "59s ago"},
        {90 * 60'000, "1h ago"},
        {60'000, "1m ago"},
        {49 * 3'600'000LL, "2d ago"},
        {-60'000, "Now"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeExtensions::ToTimeString(nowMs - c.agoMs, now), c.text) << c.agoMs;
    EXPECT_EQ(TimeExtensions::ToDateTimeFromMilliseconds(nowMs), now);
}

TEST(ProfileDataExtensionsTests, CoppaProtectionByAge) {
    FixedRestriction restriction;
    // With no player at all the answer is the strict one, protected.
    EXPECT_TRUE(ProfileDataExtensions::IsCoppaProtected(nullptr, restriction));
    const struct {
        std::optional<int32_t> age;
        bool protectedPlayer;
    } cases[] = {{12, true}, {13, false}, {std::nullopt, false}, {-2, false}, {0, true}};
    // Protection needs a known age from 0 up to one below the limit of 13. A missing age and a
    // negative one both count as not protected.
    for (const auto& c : cases) {
        Player player;
        player.Age = c.age;
        EXPECT_EQ(ProfileDataExtensions::IsCoppaProtected(&player, restriction), c.protectedPlayer)
            << c.age.value_or(-99);
    }
}

TEST(ProfileDataExtensionsTests, ConversionsAndMerges) {
    Player player;
    player.PlayerId = "p1";
    player.Name = "Korrin";
    player.Age = 20;
    player.RegionId = "eu";
    player.ScoreTournamentXp = 70;
    player.LastSeason = 4;
    // The cast picks the overload for the public record, so both conversions run on the same data.
    // The avatar ids come out as 0 because the player has no client settings here.
    for (const ProfileData& profile :
         {ProfileDataExtensions::ToProfileData(player),
          ProfileDataExtensions::ToProfileData(static_cast<const PublicPlayer&>(player))}) {
        EXPECT_EQ(profile.PlayerId, "p1");
        EXPECT_EQ(profile.AvatarId, 0);
        EXPECT_EQ(profile.AvatarFrameId, 0);
        EXPECT_EQ(profile.FrameXp, 70);
        EXPECT_EQ(profile.LastSeason, 4);
    }
    EXPECT_EQ(ProfileDataExtensions::ToProfileData(player).Age, 20);
    // The public record yields no age, although the object behind the reference has one.
    EXPECT_FALSE(ProfileDataExtensions::ToProfileData(static_cast<const PublicPlayer&>(player)).Age);

    ProfileData profile = ProfileDataExtensions::ToProfileData(player);
    ProfileData onlySeason;
    onlySeason.PlayerId = "other";
    onlySeason.LastSeason = 9;
    // A merge takes only the members that are set, and never the id: "other" is ignored while
    // season 4 becomes 9.
    ProfileDataExtensions::Update(profile, onlySeason);
    ProfileData expected = ProfileDataExtensions::ToProfileData(player);
    expected.LastSeason = 9;
    EXPECT_EQ(profile.PlayerId, expected.PlayerId);
    EXPECT_EQ(profile.Name, expected.Name);
    EXPECT_EQ(profile.Age, expected.Age);
    EXPECT_EQ(profile.RegionId, expected.RegionId);
    EXPECT_EQ(profile.FrameXp, expected.FrameXp);
    EXPECT_EQ(profile.LastSeason, 9);

    PublicPlayer shown;
    shown.PlayerId = "p1";
    ProfileData change;
    // An empty name is still a set value, so it must overwrite, unlike an absent one.
    change.Name = "";
    change.AvatarId = 5;
    ProfileDataExtensions::UpdateFromProfileData(shown, change);
    EXPECT_EQ(shown.Name, "");
    ASSERT_TRUE(shown.ClientSettings);
    EXPECT_EQ(shown.ClientSettings->Avatar, 5);
    EXPECT_EQ(shown.PlayerId, "p1");
}

TEST(ClanExtensionsTests, RoleOrder) {
    EXPECT_EQ(ClanExtensions::Next(RoleType::Member), RoleType::CoLeader);
    EXPECT_EQ(ClanExtensions::Next(RoleType::CoLeader), RoleType::Leader);
    // An undefined role steps up to Member, yet stepping down from it throws.
    EXPECT_EQ(ClanExtensions::Next(static_cast<RoleType>(7)), RoleType::Member);
    EXPECT_EQ(ClanExtensions::Prev(RoleType::CoLeader), RoleType::Member);
    EXPECT_EQ(ClanExtensions::Prev(RoleType::Leader), RoleType::CoLeader);
    try {
        ClanExtensions::Next(RoleType::Leader);
        // Without this line a call that does not throw would pass unnoticed.
        ADD_FAILURE() << "a leader was promoted";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Cannot promote a leader");
    }
    EXPECT_THROW(ClanExtensions::Prev(RoleType::Member), Runtime::InvalidOperationException);
    EXPECT_THROW(ClanExtensions::Prev(static_cast<RoleType>(7)), Runtime::InvalidOperationException);
    // A missing second role gives -1 whatever the first is, even when both are missing.
    for (auto first : {std::optional<RoleType>(), std::optional(RoleType::Leader)})
        EXPECT_EQ(ClanExtensions::CompareTo(first, std::nullopt), -1);
    EXPECT_EQ(ClanExtensions::CompareTo(RoleType::Leader, RoleType::Member), 1);
    EXPECT_EQ(ClanExtensions::CompareTo(RoleType::Member, RoleType::Member), 0);
    EXPECT_EQ(ClanExtensions::CompareTo(RoleType::Member, RoleType::CoLeader), -1);
}

TEST(HubMessageTests, TextsNamesAndAges) {
    const std::string table =
        "Clan-Hub-Flow-Message-Promoted = {0} is now {1}\nClan-Rank-CoLeader = Co-Leader\n"
        "Clan-Chat-Duration-Ago = ago\nClan-Chat-Duration-Hour = h\nClan-Chat-Duration-Day = d\n"
        "Clan-Chat-Duration-Minute = m\nClan-Chat-Duration-Now = now\n";
    Frameworks::Localization::LocalizationStore::Set(
        "English", std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(table.data()), table.size()));

    GameServer::Common::Http::Clans::HubMessageResponse response;
    response.Type = HubMessageType::MembersPromoted;
    // The first parameter is looked up as a player id and fills {0}. The third, "CoLeader",
    // selects the key Clan-Rank-CoLeader, whose text fills {1}. The "x" between them does not show
    // in the text.
    response.Param = {"p1", "x", "CoLeader"};
    response.Time = 1'700'000'000'000;
    HubMessage promoted(response, std::make_shared<OnePlayer>());
    EXPECT_EQ(promoted.MemberName(), "Korrin");
    EXPECT_EQ(promoted.Text(), "Korrin is now Co-Leader");
    EXPECT_EQ(promoted.TimeAgo(promoted.Time() + Runtime::TimeSpan(3 * Runtime::TimeSpan::TicksPerHour)), "3h ago");
    // Thirty seconds are still "now" here, whereas ToTimeString counts seconds from 6 on.
    EXPECT_EQ(promoted.TimeAgo(promoted.Time() + Runtime::TimeSpan(30 * Runtime::TimeSpan::TicksPerSecond)), "now");

    response.Param = {"nobody"};
    response.Type = HubMessageType::CompletedHatSet;
    HubMessage unknown(response, std::make_shared<OnePlayer>());
    // An id the lookup does not know gives a placeholder name instead of an error.
    EXPECT_EQ(unknown.MemberName(), "???");
    EXPECT_EQ(unknown.Text(), "null");
}

}  // namespace
}  // namespace Brask::Tezra::Online::Model
