/*
 * Checks the home screen's row of birds with its deck button and pet button. A click goes from the
 * flock through the widget to the presenter, which opens the deck popup or the pet's flow; when
 * that task completes, the row is rebuilt or the pet shown again. The launchers return tasks that
 * a test completes by hand, so it can look at the state while a popup is open and after it has
 * closed. A real line-up provider supplies the ids, and the fake row turns them into named child
 * objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "flock/deck/DeckRepositories.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/screens/HatchlingLauncher.h"
#include "social/home/PlayerBirdFlock.h"
#include "social/ports/pet/HomeHatchling.h"

namespace Brask::Tezra::Social::Home {
namespace {

template <class T>
std::shared_ptr<T> PlayerBirdFlockTestsUnowned(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

class PlayerBirdFlockTestsFixedDeck final : public BuildYourDeck::IReadOnlyDeckRepository {
public:
    BuildYourDeck::Deck Load() override {
        BuildYourDeck::Deck deck;
        // Built from ids on each call, so a test changes the player's deck by assigning a new
        // list, even while the popup is open.
        for (const auto& id : ids) deck.Cards.push_back({id, BuildYourDeck::CardType::Bird});
        return deck;
    }
    std::vector<std::string> ids;
};

class PlayerBirdFlockTestsCatalogue final : public Birds::IBirdIdentifierConfigurationAdapter {
public:
    std::vector<std::string> GetAllBirds() override { return {"ash", "birch", "cedar", "elm", "fir", "oak"}; }
    std::vector<std::string> GetCoreBirds() override { return GetAllBirds(); }
    std::vector<std::string> GetGuestBirds() override { return {}; }
};

// A row of three card places whose cards are children named by bird.
class PlayerBirdFlockTestsRow final : public Engine::Behaviour, public Profile::IGUIFlock {
public:
    // Keeps what it was given so that the test can compare the layer with the flock's own and read
    // back the pet's level.
    void Init(std::shared_ptr<UI::UIInteractionLayer> l, HatchlingStatus status) override {
        layer = std::move(l);
        hatchling = status;
    }
    int32_t CardPlaceCount() const override { return 3; }
    void SetCardIdSource(std::function<std::vector<std::string>(int32_t)> s) override { source = std::move(s); }
    // The old children have to be destroyed immediately: the loop ends only when the child count
    // reaches zero, and a delayed destruction would leave it running. The id source must have been
    // set before, as calling an empty one throws.
    std::vector<Card> RecreateCards() override {
        while (Transform()->ChildCount() > 0) Engine::Object::DestroyImmediate(Transform()->GetChild(0)->GameObject());
        std::vector<Card> cards;
        for (const auto& id : source(CardPlaceCount())) {
            auto* card = Engine::GameObject::Create(id);
            // Children are added in the order of the ids, so the child order is the row order, on
            // which RowIds and the test of the last card depend.
            card->Transform()->SetParent(Transform(), false);
            cards.push_back({card->Transform(), false});
        }
        return cards;
    }
    std::shared_ptr<UI::UIInteractionLayer> layer;
    HatchlingStatus hatchling;
    std::function<std::vector<std::string>(int32_t)> source;
};

class PlayerBirdFlockTestsPet final : public Engine::Behaviour, public PetPorts::IHomeHatchling {
public:
    void InitHomeHatchling() override { log.push_back("init"); }
    void ShowHomeHatchling() override { log.push_back("show"); }
    void HideHomeHatchling() override { log.push_back("hide"); }
    Profile::IGUIFlock::HatchlingStatus HomeHatchlingStatus() override {
        return {4, GameServer::Common::Models::Hatchlings::HatchlingState::Fed};
    }
    // One list for all calls, so a test checks their order as well as their number.
    std::vector<std::string> log;
};

class PlayerBirdFlockTestsDeckLauncher final : public BuildYourDeck::IDeckPopupLauncher {
public:
    Runtime::Task<void> Launch() override {
        ++launches;
        // Each launch gets a fresh completion source, because one that was completed can't be used
        // for a second popup. The caller's task stays open until the test calls SetResult on this
        // one.
        closed = Runtime::TaskCompletionSource<void>();
        return closed.Task();
    }
    int launches = 0;
    Runtime::TaskCompletionSource<void> closed;
};

class PlayerBirdFlockTestsDeckLaunchers final : public BuildYourDeck::IBuildYourDeckPopupLauncherFactory {
public:
    std::shared_ptr<BuildYourDeck::IDeckPopupLauncher> Create() override { return launcher; }
    // Both overloads return the same launcher, so launches are counted whichever of them the
    // presenter uses.
    std::shared_ptr<BuildYourDeck::IDeckPopupLauncher> Create(std::shared_ptr<Flock::ICardVisualModifier>) override {
        return launcher;
    }
    std::shared_ptr<GameCard::ICardVisualFactory> CreateCardVisualFactory() override { return nullptr; }
    std::shared_ptr<PlayerBirdFlockTestsDeckLauncher> launcher = std::make_shared<PlayerBirdFlockTestsDeckLauncher>();
};

class PlayerBirdFlockTestsPetLauncher final : public Hatchling::IHatchlingLauncher {
public:
    Runtime::Task<void> OpenHatchlingAsync(Engine::Transform* from) override {
        // Recorded on each call, so the size of the list is also the number of flows started.
        origins.push_back(from);
        done = Runtime::TaskCompletionSource<void>();
        return done.Task();
    }
    std::vector<Engine::Transform*> origins;
    Runtime::TaskCompletionSource<void> done;
};

struct PlayerBirdFlockTestsPanel {
    PlayerBirdFlockTestsPanel() {
        // Four birds for a row of three places, to show that the line-up is cut.
        deck->ids = {"fir", "ash", "elm", "oak"};
        auto* object = Engine::GameObject::Create("PlayerBirdFlock");
        // Kept inactive while components are added and their fields filled, and switched on only
        // when the wiring is complete, so that nothing starts with a missing button or row.
        object->SetActive(false);
        flock = object->AddComponent<PlayerBirdFlock>();
        row = object->AddComponent<PlayerBirdFlockTestsRow>();
        pet = object->AddComponent<PlayerBirdFlockTestsPet>();
        flock->m_flock = row;
        flock->startScreenHatchling = pet;
        flock->DeckSelectionButton = Engine::GameObject::Create("Deck")->AddComponent<Engine::UI::Button>();
        flock->HatchlingButton = Engine::GameObject::Create("Pet")->AddComponent<Engine::UI::Button>();
        indicator = Engine::GameObject::Create("DeckIndicator");
        indicator->SetActive(false);
        flock->deckIndicatorViewPrefab = indicator;
        widget = object->AddComponent<PlayerBirdFlockWidget>();
        widget->m_playerBirdFlock = flock;
        object->SetActive(true);
        // Comes after the wiring and before InitializeAsync, so the widget initialises with its
        // presenter connected.
        presenter = std::make_unique<PlayerBirdFlockPresenter>(
            PlayerBirdFlockTestsUnowned<IPlayerBirdFlockView>(widget), launchers, petLauncher, lineUp);
        widget->InitializeAsync();
    }
    std::vector<std::string> RowIds() const {
        std::vector<std::string> ids;
        for (int32_t i = 0; i < row->Transform()->ChildCount(); ++i)
            ids.push_back(row->Transform()->GetChild(i)->GameObject()->Name());
        return ids;
    }

    // The loop is declared first and so outlives the other members; the presenter is declared last
    // and goes first. The constructor body may use the fakes below, as their initialisers have run
    // by then.
    Engine::EngineLoop loop;
    std::shared_ptr<PlayerBirdFlockTestsFixedDeck> deck = std::make_shared<PlayerBirdFlockTestsFixedDeck>();
    std::shared_ptr<BirdLineUpProvider> lineUp =
        std::make_shared<BirdLineUpProvider>(deck, std::make_shared<PlayerBirdFlockTestsCatalogue>(), nullptr);
    std::shared_ptr<PlayerBirdFlockTestsDeckLaunchers> launchers =
        std::make_shared<PlayerBirdFlockTestsDeckLaunchers>();
    std::shared_ptr<PlayerBirdFlockTestsPetLauncher> petLauncher = std::make_shared<PlayerBirdFlockTestsPetLauncher>();
    PlayerBirdFlock* flock = nullptr;
    PlayerBirdFlockTestsRow* row = nullptr;
    PlayerBirdFlockTestsPet* pet = nullptr;
    Engine::GameObject* indicator = nullptr;
    PlayerBirdFlockWidget* widget = nullptr;
    std::unique_ptr<PlayerBirdFlockPresenter> presenter;
};

TEST(PlayerBirdFlockTests, TheRowTakesTheLineUpAndTheDeckPopupRebuildsItWithTheIndicatorOnTheLastCard) {
    PlayerBirdFlockTestsPanel panel;
    ASSERT_TRUE(panel.row->source);
    EXPECT_EQ(panel.row->layer, panel.flock->Layer());
    EXPECT_EQ(panel.row->hatchling.Level, 4);
    // In catalogue order the deck is ash, elm, fir, oak; three places leave out oak.
    EXPECT_EQ(panel.flock->GetCardIds(panel.row->CardPlaceCount()), (std::vector<std::string>{"ash", "elm", "fir"}))
        << "a deck larger than the row is cut";

    panel.flock->DeckSelectionButton->OnPointerClick({});
    EXPECT_EQ(panel.launchers->launcher->launches, 1);
    // The click alone builds no cards, and none were built at start-up, so the row has no children
    // yet.
    EXPECT_TRUE(panel.RowIds().empty()) << "the row waits for the popup";
    // The deck changes while the popup is open. The row must read it after the popup closes: birch
    // and oak in catalogue order, then ash as the first bird outside the deck.
    panel.deck->ids = {"oak", "birch"};
    // No frame runs between this and the checks, so the rebuild has to happen as the task
    // completes.
    panel.launchers->launcher->closed.SetResult();
    EXPECT_EQ(panel.RowIds(), (std::vector<std::string>{"birch", "oak", "ash"}));
    ASSERT_NE(panel.flock->DeckIndicator(), nullptr);
    EXPECT_EQ(panel.flock->DeckIndicator()->Transform()->Parent()->GameObject()->Name(), "ash");
    // The row creates its cards without setting a scale, so the 0.9 is applied to them by the
    // flock after the rebuild.
    EXPECT_FLOAT_EQ(panel.row->Transform()->GetChild(0)->LocalScale().x, 0.9f);

    // One deck bird leaves two places for ash and birch, so the row is cedar, ash, birch and the
    // last card is another bird than before.
    panel.deck->ids = {"cedar"};
    panel.flock->DeckSelectionButton->OnPointerClick({});
    panel.launchers->launcher->closed.SetResult();
    EXPECT_EQ(panel.flock->DeckIndicator()->Transform()->Parent()->GameObject()->Name(), "birch")
        << "the indicator moves to the new last card";
}

TEST(PlayerBirdFlockTests, ThePetsButtonIsOffWhileItsFlowRunsAndTheReleaseDropsTheHandlers) {
    PlayerBirdFlockTestsPanel panel;
    panel.flock->HatchlingButton->OnPointerClick({});
    ASSERT_EQ(panel.petLauncher->origins.size(), 1u);
    // The flow is given the flock's own transform as its origin, not that of the clicked button.
    EXPECT_EQ(panel.petLauncher->origins[0], panel.flock->Transform());
    EXPECT_FALSE(panel.flock->HatchlingButton->Interactable());
    // The pet is hidden as soon as the flow starts, and the single entry shows that it isn't shown
    // again before the flow ends.
    EXPECT_EQ(panel.pet->log, std::vector<std::string>{"hide"});
    panel.flock->HatchlingButton->OnPointerClick({});
    EXPECT_EQ(panel.petLauncher->origins.size(), 1u) << "no second flow while the first runs";
    // Completing the task takes the place of the player closing the pet's screen; the button comes
    // back and the pet is shown, again without a frame.
    panel.petLauncher->done.SetResult();
    EXPECT_TRUE(panel.flock->HatchlingButton->Interactable());
    EXPECT_EQ(panel.pet->log, (std::vector<std::string>{"hide", "show"}));

    ASSERT_TRUE(panel.widget->DestroyRequested());
    // Calls the release handler directly, without destroying the object, so the widget can still
    // be asked whether both handlers were cleared.
    panel.widget->DestroyRequested()();
    EXPECT_FALSE(panel.widget->DeckPicked());
    EXPECT_FALSE(panel.widget->HatchlingSelected());
}

}  // namespace
}  // namespace Brask::Tezra::Social::Home
