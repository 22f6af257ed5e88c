/*
 * Supplies the fixture in which a hand can be dealt, selected from and fired without scenes or
 * assets. The HandTest constructor registers the view initializer and makes handRun the current
 * run; a test then calls Deal, MakeHand and StartRun in that order and steps frames. Deal has to
 * come before MakeHand, because a hand looks for the run's dealer when it is created. The run, the
 * dealer and the hand refer to each other through bare pointers, while the fixture owns the run,
 * its bird factory and the dealer.
 */
#pragma once
// A running run with one room, a slingshot, a dealer and a card panel whose views are made in code,
// for the tests of the card slots, the card panel and the hand.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/birds/tests/BirdTestSupport.h"
#include "game/deck/dealers/CardDealer.h"
#include "game/deck/hand/Hand.h"
#include "game/deck/shootables/ShootableFactory.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/views/CardPanel.h"
#include "game/deck/views/CardVisual.h"
#include "game/orchestration/runs/RunStateEvents.h"

namespace Brask::Tezra::Run::Testing {

// A card of the deck tests' catalogue whose bird has a template path.
inline std::shared_ptr<Cards::Card> PlayableCard(const std::string& id) {
    auto card = Cardgame::Testing::MakeCard(id);
    // The template is copied before its path is set, so the catalogue's own template stays as it
    // was for other cards.
    auto cardTemplate = std::make_shared<Cards::CardTemplate>(card->CardTemplate());
    cardTemplate->ShootableTemplatePath = "Shootables/" + id;
    return std::make_shared<Cards::Card>(cardTemplate, 1, 0, &Cardgame::Testing::Configuration());
}

inline std::vector<std::shared_ptr<Cards::Card>> PlayableCards(const std::vector<std::string>& ids) {
    std::vector<std::shared_ptr<Cards::Card>> cards;
    for (const auto& id : ids) cards.push_back(PlayableCard(id));
    return cards;
}

// The getters read the public fields on each call, so a test can change the state or the room in
// the middle of a run. The pointers are not owned.
class HandRun final : public FakeRun {
public:
    IRoom* room = nullptr;
    IShootableFactory* factory = nullptr;
    Tezra::Run::RunState state = Tezra::Run::RunState::Running;
    IRoom* CurrentRoom() const override { return room; }
    IShootableFactory* ShootableFactory() const override { return factory; }
    Tezra::Run::RunState RunState() const override { return state; }
};

// Views with a background panel, filled with Init; each spawns a bird through the run's factory.
class TestCardPanel final : public CardPanel {
protected:
    CardVisual* CreateCardVisual() override {
        Engine::GameObject* object = Engine::GameObject::Create("CardVisual");
        object->Transform()->SetParent(Transform(), false);
        return object->AddComponent<CardVisual>();
    }
};

class FillingInitializer final : public IGameplayCardInitializer {
public:
    void Initialize(CardVisual& cardVisual, const std::shared_ptr<Cards::Card>& card, const std::string& hatSet,
                    bool locked, int32_t renderQueue) override {
        CardVisual::Context context;
        context.Card = card;
        context.Locked = locked;
        context.RenderQueue = renderQueue;
        // One entry per filled view, in call order and with repeats, so back() is the hat set of
        // the card drawn last.
        hatSets.push_back(hatSet);
        cardVisual.Init(context, false);
    }
    std::vector<std::string> hatSets;
};

class HandTest : public BirdTest {
protected:
    HandTest() {
        ::ServiceLocator<IGameplayCardInitializer>::SetService(initializer);
        handRun.room = &room;
        handRun.factory = &birds;
        runInfo->SetCurrentRun(&handRun);
        // Each card gets a new bird, and the bird is told its card here because the factory is the
        // only place where both are known.
        birds.make = [this](const std::shared_ptr<Cards::Card>& card) {
            Shootable* bird = MakeBird();
            bird->Card = card;
            return bird;
        };
    }
    // The service locator outlives the fixture, so the initializer is taken out again before the
    // next test.
    ~HandTest() override { ::ServiceLocator<IGameplayCardInitializer>::SetService(nullptr); }

