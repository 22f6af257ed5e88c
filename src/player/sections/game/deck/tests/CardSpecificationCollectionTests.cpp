/*
 * Tests how two card collections merge: which record wins, what happens with a remote of another
 * type, and which undeclared members survive. Make and Of build the inputs, and Merge casts the
 * result back to the concrete type. Card lists are compared as vectors of shared pointers, so an
 * expectation holds only for the very same record objects, not for equal-looking ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "player/document/ObjectConvert.h"
#include "player/document/SmallSections.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"

namespace Brask::Tezra::Cards {
namespace {

using CardSpecificationCollectionTestsJson = nlohmann::ordered_json;
using CardRecord = std::shared_ptr<CardSpecification>;

CardRecord Make(const std::string& name, int32_t tokens, int32_t level = 1) {
    auto cardRecord = std::make_shared<CardSpecification>(name, level);
    cardRecord->Tokens = tokens;
    return cardRecord;
}

std::shared_ptr<CardSpecificationCollection> Of(std::vector<CardRecord> specs) {
    return std::make_shared<CardSpecificationCollection>(std::move(specs));
}

// Gives null when Resolve answers something other than a card collection; the first test asserts
// on that before it reads the list.
std::shared_ptr<CardSpecificationCollection> Merge(
    CardSpecificationCollection& local, const std::shared_ptr<Commons::Persistence::ConflictHandlingData>& remote) {
    return std::dynamic_pointer_cast<CardSpecificationCollection>(local.Resolve(remote));
}

TEST(CardSpecificationCollectionTest, MergeKeepsTheCopyWithMoreTokensAndCardsOfEitherSide) {
    // Same name and tokens but different levels: the merge must pick a whole record by the tie
    // rule, not by the higher level.
    const CardRecord localBird = Make("DarEzid", 10, 4);
    const CardRecord remoteBird = Make("DarEzid", 10, 2);
    const CardRecord remoteOther = Make("ZoruDevu", 3);
    auto local = Of({localBird});
    auto merged = Merge(*local, Of({remoteBird, remoteOther}));
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->CardSpecifications(), (std::vector<CardRecord>{remoteBird, remoteOther}))
        << "equal tokens: the remote copy, with its own level";

    // The opposite case: 12 local tokens beat 10 remote ones, so the local object itself stays.
    const CardRecord richer = Make("DarEzid", 12);
    auto kept = Of({richer});
    EXPECT_EQ(Merge(*kept, Of({Make("DarEzid", 10)}))->CardSpecifications(), std::vector<CardRecord>{richer});

    // With names matched exactly, the remote's 5 tokens do not replace the local's 1; the
    // unmatched remote record follows the local one.
    const CardRecord upper = Make("DarEzid", 1);
    const CardRecord lower = Make("darezid", 5);
    auto cased = Of({upper});
    EXPECT_EQ(Merge(*cased, Of({lower}))->CardSpecifications(), (std::vector<CardRecord>{upper, lower}))
        << "names differing in case are two cards";
}

TEST(CardSpecificationCollectionTest, RemoteOfAnotherTypeLeavesTheLocalCollection) {
    auto local = Of({Make("DarEzid", 1)});
    auto result = local->Resolve(std::make_shared<Player::GuestBirdData>());
    // Pointer equality: the answer is the local collection itself, not a copy of it.
    EXPECT_EQ(result, local);
    EXPECT_EQ(local->CardSpecifications().size(), 1u);
}

TEST(CardSpecificationCollectionTest, UnknownMembersSurviveAMergeAndASave) {
    // "Future" and "Shared" are not declared by the collection, so they land in its unknown
    // members. Each side has a key of its own, and "Shared" is on both with different values to
    // show which side wins.
    auto local =
        Player::DictionaryExtensions::ToObject<CardSpecificationCollection>(CardSpecificationCollectionTestsJson{
            {"CardSpecifications", CardSpecificationCollectionTestsJson::array()}, {"Future", 1}, {"Shared", "local"}});
    auto remote = Player::DictionaryExtensions::ToObject<CardSpecificationCollection>(
        CardSpecificationCollectionTestsJson{{"Shared", "remote"}, {"RemoteOnly", 2}});
    // The remote JSON has no card list, so its one record is added in code.
    remote->Add(Make("ZoruDevu", 3));

    auto merged = Merge(*local, remote);
    const CardSpecificationCollectionTestsJson saved = Player::DictionaryExtensions::ToDictionary(*merged);
    EXPECT_EQ(saved["Future"], 1);
    EXPECT_EQ(saved["Shared"], "local");
    EXPECT_EQ(saved["RemoteOnly"], 2);
    // The local list is empty, so the remote's record comes first in the saved array.
    EXPECT_EQ(saved["CardSpecifications"][0]["CardTemplateName"], "ZoruDevu");
}

}  // namespace
}  // namespace Brask::Tezra::Cards
