/*
 * Checks the costume rules: how part ids compare, convert and print, how tiers are named and
 * priced, how file paths are built, how JSON records load, and how override materials and textures
 * are chosen. The value tests build their input in place. The material and texture tests use fakes
 * that record each question, so the order and number of lookups are checked along with the
 * results. The material loader reaches the code through the global service locator, which the
 * fixture fills before a test and empties after it, while the texture loader is passed to its
 * provider directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/rendering/Material.h"
#include "engine/ui/ImageEncoding.h"
#include "engine/ui/Texture2D.h"
#include "flock/ports/costumes/CostumeMaterialLoader.h"
#include "flock/costumes/CostumeAssets.h"
#include "flock/costumes/CostumeParts.h"
#include "flock/costumes/CostumeTiers.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Costumes {
namespace {

using GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using GameServer::Common::Models::Costumes::CostumeTierId;

TEST(CostumeTests, PartIdsCompareOrdinallyAndHashBothMembers) {
    EXPECT_EQ(CostumePartId("Party", "DarEzid"), CostumePartId("Party", "DarEzid"));
    EXPECT_NE(CostumePartId("Party", "DarEzid"), CostumePartId("party", "DarEzid"));
    // Pins the hash to the XOR of the two string hashes. XOR is symmetric, so ids with set and
    // bird exchanged share one hash and only equality tells them apart.
    EXPECT_EQ(std::hash<CostumePartId>{}(CostumePartId("Party", "DarEzid")),
              std::hash<std::string>{}("Party") ^ std::hash<std::string>{}("DarEzid"));
    // Three entries shrink to two: the repeated pair collapses, while the exchanged pair stays
    // despite its equal hash.
    std::unordered_set<CostumePartId> parts{{"Party", "DarEzid"}, {"Party", "DarEzid"}, {"DarEzid", "Party"}};
    EXPECT_EQ(parts.size(), 2u);

    EXPECT_FALSE(CostumePartId::Empty().IsValid());
    // A bird without a set is not enough for a valid id.
    EXPECT_FALSE(CostumePartId("", "DarEzid").IsValid());
    EXPECT_TRUE(CostumePartId("Party", "DarEzid").IsValid());
    EXPECT_EQ(CostumePartId::Empty().ToString(), "SetId: , BirdId: ");
    EXPECT_EQ(CostumePartId("Party", "DarEzid").ToString(), "SetId: Party, BirdId: DarEzid");
}

// The constructor takes the set first, but the written form starts with the bird. The test
// therefore walks the dictionary by position, because a lookup by key would not notice a changed
// order.
TEST(CostumeTests, TheConverterWritesBirdThenSetAndReadsBoth) {
    const auto written = CostumePartIdConverter::Write(CostumePartId("Pirate", "ZoruDevu"));
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written.begin()->first, "BirdId");
    EXPECT_EQ(std::next(written.begin())->first, "SetId");
    EXPECT_EQ(CostumePartIdConverter::Read(written), CostumePartId("Pirate", "ZoruDevu"));

    // With BirdId absent, reading must throw instead of returning a half-filled id.
    Runtime::OrderedDictionary<std::string, std::string> missing{{"SetId", "Pirate"}};
    EXPECT_THROW(CostumePartIdConverter::Read(missing), Runtime::KeyNotFoundException);
    // A try block is used instead of EXPECT_THROW because the message text is checked too. FAIL
    // covers the case where nothing is thrown.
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
    // A difference of 0.01 on a single axis is already enough to make two sub-parts unequal.
    turned.Rotation.y += 0.01f;
    EXPECT_FALSE(SubPart().Compare(turned));

    CostumePartInfo info;
    info.BirdId = "DarEzid";
    info.BonesToHide = {"hair"};
    info.SubParts = {SubPart()};
    CostumePartInfo copy = info.Clone();
    EXPECT_TRUE(info.Compare(copy));
    // Changing a nested sub-part tests two things at once: that Compare looks inside the list, and
    // that Clone did not share it with the original.
    copy.SubParts.front().SortingOrder = 3;
    EXPECT_FALSE(info.Compare(copy));
    EXPECT_EQ(info.SubParts.front().SortingOrder, 0) << "a deep copy";

    // The third argument and the evolution tier differ between the two parts, yet they count as
    // the same part, since only set and bird make up the id.
    const OwnedCostumePart owned("Party", "DarEzid", 2, CostumeEvolutionTier::Upgraded);
    EXPECT_TRUE(owned.HasSameCostumePartId(OwnedCostumePart("Party", "DarEzid", 1, CostumeEvolutionTier::Basic)));
    EXPECT_EQ(owned.ToCostumePartId(), CostumePartId("Party", "DarEzid"));
}

// Holds a text for Vaunty only, which is why the Uncommon check below asks for the key and not for
// the text.
constexpr char kTexts[] = "Rarity-Info-Vaunty = Vaunty!\n";

TEST(CostumeTests, TierNamesComeFromAFixedTable) {
    Frameworks::Localization::LocalizationAdapter localization;
    // sizeof counts the literal's terminating zero, so one is subtracted to keep that byte out of
    // the parsed text.
    localization.Set("Test", std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(kTexts), sizeof(kTexts) - 1));
    // Vaunty resolves through Rarity-Info-Vaunty, while Uncommon uses Gacha-Reward-Uncommon-Name.
    // One pattern filled with the tier's name could not produce both keys.
    EXPECT_EQ(CostumeTierLocalization::GetLocalizedText(CostumeTierId::Vaunty, localization), "Vaunty!");
    EXPECT_EQ(CostumeTierLocalization::GetLocalizationKey(CostumeTierId::Uncommon),
              std::string("Gacha-Reward-Uncommon-Name"));
    // A cast lets any of these integers into the enum, so the lookup itself has to refuse values
    // without a name. It reports the offending parameter instead of returning an empty text.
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
    // These counts pin the built-in defaults, so adding or removing a released costume or a tier
    // there has to be matched here.
    EXPECT_EQ(configuration.ReleasedCostumesFallback.size(), 71u);
    EXPECT_EQ(configuration.Tiers.size(), 7u);
    EXPECT_FLOAT_EQ(configuration.Tiers.find("Legendary")->second.Multiplier, 10.0f);

    const auto& payouts = configuration.BlackPearlsDuplicateCostumePayoutPerTier;
    // The payout is found by multiplier, not by tier name: 10.0, the default multiplier of
    // Legendary, leads to the entry 500, and 6.0 leads to 200. The returned index goes straight
    // into the payout list, so it must stay within that list's bounds.
    EXPECT_EQ(payouts[static_cast<size_t>(configuration.GetDuplicatePayoutIndex(10.0f))], 500) << "Legendary";
    EXPECT_EQ(payouts[static_cast<size_t>(configuration.GetDuplicatePayoutIndex(6.0f))], 200) << "Exotic";
    // A multiplier of 0.5 must not produce a negative index, so it lands on 0.
    EXPECT_EQ(configuration.GetDuplicatePayoutIndex(0.5f), 0) << "below 1 the first entry";

    // The price depends on both tiers: Vaunty costs 25000 at Basic and 50000 at Upgraded. An empty
    // optional, not a zero, says that no direct price exists, as for Vaunty at Final or for
    // Legendary even at Basic.
    EXPECT_EQ(configuration.GetDirectEvolutionPrice(CostumeTierId::Vaunty, CostumeEvolutionTier::Basic), 25000);
    EXPECT_EQ(configuration.GetDirectEvolutionPrice(CostumeTierId::Vaunty, CostumeEvolutionTier::Upgraded), 50000);
    EXPECT_EQ(configuration.GetDirectEvolutionPrice(CostumeTierId::Vaunty, CostumeEvolutionTier::Final), std::nullopt);
    EXPECT_EQ(configuration.GetDirectEvolutionPrice(CostumeTierId::Legendary, CostumeEvolutionTier::Basic),
              std::nullopt);
}

TEST(CostumeTests, FilePathsNameTheEvolution) {
    // The extension is passed without its dot. Basic adds nothing to the path, while the other
    // tiers appear twice, once as a folder and once as a suffix of the file name.
    EXPECT_EQ(CostumeFilePathProvider::GetCostumeFilePath("Pirate", "DarEzid", CostumeEvolutionTier::Basic, "png"),
              "Pirate/Pirate-DarEzid.png");
    EXPECT_EQ(CostumeFilePathProvider::GetCostumeFilePath("Pirate", "DarEzid", CostumeEvolutionTier::Upgraded, "png"),
              "Pirate/Upgraded/Pirate-DarEzid-Upgraded.png");
    EXPECT_EQ(CostumeFilePathProvider::GetCostumeFilePath("Pirate", "DarEzid", CostumeEvolutionTier::Final, "png"),
              "Pirate/Final/Pirate-DarEzid-Final.png");
    // Only puts the costume root in front, so it expects a path relative to the sets folder, like
    // those built above.
    EXPECT_EQ(CostumeFilePathProvider::GetFullPathForFileInFolder("Pirate/Pirate-DarEzid.png"),
              "Assets/Content/Costumes/Sets/Pirate/Pirate-DarEzid.png");
}

TEST(CostumeTests, LineUpAndAnimationRecordsReadByTheirMemberNames) {
    // The JSON keys are the member names themselves, m_ prefix included, so renaming a member
    // would stop existing data from matching. RenderDepth is left out on purpose and must come
    // back as 1.
    const auto lineUps = Runtime::Json::Deserialize<HatSetLineUpConfiguration>(
        R"({"m_lineups": [{"BirdId": "DarEzid", "LineUpPosition": 2, "Offset": {"x": 1.5, "y": -2}}],
            "m_adventureTab": {"Lineup": [], "BirdOnTiles": "ZoruDevu"}, "m_tower": [], "m_upgradeEventInfo": []})");
    ASSERT_EQ(lineUps.Lineups().size(), 1u);
    EXPECT_EQ(lineUps.Lineups()[0].RenderDepth, 1) << "the default depth";
    // Offsets print with two decimals, so 1.5 becomes 1.50 and -2 becomes -2.00.
    EXPECT_EQ(lineUps.Lineups()[0].ToString(),
              "BirdId: DarEzid, LineUpPosition: 2, RenderDepth: 1, Offset: (1.50, -2.00)");
    EXPECT_EQ(lineUps.AdventureTab().BirdOnTiles, "ZoruDevu");

    // Evolutions and BirdParts are dictionaries whose entries repeat their own key inside as Id or
    // BirdId. The lookups below go by the outer key.
    const auto evolutions = Runtime::Json::Deserialize<SetEvolutions>(
        R"({"Evolutions": {"Pirate-Upgraded": {"Id": "Pirate-Upgraded", "EvolutionTier": 1, "BirdParts":
            {"DarEzid": {"BirdId": "DarEzid", "BonesToHide": ["hair"], "MannequinOffset": {"x": 0, "y": 0.5, "z": 0},
                         "SubParts": [{"Offset": {"x": 0.1, "y": 0, "z": 0}}]}}}}})");
    const CostumePartInfo& part =
        evolutions.Evolutions.find("Pirate-Upgraded")->second.BirdParts.find("DarEzid")->second;
    EXPECT_FLOAT_EQ(part.MannequinOffset.y, 0.5f);
    ASSERT_EQ(part.SubParts.size(), 1u);
    EXPECT_FLOAT_EQ(part.SubParts[0].Offset.x, 0.1f);
    // The sub-part names only its Offset, so a y rotation of 180 shows that reading starts from a
    // default-built record and does not zero what is absent.
    EXPECT_FLOAT_EQ(part.SubParts[0].Rotation.y, 180.0f) << "unset members keep their defaults";

    const auto animations = Runtime::Json::Deserialize<AnimationConfiguration>(
        R"({"m_controllerConfigs": [{"BirdId": "PinkBird", "AnimationControllers": ["Birds/PinkBird_HatShop"]}]})");
    ASSERT_EQ(animations.ControllerConfigs().size(), 1u);
    EXPECT_EQ(animations.ControllerConfigs()[0].BirdId, "PinkBird");
    EXPECT_EQ(animations.ControllerConfigs()[0].AnimationControllers,
              std::vector<std::string>{"Birds/PinkBird_HatShop"});
}

// Materials by (set, name, tier); records every question in order.
class FakeMaterials final : public ICostumeMaterialLoader {
public:
    std::shared_ptr<Engine::Material> GetMaterial(const std::string& setId, const std::string& name,
                                                  CostumeEvolutionTier tier) override {
        // Recorded before the lookup, so that questions without an answer show up as well.
        asked.emplace_back(setId, name, tier);
        auto found = materials.find({setId, name, tier});
        return found == materials.end() ? nullptr : found->second;
    }
    // The tier is part of the key, so a material stored for Basic never answers a question about
    // Upgraded. A fallback seen in a test must therefore come from the provider.
    std::map<std::tuple<std::string, std::string, CostumeEvolutionTier>, std::shared_ptr<Engine::Material>> materials;
    std::vector<std::tuple<std::string, std::string, CostumeEvolutionTier>> asked;
};

// GetOverrideMaterial is called without a loader argument, so the fake has to be registered in the
// locator before the test body runs. Clearing it afterwards keeps it from reaching later tests in
// the same process.
class CostumeOverrideMaterialTests : public ::testing::Test {
protected:
    void SetUp() override { ::ServiceLocator<ICostumeMaterialLoader>::SetService(materials); }
    void TearDown() override { ::ServiceLocator<ICostumeMaterialLoader>::SetService(nullptr); }
    std::shared_ptr<FakeMaterials> materials = std::make_shared<FakeMaterials>();
};

TEST_F(CostumeOverrideMaterialTests, TheTiersMaterialWinsAndTheBasicOneStandsInForIt) {
    // Two separate instances let the pointer comparisons below tell which tier supplied the
    // answer.
    auto upgraded = std::make_shared<Engine::Material>(nullptr);
    auto basic = std::make_shared<Engine::Material>(nullptr);
    materials->materials[{"Pirate", "Glow", CostumeEvolutionTier::Upgraded}] = upgraded;
    materials->materials[{"Pirate", "Glow", CostumeEvolutionTier::Basic}] = basic;
    materials->materials[{"Pirate", "DarEzid", CostumeEvolutionTier::Basic}] = basic;
    const CostumePartId part("Pirate", "DarEzid");

    EXPECT_EQ(CostumeOverrideMaterialProvider::GetOverrideMaterial(part, "Glow", CostumeEvolutionTier::Upgraded),
              upgraded);
    EXPECT_EQ(materials->asked.size(), 1u) << "no second question when the tier has one";

    // Drops the question from the first lookup, because the next check compares the whole list.
    materials->asked.clear();
    EXPECT_EQ(CostumeOverrideMaterialProvider::GetOverrideMaterial(part, "", CostumeEvolutionTier::Final), basic);
    using Asked = std::tuple<std::string, std::string, CostumeEvolutionTier>;
    EXPECT_EQ(materials->asked, (std::vector<Asked>{{"Pirate", "DarEzid", CostumeEvolutionTier::Final},
                                                    {"Pirate", "DarEzid", CostumeEvolutionTier::Basic}}))
        << "an empty name asks by the bird id, then at the basic tier";

    // Neither tier holds a material called Missing, so the fallback runs out and the result is
    // null.
    EXPECT_EQ(CostumeOverrideMaterialProvider::GetOverrideMaterial(part, "Missing", CostumeEvolutionTier::Final),
              nullptr);
    ::ServiceLocator<ICostumeMaterialLoader>::SetService(nullptr);
    // The Upgraded Glow material is still in the fake, so a null here can only come from the empty
    // locator, which must not cause a crash.
    EXPECT_EQ(CostumeOverrideMaterialProvider::GetOverrideMaterial(part, "Glow", CostumeEvolutionTier::Upgraded),
              nullptr)
        << "no loader located";
}

// Serves fixed bytes per key and records the keys asked.
class BytesLoader final : public ::Brask::Frameworks::Assets::IAssetLoader {
public:
    using Asset = ::Brask::Frameworks::Assets::Asset;
    std::shared_ptr<Asset> LoadAsset(const std::string& key, ::Brask::Frameworks::Assets::AssetType) override {
        // Noted before the lookup, so keys without a file are listed too. The asset type plays no
        // part in the answer.
        keys.push_back(key);
        auto found = files.find(key);
        return found == files.end() ? nullptr : Asset::Create(key, found->second);
    }
    Runtime::Task<std::shared_ptr<Asset>> LoadAssetAsync(std::string key,
                                                         ::Brask::Frameworks::Assets::AssetType type) override {
        // Does the load at once and returns a finished task, so no waiting is involved.
        return Runtime::FromResult(LoadAsset(key, type));
    }
    void ReleaseAsset(const std::shared_ptr<Asset>&) override {}
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(const std::string&,
                                                      ::Brask::Frameworks::Assets::AssetType) override {
        return {};
    }
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> keys;
};

TEST(CostumeTests, OverrideTexturesAreTheSetsPicturesAndWhiteForAnInvalidPart) {
    auto loader = std::make_shared<BytesLoader>();
    // The sides differ so that exchanged width and height would be noticed.
    Engine::Texture2D picture(2, 3);
    loader->files["Pirate/Pirate-Feather"] = Engine::ImageEncoding::EncodeToPNG(picture);
    // This asset is found, but its three bytes are shorter than even the eight-byte PNG signature,
    // so it is the decoding that fails.
    loader->files["Pirate/Pirate-Broken"] = {1, 2, 3};
    CostumeOverrideTextureProvider textures(loader);

    // The key is built from the set and the texture name, here Pirate/Pirate-Feather. The bird
    // only takes part in deciding whether the id is valid.
    const auto texture = textures.GetOverrideTexture(CostumePartId("Pirate", "DarEzid"), "Feather");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 3);
    EXPECT_EQ(textures.GetOverrideTexture(CostumePartId("Pirate", "DarEzid"), "Missing"), nullptr);
    {
        // The braces limit the expected error to the single call that should log it. A texture
        // that is simply not there, as just above, returns null without being announced here.
        TestSupport::ExpectLoggedErrors undecodable("The costume texture Pirate/Pirate-Broken does not decode");
        EXPECT_EQ(textures.GetOverrideTexture(CostumePartId("Pirate", "DarEzid"), "Broken"), nullptr);
    }
    // The exact list also shows that each name was requested once, with no second attempt after a
    // failure.
    EXPECT_EQ(loader->keys,
              (std::vector<std::string>{"Pirate/Pirate-Feather", "Pirate/Pirate-Missing", "Pirate/Pirate-Broken"}));

    const auto white = textures.GetOverrideTexture(CostumePartId("", "DarEzid"), "Feather");
    ASSERT_TRUE(white);
    // Compares pointers, so the provider hands out one shared white texture. Painting on it would
    // show wherever else it is used.
    EXPECT_EQ(white, CostumeOverrideTextureProvider::WhiteTexture());
    EXPECT_EQ(white->GetPixel(0, 0), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(loader->keys.size(), 3u) << "an invalid part loads nothing";
}

}  // namespace
}  // namespace Brask::Tezra::Costumes
