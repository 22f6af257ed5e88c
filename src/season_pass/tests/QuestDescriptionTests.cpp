/*
 * Checks how a season pass quest turns into display text and whether the feature behind it may be
 * opened. Text flows from an action name, a count and a parameter string through a localizer to a
 * template in an in-memory table, so expected sentences depend on the entries the rig loads.
 * Titles take a further step: the season current at the fake clock supplies the key, which is then
 * looked up. Access is decided from fakes that hold plain sets of unlocked features and denied
 * identifiers, which the tests edit between calls. The factory-built evaluator needs the gate
 * locator registered before it is created.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <set>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "player/ports/saga/FeatureGates.h"
#include "rewards/screens/gacha/GachaQuestDescriptionLocalizer.h"
#include "runtime/Exception.h"
#include "season_pass/quests/FeatureAccess.h"
#include "season_pass/quests/QuestDescriptions.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

// Shows which localizer was asked, with what.
class Named final : public ICollectCostumeSetQuestLocalizer, public ICompleteCostumeSetQuestLocalizer {
public:
    // Joins its inputs instead of translating them, so an expected value such as
    // "SeasonPass-Quest-CompleteCostumeSet|Gold|2" proves that the costume path hands on the
    // untranslated key, the raw parameter and the count.
    std::string Localize(const std::string& description, const std::string& questParams, int32_t count) override {
        return description + "|" + questParams + "|" + std::to_string(count);
    }
};

struct QuestDescriptionTestsRig {
    std::shared_ptr<UI::Tests::TableLocalization> texts = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<Named> costumes = std::make_shared<Named>();
    std::shared_ptr<TestFakes::FakeDebugLogger> logger = std::make_shared<TestFakes::FakeDebugLogger>();
    // Members are initialised in declaration order, so the table, costume fake and logger must
    // stay above this one. The same costume object fills both costume roles. The table is still
    // empty at this point; the constructor body fills it through the shared pointer.
    Quests::QuestDescriptionLocalizer localizer{texts, std::make_shared<Gachas::GachaQuestDescriptionLocalizer>(texts),
                                                costumes, costumes, logger};
    QuestDescriptionTestsRig() {
        // The placeholder order differs by action, which is what the cases rely on: for floors {0}
        // is the parameter and {1} the count, for all dailies it is the reverse, and for chests
        // {0} is the rarity name and {1} the count.
        texts->texts = {
            {"SeasonPass-Quest-WatchAd-Singular", "Watch an ad ({0})"},
            {"SeasonPass-Quest-WatchAd", "Watch {0} ads"},
            {"SeasonPass-Quest-ReachLevelTof", "Reach floor {0} {1} times"},
            {"SeasonPass-Quest-PlayGRXLevel", "Play level {0} {1} times"},
            {"SeasonPass-Quest-CompleteDailyChallengeLevel", "Finish daily level {0} {1} times"},
            {"SeasonPass-Quest-CompleteAllDailyQuests", "Finish all dailies {0} times ({1})"},
            {"SeasonPass-Quest-OpenChest", "Open {1} {0} chests"},
            {"SeasonPass-Quest-OpenChest-Any", "Open {0} chests of any kind"},
            {"Rarity-Info-Rare", "rare"},
            {"SeasonPass-Quest-UpgradeHats", "Upgrade {0} hats {1}"},
        };
    }
};

TEST(QuestDescriptionLocalizerTest, TheKeyFollowsTheCountAndThePlaceholdersFollowTheAction) {
    struct Case {
        std::string action;
        int32_t count;
        std::string params;
        std::string expected;
    };
    // Counts 0 and 1 both take the "-Singular" key, and 2 takes the plain one. For chests,
    // "Premium" is turned into the text under "Rarity-Info-Rare", giving "Open 3 rare chests",
    // while empty parameters switch to the "-Any" key, where the count moves to {0}.
    const std::vector<Case> cases = {
        {"WatchAd", 0, "", "Watch an ad (0)"},
        {"WatchAd", 1, "", "Watch an ad (1)"},
        {"WatchAd", 2, "", "Watch 2 ads"},
        {"ReachLevelTof", 3, "15", "Reach floor 15 3 times"},
        {"PlayGRXLevel", 3, "7", "Play level 7 3 times"},
        {"CompleteDailyChallengeLevel", 2, "4", "Finish daily level 4 2 times"},
        {"CompleteAllDailyQuests", 2, "x", "Finish all dailies 2 times (x)"},
        {"OpenChest", 3, "Premium", "Open 3 rare chests"},
        {"OpenChest", 3, "", "Open 3 chests of any kind"},
        {"CompleteCostumeSet", 2, "Gold", "SeasonPass-Quest-CompleteCostumeSet|Gold|2"},
    };
    for (const auto& c : cases) {
        QuestDescriptionTestsRig rig;
        EXPECT_EQ(rig.localizer.Localize(c.action, c.count, c.params), c.expected) << c.action << " " << c.count;
    }
    QuestDescriptionTestsRig rig;
    // An action or chest kind the localizer does not know is an argument error, not a raw-text
    // fallback. The fallback in the next test is for a known action whose template does not fit.
    EXPECT_THROW((void)rig.localizer.Localize("DanceAround", 2, ""), Runtime::ArgumentException);
    EXPECT_THROW((void)rig.localizer.Localize("OpenChest", 2, "Shiny"), Runtime::ArgumentException);
}

TEST(QuestDescriptionLocalizerTest, ATextAskingForMoreValuesShowsRawAndLogsItsKey) {
    QuestDescriptionTestsRig rig;
    // The template wants a value for {1} that this action does not supply. The whole template then
    // comes back unformatted: even {0}, for which 2 was available, stays as it is.
    EXPECT_EQ(rig.localizer.Localize("UpgradeHats", 2, ""), "Upgrade {0} hats {1}");
    ASSERT_EQ(rig.logger->Errors().size(), 1u);
    EXPECT_NE(rig.logger->Errors()[0].find("SeasonPass-Quest-UpgradeHats"), std::string::npos);
}

TEST(SeasonPassLocalizationProviderTest, TheTitlesAreTheCurrentSeasonsKeysLocalized) {
    // A fixed clock makes the choice of season repeatable. The season built further down has to be
    // current at this moment for its title keys to be used.
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
        Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
    auto seasons = std::make_shared<Blueprints::SeasonalBlueprintProvider>(
        std::make_shared<TestFakes::NoBlueprintClients>(), clock, std::make_shared<TestFakes::FakeDebugLogger>());
    auto texts = std::make_shared<UI::Tests::TableLocalization>();
    texts->texts = {{"Main-Summer", "Summer Bash"}, {"Daily-Summer", "Your daily summer"}};
    Quests::SeasonPassLocalizationProvider titles{seasons, texts};
    // The expectation asks the same table for the empty key, so it holds whatever the table
    // answers for a key it lacks.
    EXPECT_EQ(titles.GetMainScreenTitleLocalization(), texts->Get("")) << "no season: the empty key";
    auto season = TestFakes::Season(1, TestFakes::At(1), TestFakes::At(28), TestFakes::At(30));
    season->MainScreenTitleKey = "Main-Summer";
    season->DailyReminderPopupTitleKey = "Daily-Summer";
    // The season arrives after the title provider was built and already queried, so the provider
    // has to look up the current season on each call rather than keep its first answer.
    seasons->SetBlueprints({season});
    EXPECT_EQ(titles.GetMainScreenTitleLocalization(), "Summer Bash");
    EXPECT_EQ(titles.GetDailyReminderPopupTitleLocalization(), "Your daily summer");
}

using QuestDescriptionTestsFeature = ::Brask::Tezra::FeatureUnlock::FeatureUnlock;

// Keeps the unlocked set and the request counter in one place for the gates it hands out. Each
// gate holds a plain reference back to this object, so the locator must outlive them.
class Gates final : public Saga::IFeatureGateLocator {
public:
    class Gate final : public Saga::IFeatureGate {
    public:
        Gate(Gates& owner, QuestDescriptionTestsFeature feature) : m_owner(owner), m_feature(feature) {}
        // The set is consulted at the moment of the request, not when the gate is created, so a
        // feature unlocked later is seen even by a gate someone already holds.
        Saga::FeatureAccessResult RequestAccess() override {
            ++m_owner.requests;
            Saga::FeatureAccessResult result;
            result.IsUnlocked = m_owner.unlocked.count(m_feature) > 0;
            return result;
        }

    private:
        Gates& m_owner;
        QuestDescriptionTestsFeature m_feature;
    };
    std::shared_ptr<Saga::IFeatureGate> GetGate(QuestDescriptionTestsFeature feature) override {
        return std::make_shared<Gate>(*this, feature);
    }
    std::set<QuestDescriptionTestsFeature> unlocked;
    int requests = 0;
};

class AgeRules final : public Backend::Compliance::IFeatureAccessController {
public:
    // This is a deny list: an identifier that is not in it is allowed. An empty set therefore
    // permits everything, and the cases name just what is refused.
    bool HasAccess(const std::string& featureIdentifier) override { return denied.count(featureIdentifier) == 0; }
    bool IsFeatureActive() override { return true; }
    std::set<std::string> denied;
};

TEST(FeatureAccessEvaluatorTest, TheGateDecidesAndTheClansAndTheBootcampAlsoNeedTheAgeRules) {
    struct Case {
        const char* name;
        QuestDescriptionTestsFeature feature;
        bool unlocked;
        std::set<std::string> denied;
        bool expected;
    };
    // Each restricted feature answers to its own identifier: "Clans" closes the clans, "AQB" the
    // bootcamp. The last row denies "Clans" and the bootcamp still opens, and the first denies
    // both without touching the tower. Being allowed never replaces the unlock, as the "allowed
    // but locked" row shows.
    const std::vector<Case> cases = {
        {"tower unlocked, age rules ignored",
         QuestDescriptionTestsFeature::RezidEdUrereru,
         true,
         {"Clans", "AQB"},
         true},
        {"tower locked", QuestDescriptionTestsFeature::RezidEdUrereru, false, {}, false},
        {"clans unlocked and allowed", QuestDescriptionTestsFeature::Clans, true, {}, true},
        {"clans unlocked but not allowed", QuestDescriptionTestsFeature::Clans, true, {"Clans"}, false},
        {"clans allowed but locked", QuestDescriptionTestsFeature::Clans, false, {}, false},
        {"bootcamp unlocked but not allowed", QuestDescriptionTestsFeature::AquilorsBootcamp, true, {"AQB"}, false},
        {"bootcamp unlocked and allowed", QuestDescriptionTestsFeature::AquilorsBootcamp, true, {"Clans"}, true},
    };
    for (const Case& c : cases) {
        auto gates = std::make_shared<Gates>();
        if (c.unlocked) gates->unlocked.insert(c.feature);
        auto rules = std::make_shared<AgeRules>();
        rules->denied = c.denied;
        Quests::FeatureAccessEvaluator evaluator(gates, rules);
        EXPECT_EQ(evaluator.CanAccess(c.feature), c.expected) << c.name;
    }

    // The gate is asked at each call, so an unlock counts at once; without the age rules the
    // clans stay closed.
    auto gates = std::make_shared<Gates>();
    ::ServiceLocator<Saga::IFeatureGateLocator>::SetService(gates);
    // The gate locator is registered just for this call and cleared right after it. The evaluator
    // must therefore take its reference during creation; looking it up later would find nothing.
    auto evaluator = Quests::FeatureAccessEvaluatorFactory::Create();
    ::ServiceLocator<Saga::IFeatureGateLocator>::SetService(nullptr);
    EXPECT_FALSE(evaluator->CanAccess(QuestDescriptionTestsFeature::Arena));
    gates->unlocked = {QuestDescriptionTestsFeature::Arena, QuestDescriptionTestsFeature::Clans};
    EXPECT_TRUE(evaluator->CanAccess(QuestDescriptionTestsFeature::Arena));
    // Two access questions about the arena have been asked so far, one request each. The count is
    // read before the clans question so that it does not depend on whether the gate or the age
    // rules are consulted first there.
    EXPECT_EQ(gates->requests, 2);
    EXPECT_FALSE(evaluator->CanAccess(QuestDescriptionTestsFeature::Clans));
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
