/*
 * Drives the hat shop's options popup from opening to its answer, using the shipped template on a
 * real popup stack. A launcher or presenter returns a task from Show, the tests click buttons or
 * send a back key event, and the task completes with the player's choice once the popup has gone.
 * Purchases go through a fake whose confirmation stays pending until the test answers it. Nothing
 * moves on by itself: frames have to be stepped after each action so that tweens and waiting tasks
 * can finish.
 */
#include <gtest/gtest.h>

#include "tezra/BuildPaths.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/evolution/purchase/IEvolutionDirectPurchase.h"
#include "costumes/hat_shop/more_options/HatShopMoreOptionsLauncher.h"
#include "costumes/hat_shop/more_options/HatShopMoreOptionsView.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "ui/testing/FakeUICore.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/ports/costumes/CostumeEvolutionLocalizationHelper.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::HatShop::MoreOptionsPopup {
namespace {

namespace Purchase = ::Brask::Tezra::Costumes::Evolution;
using ::Brask::Tezra::Costumes::CostumePartId;
using HatShopMoreOptionsTestsRewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;

// Answers a fixed price (or fails without one); the confirmation answers what the test sets.
struct HatShopMoreOptionsTestsPurchase final : Purchase::IEvolutionDirectPurchaseDataProvider,
                                               Purchase::IEvolutionDirectPurchasePresenter,
                                               Purchase::IEvolutionDirectPurchaseFactoryAdapter {
    Purchase::EvolutionDirectPurchaseAvailability GetPurchaseAvailability(const CostumePartId&) const override {
        return Purchase::EvolutionDirectPurchaseAvailability::Allowed;
    }
    ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier
    GetRequiredEvolutionLevelForNextEvolution(const CostumePartId&) const override {
        return ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier::Upgraded;
    }
    // An empty price makes this throw, which is how a test simulates a price that can't be read.
    int32_t GetPrice(const CostumePartId&) const override {
        if (!price) throw Runtime::InvalidOperationException("no price");
        return *price;
    }
    bool IsDirectPurchaseAvailable(const std::string&) const override { return true; }

    // Records the request and returns a task that stays pending until the test sets a result on
    // answer. Each call replaces answer with a new source, because a completed one can't serve a
    // second confirmation. A test must therefore set its result after the upgrade click, not
    // before.
    Runtime::Task<bool> ShowConfirmation(CostumePartId part, int32_t asked,
                                         HatShopMoreOptionsTestsRewardSource source) override {
        confirmations.push_back(part.ToString() + " " + std::to_string(asked) + " " + Runtime::EnumToString(source));
        answer = Runtime::TaskCompletionSource<bool>();
        return answer.Task();
    }
    // Counts how often a confirmation was about to be shown and hands out this same object, so a
    // test can control the presenter the popup receives.
    std::shared_ptr<Purchase::IEvolutionDirectPurchasePresenter> CreatePurchasePresenter() override {
        ++presenters;
        return self.lock();
    }
    std::shared_ptr<Purchase::IEvolutionDirectPurchaseDataProvider> CreatePurchaseDataProvider() override {
        return self.lock();
    }

    std::optional<int32_t> price = 25000;
    std::vector<std::string> confirmations;
    Runtime::TaskCompletionSource<bool> answer;
    int presenters = 0;
    // Lets the object return shared pointers to itself without keeping itself alive. The fixture
    // has to assign it first; until then lock() gives null and both factory methods return
    // nothing.
    std::weak_ptr<HatShopMoreOptionsTestsPurchase> self;
};

using HatShopMoreOptionsTestsCore = ::Brask::Tezra::UI::Testing::FakeUICore;

// The popup from the shipped template on a real popup stack, over a costume controller whose
// player owns two Pirate hats.
class HatShopMoreOptionsTest : public EngineTests::EngineTest {
protected:
    // The asset root is set and the scene components are registered before any test opens the
    // popup, since building it from the template depends on both. The same event bus goes into the
    // service locator and into the services, so code reaching it either way sees the same events.
    HatShopMoreOptionsTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        UI::UI::Initialize();
        UI::RegisterUISceneComponents();
        RegisterHatShopMoreOptionsSceneComponents();
        ::ServiceLocator<GameStates::IEventManager>::SetService(costumes.bus);
        purchase->self = purchase;
        core->coordinator = coordinator;
        core->popupStack = stack.get();
        costumes.loader->sets["Pirate"] = Costumes::Testing::MakeSet("Pirate", {"DarEzid", "ZoruDevu"});
        costumes.Library({Costumes::Testing::Released("Pirate", Costumes::Testing::CostumeTierId::Rare)});
        costumes.Own("Pirate", "DarEzid");
        costumes.Own("Pirate", "ZoruDevu");
        services.Costumes = costumes.controller;
        services.EvolutionTexts = std::make_shared<Costumes::CostumeEvolutionLocalizationHelper>();
        services.PurchaseData = purchase;
        services.PurchaseFactory = purchase;
        services.EventManager = costumes.bus;
    }
    // Undoes the process-wide changes, which would otherwise reach later tests: the locator drops
    // the bus of this fixture, and the asset root and the UI state are set back.
    ~HatShopMoreOptionsTest() override {
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
    }

