// The run deck's bird unlock launcher opens the flock's popup from its shipped template on a real
// UI core, with the run deck's card visuals, and its task ends when the popup has closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/assets/AssetLoader.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flock/birds/GUIBirdCage.h"
#include "game/deck/screens/DeckScreenCards.h"
#include "game/deck/shootables/ShootableVisualFactory.h"
#include "game/deck/views/CardVisual.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "tezra/BuildPaths.h"
#include "commons/system/ServiceLocator.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "flock/ports/game/CardButtonVisual.h"
#include "game/deck/screens/CardButtonVisuals.h"
#include "game/deck/unlock/BirdUnlockPopupLauncher.h"
#include "game/orchestration/events/EventManager.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

// Stands in for the run game behind the popup. It supplies three cards and an empty visual
// context, and ignores the other requests.
class OrderOnly final : public Flock::IBirdUnlockGame {
public:
    // Ignores the requested identifiers, card type and flag, so the popup shows these three cards
    // in this order whatever the launcher asks for.
    std::vector<std::shared_ptr<Cards::Card>> GetCardsInUnlockOrder(const std::vector<std::string>&, Cards::CardTypes,
                                                                    bool) override {
        std::vector<std::shared_ptr<Cards::Card>> cards;
        for (const char* id : {"RadirEvar", "VudariZizu", "BrumbleBird"}) {
            auto cardTemplate = std::make_shared<Cards::CardTemplate>();
            cardTemplate->Identifier = id;
            cards.push_back(std::make_shared<Cards::Card>(cardTemplate, 50, 0,
                                                          std::make_shared<const Flock::CardsConfiguration>()));
        }
        return cards;
    }
    void Unlock(const std::string&, Player::Ports::Game::BirdUnlockSource) override {}
    void AddRecommendations(const std::vector<std::shared_ptr<Flock::ICardButton>>&,
                            const std::vector<std::string>&) override {}
    void OpenDeckAfterTutorial(const std::string&) override {}
    // Returns an empty context rather than null, so the caller has an object to work with.
    std::unique_ptr<Flock::CardVisualContext> CreateContext(const std::shared_ptr<Cards::Card>&) override {
        return std::make_unique<Flock::CardVisualContext>();
    }
    void PlayBirdTutorial(const std::string&, Flock::BirdTutorialExit) override {}
    void ShowInfoButtonIfLocked(Flock::CardButton&) override {}
    void PlayLockedBirdAnimation(Flock::CardButton&) override {}
    void SetHighlighted(Flock::CardButton&, bool) override {}
    void ShowUnlocked(Flock::CardButton&, int32_t, int32_t) override {}
    // The popup gets no cage from this game. Real cages are built in the second test, straight
    // from the cage factory.
    Flock::GUIBirdCage* CreateCage(Flock::CardButton&, Engine::Transform*, int32_t, bool) override { return nullptr; }
};

