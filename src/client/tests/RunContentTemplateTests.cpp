// The shipped content that the run's popups load by path: every out-of-birds continue button, the
// reload-room popup's backgrounds, the reward containers with a header number, the reward art of
// each kind the reward hand-out shows, the arena points widget and the pause menu's toggles, each
// read and built as its code reads and builds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commons/assets/AssetLoader.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/events/EventManager.h"
#include "game/run/hud/OutOfBirdsHelpers.h"
#include "game/screens/OutOfBirdsCardBirdView.h"
#include "game/screens/out_of_birds/ConfirmationContent.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "game/screens/out_of_birds/OutOfBirdsContinueButton.h"
#include "game/screens/run_end/PauseMenu.h"
#include "platform/events/MuteEvents.h"
#include "player/sections/game/screens/config/OutOfBirdsConfiguration.h"
#include "rewards/core/IReward.h"
#include "runtime/Enum.h"
#include "rewards/screens/RewardArt.h"
#include "rewards/screens/GUIRewardArtGacha.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/screens/RewardContainer.h"
#include "rewards/ui/GameObjectTemplateAsset.h"
#include "rewards/ui/SmallRewardProviders.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "shell/start_screen/GUIOptions.h"
#include "store/shop/GUIPriceLabel.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "client/SceneComponents.h"
#include "bootstrap/ports/run/RunServices.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "tezra/BuildPaths.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra;
using Brask::Frameworks::Assets::AssetLoader;
using Brask::Frameworks::Assets::TextAsset;
using Rewards::RewardModels::RewardType;

// Each test starts with the resource root set to the source tree's assets and the client's
// components registered, because templates can only bind component types that are known when they
// are read. The root is set through a static call, so it would outlive the fixture; the destructor
// therefore sets it again. Frame, Frames and the log used further down come from the base fixture.
class RunContentTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    RunContentTemplateTests() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Bootstrap::RegisterSceneComponents();
    }
    ~RunContentTemplateTests() override { Engine::Resources::SetRoot(""); }

    // Created before the constructor's body sets the resource root, since members are initialized
    // first; the loads themselves come later, in the test bodies. It is shared because the
    // factories, the reward art and the service slot each take it as a shared pointer.
    std::shared_ptr<AssetLoader> loader = std::make_shared<AssetLoader>();
};

// Lets a literal path go through ContinueButtonFactory, which takes a provider and not a string.
// That way the two paths written out in ContinueButtonPaths are tested by the same route as the
// five that come from real providers.
class FixedPath final : public RunScreens::IAssetPathProvider {
public:
    explicit FixedPath(std::string path) : m_path(std::move(path)) {}
    std::string Get() override { return m_path; }

private:
    std::string m_path;
};

// Each continue button the out-of-birds popup and its confirmation ask for, in either popup
// version, is an out-of-birds continue button with its press button bound.
std::vector<std::string> ContinueButtonPaths() {
    // The default provider is asked twice, once with the configuration's initial popup version and
    // once with the second one, so both of its answers end up in the list.
    auto plain = std::make_shared<RunScreens::OutOfBirdsConfiguration>();
    auto second = std::make_shared<RunScreens::OutOfBirdsConfiguration>();
    second->PopupVersion = "ABTest_V2";
    return {
        RunScreens::DefaultContinueButtonPathProvider(plain).Get(),
        RunScreens::DefaultContinueButtonPathProvider(second).Get(),
        RunScreens::ArenaContinueButtonPathProvider().Get(),
        RunScreens::GoldenPigChallengeContinueButtonPathProvider().Get(),
        RunScreens::SelectBirdsContinueButtonPathProvider().Get(),
        // The arena's and the golden pig's second version, which the global configuration selects.
        "Run/EndOfRun/OOB_AB_Test/ArenaRestartButton",
        "Run/EndOfRun/OOB_AB_Test/GoldenPigChallengeContinueButton",
    };
}

