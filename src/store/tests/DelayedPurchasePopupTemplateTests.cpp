/*
 * Drives the popup built from the asset tree through one whole life, from hidden creation to
 * removal from the stack, and checks what it shows on the way. The fixture publishes a coordinator
 * and registers the component types before the popup is made. The test then hands the popup a
 * recording art source and a counting presenter, fills in the amounts and shows it. Frames are
 * pumped by hand, so showing and closing make progress when the test runs the loop. The recorded
 * calls are compared with the popup's own state at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/tasks/Task.h"
#include "store/billing/DelayedPurchaseDelivery.h"
#include "store/billing/ShopItemArtAssetCatalog.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Core::BillingSystem::DelayedPurchase {
namespace {

namespace Tezra = Brask::Tezra;

// Answers with an already completed claim and a finished operation, so nothing the popup might
// wait on from here stays pending. The press count is the one thing it keeps.
class PopupTemplatePresenter final : public IDelayedPurchasePresenter {
public:
    void SetData(DelayedPurchaseData, bool) override {}
    ::Runtime::Task<bool> GetClaimCompleted() override { return ::Runtime::FromResult(true); }
    std::shared_ptr<Tezra::UI::UIOperation> OnClaimButtonPressed() override {
        ++claims;
        return std::make_shared<Tezra::UI::FinishedOperation>();
    }
    int claims = 0;
};

// Records the container type and render queue of each plain request, in call order, so the test
// can compare what the popup asked for. The object returned is bare and is enough to check
// parenting.
class PopupTemplateArt final : public Tezra::Rewards::Screens::IRewardArt {
public:
    Engine::GameObject* CreateContainerWithAmountLabel(Tezra::Rewards::RewardPtr, Tezra::Rewards::Size,
                                                       Tezra::Rewards::RewardContainerType type, int32_t renderQueue,
                                                       const std::string&) override {
        types.push_back(type);
        renderQueues.push_back(renderQueue);
        return Engine::GameObject::Create("RewardArt");
    }
    Engine::GameObject* CreateContainerWithAmountLabel(Tezra::Rewards::RewardPtr, Tezra::Rewards::Size,
                                                       Tezra::Rewards::RewardContainerType, bool, int32_t,
                                                       const std::string&, const Tezra::Rewards::RewardDisplayContext&,
                                                       const std::string&, std::optional<int32_t>,
                                                       const std::string&) override {
        // ADD_FAILURE marks the test failed but does not leave the function, so a value must still
        // be returned.
        ADD_FAILURE() << "the popup shows plain reward art";
        return nullptr;
    }
    std::vector<Tezra::Rewards::RewardContainerType> types;
    std::vector<int32_t> renderQueues;
};

// The shipped popup made hidden on the full-screen stack, as the delivery's factory makes it.
class DelayedPurchasePopupTemplateTest : public EngineTests::EngineTest {
protected:
    // The asset root and component types are set up before any test body creates the popup. The
    // coordinator already exists here, because default member initializers run before the
    // constructor body.
    DelayedPurchasePopupTemplateTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        Tezra::UI::RegisterUISceneComponents();
        Tezra::Payment::RegisterBillingSceneComponents();
        Tezra::UI::UI::Initialize();
        ::ServiceLocator<Tezra::UI::UICoordinator>::SetService(coordinator);
    }
    // These settings outlive the fixture object, so they are put back for the tests that follow.
    // The body runs before the members are destroyed, so the locator drops the coordinator while
    // the fixture still holds it.
    ~DelayedPurchasePopupTemplateTest() override {
        ::ServiceLocator<Tezra::UI::UICoordinator>::SetService(nullptr);
        Engine::Resources::SetRoot("");
        Tezra::UI::UI::Initialize();
    }

    std::shared_ptr<Tezra::UI::UICoordinator> coordinator = std::make_shared<Tezra::UI::UICoordinator>();
    // Declared after the coordinator because its initializer uses it, and members are initialized
    // in declaration order.
    std::shared_ptr<Tezra::UI::FullScreenPopupStack> stack =
        std::make_shared<Tezra::UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
};

TEST_F(DelayedPurchasePopupTemplateTest, TheShippedPopupShowsTheDeliveryClaimsThroughItsButtonAndCloses) {
    auto* popup = stack->CreateAndInitButDontShow<DelayedPurchasePopupView>(
        std::make_shared<Tezra::UI::GUIPopup::InitContextBase>());
    ASSERT_NE(popup, nullptr);
    // Each widget reference must be bound in the template. The assertion stops the test here,
    // ahead of the dereferences below.
    ASSERT_TRUE(popup->m_primaryRewardAmount && popup->m_loyaltyContainer && popup->m_loyaltyPointsAmount &&
                popup->m_rewardsContainer && popup->m_rewardsList && popup->m_claimButton);
    EXPECT_EQ(popup->m_rewardRenderQueueOffset, DelayedPurchasePopupView::DEFAULT_REWARD_RENDER_QUEUE_OFFSET);
    auto art = std::make_shared<PopupTemplateArt>();
    popup->SetRewardArt(art);
    auto presenter = std::make_shared<PopupTemplatePresenter>();
    popup->SetPresenter(presenter);

    popup->ShowGems(120);
    popup->ShowLoyaltyPoints(0);
    const auto pearls = std::make_shared<Tezra::Rewards::BaseReward>(
        Tezra::Rewards::RewardModels::RewardType::BlackPearl, 5, "", "", "");
    // The same reward is passed twice on purpose: two list entries must give two containers, even
    // though both point to one object.
    popup->ShowRewards(Tezra::Rewards::RewardList{pearls, pearls});
    static_cast<IDelayedPurchasePopupView&>(*popup).Show();  // the view's own, not the popup base's
    loop.RunFrames(20, kFrame);

    EXPECT_EQ(popup->m_primaryRewardAmount->Text(), "120");
    EXPECT_FALSE(popup->m_loyaltyContainer->ActiveSelf()) << "no points, no loyalty area";
    EXPECT_TRUE(popup->m_rewardsContainer->ActiveSelf());
    ASSERT_EQ(popup->RewardContainers().size(), 2u);
    for (const auto& container : popup->RewardContainers())
        EXPECT_EQ(container->Transform()->Parent(), popup->m_rewardsList.Get());
    EXPECT_EQ(art->types, (std::vector<Tezra::Rewards::RewardContainerType>(
                              2, Tezra::Rewards::RewardContainerType::WithArtAndVeryLowHeaderNumber)));
    // Both requests carry the popup's own queue plus 100, so a popup at 3000 would ask for 3100
    // twice.
    EXPECT_EQ(art->renderQueues, std::vector<int32_t>(2, popup->GetRenderQueue() + 100));

    popup->m_claimButton->PerformClick();
    EXPECT_EQ(presenter->claims, 1);

    // The raw pointer cannot tell whether the popup still exists after closing. This reference
    // can, and must test false once the frames below have run.
    Engine::Ref<DelayedPurchasePopupView> held(popup);
    ::Runtime::Task<void> closing = popup->Close();
    loop.RunFrames(100, kFrame);
    EXPECT_TRUE(closing.IsCompletedSuccessfully());
    EXPECT_FALSE(held);
    EXPECT_TRUE(stack->IsEmpty());
}

}  // namespace
}  // namespace Core::BillingSystem::DelayedPurchase
