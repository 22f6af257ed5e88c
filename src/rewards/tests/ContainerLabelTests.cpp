/*
 * Checks which text a reward container's label ends up with for different reward kinds, container
 * types, sizes and overrides. The fixture builds a label, asks ContainerLabelHandlerFactory for
 * handlers in priority order and lets the first one that accepts the context write, so the order
 * the factory returns is part of what is tested. Texts come from an in-memory adapter. The later
 * test adds a costume service that also supplies scores and icon names, to check the power label
 * and sprite beside a medium hat's title.
 */
#include <gtest/gtest.h>

#include <map>

#include "bootstrap/localization/Locale.h"
#include "engine/tests/EngineTestSupport.h"
#include "rewards/tests/RewardTestSupport.h"
#include "engine/ui/widgets/Atlas.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/ui/ContainerLabelHandlers.h"
#include "runtime/text/Format.h"

namespace {

using namespace RewardTesting;
namespace ContainerLabelTestsUI = Brask::Tezra::Rewards::UI;
using Rewards::RewardContainerLabelContext;
using Rewards::RewardContainerType;
using Rewards::Size;

// Texts by key; a format fills the key's text.
class ContainerLabelTestsTexts final : public Brask::Tezra::Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Brask::Tezra::Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Brask::Tezra::Frameworks::Localization::LocalizationDictionary) override {}
    // A missing key comes back unchanged instead of failing, so a lookup the table does not cover
    // shows up in the label as its raw key.
    std::string Get(const std::string& key) override {
        auto found = texts.find(key);
        return found == texts.end() ? key : found->second;
    }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    // Goes through Get first, so the table entry is the pattern: "NoAdsOffer-Timer" gives "{0}
    // days", and the argument 7 makes "7 days".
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
    // Dictionary() hands out a reference, so the object needs storage that lives as long as the
    // adapter.
    Brask::Tezra::Frameworks::Localization::LocalizationDictionary m_dictionary;
};

class ContainerLabelTest : public EngineTests::EngineTest {
protected:
    // Runs one reward through the handler chain and returns the written text. The power label and
    // sprite are passed as null, so handlers have just the title to work with. A fresh label is
    // made per call, which keeps text from an earlier case out of the result. If no handler
    // accepts the context, the label's initial text is returned.
    std::string Label(Kind type, int32_t amount, RewardContainerType container = RewardContainerType::WithArt,
                      Size size = Size::Small, std::string overrideText = "",
                      std::optional<int32_t> overrideAmount = {}, std::string suffix = "", bool prefix = true) {
        auto* label = Make("Title")->AddComponent<Engine::Widgets::Label>();
        ContainerLabelTestsUI::ContainerLabelHandlerFactory factory(texts, nullptr, locale);
        RewardContainerLabelContext context(std::make_shared<TestReward>(type, amount, RewardData()), container, size,
                                            std::move(overrideText), overrideAmount, false, std::move(suffix));
        for (const auto& handler : factory.CreateHandlersInPriorityOrder(label, nullptr, nullptr, prefix)) {
            // The loop has to stop after the first match, because a later handler could also
            // accept the context and overwrite the text.
            if (!handler->CanHandle(context)) continue;
            handler->RefreshLabels(context);
            break;
        }
        return label->Text();
    }

    std::shared_ptr<ContainerLabelTestsTexts> texts = std::make_shared<ContainerLabelTestsTexts>();
    std::shared_ptr<Brask::Tezra::Frameworks::Localization::Locale> locale =
        std::make_shared<Brask::Tezra::Frameworks::Localization::Locale>();
};

// Container type and size pick the handler as much as the kind does: the same costume of amount 1
// shows its name at medium size and the count "x1" at large size.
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
    // 12599 gives 12.5K, so further decimals are cut and not rounded to 12.6K. 9999 is not
    // abbreviated and gets a thousands separator instead.
    for (const Case& c :
         {Case{12500, "x12.5K+"}, Case{12599, "x12.5K+"}, Case{9999, "x9,999+"}, Case{2500000, "x2.5M+"}})
        EXPECT_EQ(Label(Kind::HardCurrency, c.amount, RewardContainerType::WithArt, Size::Small, "", {}, "+"), c.text);
    // Override text replaces the whole label, without "x" or "+", even though a suffix is passed.
    EXPECT_EQ(Label(Kind::HardCurrency, 12500, RewardContainerType::WithArt, Size::Small, "Free!", {}, "+"), "Free!");
    // The override amount 40 wins over the reward's own 5, and with the prefix switched off the
    // bare number remains.
    EXPECT_EQ(Label(Kind::HardCurrency, 5, RewardContainerType::WithArt, Size::Small, "", 40, "", false), "40");
}

// This container type drops both decorations although the prefix is on by default and a "+" is
// passed: 12000 becomes "12K", with no ".0" left.
TEST_F(ContainerLabelTest, OfferItemsShowTheOverrideAmountWithoutPrefixOrSuffix) {
    EXPECT_EQ(Label(Kind::HardCurrency, 5, RewardContainerType::WithArtAndLowerHeaderNumberShadow, Size::Small, "",
                    12000, "+"),
              "12K");
}

}  // namespace