// Follows one path through the whole chain: provider, factory, text, object, component, press
// button. The ASSERT checks guard the pointers used after them and end the test at the first
// broken path, whereas the EXPECT on the press button lets the remaining paths run.
TEST_F(RunContentTemplateTests, EveryContinueButtonPathHoldsAContinueButtonWithItsPressButton) {
    for (const std::string& path : ContinueButtonPaths()) {
        SCOPED_TRACE(path);
        std::shared_ptr<TextAsset> text =
            RunScreens::ContinueButtonFactory(std::make_shared<FixedPath>(path), loader).Create();
        ASSERT_TRUE(text);
        Engine::GameObject* object = Engine::Templates::InstantiateText(text->Text(), "ContinueButton", nullptr);
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<RunScreens::OutOfBirdsContinueButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->ClickButton(), nullptr);
        // The object was made with a null parent, so no parent's teardown would remove it; it is
        // destroyed before the next path builds its own.
        Engine::Object::DestroyImmediate(object);
    }
}

// The reload-room popup's background of either run context is there to place under the popup.
TEST_F(RunContentTemplateTests, TheReloadRoomPopupsBackgroundsLoadAndBuild) {
    // The vector is built inside the loop's header on purpose: bound there directly, it lives
    // until the loop ends, so the reference to each path stays valid.
    for (const std::string& path :
         std::vector<std::string>{Run::DefaultPopupBackgroundPathProvider().Get(),
                                  Run::GoldenPigChallengePopupBackgroundPathProvider().Get()}) {
        SCOPED_TRACE(path);
        std::shared_ptr<TextAsset> text = loader->Load<TextAsset>(path);
        ASSERT_TRUE(text);
        Engine::GameObject* object = Engine::Templates::InstantiateText(text->Text(), path, nullptr);
        ASSERT_NE(object, nullptr);
        Engine::Object::DestroyImmediate(object);
    }
    // Passes a null run context. Only the loaded result is checked here, as building the default
    // background is already covered by the loop above.
    EXPECT_TRUE(Run::PopupBackgroundFactory(nullptr, loader).Create()) << "a run of no context takes the default";
}

// The type and the art id are given separately because they do not always match: CostumeEvolution
// uses the art id "Costume", and one HardCurrency entry uses "Chest". The amount is fixed at 3.
class PlainReward final : public Rewards::BaseReward {
public:
    PlainReward(Rewards::RewardModels::RewardType type, std::string artId)
        : BaseReward(type, 3, "", "", std::move(artId)) {}
};

// All spells share one type and one art id, so the identifier is the only thing that tells
// Blizzard from Chili. That is why a spell needs the identifier interface and cannot be a
// PlainReward.
class SpellReward final : public Rewards::BaseReward, public Rewards::IRewardWithIdentifier {
public:
    explicit SpellReward(std::string spell)
        : BaseReward(Rewards::RewardModels::RewardType::Spell, 1, "", "", "Spell"), m_spell(std::move(spell)) {}
    std::string Identifier() const override { return m_spell; }

private:
    std::string m_spell;
};

