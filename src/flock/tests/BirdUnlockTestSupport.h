/*
 * Lets a test open a fully wired popup with one call and read the outcome from the public fields
 * of the fakes. Services hands the fakes and a few callbacks to the popup, and the callbacks read
 * the fixture's members when they are called, so settings changed later still count. UnlockGame
 * and the sequence share one OwnedCards, so a card granted by the first is seen as owned by the
 * second. SetCards has to come before Open, and frames have to run before anything timed takes
 * place.
 */
#pragma once
// The bird unlock popup built in code for the flock's tests, over a recording run deck side, an
// input switch that counts its contexts and the player's cards in memory.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/TransformTweens.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "flock/birds/GUIBirdCage.h"
#include "flock/tests/CardVisualFakes.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/flock/config/GuestBirdConfiguration.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/InputActivation.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Flock::Testing {

// Offer templates held in memory, each active at most once.
class FakeUnlockOfferController final : public IUnlockOfferController {
public:
    struct Template {
        std::string Id;
        OfferConditions Conditions;
    };

    explicit FakeUnlockOfferController(std::vector<Template> templates = {}) : m_templates(std::move(templates)) {}

    // Active offers are searched before the templates, so asking again for a running offer returns
    // its id without a second entry. Otherwise the first matching template becomes active, and
    // nullopt means that nothing matched. The predicate also has to cope with conditions that are
    // nullopt, as in the fixture's "plain" template.
    std::optional<std::string> GetOffer(std::function<bool(const OfferConditions&)> predicate) override {
        for (const Template& active : m_active) {
            if (predicate(active.Conditions)) return active.Id;
        }
        for (const Template& offer : m_templates) {
            if (!predicate(offer.Conditions)) continue;
            // Offers are appended in the order in which they start, and the tests rely on that
            // when they read ActiveOffers by index.
            m_active.push_back(offer);
            return offer.Id;
        }
        return std::nullopt;
    }

    const std::vector<Template>& ActiveOffers() const noexcept { return m_active; }

private:
    std::vector<Template> m_templates;
    std::vector<Template> m_active;
};

// Sets only the identifier and the guest flag on the template. Each call makes a new card, so an
// offered card and the owned card of the same bird are different objects and match by id alone.
inline std::shared_ptr<Cards::Card> MakeBirdCard(const std::string& id, bool guest = false) {
    auto cardTemplate = std::make_shared<Cards::CardTemplate>();
    cardTemplate->Identifier = id;
    cardTemplate->IsGuest = guest;
    return std::make_shared<Cards::Card>(cardTemplate, 50, 0, std::make_shared<const CardsConfiguration>());
}

class OwnedCards final : public Cards::IGameCardRepository {
public:
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override {
        std::vector<std::shared_ptr<Cards::Card>> all;
        // The map yields the cards sorted by id, not in the order they were added, and the
        // requested type makes no difference.
        for (const auto& [id, card] : cards) all.push_back(card);
        return all;
    }
    std::shared_ptr<Cards::Card> GetCard(const std::string& id) override {
        auto found = cards.find(id);
        // Null means that the player does not own the bird.
        return found != cards.end() ? found->second : nullptr;
    }
    void Add(const std::string& id) { cards[id] = MakeBirdCard(id); }
    std::map<std::string, std::shared_ptr<Cards::Card>> cards;
};

class UnlockGame final : public IBirdUnlockGame {
public:
    explicit UnlockGame(std::shared_ptr<OwnedCards> owned) : owned(std::move(owned)) {}