namespace {

// One object plays the three services the medium hat label draws on: set names, score multipliers
// and power icons. Set and costume icon names are built from the arguments, so the expected
// strings show which method was called and with what.
class HatSets final : public ::Brask::Tezra::Costumes::ICostumeController,
                      public ::Brask::Tezra::Costumes::ICostumeControllerScoreMultiplier,
                      public ::Brask::Tezra::UI::IBirdPowerIconSpriteProvider {
public:
    using Part = Brask::Tezra::Costumes::CostumePartId;
    float GetScoreMultiplierForSet(const std::string&, bool) override { return 1.0f; }
    std::vector<Part> GetPartsAvailableForPlayerByWeight(const Runtime::OrderedDictionary<std::string, float>&,
                                                         ::Brask::Tezra::Player::IPlayerController&, float, float,
                                                         bool) override {
        return {};
    }
    bool AreAllCostumesTiersOwned() override { return false; }
    std::string GetLocalizedSetName(const std::string& setId, bool includeHatWord) override {
        return setId + (includeHatWord ? " hat" : "");
    }
    bool IsSetPurchaseAbleInHatShop(const std::string&) override { return false; }
    // Logs the query before answering, so a test can tell whether the score was asked for and
    // whether events were included. The 3.9 makes rounding visible: the label is expected to show
    // 3.
    float GetScoreMultiplierForCostumePart(const Part& part, bool includeEvents) override {
        asked.push_back(part.SetId + (includeEvents ? "+events" : ""));
        return 3.9f;
    }
    std::string GetSpriteNameForSpell() override { return "power-spell"; }
    std::string GetSpriteNameForBirdAndCostume(const std::string& bird, const std::string& setId) override {
        return "power-" + bird + "-" + setId;
    }
    std::string GetSpriteNameForCostume(const std::string& setId) override { return "power-" + setId; }
    std::vector<std::string> asked;
};

TEST_F(ContainerLabelTest, MediumHatShowsItsSetNameAndPowerWhenThePowerWidgetsAreThere) {
    auto sets = std::make_shared<HatSets>();
    ContainerLabelTestsUI::ContainerLabelHandlerFactory factory(texts, sets, locale, sets, sets);
    auto hat = std::make_shared<Rewards::Classes::CostumeReward>(nullptr);
    hat->SetRewardType(Kind::Costume);
    hat->SetRewardName("Pirate reward");
    hat->SetCostumePartId(HatSets::Part("Pirate", "Blues"));
    // Captures the factory by reference, so reassigning it later changes what the same helper
    // exercises. The result holds title, power text and sprite name, with "(hidden)" for an object
    // that is not active.
    auto refresh = [&](bool nameOnly, std::string overrideText, bool withAtlas) {
        auto* title = Make("Title")->AddComponent<Engine::Widgets::Label>();
        auto* power = Make("Power")->AddComponent<Engine::Widgets::Label>();
        auto* sprite = Make("Sprite")->AddComponent<Engine::Widgets::Sprite>();
        // Both power widgets start inactive, so a visible value in the result means a handler
        // switched them on.
        power->GameObject()->SetActive(false);
        sprite->GameObject()->SetActive(false);
        if (withAtlas) sprite->SetAtlas(std::make_shared<Engine::Widgets::Atlas>("icons"));
        RewardContainerLabelContext context(hat, RewardContainerType::WithArt, Size::Medium, std::move(overrideText),
                                            {}, nameOnly, "");
        for (const auto& handler : factory.CreateHandlersInPriorityOrder(title, power, sprite, false)) {
            if (!handler->CanHandle(context)) continue;
            handler->RefreshLabels(context);
            break;
        }
        return std::vector<std::string>{title->Text(), power->GameObject()->ActiveSelf() ? power->Text() : "(hidden)",
                                        sprite->GameObject()->ActiveSelf() ? sprite->SpriteName() : "(hidden)"};
    };
    // The name-only flag selects the localized set name with the hat word; without it the reward's
    // own name is used. The icon is the costume variant, not the one that includes the bird.
    EXPECT_EQ(refresh(true, "", true), (std::vector<std::string>{"Pirate hat", "3", "power-Pirate"}));
    EXPECT_EQ(refresh(false, "", true), (std::vector<std::string>{"Pirate reward", "3", "power-Pirate"}));
    EXPECT_EQ(refresh(true, "Override", false), (std::vector<std::string>{"Override", "(hidden)", "(hidden)"}));
    // Two entries after three refreshes: the run without an atlas did not ask for a score.
    EXPECT_EQ(sets->asked, (std::vector<std::string>{"Pirate+events", "Pirate+events"}));

    factory = ContainerLabelTestsUI::ContainerLabelHandlerFactory(texts, sets, locale);  // no score or icon services
    EXPECT_EQ(refresh(true, "", true), (std::vector<std::string>{"Pirate hat", "(hidden)", "(hidden)"}));
}

}  // namespace