// One reward of each kind the hand-out and the saga's rewards to lose show.
std::vector<Rewards::RewardPtr> HandedOutRewards() {
    // A list of pairs and not a map, because HardCurrency appears twice, once with its own art and
    // once as the chest; a map keyed by type would drop the second. A new reward kind needs a row
    // here to be covered by both container tests that use this list.
    const std::vector<std::pair<RewardType, std::string>> kinds = {
        {RewardType::HardCurrency, "HardCurrency"},
        {RewardType::ArenaTicket, "ArenaTicket"},
        {RewardType::BirdKey, "BirdKey"},
        {RewardType::Food, "Food"},
        {RewardType::FreeBirdToken, "FreeBirdToken"},
        {RewardType::TOFExpressTicket, "TOFExpressTicket"},
        {RewardType::TOFEntryTicket, "TOFEntryTicket"},
        {RewardType::EventCurrency, "EventCurrency"},
        {RewardType::ExtraBirdKey, "ExtraBirdKey"},
        {RewardType::SagaEnergy, "SagaEnergy"},
        {RewardType::BlackPearl, "BlackPearl"},
        {RewardType::Feathers, "Feathers"},
        {RewardType::EaglePoint, "EaglePoint"},
        {RewardType::Costume, "Costume"},
        {RewardType::CostumeEvolution, "Costume"},
        {RewardType::Jackpot, "Jackpot"},
        {RewardType::FeatherFrenzyEvent, "FeatherFrenzyEvent"},
        {RewardType::Sparkles, "Sparkles"},
        {RewardType::RuleBreakingBird, "RuleBreakingBird"},
        {RewardType::FreeGacha, "FreeGacha"},
        {RewardType::PremiumGacha, "PremiumGacha"},
        {RewardType::LegendaryGacha, "LegendaryGacha"},
        {RewardType::CustomGacha, "CustomGacha"},
        {RewardType::BlackBox, "BlackBox"},
        {RewardType::TOFFloor, "TOFFloor"},
        {RewardType::JackpotEggShards, "JackpotEggShards"},
        {RewardType::InfiniteHearts, "InfiniteHeart"},
        {RewardType::RainbowFeathers, "RainbowFeathers"},
        // The saga's chest among the rewards to lose.
        {RewardType::HardCurrency, "Chest"},
    };
    std::vector<Rewards::RewardPtr> rewards;
    for (const auto& [type, artId] : kinds) rewards.push_back(std::make_shared<PlainReward>(type, artId));
    // Spells are added apart from the table since they need an identifier. With the 29 rows above,
    // these five bring the list to 34 rewards.
    for (const char* spell : {"Blizzard", "Chili", "MagicDuck", "AquilorCaller", "PigInflater"})
        rewards.push_back(std::make_shared<SpellReward>(spell));
    return rewards;
}

// Every kind of reward the hand-out shows has its art in each size, and the containers with the
// amount over the art (the rank-up popup's) hold it: the art goes under the container's art proxy.
TEST_F(RunContentTemplateTests, EveryHandedOutRewardKindHasItsArtInEachSizeInTheHeaderNumberContainers) {
    // Without a localization the containers have no label handlers.
    TestSupport::ExpectLoggedErrors expected("No handlers found to refresh labels");
    Rewards::Screens::RewardArt art(loader, {});
    const std::vector<Rewards::RewardPtr> rewards = HandedOutRewards();
    const Rewards::RewardDisplayContext display(std::nullopt, false, false, "",
                                                Rewards::RewardModels::RewardSource::StarRankUpgrade);
    // Every reward is built in all three sizes, 34 times 3, so 102 containers. Each is destroyed
    // before the next is made, which keeps the child count below a statement about one container.
    for (const Rewards::RewardPtr& reward : rewards) {
        for (Rewards::Size size : {Rewards::Size::Small, Rewards::Size::Medium, Rewards::Size::Large}) {
            // Puts the asset's path into each failure message, so a missing template can be found
            // without working out which reward and size the loop had reached.
            SCOPED_TRACE(Rewards::Screens::RewardArt::GetRewardAssetPath(*reward, size));
            // Declared outside the assertion because the macro runs its statement in a block of
            // its own; a variable declared in there would be gone before the checks that follow.
            Engine::GameObject* made = nullptr;
            ASSERT_NO_THROW(made = art.CreateContainerWithAmountLabel(
                                reward, size, Rewards::RewardContainerType::WithArtAndHeaderNumber, false, 0, "",
                                display, "", std::nullopt, ""));
            ASSERT_NE(made, nullptr);
            auto* container = made->GetComponent<Rewards::Screens::RewardContainer>();
            ASSERT_NE(container, nullptr);
            ASSERT_NE(container->m_artProxy.Get(), nullptr);
            // Exactly one child is required: zero would mean that the container came without its
            // art, and two that the art was placed twice.
            EXPECT_EQ(container->m_artProxy->ChildCount(), 1);
            Engine::Object::DestroyImmediate(container->GameObject());
        }
    }
}

// Builds the continue button at `path` as the popups do.
Engine::GameObject* BuildButton(AssetLoader& loader, const std::string& path) {
    // Returns null both when the text does not load and when it cannot be built, so the caller
    // needs a single null check for either failure. The path also serves as the object's name.
    std::shared_ptr<TextAsset> text = loader.Load<TextAsset>(path);
    return text ? Engine::Templates::InstantiateText(text->Text(), path, nullptr) : nullptr;
}

