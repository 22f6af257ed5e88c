// The flock's shipped UI templates, built from assets/ and driven along their main paths.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "flock/ports/competitive/PickYourFlockEvents.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Grid.h"
#include "flock/birds/BirdVisuals.h"
#include "flock/birds/GUIBirdCage.h"
#include "flock/birds/GuestBirdCards.h"
#include "flock/cards/CardButton.h"
#include "flock/cards/CardTutorialArt.h"
#include "flock/deck/FlockPickerPopup.h"
#include "flock/tests/CardVisualFakes.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Flock {
namespace {

// The identifier is the one template field set, so the tests tell cards apart by id alone. Each
// call makes a new card: the owned DarEzid and the achievable DarEzid are different objects, and
// the picker still has to match them.
std::shared_ptr<Cards::Card> FlockTemplateTestsMakeCard(const std::string& id) {
    auto cardTemplate = std::make_shared<Cards::CardTemplate>();
    cardTemplate->Identifier = id;
    return std::make_shared<Cards::Card>(cardTemplate, 50, 0, std::make_shared<const CardsConfiguration>());
}

class FlockTemplateTestsOwned final : public Cards::IGameCardRepository {
public:
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override { return cards; }
    std::shared_ptr<Cards::Card> GetCard(const std::string&) override { return nullptr; }
    std::vector<std::shared_ptr<Cards::Card>> cards;
};

// Keeps the rules out of the way: OverrideRuleBreaking returns the card it was given, the
// descriptions do nothing and the bonus is 0. What a pick reports is then decided by the taps
// alone.
class FlockTemplateTestsPickerCards final : public IFlockPickerCards {
public:
    std::vector<std::shared_ptr<Cards::Card>> GetAllAchievableBirdCards() override { return all; }
    std::shared_ptr<Cards::Card> OverrideRuleBreaking(std::shared_ptr<Cards::Card> card) override { return card; }
    void ShowRuleBreakingDescription(std::shared_ptr<Cards::Card>) override {}
    void ShowUnlockInformation(const std::string&) override {}
    int32_t TotalBonusScoreMultiplier(const std::shared_ptr<Cards::Card>&) override { return 0; }
    std::unique_ptr<CardVisualContext> CreateContext(const std::shared_ptr<Cards::Card>&) override {
        return std::make_unique<CardVisualContext>();
    }
    std::vector<std::shared_ptr<Cards::Card>> all;
};

class FlockTemplateTest : public EngineTests::EngineTest {
protected:
    FlockTemplateTest() {
        // The asset root is set and the component types are registered before a test calls
        // UI::Create, which builds from the templates under that root. The two services go into
        // process-wide locators, where the code under test finds them without being handed them.
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        UI::UI::Initialize();
        UI::RegisterUISceneComponents();
        Birds::RegisterBirdVisualSceneComponents();
        RegisterBirdCageSceneComponents();
        RegisterCardButtonSceneComponents();
        RegisterGuestBirdCardSceneComponents();
        RegisterCardTutorialSceneComponents();
        RegisterFlockPickerSceneComponents();
        ::ServiceLocator<ICardButtonVisualFactory>::SetService(visuals);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    }
    // The locators, the asset root and the UI state outlive the fixture, so each is reset here.
    // Left in place, the visuals and the coordinator would be kept alive and found by the next
    // test.
    ~FlockTemplateTest() override {
        ::ServiceLocator<ICardButtonVisualFactory>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(kFrame);
    }