// Wires a real UI core, event manager and card visual factory into the service locator, with only
// the bird unlock game replaced. Both tests share this set-up.
class BirdUnlockPopupTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    BirdUnlockPopupTemplateTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // Runs after the event manager and the coordinator have been published, and before the
        // core itself is. Keep new services on the right side of this call if initialisation needs
        // them.
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<UI::IUICore>::SetService(core);
        ::ServiceLocator<Flock::IBirdUnlockGame>::SetService(std::make_shared<OrderOnly>());
        ::ServiceLocator<Flock::ICardButtonVisualFactory>::SetService(
            std::make_shared<GameCard::CardButtonVisualFactory>());
        ::ServiceLocator<Flock::IBirdUnlockPopupShower>::SetService(std::make_shared<Flock::BirdUnlockPopupShower>());
    }
    // Withdraws the services in exactly the reverse order of the constructor, so what was
    // published later goes before what it may rely on.
    ~BirdUnlockPopupTemplateTests() override {
        ::ServiceLocator<Flock::IBirdUnlockPopupShower>::SetService(nullptr);
        ::ServiceLocator<Flock::ICardButtonVisualFactory>::SetService(nullptr);
        ::ServiceLocator<Flock::IBirdUnlockGame>::SetService(nullptr);
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    // The core is built around its own coordinator, and the constructor publishes that same
    // object. A separately made coordinator would not be the one the core uses.
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(BirdUnlockPopupTemplateTests, TheLauncherOpensThePopupFromItsTemplateWithCagedCardsAndEndsWhenItCloses) {
    auto launcher = Cards::Unlock::BirdUnlockPopupLauncherFactory::Create();
    // The task stands for the popup's whole life, so it is kept and checked once while the popup
    // is open and once after it has closed.
    Runtime::Task<void> shown = launcher->ShowBirdUnlockPopup(Cards::CardTypes::CoreBirds, false,
                                                              Player::Ports::Game::BirdUnlockSource::SagaMap, "");
    Frames(3);
    auto* popup = dynamic_cast<Flock::GUIBirdUnlockPopup*>(core->PopupStack()->Peek());
    ASSERT_NE(popup, nullptr);
    // One button for each card of the fake game. The size has to be asserted before index 2 is
    // used below.
    ASSERT_EQ(popup->CardButtons().size(), 3u);
    EXPECT_TRUE(popup->CardButtons()[2]->Locked());
    EXPECT_NE(GameCard::CardVisualOf(*popup->CardButtons()[2]), nullptr) << "the run deck's card visual";
    EXPECT_TRUE(popup->IsInitialized());
    // The first slot sits 130 units to the negative side of its parent's origin. Exact comparison
    // works because -130 can be held in a float without rounding.
    EXPECT_EQ(popup->m_cardSlots[0]->Transform()->LocalPosition().x, -130.0f);
    EXPECT_FALSE(shown.IsCompleted());

    // Closing goes through a tween, so the task can only be expected to end after some frames have
    // run.
    popup->BackAfterTween();
    Frames(5);
    EXPECT_TRUE(shown.IsCompleted());
}

// Every shipped bird's model, as the card-front factory makes it from the shipped content, holds
// the body joint its cage hangs on.
TEST_F(BirdUnlockPopupTemplateTests, EveryShippedBirdsCardFrontHoldsTheBodyJointItsCageHangsOn) {
    // Setting up in a constructor and undoing it in the destructor matters here: a failed ASSERT
    // returns from the test at once, and the content root and loader must be reset then too.
    struct ShippedAssets {
        ShippedAssets() {
            // The macro is joined to the path as adjacent string literals, so it has to expand to
            // a quoted string.
            Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
            ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(
                std::make_shared<Brask::Frameworks::Assets::AssetLoader>());
        }
        ~ShippedAssets() {
            // The visual factory is reset while the asset loader is still registered; only then
            // are the loader and the root taken away.
            Cardgame::ShootableVisualFactory::ResetForTests();
            ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
            Engine::Resources::SetRoot("");
        }
    } shipped;
    std::vector<std::string> birds;
    // The birds are read from the folder, so a newly shipped bird is covered without touching the
    // test. The order of the entries is unspecified, and nothing below depends on it.
    for (const auto& entry : std::filesystem::directory_iterator(TEZRA_SOURCE_DIR "/assets/Birds")) {
        const std::string stem = entry.path().stem().string();
        // The stem is the file name without its extension, so RadirEvar.json would give
        // "RadirEvar". The localisation configuration lies in the same folder but describes no
        // single bird, so it is left out.
        if (entry.path().extension() == ".json" && stem != "BirdLocalizationConfiguration") birds.push_back(stem);
    }
    // Without a lower bound, an empty folder would let the loop below pass without checking
    // anything.
    ASSERT_GE(birds.size(), 11u);
    Run::CardFrontFactory fronts;
    Engine::GameObject* card = Engine::GameObject::Create("card");
    for (const std::string& bird : birds) {
        // Adds the bird's name to every failure inside the loop, which would otherwise not tell
        // which model is at fault.
        SCOPED_TRACE(bird);
        Engine::GameObject* front =
            fronts.InstantiateCardFront(bird, Engine::Vector3::Up() * 1000.0f, Engine::Quaternion::Identity());
        ASSERT_NE(front, nullptr);
        auto* model = front->GetComponentInChildren<Run::VisualTemplateLoader>(true);
        ASSERT_NE(model, nullptr);
        // Uses the factory's own constant, so the test follows along if the joint's name is
        // changed there.
        Engine::Transform* joint = model->GetJointNode(GameCard::BirdCageFactory::kBodyJoint);
        ASSERT_NE(joint, nullptr);
        Flock::GUIBirdCage* cage =
            GameCard::BirdCageFactory().CreateCage(card, bird, front->Transform(), 10, true, false);
        ASSERT_NE(cage, nullptr);
        // A cage that exists is not enough: it must be a direct child of the joint, or it would
        // not follow the body's movement.
        EXPECT_EQ(cage->Transform()->Parent(), joint);
        // Removed at once rather than at the end of a frame, since no frames run in this loop and
        // the fronts would otherwise pile up.
        Engine::Object::DestroyImmediate(front);
    }
    fronts.ResetForTests();
    Engine::Object::DestroyImmediate(card);
}

}  // namespace
}  // namespace Brask::Tezra
