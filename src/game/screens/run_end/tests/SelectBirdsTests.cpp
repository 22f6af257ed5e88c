#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/deck/advice/LockedBirdAdvice.h"
#include "game/deck/screens/DeckScreenCards.h"
#include "game/screens/run_end/SelectBirds.h"
#include "game/tests/HudFakes.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/IPopupView.h"

namespace Brask::Tezra::RunScreens {
namespace {

using BuildYourDeck::Card;
using BuildYourDeck::CardType;

class OfferedDeck final : public BuildYourDeck::IReadOnlyDeckRepository {
public:
    explicit OfferedDeck(std::vector<std::string> ids) {
        for (auto& id : ids) deck.Cards.push_back(Card{id, CardType::Bird});
    }
    BuildYourDeck::Deck Load() override { return deck; }
    BuildYourDeck::Deck deck;
};

class LockedCards final : public Cards::Advice::ILockedCardHandler {
public:
    explicit LockedCards(std::vector<std::string> locked) : locked(std::move(locked)) {}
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

class OwnedCards final : public Cards::IGameCardRepository {
public:
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override { return {}; }
    std::shared_ptr<Cards::Card> GetCard(const std::string& id) override {
        auto& card = cards[id];
        if (!card) card = std::make_shared<OwnedCard>();
        return card;
    }
    std::map<std::string, std::shared_ptr<Cards::Card>> cards;
};

class NoVisuals final : public GameCard::ICardVisualFactory {
public:
    std::shared_ptr<GameCard::ICardVisual> CreateCardVisual(Engine::GameObject*) override { return nullptr; }
};

class GridCard final : public Flock::ICardPresenter {
public:
    explicit GridCard(Card card) : card(std::move(card)) {}
    void SetCardPressHandler(Flock::ICardPressHandler* h) override { handler = h; }
    void Show(int32_t renderQueue) override { shownAt = renderQueue; }
    Card GetCard() const override { return card; }
    Runtime::Task<void> SetCardSelectedState() override {
        ++selectedLooks;
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ResetState(int32_t) override {
        ++resets;
        return Runtime::CompletedTask();
    }
    void SetRenderQueue(int32_t) override {}
    Runtime::Task<void> SetCardHighlightedState() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> Swap(Card, int32_t) override { return Runtime::CompletedTask(); }
    Runtime::Task<void> SetDisabledState() override { return Runtime::CompletedTask(); }
    int32_t GetCardIndex() const override { return 0; }
    void SetOverlay(Engine::GameObject*) override {}
    int32_t RenderQueue() const override { return shownAt; }
    Runtime::Task<void> OnCardButtonPressed() override { return handler->HandlePress(*this); }
    Runtime::Task<void> OnInfoButtonPressed() override { return handler->HandleInfoButtonPress(*this); }
    void Press() { Runtime::Forget(handler->HandlePress(*this)); }
    Card card;
    Flock::ICardPressHandler* handler = nullptr;
    int32_t shownAt = -1;
    int selectedLooks = 0;
    int resets = 0;
};

class GridCards final : public Flock::ICardPresenterFactory {
public:
    std::shared_ptr<Flock::ICardPresenter> Create(const Card& card, std::shared_ptr<GameCard::ICardVisualFactory>,
                                                  int32_t index, bool unscaled) override {
        EXPECT_EQ(index, static_cast<int32_t>(made.size()));
        EXPECT_TRUE(unscaled);
        made.push_back(std::make_shared<GridCard>(card));
        return made.back();
    }
    std::vector<std::shared_ptr<GridCard>> made;
};

class FakeView final : public ISelectBirdsView {
public:
    void Initialize(int32_t count, std::function<Runtime::Task<void>()> onPlay) override {
        birdCount = count;
        play = std::move(onPlay);
    }
    Runtime::Task<void> ShowAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++closes;
        return closing.Task();
    }
    void SetSelectedBirdCount(int32_t count, int32_t max) override { label = {count, max}; }
    void EnablePlayButton(bool enable) override { playEnabled = enable; }
    void UpdateGrid() override { ++gridUpdates; }
    int32_t CardsRenderQueue() const override { return 3100; }
    std::shared_ptr<Flock::ICardPresenterFactory> CreateCardPresenterFactory() override { return grid; }

    std::shared_ptr<GridCards> grid = std::make_shared<GridCards>();
    std::function<Runtime::Task<void>()> play;
    Runtime::TaskCompletionSource<void> closing;
    std::pair<int32_t, int32_t> label{-1, -1};
    int32_t birdCount = -1;
    bool playEnabled = false;
    int gridUpdates = 0;
    int closes = 0;
};

struct Fixture {
    Fixture(std::vector<std::string> offered, std::vector<std::string> locked, int32_t birdCount)
        : lockedCards(std::make_shared<LockedCards>(std::move(locked))),
          presenter(
              view, birdCount,
              {std::make_shared<OfferedDeck>(std::move(offered)), owned, lockedCards, std::make_shared<NoVisuals>()}) {
        shown = presenter.ShowAsync();
    }
    // The show ends as play ends it, so that no test leaves it waiting.
    ~Fixture() {
        if (shown.IsCompleted() || !view.play) return;
        view.closing.TrySetResult();
        Runtime::Forget(view.play());
    }
    GridCard& At(size_t i) { return *view.grid->made.at(i); }

