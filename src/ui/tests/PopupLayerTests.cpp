#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/GUIErrorPopup.h"
#include "ui/tests/UICoreTestSupport.h"
#include "ui/tests/UITestSupport.h"

namespace Brask::Tezra::UI::Tests {
namespace {

// A popup shown while its place in the UI is inactive: its opening animation cannot play, and the
// interaction layer that animation locks must not stay locked once the UI shows again.
class PopupShownWhileInactive : public UICoreTest {
protected:
    PopupShownWhileInactive() {
        core->Initialize();
        ::ServiceLocator<UICore>::SetService(core);
    }
    ~PopupShownWhileInactive() override { ::ServiceLocator<UICore>::SetService(nullptr); }

    static bool Locked(const GUIFullscreenPopup& popup) {
        auto layer = popup.GetInteractionLayer();
        return layer && layer->CurrentOperation && !layer->CurrentOperation->HasFinished();
    }

    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    std::shared_ptr<UICore> core = std::make_shared<UICore>(coordinator, nullptr);
};

TEST_F(PopupShownWhileInactive, ItsLayerEndsUnlockedAndItsButtonClosesItOnceTheUIShows) {
    Engine::GameObject* root = core->UIRoot()->GameObject();
    root->SetActive(false);
    auto context = std::make_shared<GUIErrorPopup::InitContext>();
    bool shown = false;
    GUIErrorPopup* popup = core->GetFullScreenPopupStack()->Show<GUIErrorPopup>(context, [&shown] { shown = true; });
    ASSERT_NE(popup, nullptr);
    Engine::Ref<GUIErrorPopup> handle(popup);
    Run(20);
    EXPECT_TRUE(shown) << "the opening ends";
    EXPECT_FALSE(Locked(*popup)) << "the opening's operation ends with it";

    root->SetActive(true);
    Run(2);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(popup->GetInteractionLayer().get()));
    popup->OkButton()->PerformClick();
    Run(20);
    EXPECT_EQ(handle.Get(), nullptr) << "the back button closes it";
    EXPECT_TRUE(core->GetFullScreenPopupStack()->IsEmpty());
}

// Shown while the UI is up, the popup opens with its animation and refuses clicks only meanwhile.
TEST_F(PopupShownWhileInactive, ShownWhileActiveItsOpeningAnimationLocksTheLayerUntilItEnds) {
    GUIErrorPopup* popup = core->GetFullScreenPopupStack()->Show<GUIErrorPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Locked(*popup)) << "clicks wait for the opening";
    Run(20);
    EXPECT_FALSE(Locked(*popup));
}

// A screen entering while popups are open goes beneath them: the popup on top keeps the clicks.
TEST(LayerBeneathPopups, AScreenEnteringBeneathOpenPopupsLeavesThemTheClicks) {
    UICoordinator coordinator;
    auto base = std::make_shared<UIInteractionLayer>("Base");
    auto first = std::make_shared<UIInteractionLayer>("FirstPopup");
    auto second = std::make_shared<UIInteractionLayer>("SecondPopup");
    auto screen = std::make_shared<UIInteractionLayer>("Screen");
    for (const auto& layer : {base, first, second}) coordinator.PushLayer(layer);

    coordinator.PushLayerBeneath(screen, {second.get(), first.get()});
    EXPECT_EQ(coordinator.Layers(),
              (std::vector<UIInteractionLayer*>{base.get(), screen.get(), first.get(), second.get()}));
    EXPECT_TRUE(coordinator.IsInteractionAllowed(second.get()));
    EXPECT_FALSE(coordinator.IsInteractionAllowed(screen.get()));

    coordinator.PopLayer(second.get());
    coordinator.PopLayer(first.get());
    EXPECT_TRUE(coordinator.IsInteractionAllowed(screen.get())) << "the screen takes clicks once they have closed";

    // None of them open: on top.
    auto other = std::make_shared<UIInteractionLayer>("Other");
    coordinator.PushLayerBeneath(other, {first.get()});
    EXPECT_EQ(coordinator.TopLayer(), other.get());
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
