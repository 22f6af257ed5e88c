/*
 * Checks how the chest's info popup turns drop weights into percentages and visible rows, and how
 * a launch shows it and marks it as seen. The view tests build the pages from bare labels, feed
 * weights in through Init or a running event, then read label texts and row visibility. The
 * fixture's engine loop exists before the scene objects are made, and stepping it starts the
 * view's content. The launcher tests replace the popup service and the flag store, hold the popup
 * open with a task the test completes, and follow the request, the flag and the launch task.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/persistence/IRepository.h"
#include "costumes/costume_chest/info_popup/CostumeChestInfoPopupLauncherFactory.h"
#include "costumes/costume_chest/info_popup/CostumeChestInfoPopupView.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "rewards/ports/events/EventServices.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::CostumeChest {
namespace {

namespace InfoModels = GameServer::Common::Models;
using InfoTier = InfoModels::Costumes::CostumeTierId;
using InfoEvolution = InfoModels::Costumes::CostumeEvolutionTier;
using InfoWeights = InfoModels::Events::CostumeTierWeightMap;

// "key" for a text, "key|arg0|arg1" for a format.
class InfoPopupTestLocalization final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    // Echoing the key makes label texts predictable without a dictionary, and an expected string
    // shows which key the view asked for.
    std::string Get(const std::string& key) override { return key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        std::string text = key;
        // Formats one placeholder per argument, so each value is rendered by the real formatter.
        // Key "K" with the single argument 2 gives "K|2"; without arguments the key stays bare.
        for (size_t i = 0; i < arguments.size(); ++i)
            text += "|" + Runtime::FormatList("{" + std::to_string(i) + "}", arguments);
        return text;
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Frameworks::Localization::LocalizationDictionary m_dictionary;
};

// Each label sits under a row object of its own, as in the template.
Engine::Ref<Engine::Widgets::Label> InfoPopupRowLabel(Engine::Transform* parent) {
    Engine::GameObject* row = Engine::GameObject::Create("row");
    row->Transform()->SetParent(parent, false);
    Engine::GameObject* text = Engine::GameObject::Create("text");
    text->Transform()->SetParent(row->Transform(), false);
    return Engine::Ref<Engine::Widgets::Label>(text->AddComponent<Engine::Widgets::Label>());
}

// Looks at the row above the label and not at the label itself, because the view hides whole rows.
// ActiveSelf ignores the ancestors, so the state of the page does not matter.
bool InfoPopupRowShown(const Engine::Ref<Engine::Widgets::Label>& label) {
    return label->Transform()->Parent()->GameObject()->ActiveSelf();
}

// Wires a view to its two pages by hand, as the template would. Each test gets a fresh set of
// objects, so no weights or hidden rows carry over.
class CostumeChestInfoPopupViewTest : public ::testing::Test {
protected:
    CostumeChestInfoPopupViewTest() {
        Engine::GameObject* root = Engine::GameObject::Create("popup");
        view = root->AddComponent<CostumeChestInfoPopupView>();
        view->SetLocalization(std::make_shared<InfoPopupTestLocalization>());
        drops = Engine::GameObject::Create("drops")->AddComponent<CostumeChestInfoDropRatesPageView>();
        featured = Engine::GameObject::Create("featured")->AddComponent<CostumeChestInfoFeaturedHatSetPageView>();
        // Seven rows, one for each index from 0 to 6 that RowOf can return.
        for (int i = 0; i < 7; ++i) drops->tierChances.push_back(InfoPopupRowLabel(drops->Transform()));
        drops->featuredChance = InfoPopupRowLabel(drops->Transform());
        // Three rows for the evolution tiers, in the order Basic, Upgraded, Final. Share and name
        // are separate labels with rows of their own, so both have to be hidden when a tier has no
        // weight.
        for (int i = 0; i < 3; ++i) {
            featured->tiers.push_back(InfoPopupRowLabel(featured->Transform()));
            featured->tierNames.push_back(InfoPopupRowLabel(featured->Transform()));
        }
        view->dropRatesPage = drops;
        view->featuredHatSetPage = featured;
    }

    // Fills the pages at once, without a loop step, so the tests can read the labels straight
    // after the call.
    void Init(InfoWeights regular, InfoWeights featuredWeights) {
        auto config = std::make_shared<InfoModels::Events::CostumeChestEventConfiguration>();
        config->Weights =
            InfoModels::Events::CostumeTierWeights{std::make_shared<InfoWeights>(std::move(regular)),
                                                   std::make_shared<InfoWeights>(std::move(featuredWeights))};
        view->Init({config});
    }
    // Walks the rows in page order and skips hidden ones, so a comparison with the result checks
    // texts, order and visibility together.
    std::vector<std::string> ShownDropRows() const {
        std::vector<std::string> shown;
        for (const auto& label : drops->tierChances)
            if (InfoPopupRowShown(label)) shown.push_back(label->Text());
        return shown;
    }

    // Declared first so that it is constructed before the constructor body creates scene objects
    // and destroyed after the other members.
    Engine::EngineLoop loop;
    CostumeChestInfoPopupView* view = nullptr;
    CostumeChestInfoDropRatesPageView* drops = nullptr;
    CostumeChestInfoFeaturedHatSetPageView* featured = nullptr;
};

TEST_F(CostumeChestInfoPopupViewTest, TheFeaturedPageSharesEachEvolutionTierOverEveryHatTierAndNamesRowsFromOne) {
    InfoWeights featuredWeights;
    featuredWeights[InfoTier::Common][InfoEvolution::Basic] = 40;
    featuredWeights[InfoTier::Common][InfoEvolution::Upgraded] = 30;
    featuredWeights[InfoTier::Rare][InfoEvolution::Basic] = 20;
    featuredWeights[InfoTier::Rare][InfoEvolution::Final] = 10;
    Init({}, std::move(featuredWeights));

    // The weights add up to 100. Basic is 40 from Common plus 20 from Rare, so 60 %; Upgraded is
    // 30 and Final is 10. The hat tier has no influence on which row a weight goes to.
    const std::vector<std::string> expected{"60.0 %", "30.0 %", "10.0 %"};
    for (size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(featured->tiers[row]->Text(), expected[row]);
        EXPECT_EQ(featured->tierNames[row]->Text(), "SeasonalGacha-Chest-Info-TierName|" + std::to_string(row + 1));
        EXPECT_TRUE(InfoPopupRowShown(featured->tiers[row]));
    }
    // The featured chance is measured against regular and featured weights together, here 100 of 0
    // + 100.
    EXPECT_EQ(drops->featuredChance->Text(), "SeasonalGacha-Rarity-Featured 100.0 %") << "no regular weights";
    EXPECT_TRUE(ShownDropRows().empty());
}

TEST_F(CostumeChestInfoPopupViewTest, RegularTiersAndTheFeaturedChanceAreSharesOfOneTotalAndEmptyRowsHide) {
    // The regular weights sum to 400 and the featured ones to 100, so shares are taken of 500:
    // featured 100/500 = 20 %, Common 300/500 = 60 %, Rare (60 + 40)/500 = 20 %.
    InfoWeights regular;
    regular[InfoTier::Common][InfoEvolution::Basic] = 300;
    regular[InfoTier::Rare][InfoEvolution::Basic] = 60;
    regular[InfoTier::Rare][InfoEvolution::Upgraded] = 40;
    regular[InfoTier::Legendary][InfoEvolution::Basic] = 0;  // an entry summing to 0 hides too
    InfoWeights featuredWeights;
    featuredWeights[InfoTier::Exotic][InfoEvolution::Basic] = 100;
    featuredWeights[InfoTier::Exotic][InfoEvolution::Upgraded] = 0;
    Init(std::move(regular), std::move(featuredWeights));

    EXPECT_EQ(drops->featuredChance->Text(), "SeasonalGacha-Rarity-Featured 20.0 %");
    EXPECT_EQ(ShownDropRows(), (std::vector<std::string>{"Rarity-Info-Common 60.0 %", "Rarity-Info-Rare 20.0 %"}));
    // A tier keeps its fixed row: Common is row 0 and Rare is row 2, with the hidden Uncommon row
    // between them. Shown tiers do not move up to fill a gap.
    EXPECT_TRUE(InfoPopupRowShown(drops->tierChances[0]));
    EXPECT_TRUE(InfoPopupRowShown(drops->tierChances[2]));
    // This page takes its shares of the featured weights alone, so the one weighted tier shows 100
    // % although the featured chance as a whole is 20 %.
    EXPECT_EQ(featured->tiers[0]->Text(), "100.0 %");
    EXPECT_FALSE(InfoPopupRowShown(featured->tiers[1])) << "a featured tier of weight 0";
    EXPECT_FALSE(InfoPopupRowShown(featured->tierNames[1]));
    EXPECT_FALSE(InfoPopupRowShown(featured->tiers[2])) << "a featured tier without weight";
}

// With a total of 0 there is nothing to divide by. The featured chance must then read 0.0 % and
// not the text of an invalid number, and the rows hide.
TEST_F(CostumeChestInfoPopupViewTest, ZeroOrMissingWeightsShowNoPercentButZeroAndHideEveryRow) {
    InfoWeights regular;
    regular[InfoTier::Common][InfoEvolution::Basic] = 0;
    InfoWeights featuredWeights;
    featuredWeights[InfoTier::Common][InfoEvolution::Final] = 0;
    Init(std::move(regular), std::move(featuredWeights));
    EXPECT_EQ(drops->featuredChance->Text(), "SeasonalGacha-Rarity-Featured 0.0 %");
    EXPECT_TRUE(ShownDropRows().empty());
    for (const auto& row : featured->tiers) EXPECT_FALSE(InfoPopupRowShown(row));

    // Here the configuration carries no weights at all, as opposed to maps that sum to 0; the
    // outcome is the same. A missing configuration, in contrast, is a caller's error and throws.
    auto noWeights = std::make_shared<InfoModels::Events::CostumeChestEventConfiguration>();
    view->Init({noWeights});
    EXPECT_EQ(drops->featuredChance->Text(), "SeasonalGacha-Rarity-Featured 0.0 %");
    EXPECT_THROW(view->Init({nullptr}), Runtime::ArgumentNullException);
}

TEST_F(CostumeChestInfoPopupViewTest, WeightsNearTheIntegerLimitAreSummedWithoutWrapping) {
    // About 6.9e18, so a single weight fits in int64_t. Two of them make about 1.38e19, past the
    // signed limit of about 9.2e18, and all four make about 2.77e19, past the unsigned 64-bit
    // limit as well.
    constexpr int64_t kHuge = std::numeric_limits<int64_t>::max() / 4 * 3;
    InfoWeights regular;
    regular[InfoTier::Common][InfoEvolution::Basic] = kHuge;
    regular[InfoTier::Common][InfoEvolution::Upgraded] = kHuge;
    InfoWeights featuredWeights;
    featuredWeights[InfoTier::Rare][InfoEvolution::Basic] = kHuge;
    featuredWeights[InfoTier::Rare][InfoEvolution::Final] = kHuge;
    Init(std::move(regular), std::move(featuredWeights));
    // Two of the four equal weights are featured, hence 50 %. On the featured page Basic and Final
    // each hold one of the two featured weights, which is 50 % again.
    EXPECT_EQ(drops->featuredChance->Text(), "SeasonalGacha-Rarity-Featured 50.0 %");
    EXPECT_EQ(ShownDropRows(), std::vector<std::string>{"Rarity-Info-Common 50.0 %"});
    EXPECT_EQ(featured->tiers[0]->Text(), "50.0 %");
    EXPECT_EQ(featured->tiers[2]->Text(), "50.0 %");
}

// Covers both ways the view gets its data: from the event service when its content starts, or from
// an Init that came earlier and must not be overwritten.
TEST_F(CostumeChestInfoPopupViewTest, PlacedInThePopupItFillsItselfFromTheRunningChestEventUnlessInitRanFirst) {
    InfoWeights regular;
    regular[InfoTier::Common][InfoEvolution::Basic] = 75;
    InfoWeights featuredWeights;
    featuredWeights[InfoTier::Rare][InfoEvolution::Basic] = 25;
    auto config = std::make_shared<InfoModels::Events::CostumeChestEventConfiguration>();
    config->Weights = InfoModels::Events::CostumeTierWeights{std::make_shared<InfoWeights>(std::move(regular)),
                                                             std::make_shared<InfoWeights>(std::move(featuredWeights))};
    // The locator is global, so the test empties the slot at its end; otherwise later tests would
    // find this event.
    auto events = std::make_shared<Costumes::Testing::LiveEvents>();
    events->events.push_back(Costumes::Testing::MakeEvent(InfoModels::Events::EventType::CostumeChestEvent, config));
    ::ServiceLocator<Events::IEventController>::SetService(events);

    loop.Step(0.1);  // the content starts
    // 25 of 75 + 25. Nobody called Init on this view, so the numbers can only have come from the
    // event.
    EXPECT_EQ(drops->featuredChance->Text(), "SeasonalGacha-Rarity-Featured 25.0 %");
    EXPECT_EQ(ShownDropRows(), std::vector<std::string>{"Rarity-Info-Common 75.0 %"});

    // A second view whose Init runs before its first step, with the event still registered. If
    // starting its content replaced the context, the chance would read 25.0 % instead of 0.0 %. It
    // has no featured page and no tier rows, so the test also relies on Init working without them.
    auto* early = Engine::GameObject::Create("early")->AddComponent<CostumeChestInfoPopupView>();
    early->SetLocalization(std::make_shared<InfoPopupTestLocalization>());
    auto* earlyDrops = Engine::GameObject::Create("drops")->AddComponent<CostumeChestInfoDropRatesPageView>();
    earlyDrops->featuredChance = InfoPopupRowLabel(earlyDrops->Transform());
    early->dropRatesPage = earlyDrops;
    early->Init({std::make_shared<InfoModels::Events::CostumeChestEventConfiguration>()});
    loop.Step(0.1);
    EXPECT_EQ(earlyDrops->featuredChance->Text(), "SeasonalGacha-Rarity-Featured 0.0 %") << "Init's context stays";
    ::ServiceLocator<Events::IEventController>::SetService(nullptr);
}

TEST(CostumeChestInfoDropRatesPageTest, EachHatTierHasItsRowAndAnyOtherValueIsOutOfRangeOnId) {
    const std::map<InfoTier, int32_t> rows{{InfoTier::Common, 0},  {InfoTier::Uncommon, 1}, {InfoTier::Rare, 2},
                                           {InfoTier::Magical, 3}, {InfoTier::Exotic, 4},   {InfoTier::Legendary, 5},
                                           {InfoTier::Vaunty, 6}};
    for (const auto& [tier, row] : rows) EXPECT_EQ(CostumeChestInfoDropRatesPageView::RowOf(tier), row);
    // The value 4 lies between valid tier values but belongs to no tier, so a plain range check
    // would let it through. The other two lie outside on either side.
    for (int32_t bad : {4, -1, 8}) {
        try {
            CostumeChestInfoDropRatesPageView::RowOf(static_cast<InfoTier>(bad));
            // Reached only when RowOf returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << bad << " has a row";
        } catch (const Runtime::ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "id");
        }
    }
}

// ---- launcher ----

class InfoPopupTestFlags final : public Commons::Repositories::IRepository<bool> {
public:
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // Indexing the map adds an unknown key with false, so a flag that was never set reads as not
    // seen.
    bool GetValue(const std::string& key) override { return values[key]; }
    std::map<std::string, bool> values;
};

// Stands for the popup service: it keeps each request with its tracker and holds the popup open
// until the test completes `closed`.
class InfoPopupTestPopups final : public Social::IMoreInfoPopups {
public:
    Runtime::Task<void> ShowAsync(Social::MoreInfoPopupRequest) override {
        // The launcher is expected to use the form with a tracker; a call to this one fails the
        // test but still returns a finished task.
        ADD_FAILURE() << "shown without a page tracker";
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ShowAsync(Social::MoreInfoPopupRequest request,
                                  std::shared_ptr<Social::InfoPopupPageTracker> tracker) override {
        requests.push_back(request);
        trackers.push_back(tracker);
        // Each showing gets a new source, which replaces the last one. A test has to complete the
        // current popup before launching again, or it can no longer end the earlier launch.
        closed = std::make_shared<Runtime::TaskCompletionSource<void>>();
        return closed->Task();
    }
    std::vector<Social::MoreInfoPopupRequest> requests;
    std::vector<std::shared_ptr<Social::InfoPopupPageTracker>> trackers;
    std::shared_ptr<Runtime::TaskCompletionSource<void>> closed;
};

TEST(CostumeChestInfoPopupLauncherTest, ALaunchShowsTheChestInfoSetsTheSeenFlagAndEndsWhenThePopupCloses) {
    auto popups = std::make_shared<InfoPopupTestPopups>();
    auto flags = std::make_shared<InfoPopupTestFlags>();
    CostumeChestInfoPopupLauncherFactory factory(popups, flags);
    // Read before the launch, so the later true can only come from the launch itself.
    EXPECT_FALSE(factory.CreateRepository()->Get());

    std::shared_ptr<Social::IInfoPopupLauncher> launcher = factory.Create();
    Runtime::Task<void> launch = launcher->Launch(false);
    // Checked right after the call, with no loop step: the launch runs synchronously until it
    // waits for the popup. The check is an ASSERT because the next lines index the first request.
    ASSERT_EQ(popups->requests.size(), 1u);
    EXPECT_EQ(popups->requests[0].Type, Social::InfoPopupType::CostumeChestInfo);
    // Pins the numeric value too, so reordering the enum without noticing fails here.
    EXPECT_EQ(static_cast<int32_t>(popups->requests[0].Type), 16);
    EXPECT_EQ(popups->requests[0].HeaderKey, "");
    EXPECT_FALSE(popups->requests[0].FirstTime);
    EXPECT_TRUE(flags->values["hasSeenCostumeChestInfoPopupFeature"]) << "set once the popup is shown";
    EXPECT_TRUE(factory.CreateRepository()->Get());
    EXPECT_FALSE(launch.IsCompleted()) << "the popup is still open";
    // Completing the popup's task lets the waiting launch finish inside this call, so its state
    // can be checked on the next line.
    popups->closed->SetResult();
    EXPECT_TRUE(launch.IsCompletedSuccessfully());

    // The argument of Launch is passed on as FirstTime: false in the first launch, true here, even
    // though the seen flag is already set.
    Runtime::Task<void> again = launcher->Launch(true);
    EXPECT_TRUE(popups->requests[1].FirstTime);
    EXPECT_EQ(popups->trackers[1], popups->trackers[0]) << "one tracker per launcher";
    popups->closed->SetResult();
    // The factory makes a new launcher for each Create, and with it a new tracker. The returned
    // task is not needed, as only the tracker is compared.
    factory.Create()->Launch(false);
    EXPECT_NE(popups->trackers[2], popups->trackers[0]) << "a new launcher counts on its own";
    popups->closed->SetResult();
}

// The text of the task's fault (observing it).
std::string InfoPopupFault(const Runtime::Task<void>& task) {
    try {
        // Rethrowing is the way to reach the type behind the stored exception pointer. The
        // aggregate's text includes that of the inner error, so callers search it for a part
        // instead of comparing it whole.
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& error) {
        return error.ToString();
    } catch (...) {
        return "not an aggregate";
    }
}

// A missing service must not throw out of Create or Launch: the error arrives in the returned
// task. CreateRepository has no task to carry it and throws directly.
TEST(CostumeChestInfoPopupLauncherTest, WithoutPopupsOrFlagStoreTheLaunchFaultsAndTheRepositoryThrows) {
    auto flags = std::make_shared<InfoPopupTestFlags>();
    Runtime::Task<void> noPopups = CostumeChestInfoPopupLauncherFactory(nullptr, flags).Create()->Launch(false);
    ASSERT_TRUE(noPopups.IsFaulted());
    EXPECT_NE(InfoPopupFault(noPopups).find("InvalidOperationException: There are no more-info popups"),
              std::string::npos);
    // The flag may only be set once a popup was really shown; otherwise the player would count as
    // having seen it.
    EXPECT_FALSE(flags->values["hasSeenCostumeChestInfoPopupFeature"]) << "nothing was shown";

    auto popups = std::make_shared<InfoPopupTestPopups>();
    CostumeChestInfoPopupLauncherFactory noFlags(popups, nullptr);
    Runtime::Task<void> noStore = noFlags.Create()->Launch(false);
    ASSERT_TRUE(noStore.IsFaulted());
    EXPECT_NE(InfoPopupFault(noStore).find("InvalidOperationException: There is no flag store"), std::string::npos);
    // The flag store is checked before the popup is requested, so a launch that could not record
    // the flag shows nothing.
    EXPECT_TRUE(popups->requests.empty());
    EXPECT_THROW(noFlags.CreateRepository(), Runtime::InvalidOperationException);
}

}  // namespace
}  // namespace Brask::Tezra::CostumeChest