// Every continue button shows its price in its price label, with the badge of its currency, on the
// cost badge; only the golden-pig challenge's card carries the bird, which the offer's bird is
// drawn with, and only that card keeps its own art at start.
TEST_F(RunContentTemplateTests, EveryContinueButtonShowsItsPriceAndOnlyTheGoldenPigCardItsBird) {
    // Appends a suffix to whatever name it is given, so a sprite that went through the overrider
    // is bound to end up with a different name. An overrider that returned the same name could not
    // show whether the card had used it.
    class RenamingOverrider final : public RunScreens::IOutOfBirdsCardSpriteOverrider {
    public:
        std::string Get(const std::string& spriteName) override { return spriteName + "_season"; }
    };
    for (const std::string& path : ContinueButtonPaths()) {
        SCOPED_TRACE(path);
        // The expectation is derived from the path text alone, case included.
        // "Run/EndOfRun/OOB_AB_Test/GoldenPigChallengeContinueButton" gives true and
        // "Run/EndOfRun/OOB_AB_Test/ArenaRestartButton" gives false. A golden-pig template stored
        // under a path without this word would be held to the rules of the other cards.
        const bool goldenPig = path.find("GoldenPig") != std::string::npos;
        Engine::GameObject* object = BuildButton(*loader, path);
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<RunScreens::OutOfBirdsContinueButton>();
        auto* card = object->GetComponentInChildren<RunScreens::OutOfBirdsCardAmountView>(true);
        auto* price = object->GetComponentInChildren<Shops::UI::GUIPriceLabel>(true);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(card, nullptr);
        ASSERT_NE(price, nullptr) << "no price label";
        ASSERT_NE(price->Label(), nullptr);
        ASSERT_NE(price->m_currencyBadge.Get(), nullptr);
        EXPECT_EQ(card->IsGoldenPigChallenge(), goldenPig);
        // The order matters: the overrider is set before the first frame, and the sprite's name is
        // noted before that frame too, so the comparison afterwards shows what the card's start
        // did to it.
        card->SetSpriteOverrider(std::make_shared<RenamingOverrider>());
        ASSERT_NE(card->CardSprite(), nullptr);
        const std::string cardArt = card->CardSprite()->SpriteName();
        Frame();
        // Compares two booleans, so one line covers both cases: the golden-pig card must still
        // have the noted name, and every other card must have lost it.
        EXPECT_EQ(card->CardSprite()->SpriteName() == cardArt, goldenPig) << "the card's art at start";

        button->SetServices({});
        // The same button goes through three states in turn, each of which has to replace what the
        // one before left behind. First comes the gem price: of the numbers passed, the label must
        // show the 40, not the 3.
        button->ShowWithGemCost(3, false, 40, "PinkBird", 0);
        EXPECT_EQ(price->Label()->Text(), "40");
        EXPECT_EQ(price->m_currencyBadge->SpriteName(), Shops::UI::CurrencyBadgeSprite(Shops::UI::CurrencyType::Gems));
        EXPECT_TRUE(price->GameObject()->ActiveInHierarchy()) << "the cost badge holds the price";
        // The label must change from "40" to "1": a continue costs one token, and the 2 passed
        // here must not appear as the price. The badge has to follow the currency as well.
        button->ShowWithToken(2, "PinkBird");
        EXPECT_EQ(price->Label()->Text(), "1");
        EXPECT_EQ(price->m_currencyBadge->SpriteName(),
                  Shops::UI::CurrencyBadgeSprite(Shops::UI::CurrencyType::FreeBirdToken));
        // Comes last of the three because it hides the price, which the checks before it need to
        // be visible. The check reads the state in the hierarchy, so it also holds when a parent
        // of the label is what gets hidden.
        button->ShowFree(2, "PinkBird");
        EXPECT_FALSE(price->GameObject()->ActiveInHierarchy()) << "a free continue shows no price";

        auto* bird = object->GetComponentInChildren<RunScreens::OutOfBirdsCardBirdView>(true);
        // Checks both directions: the golden-pig card must have a bird, and any other card must
        // have none. The sprite checks below therefore run for the golden-pig paths only.
        EXPECT_EQ(bird != nullptr, goldenPig);
        if (bird != nullptr) {
            EXPECT_EQ(bird->SpriteName(), "PinkBird");
            std::vector<std::string> drawn;
            for (auto* sprite : bird->GameObject()->GetComponentsInChildren<Engine::Widgets::Sprite>(true))
                drawn.push_back(sprite->SpriteName());
            // Comparing the whole list fixes the count as well as the names: a missing shadow, a
            // third sprite or a part still drawn with another bird all fail.
            EXPECT_EQ(drawn, (std::vector<std::string>{"PinkBird", "PinkBird"})) << "the bird and its shadow";
        }
        Engine::Object::DestroyImmediate(object);
    }
}

