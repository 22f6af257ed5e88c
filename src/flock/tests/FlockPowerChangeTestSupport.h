#pragma once
// The flock power change animation's test bench: a row template of eight slots with its change labels
// and counter, an animator over it, and stand-ins for the deck, the calculator, the fever and the run
// deck's cards.

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "flock/cards/CardButton.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/ports/events/BirdFever.h"
#include "flock/ports/game/FlockPowerChangeCards.h"
#include "flock/power/FlockPowerChange.h"
#include "flock/tests/CardVisualFakes.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/shell/ShellEvents.h"

namespace Brask::Tezra::BuildYourDeck::Testing {

class FixedDeck final : public IReadOnlyDeckRepository {
public:
    // Builds the deck from `ids` on each call, so a test can change the list between two loads.
    Deck Load() override {
        Deck deck;
        for (const std::string& id : ids) deck.Cards.push_back({id, CardType::Bird});
        return deck;
    }
    std::vector<std::string> ids;
};

// Every bird has `power` unless listed.
class Powers final : public Flock::ITotalFlockPowerCalculator {
public:
    // Only the overload for a single bird gives real numbers; code that read a deck total here
    // would get 0.
    int32_t Calculate() override { return 0; }
    int32_t Calculate(const std::vector<std::string>&) override { return 0; }
    int32_t Calculate(const std::string& birdId) override {
        auto found = byBird.find(birdId);
        return found != byBird.end() ? found->second : power;
    }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
    int32_t power = 10;
    std::map<std::string, int32_t> byBird;
};

// Whether the event runs follows from the set: adding a bird starts it and emptying the set ends
// it, so the two cannot disagree.
class Fever final : public Events::IBirdFeverMultipliers {
public:
    bool IsEventActive() override { return !birds.empty(); }
    bool IsValidFeverEventIdentifier(const std::string& birdId) override { return birds.contains(birdId); }
    // Answers even when no event is running, so a caller that skips the check gets 2 here and no
    // exception.
    int32_t GetBirdMultiplier() override { return multiplier; }
    std::set<std::string> birds;
    int32_t multiplier = 2;
};

// Inside this namespace the class name hides the Cards namespace, which is why the card types
// below are spelled Tezra::Cards.
class Cards final : public Flock::IFlockPowerChangeCards {
public:
    bool HasCard(const std::string& birdId) override { return owned.contains(birdId); }
    // Makes a new card for any id, owned or not, so a caller that must show owned birds only has
    // to ask HasCard itself.
    std::shared_ptr<Tezra::Cards::Card> CreateDisplayCard(const std::string& birdId) override {
        auto cardTemplate = std::make_shared<Tezra::Cards::CardTemplate>();
        cardTemplate->Identifier = birdId;
        return std::make_shared<Tezra::Cards::Card>(cardTemplate, 50, 0,
                                                    std::make_shared<const Flock::CardsConfiguration>());
    }
    std::vector<std::string> AchievableBirdIds() override { return achievable; }
    std::unique_ptr<Flock::CardVisualContext> CreateContext(const std::shared_ptr<Tezra::Cards::Card>&) override {
        auto context = std::make_unique<Flock::CardVisualContext>();
        // The same value for every card, which lets a test recognise that a multiplier came from
        // this context.
        context->BonusScoreMultiplier = 7;
        return context;
    }
    // A label 50 units above the card, made on first use.
    Engine::Widgets::Label* LevelNumberLabel(const Flock::CardButton& button) override {
        Engine::GameObject* object = button.GameObject();
        // Reuses a label already under the button, so repeated calls do not pile up copies.
        if (auto* label = object->GetComponentInChildren<Engine::Widgets::Label>(true)) return label;
        Engine::GameObject* labelObject = Engine::GameObject::Create("LevelNumber");
        labelObject->Transform()->SetParent(object->Transform(), false);
        // Set after the parent, so the 50 units are measured from the button's object and move
        // with it.
        labelObject->Transform()->SetLocalPosition({0.0f, 50.0f, 0.0f});
        return labelObject->AddComponent<Engine::Widgets::Label>();
    }
    // Records the ids in call order, repeats included, so a test can check both which icons were
    // refreshed and how often.
    void UpdatePowerIcon(const Flock::CardButton&, const std::string& birdId) override { icons.push_back(birdId); }
    // Gives a text that is easy to compare: -5 becomes "change -5", and a change of 12 from a pet
    // bird becomes "change 12 pet".
    std::string ChangeDescription(int32_t change, bool fromPetBird) override {
        return "change " + std::to_string(change) + (fromPetBird ? " pet" : "");
    }

