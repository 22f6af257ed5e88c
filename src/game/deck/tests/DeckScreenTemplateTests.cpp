// The deck popup, the bird info and bird power info popups and the deck-building announcement
// built from the shipped templates on a real popup stack: each opens, shows what its presenter
// gives it and closes through its back button. The cards are drawn by a recording stand-in.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "flock/deck/BirdInfoViews.h"
#include "flock/deck/CardViews.h"
#include "flock/deck/DeckAnnouncement.h"
#include "flock/deck/DeckPopup.h"
#include "flock/ports/game/DeckCards.h"
#include "flock/ports/game/FlockPowerSources.h"
#include "flock/ports/social/InfoPopups.h"
#include "game/deck/DeckSceneComponents.h"
#include "runtime/tasks/Task.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/IUICore.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::Flock {
namespace {

using BuildYourDeck::Card;
using BuildYourDeck::CardType;

// The tests compare whole card lists built from this helper, so the expected and the actual side
// differ only where the ids or their order do.
Card Bird(const std::string& id) { return Card{id, CardType::Bird}; }

// Records what the popups draw. Each visual is stored in the order it was made, next to the object
// it was made for, so a test can ask which card an object shows and how dark it is.
struct Visuals final : GameCard::ICardVisualFactory {
    struct Visual final : GameCard::ICardVisual {
        // Keeps only the id; the number and the two flags are dropped, so no test here can tell
        // two visuals apart by them.
        void SetCard(const Card& c, int32_t, bool, bool) override { card = c.Id; }
        void ApplyDarkenedColor(float value) override { darkening = value; }
        void SetRenderQueue(int32_t) override {}
        Runtime::Task<void> PlayJoyAnimation() override { return Runtime::CompletedTask(); }
        std::string card;
        // Starts at full brightness, so a card that was never darkened reads the same as one that
        // was darkened and then restored.
        float darkening = 1.0f;
    };
    // The record shares ownership of the visual with the caller. A test can therefore read the
    // visual's last card and darkening even when the view that asked for it has let go.
    std::shared_ptr<GameCard::ICardVisual> CreateCardVisual(Engine::GameObject* object) override {
        auto visual = std::make_shared<Visual>();
        made.emplace_back(Engine::Ref<Engine::GameObject>(object), visual);
        return visual;
    }
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, std::shared_ptr<Visual>>> made;
};

// Locks exactly one bird, LyssaBird, which the deck popup deals last in the bottom row. Handling a
// locked card finishes at once, so it never leaves the popup waiting.
struct LockedCards final : Cards::Advice::ILockedCardHandler {
    bool IsCardLocked(const std::string& birdId) override { return birdId == "LyssaBird"; }
    Runtime::Task<void> HandleLockedCard(const Card&) override { return Runtime::CompletedTask(); }
};

struct DeckScreenTemplateTestsInfoPopups final : Social::IInfoPopupLauncher {
    Runtime::Task<void> Launch(bool) override { return Runtime::CompletedTask(); }
};

// Seven per card makes the result depend on the deck's size alone: the top row of two cards gives
// 2 * 7 = 14, the number the flock power label is checked for.
struct DeckScreenTemplateTestsPower final : BuildYourDeck::IDeckPowerCalculator {
    int32_t CalculatePower(const std::vector<Card>& deck) override { return static_cast<int32_t>(deck.size()) * 7; }
};

// Holds the last saved deck in memory. Load before the first Save returns a default-built deck.
struct Decks final : BuildYourDeck::IDeckRepository {
    BuildYourDeck::Deck Load() override { return saved; }
    void Save(const BuildYourDeck::Deck& deck) override { saved = deck; }
    BuildYourDeck::Deck saved;
};

// Each part of a bird's power is a fixed number.
struct PowerProviders final : BuildYourDeck::IBirdPowerProviderFactory {
    struct Provider final : BuildYourDeck::IBirdPowerProvider {
        explicit Provider(int32_t power) : power(power) {}
        int32_t GetPower(const std::string&) override { return power; }
        bool IsBoosted(const std::string&) override { return false; }
        int32_t power;
    };
    // The four parts give four different numbers, so a label wired to the wrong provider shows a
    // wrong text instead of passing by chance.
    std::shared_ptr<BuildYourDeck::IBirdPowerProvider> CreateCardPowerProvider() override { return Of(11); }
    std::shared_ptr<BuildYourDeck::IBirdPowerProvider> CreateCostumePowerProvider() override { return Of(22); }
    std::shared_ptr<BuildYourDeck::IBirdPowerProvider> CreateSlingshotPowerProvider() override { return Of(33); }
    std::shared_ptr<BuildYourDeck::IBirdPowerProvider> CreateHatchlingPowerProvider() override { return Of(44); }
    // Neither the hidden nor the total list has a provider, so the only powers handed out are the
    // four above.
    BuildYourDeck::BirdPowerProviders CreateHiddenPowerProviders() override { return {}; }
    BuildYourDeck::BirdPowerProviders CreateTotalPowerProviders() override { return {}; }
    static std::shared_ptr<BuildYourDeck::IBirdPowerProvider> Of(int32_t power) {
        return std::make_shared<Provider>(power);
    }
};

struct DeckScreenTemplateTestsFlags final : Commons::Repositories::IRepository<bool> {
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // Reading a key that was never set adds it as false, so a flag nobody wrote reads as not seen.
    bool GetValue(const std::string& key) override { return values[key]; }
    std::map<std::string, bool> values;
};

class DeckScreenTemplateTest : public EngineTests::EngineTest {
protected:
    // The fixture's members are built before this body runs, so the stack and the coordinator
    // already exist when the core is pointed at them. The components are registered before any
    // test opens a popup, since the templates are built from them. The core gets a plain pointer
    // to the stack, which the fixture owns and declares first, so it outlives the fixture's own
    // hold on the core.
    DeckScreenTemplateTest() {
        UI::RegisterUISceneComponents();
        Gameplay::RegisterDeckSceneComponents();
        RegisterDeckPopupSceneComponents();
        RegisterBirdInfoSceneComponents();
        RegisterDeckAnnouncementSceneComponents();
        UI::UI::Initialize();
        core->coordinator = coordinator;
        core->popupStack = stack.get();
    }
    ~DeckScreenTemplateTest() override { UI::UI::Initialize(); }