// Unlike SpellReward, it leaves type and art id to the caller. The feathers test uses it to name
// the bird whose feathers are handed out.
class IdentifiedReward final : public Rewards::BaseReward, public Rewards::IRewardWithIdentifier {
public:
    IdentifiedReward(Rewards::RewardModels::RewardType type, std::string artId, std::string identifier)
        : BaseReward(type, 5, "", "", std::move(artId)), m_identifier(std::move(identifier)) {}
    std::string Identifier() const override { return m_identifier; }

private:
    std::string m_identifier;
};

// Expects a container that has already been built: it takes the first child under the art proxy
// without checking that there is one. Since a container holds a single art object, the first child
// is the art.
Engine::GameObject* ArtOf(Rewards::Screens::RewardContainer& container) {
    return container.m_artProxy->GetChild(0)->GameObject();
}

// The small feathers show the picture of their own bird only, for every bird of the shipped
// chapter; the chests are made ready to open, idle, by the container.
TEST_F(RunContentTemplateTests, SmallFeathersShowTheirBirdAndChestsAreReadyToOpen) {
    // Without a localization the containers have no label handlers.
    TestSupport::ExpectLoggedErrors expected("No handlers found to refresh labels");
    Rewards::Screens::RewardArt art(loader, {});
    const Rewards::RewardDisplayContext display(std::nullopt, false, false, "",
                                                Rewards::RewardModels::RewardSource::StarRankUpgrade);
    // Fixes everything but the reward and the size, so feathers and chests are built in the same
    // kind of container. It refers to the art and the display context above and must not be used
    // beyond their scope.
    auto build = [&](Rewards::RewardPtr reward, Rewards::Size size) {
        return art.CreateContainerWithAmountLabel(reward, size, Rewards::RewardContainerType::WithArtAndHeaderNumber,
                                                  false, 0, "", display, "", std::nullopt, "");
    };
    std::vector<std::string> birds;
    // The birds come from the folder, so a newly added one is tested without a change here. The
    // stem is the file name without its extension, as "PinkBird" from "PinkBird.json". The
    // localization configuration shares the folder but is no bird, hence the exception.
    for (const auto& entry : std::filesystem::directory_iterator(TEZRA_SOURCE_DIR "/assets/Birds")) {
        const std::string name = entry.path().stem().string();
        if (name != "BirdLocalizationConfiguration") birds.push_back(name);
    }
    // Without this check an empty folder would leave the loop below with nothing to do, and the
    // test would pass without having looked at any feathers.
    ASSERT_FALSE(birds.empty());
    for (const std::string& bird : birds) {
        SCOPED_TRACE(bird);
        Engine::GameObject* made =
            build(std::make_shared<IdentifiedReward>(RewardType::Feathers, "Feathers", bird), Rewards::Size::Small);
        ASSERT_NE(made, nullptr);
        Engine::Transform* feathers = ArtOf(*made->GetComponent<Rewards::Screens::RewardContainer>())->Transform();
        // The art has a child for each bird, named after it. Collecting the names of all active
        // children, and not just looking up the expected one, also catches a second picture left
        // switched on. ActiveSelf reads the child's own flag, whatever its parents are set to.
        std::vector<std::string> shown;
        for (int32_t i = 0; i < feathers->ChildCount(); ++i) {
            if (feathers->GetChild(i)->GameObject()->ActiveSelf())
                shown.push_back(feathers->GetChild(i)->GameObject()->Name());
        }
        EXPECT_EQ(shown, std::vector<std::string>{bird});
        Engine::Object::DestroyImmediate(made);
    }

    for (RewardType chest :
         {RewardType::FreeGacha, RewardType::PremiumGacha, RewardType::LegendaryGacha, RewardType::BlackBox}) {
        for (Rewards::Size size : {Rewards::Size::Small, Rewards::Size::Medium, Rewards::Size::Large}) {
            // The art id is taken from the type's own name, which works for these four chests
            // because the two are equal, as their rows in HandedOutRewards show.
            auto reward = std::make_shared<PlainReward>(chest, Runtime::EnumToString(chest));
            SCOPED_TRACE(Rewards::Screens::RewardArt::GetRewardAssetPath(*reward, size));
            Engine::GameObject* made = build(reward, size);
            ASSERT_NE(made, nullptr);
            auto* opening = ArtOf(*made->GetComponent<Rewards::Screens::RewardContainer>())
                                ->GetComponentInChildren<Rewards::Screens::GUIRewardArtGacha>(true);
            ASSERT_NE(opening, nullptr) << "no chest opening";
            EXPECT_EQ(opening->GachaType(), chest);
            ASSERT_NE(opening->m_animator.Get(), nullptr);
            // No frame runs between the building and this check, so the idle state must have been
            // set while the container was being made and cannot be the result of a later update.
            EXPECT_EQ(opening->m_animator->GetCurrentStateName(0), "GachaIdle 0");
            Engine::Object::DestroyImmediate(made);
        }
    }
}

