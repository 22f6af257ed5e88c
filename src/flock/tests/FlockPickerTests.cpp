#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "flock/deck/FlockPickerPopup.h"
#include "flock/tests/CardVisualFakes.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Flock {
namespace {

std::shared_ptr<Cards::Card> FlockPickerTestsMakeCard(const std::string& id) {
    auto cardTemplate = std::make_shared<Cards::CardTemplate>();
    cardTemplate->Identifier = id;
    return std::make_shared<Cards::Card>(cardTemplate, 50, 0, std::make_shared<const CardsConfiguration>());
}

std::vector<std::shared_ptr<Cards::Card>> MakeCards(int count) {
    std::vector<std::shared_ptr<Cards::Card>> cards;
    for (int i = 0; i < count; ++i) cards.push_back(FlockPickerTestsMakeCard("Bird" + std::to_string(i)));
    return cards;
}

class Owned final : public Cards::IGameCardRepository {
public:
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override { return cards; }
    std::shared_ptr<Cards::Card> GetCard(const std::string&) override { return nullptr; }
    std::vector<std::shared_ptr<Cards::Card>> cards;
};

class PickerCards final : public IFlockPickerCards {
public:
    std::vector<std::shared_ptr<Cards::Card>> GetAllAchievableBirdCards() override { return all; }
    std::shared_ptr<Cards::Card> OverrideRuleBreaking(std::shared_ptr<Cards::Card> card) override { return card; }
    void ShowRuleBreakingDescription(std::shared_ptr<Cards::Card>) override {}
    void ShowUnlockInformation(const std::string& birdId) override { unlockInfo.push_back(birdId); }
    int32_t TotalBonusScoreMultiplier(const std::shared_ptr<Cards::Card>&) override { return 0; }
    std::unique_ptr<CardVisualContext> CreateContext(const std::shared_ptr<Cards::Card>&) override {
        return std::make_unique<CardVisualContext>();
    }
    std::vector<std::shared_ptr<Cards::Card>> all;
    std::vector<std::string> unlockInfo;
};

class FlockPickerTest : public EngineTests::EngineTest {
protected:
    FlockPickerTest() {
        ::ServiceLocator<ICardButtonVisualFactory>::SetService(visuals);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        localization->texts["Pick-Your-Flock-Select"] = "{0}/{1}";
        localization->texts["Pick-Your-Flock-Advisor"] = "Pick {0}";
    }
    ~FlockPickerTest() override {
        ::ServiceLocator<ICardButtonVisualFactory>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    FlockPickerServices Services() {
        FlockPickerServices services;
        services.PlayerCards = owned;
        services.Cards = cards;
        services.Localization = localization;
        services.Advise = [this](std::string text, float seconds, std::string character) {
            advice.push_back(text + " " + std::to_string(static_cast<int>(seconds)) + " " + character);
        };
        services.CreateButton = [](Engine::Transform* parent) {
            Engine::GameObject* object = Engine::GameObject::Create("CardButton");
            object->Transform()->SetParent(parent, false);
            auto* button = object->AddComponent<CardButton>();
            button->m_button = object->AddComponent<UI::GUI::AnimatedButton>();
            button->m_cardParent = object;
            return button;
        };
        return services;
    }

    GUIFlockPickerPopup* Open(int32_t amount, int rows = 2) {
        auto* popup = MakeWith<GUIFlockPickerPopup>("GUIFlockPickerPopup");
        popup->m_readyButton = Make("Ready")->AddComponent<UI::GUI::Button>();
        popup->m_readyButtonSubtitle = Make("ReadySubtitle")->AddComponent<Engine::Widgets::Label>();
        popup->m_title = Make("Title")->AddComponent<Engine::Widgets::Label>();
        auto* flock = MakeWith<GUIFlockPickerFlock>("Flock");
        for (int i = 0; i < rows; ++i) flock->m_cardRows.emplace_back(MakeWith<Engine::Widgets::Grid>("Row"));
        Engine::GameObject* containerTemplate = Make("SelectableTemplate");
        auto* selectable = containerTemplate->AddComponent<SelectableBirdCard>();
        Engine::GameObject* buttonContainer = Make("ButtonContainer");
        buttonContainer->Transform()->SetParent(containerTemplate->Transform(), false);
        selectable->m_cardButtonContainer = buttonContainer;
        containerTemplate->SetActive(false);
        flock->m_selectableCardTemplate = selectable;
        popup->m_flock = flock;
        popup->SetServices(Services());
        IGUIFlockPickerPopup::InitContext values;
        values.AmountOfBirdsToPick = amount;
        values.EventRunType = Run::EventRunType::NewArena;
        values.AnalyticsHandler =
            std::make_shared<Competitive::PickYourFlockAnalyticsHandler>(bus, values.EventRunType);
        popup->Init(std::make_shared<GUIFlockPickerPopup::InitContext>(values), *stack);
        return popup;
    }

    // The container of the bird, pressed through its card.
    static void Press(GUIFlockPickerPopup* popup, const std::string& birdId) {
        for (const auto& entry : popup->m_flock->SelectableBirdCards()) {
            if (entry->BirdIdentifier() == birdId) entry->GetCardButton()->OnClicked();
        }
    }
    static std::vector<std::string> Selected(GUIFlockPickerPopup* popup) {
        std::vector<std::string> ids;
        for (const auto& entry : popup->m_flock->SelectableBirdCards()) {
            if (entry->IsSelected()) ids.push_back(entry->BirdIdentifier());
        }
        return ids;
    }

    std::shared_ptr<Testing::Visuals> visuals = std::make_shared<Testing::Visuals>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<Owned> owned = std::make_shared<Owned>();
    std::shared_ptr<PickerCards> cards = std::make_shared<PickerCards>();
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    std::vector<std::string> advice;
    std::shared_ptr<Testing::TestBus> bus = std::make_shared<Testing::TestBus>();
};

TEST_F(FlockPickerTest, ThirteenBirdsInTwoRowsSitSevenToARowOwnedFirstAndLockedOnesCaged) {
    cards->all = MakeCards(13);
    owned->cards = {FlockPickerTestsMakeCard("Bird12"), FlockPickerTestsMakeCard("Bird3"),
                    FlockPickerTestsMakeCard("Bird5")};
    GUIFlockPickerPopup* popup = Open(3);
    GUIFlockPickerFlock* flock = popup->m_flock.Get();

    EXPECT_EQ(flock->MaxCardsPerRow(), 7);
    for (const auto& row : flock->m_cardRows) EXPECT_FLOAT_EQ(row->CellWidth(), 120.0f);
    const auto& selectables = flock->SelectableBirdCards();
    ASSERT_EQ(selectables.size(), 13u);
    std::vector<std::string> order;
    for (const auto& entry : selectables) order.push_back(entry->BirdIdentifier());
    EXPECT_EQ(order, (std::vector<std::string>{"Bird3", "Bird5", "Bird12", "Bird0", "Bird1", "Bird2", "Bird4", "Bird6",
                                               "Bird7", "Bird8", "Bird9", "Bird10", "Bird11"}))
        << "owned in the order of all cards, then the locked ones";
    EXPECT_EQ(selectables[6]->Transform()->Parent(), flock->m_cardRows[0]->Transform());
    EXPECT_EQ(selectables[7]->Transform()->Parent(), flock->m_cardRows[1]->Transform()) << "card 7 starts row two";
    EXPECT_EQ(selectables[2]->GetCardButton()->ID(), "button2");
    EXPECT_FALSE(selectables[2]->IsLocked());
    EXPECT_TRUE(selectables[3]->IsLocked());
    EXPECT_TRUE(selectables[3]->GetCardButton()->Locked());
    EXPECT_EQ(visuals->all[4]->renderQueue, 3044);
    ASSERT_EQ(flock->Cages().size(), 10u);
    EXPECT_EQ(flock->Cages()[0]->RenderQueue(), 3057);

    popup->UpdateCardRenderQueueForTutorial(5000);
    EXPECT_EQ(visuals->all[4]->renderQueue, 5004);
    EXPECT_EQ(flock->Cages()[2]->RenderQueue(), 5019);
    popup->ResetCardRenderQueueAfterTutorial();
    EXPECT_EQ(visuals->all[4]->renderQueue, 3044);
    EXPECT_EQ(popup->m_title->Text(), "BYD-Arena-PYF");
}

TEST_F(FlockPickerTest, TheTargetIsTheAmountAskedBoundedByTheOwnedBirdsAndAtLeastOne) {
    cards->all = MakeCards(6);
    owned->cards = {FlockPickerTestsMakeCard("Bird0"), FlockPickerTestsMakeCard("Bird1"),
                    FlockPickerTestsMakeCard("Bird2")};
    const std::vector<std::pair<int32_t, int32_t>> cases = {{5, 3}, {0, 1}, {-2, 1}, {2, 2}};
    for (const auto& [asked, target] : cases) {
        GUIFlockPickerPopup* popup = Open(asked);
        EXPECT_EQ(popup->TargetCount(), target) << asked;
        EXPECT_EQ(popup->m_readyButtonSubtitle->Text(), "0/" + std::to_string(target));
        EXPECT_FALSE(popup->m_readyButton->IsEnabled());
    }
    EXPECT_EQ(GUIFlockPickerPopup::ClampFlockPickerAmountOnMaxValue(7, 4), 4);
}

TEST_F(FlockPickerTest, PickingStopsAtTheTargetLockedBirdsStayOutAndThePickFollowsCardOrder) {
    cards->all = MakeCards(5);
    owned->cards = {FlockPickerTestsMakeCard("Bird0"), FlockPickerTestsMakeCard("Bird2"),
                    FlockPickerTestsMakeCard("Bird4")};
    GUIFlockPickerPopup* popup = Open(2);

    Press(popup, "Bird1");
    EXPECT_TRUE(Selected(popup).empty()) << "a locked bird is never selected";
    EXPECT_EQ(cards->unlockInfo, (std::vector<std::string>{"Bird1"}));

    Press(popup, "Bird4");
    Press(popup, "Bird0");
    EXPECT_TRUE(popup->m_readyButton->IsEnabled());
    EXPECT_EQ(popup->m_readyButtonSubtitle->Text(), "2/2");

    Press(popup, "Bird2");
    EXPECT_EQ(advice, (std::vector<std::string>{"Pick 2 2 DarEzid"}));
    EXPECT_EQ(Selected(popup), (std::vector<std::string>{"Bird0", "Bird4"})) << "nothing changed at the limit";
    EXPECT_EQ(popup->SelectedCount(), 2);

    Press(popup, "Bird4");
    EXPECT_FALSE(popup->m_readyButton->IsEnabled());
    Press(popup, "Bird2");
    EXPECT_EQ(Selected(popup), (std::vector<std::string>{"Bird0", "Bird2"})) << "a different choice after deselecting";
    EXPECT_TRUE(visuals->all[1]->selected);
    EXPECT_FALSE(visuals->all[2]->selected);

    std::vector<std::string> picked;
    Runtime::Connection done = popup->DoneSelectingBirds().Subscribe([&](PickedCards chosen) {
        for (const auto& card : chosen) picked.push_back(card->CardTemplateIdentifier());
    });
    Press(popup, "Bird2");
    Press(popup, "Bird4");  // tapped last, listed in card order
    EXPECT_TRUE(popup->CompleteSelection()->HasFinished());
    EXPECT_EQ(picked, (std::vector<std::string>{"Bird0", "Bird4"}));
}

TEST_F(FlockPickerTest, TooFewPickedIsLoggedAndStillReported) {
    cards->all = MakeCards(3);
    owned->cards = MakeCards(3);
    GUIFlockPickerPopup* popup = Open(2);
    Press(popup, "Bird1");
    size_t reported = 0;
    Runtime::Connection done =
        popup->DoneSelectingBirds().Subscribe([&](PickedCards chosen) { reported = chosen.size(); });
    TestSupport::ExpectLoggedErrors tooFew("Player was able to select less birds than intended");
    popup->CompleteSelection();
    EXPECT_EQ(tooFew.Count(), 1);
    EXPECT_EQ(reported, 1u);
}

// Only the player's closing reports the popup as shown; the tutorial's closing does not.
TEST_F(FlockPickerTest, TheTutorialsClosingSendsNoPopupShownRecord) {
    cards->all = MakeCards(2);
    owned->cards = MakeCards(2);
    int shown = 0;
    bus->RegisterHandler<UI::PopupShownEvent>([&shown](const UI::PopupShownEvent&) { ++shown; });
    GUIFlockPickerPopup* tutorial = Open(1);
    tutorial->ClosePopupForTutorial();
    EXPECT_EQ(shown, 0);
    GUIFlockPickerPopup* player = Open(1);
    player->BackAfterTween();
    EXPECT_EQ(shown, 1);
}

TEST_F(FlockPickerTest, TheHandleReportsThePickersExitOnce) {
    cards->all = MakeCards(2);
    owned->cards = MakeCards(2);
    GUIFlockPickerPopup* popup = Open(1);
    FlockPickerPopupHandle handle(popup);
    int exits = 0;
    Runtime::Connection exited = handle.PopupExited().Subscribe([&exits] { ++exits; });
    EXPECT_FALSE(handle.HasExited());
    popup->BackAfterTween();
    loop.RunFrames(30, kFrame);
    EXPECT_TRUE(handle.HasExited());
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace Brask::Tezra::Flock