    // Searches inactive objects as well, so a null result means the popup has left the scene and
    // not merely that it is hidden.
    HatShopMoreOptionsView* View() const { return uiRoot->GetComponentInChildren<HatShopMoreOptionsView>(true); }
    // Steps enough frames for an opening or closing tween and the tasks waiting on it to finish. A
    // smaller count lets a test look at a state in between.
    void Settle(int frames = 15) {
        for (int frame = 0; frame < frames; ++frame) loop.Step(kFrame);
    }
    // A failed ASSERT leaves this helper but not the calling test, so the test goes on after a
    // missing button without a click.
    void Press(UI::GUI::Button* button) {
        ASSERT_NE(button, nullptr);
        button->PerformClick();
        Settle();
    }
    // Sends the event without stepping any frames, so a test can check what changed at once and
    // separately what needs time.
    void PressBack() { costumes.bus->Send(GameStates::AndroidBackButtonPressedEventArgs{}); }
    static bool Active(const Engine::Component* component) {
        return component != nullptr && component->GameObject()->ActiveSelf();
    }

    Costumes::Testing::Costumes costumes;
    std::shared_ptr<HatShopMoreOptionsTestsPurchase> purchase = std::make_shared<HatShopMoreOptionsTestsPurchase>();
    HatShopMoreOptionsServices services;
    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // Members are initialised in the order they are declared, so uiRoot and coordinator must stay
    // above the stack that uses them. The lambda goes through an engine reference and returns null
    // once the root object is gone, instead of using a dangling pointer.
    std::shared_ptr<UI::FullScreenPopupStack> stack = std::make_shared<UI::FullScreenPopupStack>(
        [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
        coordinator);
    std::shared_ptr<HatShopMoreOptionsTestsCore> core = std::make_shared<HatShopMoreOptionsTestsCore>();
};

TEST_F(HatShopMoreOptionsTest, EquipPutsOnAHatNotWornTakesOffAWornOneAndAnswersOnceThePopupClosed) {
    const CostumePartId hat{"Pirate", "DarEzid"};
    HatShopMoreOptionsLauncher launcher(core, services);
    struct Step {
        bool wornBefore;
        MoreOptionsResult expected;
    };
    // The steps depend on their order. The first puts the hat on, and the second starts from that
    // state and takes it off again.
    for (const Step& step : {Step{false, MoreOptionsResult::Equip}, Step{true, MoreOptionsResult::UnEquip}}) {
        SCOPED_TRACE(Runtime::EnumToString(step.expected));
        ASSERT_EQ(costumes.controller->IsPartEquipped(hat), step.wornBefore);
        Runtime::Task<MoreOptionsResult> choice = launcher.Show(hat);
        Settle();
        HatShopMoreOptionsView* view = View();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->IsOpen());
        EXPECT_EQ(view->TitleLabel()->Text(), Costumes::CostumeEvolutionLocalizationHelper().GetEvolutionName(hat));
        // Comparing the two flags for inequality requires exactly one caption to be visible; both
        // shown or both hidden would fail.
        EXPECT_NE(Active(view->EquipButtonLabel()), Active(view->UnequipButtonLabel())) << "one caption at a time";
        EXPECT_EQ(Active(view->UnequipButtonLabel()), step.wornBefore);
        Card::HatShopMoreOptionsCardView* card = view->CardView();
        // A worn hat shows the yellow frame and yellow checkmark, any other owned hat the white
        // frame and green checkmark.
        EXPECT_EQ(card->FrameYellow()->ActiveSelf(), step.wornBefore);
        EXPECT_EQ(card->FrameWhite()->ActiveSelf(), !step.wornBefore);
        EXPECT_EQ(card->CheckmarkYellow()->ActiveSelf(), step.wornBefore);
        EXPECT_EQ(card->CheckmarkGreen()->ActiveSelf(), !step.wornBefore);
        EXPECT_EQ(card->CardBackground()->Color(),
                  costumes.controller->CardColorForTier(Costumes::Testing::CostumeTierId::Rare));

        // Clicks directly instead of through Press, which would step 15 frames and let the popup
        // close before the pending state can be checked. The hat changes during the click itself,
        // while the answer comes only after closing.
        view->EquipButton()->PerformClick();
        EXPECT_EQ(costumes.controller->IsPartEquipped(hat), !step.wornBefore);
        EXPECT_FALSE(choice.IsCompleted()) << "answered after the closing tween";
        Settle();
        ASSERT_TRUE(choice.IsCompletedSuccessfully());
        EXPECT_EQ(choice.Result(), step.expected);
        EXPECT_EQ(View(), nullptr);
    }
}