    FakeView view;
    std::shared_ptr<OwnedCards> owned = std::make_shared<OwnedCards>();
    std::shared_ptr<LockedCards> lockedCards;
    SelectBirdsPresenter presenter;
    Runtime::Task<void> shown;
};

TEST(SelectBirdsPresenterTest, RequiredCountIsTheBirdsBoughtCappedByTheUnlockedBirdsOnOffer) {
    struct Case {
        std::vector<std::string> offered;
        std::vector<std::string> locked;
        int32_t birdCount;
        int32_t required;
    };
    const std::vector<Case> cases = {
        {{"Kestrel", "Plover", "Heron", "Osprey"}, {}, 3, 3},
        {{"Kestrel", "Plover", "Heron", "Osprey"}, {"Heron", "Osprey"}, 3, 2},
        {{"Kestrel", "Plover"}, {"Kestrel", "Plover"}, 3, 0},
    };
    for (const Case& c : cases) {
        Fixture f(c.offered, c.locked, c.birdCount);
        EXPECT_EQ(f.presenter.RequiredCount(), c.required);
        EXPECT_EQ(f.view.label, std::make_pair(0, c.required)) << "selected first, then required";
        EXPECT_EQ(f.view.playEnabled, c.required == 0) << "play is open from the start only with nothing to pick";
        EXPECT_EQ(f.view.birdCount, c.birdCount);
        ASSERT_EQ(f.view.grid->made.size(), c.offered.size()) << "locked birds are laid out too";
        for (auto& card : f.view.grid->made) {
            EXPECT_EQ(card->handler, &f.presenter);
            EXPECT_EQ(card->shownAt, 3100);
        }
        EXPECT_EQ(f.view.gridUpdates, 1);
    }
}

TEST(SelectBirdsPresenterTest, PlayOpensAtExactlyTheRequiredCountAndAFullSelectionOnlyDeselects) {
    Fixture f({"Kestrel", "Plover", "Heron", "Osprey", "Wren"}, {}, 3);
    f.At(0).Press();
    f.At(1).Press();
    EXPECT_FALSE(f.view.playEnabled);
    EXPECT_EQ(f.view.label, std::make_pair(2, 3));
    f.At(2).Press();
    EXPECT_TRUE(f.view.playEnabled);
    EXPECT_EQ(f.view.label, std::make_pair(3, 3));

    f.At(3).Press();  // full: ignored
    EXPECT_EQ(f.presenter.SelectedCount(), 3);
    EXPECT_EQ(f.At(3).selectedLooks, 0);

    f.At(1).Press();  // a selected card deselects even when full
    EXPECT_EQ(f.presenter.SelectedCount(), 2);
    EXPECT_FALSE(f.view.playEnabled);
    EXPECT_EQ(f.At(1).resets, 1);

    f.At(4).Press();
    ASSERT_TRUE(f.view.playEnabled);
    const auto cards = f.presenter.GetSelectedCards();
    EXPECT_EQ(cards, (std::vector<std::shared_ptr<Cards::Card>>{f.owned->cards["Kestrel"], f.owned->cards["Heron"],
                                                                f.owned->cards["Wren"]}))
        << "in the order chosen";
}

TEST(SelectBirdsPresenterTest, ALockedBirdIsExplainedAndNeverSelected) {
    Fixture f({"Kestrel", "Plover", "Heron"}, {"Plover"}, 3);
    f.At(1).Press();
    EXPECT_EQ(f.lockedCards->explained, std::vector<std::string>{"Plover"});
    EXPECT_EQ(f.presenter.SelectedCount(), 0);
    f.At(0).Press();
    f.At(2).Press();
    EXPECT_TRUE(f.view.playEnabled) << "two unlocked birds: two are enough";
}

TEST(SelectBirdsPresenterTest, ShowEndsOnlyOncePlayHasClosedThePopup) {
    Fixture f({"Kestrel"}, {}, 1);
    f.At(0).Press();
    EXPECT_FALSE(f.shown.IsCompleted());
    ASSERT_TRUE(f.view.play);
    Runtime::Task<void> pressed = f.view.play();
    EXPECT_EQ(f.view.closes, 1);
    EXPECT_FALSE(f.shown.IsCompleted()) << "still closing";
    f.view.closing.SetResult();
    EXPECT_TRUE(f.shown.IsCompletedSuccessfully());
    EXPECT_EQ(f.presenter.GetSelectedCards().size(), 1u);
}

TEST(SelectBirdsPresenterTest, AViewWithoutACardGridIsRefused) {
    FakeView view;
    view.grid = nullptr;
    auto make = [&] {
        SelectBirdsPresenter presenter(
            view, 3,
            {std::make_shared<OfferedDeck>(std::vector<std::string>{"Kestrel"}), std::make_shared<OwnedCards>(),
             std::make_shared<LockedCards>(std::vector<std::string>{}), std::make_shared<NoVisuals>()});
    };
    EXPECT_THROW(make(), Runtime::InvalidOperationException);
}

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
    bool backActive = true;
    bool backEnabled = true;
    int backBindings = 0;
};

TEST(SelectBirdsViewTest, ThePaidPopupOffersNoBackExitAndWritesItsTexts) {
    Engine::EngineLoop loop;
    auto* view = Engine::GameObject::Create("SelectBirds")->AddComponent<SelectBirdsView>();
    auto* header = Engine::GameObject::Create("Header")->AddComponent<Engine::Widgets::Label>();
    auto* selected = Engine::GameObject::Create("Selected")->AddComponent<Engine::Widgets::Label>();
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
    Engine::Object::Destroy(view->GameObject());
    Engine::Object::Destroy(header->GameObject());
    Engine::Object::Destroy(selected->GameObject());
    loop.RunFrames(1, 0.1);
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
