/*
 * Builds reward containers, lists and chest animations from JSON templates held in memory and
 * checks the resulting scene objects. A test fills the template map, asks RewardArt for a
 * container and inspects what was attached to it; a path left out of the map plays the part of a
 * missing asset. RewardListTest adds a list with its labels on top of the same fixture. Timed
 * effects and destruction need the engine loop to advance, so such tests step frames before they
 * check. One test loads the real assets from the source tree instead.
 */
#include <gtest/gtest.h>

#include <map>

#include "bootstrap/localization/Locale.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "engine/Resources.h"
#include "tezra/BuildPaths.h"
#include "engine/animation/Animator.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Sprite2D.h"
#include "rewards/screens/GUIRewardArtGacha.h"
#include "rewards/screens/GUIRewardList.h"
#include "rewards/screens/RewardArt.h"
#include "rewards/screens/RewardContainer.h"
#include "rewards/ports/profile/PhotoOrAvatarWidget.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/GameObjectTemplateAsset.h"
#include "rewards/ui/RewardIconDisplaySetters.h"
#include "runtime/text/Format.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/ports/events/RunningEvents.h"

namespace {

using namespace RewardTesting;
namespace WidgetScreens = Brask::Tezra::Rewards::Screens;
namespace WidgetAssets = Brask::Frameworks::Assets;
using Rewards::RewardContainerType;
using Rewards::Size;

// Templates by path; every path asked for is recorded.
class WidgetTemplates final : public WidgetAssets::IAssetLoader {
public:
    std::shared_ptr<WidgetAssets::Asset> LoadAsset(const std::string& key, WidgetAssets::AssetType) override {
        // Recorded before the lookup, so a path with no template shows up in the list too.
        asked.push_back(key);
        auto found = texts.find(key);
        // Null is how a missing asset is reported; the missing-art test relies on it.
        if (found == texts.end()) return nullptr;
        return Rewards::UI::GameObjectTemplateAsset::Create(
            key, std::vector<uint8_t>(found->second.begin(), found->second.end()));
    }
    Runtime::Task<std::shared_ptr<WidgetAssets::Asset>> LoadAssetAsync(std::string, WidgetAssets::AssetType) override {
        // Asynchronous loading gives null whatever the path, so templates reach the code under
        // test only through LoadAsset.
        return Runtime::FromResult(std::shared_ptr<WidgetAssets::Asset>());
    }
    void ReleaseAsset(const std::shared_ptr<WidgetAssets::Asset>&) override {}
    std::vector<std::shared_ptr<WidgetAssets::Asset>> LoadAllAssets(const std::string&,
                                                                    WidgetAssets::AssetType) override {
        return {};
    }

    std::map<std::string, std::string> texts;
    std::vector<std::string> asked;
};

// Keys as their own texts.
class WidgetTexts final : public Brask::Tezra::Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Brask::Tezra::Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Brask::Tezra::Frameworks::Localization::LocalizationDictionary) override {}
    std::string Get(const std::string& key) override { return key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        // The key itself serves as the format pattern, so the output depends on the key and
        // arguments and not on any dictionary.
        return Runtime::FormatList(key, arguments);
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Brask::Tezra::Frameworks::Localization::LocalizationDictionary m_dictionary;
};

// One flag answers both queries, and the event type asked for is ignored. Tests flip it between
// builds.
class WidgetRunningEvents final : public Brask::Tezra::Events::IRunningEventsQuery {
public:
    bool HasRunningEvent(Models::Events::EventType) override { return frenzy; }
    bool IsFeatherFrenzyRunning() override { return frenzy; }
    bool frenzy = false;
};

// The values in "fields" name child objects: m_title is bound to the Label on the child Title and
// m_artProxy to the child ArtProxy. Renaming a child means changing its field as well.
constexpr const char* kContainer = R"({"name":"Container",
  "components":[{"type":"Rewards.RewardContainer","fields":{"m_title":"Title","m_artProxy":"ArtProxy"}}],
  "children":[{"name":"Title","components":[{"type":"Widgets.Label"}]},{"name":"ArtProxy"}]})";
