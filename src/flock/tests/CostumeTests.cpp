#include <gtest/gtest.h>

#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "flock/costumes/CostumeAssets.h"
#include "flock/costumes/CostumeParts.h"
#include "flock/costumes/CostumeTiers.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "runtime/Exception.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Costumes {
namespace {

using GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using GameServer::Common::Models::Costumes::CostumeTierId;

TEST(CostumeTests, PartIdsCompareOrdinallyAndHashBothMembers) {
    EXPECT_EQ(CostumePartId("Party", "DarEzid"), CostumePartId("Party", "DarEzid"));
    EXPECT_NE(CostumePartId("Party", "DarEzid"), CostumePartId("party", "DarEzid"));
    EXPECT_EQ(std::hash<CostumePartId>{}(CostumePartId("Party", "DarEzid")),
              std::hash<std::string>{}("Party") ^ std::hash<std::string>{}("DarEzid"));
    std::unordered_set<CostumePartId> parts{{"Party", "DarEzid"}, {"Party", "DarEzid"}, {"DarEzid", "Party"}};
    EXPECT_EQ(parts.size(), 2u);

    EXPECT_FALSE(CostumePartId::Empty().IsValid());
    EXPECT_FALSE(CostumePartId("", "DarEzid").IsValid());
    EXPECT_TRUE(CostumePartId("Party", "DarEzid").IsValid());
    EXPECT_EQ(CostumePartId::Empty().ToString(), "SetId: , BirdId: ");
    EXPECT_EQ(CostumePartId("Party", "DarEzid").ToString(), "SetId: Party, BirdId: DarEzid");
}

TEST(CostumeTests, TheConverterWritesBirdThenSetAndReadsBoth) {
    const auto written = CostumePartIdConverter::Write(CostumePartId("Pirate", "ZoruDevu"));
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written.begin()->first, "BirdId");
    EXPECT_EQ(std::next(written.begin())->first, "SetId");
    EXPECT_EQ(CostumePartIdConverter::Read(written), CostumePartId("Pirate", "ZoruDevu"));

    Runtime::OrderedDictionary<std::string, std::string> missing{{"SetId", "Pirate"}};
    EXPECT_THROW(CostumePartIdConverter::Read(missing), Runtime::KeyNotFoundException);
    try {
        CostumePartIdConverter::CheckWritable("Vector3");
        FAIL() << "only costume part ids";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(std::string(error.Message()), "Can not write type: Vector3");
    }
    try {
        CostumePartIdConverter::CheckReadable("Vector3");
        FAIL() << "only costume part ids";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(std::string(error.Message()), "Can not read type: Vector3");
    }
    EXPECT_NO_THROW(CostumePartIdConverter::CheckReadable("CostumePartId"));
}

TEST(CostumeTests, SubPartsCompareWithinASquaredTolerance) {
    EXPECT_TRUE(SubPart().Compare(SubPart()));
    SubPart nudged;
    nudged.Rotation.y += 0.000001f;
    EXPECT_TRUE(SubPart().Compare(nudged));
    SubPart turned;
    turned.Rotation.y += 0.01f;
    EXPECT_FALSE(SubPart().Compare(turned));

    CostumePartInfo info;
    info.BirdId = "DarEzid";
    info.BonesToHide = {"hair"};
    info.SubParts = {SubPart()};
    CostumePartInfo copy = info.Clone();
    EXPECT_TRUE(info.Compare(copy));
    copy.SubParts.front().SortingOrder = 3;
    EXPECT_FALSE(info.Compare(copy));
    EXPECT_EQ(info.SubParts.front().SortingOrder, 0) << "a deep copy";

    const OwnedCostumePart owned("Party", "DarEzid", 2, CostumeEvolutionTier::Upgraded);
    EXPECT_TRUE(owned.HasSameCostumePartId(OwnedCostumePart("Party", "DarEzid", 1, CostumeEvolutionTier::Basic)));
    EXPECT_EQ(owned.ToCostumePartId(), CostumePartId("Party", "DarEzid"));
}

constexpr char kTexts[] = "Rarity-Info-Vaunty = Vaunty!\n";

TEST(CostumeTests, TierNamesComeFromAFixedTable) {
    Frameworks::Localization::LocalizationAdapter localization;
    localization.Set("Test", std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(kTexts), sizeof(kTexts) - 1));
    EXPECT_EQ(CostumeTierLocalization::GetLocalizedText(CostumeTierId::Vaunty, localization), "Vaunty!");
    EXPECT_EQ(CostumeTierLocalization::GetLocalizationKey(CostumeTierId::Uncommon),
              std::string("Gacha-Reward-Uncommon-Name"));
    for (int32_t value : {4, -1, 8}) {
        try {
            CostumeTierLocalization::GetLocalizedText(static_cast<CostumeTierId>(value), localization);
            FAIL() << value << " names no tier";
        } catch (const Runtime::ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "tier");
        }
    }
}

TEST(CostumeTests, TheConfigurationsDefaultsPayAndPriceByTier) {
    const Flock::CostumeConfiguration configuration;
    EXPECT_EQ(configuration.ReleasedCostumesFallback.size(), 71u);
    EXPECT_EQ(configuration.Tiers.size(), 7u);
    EXPECT_FLOAT_EQ(configuration.Tiers.find("Legendary")->second.Multiplier, 10.0f);

    const auto& payouts = configuration.BlackPearlsDuplicateCostumePayoutPerTier;
    EXPECT_EQ(payouts[static_cast<size_t>(configuration.GetDuplicatePayoutIndex(10.0f))], 500) << "Legendary";
    EXPECT_EQ(payouts[static_cast<size_t>(configuration.GetDuplicatePayoutIndex(6.0f))], 200) << "Exotic";
    EXPECT_EQ(configuration.GetDuplicatePayoutIndex(0.5f), 0) << "below 1 the first entry";

    EXPECT_EQ(configuration.GetDirectEvolutionPrice(CostumeTierId::Vaunty, CostumeEvolutionTier::Basic), 25000);
    EXPECT_EQ(configuration.GetDirectEvolutionPrice(CostumeTierId::Vaunty, CostumeEvolutionTier::Upgraded), 50000);
    EXPECT_EQ(configuration.GetDirectEvolutionPrice(CostumeTierId::Vaunty, CostumeEvolutionTier::Final), std::nullopt);
    EXPECT_EQ(configuration.GetDirectEvolutionPrice(CostumeTierId::Legendary, CostumeEvolutionTier::Basic),
              std::nullopt);
}

TEST(CostumeTests, FilePathsNameTheEvolution) {
    EXPECT_EQ(CostumeFilePathProvider::GetCostumeFilePath("Pirate", "DarEzid", CostumeEvolutionTier::Basic, "png"),
              "Pirate/Pirate-DarEzid.png");
    EXPECT_EQ(CostumeFilePathProvider::GetCostumeFilePath("Pirate", "DarEzid", CostumeEvolutionTier::Upgraded, "png"),
              "Pirate/Upgraded/Pirate-DarEzid-Upgraded.png");
    EXPECT_EQ(CostumeFilePathProvider::GetCostumeFilePath("Pirate", "DarEzid", CostumeEvolutionTier::Final, "png"),
              "Pirate/Final/Pirate-DarEzid-Final.png");
    EXPECT_EQ(CostumeFilePathProvider::GetFullPathForFileInFolder("Pirate/Pirate-DarEzid.png"),
              "Assets/Content/Costumes/Sets/Pirate/Pirate-DarEzid.png");
}

}  // namespace
}  // namespace Brask::Tezra::Costumes