    class Birds final : public IShootableFactory {
    public:
        Shootable* InstantiateShootable(const std::shared_ptr<Cards::Card>& card, IRoom&, Engine::Vector3,
                                        Engine::Quaternion) override {
            return make(card);
        }
        // Must be set before the first card is drawn: calling an empty std::function throws.
        std::function<Shootable*(const std::shared_ptr<Cards::Card>&)> make;
    };

    template <class Dealer = Cardgame::ShuffleCardDealer>
    void Deal(const std::vector<std::string>& drawPile, const std::vector<std::string>& discardPile = {}) {
        // Assigning a new dealer destroys the previous one. The run holds only a bare pointer, so
        // it is pointed at the new dealer at the end of each Deal.
        dealer = std::make_unique<Dealer>(bus.get(), [] {
            return Runtime::OrderedDictionary<std::string, int32_t>{{"MagicDuck", 1}};
        });
        dealer->Initialize(PlayableCards(drawPile), PlayableCards(discardPile), 7, &handRun);
        handRun.Dealer = dealer.get();
    }

    // A card panel with a hand of `slots` slots under it (slot 0 rightmost), initialised on a layer.
    Hand* MakeHand(int32_t slots) {
        Engine::GameObject* panelObject = Engine::GameObject::Create("CardPanel");
        panel = panelObject->AddComponent<TestCardPanel>();
        Engine::GameObject* handObject = Engine::GameObject::Create("Hand");
        // The hand stays inactive while its slots and positions are filled in, so it wakes with
        // all of them in place.
        handObject->SetActive(false);
        handObject->Transform()->SetParent(panelObject->Transform(), false);
        Hand* hand = handObject->AddComponent<Hand>();
        for (int32_t i = 0; i < slots; ++i) {
            Engine::GameObject* slotObject = Engine::GameObject::Create("Slot" + std::to_string(i));
            slotObject->Transform()->SetParent(handObject->Transform(), false);
            auto* slot = slotObject->AddComponent<CardSlot>();
            slot->m_cardVisualAnimator = slotObject->AddComponent<CardVisualAnimator>();
            hand->m_slots.emplace_back(slot);
            // Entry i holds the hand's position for i + 1 cards: with three slots the entries are
            // at x = 0, 10 and 20, and a full hand of three sits at 20.
            hand->m_postionForCardAmounts.push_back({static_cast<float>(i) * 10.0f, 0.0f, 0.0f});
        }
        handObject->SetActive(true);
        hand->Init(nullptr);
        return hand;
    }

    std::vector<std::string> HandIds(const Hand& hand) const { return Cardgame::Testing::Ids(hand.GetAllCards()); }
    // Gives null for a slot without a card, so callers check the view before using it. The index
    // must lie within Slots().
    CardVisual* View(const Hand& hand, int32_t slot) const {
        return hand.Slots()[static_cast<size_t>(slot)]->CardVisual();
    }

    void StartRun() { bus->Send(GameStates::RunSetupCompleteEventArgs{}); }

    // Fires the bird of the selected card from the slingshot.
    void FireSelected(Hand& hand, Slingshot* slingshot) {
        CardVisual* selected = nullptr;
        for (int32_t i = 0; i < static_cast<int32_t>(hand.Slots().size()); ++i) {
            if (CardVisual* view = View(hand, i); view != nullptr && view->IsSelected) selected = view;
        }
        // A fatal assertion leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_NE(selected, nullptr);
        Shootable* bird = selected->Shootable.Get();
        // The slingshot must already hold the selected card's bird, or the shot would prove
        // nothing about that card being discarded.
        ASSERT_EQ(slingshot->AttachedShootable(), bird);
        Frames(20);
        bird->Transform()->SetPosition({-3.0f, 3.0f, 0.0f});
        slingshot->Activate();
        bird->TryToFire();
    }

    std::shared_ptr<FillingInitializer> initializer = std::make_shared<FillingInitializer>();
    Birds birds;
    HandRun handRun;
    // Declared after handRun so that it is destroyed first, since the dealer was initialised with
    // that run's address.
    std::unique_ptr<Cardgame::CardDealer> dealer;
    // Set by MakeHand to the latest panel and null before that; the fixture does not own it.
    TestCardPanel* panel = nullptr;
};

}  // namespace Brask::Tezra::Run::Testing
