/*
 * Runs a real spell panel presenter and view against fake spells, cards and hand, and checks what
 * a tap changes. A tap goes from the view's button to the presenter, which asks the provider for a
 * card, takes the spell out of the collection, puts the card on the hand and calls the activation
 * callback. The fixture builds the button prefab and view in its constructor, but a test calls
 * MakePresenter itself, after it has arranged the owned spells, hand or failures it needs. The
 * fakes keep their state in public fields, so tests both set it up and read it back there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "game/birds/spells/SpellPanel.h"
#include "game/deck/hand/Hand.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "player/controller/PlayerController.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Gameplay::UI::Testing {
namespace {

using Cardgame::Testing::MakeCard;
using CardPtr = std::shared_ptr<Cards::Card>;

// Collection of spells and amounts held in memory. The presenter reads the same list that removals
// change, so a test can compare the button's number with the stored amount.
class FakeSpells final : public Player::IPlayerSpells {
public:
    const OwnedSpells& GetSpellCards() override { return owned; }
    void RemoveSpellsFromCollection(const std::vector<CardPtr>& cards) override {
        // Thrown before an amount is touched, so a failed removal leaves the collection as it was.
        if (failRemoval) throw Runtime::InvalidOperationException("inventory unavailable");
        for (const CardPtr& card : cards) {
            // The range is the member list; inside the body the name owned means the card of the
            // current entry instead. An entry that drops to zero stays in the list, and a card
            // passed twice takes two off.
            for (auto& [owned, amount] : owned) {
                if (owned->CardTemplateIdentifier() == card->CardTemplateIdentifier()) --amount;
            }
        }
    }
    OwnedSpells owned;
    bool failRemoval = false;
};

// Makes cards from the identifier alone and remembers the level limit and tokens it was asked for.
// Both are recorded before the template check, so they are set even when the result is null.
class FakeCardProvider final : public Cards::ICardProvider {
public:
    CardPtr CreateCard(const std::string& identifier, int32_t maximumLevel, int32_t tokens) override {
        lastMaximumLevel = maximumLevel;
        lastTokens = tokens;
        if (withoutTemplate.contains(identifier)) return nullptr;
        return MakeCard(identifier);
    }
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
    std::set<std::string> withoutTemplate;
    int32_t lastMaximumLevel = -1;
    int32_t lastTokens = -1;
};

// A hand whose top card is the last element of the vector. Tests may fill the vector directly, but
// that raises no event; Discard is the way to make the presenter hear of a change.
class FakeHand final : public Run::IHand {
public:
    CardPtr GetSelectedCard() const override { return cards.empty() ? nullptr : cards.back(); }
    std::vector<CardPtr> GetAllCards() const override { return cards; }
    bool IsHandFull() const override { return cards.size() >= capacity; }
    bool IsOutOfCards() const override { return cards.empty(); }
    void SwapSelectedCard(const CardPtr&) override {}
    void AddCardOnTop(const CardPtr& newCard, bool keepSpells) override {
        cards.push_back(newCard);
        lastKeepSpells = keepSpells;
    }
    Runtime::EventSource<CardPtr>& OnCardDiscarded() override { return discarded; }
    void Discard(size_t index) {
        // Copied out before the erase, which would otherwise destroy the element that is still to
        // be announced. The event comes last, so a listener that counts the hand already finds the
        // free place. The index must be in range.
        CardPtr card = cards[index];
        cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(index));
        discarded.Raise(card);
    }
    std::vector<CardPtr> cards;
    size_t capacity = 3;
    bool lastKeepSpells = false;
    Runtime::Event<CardPtr> discarded;
};

class SpellPanelTest : public ::testing::Test {
protected:
    // The coordinator is registered and given the layer before the view or a presenter exists. The
    // button prefab stays inactive because it serves as a template, with its button, label and
    // both amount tags wired by hand.
    SpellPanelTest() {
        ::ServiceLocator<Tezra::UI::UICoordinator>::SetService(coordinator);
        coordinator->PushLayer(layer);
        Engine::GameObject* prefab = Engine::GameObject::Create("SpellButton");
        prefab->SetActive(false);
        auto* button = prefab->AddComponent<SpellButton>();
        button->m_button = prefab->AddComponent<Tezra::UI::GUI::AnimatedButton>();
        Engine::GameObject* label = Engine::GameObject::Create("Amount");
        label->Transform()->SetParent(prefab->Transform(), false);
        button->m_label = label->AddComponent<Engine::Widgets::Label>();
        for (const char* name : {"Enabled tag", "Disabled tag"}) {
            Engine::GameObject* tag = Engine::GameObject::Create(name);
            tag->Transform()->SetParent(prefab->Transform(), false);
            (std::string(name) == "Enabled tag" ? button->m_amountTagEnabled : button->m_amountTagDisabled) = tag;
        }
        Engine::GameObject* viewObject = Engine::GameObject::Create("Spell panel");
        view = viewObject->AddComponent<SpellPanelView>();
        view->m_spellButtonPrefab = button;
        view->m_spellButtonGrid = viewObject->Transform();
        // One spell that can be used twice and one listed with an amount of zero, the two starting
        // states most tests compare.
        spells->owned = {{MakeCard("Chili"), 2}, {MakeCard("Blizzard"), 0}};
    }
    ~SpellPanelTest() override {
        // Disposed while the hand, view and services are still alive, since the presenter was
        // handed a raw pointer to the hand.
        if (presenter) presenter->Dispose();
        ::ServiceLocator<Tezra::UI::UICoordinator>::SetService(nullptr);
    }

    // Kept apart from the constructor because Initialize builds the buttons from the spells owned
    // at that moment. The 4 ends up as the level of the created card and the 7 as the maximum
    // level passed to the provider.
    void MakePresenter() {
        presenter = std::make_unique<SpellPanelPresenter>(view, layer, nullptr, cards, spells, &hand, 4, 7,
                                                          [this] { ++activations; });
        presenter->Initialize();
    }
    SpellButton* ButtonOf(const std::string& id) const { return view->Button(id); }
    bool Enabled(const std::string& id) const { return ButtonOf(id)->m_button.Get()->IsEnabled(); }
    std::string Shown(const std::string& id) const { return ButtonOf(id)->m_label.Get()->Text(); }
    void Tap(const std::string& id) { ButtonOf(id)->m_button.Get()->PerformClick(); }

    Engine::EngineLoop loop;
    std::shared_ptr<Tezra::UI::UICoordinator> coordinator = std::make_shared<Tezra::UI::UICoordinator>();
    std::shared_ptr<Tezra::UI::UIInteractionLayer> layer = std::make_shared<Tezra::UI::UIInteractionLayer>("Hud");
    std::shared_ptr<FakeSpells> spells = std::make_shared<FakeSpells>();
    std::shared_ptr<FakeCardProvider> cards = std::make_shared<FakeCardProvider>();
    FakeHand hand;
    SpellPanelView* view = nullptr;
    std::unique_ptr<SpellPanelPresenter> presenter;
    int32_t activations = 0;
};

TEST_F(SpellPanelTest, ASpellOwnedZeroTimesShowsADisabledButtonWithTheDisabledBadge) {
    MakePresenter();
    EXPECT_TRUE(Enabled("Chili"));
    EXPECT_EQ(Shown("Chili"), "2");
    // Zero copies do not drop the spell from the grid: its button exists, shows 0 and cannot be
    // used.
    EXPECT_FALSE(Enabled("Blizzard"));
    EXPECT_EQ(Shown("Blizzard"), "0");
    EXPECT_FALSE(ButtonOf("Blizzard")->m_amountTagEnabled.Get()->ActiveSelf());
    EXPECT_TRUE(ButtonOf("Blizzard")->m_amountTagDisabled.Get()->ActiveSelf());
    EXPECT_TRUE(ButtonOf("Chili")->m_amountTagEnabled.Get()->ActiveSelf());
}

TEST_F(SpellPanelTest, EachTapTurnsOneOwnedSpellIntoACardOnTopOfTheHandUntilNoneIsLeft) {
    MakePresenter();
    Tap("Chili");
    // No loop step is needed between the tap and the checks, as a successful tap finishes within
    // the click.
    EXPECT_EQ(Shown("Chili"), "1");
    ASSERT_EQ(hand.cards.size(), 1u);
    EXPECT_EQ(hand.cards.back()->CardTemplateIdentifier(), "Chili");
    EXPECT_EQ(hand.cards.back()->Level(), 4);
    EXPECT_EQ(cards->lastMaximumLevel, 7);
    EXPECT_EQ(cards->lastTokens, 0);
    EXPECT_TRUE(hand.lastKeepSpells);
    // The stored amount and the shown one both fall from 2 to 1, so the label has not drifted from
    // the collection.
    EXPECT_EQ(spells->owned.front().second, 1);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(Enabled("Chili"));
    Tap("Chili");
    EXPECT_EQ(Shown("Chili"), "0");
    EXPECT_FALSE(Enabled("Chili"));
    EXPECT_EQ(hand.cards.size(), 2u);
    EXPECT_EQ(activations, 2);
}

TEST_F(SpellPanelTest, AHandFullOfSpellsDisablesEveryButtonAndDiscardingOneEnablesThem) {
    // Blizzard starts at zero and would stay disabled for that reason alone; with 3 of them the
    // state of the hand is what decides for both buttons.
    spells->owned.back().second = 3;
    hand.cards = {MakeCard("Chili"), MakeCard("MagicDuck"), MakeCard("DarEzid")};
    MakePresenter();
    presenter->SetEnabled(true);
    EXPECT_TRUE(Enabled("Chili"));  // a bird card leaves room
    hand.cards.back() = MakeCard("PigInflater");
    // The card was replaced directly in the vector, so no event told the presenter. Enabling the
    // panel again makes it look at the hand anew.
    presenter->SetEnabled(true);
    EXPECT_FALSE(Enabled("Chili"));
    EXPECT_FALSE(Enabled("Blizzard"));
    // No SetEnabled follows here: the discard event by itself has to refresh the buttons.
    hand.Discard(0);
    EXPECT_TRUE(Enabled("Chili"));
    EXPECT_TRUE(Enabled("Blizzard"));
}

TEST_F(SpellPanelTest, ATapWhileThePanelIsDisabledDoesNothing) {
    MakePresenter();
    presenter->SetEnabled(false);
    EXPECT_FALSE(Enabled("Chili"));
    // Calls the presenter directly, past the disabled button, to show that the presenter refuses
    // too and does not rely on the button to block the tap.
    presenter->ActivateSpell("Chili");
    EXPECT_TRUE(hand.cards.empty());
    EXPECT_EQ(Shown("Chili"), "2");
    EXPECT_EQ(activations, 0);
    presenter->SetEnabled(true);
    EXPECT_TRUE(Enabled("Chili"));
}

TEST_F(SpellPanelTest, ASpellWithoutACardTemplateChangesNothingAndLogsAnError) {
    ::TestSupport::ExpectLoggedErrors expected("Chili");
    // The provider returns null for this spell, and the unchanged amounts below show that nothing
    // is removed from the collection when there is no card to give.
    cards->withoutTemplate = {"Chili"};
    MakePresenter();
    Tap("Chili");
    EXPECT_EQ(Shown("Chili"), "2");
    EXPECT_TRUE(hand.cards.empty());
    EXPECT_EQ(spells->owned.front().second, 2);
    EXPECT_EQ(activations, 0);
    // The layer must accept input again after the early exit, or the panel would stay blocked.
    EXPECT_TRUE(coordinator->IsInteractionAllowed(layer.get()));
    EXPECT_EQ(expected.Count(), 1u);
}

TEST_F(SpellPanelTest, AFailingTapReleasesThePanelsLayerAndGivesNoCard) {
    ::TestSupport::ExpectLoggedErrors expected;
    spells->failRemoval = true;
    MakePresenter();
    Tap("Chili");
    // Gives the failure a frame to surface and be logged before the checks.
    loop.Step(0.02);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(layer.get()));
    EXPECT_GE(expected.Count(), 1u);
    // An empty hand after a failed removal means the card is not handed out ahead of the payment
    // for it.
    EXPECT_TRUE(hand.cards.empty());
    EXPECT_EQ(Shown("Chili"), "2");
    EXPECT_EQ(activations, 0);
}

}  // namespace
}  // namespace Brask::Tezra::Gameplay::UI::Testing