    std::shared_ptr<Testing::Visuals> visuals = std::make_shared<Testing::Visuals>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // Built from coordinator, so it must stay declared below it. The callback has no parent
    // transform to offer and returns null.
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
};

// The picker as the game opens it: its template and the card buttons' own, a pick through the
// cards and the ready button, then the caller closes it.
TEST_F(FlockTemplateTest, TheShippedFlockPickerOpensTakesAPickReportsItAndCloses) {
    auto owned = std::make_shared<FlockTemplateTestsOwned>();
    auto cards = std::make_shared<FlockTemplateTestsPickerCards>();
    auto localization = std::make_shared<UI::Tests::TableLocalization>();
    // The counter text comes from this pattern, picked over needed: "0/2" before a tap and "2/2"
    // after two.
    localization->texts["Pick-Your-Flock-Select"] = "{0}/{1}";
    for (const char* id : {"DarEzid", "VudariZizu", "ZoruDevu", "PinkBird", "GreenBird"})
        cards->all.push_back(FlockTemplateTestsMakeCard(id));
    // PinkBird and GreenBird can be achieved but are not owned, which locks them: hence the two
    // cages and the lock on card 3. The owned list is in another order than all, and
    // AvailableFlock must still follow all.
    owned->cards = {FlockTemplateTestsMakeCard("DarEzid"), FlockTemplateTestsMakeCard("ZoruDevu"),
                    FlockTemplateTestsMakeCard("VudariZizu")};
    auto bus = std::make_shared<Testing::TestBus>();
    std::vector<Competitive::FlockPickedEventArgs> picks;
    std::vector<std::string> shown;
    bus->RegisterHandler<Competitive::FlockPickedEventArgs>(
        [&picks](const Competitive::FlockPickedEventArgs& args) { picks.push_back(args); });
    // Collected to show when the event comes: the list is still empty while the popup is open and
    // is filled by its closing.
    bus->RegisterHandler<UI::PopupShownEvent>([&shown](const UI::PopupShownEvent& args) {
        shown.push_back(args.AnalyticsPopupId + " " + args.AnalyticsEntryPoint);
    });

    auto* popup = UI::UI::Create<GUIFlockPickerPopup>();
    ASSERT_NE(popup, nullptr);
    Engine::Ref<GUIFlockPickerPopup> kept = popup;
    FlockPickerServices services;
    services.PlayerCards = owned;
    services.Cards = cards;
    services.Localization = localization;
    services.Advise = [](std::string, float, std::string) {};
    popup->SetServices(services);
    IGUIFlockPickerPopup::InitContext values;
    values.AmountOfBirdsToPick = 2;
    values.EventRunType = Run::EventRunType::NewArena;
    // The handler gets the same run type as the popup; NewArena comes out as "Arena" both in the
    // pick event and in the popup's entry point.
    values.AnalyticsHandler = std::make_shared<Competitive::PickYourFlockAnalyticsHandler>(bus, values.EventRunType);
    // As the popup stack opens it.
    popup->SetUICoordinator(coordinator);
    popup->Init(std::make_shared<GUIFlockPickerPopup::InitContext>(values), *stack);
    popup->Show();
    Frames(30);
    ASSERT_TRUE(kept->IsOpen());

    GUIFlockPickerFlock* flock = kept->m_flock.Get();
    ASSERT_NE(flock, nullptr);
    // Five cards at three to a row make rows of three and two, so index 3, PinkBird, is the first
    // card of the second row.
    ASSERT_EQ(flock->m_cardRows.size(), 2u);
    EXPECT_EQ(flock->MaxCardsPerRow(), 3);
    const auto& selectables = flock->SelectableBirdCards();
    ASSERT_EQ(selectables.size(), 5u);
    EXPECT_EQ(selectables[3]->Transform()->Parent(), flock->m_cardRows[1]->Transform());
    EXPECT_TRUE(selectables[3]->IsLocked());
    ASSERT_EQ(flock->Cages().size(), 2u);
    EXPECT_EQ(flock->Cages()[0]->RenderQueue(), 3057);
    for (const auto& selectable : selectables) {
        CardButton* button = selectable->GetCardButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Transform()->Parent(), selectable->CardButtonContainer()->Transform())
            << "the card button's own template, in the container";
        ASSERT_NE(button->Button(), nullptr);
    }
    // A copied card must point at its own container; if the reference still led to the template's,
    // the cards' buttons would pile up there.
    EXPECT_FALSE(selectables[0]->CardButtonContainer() == flock->m_selectableCardTemplate->CardButtonContainer());
    EXPECT_EQ(kept->m_readyButtonSubtitle->Text(), "0/2");
    EXPECT_FALSE(kept->m_readyButton->IsEnabled());