// The give-up confirmation shows each reward to lose in the medium container with the amount below
// the art.
TEST_F(RunContentTemplateTests, EveryRewardToLoseHasTheConfirmationsMediumLowerNumberContainer) {
    // Without a localization the containers have no label handlers.
    TestSupport::ExpectLoggedErrors expected("No handlers found to refresh labels");
    Rewards::Screens::RewardArt art(loader, {});
    for (const Rewards::RewardPtr& reward : HandedOutRewards()) {
        SCOPED_TRACE(Rewards::Screens::RewardArt::GetRewardAssetPath(*reward, Rewards::Size::Medium));
        Engine::GameObject* made = nullptr;
        // Uses the short overload, which takes no display context, so this test covers a different
        // entry point from the two before it. Only the medium size is built, as the confirmation
        // uses no other.
        ASSERT_NO_THROW(
            made = art.CreateContainerWithAmountLabel(
                reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArtAndLowerHeaderNumber, 0, ""));
        ASSERT_NE(made, nullptr);
        auto* container = made->GetComponent<Rewards::Screens::RewardContainer>();
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->m_artProxy->ChildCount(), 1);
        EXPECT_NE(container->m_title.Get(), nullptr);
        Engine::Object::DestroyImmediate(made);
    }
}

// The arena's confirmation places its points widget, whose label shows the amount.
TEST_F(RunContentTemplateTests, TheArenaPointsWidgetShowsItsAmount) {
    using Brask::Frameworks::Assets::IAssetLoader;
    ::ServiceLocator<IAssetLoader>::SetService(loader);
    // The provider is handed no loader and gets it through the service slot, which is why the
    // loader is published just before this call. The slot is cleared right after it, ahead of the
    // assertions, because a failing ASSERT would leave the test with the loader still published.
    Engine::GameObject* widget = RunScreens::ArenaOutOfBirdsConfirmationContentProvider().GetArenaEntryObject();
    ::ServiceLocator<IAssetLoader>::SetService(nullptr);
    ASSERT_NE(widget, nullptr);
    auto* points = widget->GetComponent<Rewards::UI::ArenaPointsRewardContainer>();
    ASSERT_NE(points, nullptr);
    ASSERT_NE(points->m_amountLabel.Get(), nullptr);
    points->SetAmount(120);
    EXPECT_EQ(points->m_amountLabel->Text(), "120");
    Engine::Object::DestroyImmediate(widget);
}

