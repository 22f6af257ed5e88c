/*
 * Covers the product record, the switch that blocks in-app purchases and the catalog that finds an
 * asset by art id. The product tests change the metadata or one product after construction, which
 * shows what is copied and what is shared. The blocking test changes a fake configuration and
 * reads the messages kept by a fake advisor, while the catalog test builds its objects from
 * template text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/EngineLoop.h"
#include "engine/content/Templates.h"
#include "player/ports/store/PaymentProduct.h"
#include "runtime/Exception.h"
#include "store/billing/IAPDisable.h"
#include "store/billing/ShopItemArtAssetCatalog.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace {

namespace T = ::Brask::Tezra;
using T::Configuration::ProductMetaData;
using T::Configuration::RewardDictionary;
using T::Store::PaymentProduct;

Runtime::Json::JsonValue PaymentVocabularyTestsJson(nlohmann::ordered_json value) {
    return Runtime::Json::JsonValue(std::move(value));
}

TEST(PaymentProductTest, CopiesThePlainFieldsAndSharesTheRewardListsWithItsMetadata) {
    auto metaData = std::make_shared<ProductMetaData>();
    // This id and the Food value below are set so that the test can show they do not reach the
    // product.
    metaData->Id = "ignored";
    metaData->Gems = 100;
    metaData->Food = 5;
    metaData->Type = T::Configuration::TEZRAIAPType::Bundle;
    metaData->RewardsData.push_back(RewardDictionary{{"Amount", PaymentVocabularyTestsJson(1)}});
    T::Payment::InAppPurchaseProduct::Product info;
    info.ProductId = "com.brask.quon.shoppack.599";
    info.ReferencePrice = 5.99f;
    PaymentProduct first(metaData, info);
    // Built over the same metadata as the first, so that a change made through one product shows
    // whether the other sees it.
    PaymentProduct second(metaData, info);

    EXPECT_EQ(first.Id(), "com.brask.quon.shoppack.599") << "the id is the store record's";
    EXPECT_EQ(first.Food, 0) << "food is filled in on delivery";
    EXPECT_EQ(first.Type, T::Configuration::TEZRAIAPType::Bundle);
    // The gem count belongs to the product: the first goes to 7 while the second and the metadata
    // keep 100.
    first.SetGemAmountFromBaseAmount(7);
    EXPECT_EQ(first.Gems, 7);
    EXPECT_EQ(second.Gems, 100);
    EXPECT_EQ(metaData->Gems, 100);

    (*first.RewardsData)[0].insert_or_assign("Amount", PaymentVocabularyTestsJson(3));
    // The reward list is not copied, so the 3 written through the first product replaces the 1 in
    // the metadata and in the second product. Code that edits a product's rewards changes them for
    // everything built on that metadata.
    EXPECT_EQ(metaData->RewardsData[0].at("Amount"), PaymentVocabularyTestsJson(3)) << "the lists are the metadata's";
    EXPECT_EQ((*second.RewardsData)[0].at("Amount"), PaymentVocabularyTestsJson(3));
    // Null metadata is refused in the constructor, before any field is read from it.
    EXPECT_THROW(PaymentProduct(nullptr, info), Runtime::ArgumentNullException);
}

TEST(PaymentProductTest, TheSubscriptionRewardIsReadFromItsDictionary) {
    auto metaData = std::make_shared<ProductMetaData>();
    metaData->SubscriptionRewardData = RewardDictionary{{"RewardType", PaymentVocabularyTestsJson("HardCurrency")},
                                                        {"Amount", PaymentVocabularyTestsJson(25)}};
    // An empty store record is enough, since the subscription reward comes from the metadata
    // alone.
    PaymentProduct product(metaData, {});
    EXPECT_EQ(product.GetSubscriptionRewardAmount(), 25);
    EXPECT_EQ(product.GetSubscriptionRewardType(), T::GameServer::Common::Models::Rewards::RewardType::HardCurrency);

    // Assigned after the product was built, and the product still sees it, so it holds no copy of
    // the dictionary. A missing key and an unreadable value fail differently: Amount is absent and
    // gives KeyNotFoundException, while RewardType is present with an unknown name and gives
    // ArgumentException.
    metaData->SubscriptionRewardData = RewardDictionary{{"RewardType", PaymentVocabularyTestsJson("NoSuchReward")}};
    EXPECT_THROW(product.GetSubscriptionRewardAmount(), Runtime::KeyNotFoundException);
    EXPECT_THROW(product.GetSubscriptionRewardType(), Runtime::ArgumentException);
}

// One object plays both the factory and the presenter it creates, so whatever is shown ends up in
// a single list.
class PaymentVocabularyTestsAdvisor final : public T::StartScreen::IAdvisoryBirdPresenter,
                                            public T::StartScreen::IAdvisoryBirdPresenterFactory {
public:
    std::vector<std::string> shown;
    void Show(const std::string& key, float seconds, T::StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3>) override {
        // Joins the arguments into one line that is easy to compare. The cast drops fractions of a
        // second, so 2.9 would also read as 2, and the side appears as its enum number.
        shown.push_back(key + " " + std::to_string(static_cast<int>(seconds)) + " " +
                        std::to_string(static_cast<int>(side)) + " " + character);
    }
    // Records nothing, so a message sent this way would be missing from `shown` and fail the
    // comparison.
    void ShowLocalized(const std::string&, float, T::StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::shared_ptr<T::StartScreen::IAdvisoryBirdPresenter> Create() override {
        // The pointer shares an empty owner, so it refers to this object without keeping it alive.
        // The advisor has to outlive the presenters it hands out; the test holds it in a local
        // declared before the object that uses it.
        return std::shared_ptr<T::StartScreen::IAdvisoryBirdPresenter>(std::shared_ptr<void>(), this);
    }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

TEST(IAPDisableTest, TryBlockShowsTheMessageOncePerBlockedCall) {
    auto advisor = std::make_shared<PaymentVocabularyTestsAdvisor>();
    auto settings = std::make_shared<FakeConfigurationDataProvider<T::Payment::PaymentConfiguration>>();
    T::Payment::IAPDisable disable(advisor, settings);
    EXPECT_FALSE(disable.TryBlockIap());
    EXPECT_TRUE(advisor->shown.empty());
    // Changed after construction, so the setting must be read on each call and not once at the
    // start.
    settings->value.DisableAllInAppPurchases = true;
    EXPECT_TRUE(disable.ShouldBlockIap());
    EXPECT_TRUE(advisor->shown.empty()) << "asking shows nothing";
    EXPECT_TRUE(disable.TryBlockIap());
    EXPECT_TRUE(disable.TryBlockIap());
    // Two blocked calls give two equal messages; the earlier unblocked call and the plain question
    // add none.
    EXPECT_EQ(advisor->shown, (std::vector<std::string>(2, "AgeGate-AdvisoryBird-Feature 2 0 DarEzid")));
}

TEST(ShopItemArtAssetCatalogTest, AnswersTheFirstEntryOfAnArtIdAndLogsAMissingOne) {
    Engine::EngineLoop loop;
    // Has to run before the template is instantiated, because the text names the component by its
    // registered string.
    T::Payment::RegisterBillingSceneComponents();
    // Both entries use the same key and point to different children by name, so the asset returned
    // tells which entry won: "Bag", the first.
    Engine::GameObject* root = Engine::Templates::InstantiateText(R"({
        "name": "Catalog",
        "components": [{"type": "Payment.ShopItemArtAssetCatalog", "fields": {"m_assetEntries": [
            {"Key": "BagOfGems", "Asset": "Bag"}, {"Key": "BagOfGems", "Asset": "Other"}]}}],
        "children": [{"name": "Bag"}, {"name": "Other"}]
    })",
                                                                  "catalog");
    auto* catalog = root->GetComponent<T::Payment::ShopItemArtAssetCatalog>();
    ASSERT_NE(catalog, nullptr);
    Engine::GameObject* bag = catalog->GetAssetByProductArtId(T::Configuration::ProductArtId::BagOfGems);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->Name(), "Bag");
    // Declared before the lookup so that the error is already expected when it is logged.
    TestSupport::ExpectLoggedErrors expected("Could not find entry for ProductArtId: SeasonPass");
    EXPECT_EQ(catalog->GetAssetByProductArtId(T::Configuration::ProductArtId::SeasonPass), nullptr);
}

}  // namespace
