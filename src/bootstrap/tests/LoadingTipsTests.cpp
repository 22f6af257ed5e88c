/*
 * Checks which loading tips are eligible at a level, how a tip becomes text, and how the tips are
 * read from their asset. The controller tests use a localization that echoes the key, so the
 * result shows which tip was picked and whether it was formatted. Picks are random, so these tests
 * seed the generator, draw many times and compare the set of results. The initializer tests point
 * the resource root at a temporary folder, and the last test runs the client's own tips and table
 * through the real adapter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/loadingtips/LoadingTipController.h"
#include "bootstrap/loadingtips/LoadingTipsInitializer.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/localization/LocalizationHelper.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/tests/StartupTestSupport.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"

namespace {

using namespace Brask::Tezra::LoadingTips;
using Brask::Tezra::Frameworks::Localization::LocalizationDictionary;

// Answers "text:<key>" and, formatted, "text:<key>:<argument>".
class EchoLocalization final : public Brask::Tezra::Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "zh"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(LocalizationDictionary dictionary) override { m_dictionary = std::move(dictionary); }
    std::string Get(const std::string& key) override { return "text:" + key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    // The argument list is filled into "{0}", so the key COUNT with the argument 2 gives
    // "text:COUNT:2". The extra colon is what tells a formatted tip from a plain one.
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        return "text:" + key + ":" + Runtime::FormatList("{0}", arguments);
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    LocalizationDictionary m_dictionary;
};

class LoadingTipsTests : public ::testing::Test {
protected:
    // A fixed seed makes the random picks the same on every run, so a test cannot fail by chance
    // now and then.
    LoadingTipsTests() { Engine::Random::InitState(7); }

    // Builds a controller that already holds the given tips; an empty list gives one that has
    // nothing to show.
    std::shared_ptr<LoadingTipController> Controller(std::vector<LoadingTipData> tips) {
        auto controller = std::make_shared<LoadingTipController>(std::make_shared<EchoLocalization>());
        controller->Init(LoadingTipList{std::move(tips)});
        return controller;
    }
};

TEST_F(LoadingTipsTests, TipIsShownOnlyInsideItsLevelLimits) {
    // Both limits are strict: at level 10 neither "greater than 10" nor "less than 10" holds. With
    // both flags set one of them is enough, so 3 and 30 are shown and only 10 itself is refused.
    // With no flag the level number is ignored.
    struct Case {
        bool greaterThan, lessThan;
        int32_t level;
        bool shown;
    };
    // Limits around level 10.
    for (const Case& c : {Case{false, false, 1, true}, Case{false, false, 500, true}, Case{true, false, 10, false},
                          Case{true, false, 11, true}, Case{false, true, 10, false}, Case{false, true, 9, true},
                          Case{true, true, 10, false}, Case{true, true, 3, true}, Case{true, true, 30, true}}) {
        SCOPED_TRACE(testing::Message() << "greater " << c.greaterThan << " less " << c.lessThan << " level "
                                        << c.level);
        auto controller = Controller({LoadingTipData("TIP", c.greaterThan, c.lessThan, 10, 0)});
        if (c.shown) {
            EXPECT_EQ(controller->GetLocalizedLoadingTip(c.level), "text:TIP");
        } else {
            // With no eligible tip the controller throws instead of returning an empty text. The
            // message is compared in full, including the level that was asked for.
            try {
                controller->GetLocalizedLoadingTip(c.level);
                ADD_FAILURE() << "no tip is meant for this level";
            } catch (const Runtime::InvalidOperationException& e) {
                EXPECT_EQ(e.Message(),
                          "Could not find any Loading Tips for this progression interval. LastRunUnlocked: " +
                              std::to_string(c.level));
            }
        }
    }
}

TEST_F(LoadingTipsTests, PicksAmongTheEligibleTipsOnly) {
    // At level 5 the tip LATE needs a level above 50 and drops out; A has no limit and B needs one
    // below 50.
    auto controller = Controller({LoadingTipData("LATE", true, false, 50, 0), LoadingTipData("A", false, false, 0, 0),
                                  LoadingTipData("B", false, true, 50, 0)});
    std::set<std::string> seen;
    // A hundred draws between two tips make it practically certain that both turn up, and LATE
    // would show itself if it were ever picked.
    for (int i = 0; i < 100; ++i) seen.insert(controller->GetLocalizedLoadingTip(5));
    EXPECT_EQ(seen, (std::set<std::string>{"text:A", "text:B"}));
}

TEST_F(LoadingTipsTests, PreformattedTipShowsANumberFromTwoToSeven) {
    // The last argument is 1 here and 0 in the tests above, which selects the variant with a
    // number filled in.
    auto controller = Controller({LoadingTipData("COUNT", false, false, 0, 1)});
    std::set<std::string> seen;
    // Six values are possible, so 300 draws leave practically no chance of missing one. Comparing
    // the whole set checks both ends of the range, 2 and 7.
    for (int i = 0; i < 300; ++i) seen.insert(controller->GetLocalizedLoadingTip(1));
    EXPECT_EQ(seen, (std::set<std::string>{"text:COUNT:2", "text:COUNT:3", "text:COUNT:4", "text:COUNT:5",
                                           "text:COUNT:6", "text:COUNT:7"}));
}

class LoadingTipsInitializerTests : public LoadingTipsTests {
protected:
    // The folder name holds a new Guid, so test runs going on at the same time do not share files.
    LoadingTipsInitializerTests()
        : m_root(std::filesystem::temp_directory_path() /
                 ("tezra-loadingtips-" + Runtime::Guid::NewGuid().ToString())) {
        std::filesystem::create_directories(m_root);
        Engine::Resources::SetRoot(m_root.string());
    }
    ~LoadingTipsInitializerTests() override {
        // The root is taken back before the folder is deleted, so the process-wide setting never
        // names a folder that is gone.
        Engine::Resources::SetRoot("");
        std::filesystem::remove_all(m_root);
    }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the initializer reads it.
    void WriteAsset(const std::string& text) { std::ofstream(m_root / "LoadingTips.txt") << text; }

    std::shared_ptr<Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger> logger =
        std::make_shared<Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger>();
    // Starts without tips, so whatever it shows later came from the initializer.
    std::shared_ptr<LoadingTipController> controller = Controller({});

private:
    std::filesystem::path m_root;
};

TEST_F(LoadingTipsInitializerTests, GivesTheControllerTheTipsOfTheCachedAsset) {
    // The key spellings are those the asset uses. Each tip leaves out some fields, which then
    // count as false or 0: HIGH is not shown at 19 and its text comes out unformatted.
    WriteAsset(R"({"LoadingTips": [{"LoadingTipId": "HIGH", "GreaterThan": true, "LevelNummer": 20},
                                   {"LoadingTipId": "LOW", "LessThan": true, "LevelNummer": 20, "PreformatingID": 0}]})");
    LoadingTipsInitializer(controller, logger).InitializeAsync().Wait();
    EXPECT_EQ(controller->GetLocalizedLoadingTip(21), "text:HIGH");
    EXPECT_EQ(controller->GetLocalizedLoadingTip(19), "text:LOW");
    EXPECT_TRUE(logger->Errors().empty());
}

TEST_F(LoadingTipsInitializerTests, MissingAssetIsLoggedAndLeavesNoTips) {
    // A missing asset is not fatal: Wait is expected to return normally, and the failure shows in
    // the logger and in the empty controller.
    LoadingTipsInitializer(controller, logger).InitializeAsync().Wait();
    EXPECT_EQ(logger->Errors(), std::vector<std::string>{"LTFCA Can not load :LoadingTips.txt"});
    EXPECT_THROW(controller->GetLocalizedLoadingTip(1), Runtime::InvalidOperationException);
}

// The tips and the localisation table the client ships, read as start-up reads them.
TEST_F(LoadingTipsTests, EveryShippedTipReadsAndShowsItsText) {
    using namespace Brask::Tezra::Frameworks::Localization;
    // Clears the process-wide store and locator slot on entry and again in the destructor, which
    // also runs when an ASSERT below leaves the test early.
    struct Reset {
        Reset() { Clear(); }
        ~Reset() { Clear(); }
        static void Clear() {
            LocalizationStore::Reset();
            ::ServiceLocator<ILocalizationAdapter>::SetService(nullptr);
        }
    } reset;
    auto adapter = std::make_shared<LocalizationAdapter>();
    ::ServiceLocator<ILocalizationAdapter>::SetService(adapter);
    const auto table = Engine::Resources::LoadBytes("Localization");
    ASSERT_TRUE(table);
    // The helper is given no adapter and works through the service locator, so the adapter had to
    // be registered first.
    LocalizationHelper::PopulateDictionaryWithLocalizationData(*table, "Simplified Chinese");
    ASSERT_TRUE(adapter->LocalizationHasBeenSet());

    auto logger = std::make_shared<Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger>();
    auto controller = std::make_shared<LoadingTipController>(adapter);
    // Nothing waits here: the task must already be complete when InitializeAsync returns.
    ASSERT_TRUE(LoadingTipsInitializer(controller, logger).InitializeAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(logger->Errors().empty());
    // The levels are a sample, and 20 random draws at each cover many of the eligible tips but
    // need not reach all of them.
    for (int32_t level : {1, 2, 3, 6, 10, 50}) {
        for (int i = 0; i < 20; ++i) {
            const std::string tip = controller->GetLocalizedLoadingTip(level);
            EXPECT_FALSE(tip.empty()) << level;
            // The adapter answers an unknown key with the key itself, so a key fragment in the
            // text means that the table has no entry for that tip.
            EXPECT_EQ(tip.find("Loading-Tip"), std::string::npos) << "a tip without a text: " << tip;
            // A pattern that cannot be filled comes back raw, so a remaining brace shows failed or
            // skipped formatting.
            EXPECT_EQ(tip.find('{'), std::string::npos) << "an unformatted tip: " << tip;
        }
    }
}

}  // namespace