// Same as kContainer plus a child that carries the marker component. The marker's presence is the
// only thing that makes the title disappear.
constexpr const char* kMarkedContainer = R"({"name":"Container",
  "components":[{"type":"Rewards.RewardContainer","fields":{"m_title":"Title","m_artProxy":"ArtProxy"}}],
  "children":[{"name":"Title","components":[{"type":"Widgets.Label"}]},{"name":"ArtProxy"},
              {"name":"Marker","components":[{"type":"Rewards.HideParentContainerLabel"}]}]})";
constexpr const char* kArt = R"({"name":"Art"})";
// Child order matters because the test reads these by index 0, 1 and 2. EventContainer starts
// inactive, so finding it active proves that the code switched it on.
constexpr const char* kFeatherArt = R"({"name":"Art",
  "children":[{"name":"DarEzid"},{"name":"PinkBird"},{"name":"EventContainer","active":false}]})";

// Supplies a RewardArt wired to the in-memory loader, texts and event flag. Tests set
// assets->texts before asking for a container.
class RewardWidgetTest : public EngineTests::EngineTest {
protected:
    RewardWidgetTest() {
        // Templates refer to components by name, for example "Widgets.Label", so the types are
        // registered before any template is built.
        Engine::RegisterUiComponents();
        Rewards::UI::RegisterRewardDisplayComponents();
        WidgetScreens::RewardContainerServices services;
        services.Localization = std::make_shared<WidgetTexts>();
        services.Locale = std::make_shared<Brask::Tezra::Frameworks::Localization::Locale>();
        // The pointer is shared, so a test that changes running->frenzy later affects containers
        // built after that.
        services.RunningEvents = running;
        art = std::make_shared<WidgetScreens::RewardArt>(assets, services);
    }

    // For rewards told apart by an identifier, such as spells, birds and avatars. The identifier
    // travels in the reward data, as it would from a configuration.
    static RewardPtr Identified(Kind type, int32_t amount, const std::string& identifier) {
        RewardData data;
        data.insert_or_assign("Identifier", Box(identifier));
        return std::make_shared<IdentifiedReward>(type, amount, data);
    }
    static RewardPtr Plain(Kind type, int32_t amount) {
        return std::make_shared<TestReward>(type, amount, RewardData());
    }

    // Needs both the container and the art template in place: CreateContainerWithAmountLabel
    // returns null when one is missing, and the result is used here straight away.
    WidgetScreens::RewardContainer* Container(const RewardPtr& reward, Size size, RewardContainerType type) {
        Engine::GameObject* made = art->CreateContainerWithAmountLabel(reward, size, type, 0, "");
        return made->GetComponent<WidgetScreens::RewardContainer>();
    }
    // Returns the label's object, since hiding a title switches off the object and not merely its
    // text.
    static Engine::GameObject* Title(WidgetScreens::RewardContainer* container) {
        return container->m_title->GameObject();
    }

    // Member initializers run before the constructor body, so assets and running already exist
    // when the body hands them to RewardArt.
    std::shared_ptr<WidgetTemplates> assets = std::make_shared<WidgetTemplates>();
    std::shared_ptr<WidgetRunningEvents> running = std::make_shared<WidgetRunningEvents>();
    std::shared_ptr<WidgetScreens::RewardArt> art;
};

TEST_F(RewardWidgetTest, ArtPathsFollowTheNamingConventionAndTheSmallSpellTable) {
    // At Medium and Large the path is put together from the reward's art id and the size, so Chili
    // gives "art" at Medium. Small spells go through a table keyed by identifier instead:
    // AquilorCaller becomes AquilorSpell and PigInflater becomes InflateSpell.
    struct Case {
        RewardPtr reward;
        Size size;
        const char* path;
    };
    for (const Case& c :
         {Case{Identified(Kind::Feathers, 1, "DarEzid"), Size::Medium, "RewardArt/RewardArt_art_Medium"},
          Case{Identified(Kind::Spell, 1, "Chili"), Size::Medium, "RewardArt/RewardArt_art_Medium"},
          Case{Identified(Kind::Spell, 1, "AquilorCaller"), Size::Small, "RewardArt/RewardArt_AquilorSpell_Small"},
          Case{Identified(Kind::Spell, 1, "PigInflater"), Size::Small, "RewardArt/RewardArt_InflateSpell_Small"},
          Case{Plain(Kind::HardCurrency, 1), Size::Large, "RewardArt/RewardArt_art_Large"}})
        EXPECT_EQ(WidgetScreens::RewardArt::GetRewardAssetPath(*c.reward, c.size), c.path);
    // A spell absent from the small table throws rather than falling back to the naming
    // convention, so a new spell needs a table entry before it can be shown small.
    EXPECT_THROW(WidgetScreens::RewardArt::GetRewardAssetPath(*Identified(Kind::Spell, 1, "BrandedDuck"), Size::Small),
                 Runtime::KeyNotFoundException);
    EXPECT_EQ(
        WidgetScreens::RewardArt::GetRewardContainerPath(Size::Small, RewardContainerType::WithArtAndHeaderNumber),
        "RewardArt/RewardContainerSmallWithArtAndHeaderNumber");
}

