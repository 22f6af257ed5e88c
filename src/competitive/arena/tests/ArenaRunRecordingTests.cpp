// The recorded run's text dump and wire form.

#include <gtest/gtest.h>

#include <string>

#include "competitive/arena/ArenaMatchmakingRecords.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"

namespace {

using namespace Brask::Tezra::Competitive::Arena;
using Brask::Tezra::Competitive::ArenaBirdData;
using Brask::Tezra::Competitive::BirdBackData;
using Brask::Tezra::Competitive::CardPlayed;
using Brask::Tezra::GameServer::Common::WireJsonSettings;
using Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier;

TEST(ArenaRunRecording, DumpsCardsAndBirdBacks) {
    EXPECT_EQ(ArenaRunRecording().ToString(), "Recording: Total Score: 0\nCards Played: \n Bird backs:");

    ArenaRunRecording recording;
    recording.TotalScore = 9100;
    // Each card lists its id, the score after playing it, the room, a number the dump leaves out,
    // and the bird-back value. The first card therefore prints as room 0, score 4000 and 0.5.
    recording.CardsPlayed = {
        {"DarEzid", 4000, 0, 5, 0.5f}, {"Blizzard", 4000, 0, 4, 0.5f}, {"ZoruDevu", 9100, 1, 3, 1.25f}};
    // The numbers are indices into CardsPlayed: 2 is ZoruDevu and 0 is DarEzid. With three cards,
    // 7 is out of range and its name prints as empty text.
    recording.BirdBacks = {{2, 0}, {7, 0}};
    EXPECT_EQ(recording.PrintCardsPlayed(),
              "DarEzid in room 0 for score 4000 and bird back 0.5\n"
              "Blizzard in room 0 for score 4000 and bird back 0.5\n"
              "ZoruDevu in room 1 for score 9100 and bird back 1.25\n");
    // An index outside the cards (a malformed recording) prints no card rather than failing.
    EXPECT_EQ(recording.PrintBirdBackData(),
              "Got ZoruDevu from throwing DarEzid. Thrown at: 2. Drawn at 0\n"
              "Got  from throwing DarEzid. Thrown at: 7. Drawn at 0\n");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check
    // that leaves the rest of the dump open.
    EXPECT_EQ(recording.ToString().rfind("Recording: Total Score: 9100\nCards Played: DarEzid in room 0", 0), 0u);
}

TEST(ArenaRunRecording, TravelsWithBirdsInOrderAndKeepsMissingListsEmpty) {
    // ZoruDevu comes before DarEzid in the text, the reverse of alphabetical order, so the begin()
    // check below would fail if the birds were kept in a sorted map.
    const auto recording = Runtime::Json::Deserialize<ArenaRunRecording>(
        R"({"AllBirds":{"ZoruDevu":{"CardLevel":3,"CostumeId":"Hat1","CostumeEvolutionTier":"Final"},)"
        R"("DarEzid":{"CardLevel":5,"BonusMultiplier":2}},"CardsPlayed":[{"BirdId":"Blizzard","ScoreAfterPlaying":10}],)"
        R"("TotalScore":10,"Difficulty":0.5,"Version":2})",
        WireJsonSettings);
    ASSERT_EQ(recording.AllBirds.size(), 2u);
    EXPECT_EQ(recording.AllBirds.begin()->first, "ZoruDevu");
    EXPECT_EQ(recording.AllBirds.at("ZoruDevu").CostumeEvolutionTier, CostumeEvolutionTier::Final);
    EXPECT_FALSE(recording.AllBirds.at("DarEzid").CostumeId.has_value());
    // The spell has a card but no bird entry.
    EXPECT_EQ(recording.CardsPlayed.at(0).BirdId, "Blizzard");
    EXPECT_FALSE(recording.AllBirds.contains("Blizzard"));
    // The text has no BirdBacks key; the member is a plain list, so a missing key reads as empty.
    EXPECT_TRUE(recording.BirdBacks.empty());
    EXPECT_FLOAT_EQ(recording.Difficulty, 0.5f);

    GetMatchResult match;
    match.RunRecording = recording;
    match.Ticket = "t-1";
    const std::string text = Runtime::Json::Serialize(match, WireJsonSettings);
    // The match was given no level seed, and an unset member leaves no key behind.
    EXPECT_EQ(text.find("LevelSeed"), std::string::npos);
    EXPECT_NE(text.find(R"("CostumeEvolutionTier":"Final")"), std::string::npos);
    const auto back = Runtime::Json::Deserialize<GetMatchResult>(text, WireJsonSettings);
    // The bird order has now survived two reads and one write, nested inside another record.
    EXPECT_EQ(back.RunRecording.AllBirds.begin()->first, "ZoruDevu");
    EXPECT_EQ(back.RunRecording.TotalScore, 10);
    EXPECT_EQ(back.Ticket, "t-1");
}

}  // namespace
