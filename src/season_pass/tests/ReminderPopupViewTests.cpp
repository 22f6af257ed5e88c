// The shipped reminder and pass purchase popups, made hidden on a running popup stack from the
// templates the UI configuration maps them to.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/localization/FormattingUtility.h"
#include "bootstrap/localization/Locale.h"
#include "engine/Resources.h"
#include "engine/scene/Object.h"
#include "rewards/core/IReward.h"
#include "season_pass/screens/ReminderPopupViews.h"
#include "ui/tests/UICoreTestSupport.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using RewardType = GameServer::Common::Models::Rewards::RewardType;
using Screens::DailyReminderView;
using Screens::DailyReminderViewAdapter;
using Screens::PassPurchaseView;
using Screens::PassPurchaseViewAdapter;

// Run and PressBack come from the base class; the fixture adds a UI core, its popup stack and the
// shipped templates. The component types are registered first, because the popups are later built
// from templates that use them.
class ReminderPopupViewTests : public UI::Tests::UICoreTest {
protected:
    ReminderPopupViewTests() {
        UI::RegisterUISceneComponents();
        Screens::RegisterReminderPopupSceneComponents();
        // The core starts over the UI's test resources; the popups come from the shipped ones.
        core->Initialize();
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        UI::UI::Initialize();
        stack = std::make_unique<UI::PopupStackAdapter>(core->PopupStack());
    }
    // The locator is static and outlives the test, so it is cleared here; otherwise the next test
    // could still find this fixture's core. The body runs before stack and core are destroyed.
    ~ReminderPopupViewTests() override { ::ServiceLocator<UI::UICore>::SetService(nullptr); }

    // An unset reference counts as inactive. ActiveSelf is the object's own flag, so a hidden
    // parent does not show here, and the tests ask for the parent separately where it matters.
    static bool Active(const Engine::Ref<Engine::GameObject>& object) {
        return object.Get() != nullptr && object->ActiveSelf();
    }
    template <class T>
    static bool Active(const Engine::Ref<T>& component) {
        return component.Get() != nullptr && component->GameObject()->ActiveSelf();
    }

    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::unique_ptr<UI::PopupStackAdapter> stack;
};

TEST_F(ReminderPopupViewTests, TheReminderInItsSeasonOverFormHasNoGoButtonAndShowsTheCheckMarkOnceClaimed) {
    DailyReminderView* view = stack->CreateAndInit<DailyReminderView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->TimeLabel(), nullptr);
    ASSERT_NE(view->m_avatarWidget.Get(), nullptr);
    EXPECT_FALSE(view->GameObject()->ActiveSelf()) << "made hidden";
    DailyReminderViewAdapter adapter{Engine::Ref<DailyReminderView>(view)};

    // With -1 the replacement is shown and the parent of the avatar widget is hidden; the next
    // test passes 7 and expects the reverse. The setters run while the popup is still hidden,
    // before InitializeAsync opens it.
    adapter.SetAvatarWidget(-1);
    adapter.SetDecorationsAndBackground({"icon", "bg", "left", "right"});
    Runtime::Task<void> open = adapter.InitializeAsync(true);
    Run(60);
    EXPECT_TRUE(open.IsCompletedSuccessfully());
    EXPECT_TRUE(view->GameObject()->ActiveSelf());
    EXPECT_TRUE(view->IsSeasonOver());

    EXPECT_FALSE(Active(view->m_goButton));
    EXPECT_FALSE(Active(view->m_bottomLabel));
    EXPECT_FALSE(Active(view->m_inProgressSeasonLabels.at(0)));
    EXPECT_TRUE(Active(view->m_seasonOverLabels.at(0)));
    EXPECT_TRUE(Active(view->m_avatarReplacement));
    EXPECT_FALSE(view->m_avatarWidget->Transform()->Parent()->GameObject()->ActiveSelf());
    EXPECT_EQ(view->m_seasonalBackground->SpriteName(), "bg");
    EXPECT_EQ(view->m_seasonalLeftDecoration->SpriteName(), "left");

    EXPECT_FALSE(Active(view->m_checkMarkButton));
    adapter.ApplyRewardClaimed();
    ASSERT_TRUE(Active(view->m_checkMarkButton));
}