    std::set<std::string> owned;
    std::vector<std::string> achievable;
    std::vector<std::string> icons;
};

class FlockPowerChangeBench : public EngineTests::EngineTest {
protected:
    static constexpr int32_t kSlots = 8;

    FlockPowerChangeBench() {
        ::ServiceLocator<Flock::ICardButtonVisualFactory>::SetService(visuals);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        events->RegisterHandler<FlockPowerChangeAudioEventArgs>(
            [this](const FlockPowerChangeAudioEventArgs& e) { audio.push_back(e.EventName); });
        events->RegisterHandler<StartScreen::StartScreenCardAudioEventArgs>(
            [this](const StartScreen::StartScreenCardAudioEventArgs& e) { cardSounds.push_back(e.Card); });
        BuildRowTemplate();
    }
    // The locator is global, so without this the next test would find the services of a bench that
    // is gone.
    ~FlockPowerChangeBench() override {
        ::ServiceLocator<Flock::ICardButtonVisualFactory>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    // Slot i sits in holder i at x = 100 i; the change labels and the counter are switched off.
    void BuildRowTemplate() {
        rowTemplate = Make("FlockRow");
        auto* row = rowTemplate->AddComponent<GUIFlockpowerChangeFlock>();
        row->m_flockInTween = rowTemplate->AddComponent<Engine::PlayTween>();
        // The change labels have a parent of their own, apart from the holders. They are added in
        // slot order, so child i belongs to slot i.
        Engine::GameObject* labels = Make("ChangeLabels");
        labels->Transform()->SetParent(rowTemplate->Transform(), false);
        row->m_changeLabelParent = labels->Transform();
        for (int32_t i = 0; i < kSlots; ++i) {
            Engine::GameObject* holder = Make("Holder" + std::to_string(i));
            holder->Transform()->SetParent(rowTemplate->Transform(), false);
            // The place in the row is set on the holder, not the slot: slot 3 gets its x of 300
            // from its parent.
            holder->Transform()->SetLocalPosition({100.0f * static_cast<float>(i), 0.0f, 0.0f});
            Engine::GameObject* slot = Make("Slot" + std::to_string(i));
            slot->Transform()->SetParent(holder->Transform(), false);
            row->m_birdCardTransforms.emplace_back(slot->Transform());
            Engine::GameObject* label = Make("ChangeLabel" + std::to_string(i));
            label->Transform()->SetParent(labels->Transform(), false);
            label->AddComponent<Engine::Widgets::Label>();
            // Switches off the single label, not the shared parent, so labels can be shown one by
            // one.
            label->SetActive(false);
        }
        Engine::GameObject* remaining = Make("Remaining");
        remaining->Transform()->SetParent(rowTemplate->Transform(), false);
        Engine::GameObject* counter = Make("Counter");
        counter->Transform()->SetParent(remaining->Transform(), false);
        counter->Transform()->SetLocalPosition({1000.0f, 0.0f, 0.0f});
        // The row gets both the parent, with which the whole counter can be switched, and the
        // label inside it. At x = 1000 the counter lies beyond the last holder at 700.
        row->m_remainingCardsParent = remaining;
        row->m_remainingCardsLabel = counter->AddComponent<Engine::Widgets::Label>();
        Engine::GameObject* description = Make("Description");
        description->Transform()->SetParent(rowTemplate->Transform(), false);
        row->m_ChangeDescriptionLabel = description->AddComponent<Engine::Widgets::Label>();
        // The template serves as the source for copies, so it is switched off once complete and
        // does not stand in the scene as a row of its own.
        rowTemplate->SetActive(false);
    }

    FlockpowerChangeServices MakeServices() {
        FlockpowerChangeServices services;
        services.Cards = cards;
        services.Deck = deck;
        services.Calculator = powers;
        services.Fever = fever;
        services.Events = events;
        // Captures nothing, so it does not depend on the bench's lifetime. One object serves as
        // card button, animated button and card parent at once, so moving or hiding it affects all
        // three.
        services.CreateButton = [](Engine::Transform* parent) {
            Engine::GameObject* object = Engine::GameObject::Create("CardButton");
            object->Transform()->SetParent(parent, false);
            auto* button = object->AddComponent<Flock::CardButton>();
            button->m_button = object->AddComponent<UI::GUI::AnimatedButton>();
            button->m_cardParent = object;
            return button;
        };
        return services;
    }

    // Sets up an animator of type T over the row template with the bench's services.
    template <class T>
    T* MakeAnimator() {
        auto* animator = MakeWith<T>("Animator");
        animator->m_flockPrefab = rowTemplate;
        // A second call replaces both crack objects, after which these members refer to those of
        // the newest animator.
        cracks = Make("Cracks");
        cracks->SetActive(false);
        bigCracks = Make("BigCracks");
        bigCracks->SetActive(false);
        animator->m_cracksParticle = cracks;
        animator->m_cracksParticleBig = bigCracks;
        // Comes last so that the template and the crack objects are already in place if T uses
        // them while taking its services.
        animator->SetServices(MakeServices());
        return animator;
    }

    // The deck `deckIds` (all owned) and `others` owned birds outside it, in the achievable order.
    void Own(const std::vector<std::string>& deckIds, const std::vector<std::string>& others) {
        // The deck and the achievable list are replaced, but `owned` is only added to, so birds
        // from an earlier call stay owned. Own({A, B}, {C}) gives the deck A, B and the achievable
        // order A, B, C.
        deck->ids = deckIds;
        cards->achievable = deckIds;
        for (const std::string& id : deckIds) cards->owned.insert(id);
        for (const std::string& id : others) {
            cards->owned.insert(id);
            cards->achievable.push_back(id);
        }
    }

    // Copies of the object named `name` made under `parent`.
    static int32_t CountNamed(Engine::Transform* parent, const std::string& name) {
        int32_t count = 0;
        for (int32_t i = 0; i < parent->ChildCount(); ++i) {
            // Compares the whole name and looks at direct children only. For "Cracks" it counts
            // "Cracks(Clone)" but neither the original nor "BigCracks(Clone)".
            if (parent->GetChild(i)->GameObject()->Name() == name + "(Clone)") ++count;
        }
        return count;
    }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<Flock::Testing::Visuals> visuals = std::make_shared<Flock::Testing::Visuals>();
    std::shared_ptr<Cards> cards = std::make_shared<Cards>();
    std::shared_ptr<FixedDeck> deck = std::make_shared<FixedDeck>();
    std::shared_ptr<Powers> powers = std::make_shared<Powers>();
    std::shared_ptr<Fever> fever = std::make_shared<Fever>();
    std::shared_ptr<Flock::Testing::TestBus> events = std::make_shared<Flock::Testing::TestBus>();
    // Filled by the constructor's handlers in order of arrival, repeats included.
    std::vector<std::string> audio;
    std::vector<int32_t> cardSounds;
    // Plain pointers that the bench does not delete. The template is set in the constructor, while
    // the two crack objects stay null until MakeAnimator is called.
    Engine::GameObject* rowTemplate = nullptr;
    Engine::GameObject* cracks = nullptr;
    Engine::GameObject* bigCracks = nullptr;
};

}  // namespace Brask::Tezra::BuildYourDeck::Testing
