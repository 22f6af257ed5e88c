/*
 * Runs the offer button as a live component: a small object tree, a real OfferController, and
 * fakes for the store and the popup. Offers added to or removed from the controller reach the
 * button through its listener, which rebuilds the grid and the focus; presses then either roll the
 * bar out or open the offer's screen. The popup is a routine that waits for a flag, so tests must
 * step the loop before they look at anything that follows its closing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Collider.h"
#include "player/sections/store/billing/config/PaymentConfiguration.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "saga/ports/store/Offers.h"
#include "store/offers/OfferController.h"
#include "store/offers/screens/OfferButtons.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "store/tests/StoreScreenFakes.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;
using Offers::Tests::SingleTemplate;

// Stands in for the offer's screen. The routine stays open until a test sets `closed`, which lets
// the tests look at the button while a screen is showing.
class RecordingPopupHandler final : public Offers::OfferPopupHandler {
public:
    Engine::Routine ShowOfferScreen(bool isInternetCheckSilent, std::shared_ptr<Offers::OfferBase> offer,
                                    Shop::IAPScreenEntryPointType entryPoint,
                                    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer>, Engine::Transform*, bool,
                                    std::function<void()>) override {
        opened.push_back(offer->Id());
        silent = isInternetCheckSilent;
        // The parameter hides the member of the same name, so `this->` is needed to store it.
        this->entryPoint = entryPoint;
        while (!closed) co_yield nullptr;
        // Reached only if the routine is resumed after `closed` is set. A routine that was stopped
        // halfway would leave this at zero, which is how the tests tell the two apart.
        ++ended;
    }
    std::vector<std::string> opened;
    int ended = 0;
    // Starts as true so that reading false later proves the button passed false, and not that
    // nothing was called.
    bool silent = true;
    bool closed = false;
    Shop::IAPScreenEntryPointType entryPoint{};
};

// A store whose readiness is set by hand. Initialize() just counts requests; the answer comes when
// a test calls Report().
class SettableStore final : public Offers::IOfferButtonStore {
public:
    bool IsInitialized() const override { return initialized; }
    Runtime::EventSource<bool>& Initialized() override { return event; }
    void Initialize() override { ++asked; }
    void Report(bool success) {
        // The flag is set before the event is raised, so a listener that asks IsInitialized() from
        // its handler gets the new state.
        initialized = success;
        event.Raise(success);
    }
    bool initialized = true;
    int asked = 0;
    Runtime::Event<bool> event;
};

class OfferButtonsTest : public EngineTests::EngineTest {
protected:
    // Wires by hand what a prefab would supply: the button holds a bar, the bar holds the grid,
    // and an inactive grid button serves as the template for the copies. The services are
    // registered first, before any component is created.
    OfferButtonsTest() {
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(offers.time);
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(coordinator);
        coordinator->PushLayer(layer);
        offers.configuration->value.HideAllOffers = false;
        Engine::GameObject* root = Make("OfferButton");
        button = root->AddComponent<Offers::GUIOfferButton>();
        button->m_button = root->AddComponent<Brask::Tezra::UI::GUI::Button>();
        root->AddComponent<Engine::BoxCollider>();
        Engine::GameObject* bar = Make("Bar");
        bar->Transform()->SetParent(root->Transform(), false);
        button->m_rollOutBar = bar;
        Engine::GameObject* gridObject = Make("Grid");
        gridObject->Transform()->SetParent(bar->Transform(), false);
        grid = gridObject->AddComponent<Engine::Widgets::Grid>();
        // This width decides the roll-out start checked later: three offers give -(3 + 1) * 100.
        grid->SetCellWidth(100.0f);
        button->m_grid = grid;
        button->m_slideContent = bar;
        button->m_slideDirection = Offers::OfferButtonSlideDirection::Right;
        Engine::GameObject* gridButton = Make("GridButton");
        auto* templateButton = gridButton->AddComponent<Offers::GUIGridOfferButton>();
        templateButton->m_button = gridButton->AddComponent<Brask::Tezra::UI::GUI::Button>();
        gridButton->SetActive(false);
        button->m_gridButtonTemplate = templateButton;
        tween = bar->AddComponent<Engine::PlayTween>();
        button->m_rollOutTweens.emplace_back(tween);
    }
    // The locator is global, so services left in it would leak into the next test.
    ~OfferButtonsTest() override {
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(nullptr);
    }
    // Puts the offer straight into the controller and so bypasses the activation rules. An offer
    // with an icon can become the promoted one, which the button leaves out; without an icon it is
    // an ordinary entry.
    std::shared_ptr<Offers::Offer> Add(const std::string& id, int32_t minutes, std::string icon = {}) {
        auto offerTemplate = SingleTemplate(id, "pack." + id);
        offerTemplate->OfferIcon = std::move(icon);
        offerTemplate->Duration = minutes;
        auto offer = offers.Make<Offers::Offer>(offerTemplate);
        controller->AddOffer(offer);
        return offer;
    }
    void Init() {
        button->Init(controller, handler, Shop::IAPScreenEntryPointType::SpecialOfferButtonStartScreen, layer, true,
                     true, store);
    }
    // Lists the ids in grid order, so comparisons cover the order as well as the content.
    std::vector<std::string> GridIds() {
        std::vector<std::string> ids;
        for (auto* grid : button->GridButtons()) ids.push_back(grid->offer()->Id());
        return ids;
    }
    void Press() { button->m_button->PerformClick(); }
    // A press runs as an operation on the interaction layer; while that operation is unfinished,
    // the layer counts as locked.
    bool Locked() const { return !layer->CurrentOperation->HasFinished(); }

    Offers::Tests::OfferServices offers;
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>
        payments = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>();
    // The services left null include the rule sources, so these tests add offers through AddOffer
    // and do not ask the controller to activate templates.
    std::shared_ptr<Offers::OfferController> controller = std::make_shared<Offers::OfferController>(
        Offers::OfferController::Services{nullptr, offers.storage, offers.configuration, offers.time, payments, nullptr,
                                          offers.data, nullptr, nullptr, nullptr, nullptr, nullptr});
    std::shared_ptr<RecordingPopupHandler> handler = std::make_shared<RecordingPopupHandler>();
    std::shared_ptr<SettableStore> store = std::make_shared<SettableStore>();
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("StartScreen");
    Offers::GUIOfferButton* button = nullptr;
    Engine::Widgets::Grid* grid = nullptr;
    Engine::PlayTween* tween = nullptr;
};

TEST_F(OfferButtonsTest, SeveralOffersGetGridButtonsButNeverThePromotedOne) {
    Add("a", 30);
    Add("b", 20);
    Add("c", 40);
    Add("promoted", 50, "Icon");
    Init();
    EXPECT_TRUE(button->GameObject()->ActiveSelf());
    EXPECT_EQ(GridIds(), (std::vector<std::string>{"a", "b", "c"}));
    // Only the three grid offers count for the distance; with the promoted one included it would
    // be -500.
    EXPECT_FLOAT_EQ(button->m_rollOutBar->Transform()->LocalPosition().x, -400.0f);
    EXPECT_EQ(button->FocusedOffer()->Id(), "b");

    // The one ending first wins the focus; when the promoted one ends first it leaves the button.
    auto soon = Add("soon", 5, "Icon");
    EXPECT_EQ(GridIds(), (std::vector<std::string>{"a", "b", "c", "promoted"}));
    EXPECT_EQ(button->FocusedOffer()->Id(), "b");
    (void)soon;

    // With several offers a press toggles the bar and opens no screen.
    Press();
    EXPECT_TRUE(button->IsRolledOut());
    EXPECT_TRUE(handler->opened.empty());
    Press();
    EXPECT_FALSE(button->IsRolledOut());
}

TEST_F(OfferButtonsTest, RemovingOffersRollsTheBarInAndTheLastOneClosesTheButton) {
    auto a = Add("a", 30);
    auto b = Add("b", 20);
    Init();
    Press();
    ASSERT_TRUE(button->IsRolledOut());
    controller->RemoveOffer(b);
    // The bar rolls in during the next frame, not inside RemoveOffer, so the step has to come
    // before the checks.
    loop.Step(kFrame);
    EXPECT_FALSE(button->IsRolledOut());
    EXPECT_EQ(GridIds(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(button->FocusedOffer()->Id(), "a");
    EXPECT_TRUE(button->GameObject()->ActiveSelf());

    // With one offer a press opens it, and the press lasts until the screen has closed.
    Press();
    EXPECT_EQ(handler->opened, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(handler->silent);
    EXPECT_EQ(handler->entryPoint, Shop::IAPScreenEntryPointType::SpecialOfferButtonStartScreen);
    EXPECT_TRUE(Locked());
    handler->closed = true;
    // Two frames are allowed for the popup to notice the flag and end, and for the press that
    // waits on it to finish.
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_FALSE(Locked());

    controller->RemoveOffer(a);
    EXPECT_FALSE(button->GameObject()->ActiveSelf());
    // The button object was switched off, not destroyed, and it still listens to the controller,
    // so a new offer brings it back.
    Add("again", 10);
    EXPECT_TRUE(button->GameObject()->ActiveSelf());
    EXPECT_EQ(button->Offers().size(), 1u);
}

// A bought offer leaves the button, which closes while the offer's screen still runs: its
// hand-out comes after the screen it was bought on has closed.
TEST_F(OfferButtonsTest, TheOffersScreenRunsOnWhenItsOfferLeavesTheButton) {
    auto a = Add("a", 30);
    Init();
    Press();
    ASSERT_EQ(handler->opened, (std::vector<std::string>{"a"}));
    // Removing the last offer deactivates the button's object. The popup routine and the press
    // waiting on it must keep running all the same, or `ended` would stay at 0 and the layer would
    // remain locked.
    controller->RemoveOffer(a);
    ASSERT_FALSE(button->GameObject()->ActiveSelf());
    loop.Step(kFrame);
    handler->closed = true;
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_EQ(handler->ended, 1) << "the screen's routine ran to its end";
    EXPECT_FALSE(Locked());
}

TEST_F(OfferButtonsTest, TheButtonWaitsForTheStore) {
    Add("a", 30);
    store->initialized = false;
    Init();
    EXPECT_FALSE(button->GameObject()->ActiveSelf());
    EXPECT_EQ(store->asked, 1);
    // A failed start of the store leaves the button hidden although an offer is waiting.
    store->Report(false);
    EXPECT_FALSE(button->GameObject()->ActiveSelf());

    // Init is called a second time while the store is still not ready; the successful report then
    // shows the button with the offer that was there from the start.
    Init();
    store->Report(true);
    EXPECT_TRUE(button->GameObject()->ActiveSelf());
    EXPECT_EQ(button->FocusedOffer()->Id(), "a");
}

TEST_F(OfferButtonsTest, AnExpiredOfferLeavesTheButton) {
    auto a = Add("a", 30);
    Add("b", 60);
    Init();
    // After 31 minutes "a" with its 30 is over, while "b" still has 29 left.
    offers.time->now = offers.time->now.AddMinutes(31);
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_EQ(button->Offers().size(), 1u);
    EXPECT_EQ(button->FocusedOffer()->Id(), "b");
    EXPECT_TRUE(button->GameObject()->ActiveSelf());

    // Destroyed, the button no longer listens: a later change reaches nothing that is gone.
    Engine::Object::Destroy(button->GameObject());
    // Lets the destruction take effect before the controller changes again.
    loop.Step(kFrame);
    Add("c", 30);
    // The count covers "a", "b" and "c": the button dropped the expired "a" from its own list, but
    // the controller still holds it because nothing asked it to validate.
    EXPECT_EQ(controller->ActiveOffers().size(), 3u);
}

}  // namespace