    // Returns the cards in the order SetCards gave them, whatever ids and flag are passed, so a
    // card's index in a test is also its index in the popup.
    std::vector<std::shared_ptr<Cards::Card>> GetCardsInUnlockOrder(const std::vector<std::string>&,
                                                                    Cards::CardTypes types, bool) override {
        askedTypes = types;
        return cards;
    }
    void Unlock(const std::string& birdId, BirdUnlockSource) override {
        // The id is noted before the key is checked: unlocked tells that a bird was asked for, and
        // owned tells whether it was granted. With one key the first call adds its card and leaves
        // 0 keys, and a second call adds nothing.
        unlocked.push_back(birdId);
        if (keys > 0) {
            --keys;
            owned->Add(birdId);
        }
    }
    void AddRecommendations(const std::vector<std::shared_ptr<ICardButton>>&,
                            const std::vector<std::string>& ids) override {
        // Each call replaces the list, so a test sees the latest recommendations only.
        recommended = ids;
    }
    void OpenDeckAfterTutorial(const std::string& birdId) override { deckAfterTutorial.push_back(birdId); }
    // The context's empty-background flag marks it as made here.
    std::unique_ptr<CardVisualContext> CreateContext(const std::shared_ptr<Cards::Card>& card) override {
        contexts.push_back(card->CardTemplateIdentifier());
        auto context = std::make_unique<CardVisualContext>();
        context->ShowEmptyBackground = true;
        return context;
    }
    void PlayBirdTutorial(const std::string& birdId, BirdTutorialExit exit) override {
        // The hook runs before the record is made, so one that throws leaves tutorials without an
        // entry.
        if (onTutorial) onTutorial();
        tutorials.emplace_back(birdId, exit);
    }
    void ShowInfoButtonIfLocked(CardButton&) override {}
    void PlayLockedBirdAnimation(CardButton& button) override { lockedAnimations.push_back(button.Id()); }
    void SetHighlighted(CardButton& button, bool highlighted) override { highlight[button.Id()] = highlighted; }
    void ShowUnlocked(CardButton& button, int32_t, int32_t) override {
        // A hook that throws here stops the step before freed and freedAt are written.
        if (onFreed) onFreed();
        freed.push_back(button.Id());
        freedAt = Engine::Time::ScaledTime();
    }
    // Makes a real cage under the given parent with the render queue the sequence asked for, so
    // tests can check that value through newCage.
    GUIBirdCage* CreateCage(CardButton&, Engine::Transform* parent, int32_t renderQueue, bool) override {
        Engine::GameObject* object = Engine::GameObject::Create("NewCage");
        object->Transform()->SetParent(parent, false);
        auto* cage = object->AddComponent<GUIBirdCage>();
        cage->m_configuration.birdData.push_back(BirdCageData{"", nullptr, {}});
        cage->Init(renderQueue, "", false);
        newCage = cage;
        return cage;
    }

    std::shared_ptr<OwnedCards> owned;
    std::vector<std::shared_ptr<Cards::Card>> cards;
    // Each grant uses up one key, so a test that unlocks more than once has to set this again.
    int keys = 1;
    Cards::CardTypes askedTypes = Cards::CardTypes::None;
    std::vector<std::string> unlocked;
    std::vector<std::string> recommended;
    std::vector<std::string> deckAfterTutorial;
    std::vector<std::string> contexts;
    std::vector<std::pair<std::string, BirdTutorialExit>> tutorials;
    std::vector<std::string> lockedAnimations;
    std::map<std::string, bool> highlight;
    std::vector<std::string> freed;
    // Stays at -1 until a bird has been freed.
    float freedAt = -1.0f;
    std::function<void()> onFreed;
    std::function<void()> onTutorial;
    // Reads as null once the cage is destroyed, which is how a test sees that an opening cage was
    // taken away.
    Engine::Ref<GUIBirdCage> newCage;
};

