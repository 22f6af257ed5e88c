// The shipped templates of the in-run popups: each popup is shown on a real UI core's popup stack
// from its mapped template, with its widgets bound, and the shop and the spell selection lay out
// their bundles and cards from the template's own item and card templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/screens/in_run/OutOfConsumablesPopup.h"
#include "game/screens/in_run/ReloadRoomPopup.h"
#include "game/screens/in_run/ReplaceCardWithSpellPopup.h"
#include "game/screens/in_run/ShuffleDeckPopup.h"
#include "game/screens/in_run/SpellSelectPopup.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using namespace RunScreens;

// The fixture puts an event manager, a coordinator and a UI core on the static service locator,
// and each test then builds an init context, shows the popup through Stack() and reads the widgets
// of the instance it gets back. The events and services members are shared by the popups of a
// test, so expected prices come from the same configuration object that the popups receive. ASSERT
// checks guard the pointers that later lines dereference, while EXPECT checks let the test go on.
class InRunPopupTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    InRunPopupTemplateTests() {
        // Component types are registered before any popup is made from a template, and the
        // coordinator is on the locator before the core is initialized.
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        services.Events = events;
        services.TweakData = std::make_shared<Configuration::TweakDataConfiguration>();
    }
    // The locator slots outlive a single test, so they are emptied here. This body runs before the
    // members are destroyed, which means the fixture still holds the core and the events while the
    // locator lets go of them.
    ~InRunPopupTemplateTests() override {
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }
    UI::IFullScreenPopupStack& Stack() { return *core->GetFullScreenPopupStack(); }

    // These initializers run before the constructor body, which already publishes both objects and
    // copies events into services.
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    InGameActionServices services;
};

TEST_F(InRunPopupTemplateTests, TheReloadShuffleAndReplacePopupsComeFromTheirTemplates) {
    auto reloadContext = std::make_shared<GUIReloadRoomPopup::InitContext>();
    reloadContext->Services = services;
    auto* reload = Stack().Show<GUIReloadRoomPopup>(reloadContext);
    ASSERT_NE(reload, nullptr);
    EXPECT_NE(reload->m_reloadButton.Get(), nullptr);
    EXPECT_NE(reload->m_cancelButton.Get(), nullptr);
    EXPECT_NE(reload->BackButton(), nullptr);
    ASSERT_NE(reload->m_costLabel.Get(), nullptr);
    // The expected price is read from entry 0 of the configuration that was handed over, so a
    // changed default price does not break the check.
    EXPECT_EQ(reload->m_costLabel->Text(), std::to_string(services.TweakData->ReloadRoomCosts.at(0)));

    // The 1 given here selects the price: the label must show ShuffleCosts entry 1, not entry 0.
    auto shuffleContext = std::make_shared<GUIShuffleDeck::InitContext>(nullptr, 1);
    shuffleContext->Services = services;
    auto* shuffle = Stack().Show<GUIShuffleDeck>(shuffleContext);
    ASSERT_NE(shuffle, nullptr);
    EXPECT_NE(shuffle->m_shuffleButton.Get(), nullptr);
    EXPECT_NE(shuffle->CardPanelParent(), nullptr);
    ASSERT_NE(shuffle->m_costLabel.Get(), nullptr);
    EXPECT_EQ(shuffle->m_costLabel->Text(), std::to_string(services.TweakData->ShuffleCosts.at(1)));

    auto replaceContext = std::make_shared<GUIReplaceCardWithSpell::InitContext>(nullptr, nullptr);
    replaceContext->Services = services;
    auto* replace = Stack().Show<GUIReplaceCardWithSpell>(replaceContext);
    ASSERT_NE(replace, nullptr);
    EXPECT_NE(replace->m_spellCardLocator.Get(), nullptr);
    ASSERT_NE(replace->m_costLabel.Get(), nullptr);
    // Unlike the two prices above, this one is a literal, so a change to the replace cost has to
    // be made here too.
    EXPECT_EQ(replace->m_costLabel->Text(), "5");
    // The effect is created directly through UI::Create and does not go on the popup stack.
    EXPECT_NE(UI::UI::Create<GUIReloadRoomEffect>(nullptr), nullptr);
}

TEST_F(InRunPopupTemplateTests, TheShopAndTheSpellSelectionLayOutTheirItemsFromTheirTemplates) {
    auto shopContext = std::make_shared<GUIOutOfConsumablesPopup::InitContext>();
    shopContext->ConsumableIdentifier = "Blizzard";
    ConsumableShopServices shopServices;
    shopServices.Payment = services;
    shopContext->Services = shopServices;
    auto* shop = Stack().Show<GUIOutOfConsumablesPopup>(shopContext);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->m_ShopItemContainers.size(), 3u);
    // Each container must hold exactly one item, which makes GetChild(0) valid and shows that
    // nothing was laid out twice.
    for (const auto& place : shop->m_ShopItemContainers) {
        ASSERT_EQ(place->Transform()->ChildCount(), 1);
        auto* item = place->Transform()->GetChild(0)->GameObject()->GetComponent<GUIConsumableShopItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->GameObject()->ActiveSelf());
        EXPECT_EQ(item->ConsumableInfo().Name, "Blizzard");
        ASSERT_NE(item->m_amountText.Get(), nullptr);
        // The label is compared with the item's own amount, so the three bundles may differ in
        // size.
        EXPECT_EQ(item->m_amountText->Text(), std::to_string(item->ConsumableInfo().Amount));
    }
    shop->BackAfterTween();

    SpellSelectServices spells;
    spells.Events = events;
    // The order matters: Chili is third, so its card is cards[2] below, and the 4 owned copies
    // must appear on that card.
    spells.Spells = {"MagicDuck", "Blizzard", "Chili", "PigInflater", "AquilorCaller"};
    spells.MakeCard = [](const std::string& id) { return Cardgame::Testing::MakeCard(id); };
    spells.OwnedSpells = [] {
        // This Chili card comes from a different MakeCard call than the one shown in the layout,
        // so the owned amount has to be matched by what the card is and not by a shared pointer
        // set up here.
        return std::vector<std::pair<std::shared_ptr<Cards::Card>, int32_t>>{{Cardgame::Testing::MakeCard("Chili"), 4}};
    };
    auto selectContext = std::make_shared<GUISpellSelectPopup::InitContext>();
    selectContext->Services = spells;
    auto* select = Stack().Show<GUISpellSelectPopup>(selectContext);
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->m_spellLayouts.size(), 1u);
    const auto& cards = select->m_spellLayouts[0]->GetConsumableGuis();
    ASSERT_EQ(cards.size(), 5u);
    // Two frames pass before the amount label and the card visual are read.
    Frames(2);
    ASSERT_NE(cards[2]->m_amountLabel.Get(), nullptr);
    EXPECT_EQ(cards[2]->m_amountLabel->Text(), "4");
    EXPECT_TRUE(cards[2]->GameObject()->ActiveSelf());
    EXPECT_TRUE(cards[2]->GetCardVisual());
}

}  // namespace
}  // namespace Brask::Tezra