    int reported = 0;
    std::vector<std::string> picked;
    Runtime::Connection done = kept->DoneSelectingBirds().Subscribe([&](PickedCards chosen) {
        ++reported;
        for (const auto& card : chosen) picked.push_back(card->CardTemplateIdentifier());
    });
    // The taps go against card order, ZoruDevu and then DarEzid, so a report in tap order would
    // differ from the expected one.
    selectables[2]->GetCardButton()->Button()->PerformClick();
    selectables[0]->GetCardButton()->Button()->PerformClick();
    Frames(2);
    EXPECT_EQ(kept->m_readyButtonSubtitle->Text(), "2/2");
    ASSERT_TRUE(kept->m_readyButton->IsEnabled());
    kept->m_readyButton->PerformClick();
    Frames(2);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(picked, (std::vector<std::string>{"DarEzid", "ZoruDevu"})) << "card order, not tap order";
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].PickedFlock, picked);
    EXPECT_EQ(picks[0].AvailableFlock,
              (std::vector<std::string>{"DarEzid", "VudariZizu", "ZoruDevu", "PinkBird", "GreenBird"}));
    EXPECT_EQ(picks[0].EventRunAnalyticsName, "Arena");
    EXPECT_TRUE(kept->IsOpen()) << "the caller closes it";
    EXPECT_TRUE(shown.empty());

    // The returned task ends after the closing tween, which moves on as frames are stepped, so the
    // loop runs before the task, the single exit and the shown event are checked.
    int exited = 0;
    kept->Exited.Add([&exited] { ++exited; });
    Runtime::Task<void> closing = kept->BackAfterTweenAsync();
    Frames(30);
    EXPECT_TRUE(closing.IsCompletedSuccessfully());
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"pick_your_flock Arena"}));
}

