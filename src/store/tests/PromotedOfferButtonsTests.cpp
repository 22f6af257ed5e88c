/*
 * Checks the two offer buttons against a real OfferController, real UI components and a clock the
 * test moves. Offers are added to the controller, a button picks one and shows its icon, and
 * moving the clock and then running frames makes the button react to an offer's end. Presses
 * arrive at a recording handler, which tells whether one offer or the whole selection was opened
 * and from which entry point. The clock and the UI coordinator are published through global
 * service locators, so the fixture sets them before a test makes a button and clears them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Collider.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "player/sections/store/billing/config/PaymentConfiguration.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "saga/ports/store/Offers.h"
#include "store/offers/OfferController.h"
#include "store/offers/screens/OfferWidgets.h"
#include "store/offers/screens/PromotedOfferButtons.h"
#include "store/tests/StoreScreenFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "tezra/BuildPaths.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Offers {
namespace {

using Shop::IAPScreenEntryPointType;

// Opens nothing. It keeps what a press asked for: single offers in opened, lists in selections,
// and the entry point of either kind in entryPoints.
class Handler final : public OfferPopupHandler {
public:
    Engine::Routine ShowOfferScreen(bool, std::shared_ptr<OfferBase> offer, IAPScreenEntryPointType entryPoint,
                                    std::shared_ptr<UI::UIInteractionLayer>, Engine::Transform*, bool,
                                    std::function<void()>) override {
        opened.push_back(offer->Id());
        entryPoints.push_back(entryPoint);
        // The co_return makes this a coroutine, which the Routine return type needs, and ends it
        // without waiting for a frame.
        co_return;
    }
    Runtime::Task<void> ShowOfferPopupSelectionAsync(std::vector<std::shared_ptr<OfferBase>> offers, int32_t selected,
                                                     IAPScreenEntryPointType entryPoint) override {
        std::string ids;
        // Each id is followed by a space, so three offers with the first selected read "soon tie
        // long at 0".
        for (const auto& offer : offers) ids += offer->Id() + " ";
        selections.push_back(ids + "at " + std::to_string(selected));
        entryPoints.push_back(entryPoint);
        return Runtime::CompletedTask();
    }
    std::vector<std::string> opened;
    std::vector<std::string> selections;
    std::vector<IAPScreenEntryPointType> entryPoints;
};

class PromotedOfferButtonsTest : public EngineTests::EngineTest {
protected:
    PromotedOfferButtonsTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        // The component types are registered before an icon is created; the first test looks for
        // an OfferIconView on the icon it gets.
        Engine::RegisterUiComponents();
        RegisterOfferWidgetSceneComponents();
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(offers.time);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        coordinator->PushLayer(layer);
        offers.configuration->value.HideAllOffers = false;
    }
    // Locators and resource root are global and outlive the fixture, so they are reset to keep the
    // next test from reaching this one's clock, coordinator or assets.
    ~PromotedOfferButtonsTest() override {
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        Engine::Resources::SetRoot("");
    }
    // Builds by hand the object tree a button works on: the root with button and collider, a
    // countdown label and an icon container as children. All of it is wired before Init, because
    // Init may show an offer and its icon at once.
    template <class T>
    T* Button(const char* name) {
        Engine::GameObject* root = Make(name);
        auto* button = root->AddComponent<T>();
        button->m_button = root->AddComponent<UI::GUI::Button>();
        root->AddComponent<Engine::BoxCollider>();
        Engine::GameObject* label = Make("Countdown");
        label->Transform()->SetParent(root->Transform(), false);
        // Each call overwrites this member, so it refers to the label of the button made last.
        countdown = label->AddComponent<Engine::Widgets::Label>();
        button->Configure(countdown, nullptr, nullptr);
        Engine::GameObject* icons = Make("Icons");
        icons->Transform()->SetParent(root->Transform(), false);
        button->m_offerIconContainer = icons->Transform();
        return button;
    }
    // The duration is in minutes. Without an icon an offer can appear on the multi-offer button
    // but is not promoted.
    std::shared_ptr<Offer> Add(const std::string& id, int32_t minutes, std::string icon = {}, bool showTimer = true) {
        auto offerTemplate = Tests::SingleTemplate(id, "pack." + id);
        offerTemplate->OfferIcon = std::move(icon);
        offerTemplate->Duration = minutes;
        offerTemplate->ShowTimerLabel = showTimer;
        auto offer = offers.Make<Offer>(offerTemplate);
        // The template is filled in before this call, since a button that is already initialised
        // reacts to the added offer.
        controller->AddOffer(offer);
        return offer;
    }
    template <class T>
    void Init(T* button) {
        button->Init(controller, handler, IAPScreenEntryPointType::SpecialOfferButtonStartScreen, layer);
    }
    // The clock jumps first and the frames run afterwards, so the buttons see the new time when
    // they update.
    void Elapse(int32_t minutes) {
        offers.time->now = offers.time->now.AddMinutes(minutes);
        loop.RunFrames(2, kFrame);
    }

    // Declared before the controller, whose initialiser reads its storage, configuration, time and
    // data.
    Tests::OfferServices offers;
    std::shared_ptr<OfferController> controller = std::make_shared<OfferController>(OfferController::Services{
        nullptr, offers.storage, offers.configuration, offers.time,
        std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>(),
        nullptr, offers.data, nullptr, nullptr, nullptr, nullptr, nullptr});
    std::shared_ptr<Handler> handler = std::make_shared<Handler>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("StartScreen");
    Engine::Widgets::Label* countdown = nullptr;
};

TEST_F(PromotedOfferButtonsTest, TheMultiOfferButtonShowsTheFirstOfferToEndAndItsPressOpensOneOrTheSelection) {
    // The longest offer is added first, so picking "soon" shows that the end time decides. Of the
    // two that end together, the one added earlier wins.
    Add("long", 180);
    Add("soon", 60);
    Add("tie", 60);
    auto* multi = Button<MultiOfferButton>("Multi");
    Init(multi);
    ASSERT_NE(multi->Offer(), nullptr);
    EXPECT_EQ(multi->Offer()->Id(), "soon") << "the earlier of two offers ending together";
    EXPECT_TRUE(multi->IsOpen());
    ASSERT_NE(multi->Icon(), nullptr) << "an offer without an icon shows the bag";
    EXPECT_EQ(multi->Icon()->Name(), "OfferIcon_Bag");
    EXPECT_NE(multi->Icon()->GetComponent<OfferIconView>(), nullptr);

    // The second value is the shown offer's index in the sorted list: 0 for "soon", and -1 when no
    // offer is given.
    auto [sorted, selected] = MultiOfferButton::SortedSelection(controller->ActiveOffers(), multi->Offer());
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->Id(), "soon");
    EXPECT_EQ(sorted[1]->Id(), "tie");
    EXPECT_EQ(sorted[2]->Id(), "long");
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(MultiOfferButton::SortedSelection(controller->ActiveOffers(), nullptr).second, -1);
    // Several offers: the selection, sorted by time left, with the shown offer's place in it.
    multi->m_button->PerformClick();
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(handler->selections, std::vector<std::string>{"soon tie long at 0"});
    EXPECT_EQ(handler->entryPoints,
              (std::vector<IAPScreenEntryPointType>{IAPScreenEntryPointType::SpecialOfferButtonStartScreen}))
        << "the selection opens from the button's own entry point";
    EXPECT_TRUE(handler->opened.empty());
    // Emptied so that the next comparison sees the second press alone.
    handler->entryPoints.clear();

    // After 61 minutes both 60-minute offers are over, while "long" has 180 - 61 = 119 minutes
    // left.
    Elapse(61);
    ASSERT_NE(multi->Offer(), nullptr) << "the button closed with the two offers and picked the next";
    EXPECT_EQ(multi->Offer()->Id(), "long");
    EXPECT_TRUE(multi->IsOpen());
    multi->m_button->PerformClick();
    loop.RunFrames(2, kFrame);
    // With one offer left the press skips the selection, and the entry point changes to
    // SpecialOffer.
    EXPECT_EQ(handler->opened, (std::vector<std::string>{"long"}));
    EXPECT_EQ(handler->entryPoints, (std::vector<IAPScreenEntryPointType>{IAPScreenEntryPointType::SpecialOffer}));

    // 61 + 120 = 181 minutes, just past the 180 of "long".
    Elapse(120);
    EXPECT_FALSE(multi->IsOpen()) << "the last offer expired";
    EXPECT_EQ(multi->Offer(), nullptr);
    loop.RunFrames(5, kFrame);
    EXPECT_FALSE(multi->IsOpen()) << "and it stays closed";
}

TEST_F(PromotedOfferButtonsTest, ThePromotedButtonShowsOnlyAnOfferWithAnIconAndOpensItFromItsEntryPoint) {
    auto* promoted = Button<PromotedOfferButton>("Promoted");
    // This offer is active but has no icon, so the button must stay closed although the controller
    // holds an offer.
    Add("plain", 60);
    Init(promoted);
    EXPECT_FALSE(promoted->IsOpen()) << "no promoted offer";
    EXPECT_EQ(promoted->Icon(), nullptr);

    // Added after Init, so the button can only learn of it through the controller's change notice.
    // The last argument switches the timer label off.
    Add("shiny", 120, "OfferIcon_Bag", false);
    ASSERT_NE(promoted->Offer(), nullptr) << "an active-offer change brings the promoted offer";
    EXPECT_EQ(promoted->Offer()->Id(), "shiny");
    EXPECT_TRUE(promoted->IsOpen());
    EXPECT_NE(promoted->Icon(), nullptr);
    EXPECT_FALSE(countdown->GameObject()->ActiveSelf()) << "ShowTimerLabel off hides the countdown";
    // Kept before the clock moves: a countdown still being updated would show another text 30
    // minutes later.
    const std::string text = countdown->Text();
    Elapse(30);
    EXPECT_EQ(countdown->Text(), text) << "and it is never rewritten";

    promoted->m_button->PerformClick();
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(handler->opened, (std::vector<std::string>{"shiny"}));
    // Unlike the multi-offer button with a single offer, this one passes on the entry point given
    // to Init.
    EXPECT_EQ(handler->entryPoints,
              (std::vector<IAPScreenEntryPointType>{IAPScreenEntryPointType::SpecialOfferButtonStartScreen}));

    // 30 + 91 = 121 minutes, past the 120 of "shiny". The hidden countdown must not keep the
    // button from noticing the end.
    Elapse(91);
    EXPECT_FALSE(promoted->IsOpen()) << "it still closes when the offer runs out";
    Engine::Object::Destroy(promoted->GameObject());
    loop.RunFrames(1, kFrame);
    // A destroyed button no longer listens: the change reaches nothing that is gone.
    Add("later", 60, "OfferIcon_Bag");
    // Proves that the addition took effect, so the controller did have a change to announce after
    // the button was gone.
    ASSERT_NE(controller->GetPromotedOffer(), nullptr);
    EXPECT_EQ(controller->GetPromotedOffer()->Id(), "later");
}

}  // namespace
}  // namespace Brask::Tezra::Offers
