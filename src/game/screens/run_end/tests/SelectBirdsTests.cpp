/*
 * Runs the select-birds popup through its factory, presenter, view and popup stack, with small
 * fakes for the deck, the locks, the owned cards and the card drawing. Open builds the popup and
 * keeps the task of its show in shown; Press and Play then click buttons found by name in the
 * view, and the tests compare presenter state with what the view displays. Clicks and tweens need
 * frames to take effect, so Settle has to run between an action and the checks on it. The fixture
 * puts a grid factory in the global service locator and removes it again, which the last test,
 * built by hand without the fixture, depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "flock/deck/CardViews.h"
#include "flock/ports/game/DeckCards.h"
#include "game/deck/DeckSceneComponents.h"
#include "game/deck/advice/LockedBirdAdvice.h"
#include "game/screens/run_end/PauseMenu.h"
#include "game/screens/run_end/SelectBirds.h"
#include "game/tests/HudFakes.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::RunScreens {
namespace {

using BuildYourDeck::Card;
using BuildYourDeck::CardType;

// Turns the ids into Bird cards in the order given, duplicates included, so a test can compare
// that order with what is drawn. Load returns a copy, so changes made by the caller do not reach
// the stored deck.
class OfferedDeck final : public BuildYourDeck::IReadOnlyDeckRepository {
public:
    explicit OfferedDeck(std::vector<std::string> ids) {
        for (auto& id : ids) deck.Cards.push_back(Card{id, CardType::Bird});
    }
    BuildYourDeck::Deck Load() override { return deck; }
    BuildYourDeck::Deck deck;
};

// Decides locks by exact id match and notes each explanation asked for. HandleLockedCard returns a
// finished task, so a press on a locked card has nothing to wait for.
class SelectBirdsTestsLockedCards final : public Cards::Advice::ILockedCardHandler {
public:
    explicit SelectBirdsTestsLockedCards(std::vector<std::string> locked) : locked(std::move(locked)) {}
    bool IsCardLocked(const std::string& id) override {
        return std::find(locked.begin(), locked.end(), id) != locked.end();
    }
    Runtime::Task<void> HandleLockedCard(const Card& card) override {
        explained.push_back(card.Id);
        return Runtime::CompletedTask();
    }
    std::vector<std::string> locked;
    std::vector<std::string> explained;
};

class OwnedCard final : public Cards::Card {
public:
    OwnedCard() = default;
};

// Hands out one card object per id, made at the first request and kept in the map. Repeated
// requests give the same pointer, which is what lets a test compare the presenter's selection by
// identity. Listing by type yields nothing, so cards can be reached here only through their id.
class SelectBirdsTestsOwnedCards final : public Cards::IGameCardRepository {
public:
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override { return {}; }
    std::shared_ptr<Cards::Card> GetCard(const std::string& id) override {
        auto& card = cards[id];
        if (!card) card = std::make_shared<OwnedCard>();
        return card;
    }
    std::map<std::string, std::shared_ptr<Cards::Card>> cards;
};

// Records the bird each card view draws.
class SelectBirdsTestsVisuals final : public GameCard::ICardVisualFactory {
public:
    // Keeps just the id from the latest SetCard; the drawing calls do nothing and the joy
    // animation is finished as soon as it is asked for.
    struct Visual final : GameCard::ICardVisual {
        void SetCard(const Card& c, int32_t, bool, bool) override { card = c.Id; }
        void ApplyDarkenedColor(float) override {}
        void SetRenderQueue(int32_t) override {}
        Runtime::Task<void> PlayJoyAnimation() override { return Runtime::CompletedTask(); }
        std::string card;
    };
    // The list shares ownership with the caller and grows in creation order, so it can be read as
    // the order in which the cards were laid out.
    std::shared_ptr<GameCard::ICardVisual> CreateCardVisual(Engine::GameObject*) override {
        made.push_back(std::make_shared<Visual>());
        return made.back();
    }
    std::vector<std::shared_ptr<Visual>> made;
};

// The popup from its shipped template on a real popup stack, its cards the flock's grid views and
// presenters, shown until play closes it.
class SelectBirdsTemplateTest : public EngineTests::EngineTest {
protected:
    // The component types are registered before any test body runs, because Open builds the popup
    // from its template. The grid factory must be in the locator by then too: without it
    // SelectBirdsFactory::Create throws.
    SelectBirdsTemplateTest() {
        UI::RegisterUISceneComponents();
        Gameplay::RegisterDeckSceneComponents();
        Flock::RegisterDeckCardSceneComponents();
        RegisterRunEndSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<Flock::ICardGridFactory>::SetService(std::make_shared<Flock::CardGridFactory>());
    }
    // The order of the checks matters. A null presenter means Open never finished making one, so
    // shown holds no real show to ask about, and a completed show stops the test before Play()
    // follows the raw view pointer. The locator is global, so the grid factory is taken out again
    // lest it reach tests that expect none.
    ~SelectBirdsTemplateTest() override {
        // The show ends as play ends it, so that no test leaves it waiting.
        if (presenter && !shown.IsCompleted() && Play() != nullptr && Play()->IsEnabled()) {
            Play()->PerformClick();
            Settle();
        }
        ::ServiceLocator<Flock::ICardGridFactory>::SetService(nullptr);
        UI::UI::Initialize();
    }

    // Replaces the lock handler, presenter, view and task, so one test may call it several times,
    // provided the popup before it was closed: the search under uiRoot expects to meet the new
    // view. Localization is set before ShowAsync so that the labels hold keys and arguments
    // instead of translated text.
    void Open(std::vector<std::string> offered, std::vector<std::string> locked, int32_t birdCount) {
        lockedCards = std::make_shared<SelectBirdsTestsLockedCards>(std::move(locked));
        SelectBirdsFactory factory(std::make_shared<UI::PopupStackAdapter>(stack),
                                   SelectBirdsPresenter::Parts{std::make_shared<OfferedDeck>(std::move(offered)), owned,
                                                               lockedCards, visuals});
        presenter = factory.Create(birdCount);
        view = uiRoot->GetComponentInChildren<SelectBirdsView>(true);
        // An exception ends the whole test, whereas a fatal assertion would only return from this
        // helper and let the caller go on with a null view.
        if (view == nullptr) throw std::runtime_error("no select-birds view was made");
        view->SetLocalization(std::make_shared<Run::Testing::KeyLocalization>());
        shown = presenter->ShowAsync();
        Settle();
    }
    // Frames enough for a card's selected or default look and the popup's tweens.
    void Settle() {
        // Advances simulated time, not real time, by about 1.0 in steps of kFrame. A tween lasting
        // longer would still be moving when the checks read it.
        for (double t = 0; t < 1.0; t += kFrame) loop.Step(kFrame);
    }
    // Reads the grid afresh on each call and skips inactive children, so an index counts the cards
    // on display in child order. Press and LooksSelected both use that index.
    std::vector<Engine::GameObject*> Cards() const {
        std::vector<Engine::GameObject*> cards;
        Engine::Transform* grid = view->CardGridHolder()->GetComponent<Flock::CardGridHolder>()->Grid()->Transform();
        for (int32_t i = 0; i < grid->ChildCount(); ++i) {
            if (grid->GetChild(i)->GameObject()->ActiveSelf()) cards.push_back(grid->GetChild(i)->GameObject());
        }
        return cards;
    }
    // Clicks the card's own button, so the press takes the same route as a player's. An index past
    // the end throws from at() and fails the test.
    void Press(size_t card) {
        Cards()
            .at(card)
            ->Transform()
            ->Find("CardButton")
            ->GameObject()
            ->GetComponent<UI::GUI::Button>()
            ->PerformClick();
        Settle();
    }
    // Reads the animator's flag and not the presenter's count, so a view that disagrees with the
    // presenter is noticed.
    bool LooksSelected(size_t card) const {
        return Cards().at(card)->GetComponent<Engine::Animator>()->GetBool("Selected");
    }
    // Gives null before Open has found a view or when the view has no such child; the destructor
    // relies on this.
    UI::GUI::Button* Play() const {
        auto* found = view ? view->Transform()->Find("PlayButton") : nullptr;
        return found ? found->GameObject()->GetComponent<UI::GUI::Button>() : nullptr;
    }
    // The text is the key followed by its arguments, parted by bars: with none of three birds
    // picked it ends in "|0|3".
    std::string Counter() const {
        return view->Transform()
            ->Find("PlayButton/Label")
            ->GameObject()
            ->GetComponent<Engine::Widgets::Label>()
            ->Text();
    }

    // Members are initialised in declaration order, so the root and the coordinator have to stand
    // above the stack that uses them.
    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // The stack asks for its parent through a Ref, and gets null once the root can no longer be
    // reached, where a captured raw pointer would dangle.
    std::shared_ptr<UI::FullScreenPopupStack> stack = std::make_shared<UI::FullScreenPopupStack>(
        [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
        coordinator);
    std::shared_ptr<SelectBirdsTestsOwnedCards> owned = std::make_shared<SelectBirdsTestsOwnedCards>();
    std::shared_ptr<SelectBirdsTestsVisuals> visuals = std::make_shared<SelectBirdsTestsVisuals>();
    std::shared_ptr<SelectBirdsTestsLockedCards> lockedCards;
    std::shared_ptr<SelectBirdsPresenter> presenter;
    SelectBirdsView* view = nullptr;
    // Stays incomplete while the popup is open and completes once play has closed it.
    Runtime::Task<void> shown;
};

TEST_F(SelectBirdsTemplateTest, RequiredCountIsTheBirdsBoughtCappedByTheUnlockedBirdsOnOffer) {
    struct Case {
        std::vector<std::string> offered;
        std::vector<std::string> locked;
        int32_t birdCount;
        int32_t required;
    };
    // Required is the smaller of the birds bought and the unlocked birds offered: min(3, 4) = 3,
    // min(3, 2) = 2 and min(3, 0) = 0. In the second case the locked birds come last, so pressing
    // indexes 0 and 1 below meets only unlocked ones.
    const std::vector<Case> cases = {
        {{"Kestrel", "Plover", "Heron", "Osprey"}, {}, 3, 3},
        {{"Kestrel", "Plover", "Heron", "Osprey"}, {"Heron", "Osprey"}, 3, 2},
        {{"Kestrel", "Plover"}, {"Kestrel", "Plover"}, 3, 0},
    };
    for (const Case& c : cases) {
        // The visuals are shared by all cases, so those of the case before must go or the drawn
        // list would hold both.
        visuals->made.clear();
        Open(c.offered, c.locked, c.birdCount);
        EXPECT_EQ(presenter->RequiredCount(), c.required);
        EXPECT_EQ(Counter(), "OOB-Pay-For-Plus-3-Birds-Play-Button|0|" + std::to_string(c.required))
            << "selected first, then required";
        EXPECT_EQ(Play()->IsEnabled(), c.required == 0) << "play is open from the start only with nothing to pick";
        // The header keeps the number bought while the counter shows the capped one: in the second
        // case they read 3 and 2.
        EXPECT_EQ(view->Transform()->Find("Header")->GameObject()->GetComponent<Engine::Widgets::Label>()->Text(),
                  "OOB-Pay-For-Plus-3-Birds-Header|" + std::to_string(c.birdCount));
        ASSERT_EQ(Cards().size(), c.offered.size()) << "locked birds are laid out too";
        std::vector<std::string> drawn;
        for (const auto& visual : visuals->made) drawn.push_back(visual->card);
        EXPECT_EQ(drawn, c.offered) << "in the order offered";
        // Nothing to pick closes at once; otherwise the picks that play asks for.
        for (int32_t i = 0; i < c.required; ++i) Press(static_cast<size_t>(i));
        // Closing the popup here also clears the way for the next case, whose Open would otherwise
        // find two views under the root.
        ASSERT_TRUE(Play()->IsEnabled());
        Play()->PerformClick();
        Settle();
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_TRUE(stack->IsEmpty());
    }
}

// Picks Kestrel, Plover and Heron, is refused Osprey, drops Plover and adds Wren. The count runs
// 1, 2, 3, 3, 2, 3, and play is enabled only while it stands at 3.
TEST_F(SelectBirdsTemplateTest, PlayOpensAtExactlyTheRequiredCountAndAFullSelectionOnlyDeselects) {
    Open({"Kestrel", "Plover", "Heron", "Osprey", "Wren"}, {}, 3);
    Press(0);
    Press(1);
    EXPECT_FALSE(Play()->IsEnabled());
    EXPECT_EQ(Counter(), "OOB-Pay-For-Plus-3-Birds-Play-Button|2|3");
    Press(2);
    EXPECT_TRUE(Play()->IsEnabled());
    EXPECT_TRUE(LooksSelected(2));

    Press(3);  // full: ignored
    EXPECT_EQ(presenter->SelectedCount(), 3);
    EXPECT_FALSE(LooksSelected(3));

    Press(1);  // a selected card deselects even when full
    EXPECT_EQ(presenter->SelectedCount(), 2);
    EXPECT_FALSE(Play()->IsEnabled());
    EXPECT_FALSE(LooksSelected(1)) << "back to its default look";

    Press(4);
    ASSERT_TRUE(Play()->IsEnabled());
    const auto cards = presenter->GetSelectedCards();
    // Compares pointers, so the presenter must return the very objects the repository handed out.
    // Dropping Plover closes the gap and Wren goes to the end, giving Kestrel, Heron, Wren.
    EXPECT_EQ(cards, (std::vector<std::shared_ptr<Cards::Card>>{owned->cards["Kestrel"], owned->cards["Heron"],
                                                                owned->cards["Wren"]}))
        << "in the order chosen";
}

TEST_F(SelectBirdsTemplateTest, ALockedBirdIsExplainedAndNeverSelected) {
    Open({"Kestrel", "Plover", "Heron"}, {"Plover"}, 3);
    Press(1);
    // Comparing the whole list also shows that one press leads to exactly one explanation.
    EXPECT_EQ(lockedCards->explained, std::vector<std::string>{"Plover"});
    EXPECT_EQ(presenter->SelectedCount(), 0);
    EXPECT_FALSE(LooksSelected(1));
    Press(0);
    Press(2);
    EXPECT_TRUE(Play()->IsEnabled()) << "two unlocked birds: two are enough";
}

TEST_F(SelectBirdsTemplateTest, ShowEndsOnlyOncePlayHasClosedThePopupWhichTheBackKeyNeverCloses) {
    Open({"Kestrel"}, {}, 1);
    Press(0);
    ASSERT_TRUE(Play()->IsEnabled());
    // Hands the back key event straight to the popup with play already enabled, so a finished
    // selection does not let the key through either.
    auto* popup = view->GameObject()->GetComponent<UI::GUIPopup>();
    popup->OnAndroidBackButtonPressed(GameStates::AndroidBackButtonPressedEventArgs{});
    Settle();
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_FALSE(stack->IsEmpty());

    Play()->PerformClick();
    Settle();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(stack->IsEmpty());
    // The selection is read after the popup has closed, so closing must not clear it.
    EXPECT_EQ(presenter->GetSelectedCards().size(), 1u);
}

// Covers two failures at different stages: parts that cannot be gathered, where no view may
// appear, and a view that is made and then refused for want of a grid factory. The presenter
// member stays null, so the destructor has no show to end.
TEST_F(SelectBirdsTemplateTest, AFactoryWhosePartsCannotBeMadeLeavesNoPopupAndAViewWithoutAGridIsRefused) {
    // An empty service locator: no bird ids.
    SelectBirdsFactory fromLocator(std::make_shared<UI::PopupStackAdapter>(stack),
                                   SelectBirdsFactory::PartsSource(&SelectBirdsFactory::PartsFromServiceLocator));
    EXPECT_THROW(fromLocator.Create(3), Runtime::InvalidOperationException);
    EXPECT_EQ(uiRoot->GetComponentInChildren<SelectBirdsView>(true), nullptr);

    ::ServiceLocator<Flock::ICardGridFactory>::SetService(nullptr);
    SelectBirdsFactory noGrid(std::make_shared<UI::PopupStackAdapter>(stack),
                              SelectBirdsPresenter::Parts{
                                  std::make_shared<OfferedDeck>(std::vector<std::string>{"Kestrel"}), owned,
                                  std::make_shared<SelectBirdsTestsLockedCards>(std::vector<std::string>{}), visuals});
    EXPECT_THROW(noGrid.Create(3), Runtime::InvalidOperationException);
    // The refused view may need frames to be destroyed, so the search waits for them; the first
    // search above needs no such wait.
    Settle();
    EXPECT_EQ(uiRoot->GetComponentInChildren<SelectBirdsView>(true), nullptr) << "the refused view is gone";
}

// Stands in for the popup when a view is initialised alone, recording the back button's latest
// state and how often a back action was bound.
class PopupSide final : public UI::IPopupView {
public:
    Runtime::Task<bool> ShowAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<void> BackAfterTweenAsync() override { return Runtime::CompletedTask(); }
    void Back() override {}
    void SetBackClickAsyncDelegate(UI::ClickAsyncDelegate) override { ++backBindings; }
    void SetBackButtonActive(bool active) override { backActive = active; }
    void SetBackButtonEnabled(bool enable) override { backEnabled = enable; }
    int32_t GetRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override { return nullptr; }
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return nullptr; }
    // Both flags start true, so finding them false proves that the view turned them off.
    bool backActive = true;
    bool backEnabled = true;
    int backBindings = 0;
};

TEST(SelectBirdsViewTest, ThePaidPopupOffersNoBackExitAndWritesItsTexts) {
    Engine::EngineLoop loop;
    auto* view = Engine::GameObject::Create("SelectBirds")->AddComponent<SelectBirdsView>();
    auto* header = Engine::GameObject::Create("Header")->AddComponent<Engine::Widgets::Label>();
    auto* selected = Engine::GameObject::Create("Selected")->AddComponent<Engine::Widgets::Label>();
    // Only the two labels are bound; the calls made below have to manage with the other parts
    // null.
    view->Bind(header, nullptr, selected, nullptr, nullptr, 0);
    view->SetLocalization(std::make_shared<Run::Testing::KeyLocalization>());
    PopupSide popup;
    view->Initialize(popup);
    EXPECT_FALSE(popup.backActive);
    EXPECT_FALSE(popup.backEnabled) << "a disabled back button also makes the back key do nothing";
    EXPECT_EQ(popup.backBindings, 0);

    view->Initialize(3, [] { return Runtime::CompletedTask(); });
    EXPECT_EQ(header->Text(), "OOB-Pay-For-Plus-3-Birds-Header|3");
    view->SetSelectedBirdCount(1, 3);
    EXPECT_EQ(selected->Text(), "OOB-Pay-For-Plus-3-Birds-Play-Button|1|3");
    EXPECT_EQ(view->CreateCardPresenterFactory(), nullptr) << "no grid factory registered";
    // Destruction is requested first and a frame run afterwards, so that it can be carried out
    // while the loop still exists.
    Engine::Object::Destroy(view->GameObject());
    Engine::Object::Destroy(header->GameObject());
    Engine::Object::Destroy(selected->GameObject());
    loop.RunFrames(1, 0.1);
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