TEST_F(RewardWidgetTest, AContainerLoadsBothTemplatesHangsTheArtUnderItsProxyAndWritesTheAmount) {
    assets->texts = {{"RewardArt/RewardContainerSmallWithArtAndHeaderNumber", kContainer},
                     {"RewardArt/RewardArt_AquilorSpell_Small", kArt}};
    RewardPtr spell = Identified(Kind::Spell, 3, "AquilorCaller");
    WidgetScreens::RewardContainer* container =
        Container(spell, Size::Small, RewardContainerType::WithArtAndHeaderNumber);
    ASSERT_NE(container, nullptr);
    // The container template is requested first and the art second, with each path asked for once.
    EXPECT_EQ(assets->asked, (std::vector<std::string>{"RewardArt/RewardContainerSmallWithArtAndHeaderNumber",
                                                       "RewardArt/RewardArt_AquilorSpell_Small"}));
    EXPECT_EQ(container->Reward(), spell);
    ASSERT_NE(container->Art(), nullptr);
    // The art must hang directly under the proxy at local position zero, so that moving the proxy
    // in a template moves the art with it.
    EXPECT_EQ(container->Art()->Transform()->Parent(), container->m_artProxy.Get());
    EXPECT_EQ(container->Art()->Transform()->LocalPosition(), Engine::Vector3::Zero());
    EXPECT_TRUE(Title(container)->ActiveSelf());
    EXPECT_EQ(container->m_title->Text(), "3");
}

TEST_F(RewardWidgetTest, MissingArtFailsWithItsPathAndLeavesNoContainerBehind) {
    // Only the container template exists here, so building gets as far as the art and fails there.
    assets->texts = {{"RewardArt/RewardContainerMediumWithArt", kContainer}};
    const char* message =
        "Couldn't find reward art for reward type BlackPearl. Asset path was RewardArt/RewardArt_art_Medium";
    // Caught by hand because the text matters: it has to name both the reward type and the path
    // that was tried.
    try {
        art->CreateContainer(Plain(Kind::BlackPearl, 2), Size::Medium, RewardContainerType::WithArt, false, 0, nullptr,
                             WidgetScreens::RewardArt::DefaultDisplayContext(), "", std::nullopt, "",
                             *art->GetRewardContainerTemplate(Size::Medium, RewardContainerType::WithArt));
        FAIL() << "no failure";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), message);
    }
    // The screens' form shows nothing instead, and says why.
    EXPECT_EQ(art->CreateContainerWithAmountLabel(Plain(Kind::BlackPearl, 2), Size::Medium,
                                                  RewardContainerType::WithArt, 0, ""),
              nullptr);
    // This form catches the same failure, returns null and logs the identical text as a warning.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, message));
    // At Large not even the container template exists, so the warning names the container path
    // instead of an art path.
    EXPECT_EQ(art->CreateContainerWithAmountLabel(Plain(Kind::BlackPearl, 2), Size::Large, RewardContainerType::WithArt,
                                                  0, ""),
              nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "RewardArt/RewardContainerLargeWithArt"));
    // One frame gives objects marked for destruction time to go; only then does an empty search
    // prove that no half-built container was left.
    loop.Step(kFrame);
    EXPECT_EQ(Engine::Object::FindObjectOfType<WidgetScreens::RewardContainer>(true), nullptr);
}