// Input off while any context lives.
class InputSwitch final : public UI::IUIInteractionProvider,
                          public UI::IInputActivationContextHandler,
                          public std::enable_shared_from_this<InputSwitch> {
public:
    explicit InputSwitch(std::shared_ptr<UI::IBackButtonEventManager> backKeys) : backKeys(std::move(backKeys)) {}
    // Counts one more living context. The context keeps the switch alive through shared_from_this,
    // so the switch has to be owned by a shared_ptr, as it is in the fixture.
    std::unique_ptr<UI::InputActivationContext> DisableUserInput() override {
        ++off;
        return std::make_unique<UI::InputActivationContext>(shared_from_this(), backKeys);
    }
    // The count is not touched here: disposing the context leads to ContextDisposed, which lowers
    // it. Lowering it here too would count one context twice.
    void RestoreUserInput(UI::InputActivationContext& context) override { context.Dispose(); }
    bool IsGUIInteractionOn() const override { return off == 0; }
    void ContextDisposed() override { --off; }

    std::shared_ptr<UI::IBackButtonEventManager> backKeys;
    // Number of living contexts. With two of them, input comes back only after both are disposed.
    int off = 0;
};

class BirdUnlockTest : public EngineTests::EngineTest {
protected:
    // The members are initialised before this body runs, so visuals and coordinator already exist
    // when they are registered.
    BirdUnlockTest() {
        ::ServiceLocator<ICardButtonVisualFactory>::SetService(visuals);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        StartScreen::OutInput::ResetForTests();
    }
    // The locators are static and would otherwise hand this test's fakes to the next one.
    ~BirdUnlockTest() override {
        ::ServiceLocator<ICardButtonVisualFactory>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        StartScreen::OutInput::ResetForTests();
    }

    // The callbacks capture the fixture, so it has to outlive each popup that was given these
    // services.
    BirdUnlockPopupServices Services() {
        BirdUnlockPopupServices services;
        services.Sequence.Game = game;
        services.Sequence.Offers = offers;
        services.Sequence.Input = input;
        // Notes the timeout and the minimum, then passes them to tapWait if the test has set it.
        // Without it the wait is over at once with false, as if no tap had come.
        services.Sequence.WaitForTap = [this](float timeout, float minimum, Runtime::CancellationToken token) {
            waits.emplace_back(timeout, minimum);
            return tapWait ? tapWait(timeout, minimum, std::move(token)) : Runtime::FromResult(false);
        };
        services.Sequence.Advisor = []() -> UI::GUIAdvisorCharacter* { return nullptr; };
        services.Sequence.PlayerCards = owned;
        services.Sequence.BonusScoreMultiplier = [](const std::shared_ptr<Cards::Card>&) { return 0; };
        services.Sequence.SavedCardCount = [this]() { return savedCards; };
        services.Sequence.Localization = localization;
        // Returns a fresh copy on each call, so a change to unlockConfiguration is seen from the
        // next call on.
        services.UnlockConfiguration = [this]() { return unlockConfiguration; };
        services.GuestBirds = [this]() { return guestBirds; };
        services.Tweaks = tweaks;
        services.Events = bus;
        services.CreateButton = [](Engine::Transform* parent) {
            Engine::GameObject* object = Engine::GameObject::Create("CardButton");
            object->Transform()->SetParent(parent, false);
            auto* button = object->AddComponent<CardButton>();
            // Nothing else sets these two fields, so it is done here; one object serves both as
            // the button and as the parent of the card visual.
            button->m_button = object->AddComponent<UI::GUI::AnimatedButton>();
            button->m_cardParent = object;
            return button;
        };
        return services;
    }

    // Replaces the offered cards but only adds to the owned ones. Cards owned from an earlier call
    // or unlock stay, so a test that repeats an unlock clears owned->cards itself.
    void SetCards(const std::vector<std::string>& ids, const std::vector<std::string>& ownedIds = {}) {
        game->cards.clear();
        for (const auto& id : ids) game->cards.push_back(MakeBirdCard(id, id == "LyssaBird"));
        for (const auto& id : ownedIds) owned->Add(id);
    }