// Everything the run's popups build from this content is drawn on the popups' layer.
TEST_F(RunContentTemplateTests, TheRunPopupsContentIsOnThePopupLayer) {
    constexpr int32_t popupLayer = 8;
    std::vector<std::string> paths;
    // The folders are walked to any depth, so a template added to one of them falls under the
    // layer rule without being listed here.
    for (const char* folder : {"RewardArt", "Run", "NewArena"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(TEZRA_SOURCE_DIR "/assets/") + folder)) {
            if (entry.path().extension() != ".json") continue;
            // Turns a file into the path the loader takes: relative to the assets folder and
            // without the five characters of ".json".
            // "Run/EndOfRun/OOB_AB_Test/ArenaRestartButton.json" thus becomes the same path that
            // ContinueButtonPaths lists.
            std::string path = std::filesystem::relative(entry.path(), TEZRA_SOURCE_DIR "/assets").string();
            paths.push_back(path.substr(0, path.size() - 5));
        }
    }
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::shared_ptr<TextAsset> text = loader->Load<TextAsset>(path);
        ASSERT_TRUE(text);
        Engine::GameObject* object = Engine::Templates::InstantiateText(text->Text(), path, nullptr);
        ASSERT_NE(object, nullptr);
        // Walks the whole tree with a list of open nodes instead of recursion. Each object has a
        // layer of its own, so checking the root alone would not do. Inactive children are visited
        // too, and a mismatch does not stop the walk, so one run names every object on the wrong
        // layer.
        std::vector<Engine::Transform*> pending{object->Transform()};
        while (!pending.empty()) {
            Engine::Transform* next = pending.back();
            pending.pop_back();
            EXPECT_EQ(next->GameObject()->Layer(), popupLayer) << next->GameObject()->Name();
            for (int32_t i = 0; i < next->ChildCount(); ++i) pending.push_back(next->GetChild(i));
        }
        Engine::Object::DestroyImmediate(object);
    }
}

// The pause menu's music, sound and haptics buttons are the options screen's toggles: a press flips
// the setting and tells the audio.
TEST_F(RunContentTemplateTests, ThePauseMenusTogglesFlipTheirSettings) {
    auto events = std::make_shared<GameStates::EventManager>();
    // The two lists keep every event in the order sent, which lets the end of the test check how
    // often each setting was announced and not just its last value.
    std::vector<Platform::MusicMuteState> music;
    std::vector<Platform::SfxMuteState> sound;
    events->RegisterHandler<Platform::UserMuteMusicToggleEventArgs>(
        [&](const Platform::UserMuteMusicToggleEventArgs& e) { music.push_back(e.MuteState); });
    events->RegisterHandler<Platform::UserMuteSfxToggleEventArgs>(
        [&](const Platform::UserMuteSfxToggleEventArgs& e) { sound.push_back(e.MuteState); });
    auto coordinator = std::make_shared<UI::UICoordinator>();
    // The toggles bind their buttons through the application's coordinator, as on the options screen.
    struct Published {
        // Publishes both services for the length of the test and clears them in its destructor, so
        // the slots are emptied even when an ASSERT returns early. The popup stack and the menu's
        // handle are declared later and so are destroyed first, while the services are still in
        // place.
        Published(std::shared_ptr<GameStates::IEventManager> events, std::shared_ptr<UI::UICoordinator> coordinator) {
            ::ServiceLocator<GameStates::IEventManager>::SetService(std::move(events));
            ::ServiceLocator<UI::UICoordinator>::SetService(std::move(coordinator));
        }
        ~Published() {
            ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
            ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        }
    } published(events, coordinator);
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    Run::IPauseMenuScreen::InitContext context;
    context.RunInfo = std::make_shared<Run::StartRunInfo>();
    std::shared_ptr<Run::IPauseMenuScreen> shown = RunScreens::ShowPauseMenu(*stack, context);
    // Any entry logged while the menu was being shown fails the test. This comes before the null
    // check so that, if no menu was made, the logged reason is reported along with it.
    for (const auto& entry : log.Entries()) ADD_FAILURE() << entry.message;
    ASSERT_NE(shown, nullptr);
    auto* menu = std::dynamic_pointer_cast<RunScreens::PauseMenuScreenHandle>(shown)->Screen();
    ASSERT_NE(menu, nullptr);
    // Gives the menu a few frames to start up before its toggles are looked up and pressed.
    Frames(3);
    auto* musicToggle = menu->GameObject()->GetComponentInChildren<StartScreen::GUIOptionsMusicButton>(true);
    auto* soundToggle = menu->GameObject()->GetComponentInChildren<StartScreen::GUIOptionsSfxButton>(true);
    auto* hapticsToggle = menu->GameObject()->GetComponentInChildren<StartScreen::GUIOptionsHapticsButton>(true);
    ASSERT_NE(musicToggle, nullptr);
    ASSERT_NE(soundToggle, nullptr);
    ASSERT_NE(hapticsToggle, nullptr);
    EXPECT_EQ(musicToggle->GameObject()->Name(), "Music");
    EXPECT_EQ(soundToggle->GameObject()->Name(), "Sfx");
    EXPECT_EQ(hapticsToggle->GameObject()->Name(), "Haptics");

    // A single press must end in the muted state, which also means that the music was on to begin
    // with. Flag and sprite are read after a frame has passed.
    musicToggle->m_button->PerformClick();
    Frame();
    EXPECT_TRUE(musicToggle->IsMuted());
    EXPECT_EQ(musicToggle->m_sprite->SpriteName(), StartScreen::GUIOptionsMusicButton::SPRITE_OFF);
    // Pressed twice, so that the way back is covered too: the first press mutes, the second
    // unmutes, and the flag ends where it started.
    soundToggle->m_button->PerformClick();
    Frame();
    soundToggle->m_button->PerformClick();
    Frame();
    EXPECT_FALSE(soundToggle->IsMuted());
    // Exactly one music event is expected even though three buttons presses were made in all, so
    // the two sound presses must not have reached the music handler.
    EXPECT_EQ(music, std::vector<Platform::MusicMuteState>{Platform::MusicMuteState::Muted});
    EXPECT_EQ(sound,
              (std::vector<Platform::SfxMuteState>{Platform::SfxMuteState::Muted, Platform::SfxMuteState::UnMuted}));
    // Asks the handle again instead of testing the pointer taken earlier, which would stay
    // non-null even if the menu had been closed since.
    EXPECT_NE(std::dynamic_pointer_cast<RunScreens::PauseMenuScreenHandle>(shown)->Screen(), nullptr)
        << "a toggle leaves the menu open";

    // Done while the event manager and the coordinator are still published; the extra frame lets
    // the menu finish leaving before they are withdrawn.
    menu->Back();
    Frame();
}