    // Frames enough for the dialog's 0.1 s open or close tween.
    void Settle() { SettleFor(0.4); }
    // Runs whole frames while the time counted so far is below the wanted time, so it may overrun
    // by part of a frame but does not stop short by one. Zero or a negative time runs no frame.
    void SettleFor(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) loop.Step(kFrame);
    }
    // Searches the tree under the UI root instead of asking the stack. After a popup closes, a
    // null result therefore shows that its view has left the tree, which the stack's own emptiness
    // would not prove.
    template <class T>
    T* Find() const {
        return uiRoot->GetComponentInChildren<T>(true);
    }
    // A path that leads nowhere, or to an object without a label, gives a marker text holding the
    // path. The comparison then fails with the path in its message, and the test goes on instead
    // of crashing on a null pointer.
    static std::string TextOf(Engine::GameObject* root, const std::string& path) {
        Engine::Transform* found = root->Transform()->Find(path);
        auto* label = found ? found->GameObject()->GetComponent<Engine::Widgets::Label>() : nullptr;
        return label ? label->Text() : "<no label at " + path + ">";
    }
    // Walks the grid's children in order and leaves out the inactive ones, so the switched-off
    // template is not counted as a card. The index in the result is the card's place in its row,
    // which the tests rely on when they write top[1] or bottom[0]. The holder must carry a
    // CardGridHolder, as it is used unchecked.
    static std::vector<CardView*> CardsIn(Engine::GameObject* holder) {
        Engine::Transform* grid = holder->GetComponent<CardGridHolder>()->Grid()->Transform();
        std::vector<CardView*> cards;
        for (int32_t i = 0; i < grid->ChildCount(); ++i) {
            Engine::GameObject* card = grid->GetChild(i)->GameObject();
            if (card->ActiveSelf()) cards.push_back(card->GetComponent<CardView>());
        }
        return cards;
    }
    // Top row DarEzid, PinkBird; bottom row GreenBird, LyssaBird (locked); the bird info pages through the
    // owned three.
    std::shared_ptr<IDeckPopup> OpenDeckPopup() {
        DeckPopupFactoryParts parts;
        // The bird info draws through the same recording factory as the deck popup, so a bird info
        // opened from a card adds its visual after the four the deck made.
        parts.BirdInfoPopupFactory = BirdInfo();
        // LyssaBird is left out on purpose of the test: it is dealt in the deck, but the bird info
        // has no page for it.
        parts.BirdInfoCardIds = {"DarEzid", "PinkBird", "GreenBird"};
        parts.CardVisualFactory = visuals;
        parts.LockedCardHandler = lockedCards;
        parts.InfoPopupLauncher = std::make_shared<DeckScreenTemplateTestsInfoPopups>();
        parts.FlockPowerInfoPopupLauncher = std::make_shared<DeckScreenTemplateTestsInfoPopups>();
        parts.DeckPowerCalculator = std::make_shared<DeckScreenTemplateTestsPower>();
        parts.SelectedDeck = std::make_shared<Decks>();
        // Kept in the fixture as well as given to the popup, so a test can read the selected row
        // after an exchange. Each call replaces it with a fresh pair of rows.
        swapper = std::make_shared<CardSelectionSwapper>(std::vector<Card>{Bird("DarEzid"), Bird("PinkBird")},
                                                         std::vector<Card>{Bird("GreenBird"), Bird("LyssaBird")});
        return DeckPopupFactory(core).Show(parts, swapper, nullptr);
    }
    // The assertion leaves only this helper, not the calling test: with a wrong path nothing is
    // clicked, the failure names the path, and the test carries on. An object found without a
    // Button would be used as null, so the path must name the button itself.
    static void Press(Engine::GameObject* root, const std::string& path) {
        Engine::Transform* found = root->Transform()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        found->GameObject()->GetComponent<UI::GUI::Button>()->PerformClick();
    }
    // Every call builds a new factory and new power providers but passes on the fixture's own
    // visuals and locked cards, so whatever is drawn ends up in the one record.
    std::shared_ptr<BirdInfoPopupFactory> BirdInfo() {
        BirdInfoPopupFactory::Parts parts;
        parts.UICore = core;
        parts.CardVisualFactory = visuals;
        parts.PowerProviders = std::make_shared<PowerProviders>();
        parts.LockedCards = lockedCards;
        return std::make_shared<BirdInfoPopupFactory>(std::move(parts));
    }