TEST_F(RewardWidgetTest, AHideParentContainerLabelMarkerHidesTheTitle) {
    assets->texts = {{"RewardArt/RewardContainerMediumWithArt", kMarkedContainer},
                     {"RewardArt/RewardArt_art_Medium", kArt}};
    WidgetScreens::RewardContainer* marked =
        Container(Plain(Kind::HardCurrency, 5), Size::Medium, RewardContainerType::WithArt);
    EXPECT_FALSE(Title(marked)->ActiveSelf());
    // Refreshing must not bring a hidden title back, nor write the amount 5 into it: the text
    // stays empty.
    marked->RefreshLabels();
    EXPECT_FALSE(Title(marked)->ActiveSelf());
    EXPECT_EQ(marked->m_title->Text(), "");
}

TEST_F(RewardWidgetTest, SmallFeatherArtShowsOnlyItsBirdAndTheEventMarkerWhileAFrenzyRuns) {
    assets->texts = {{"RewardArt/RewardContainerSmallWithArt", kContainer},
                     {"RewardArt/RewardArt_art_Small", kFeatherArt}};
    for (bool frenzy : {false, true}) {
        // Set before building, because each pass makes a new container that has to reflect the
        // flag at that moment.
        running->frenzy = frenzy;
        Engine::GameObject* shown =
            Container(Identified(Kind::Feathers, 10, "DarEzid"), Size::Small, RewardContainerType::WithArt)->Art();
        Engine::Transform* root = shown->Transform();
        // Index 0 is DarEzid, the rewarded bird, which stays visible, and index 1 is PinkBird,
        // which is hidden. Index 2, the event marker, follows the flag.
        EXPECT_TRUE(root->GetChild(0)->GameObject()->ActiveSelf());
        EXPECT_FALSE(root->GetChild(1)->GameObject()->ActiveSelf());
        EXPECT_EQ(root->GetChild(2)->GameObject()->ActiveSelf(), frenzy);
    }
}

// Records what the container asks of the avatar art's picture.
class RewardWidgetPicture final : public Engine::Behaviour, public ::Brask::Tezra::Profile::IPhotoOrAvatarWidget {
public:
    // Calls are flattened to short strings so that one vector comparison checks values and order
    // together. Avatar 12 with fallback 1 and no social picture reads "picture:/12/1".
    void SetPicture(const std::string& social, int32_t avatar, int32_t fallback) override {
        calls.push_back("picture:" + social + "/" + std::to_string(avatar) + "/" + std::to_string(fallback));
    }
    void SetFrame(const std::string& player, int32_t xp, int32_t season, bool placeholder) override {
        // The suffix appears only when a placeholder was requested, so "frame:p1/320/4" also
        // proves that none was.
        calls.push_back("frame:" + player + "/" + std::to_string(xp) + "/" + std::to_string(season) +
                        (placeholder ? "/placeholder" : ""));
    }
    void SetFrameLevel(int32_t) override {}
    // The base is named explicitly; a plain Transform() would call this override again without
    // end.
    Engine::Transform* Transform() const override { return Engine::Behaviour::Transform(); }
    std::vector<std::string> calls;
};

TEST_F(RewardWidgetTest, AvatarArtShowsTheRewardedAvatarInThePlayersFrame) {
    // Created by hand instead of from a template, so Init runs here without a title or art proxy
    // assigned.
    auto* container = Make("Container")->AddComponent<WidgetScreens::RewardContainer>();
    WidgetScreens::RewardContainerServices services;
    // The frame data comes from a callback, which is why the values p1, 320 and 4 can be traced
    // unchanged into the recorded frame call.
    services.PlayerFrame = [] { return Rewards::UI::GUIAvatarRewardVisualization::PlayerFrame{"p1", 320, 4}; };
    container->SetServices(services);
    Engine::GameObject* avatarArt = Make("Art");
    Engine::GameObject* pictureObject = Make("Picture");
    // The picture sits on a child, so the container has to search below the art object and not
    // just on it.
    pictureObject->Transform()->SetParent(avatarArt->Transform(), false);
    auto* picture = pictureObject->AddComponent<RewardWidgetPicture>();
    // The identifier "12" is text and must reach SetPicture as the number 12.
    container->Init(Identified(Kind::Avatar, 1, "12"), Size::Medium, RewardContainerType::WithArt, avatarArt, nullptr,
                    "", std::nullopt, "");
    EXPECT_EQ(picture->calls, (std::vector<std::string>{"picture:/12/1", "frame:p1/320/4"}));
    // Other rewards leave a picture in their art alone.
    picture->calls.clear();
    // The same art object is used again with a gem reward, so an empty record shows that the
    // picture is touched for the reward type and not merely because it is there.
    container->Init(Plain(Kind::HardCurrency, 3), Size::Medium, RewardContainerType::WithArt, avatarArt, nullptr, "",
                    std::nullopt, "");
    EXPECT_TRUE(picture->calls.empty());
}