// The cage as the card factories make it: its shape for the bird, real-time animators and
// explosion, then a fast unlock that leaves the explosion under the cage's parent.
TEST_F(FlockTemplateTest, TheShippedCageTakesItsBirdsShapeAndBreaksOpenLeavingItsExplosion) {
    Engine::GameObject* card = Make("Card");
    auto* cage = UI::UI::Create<GUIBirdCage>(card->Transform());
    ASSERT_NE(cage, nullptr);
    Engine::Ref<GUIBirdCage> kept = cage;
    // A bird without a shape would log an error, which fails the test.
    cage->Init(40, "GreenBird", true);
    cage->SetCageTransformData(false);
    EXPECT_EQ(cage->RenderQueue(), 40);
    ASSERT_NE(cage->m_padLock.Get(), nullptr);
    EXPECT_EQ(cage->m_padLock->LocalPosition(), Engine::Vector3(0.0f, -42.0f, -6.0f));
    EXPECT_EQ(cage->Transform()->LocalPosition(), Engine::Vector3(0.0f, 0.0f, -4.0f));
    ASSERT_NE(cage->m_cageAnimator.Get(), nullptr);
    ASSERT_NE(cage->m_padlockAnimator.Get(), nullptr);
    EXPECT_NE(cage->m_cageAnimator.Get(), cage->m_padlockAnimator.Get());
    EXPECT_EQ(cage->m_cageAnimator->UpdateMode(), Engine::AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(cage->m_padlockAnimator->UpdateMode(), Engine::AnimatorUpdateMode::UnscaledTime);
    // Taken before the unlock, because the cage that leads to it is gone afterwards. A Ref also
    // shows whether the explosion itself survived.
    Engine::Ref<Engine::GameObject> explosion = cage->m_cageExplosionEffect.Get();
    ASSERT_NE(explosion.Get(), nullptr);
    EXPECT_FALSE(explosion->ActiveSelf());
    // The explosion is still switched off here, so the search has to take in inactive objects.
    for (auto* particles : explosion->GetComponentsInChildren<Engine::ParticleSystem>(true))
        EXPECT_TRUE(particles->UseUnscaledTime());

    // The fast unlock plays the cage's and the padlock's clips (a quarter of a second) first.
    Runtime::Task<void> unlocking = cage->PlayUnlockAnimationAsync(true);
    // Steps until the unlock ends, with 120 frames as a bound, so that a task that never completes
    // fails the next check and does not hang the test.
    for (int frame = 0; frame < 120 && !unlocking.IsCompleted(); ++frame) Frames(1);
    EXPECT_TRUE(unlocking.IsCompleted());
    // From here on cage points at a destroyed object, so the checks go through kept, explosion and
    // card.
    EXPECT_EQ(kept.Get(), nullptr) << "the cage is gone";
    ASSERT_NE(explosion.Get(), nullptr) << "its explosion outlives it";
    EXPECT_TRUE(explosion->ActiveSelf());
    EXPECT_EQ(explosion->Transform()->Parent(), card->Transform());
}

// The state is Locked for whichever bird is asked about, so PinkBird gets the cage whose render
// queue the test reads.
class LockedGuests final : public Saga::IGuestBirdSelection {
public:
    std::string GetSelectedGuestBird() const override { return "EmptyCard"; }
    Saga::GuestBirdSelectionCardState GetGuestBirdSelectionState(const std::string&) override {
        return Saga::GuestBirdSelectionCardState::Locked;
    }
    bool IsGuestBirdUnlocked(const std::string&) override { return false; }
};

class NewCards final : public Cards::ICardProvider {
public:
    std::shared_ptr<Cards::Card> CreateCard(const std::string& id, int32_t, int32_t) override {
        return FlockTemplateTestsMakeCard(id);
    }
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
};

// A locked guest bird on the shipped selection card: the card button's own template in the card
// container, pressable, the glow's panel under the card and the pulse on the card itself.
TEST_F(FlockTemplateTest, TheShippedGuestCardTakesTheCardButtonsTemplateAndPulsesTheCard) {
    auto* guest = UI::UI::Create<GuestBirdSelectionCard>();
    ASSERT_NE(guest, nullptr);
    // These references come out of the template, so a null here means that the template no longer
    // holds a part the card works with.
    ASSERT_NE(guest->m_cardContainer.Get(), nullptr);
    ASSERT_NE(guest->m_glowTweener.Get(), nullptr);
    ASSERT_NE(guest->m_glowPanel.Get(), nullptr);
    ASSERT_NE(guest->m_pulseTweener.Get(), nullptr);
    ASSERT_NE(guest->m_highlightTween.Get(), nullptr);
    GuestBirdCard::Services services;
    services.GuestBirds = std::make_shared<LockedGuests>();
    services.CardProvider = std::make_shared<NewCards>();
    services.BonusScoreMultiplier = [](const std::shared_ptr<Cards::Card>&) { return 0; };
    services.Events = std::make_shared<Testing::TestBus>();
    guest->SetServices(services);
    // The layer is pushed on the coordinator before Init hands it to the card, so it is already
    // known there when the button is clicked.
    auto layer = std::make_shared<UI::UIInteractionLayer>("Guests");
    coordinator->PushLayer(layer);
    // 3000 is the base of the card's drawing order: the glow's panel takes 3000 - 1 = 2999, below
    // the card, and the cage 3000 + 2 = 3002, above it.
    guest->Init(layer, "PinkBird", true, 3000);

    CardButton* button = guest->GetCardButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Transform()->Parent(), guest->m_cardContainer->Transform());
    ASSERT_NE(button->Button(), nullptr);
    EXPECT_NE(button->CardParent(), nullptr);
    // A locked guest must still report the press: being locked adds a cage but does not block the
    // selection event.
    int pressed = 0;
    Runtime::Connection selected =
        guest->OnCardSelected().Subscribe([&pressed](GuestBirdSelectionCard*) { ++pressed; });
    button->Button()->PerformClick();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(guest->m_glowPanel->StartingRenderQueue(), 2999);
    ASSERT_NE(guest->Cage(), nullptr);
    EXPECT_EQ(guest->Cage()->RenderQueue(), 3002);

    // The scale of 1.3 imitates a card caught in mid-pulse. Switching the pulse off has to bring
    // it back to the tweener's start value, or the card would keep whatever size it had at that
    // moment.
    guest->SetPulsating(true);
    guest->Transform()->SetLocalScale({1.3f, 1.3f, 1.3f});
    guest->SetPulsating(false);
    EXPECT_EQ(guest->Transform()->LocalScale(), guest->m_pulseTweener->From()) << "the pulse scales the card";
    Frames(2);
    EXPECT_FALSE(guest->m_glowTweener->GameObject()->ActiveSelf());
}

// The card tutorial's template holds both art parents.
TEST_F(FlockTemplateTest, TheShippedCardTutorialHasItsArtParents) {
    // The two parents are compared with each other too, as a template with both fields set to one
    // object would pass the null checks.
    auto* tutorial = UI::UI::Create<GUICardTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_NE(tutorial->m_tutorialArtParent.Get(), nullptr);
    EXPECT_NE(tutorial->m_spellTutorialArtParent.Get(), nullptr);
    EXPECT_NE(tutorial->m_tutorialArtParent.Get(), tutorial->m_spellTutorialArtParent.Get());
}

}  // namespace
}  // namespace Brask::Tezra::Flock
