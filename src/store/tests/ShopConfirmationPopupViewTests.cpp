/*
 * Opens the shop's confirmation popup through its factory on a real popup stack and checks what it
 * displays and how the returned Task<bool> ends. A test calls ConfirmAsync, finds the open view on
 * the stack, advances the engine loop by some frames and then reads the task. The purchase button
 * ends it with true; clearing the stack, the close button and the back key end it with false, and
 * an item without a price ends it with an exception. Item texts come from a stub reward handler
 * plugged into the real mapper, so they stay the same for whatever item is passed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "store/shop/ShopConfirmationPopupFactory.h"
#include "store/shop/ShopConfirmationPopupView.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "tezra/BuildPaths.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Shop {
namespace {

// Accepts whatever id it is asked about, so the "Feathers" header and description the first test
// expects originate here and not in the ShopItem.
class PopupViewTestsHandler final : public Rewards::Mapping::IRewardHandler {
public:
    bool CanHandle(Rewards::RewardModels::RewardId) override { return true; }
    Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardId, Rewards::RewardModels::RewardSource,
                                    int32_t amount) override {
        return std::make_shared<Rewards::BaseReward>(Rewards::RewardModels::RewardType::Feathers, amount, "Feathers",
                                                     "Feathers for a bird", "art");
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

// The shipped template on a real popup stack.
class ShopConfirmationPopupViewTest : public EngineTests::EngineTest {
protected:
    ShopConfirmationPopupViewTest() {
        // The asset root and the component registrations are global state that has to be in place
        // before a test asks the factory for a popup.
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        RegisterShopConfirmationPopupComponents();
        UI::UI::Initialize();
    }
    ~ShopConfirmationPopupViewTest() override {
        // The root set by the constructor would otherwise outlive this fixture and leak into later
        // tests in the same process.
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
    }

    // The confirmation popup open on the stack, or null.
    ShopConfirmationPopupView* Popup() const {
        // Null has two causes: no full-screen popup on the stack, or one whose object does not
        // carry the confirmation view.
        auto* popup = stack->Find<UI::GUIFullscreenPopup>();
        return popup != nullptr ? popup->GameObject()->GetComponent<ShopConfirmationPopupView>() : nullptr;
    }

    static ShopItem Item(bool priced) {
        ShopItem item;
        item.ExchangeRewardQuantity.Quantity = 3;
        // Without this the price stays unset, which is the item the factory refuses.
        if (priced) item.PriceResourceQuantity = ResourceQuantity{"ArenaCoins", 30};
        return item;
    }

    // Declaration order matters from here on: the stack's initialiser copies the coordinator, and
    // the factory's uses both the stack and the mapper.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = std::make_shared<Rewards::Mapping::RewardMapper>(
        std::vector<std::shared_ptr<Rewards::Mapping::IRewardHandler>>{std::make_shared<PopupViewTestsHandler>()},
        std::vector<std::shared_ptr<Rewards::Mapping::IRewardReplacer>>{});
    ShopConfirmationPopupFactory factory{std::make_shared<UI::PopupStackAdapter>(stack), nullptr, mapper};
};

TEST_F(ShopConfirmationPopupViewTest, ThePopupShowsTheItemAndItsBuyButtonAnswersTrueOnceClosed) {
    // Passing false gives the cost its cannot-buy colour and the button its grey sprite, yet the
    // click further down still answers true: the look does not block the button.
    Runtime::Task<bool> answer = factory.ConfirmAsync(Item(true), false);
    ShopConfirmationPopupView* popup = Popup();
    ASSERT_NE(popup, nullptr);
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(popup->headerLabel->Text(), "Feathers");
    EXPECT_EQ(popup->descriptionLabel->Text(), "Feathers for a bird");
    EXPECT_EQ(popup->costLabel->Text(), "30");
    EXPECT_EQ(popup->costLabel->Color(), popup->costLabelCantBuyColor);
    EXPECT_EQ(popup->currencyImage->SpriteName(), "button_values_arena");
    EXPECT_EQ(popup->buyButtonImage->SpriteName(), "button_base_grey");
    EXPECT_FALSE(answer.IsCompleted());

    popup->purchaseButton->PerformClick();
    // The answer and the popup's removal are read only after these frames, which leave time for
    // closing to finish.
    loop.RunFrames(100, kFrame);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_TRUE(answer.Result());
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(ShopConfirmationPopupViewTest, ThePopupGoneBeforeAnAnswerMeansNotBoughtAndARefusedItemLeavesNoPopup) {
    Runtime::Task<bool> answer = factory.ConfirmAsync(Item(true), true);
    ASSERT_NE(Popup(), nullptr);
    // Takes the popup away with no button pressed; the waiting task must still end, with false, or
    // its caller would hang.
    stack->ClearEverything();
    loop.RunFrames(5, kFrame);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_FALSE(answer.Result());

    // The call itself returns normally and the exception is held in the task, so it surfaces at
    // await_resume.
    Runtime::Task<bool> refused = factory.ConfirmAsync(Item(false), true);
    EXPECT_THROW(refused.GetAwaiter().await_resume(), Runtime::InvalidOperationException);
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(ShopConfirmationPopupViewTest, ItsCloseButtonAndTheBackKeyAnswerNotBought) {
    auto events = std::make_shared<BackendTests::TestEventManager>();
    ::ServiceLocator<GameStates::IEventManager>::SetService(events);
    // Runs on an early return from a failed ASSERT too, so the local event manager never stays in
    // the global locator.
    struct Restore {
        ~Restore() { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }
    } restore;
    // The factory and the stack are reused for both passes, so the second also shows that a popup
    // can be opened again after one was closed.
    for (const bool backKey : {false, true}) {
        Runtime::Task<bool> answer = factory.ConfirmAsync(Item(true), true);
        ShopConfirmationPopupView* popup = Popup();
        ASSERT_NE(popup, nullptr);
        loop.RunFrames(5, kFrame);
        Engine::Transform* close = popup->Transform()->Find("Back");
        ASSERT_NE(close, nullptr);
        ASSERT_NE(close->GameObject()->GetComponent<UI::GUI::Button>(), nullptr);
        if (backKey) events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
        else close->GameObject()->GetComponent<UI::GUI::Button>()->PerformClick();
        loop.RunFrames(100, kFrame);
        ASSERT_TRUE(answer.IsCompletedSuccessfully()) << (backKey ? "back key" : "close button");
        EXPECT_FALSE(answer.Result());
        EXPECT_EQ(Popup(), nullptr);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Shop