    // The order of these members matters, as they are initialised in the order they are declared:
    // the stack's initialiser uses both the root and the coordinator, so both have to come before
    // it.
    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // The stack asks for its parent through a function. This one holds a reference that is checked
    // on each call, and it answers null when the root is no longer there instead of using a dead
    // pointer.
    std::shared_ptr<UI::FullScreenPopupStack> stack = std::make_shared<UI::FullScreenPopupStack>(
        [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
        coordinator);
    std::shared_ptr<UI::Testing::FakeUICore> core = std::make_shared<UI::Testing::FakeUICore>();
    std::shared_ptr<Visuals> visuals = std::make_shared<Visuals>();
    std::shared_ptr<LockedCards> lockedCards = std::make_shared<LockedCards>();
    std::shared_ptr<CardSelectionSwapper> swapper;
};

TEST_F(DeckScreenTemplateTest, TheDeckPopupDealsBothRowsIntoItsGridsAndItsBackButtonClosesIt) {
    std::shared_ptr<IDeckPopup> popup = OpenDeckPopup();
    DeckPopupView* view = stack->Find<DeckPopupView>();
    ASSERT_NE(view, nullptr);

    // Each row's cards are live copies of its switched-off template, drawn in row order.
    std::vector<CardView*> top = CardsIn(view->SelectedCardGridHolder());
    std::vector<CardView*> bottom = CardsIn(view->UnselectedCardGridHolder());
    ASSERT_EQ(top.size(), 2u);
    ASSERT_EQ(bottom.size(), 2u);
    // Four visuals for four cards also shows that the two row templates had none made for them.
    ASSERT_EQ(visuals->made.size(), 4u);
    std::vector<std::string> drawn;
    for (const auto& [object, visual] : visuals->made) drawn.push_back(visual->card);
    EXPECT_EQ(drawn, (std::vector<std::string>{"DarEzid", "PinkBird", "GreenBird", "LyssaBird"}));
    // The ids alone would not show which object each visual went to. Checking the first and the
    // last entry ties the record to the grids: entry 0 is the left top card, entry 3 the second
    // card of the bottom row.
    EXPECT_EQ(visuals->made[0].first.Get(), top[0]->GameObject());
    EXPECT_EQ(visuals->made[3].first.Get(), bottom[1]->GameObject());
    // The first top card of four at the popup's queue P: its panel from P + 400, its front 10 above.
    const int32_t p = view->GetRenderQueue();
    auto* panel = top[0]->Transform()->Find("CardPanel")->GameObject()->GetComponent<Engine::Widgets::Panel>();
    auto* front = top[0]->Transform()->Find("CardPanel/Front")->GameObject()->GetComponent<Engine::Widgets::Panel>();
    EXPECT_EQ(panel->StartingRenderQueue(), p + 400);
    EXPECT_EQ(front->StartingRenderQueue(), p + 410);
    // Two cards in the top row at 7 each; the bottom row does not count.
    EXPECT_EQ(TextOf(view->GameObject(), "FlockPower/Label"), "14");
    // There is nothing to cancel until a card is picked, so the button starts hidden.
    EXPECT_FALSE(view->Transform()->Find("CancelButton")->GameObject()->ActiveSelf());

    Runtime::Task<void> shown = popup->WaitUntilShownAsync();
    Settle();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    // The task is taken while the popup is open and checked as still pending, so its completion
    // further down can only come from the back button's click.
    Runtime::Task<void> closing = popup->WaitUntilClosingAsync();
    EXPECT_FALSE(closing.IsCompleted());

    ASSERT_NE(view->BackButton(), nullptr);
    view->BackButton()->PerformClick();
    Settle();
    EXPECT_TRUE(closing.IsCompletedSuccessfully());
    // Two separate results of the close: the view is gone from the tree, and the stack holds no
    // entry for it.
    EXPECT_EQ(Find<DeckPopupView>(), nullptr);
    EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(DeckScreenTemplateTest, OnTheShippedCardAnimationsAPickAnExchangeAndAnUndonePickEachEnd) {
    std::shared_ptr<IDeckPopup> popup = OpenDeckPopup();
    // The pending card is read from the presenter itself, so the popup handed out by the factory
    // has to be that class; the cast is checked before use.
    auto* presenter = dynamic_cast<DeckPopupPresenter*>(popup.get());
    ASSERT_NE(presenter, nullptr);
    DeckPopupView* view = stack->Find<DeckPopupView>();
    Settle();
    UI::UIInteractionLayer* layer = view->GetInteractionLayer().get();
    std::vector<CardView*> top = CardsIn(view->SelectedCardGridHolder());
    std::vector<CardView*> bottom = CardsIn(view->UnselectedCardGridHolder());
    // Finds a card's visual by the object it was made for, so the tests need not know its index in
    // the record. A card without one gives an empty pointer, which the checks below would
    // dereference. Both returns must have the same type, since the lambda's return type is deduced
    // from them.
    auto visualOf = [&](CardView* card) {
        for (const auto& [object, visual] : visuals->made)
            if (object.Get() == card->GameObject()) return visual;
        return std::shared_ptr<Visuals::Visual>();
    };
    Engine::GameObject* cancel = view->Transform()->Find("CancelButton")->GameObject();

    // GreenBird picked: it waits for its selected look, the locked LyssaBird darkens.
    Press(bottom[0]->GameObject(), "CardButton");
    EXPECT_FALSE(coordinator->IsInteractionAllowed(layer)) << "the pick holds the popup until its looks are reached";
    EXPECT_TRUE(cancel->ActiveSelf());
    SettleFor(1.0);
    // An assertion and not an expectation, because a popup that is still held would make every
    // later press and look in this test meaningless.
    ASSERT_TRUE(coordinator->IsInteractionAllowed(layer));
    EXPECT_NE(presenter->PendingCard(), nullptr);
    // The picked card can only be exchanged with the top row, so that row keeps 1.0, while the
    // locked card in the picked card's own row drops to 0.6.
    EXPECT_FLOAT_EQ(visualOf(bottom[1])->darkening, 0.6f);
    EXPECT_FLOAT_EQ(visualOf(top[1])->darkening, 1.0f) << "the top row is highlighted";

    // PinkBird pressed: the two flip at the clip's swap moment and every card ends in its default look.
    Press(top[1]->GameObject(), "CardButton");
    EXPECT_FALSE(coordinator->IsInteractionAllowed(layer));
    SettleFor(2.0);
    ASSERT_TRUE(coordinator->IsInteractionAllowed(layer));
    EXPECT_EQ(presenter->PendingCard(), nullptr);
    EXPECT_FALSE(cancel->ActiveSelf());
    // The exchange happens in place: PinkBird stood at index 1 of the top row, and GreenBird now
    // stands there, with DarEzid still at index 0.
    EXPECT_EQ(swapper->GetSelectedCards(), (std::vector<Card>{Bird("DarEzid"), Bird("GreenBird")}));
    // The card views stay where they are and only change what they show, so the pointers taken at
    // the start still name the same places: top[1] now draws GreenBird and bottom[0] draws
    // PinkBird.
    EXPECT_EQ(visualOf(top[1])->card, "GreenBird");
    EXPECT_EQ(visualOf(bottom[0])->card, "PinkBird");
    for (CardView* card : {top[0], top[1], bottom[0], bottom[1]}) EXPECT_FLOAT_EQ(visualOf(card)->darkening, 1.0f);

    // DarEzid picked and pressed again: the pick is undone, nothing exchanged.
    Press(top[0]->GameObject(), "CardButton");
    SettleFor(1.0);
    ASSERT_TRUE(coordinator->IsInteractionAllowed(layer));
    Press(top[0]->GameObject(), "CardButton");
    SettleFor(1.0);
    ASSERT_TRUE(coordinator->IsInteractionAllowed(layer));
    EXPECT_EQ(presenter->PendingCard(), nullptr);
    EXPECT_EQ(swapper->GetSelectedCards(), (std::vector<Card>{Bird("DarEzid"), Bird("GreenBird")}));
    EXPECT_FLOAT_EQ(visualOf(bottom[1])->darkening, 1.0f);
}

TEST_F(DeckScreenTemplateTest, ACardsInfoButtonOpensItsBirdInfoOverThePopupAndALockedCardsOpensNothing) {
    std::shared_ptr<IDeckPopup> popup = OpenDeckPopup();
    DeckPopupView* view = stack->Find<DeckPopupView>();
    Settle();
    std::vector<CardView*> bottom = CardsIn(view->UnselectedCardGridHolder());
    // Four after the deal. Comparing with this count shows that the press on LyssaBird does not
    // even draw a card, beyond the absence of the popup's view.
    const size_t drawn = visuals->made.size();

    Press(bottom[1]->GameObject(), "InfoButton");
    Settle();
    EXPECT_EQ(Find<BirdInfoPopupView>(), nullptr) << "LyssaBird is not among the birds the info pages through";
    EXPECT_EQ(visuals->made.size(), drawn) << "nothing was made for it";
    // A press that opens nothing must also leave the popup usable, otherwise the next press on
    // GreenBird would be lost.
    EXPECT_TRUE(coordinator->IsInteractionAllowed(view->GetInteractionLayer().get()));

    Press(bottom[0]->GameObject(), "InfoButton");
    Settle();
    BirdInfoPopupView* info = stack->Find<BirdInfoPopupView>();
    ASSERT_NE(info, nullptr);
    // The bird info's card was made last, so it is the final entry in the record, after the four
    // of the deck.
    EXPECT_EQ(visuals->made.back().second->card, "GreenBird");
    EXPECT_EQ(TextOf(info->GameObject(), "Header"), "Bird-Porrik-Name");
    info->BackButton()->PerformClick();
    Settle();
    EXPECT_EQ(Find<BirdInfoPopupView>(), nullptr);
    // The same pointer as before, so the deck popup was kept and not closed and built again.
    EXPECT_EQ(stack->Find<DeckPopupView>(), view) << "the deck popup stays open under it";
}

TEST_F(DeckScreenTemplateTest, TheBirdInfoPopupShowsItsBirdAndOpensThePowerPopupFromItsPanelEachClosingByBack) {
    auto factory = BirdInfo();
    // The list gives the order the popup pages in, and Launch names the bird to begin with, here
    // the second.
    BirdInfoPopupLauncher launcher(factory, {"DarEzid", "PinkBird"});
    Runtime::Task<void> shown = launcher.Launch("PinkBird");
    BirdInfoPopupView* view = stack->Find<BirdInfoPopupView>();
    ASSERT_NE(view, nullptr);
    Settle();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());

    // One visual in all: the popup draws a card for the bird it shows and none in advance for the
    // others in its list.
    ASSERT_EQ(visuals->made.size(), 1u);
    EXPECT_EQ(visuals->made[0].second->card, "PinkBird");
    // Without a localisation the texts are the bird's keys.
    EXPECT_EQ(TextOf(view->GameObject(), "Header"), "Bird-Pinka-Name");
    EXPECT_EQ(TextOf(view->GameObject(), "TopMessage"), "Bird-Pinka-Description");
    // The template carries one art object per bird under Art, and only the shown bird's is active.
    EXPECT_TRUE(view->Transform()->Find("Art/PinkBird")->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->Transform()->Find("Art/DarEzid")->GameObject()->ActiveSelf());
    EXPECT_TRUE(view->Transform()->Find("NextButton")->GameObject()->ActiveSelf());
    ASSERT_NE(view->PowerPanel(), nullptr);
    EXPECT_TRUE(view->PowerPanel()->GameObject()->ActiveSelf()) << "an owned bird shows its power";
    // The Hat label takes the costume provider's number, 22.
    EXPECT_EQ(TextOf(view->GameObject(), "PowerPanel/Labels/Hat/Power"), "22");

    // Opens a second popup over the first, so the two have to be closed from the top down: the
    // power popup first, then the bird info.
    view->Transform()->Find("PowerPanel/InfoButton")->GameObject()->GetComponent<UI::GUI::Button>()->PerformClick();
    BirdPowerInfoPopupView* power = stack->Find<BirdPowerInfoPopupView>();
    ASSERT_NE(power, nullptr);
    Settle();
    // The same numbers as the providers give, by part: card 11, costume 22 under Hat, slingshot
    // 33, hatchling 44.
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"Card", "11"}, {"Hat", "22"}, {"Slingshot", "33"}, {"Hatchling", "44"}};
    for (const auto& [part, text] : labels) {
        EXPECT_EQ(TextOf(power->GameObject(), std::string("Content/Labels/") + part + "/Power"), text) << part;
    }
    // Each provider answers false for its boost, so the mark has to be off.
    EXPECT_FALSE(power->Transform()->Find("Content/Labels/Card/Boosted")->GameObject()->ActiveSelf());
    ASSERT_NE(power->BackButton(), nullptr);
    power->BackButton()->PerformClick();
    Settle();
    EXPECT_EQ(Find<BirdPowerInfoPopupView>(), nullptr);
    EXPECT_EQ(stack->Find<BirdInfoPopupView>(), view) << "the bird info stays open under it";

    view->BackButton()->PerformClick();
    Settle();
    EXPECT_EQ(Find<BirdInfoPopupView>(), nullptr);
    EXPECT_TRUE(stack->IsEmpty());
}

