// The new-content popup: which container and card each content type shows, the shared new-chapter
// text and the card at the player's maximum card level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/deck/views/CardVisual.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "saga/screens/GUINewContentPopup.h"
#include "saga/tests/KeyLocalization.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Saga {
namespace {

using NewContentPopupTestsType = GUINewContentPopup::ContentType;

// Builds a GUINewContentPopup by hand, opens it for a content type and checks what ended up in the
// scene. The fixture's Open makes the containers, labels and card slot, supplies the services and
// then calls Init, which does the work under test. The card maker records which card the popup
// asks for, and the CreateCardVisual callback records the visual made for it. Tests can thus
// follow a card from the request to its parent, position and level name.
struct NewContentPopupTestsCardMaker final : Cards::ICardProvider {
    std::shared_ptr<Cards::Card> CreateCard(const std::string& identifier, int32_t maximumLevel,
                                            int32_t tokens) override {
        // The request is recorded before the card is built, so a test can check the arguments
        // separately from what the card makes of them.
        asked.push_back({identifier, maximumLevel, tokens});
        auto cardTemplate = std::make_shared<Cards::CardTemplate>();
        cardTemplate->Identifier = identifier;
        return std::make_shared<Cards::Card>(cardTemplate, maximumLevel, tokens,
                                             std::make_shared<const Flock::CardsConfiguration>());
    }
    // Returns an empty description; no test here checks anything drawn from it.
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
    struct Asked {
        std::string id;
        int32_t maxLevel;
        int32_t tokens;
    };
    std::vector<Asked> asked;
};

class NewContentPopupTest : public EngineTests::EngineTest {
protected:
    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // The members above must stay in this order: the stack's initializer uses both uiRoot and
    // coordinator. The root is held through Engine::Ref and checked on each call, so the callback
    // can answer null when there is no root.
    std::shared_ptr<UI::FullScreenPopupStack> stack = std::make_shared<UI::FullScreenPopupStack>(
        [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
        coordinator);
    std::shared_ptr<NewContentPopupTestsCardMaker> cards = std::make_shared<NewContentPopupTestsCardMaker>();
    // Card visuals in the order they were created. The pointers do not own the components.
    std::vector<Run::CardVisual*> made;
    int32_t maxCardLevel = 7;

    // The order matters: containers and labels are assigned first, then the services, and Init
    // comes last because it fills those fields using those services.
    GUINewContentPopup* Open(NewContentPopupTestsType type) {
        auto* popup = MakeWith<GUINewContentPopup>("NewContentPopup");
        popup->SetUICoordinator(coordinator);
        // Makes a named object under the popup, so that the parts form one hierarchy as they would
        // in a prefab.
        auto child = [popup, this](const std::string& name) {
            Engine::GameObject* object = Make(name);
            object->Transform()->SetParent(popup->Transform());
            return object;
        };
        popup->m_newLevelsContainer = child("NewLevels");
        popup->m_newLevelsAndCardLevelContainer = child("NewLevelsAndCardLevel");
        popup->m_newCardLevelContainer = child("NewCardLevel");
        popup->m_newContentContainer = child("NewContent");
        Engine::GameObject* slot = child("NewContentSlot");
        popup->m_newContentContainerCardSlot = slot->Transform();
        // Two chapter labels are added so that the test can tell whether the text reaches the
        // whole list and not just its first entry.
        for (const char* name : {"ChapterA", "ChapterB"})
            popup->m_newLevelsLabels.emplace_back(child(name)->AddComponent<Engine::Widgets::Label>());
        popup->m_newCardLevelLabels.emplace_back(child("CardLevel")->AddComponent<Engine::Widgets::Label>());

        NewContentPopupServices services;
        // The level is read when the popup asks for it, so a test can change maxCardLevel at any
        // time before Open.
        services.MaxCardLevel = [this] { return maxCardLevel; };
        services.Cards = cards;
        services.Localization = std::make_shared<SagaTests::KeyLocalization>();
        // The popup chooses the parent and this callback only attaches the card there. The parent
        // checked later is therefore the popup's own choice.
        services.CreateCardVisual = [this](Engine::Transform* parent) {
            Engine::GameObject* object = Make("Card");
            object->Transform()->SetParent(parent);
            made.push_back(object->AddComponent<Run::CardVisual>());
            return made.back();
        };
        popup->SetServices(std::move(services));
        popup->Init(std::make_shared<GUINewContentPopup::InitContext>(type), *stack);
        return popup;
    }
};

// The rows cover the four content types. For newContent the container index is 3 but the card's
// parent is 4, because there the card sits in a separate slot and not directly under the
// container.
TEST_F(NewContentPopupTest, EachTypeShowsItsContainerAndItsCardAtItsPlace) {
    struct Case {
        NewContentPopupTestsType type;
        int shownContainer;  // 0 levels, 1 levels and card level, 2 card level, 3 content
        bool card;
        Engine::Vector3 position;
        int parent;  // the container index, or 4 for the content layout's card slot
    };
    const Case cases[] = {
        {NewContentPopupTestsType::newLevels, 0, false, {}, 0},
        {NewContentPopupTestsType::newContent, 3, true, {-260.0f, 30.0f, 0.0f}, 4},
        {NewContentPopupTestsType::newCardLevel, 2, true, {0.0f, 0.0f, 0.0f}, 2},
        {NewContentPopupTestsType::newLevelsAndCardLevel, 1, true, {-180.0f, 10.0f, 0.0f}, 1},
    };
    for (const Case& c : cases) {
        // The list is shared by the cases, so it is emptied to let made[0] be the card of the
        // current popup.
        made.clear();
        GUINewContentPopup* popup = Open(c.type);
        SCOPED_TRACE(static_cast<int>(c.type));
        // The order must match the indices used in the table: shownContainer and parent values 0
        // to 3 both index this array.
        Engine::GameObject* containers[] = {popup->m_newLevelsContainer.Get(),
                                            popup->m_newLevelsAndCardLevelContainer.Get(),
                                            popup->m_newCardLevelContainer.Get(), popup->m_newContentContainer.Get()};
        // Checks the hidden containers as well: for newCardLevel, index 2 must be active and 0, 1
        // and 3 inactive.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(containers[i]->ActiveSelf(), i == c.shownContainer) << i;
        // A fatal check, because made[0] is read below; newLevels expects no card at all.
        ASSERT_EQ(made.size(), c.card ? 1u : 0u);
        if (c.card) {
            Engine::Transform* expectedParent =
                c.parent == 4 ? popup->m_newContentContainerCardSlot.Get() : containers[c.parent]->Transform();
            EXPECT_EQ(made[0]->Transform()->Parent(), expectedParent);
            EXPECT_EQ(made[0]->Transform()->LocalPosition(), c.position);
            EXPECT_EQ(made[0]->RenderQueue, GUINewContentPopup::CardRenderQueue);
        }
        // The new-chapter text is the same whatever the type.
        for (const auto& label : popup->m_newLevelsLabels)
            EXPECT_EQ(label->Text(), "New-Features-Popup-Message-New-Chapter|Chapter-Name-16");
    }
}

// Follows the level from the service through the request to the card and its label. The value 7
// must arrive unchanged as the requested level, with 0 tokens.
TEST_F(NewContentPopupTest, TheCardShowsThePlayersMaximumCardLevel) {
    maxCardLevel = 7;
    GUINewContentPopup* popup = Open(NewContentPopupTestsType::newCardLevel);
    ASSERT_EQ(cards->asked.size(), 1u);
    EXPECT_EQ(cards->asked[0].id, "DarEzid");
    EXPECT_EQ(cards->asked[0].maxLevel, 7);
    EXPECT_EQ(cards->asked[0].tokens, 0);
    ASSERT_EQ(made.size(), 1u);
    // A fatal check, since the lines below dereference the card that the popup put on the visual.
    ASSERT_TRUE(made[0]->Card);
    EXPECT_EQ(made[0]->Card->Level(), 7);
    EXPECT_EQ(popup->m_newCardLevelLabels[0]->Text(), made[0]->Card->LocalizedLevelName());
    // Levels count from one but the name lookup counts from zero: a card at level 7 takes its name
    // from index 6. Passing the level itself would give the name of the next level.
    EXPECT_EQ(made[0]->Card->LocalizedLevelName(), made[0]->Card->GetLocalizedLevelName(6));
}

// The full truth table. The first flag stands for new levels and the second for a new card level;
// with neither set, the general content layout is the fallback. No scene is needed because the
// function is static.
TEST(NewContentTypeTest, TheTwoReleaseFlagsPickTheType) {
    EXPECT_EQ(GUINewContentPopup::ContentTypeFor(true, true), NewContentPopupTestsType::newLevelsAndCardLevel);
    EXPECT_EQ(GUINewContentPopup::ContentTypeFor(true, false), NewContentPopupTestsType::newLevels);
    EXPECT_EQ(GUINewContentPopup::ContentTypeFor(false, true), NewContentPopupTestsType::newCardLevel);
    EXPECT_EQ(GUINewContentPopup::ContentTypeFor(false, false), NewContentPopupTestsType::newContent);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