TEST_F(RewardWidgetTest, AnInjectedSpriteReplacesTheWidgetAtItsDepthSquaredToItsWidth) {
    Engine::GameObject* child = Make("Icon");
    auto* old = child->AddComponent<Engine::Widgets::Sprite>();
    old->SetDepth(7);
    old->SetDimensions(40, 20);
    // A null sprite is a no-op: the original widget stays on the object.
    WidgetScreens::RewardArt::InjectSpriteToContainer(nullptr, child->Transform());
    EXPECT_EQ(child->GetComponent<Engine::Widgets::Sprite>(), old);

    auto sprite = std::make_shared<Engine::Sprite>("hat");
    WidgetScreens::RewardArt::InjectSpriteToContainer(sprite, child->Transform());
    // The old widget is off the object as soon as the call returns, with no frame step, so the
    // pointer old must not be used from here on.
    EXPECT_EQ(child->GetComponent<Engine::Widgets::Sprite>(), nullptr);
    auto* replacement = child->GetComponent<Engine::Widgets::Sprite2D>();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->GetSprite2D(), sprite);
    EXPECT_EQ(replacement->Depth(), 7);
    EXPECT_EQ(replacement->Width(), 40);
    // The original was 40 wide and 20 high. Width is kept and height is set to match it, giving 40
    // by 40; depth 7 carries over.
    EXPECT_EQ(replacement->Height(), 40);
}

// Gems with their own art id, as the currency reward has.
class WidgetGems final : public TestReward {
public:
    // Overrides the art id so that the path leads to the shipped gem art; a plain test reward
    // resolves to the id "art".
    explicit WidgetGems(int32_t amount) : TestReward(Kind::HardCurrency, amount, RewardData()) {}
    std::string RewardArtId() const override { return "HardCurrency"; }
};

TEST_F(RewardWidgetTest, TheShippedGemContainersBuildInEverySize) {
    // The root is static and outlives this test, hence the call that clears it after the loop.
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    WidgetScreens::RewardContainerServices services;
    services.Localization = std::make_shared<WidgetTexts>();
    services.Locale = std::make_shared<Brask::Tezra::Frameworks::Localization::Locale>();
    // A separate RewardArt, as the fixture's own one reads from the in-memory templates. It is
    // given no running events, which gems do not need.
    WidgetScreens::RewardArt shipped(std::make_shared<WidgetAssets::ResourcesAssetLoader>(), services);
    for (Size size : {Size::Small, Size::Medium, Size::Large}) {
        Engine::GameObject* made = shipped.CreateContainerWithAmountLabel(std::make_shared<WidgetGems>(25), size,
                                                                          RewardContainerType::WithArt, 0, "");
        // A failed build returns null and leaves its reason in the log, so the last log entry is
        // added to the failure text.
        ASSERT_NE(made, nullptr) << Runtime::EnumToString(size) << ": "
                                 << (log.Entries().empty() ? "" : log.Entries().back().message);
        auto* container = made->GetComponent<WidgetScreens::RewardContainer>();
        ASSERT_NE(container->Art(), nullptr);
        EXPECT_EQ(container->m_title->Text(), "25");
    }
    Engine::Resources::SetRoot("");
}

// Adds a reward list with a grid, a gem total and a darkened icon to the widget fixture.
class RewardListTest : public RewardWidgetTest {
protected:
    RewardListTest() {
        // Covers just the small paths the list tests use: two spells have art of their own and
        // other rewards share the "art" template.
        assets->texts = {{"RewardArt/RewardContainerSmallWithArt", kContainer},
                         {"RewardArt/RewardArt_art_Small", kArt},
                         {"RewardArt/RewardArt_BlizzardSpell_Small", kArt},
                         {"RewardArt/RewardArt_ChiliSpell_Small", kArt}};
        Engine::GameObject* root = Make("List");
        gemLabel = Make("Gems")->AddComponent<Engine::Widgets::Label>();
        darkened = Make("Darkened");
        list = root->AddComponent<WidgetScreens::GUIRewardList>();
        list->m_grid = Make("Grid")->AddComponent<Engine::Widgets::Grid>();
        list->m_hardCurrencyLabel = gemLabel;
        list->m_hardCurrencyDarkenIconObject = darkened;
        list->SetRewardArt(art);
        // One frame runs once all fields are assigned, so a test begins with a started list whose
        // gem label reads "0".
        loop.Step(kFrame);
    }

