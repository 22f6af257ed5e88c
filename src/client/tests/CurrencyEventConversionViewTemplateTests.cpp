// The currency event's conversion popup from its shipped template on a real UI core: OK is held
// back while the wallet empties, then grants, closes the popup and completes the flow.
#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "events/currency/conversion/ConversionController.h"
#include "events/currency/conversion/CurrencyEventConversionPresenter.h"
#include "events/currency/conversion/GUICurrencyEventConversionView.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "game/orchestration/events/EventManager.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

namespace ConversionScreens = ::Brask::Tezra::Events::Currency::ScreenTesting;
using ::Brask::Tezra::Events::Currency::Conversion::ConversionController;
using ::Brask::Tezra::Events::Currency::Conversion::CurrencyEventConversionPresenter;
using ::Brask::Tezra::Events::Currency::Conversion::GUICurrencyEventConversionView;

// Builds a UI core for each test and publishes it, its coordinator and the event manager through
// the service locator. Those slots outlive the fixture, so the destructor has to clear all three,
// or a later test would find this test's objects.
class CurrencyEventConversionViewTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    CurrencyEventConversionViewTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // The coordinator and the event manager are in the locator before Initialize runs and the
        // core is added only afterwards, so nothing called from Initialize can find this core
        // there.
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
    }
    ~CurrencyEventConversionViewTemplateTest() override {
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Members are initialized before the constructor body runs, so both events and core exist by
    // the time the body registers them.
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<ConversionScreens::ScreenTestWallet> wallet =
        std::make_shared<ConversionScreens::ScreenTestWallet>();
    std::shared_ptr<ConversionScreens::RecordingRewardSystem> system =
        std::make_shared<ConversionScreens::RecordingRewardSystem>();
};

TEST_F(CurrencyEventConversionViewTemplateTest, OkWaitsForTheEmptiedWalletThenTheFlowCompletesAndThePopupCloses) {
    // With the 0.5 handed to the controller, 7 comes to 3.5, and the label checked below must read
    // x3: the half is dropped, not rounded up to 4. An even amount would not show the difference.
    wallet->amount = 7;
    auto controller = std::make_shared<ConversionController>(
        ConversionController::Services{wallet, ConversionScreens::RecordingRewardFactory(), system, nullptr, events,
                                       std::make_shared<ConversionScreens::CountingStorage>()},
        ConversionController::ConversionControllerArgs{"Coins", 0.5f, "RainbowFeathers"});
    auto presenter = std::make_shared<CurrencyEventConversionPresenter>(
        controller, std::make_shared<ConversionScreens::PlainLocale>(),
        std::make_shared<ConversionScreens::KeyTexts>());

    // This shared_ptr points at the stack but shares ownership of the core, so the adapter keeps
    // the core alive and never deletes the stack itself.
    UI::PopupStackAdapter stack(std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
    auto* view = stack.CreateAndInit<GUICurrencyEventConversionView>();
    ASSERT_NE(view, nullptr);
    // Tests false once the view is destroyed, which the raw pointer cannot tell. The click loop
    // and the final check both rely on it.
    Engine::Ref<GUICurrencyEventConversionView> held(view);
    ASSERT_TRUE(view->m_okButton);
    view->SetPresenter(presenter);
    view->Show();
    UI::GUI::Button* ok = view->m_okButton.Get();
    EXPECT_FALSE(ok->IsEnabled());

    // Capped at 200 frames, so a button that stays disabled fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 200 && !ok->IsEnabled(); ++i) Frame();
    ASSERT_TRUE(ok->IsEnabled());
    EXPECT_EQ(wallet->amount, 0);
    EXPECT_EQ(view->m_convertedAmountLabel->Text(), "x3");

    // Clicks again before every frame until the presenter reports completion, for at most 100
    // frames. The view may already be gone by then, so held is tested before each click.
    for (int i = 0; i < 100 && !presenter->IsConversionFlowCompleted(); ++i) {
        if (held) held->m_okButton->PerformClick();
        Frame();
    }
    EXPECT_TRUE(presenter->IsConversionFlowCompleted());
    // One handout is expected however many times the loop above clicked OK.
    EXPECT_EQ(system->handouts.size(), 1u);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(held);
}

}  // namespace
}  // namespace Brask::Tezra
