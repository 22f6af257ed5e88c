/*
 * Runs the confirmation popup end to end in a single test. A factory fed with fakes builds the
 * view and hands back a presenter; showing it yields a task, engine frames are stepped by hand,
 * and a click on the back button leads that task to its give-up result. The scene components are
 * registered and the popup stack is set up before the factory is asked for anything. Analytics
 * calls and screen activity are collected in the fixture and compared at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/run/RunSceneComponents.h"
#include "game/run/RunProgress.h"
#include "game/screens/out_of_birds/ConfirmPopupView.h"
#include "game/screens/out_of_birds/tests/ConfirmPopupFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::RunScreens {
namespace {

struct FixedCost final : IContinueCostProvider {
    ContinueCost GetCost(const Run::RunProgress&) override { return {CurrencyType::Gems, 60, 3}; }
};
struct FixedAmount final : IOutOfBirdsCardAmountProvider {
    int32_t Get(int32_t, bool) override { return 3; }
};

// The shipped template, made by the factory on a popup stack, opens and gives up by its back button.
TEST(ConfirmPopupViewTests, TheShippedPopupOpensAndItsBackButtonGivesUp) {
    Testing::ConfirmFixture f;
    UI::RegisterUISceneComponents();
    Gameplay::RegisterRunSceneComponents();
    UI::UI::Initialize();
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    // Clears the global locator from a destructor, so that also happens when an ASSERT leaves the
    // test early. It runs before coordinator and stack are released, since locals are destroyed in
    // reverse order.
    struct Unregister {
        ~Unregister() { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }
    } unregister;

    ConfirmPopupFactory::Parts parts;
    parts.PopupStack = std::make_shared<UI::PopupStackAdapter>(stack);
    parts.CurrentRun = f.currentRun;
    parts.Analytics = f.analytics;
    parts.Presenter.Events = f.events;
    ConfirmPopupFactory factory(parts, std::make_shared<FixedCost>(), nullptr, std::make_shared<FixedAmount>(),
                                nullptr);
    auto presenter = factory.Create(false, ConfirmPopupVariant::Saga);
    // Create returns just the presenter, so the view has to be looked up in the scene.
    auto* view = Engine::Object::FindObjectOfType<ConfirmPopupView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->RewardDisplayView(), nullptr);
    for (GiveUpType type :
         {GiveUpType::Default, GiveUpType::Heart, GiveUpType::LosingStreak, GiveUpType::DailyChallengeWithoutReset}) {
        EXPECT_NE(view->GetGiveUpState(type), nullptr) << ToString(type);
    }
    EXPECT_EQ(presenter->GetOffer().Cost.CurrencyAmount, 60);
    EXPECT_EQ(presenter->GetOffer().NumberOfCardsReceived, 3);

    ConfirmPopupData data;
    data.GiveUpType = GiveUpType::Heart;
    Runtime::Task<ConfirmResult> result;
    {
        // No asset loader in this test: the continue button's template is missing (logged).
        ::TestSupport::ExpectLoggedErrors errors("continue button");
        result = presenter->Show(data);
    }
    // 100 frames of 1/30 s give the popup about 3.3 s to open before its children are inspected.
    for (int frame = 0; frame < 100; ++frame) f.loop.Step(1.0f / 30.0f);
    // A saga level's bubble speaks with the heart it costs.
    Engine::Transform* heart = view->Transform()->Find("SpeechBubble/HeartIcon");
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(heart->GameObject()->ActiveSelf());
    EXPECT_TRUE(view->Transform()->Find("SpeechBubble/Bubble")->GameObject()->ActiveSelf());
    auto* popup = view->GameObject()->GetComponent<UI::GUIPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->BackButton(), nullptr);
    EXPECT_TRUE(popup->BackButton()->GameObject()->ActiveSelf());
    popup->BackButton()->PerformClick();
    // Stops at the first frame with a result, or after 200 frames, about 6.7 s. The ASSERT that
    // follows turns a popup that stays open into a failure instead of an endless loop.
    for (int frame = 0; frame < 200 && !result.IsCompleted(); ++frame) f.loop.Step(1.0f / 30.0f);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result().Choice, ConfirmChoice::GaveUp);
    EXPECT_EQ(f.analytics->calls, std::vector<std::string>{"closed"});
    // One activation on opening and one deactivation on closing; a repeated or lost notification
    // would change the list.
    EXPECT_EQ(f.screenActive, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