TEST_F(ReminderPopupViewTests, TheNormalReminderShowsItsGoButtonUntilTheSeasonRunsOut) {
    DailyReminderView* view = stack->CreateAndInit<DailyReminderView>();
    ASSERT_NE(view, nullptr);
    DailyReminderViewAdapter adapter{Engine::Ref<DailyReminderView>(view)};
    int closes = 0;
    // The handler only counts and does not close the popup, so the view can still be read after
    // the back key, and the later timer call acts on the same view.
    adapter.CloseButtonClicked().Add([&closes]() -> Runtime::Task<void> {
        ++closes;
        co_return;
    });
    adapter.SetAvatarWidget(7);
    (void)adapter.InitializeAsync(false);
    Run(60);
    PressBack();
    Run(2);
    EXPECT_EQ(closes, 1) << "the back key runs the close handler";
    EXPECT_TRUE(Active(view->m_goButton));
    EXPECT_TRUE(Active(view->m_inProgressSeasonLabels.at(0)));
    EXPECT_FALSE(Active(view->m_seasonOverLabels.at(0)));
    EXPECT_FALSE(Active(view->m_avatarReplacement));
    EXPECT_TRUE(view->m_avatarWidget->Transform()->Parent()->GameObject()->ActiveSelf());
    // The popup was opened in its running-season form. The expiry alone takes the button away,
    // with no frame and no second InitializeAsync in between.
    adapter.ApplySeasonTimerExpired();
    EXPECT_FALSE(Active(view->m_goButton));
}

TEST_F(ReminderPopupViewTests, AReminderClosedWhileHiddenGoesAtOnceAndAGoneViewIsIgnored) {
    DailyReminderView* view = stack->CreateAndInit<DailyReminderView>();
    ASSERT_NE(view, nullptr);
    DailyReminderViewAdapter adapter{Engine::Ref<DailyReminderView>(view)};
    // InitializeAsync has not been called, so the popup is still hidden and has no closing tween
    // to wait for. The task is complete at once, while the view itself goes within the next two
    // frames.
    Runtime::Task<void> back = adapter.BackAfterTweenAsync();
    EXPECT_TRUE(back.IsCompletedSuccessfully()) << "no tween for a hidden popup";
    Run(2);
    EXPECT_EQ(adapter.View(), nullptr);
    // The raw view pointer is stale by now, so the calls go through the adapter, whose View() is
    // null. The setter does nothing, and InitializeAsync hands back a finished task, so a caller
    // awaiting it is not left hanging.
    adapter.SetSeasonTitleLabel("ignored");
    EXPECT_TRUE(adapter.InitializeAsync(false).IsCompletedSuccessfully());
}

