/*
 * Checks how a whole player document is written to text and read back. The text is JSON in two
 * layers: an outer object maps section keys to strings, and each string is itself the JSON of one
 * section, which is why the tests parse twice. Writing also updates the hash held in the
 * document's metadata, so the number and order of writes matter. Further tests cover the sync
 * counters and the construction of documents from a shared configuration.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "player/config/PlayerDataConfiguration.h"
#include "player/document/PlayerData.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player {
namespace {

using PlayerDataTestsJson = nlohmann::ordered_json;

// The order is meaningful because ordered_json keeps keys as they stood in the text; the plain
// json type would sort them and hide an ordering mistake.
std::vector<std::string> KeysOf(const PlayerDataTestsJson& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

TEST(PlayerDataTest, CombinedTextHoldsEverySectionAsATextWithMetadataLast) {
    PlayerData document;
    const PlayerDataTestsJson combined = PlayerDataTestsJson::parse(document.GetCombinedPlayerDataJson());

    ASSERT_EQ(combined.size(), 49u);
    std::vector<std::string> expected;
    // Skips the metadata key and appends it after the loop, so the expectation holds wherever
    // GetAllKeys lists it.
    for (const auto& [key, type] : PlayerData::GetAllKeys()) {
        if (key != "PD_Metadata") expected.push_back(key);
    }
    expected.push_back("PD_Metadata");
    EXPECT_EQ(KeysOf(combined), expected);
    for (const auto& [key, value] : combined.items()) {
        // Must be a string before the next line extracts it, as get would throw on another type.
        ASSERT_TRUE(value.is_string()) << key;
        EXPECT_TRUE(PlayerDataTestsJson::parse(value.get<std::string>()).is_object()) << key;
    }
    EXPECT_EQ(PlayerDataTestsJson::parse(combined["PD_Wallet"].get<std::string>())["Gems"], 0);
}

// The order is part of the check as well as the set of keys. Neither the wallet nor the metadata
// is among the public sections.
TEST(PlayerDataTest, PublicTextHoldsTheEightPublicSectionsInPropertyOrder) {
    PlayerData document;
    const PlayerDataTestsJson text = PlayerDataTestsJson::parse(document.GetPublicPlayerDataJson());
    EXPECT_EQ(KeysOf(text), (std::vector<std::string>{"PD_CardSpecCollection", "PD_GuestBirdCollection",
                                                      "PD_PlayerProgress", "PD_ArenaPlayerState", "PD_CostumeData",
                                                      "PD_EventData", "PD_GuestBirdData", "PD_DeckPersistentData"}));
}

// The metadata text is produced before the new hash is stored, so a written document carries the
// hash of the write before it. The first text therefore holds 0 while the object already has the
// new value, and the second text holds that value.
TEST(PlayerDataTest, TheStoredMetadataCarriesTheFoldOfThePreviousWrite) {
    PlayerData document;
    const PlayerDataTestsJson first = PlayerDataTestsJson::parse(document.GetCombinedPlayerDataJson());
    const int64_t fold = document.Metadata->PlayerDataHash();
    EXPECT_NE(fold, 0);
    EXPECT_EQ(PlayerDataTestsJson::parse(first["PD_Metadata"].get<std::string>())["PlayerDataHash"], 0);

    const PlayerDataTestsJson second = PlayerDataTestsJson::parse(document.GetCombinedPlayerDataJson());
    // The metadata now holds a hash where it held 0 at the first write, yet the result is equal,
    // so the stored hash does not feed into the next one.
    EXPECT_EQ(document.Metadata->PlayerDataHash(), fold) << "an unchanged document folds the same";
    const PlayerDataTestsJson metadata = PlayerDataTestsJson::parse(second["PD_Metadata"].get<std::string>());
    const PlayerDataTestsJson& stored = metadata["PlayerDataHash"];
    // Accepts the 64-bit hash as a JSON string or as a number.
    EXPECT_EQ(stored.is_string() ? std::stoll(stored.get<std::string>()) : stored.get<int64_t>(), fold);

    // The write that follows is made for its effect on the hash, and its text is discarded.
    document.Wallet->Gems = 5;
    (void)document.GetCombinedPlayerDataJson();
    EXPECT_NE(document.Metadata->PlayerDataHash(), fold);
}

TEST(PlayerDataTest, ReadingDropsUnknownKeysAndKeepsDefaultsForMissingOrEmptySections) {
    PlayerData written;
    written.Wallet->Gems = 40;
    written.PlayerProgress->PigsPopped = 12;
    written.FTUEData->AbilityReminderCount = 3;
    PlayerDataTestsJson combined = PlayerDataTestsJson::parse(written.GetCombinedPlayerDataJson());
    // Three edits to a good text: a key no section has, a section left out, and a section whose
    // text is empty. The wallet stays as written to show that the other sections are still read.
    combined["PD_SomethingNew"] = "{\"x\":1}";
    combined.erase("PD_PlayerProgress");
    combined["PD_FTUEData"] = "";

    // The second argument marks the document as built from cloud data.
    PlayerData read(PlayerData::ReadSections(combined.dump()), true);

    EXPECT_TRUE(read.IsConstructedFromCloudData());
    EXPECT_FALSE(read.CreatedAfterLoadingError());
    EXPECT_EQ(read.Wallet->Gems, 40);
    EXPECT_EQ(read.PlayerProgress->PigsPopped, 0);
    EXPECT_EQ(read.FTUEData->AbilityReminderCount, 0);
    EXPECT_EQ(read.Metadata->PlayerDataHash(), 0) << "the stored metadata carries the fold held before that write";
    const PlayerDataTestsJson again = PlayerDataTestsJson::parse(read.GetCombinedPlayerDataJson());
    // The count is back at 49: the removed section is written again with its defaults and the
    // unknown key is gone.
    EXPECT_EQ(again.size(), 49u);
    EXPECT_FALSE(again.contains("PD_SomethingNew"));
}

// The first text breaks off in the outer object. In the second the outer object is well formed and
// the trouble sits inside the section's string, so reading has to parse the sections too.
TEST(PlayerDataTest, MalformedOrTooDeepTextsFailTheRead) {
    EXPECT_THROW(PlayerData::ReadSections("{\"PD_Wallet\":"), Runtime::Exception);
    EXPECT_THROW(PlayerData::ReadSections("{\"PD_Wallet\":\"" + std::string(200, '[') + "\"}"), Runtime::Exception);
}

// Unlike an unknown section key, which is dropped, an unknown member inside a known section
// survives reading and writing. It is placed after the known members, so their order does not
// change.
TEST(PlayerDataTest, AnUnknownSectionMemberComesBackAfterTheSectionsOwnMembers) {
    PlayerData written;
    PlayerDataTestsJson combined = PlayerDataTestsJson::parse(written.GetCombinedPlayerDataJson());
    PlayerDataTestsJson wallet = PlayerDataTestsJson::parse(combined["PD_Wallet"].get<std::string>());
    wallet["FutureCoins"] = 7;
    combined["PD_Wallet"] = wallet.dump();

    PlayerData read(PlayerData::ReadSections(combined.dump()), false);
    const PlayerDataTestsJson again = PlayerDataTestsJson::parse(
        PlayerDataTestsJson::parse(read.GetCombinedPlayerDataJson())["PD_Wallet"].get<std::string>());

    EXPECT_EQ(KeysOf(again),
              (std::vector<std::string>{"Gems", "PaidGems", "SecondaryCurrency", "FreeBirdTokens", "TOFExpressTickets",
                                        "TOFEntryTickets", "ArenaTickets", "FutureCoins"}));
    EXPECT_EQ(again["FutureCoins"], 7);
}

// A new copy counts as not synchronised. After one increment the state is noted as last seen
// remotely and the two entries match; a second increment moves the local entry ahead while the
// remote one must stay at 1.
TEST(PlayerDataTest, MetadataCountsSynchronisationWithTheCloud) {
    PlayerData document;
    PlayerDataMetadata& metadata = *document.Metadata;
    EXPECT_FALSE(metadata.IsLocalSynchronizedWithCloud()) << "a never saved copy";
    metadata.IncrementLocalSequenceNumber();
    metadata.SetNewLocalSecret(77);
    metadata.SetThisAsLastSeenRemote();
    EXPECT_TRUE(metadata.IsLocalSynchronizedWithCloud());
    EXPECT_EQ(metadata.LastSeenRemote(), metadata.Local());
    metadata.IncrementLocalSequenceNumber();
    EXPECT_FALSE(metadata.IsLocalSynchronizedWithCloud());
    EXPECT_EQ(metadata.LastSeenRemote().SequenceNumber, 1) << "the entries are separate";
}

TEST(PlayerDataTest, HasProgressOncePigsWerePopped) {
    PlayerData document;
    EXPECT_FALSE(document.HasProgress());
    document.PlayerProgress->PigsPopped = 1;
    EXPECT_TRUE(document.HasProgress());
}

TEST(PlayerDataTest, DocumentsFromOneConfigurationShareNoSections) {
    auto configuration = std::make_shared<PlayerDataConfiguration>();
    PlayerData first(configuration, false, false);
    PlayerData second(configuration, false, true);

    EXPECT_EQ(first.Wallet->Gems, 70);
    EXPECT_EQ(first.Wallet->SecondaryCurrency, 90);
    // Guards the indexing in the next lines.
    ASSERT_EQ(first.CardSpecCollection->CardSpecifications().size(), 1u);
    EXPECT_EQ(first.CardSpecCollection->CardSpecifications()[0]->CardTemplateName(), "DarEzid");
    EXPECT_EQ(first.CardSpecCollection->CardSpecifications()[0]->Level, 1);
    EXPECT_TRUE(first.PlayerProgress->HasStoredHistoricalStarsGained);

    // Changes a plain value, another section and a card held through a shared pointer. The card is
    // the strictest case: copying just the list would share the card object, and level 4 would
    // show up in the configuration.
    first.Wallet->Gems -= 30;
    first.PlayerProgress->PigsPopped = 9;
    first.CardSpecCollection->CardSpecifications()[0]->Level = 4;

    EXPECT_EQ(second.Wallet->Gems, 70);
    EXPECT_EQ(configuration->Wallet->Gems, 70);
    EXPECT_EQ(second.PlayerProgress->PigsPopped, 0);
    EXPECT_EQ(configuration->CardSpecifications->CardSpecifications()[0]->Level, 1);
    // Reflects the third constructor argument, which is true for this document alone.
    EXPECT_TRUE(second.CreatedAfterLoadingError());
}

}  // namespace
}  // namespace Brask::Tezra::Player