    // Builds the objects, sets the services, then calls Init and Show in that order. The popup
    // comes back with its intro still to run, and sequence points to the component of the popup
    // opened last.
    GUIBirdUnlockPopup* Open(BirdUnlockPopupInitContext values = {}) {
        auto* popup = MakeWith<GUIBirdUnlockPopup>("GUIBirdUnlockPopup");
        popup->GameObject()->AddComponent<GUIBirdSelectLayout>();
        sequence = popup->GameObject()->AddComponent<BirdUnlockSequence>();
        Engine::GameObject* intro = Make("Intro");
        intro->Transform()->SetParent(popup->Transform(), false);
        popup->m_introPositionTween = intro->AddComponent<Engine::PositionTween>();
        popup->m_introPositionTween->SetDuration(0.2f);
        Engine::GameObject* flock = Make("Flock");
        // The flock hangs under the intro object and the slots under the flock, so the intro's
        // position tween moves all the cards together and leaves their local positions alone.
        flock->Transform()->SetParent(intro->Transform(), false);
        popup->m_flock = flock;
        // Twelve slots are more than the nine cards of the largest test, which leaves unused slots
        // to check. Slot and parent are added in the same pass, so the same index in both lists
        // belongs to the same card.
        for (int i = 0; i < 12; ++i) {
            Engine::GameObject* slot = Make("Slot");
            slot->Transform()->SetParent(flock->Transform(), false);
            popup->m_cardSlots.emplace_back(slot->AddComponent<Engine::ScaleTween>());
            Engine::GameObject* parent = Make("CardParent");
            parent->Transform()->SetParent(slot->Transform(), false);
            popup->m_cardParents.emplace_back(parent->Transform());
        }
        popup->m_cageParent = Make("Cages");
        popup->m_coreBirdKeyIcon = Make("CoreKey");
        popup->m_guestBirdKeyIcon = Make("GuestKey");
        popup->m_prioritizedGuestBirdKeyIcon = Make("PrioritizedKey");
        popup->SetServices(Services());
        popup->Init(std::make_shared<GUIBirdUnlockPopup::InitContext>(std::move(values)), *stack);
        popup->Show();
        return popup;
    }

    void Frames(int count) { loop.RunFrames(count, kFrame); }
    // Frames until `done` holds or `seconds` of game time have passed.
    void RunUntil(const std::function<bool()>& done, float seconds) {
        // The condition is checked before each frame, so none runs if it already holds. Running
        // out of time is not reported, so the caller has to check the condition again.
        const float end = Engine::Time::ScaledTime() + seconds;
        while (!done() && Engine::Time::ScaledTime() < end) Frames(1);
    }

    std::shared_ptr<Visuals> visuals = std::make_shared<Visuals>();
    // Members are initialised in the order they are declared: stack takes coordinator, game takes
    // owned and input takes stack, so each has to stay above its user.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<OwnedCards> owned = std::make_shared<OwnedCards>();
    std::shared_ptr<UnlockGame> game = std::make_shared<UnlockGame>(owned);
    std::shared_ptr<FakeUnlockOfferController> offers = std::make_shared<FakeUnlockOfferController>(
        std::vector<FakeUnlockOfferController::Template>{{"wrenna", std::vector{OfferCondition::UnlockedWrenna}},
                                                         {"plain", std::nullopt},
                                                         {"dunmor", std::vector{OfferCondition::UnlockedDunmor}}});
    std::shared_ptr<InputSwitch> input = std::make_shared<InputSwitch>(stack);
    std::function<Runtime::Task<bool>(float, float, Runtime::CancellationToken)> tapWait;
    std::vector<std::pair<float, float>> waits;
    int32_t savedCards = 5;
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    BirdUnlockConfiguration unlockConfiguration;
    GuestBirdConfiguration guestBirds;
    std::shared_ptr<Configuration::TweakDataConfiguration> tweaks =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<TestBus> bus = std::make_shared<TestBus>();
    Engine::Ref<BirdUnlockSequence> sequence;
};

}  // namespace Brask::Tezra::Flock::Testing
