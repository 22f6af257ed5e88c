#include <gtest/gtest.h>

#include <map>

#include "bootstrap/localization/Locale.h"
#include "engine/tests/EngineTestSupport.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/ContainerLabelHandlers.h"
#include "runtime/text/Format.h"

namespace {

using namespace RewardTesting;
namespace UI = Brask::Tezra::Rewards::UI;
using Rewards::RewardContainerLabelContext;
using Rewards::RewardContainerType;
using Rewards::Size;

// Texts by key; a format fills the key's text.
class Texts final : public Brask::Tezra::Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Brask::Tezra::Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Brask::Tezra::Frameworks::Localization::LocalizationDictionary) override {}
    std::string Get(const std::string& key) override {
        auto found = texts.find(key);
        return found == texts.end() ? key : found->second;
    }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        return Runtime::FormatList(Get(key), arguments);
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

    std::map<std::string, std::string> texts{{"Super-Fan-Package-Popup-Reward1", "Extra life!"},
                                             {"Abbreviation-ThousandsK", "K"},
                                             {"Abbreviation-MillionsM", "M"},
                                             {"NoAdsOffer-Timer", "{0} days"},
                                             {"Shop-Bonus-System-Earned", "{0} {1}"}};

private:
    Brask::Tezra::Frameworks::Localization::LocalizationDictionary m_dictionary;
};

class ContainerLabelTest : public EngineTests::EngineTest {
protected:
    std::string Label(Kind type, int32_t amount, RewardContainerType container = RewardContainerType::WithArt,
                      Size size = Size::Small, std::string overrideText = "", std::optional<int32_t> overrideAmount = {},
                      std::string suffix = "", bool prefix = true) {
        auto* label = Make("Title")->AddComponent<Engine::Widgets::Label>();
        UI::ContainerLabelHandlerFactory factory(texts, nullptr, locale);
        RewardContainerLabelContext context(std::make_shared<TestReward>(type, amount, RewardData()), container, size,
                                            std::move(overrideText), overrideAmount, false, std::move(suffix));
        for (const auto& handler : factory.CreateHandlersInPriorityOrder(label, nullptr, nullptr, prefix)) {
            if (!handler->CanHandle(context)) continue;
            handler->RefreshLabels(context);
            break;
        }
        return label->Text();
    }

    std::shared_ptr<Texts> texts = std::make_shared<Texts>();
    std::shared_ptr<Brask::Tezra::Frameworks::Localization::Locale> locale =
        std::make_shared<Brask::Tezra::Frameworks::Localization::Locale>();
};

TEST_F(ContainerLabelTest, TheFirstHandlerThatFitsWritesTheLabel) {
    EXPECT_EQ(Label(Kind::ExtraLife, 1, RewardContainerType::WithArtAndLowerText), "Extra life!");
    EXPECT_EQ(Label(Kind::HardCurrency, 5, RewardContainerType::WithArtAndLowerText), "5 name");
    EXPECT_EQ(Label(Kind::InfiniteHearts, 60), "60m");
    EXPECT_EQ(Label(Kind::FeatherFrenzyEvent, 30), "30m");
    EXPECT_EQ(Label(Kind::NoAds, 7), "7 days");
    EXPECT_EQ(Label(Kind::Costume, 1, RewardContainerType::WithArt, Size::Medium), "name");
    EXPECT_EQ(Label(Kind::Costume, 1, RewardContainerType::WithArt, Size::Large), "x1");
}

TEST_F(ContainerLabelTest, DefaultCountIsShortWithPrefixAndSuffix) {
    struct Case {
        int32_t amount;
        const char* text;
    };
    for (const Case& c : {Case{12500, "x12.5K+"}, Case{12599, "x12.5K+"}, Case{9999, "x9,999+"}, Case{2500000, "x2.5M+"}})
        EXPECT_EQ(Label(Kind::HardCurrency, c.amount, RewardContainerType::WithArt, Size::Small, "", {}, "+"), c.text);
    EXPECT_EQ(Label(Kind::HardCurrency, 12500, RewardContainerType::WithArt, Size::Small, "Free!", {}, "+"), "Free!");
    EXPECT_EQ(Label(Kind::HardCurrency, 5, RewardContainerType::WithArt, Size::Small, "", 40, "", false), "40");
}

TEST_F(ContainerLabelTest, OfferItemsShowTheOverrideAmountWithoutPrefixOrSuffix) {
    EXPECT_EQ(Label(Kind::HardCurrency, 5, RewardContainerType::WithArtAndLowerHeaderNumberShadow, Size::Small, "", 12000, "+"),
              "12K");
}

}  // namespace