// With two birds and PinkBird at index 1, the first step forward already runs off the end to
// DarEzid at index 0, and the step back from there runs off the start to index 1 again. One press
// each way thus covers both ends of the list.
TEST_F(DeckScreenTemplateTest, ABirdInfoStepPlaysTheShippedTransitionAndChangesCardArtAndTextsOnItsEvents) {
    auto factory = BirdInfo();
    BirdInfoPopupLauncher launcher(factory, {"DarEzid", "PinkBird"});
    Runtime::Task<void> shown = launcher.Launch("PinkBird");
    BirdInfoPopupView* view = stack->Find<BirdInfoPopupView>();
    ASSERT_NE(view, nullptr);
    Settle();
    UI::UIInteractionLayer* layer = view->GetInteractionLayer().get();

    // After the last bird comes the first.
    Press(view->GameObject(), "NextButton");
    EXPECT_FALSE(coordinator->IsInteractionAllowed(layer));
    // Read before a frame has run. The popup is already held at this point, while the card still
    // shows the bird being left.
    EXPECT_EQ(visuals->made[0].second->card, "PinkBird") << "the card waits for the transition's event";
    SettleFor(1.0);
    ASSERT_TRUE(coordinator->IsInteractionAllowed(layer));
    // The entry is the same one as before the step: the popup gives its existing visual a new card
    // and does not make another.
    EXPECT_EQ(visuals->made[0].second->card, "DarEzid");
    EXPECT_EQ(TextOf(view->GameObject(), "Header"), "Bird-Korrin-Name");
    EXPECT_TRUE(view->Transform()->Find("Art/DarEzid")->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->Transform()->Find("Art/PinkBird")->GameObject()->ActiveSelf());

    // Before the first comes the last.
    Press(view->GameObject(), "PreviousButton");
    SettleFor(1.0);
    ASSERT_TRUE(coordinator->IsInteractionAllowed(layer));
    EXPECT_EQ(visuals->made[0].second->card, "PinkBird");
    EXPECT_EQ(TextOf(view->GameObject(), "TopMessage"), "Bird-Pinka-Description");
}

