// Player records: alias keys, request validation and stable made-up names.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commons/math/random/IRandom.h"
#include "commons/math/random/MT64RandomFactory.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/players/PlayerRequests.h"
#include "server/model/players/PublicPlayer.h"
#include "server/model/players/RandomPlayerNameGenerator.h"

namespace {

using namespace Brask::Tezra::GameServer::Common::Models::Players;
using Brask::Tezra::GameServer::Common::WireJsonSettings;
using Brask::Tezra::GameServer::Common::Http::Players::PlayerRequestV3;

// Some members travel under two keys, and two of the pairs differ only in the case of one letter:
// HiddenFlockPower and HiddenFlockpower. Both are written, so a reader that knows either name
// finds the value.
TEST(PlayerRecords, AliasKeysAreWrittenBesideTheirMemberAndEitherIsRead) {
    Player player;
    player.PlayerId = "abc";
    player.HiddenFlockPower = 12;
    const std::string text = Runtime::Json::Serialize(player, WireJsonSettings);
    // Age and BaseFlockpower are not set above: -2 and 0 are the defaults of a fresh player, and
    // they are written too.
    for (const char* key : {R"("PlayerId":"abc")", R"("Id":"abc")", R"("Age":-2)", R"("HiddenFlockPower":12)",
                            R"("HiddenFlockpower":12)", R"("BaseFlockpower":0)"}) {
        EXPECT_NE(text.find(key), std::string::npos) << key << " in " << text;
    }
    // Each text holds just the second key, which must fill the member without help from the first.
    EXPECT_EQ(Runtime::Json::Deserialize<Player>(R"({"Id":"x"})", WireJsonSettings).PlayerId, "x");
    EXPECT_EQ(Runtime::Json::Deserialize<Player>(R"({"HiddenFlockpower":5})", WireJsonSettings).HiddenFlockPower, 5);
    EXPECT_EQ(Runtime::Json::Deserialize<Player>(R"({"BaseFlockpower":7})", WireJsonSettings).BaseFlockPower, 7);
}

// A player that passes validation, so that a test can break chosen members and know that each
// message comes from its own change. The ids and clan members stay unset because a request that
// sets them is refused.
Player ValidPlayer() {
    Player player;
    player.Name = "Bird";
    player.ClientSettings = ClientSettings{};
    player.FlockPower = 100;
    player.RegionId = "de";
    return player;
}

// Returns the messages as a copy and checks on the way that Success agrees with them: true exactly
// when there are none.
std::vector<std::string> PlayerModelTestsMessagesOf(const PlayerRequestV3& request) {
    const auto result = request.Validate();
    std::vector<std::string> messages(result.ErrorMessages().begin(), result.ErrorMessages().end());
    EXPECT_EQ(result.Success, messages.empty());
    return messages;
}

TEST(PlayerRequestValidation, MessagesComeInTheStatedOrder) {
    // Without a player there is nothing further to check, so a single message comes back and no
    // member is looked at.
    PlayerRequestV3 request;
    EXPECT_EQ(PlayerModelTestsMessagesOf(request), std::vector<std::string>{"Player can not be null."});

    request.Player = ValidPlayer();
    EXPECT_TRUE(PlayerModelTestsMessagesOf(request).empty());

    // The name "Bo" has 2 characters, one below the lower limit of 3. All three faults are
    // reported together, since validation does not stop at the first.
    request.Player->PlayerId = "id";
    request.Player->ClanId = Runtime::Guid::NewGuid();
    request.Player->Name = "Bo";
    EXPECT_EQ(PlayerModelTestsMessagesOf(request),
              (std::vector<std::string>{"Player.PlayerId : Player.PlayerId is not allowed to be set.",
                                        "Player.ClanId : Player.ClanId is not allowed to be set.",
                                        "Player.Name has invalid range (3, 15) was 2"}));

    // Breaks all nine checks at once to fix their order: first the five members that must not be
    // set, then name, avatar, flock power and region.
    Player everything = ValidPlayer();
    everything.PlayerGuid = Runtime::Guid::NewGuid();
    everything.PlayerId = "id";
    everything.ClanRole = Brask::Tezra::GameServer::Common::Models::Clans::RoleType::Member;
    everything.ClanId = Runtime::Guid::NewGuid();
    // A default date still counts as set: the check asks whether a value is present, not what it
    // is.
    everything.ClanJoinDate = Runtime::DateTime();
    everything.Name.reset();
    everything.ClientSettings->Avatar = -1;
    everything.FlockPower = 0;
    everything.RegionId.reset();
    request.Player = everything;
    const std::vector<std::string> messages = PlayerModelTestsMessagesOf(request);
    // Only the start of each message is compared, which is enough to tell which check produced it.
    const std::vector<std::string> prefixes{"Player.PlayerGuid :", "Player.PlayerId :",     "Player.ClanRole :",
                                            "Player.ClanId :",     "Player.ClanJoinDate :", "Player.Name can not",
                                            "Player.Avatar has",   "Player.FlockPower has", "Player.RegionId can not"};
    // Stops here on a mismatch, because the loop below indexes both lists by the same number.
    ASSERT_EQ(messages.size(), prefixes.size());
    for (size_t i = 0; i < prefixes.size(); ++i) EXPECT_EQ(messages[i].rfind(prefixes[i], 0), 0u) << messages[i];
}

TEST(PlayerRequestValidation, NameLengthIsTrimmed) {
    PlayerRequestV3 request;
    request.Player = ValidPlayer();
    request.Player->Name = "  Bird  ";
    EXPECT_TRUE(PlayerModelTestsMessagesOf(request).empty());
    // One character above the upper limit of 15.
    request.Player->Name = std::string(16, 'a');
    EXPECT_EQ(PlayerModelTestsMessagesOf(request),
              std::vector<std::string>{"Player.Name has invalid range (3, 15) was 16"});
}

TEST(PlayerRandomNames, StringHash) {
    // With no units both halves keep their start value: 5381 + 5381 * 1566083941, wrapped to 32
    // bits, is 371857150. A changed hash would give existing ids other names and avatars.
    EXPECT_EQ(RandomPlayerNameGenerator::GetStringHash(""), 371857150);
    // One unit: h1 = 5381 * 33 ^ 'a'.
    EXPECT_EQ(RandomPlayerNameGenerator::GetStringHash("a"),
              static_cast<int32_t>(((5381u * 33u) ^ 'a') + 5381u * 1566083941u));
    // Hashing stops at the first zero unit.
    EXPECT_EQ(RandomPlayerNameGenerator::GetStringHash(std::string("ab\0cd", 5)),
              RandomPlayerNameGenerator::GetStringHash("ab"));
}

// Names and avatars are computed from the id alone, so two calls with one id must agree. The test
// also repeats the draw by hand to pin the random generator, the seed and the order of draws.
TEST(PlayerRandomNames, NamesAndAvatarsAreStablePerId) {
    namespace Random = Brask::Commons::System::Math::Random;
    std::set<std::string> names;
    for (const char* id : {"player-1", "player-2", "c0ffee", ""}) {
        const std::string name = RandomPlayerNameGenerator::GetRandomFullName(std::string(id));
        EXPECT_EQ(RandomPlayerNameGenerator::GetRandomFullName(std::string(id)), name);
        const std::string first = RandomPlayerNameGenerator::GetRandomFirstName(std::string(id));
        // A search from position 0 that must match at 0 is a "starts with" test: the first name
        // drawn alone equals the one inside the full name.
        EXPECT_EQ(name.rfind(first + " ", 0), 0u) << name;
        names.insert(name);

        // The same draw made by hand: seed from the hash, first name, surname.
        auto random = Random::MT64RandomFactory::Instance()->Create(
            static_cast<uint32_t>(RandomPlayerNameGenerator::GetStringHash(id)));
        // The first name has to be drawn before the surname. Both draws advance the same
        // generator, so swapping them or changing a bound would give other names for the same id.
        const int32_t firstIndex = random->Next(67);
        const int32_t surIndex = random->Next(62);
        EXPECT_EQ(name, std::string(RandomPlayerNameGenerator::FirstNames[firstIndex]) + " " +
                            RandomPlayerNameGenerator::SurNames[surIndex]);

        const int32_t avatar = RandomPlayerNameGenerator::GetRandomAvatar(std::string(id));
        EXPECT_EQ(RandomPlayerNameGenerator::GetRandomAvatar(std::string(id)), avatar);
        EXPECT_GE(avatar, 1);
        EXPECT_LE(avatar, 31);
    }
    // Guards against a generator that ignores the id, which would pass every check inside the
    // loop.
    EXPECT_GT(names.size(), 1u);
    // An absent id skips the hash and gets avatar 1, while an empty id is hashed like any other
    // text: 371857150 % 31 is 29, which gives avatar 30.
    EXPECT_EQ(RandomPlayerNameGenerator::GetRandomAvatar(std::nullopt), 1);
    // The empty text hashes to 371857150, which leaves 371857150 % 31.
    EXPECT_EQ(RandomPlayerNameGenerator::GetRandomAvatar(std::string()), 371857150 % 31 + 1);
}

// In C++ the remainder takes the sign of the hash and so runs from -30 to 30. The sign has to be
// dropped before adding 1: -30 must become 31, where keeping it would give -29, outside 1 to 31.
TEST(PlayerRandomNames, AvatarOfANegativeHashStaysInRange) {
    // Ids whose hash leaves the extreme remainders: 0 gives the first avatar,
    // -30 (a negative hash) the last.
    std::optional<std::string> multipleOf31;
    std::optional<std::string> leavesMinus30;
    // Ids are tried in a fixed order, so each run finds the same two. The limit ends the search if
    // the hash changes and one remainder no longer turns up.
    for (int i = 0; i < 100000 && !(multipleOf31 && leavesMinus30); ++i) {
        const std::string id = "id-" + std::to_string(i);
        const int32_t remainder = RandomPlayerNameGenerator::GetStringHash(id) % 31;
        if (remainder == 0 && !multipleOf31) multipleOf31 = id;
        if (remainder == -30 && !leavesMinus30) leavesMinus30 = id;
    }
    // Both ids must have been found, or the calls below would get an absent id, for which avatar 1
    // proves nothing.
    ASSERT_TRUE(multipleOf31 && leavesMinus30);
    EXPECT_EQ(RandomPlayerNameGenerator::GetRandomAvatar(multipleOf31), 1);
    EXPECT_EQ(RandomPlayerNameGenerator::GetRandomAvatar(leavesMinus30), 31);
}

}  // namespace