TEST_F(HatShopMoreOptionsTest, TheUpgradeAnswersWhatThePurchaseConfirmationAnswered) {
    const CostumePartId hat{"Pirate", "ZoruDevu"};
    HatShopMoreOptionsLauncher launcher(core, services);
    // A declined purchase comes back as Close and a confirmed one as Upgrade, so the caller can't
    // tell declining from simply closing the popup.
    for (bool bought : {false, true}) {
        SCOPED_TRACE(bought);
        Runtime::Task<MoreOptionsResult> choice = launcher.Show(hat);
        Settle();
        Press(View()->UpgradeButton());
        // The text joins the hat, the fake's fixed price of 25000 and the reward source, which
        // proves that all three reached the confirmation.
        EXPECT_EQ(purchase->confirmations.back(), hat.ToString() + " 25000 HatShop");
        EXPECT_TRUE(View()->IsOpen()) << "open under the confirmation";
        purchase->answer.SetResult(bought);
        Settle();
        ASSERT_TRUE(choice.IsCompletedSuccessfully());
        EXPECT_EQ(choice.Result(), bought ? MoreOptionsResult::Upgrade : MoreOptionsResult::Close);
        EXPECT_EQ(View(), nullptr);
    }

    // A hat whose price can't be read gets no confirmation and closes.
    purchase->price.reset();
    Runtime::Task<MoreOptionsResult> choice = launcher.Show(hat);
    Settle();
    {
        TestSupport::ExpectLoggedErrors expected("no price");
        Press(View()->UpgradeButton());
    }
    ASSERT_TRUE(choice.IsCompletedSuccessfully());
    EXPECT_EQ(choice.Result(), MoreOptionsResult::Close);
    // One presenter was made in each pass of the loop. The attempt without a price failed before
    // asking for a third.
    EXPECT_EQ(purchase->presenters, 2);
}

TEST_F(HatShopMoreOptionsTest, TheBackKeyClosesOnceAndWaitsWhileAPurchaseConfirmationIsOpen) {
    const CostumePartId hat{"Pirate", "DarEzid"};
    // Goes through the factory instead of the launcher, because the test needs the concrete
    // presenter to ask whether it still handles the back key.
    auto presenter =
        std::dynamic_pointer_cast<HatShopMoreOptionsPresenter>(HatShopMoreOptionsFactory(core, services).Create());
    ASSERT_NE(presenter, nullptr);
    Runtime::Task<MoreOptionsResult> choice = presenter->Show(hat);
    Settle();

    Press(View()->UpgradeButton());
    // With the confirmation open, this press must neither close the popup nor use up its handler.
    // The popup ends only when the confirmation is answered.
    PressBack();
    Settle();
    EXPECT_TRUE(presenter->HasBackKeyHandler()) << "the confirmation above takes the back key";
    EXPECT_TRUE(View()->IsOpen());
    purchase->answer.SetResult(false);
    Settle();
    ASSERT_TRUE(choice.IsCompletedSuccessfully());
    EXPECT_EQ(choice.Result(), MoreOptionsResult::Close);

    auto again =
        std::dynamic_pointer_cast<HatShopMoreOptionsPresenter>(HatShopMoreOptionsFactory(core, services).Create());
    Runtime::Task<MoreOptionsResult> closed = again->Show(hat);
    Settle();
    PressBack();
    // The handler has to be gone right after the first press, before any frame runs. That way the
    // second press, sent while the popup is still closing, finds nothing to trigger and can't
    // complete the task twice.
    EXPECT_FALSE(again->HasBackKeyHandler());
    PressBack();
    Settle();
    ASSERT_TRUE(closed.IsCompletedSuccessfully());
    EXPECT_EQ(closed.Result(), MoreOptionsResult::Close);
    EXPECT_FALSE(costumes.controller->IsPartEquipped(hat));
    EXPECT_EQ(View(), nullptr);
}

TEST_F(HatShopMoreOptionsTest, AHatThatCannotBePutOnStillClosesThePopupWithClose) {
    HatShopMoreOptionsLauncher launcher(core, services);
    Runtime::Task<MoreOptionsResult> choice = launcher.Show({"Pirate", "DarEzid"});
    Settle();
    // The data is removed after the popup has opened, so opening succeeds and the failure happens
    // in the equip click.
    costumes.section->data = nullptr;
    {
        TestSupport::ExpectLoggedErrors expected("costume data is not loaded");
        Press(View()->EquipButton());
    }
    ASSERT_TRUE(choice.IsCompletedSuccessfully());
    EXPECT_EQ(choice.Result(), MoreOptionsResult::Close);
    EXPECT_EQ(View(), nullptr);
}

TEST_F(HatShopMoreOptionsTest, APopupDestroyedWhileOpenAnswersClose) {
    HatShopMoreOptionsLauncher launcher(core, services);
    Runtime::Task<MoreOptionsResult> choice = launcher.Show({"Pirate", "DarEzid"});
    Settle();
    // Destroys the popup from outside, past its buttons and closing tween. The task must still
    // complete within one frame, or a caller awaiting it would wait forever.
    Engine::Object::Destroy(View()->GameObject());
    Settle(1);
    ASSERT_TRUE(choice.IsCompletedSuccessfully());
    EXPECT_EQ(choice.Result(), MoreOptionsResult::Close);
}

}  // namespace
}  // namespace Brask::Tezra::HatShop::MoreOptionsPopup