TEST_F(DeckScreenTemplateTest, TheAnnouncementOpensFromItsTemplateSetsItsFlagAndClosesByBack) {
    // The view is built and set up but not open yet; the presenter's Show does the opening, which
    // lets the test hand over the view and its popup first.
    AnnouncementView* view = stack->CreateAndInitButDontShow<AnnouncementView>();
    ASSERT_NE(view, nullptr);
    auto* popup = view->GetComponent<UI::GUIPopup>();
    ASSERT_NE(popup, nullptr);
    auto flags = std::make_shared<DeckScreenTemplateTestsFlags>();
    // The component is the scene's: the factory is handed it without ownership.
    std::shared_ptr<IAnnouncementView> unowned(std::shared_ptr<void>(), view);
    // A shared pointer with an empty owner only carries the address: copies of it neither keep the
    // component alive nor delete it when the last one goes.
    auto presenter = AnnouncementFactory(unowned, popup, flags).CreatePresenter();

    Runtime::Task<bool> closed = presenter->Show();
    // Checked before any frame runs and long before the close, so the announcement counts as seen
    // from the moment it is shown, even if the player never closes it.
    EXPECT_TRUE(flags->values[kHasSeenBuildYourDeckAnnouncement]);
    Settle();
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(closed.IsCompleted());

    ASSERT_NE(popup->BackButton(), nullptr);
    popup->BackButton()->PerformClick();
    Settle();
    // The result may only be read from a finished task, so this has to hold before the next line
    // asks for it.
    ASSERT_TRUE(closed.IsCompletedSuccessfully());
    EXPECT_TRUE(closed.Result());
    EXPECT_EQ(Find<AnnouncementView>(), nullptr);
    EXPECT_TRUE(stack->IsEmpty());
}

}  // namespace
}  // namespace Brask::Tezra::Flock