    Engine::Widgets::Label* gemLabel = nullptr;
    Engine::GameObject* darkened = nullptr;
    WidgetScreens::GUIRewardList* list = nullptr;
};

TEST_F(RewardListTest, GemsGoToTheSeparateTotalAndClearingShowsZeroDarkened) {
    EXPECT_EQ(gemLabel->Text(), "0");
    EXPECT_TRUE(darkened->ActiveSelf());
    // Kept in a variable because RemoveReward is later given this same object.
    RewardPtr thirty = Plain(Kind::HardCurrency, 30);
    list->AddReward(Plain(Kind::HardCurrency, 50), Size::Small, RewardContainerType::WithArt);
    list->AddReward(thirty, Size::Small, RewardContainerType::WithArt);
    // With a separate gem label assigned, amounts are summed there: 50 + 30 = 80. No container is
    // created for them, as the empty list below confirms.
    EXPECT_EQ(gemLabel->Text(), "80");
    EXPECT_FALSE(darkened->ActiveSelf());
    EXPECT_TRUE(list->RewardContainers().empty());
    list->RemoveReward(thirty);
    // Removing takes off only that reward's amount: 80 - 30 = 50.
    EXPECT_EQ(gemLabel->Text(), "50");

    list->StartCoroutine(list->Clear());
    // No frame is stepped in between, so the total must be reset in the part of Clear that runs as
    // soon as the coroutine starts.
    EXPECT_EQ(gemLabel->Text(), "0");
    EXPECT_TRUE(darkened->ActiveSelf());
}

TEST_F(RewardListTest, ContainersAreReplacedByTypeOrSpellAndRemovedOneByOneWhenCleared) {
    RewardPtr blizzard = Identified(Kind::Spell, 1, "Blizzard");
    RewardPtr chili = Identified(Kind::Spell, 1, "Chili");
    RewardPtr pearls = Plain(Kind::BlackPearl, 4);
    for (const RewardPtr& reward : {blizzard, chili, pearls})
        list->AddReward(reward, Size::Small, RewardContainerType::WithArt);
    // Containers keep the order of adding: Blizzard at 0, Chili at 1, pearls at 2. The index
    // checks below depend on it.
    ASSERT_EQ(list->RewardContainers().size(), 3u);
    EXPECT_EQ(list->RewardContainers()[1]->GameObject()->Transform()->Parent(),
              list->m_grid->GameObject()->Transform());

    RewardPtr moreChili = Identified(Kind::Spell, 5, "Chili");
    // Spells are matched by identifier, so the container at index 1 takes the new reward while
    // Blizzard, also a spell, is left alone.
    list->ReplaceExistingReward(moreChili);
    EXPECT_EQ(list->RewardContainers()[0]->Reward(), blizzard);
    EXPECT_EQ(list->RewardContainers()[1]->Reward(), moreChili);
    // Not written again until asked.
    EXPECT_EQ(list->RewardContainers()[1]->m_title->Text(), "1");
    // Replacing swaps only the reward; the label goes from "1" to "5" when the list is told to
    // refresh. A caller can therefore replace first and update the number later.
    list->RefreshAmountLabels();
    EXPECT_EQ(list->RewardContainers()[1]->m_title->Text(), "5");
    RewardPtr morePearls = Plain(Kind::BlackPearl, 9);
    // Rewards that are not spells are matched by type alone, so the pearls at index 2 are
    // replaced.
    list->ReplaceExistingReward(morePearls);
    EXPECT_EQ(list->RewardContainers()[2]->Reward(), morePearls);
    // No container holds this spell, and Blizzard must not be taken as a match merely for being a
    // spell too.
    list->ReplaceExistingReward(Identified(Kind::Spell, 2, "MagicDuck"));
    EXPECT_EQ(list->RewardContainers()[0]->Reward(), blizzard);

    // Removal looks for the reward object itself. The old Chili reward was swapped out above, so
    // nothing matches and all three containers stay.
    list->RemoveReward(chili);  // no longer held by any container
    EXPECT_EQ(list->RewardContainers().size(), 3u);
    list->RemoveReward(blizzard);
    EXPECT_EQ(list->RewardContainers().size(), 2u);

    list->StartCoroutine(list->Clear());
    loop.Step(kFrame);
    // Two containers were left. After one frame one of them is gone, which shows that they are
    // removed in turn and not all together; twelve more frames are enough for the other.
    EXPECT_EQ(Engine::Object::FindObjectsOfType<WidgetScreens::RewardContainer>(true).size(), 1u);
    loop.RunFrames(12, kFrame);
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<WidgetScreens::RewardContainer>(true).empty());
    EXPECT_TRUE(list->RewardContainers().empty());
}