TEST_F(ReminderPopupViewTests, ThePurchasePopupShowsItsRewardsInTheShortThousandsFormat) {
    PassPurchaseView* view = stack->CreateAndInit<PassPurchaseView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->m_rewardComponents.size(), 4u);
    auto texts = std::make_shared<UI::Tests::TableLocalization>();
    // The suffixes come from the localization table: 12000 becomes 12 followed by the thousands
    // text, 2000000 becomes 2 followed by the millions text, and 1500 is written out as 1,500 with
    // no suffix.
    texts->texts[Frameworks::Localization::FormattingUtility::THOUSANDS_KEY] = "K";
    texts->texts[Frameworks::Localization::FormattingUtility::MILLIONS_KEY] = "M";
    auto reward = [](RewardType type, int32_t amount) {
        return std::make_shared<Tezra::Rewards::BaseReward>(type, amount, "", "", "");
    };
    PassPurchaseViewAdapter adapter{Engine::Ref<PassPurchaseView>(view)};
    // Three rewards fill the four slots in list order, which leaves the slot at index 3 without
    // one.
    Runtime::Task<void> open =
        adapter.InitializeAsync({"Season", "Sub"}, {"1.99 ", "x2 value"}, -1, "pack",
                                {reward(RewardType::HardCurrency, 1500), reward(RewardType::RainbowFeathers, 2000000),
                                 reward(RewardType::Feathers, 12000)},
                                std::make_shared<Frameworks::Localization::Locale>(), texts);
    Run(60);
    EXPECT_TRUE(open.IsCompletedSuccessfully());
    EXPECT_EQ(view->m_rewardComponents[0].amountLabel->Text(), "1,500");
    EXPECT_EQ(view->m_rewardComponents[1].amountLabel->Text(), "2M");
    EXPECT_EQ(view->m_rewardComponents[2].amountLabel->Text(), "12K");
    EXPECT_TRUE(Active(view->m_rewardComponents[2].iconObject));
    EXPECT_FALSE(Active(view->m_rewardComponents[3].iconObject)) << "a slot without a reward";
    EXPECT_TRUE(Active(view->m_avatarReplacement)) << "avatar -1";
    EXPECT_FALSE(Active(view->m_avatartParent));
    EXPECT_TRUE(Active(view->m_highlightWithoutHat));
    EXPECT_FALSE(Active(view->m_highlightWithHat));
    EXPECT_EQ(view->m_headerLabel->Text(), "Season");
    // The price is shown exactly as given, trailing space included.
    EXPECT_EQ(view->m_priceLabel->Text(), "1.99 ");
    EXPECT_EQ(view->m_sparklePackIcon->SpriteName(), "pack");
}

TEST_F(ReminderPopupViewTests, TheFactoryMakesAPurchasePresenterOverAHiddenView) {
    Screens::PassPurchasePopupFactory::Services services;
    services.PopupStack = std::make_shared<UI::PopupStackAdapter>(core->PopupStack());
    Screens::PassPurchasePopupFactory factory(std::move(services));
    // The presenter names its first missing service; the view made for it does not stay behind.
    EXPECT_THROW(factory.Create("start_screen"), Runtime::ArgumentNullException);
    Run(2);
    // The true argument takes in inactive objects. The view is made hidden, so without it the
    // result could be empty although the view was still there. The two frames before it give the
    // removal time to take effect.
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<PassPurchaseView>(true).empty());
}

TEST_F(ReminderPopupViewTests, ThePurchasePopupsButtonsAndItsBackKeyRunTheHandlers) {
    PassPurchaseView* view = stack->CreateAndInit<PassPurchaseView>();
    ASSERT_NE(view, nullptr);
    PassPurchaseViewAdapter adapter{Engine::Ref<PassPurchaseView>(view)};
    int purchases = 0;
    int closes = 0;
    int infos = 0;
    // Makes one handler per counter. The inner lambda captures through the reference parameter, so
    // it refers to the caller's variable and stays valid after count returns, as long as that
    // variable lives.
    auto count = [](int& n) {
        return [&n]() -> Runtime::Task<void> {
            ++n;
            co_return;
        };
    };
    adapter.PurchaseButtonClicked().Add(count(purchases));
    adapter.CloseButtonClicked().Add(count(closes));
    adapter.InfoButtonClicked().Add(count(infos));
    Runtime::Task<void> open = adapter.InitializeAsync({"Season", "Sub"}, {"1.99 ", "x2 value"}, -1, "pack", {},
                                                       std::make_shared<Frameworks::Localization::Locale>(),
                                                       std::make_shared<UI::Tests::TableLocalization>());
    Run(60);
    ASSERT_TRUE(open.IsCompletedSuccessfully());
    // None of the handlers closes the popup, so the three inputs can follow one another on the
    // same view, each with two frames for its handler to run.
    view->m_purchaseButton->PerformClick();
    Run(2);
    EXPECT_EQ(purchases, 1);
    view->m_infoButton->PerformClick();
    Run(2);
    EXPECT_EQ(infos, 1);
    PressBack();
    Run(2);
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
