// A popup that the client opens over another one draws above it and takes the presses on its
// buttons: each (opener, child) pair below is one the client opens, the opener as the player sees
// it and the child opened over it through the popup stack. A child that ties with its opener loses
// every press on its buttons to the opener's widgets beneath them (the toolkit gives a tie to the
// collider it met first), whose layer then refuses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "client/tests/PopupTemplateFixture.h"
#include "client/tests/WalkDriver.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Panel.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/SmallSections.h"
#include "social/info_popup/GUIEventMoreInfoPopup.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/shop/LoyaltyScreens.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UI.h"

namespace Brask::Tezra {
namespace PopupOverOpener {

using Context = std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase>;

struct Pair {
    const char* opener;
    const char* child;
    // A button of the child that lies over one of the opener's (its path under the child).
    const char* overButton;
    // The child's context as its caller gives it; the default context without one.
    std::function<Context()> context;
    // A child that needs its caller's services to initialise (the gem shop's configuration): placed
    // as its template stands and shown.
    bool placed = false;
};

// The loyalty points a purchase brings, counted from none on the configuration's one tier.
class LoyaltyData final
    : public Commons::Persistence::IPersistentDataProvider<Player::PersistentLoyaltyData>,
      public Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration> {
public:
    LoyaltyData() {
        Configuration::LoyaltyElementData tier;
        tier.RequiredLoyaltyPoints = 1000;
        value.LoyaltyProgramRewards.push_back(tier);
    }
    std::shared_ptr<Player::PersistentLoyaltyData> Value() const override { return loyalty; }
    std::shared_ptr<Player::PersistentLoyaltyData> loyalty = std::make_shared<Player::PersistentLoyaltyData>();
};

// The depths of the active panels in `root`'s tree, lowest first.
std::pair<int32_t, int32_t> DepthRange(Engine::GameObject* root) {
    std::pair<int32_t, int32_t> range{INT32_MAX, INT32_MIN};
    for (auto* panel : root->GetComponentsInChildren<Engine::Widgets::Panel>(false)) {
        range.first = std::min(range.first, panel->Depth());
        range.second = std::max(range.second, panel->Depth());
    }
    return range;
}

// Opened through the UI core's popup stack as the client opens it: created under the UI root,
// initialised with the default context, shown.
UI::GUIFullscreenPopup* Open(UI::IFullScreenPopupStack& stack, const std::string& path, Context context) {
    return stack.ShowTemplate<UI::GUIFullscreenPopup>(path, std::move(context));
}

// An opener that needs a context of its own (an offer, a shop's entry) draws on the panel its
// template gives it: it is placed under the UI root as its template stands.
Engine::GameObject* Place(Engine::Transform* uiRoot, const std::string& path) {
    Engine::GameObject* opener = Engine::Templates::Instantiate(path, uiRoot);
    if (opener != nullptr) opener->SetActive(true);
    return opener;
}

class PopupOverOpenerHitTests : public ClientTests::PopupTemplateTest {
protected:
    Context LoyaltyPointsGained() {
        auto data = std::make_shared<LoyaltyData>();
        return std::make_shared<LoyaltyProgram::UI::GUILoyaltyInfo::InitContext>(
            150, std::make_shared<LoyaltyProgram::LoyaltyProgramController>(data, data, events, nullptr), events);
    }
};

TEST_F(PopupOverOpenerHitTests, APressOnAButtonOfAPopupOpenedOverAnotherLandsOnTheChild) {
    const std::vector<Pair> pairs = {
        // The end chest's upgrade opens the pass popup, its claim the confirmation.
        {"UI/SeasonPass/EndChestPopupView", "UI/SeasonPass/PassPurchaseView", "Content/PurchaseButton", nullptr},
        {"UI/SeasonPass/EndChestPopupView", "UI/SeasonPass/EndChestConfirmationView", nullptr, nullptr},
        // The pass popup's info button opens the more-info popup on the pass's page.
        {"UI/SeasonPass/PassPurchaseView", "UI/MoreInfo/GUIEventMoreInfoPopup", nullptr,
         [] {
             auto context = std::make_shared<Social::GUIEventMoreInfoPopup::InitContext>();
             context->Type = Social::InfoPopupType::SeasonPassPurchaseInfo;
             return context;
         }},
        // A bought offer and a gem shop purchase show the loyalty points gained.
        {"UI/Offers/GUIOfferScreen", "UI/Shop/GUILoyaltyInfo", "Skip", [this] { return LoyaltyPointsGained(); }},
        {"UI/Shop/GUIShopScreen", "UI/Shop/GUILoyaltyInfo", "Skip", [this] { return LoyaltyPointsGained(); }},
        // The offer set's costume row opens its info popup.
        {"UI/Offers/GUIOfferSetScreen", "UI/Offers/GUIOfferSetCostumeInfoPopUp", nullptr, nullptr},
        // The Tower of Fortune's repick and bad-card popups stay open under the gem shop they open.
        {"UI/TowerOfFortune/RezidEdUrereruRepickPopupView", "UI/Shop/GUIShopScreen", nullptr, nullptr, true},
        {"UI/TowerOfFortune/GUICasinoBadCardPopup", "UI/Shop/GUIShopScreen", nullptr, nullptr, true},
        // The clan climb event popup's info button.
        {"UI/Events/ClanClimbEventPopupView", "UI/Events/ClanClimbInfoView", nullptr, nullptr},
        // A failed purchase over an offer; a purchase's confirmation over the gem shop.
        {"UI/Offers/GUIOfferScreen", "UI/GUIErrorPopup", nullptr, nullptr},
        {"UI/Shop/GUIShopScreen", "UI/Shop/ShopConfirmationPopupView", nullptr, nullptr},
    };
    UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
    ASSERT_NE(stack, nullptr);
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.opener) + " -> " + pair.child);
        Engine::GameObject* opener = Place(core->UIRoot(), pair.opener);
        ASSERT_NE(opener, nullptr);
        Frames(90);
        UI::GUIFullscreenPopup* child =
            pair.placed ? Engine::Templates::InstantiateComponent<UI::GUIFullscreenPopup>(pair.child, core->UIRoot())
                        : Open(*stack, pair.child, pair.context ? pair.context() : nullptr);
        if (pair.placed && child != nullptr) child->Show();
        ASSERT_NE(child, nullptr);
        Frames(20);
        Engine::GameObject* tree = ClientTests::WalkDriver::TreeOf(child);
        size_t buttons = 0;
        for (auto* button : tree->GetComponentsInChildren<UI::GUI::Button>(false)) {
            (void)button;
            ++buttons;
        }
        EXPECT_GT(buttons, 0u) << "the child shows buttons";
        // Every panel of the child draws, and takes presses, above every panel of its opener.
        EXPECT_GT(DepthRange(tree).first, DepthRange(opener).second);
        std::vector<std::string> covered = ClientTests::WalkDriver::CoveredButtons(tree);
        // A placed child is laid out as its template stands, not as its initialisation lays it out:
        // only a cover by the opener counts.
        if (pair.placed)
            std::erase_if(covered, [](const std::string& entry) {
                return entry.find(" -> UIRoot/GUIShopScreen/") != std::string::npos;
            });
        EXPECT_EQ(covered, std::vector<std::string>{});
        if (pair.overButton != nullptr) {
            Engine::Transform* over = child->Transform()->Find(pair.overButton);
            ASSERT_NE(over, nullptr) << pair.overButton;
            Engine::GameObject* hit = ClientTests::WalkDriver::TapLandsOn(over->GameObject());
            EXPECT_EQ(hit, over->GameObject()) << "lands on " << (hit ? hit->Name() : std::string("nothing"));
        }
        if (pair.placed) {
            child->Hide();
            Engine::Object::Destroy(child->GameObject());
        } else {
            child->Back();
        }
        Engine::Object::Destroy(opener);
        Frames(3);
    }
}

}  // namespace PopupOverOpener
}  // namespace Brask::Tezra