// Both transitions start from "GachaIdle 0" and none leaves Closed, the default state. Unless Init
// moves the animator to idle first, a trigger has nothing to act on and the chest stays shut.
constexpr const char* kChestController = R"({
  "parameters": [
    {"name": "OpenGachaAndStayOpen", "type": "Trigger"},
    {"name": "OpenGachaLegendaryAndStayOpen", "type": "Trigger"}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Closed",
    "states": [{"name": "Closed"}, {"name": "GachaIdle 0"}, {"name": "Open"}, {"name": "LegendaryOpen"}],
    "transitions": [
      {"from": "GachaIdle 0", "to": "Open", "conditions": [{"parameter": "OpenGachaAndStayOpen", "mode": "If"}]},
      {"from": "GachaIdle 0", "to": "LegendaryOpen",
       "conditions": [{"parameter": "OpenGachaLegendaryAndStayOpen", "mode": "If"}]}
    ]
  }]
})";

TEST_F(RewardWidgetTest, AChestOpensWithItsOwnTriggerThenCallsBackAndDeactivatesTheReward) {
    struct Case {
        Kind type;
        const char* state;
    };
    // Only the legendary type is expected to use the legendary trigger; premium, free and black
    // box share the ordinary one.
    for (const Case& c : {Case{Kind::LegendaryGacha, "LegendaryOpen"}, Case{Kind::PremiumGacha, "Open"},
                          Case{Kind::FreeGacha, "Open"}, Case{Kind::BlackBox, "Open"}}) {
        Engine::GameObject* chestObject = Make("Chest");
        auto* animator = chestObject->AddComponent<Engine::Animator>();
        animator->SetController(Engine::RuntimeAnimatorController::Parse(kChestController, "chest"));
        auto* chest = chestObject->AddComponent<WidgetScreens::GUIRewardArtGacha>();
        chest->m_animator = animator;
        // The two waits run one after the other: the callback is due after 0.5 seconds and the
        // reward is switched off 0.3 seconds later, at about 0.8.
        chest->m_openAnimationDuration = 0.5f;
        chest->m_durationUntilRemove = 0.3f;
        Engine::GameObject* shown = Make("Reward");
        chest->Init(c.type);
        EXPECT_EQ(animator->GetCurrentStateName(0), "GachaIdle 0");
        // The delay reported to callers is the opening time alone, without the time until removal.
        EXPECT_FLOAT_EQ(chest->GetDelay(), 0.5f);

        bool done = false;
        // The callback refers to the local done, so the flow has to finish within this pass of the
        // loop, as the frame counts below ensure.
        chest->StartCoroutine(chest->OpenFlow(
            shown, [&done] { done = true; }, true));
        loop.Step(kFrame);
        EXPECT_EQ(animator->GetCurrentStateName(0), c.state) << Runtime::EnumToString(c.type);
        // The counts bracket the waits: after 21 frames in total the 0.5 seconds are not over,
        // after 31 they are but the reward is still shown, and after 51 it has been switched off.
        loop.RunFrames(20, kFrame);
        EXPECT_FALSE(done);
        loop.RunFrames(10, kFrame);
        EXPECT_TRUE(done);
        EXPECT_TRUE(shown->ActiveSelf());
        loop.RunFrames(20, kFrame);
        EXPECT_FALSE(shown->ActiveSelf());
        // Each pass makes its own chest and reward, so both are destroyed before the next type is
        // tried.
        Engine::Object::Destroy(chestObject);
        Engine::Object::Destroy(shown);
    }
}

}  // namespace