// The saga's infinite hearts have their row in the hand-out, whose visualization has its text and
// its text's tween.
TEST_F(RunContentTemplateTests, TheHandoutShowsInfiniteHeartsWithTheirVisualization) {
    // Reads the templates' prototypes directly and makes no instance, so there is nothing to
    // destroy at the end.
    auto* screen = Engine::Templates::Prototype("UI/Rewards/GUIRewardVisualizationScreen")
                       ->GetComponent<Rewards::Screens::GUIRewardVisualizationScreen>();
    ASSERT_NE(screen, nullptr);
    std::string routed;
    // Searches the rows for the type and remembers the template's path; if several rows listed it,
    // the last would count. An empty result means that there is no row, which is checked before
    // the path is used.
    for (const auto& row : screen->m_rewardVisualization) {
        for (RewardType type : row.Types)
            if (type == RewardType::InfiniteHearts) routed = row.ContentTemplate;
    }
    ASSERT_FALSE(routed.empty()) << "no row for infinite hearts";
    auto* hearts =
        Engine::Templates::Prototype(routed)->GetComponent<Rewards::UI::GUIInfiniteHeartRewardVisualization>();
    ASSERT_NE(hearts, nullptr);
    EXPECT_NE(hearts->m_textLabel.Get(), nullptr);
    EXPECT_NE(hearts->m_textTween.Get(), nullptr);
    // The supported types must be set before CanResolve is asked, since they are what the
    // visualization is told to accept. A plain reward without an identifier is enough for it.
    hearts->SetSupportedRewards({RewardType::InfiniteHearts});
    EXPECT_TRUE(hearts->CanResolve(PlainReward(RewardType::InfiniteHearts, "InfiniteHeart")));
}

}  // namespace
