/*
 * Tests the reward grid, the map art shown for a reward and the infinite heart icon by running the
 * real UI code against small recording fakes. For the grid, a list of rewards goes into
 * SetRewards, a fake factory hands back bare game objects, and the tests then read positions and
 * scale from the root transform. For map art, a fake loader serves template text that is turned
 * into live components. For the icon, the tests flip a boost flag and then send a data event or
 * raise a tick by hand, since the flag alone notifies nobody.
 */
#include <gtest/gtest.h>

#include <map>

#include "bootstrap/localization/Locale.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/GameObjectTemplateAsset.h"
#include "rewards/ui/MapRewardArtFactory.h"
#include "rewards/ui/RewardDisplay.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/Exception.h"

namespace {

using namespace RewardTesting;
namespace RewardGridTestsUI = Brask::Tezra::Rewards::UI;

// Has no destructor that touches m_object, so dropping the container does not itself remove the
// object from the scene. The child counts checked below therefore depend on the grid clearing its
// root.
class Container final : public RewardGridTestsUI::IRewardContainer {
public:
    Container() : m_object(Engine::GameObject::Create("Container")) {}
    Engine::Transform* Transform() override { return m_object->Transform(); }

private:
    Engine::GameObject* m_object;
};

class Containers final : public RewardGridTestsUI::IRewardContainerFactory {
public:
    std::shared_ptr<RewardGridTestsUI::IRewardContainer> Create(
        const RewardPtr&, Rewards::Size size, Rewards::RewardContainerType type, int32_t renderQueue,
        Brask::Tezra::Frameworks::Localization::ILocale&) override {
        // The three lists grow by one entry per container and are not cleared between SetRewards
        // calls, so back() describes the container made last.
        sizes.push_back(size);
        types.push_back(type);
        queues.push_back(renderQueue);
        return std::make_shared<Container>();
    }
    // The grid uses the plain form only.
    std::shared_ptr<RewardGridTestsUI::IRewardContainer> Create(const RewardPtr&, Rewards::Size,
                                                                Rewards::RewardContainerType, bool, int32_t,
                                                                Brask::Tezra::Frameworks::Localization::ILocale&,
                                                                const Rewards::RewardDisplayContext&,
                                                                const std::string&) override {
        ADD_FAILURE() << "the grid asked for a container with label settings";
        return nullptr;
    }
    std::vector<Rewards::Size> sizes;
    std::vector<Rewards::RewardContainerType> types;
    std::vector<int32_t> queues;
};

// Item counts per row from the bottom, each row checked to be centred.
std::vector<int> Rows(const std::vector<Engine::Vector3>& positions) {
    // The map sorts by y in ascending order, which is what puts the bottom row first. The key is
    // an exact float, so the positions of one row must share an identical y; a tiny difference
    // would split the row and change the counts.
    std::map<float, std::vector<float>> rows;
    for (const auto& position : positions) rows[position.y].push_back(position.x);
    std::vector<int> counts;
    for (const auto& [y, xs] : rows) {
        float sum = 0;
        for (float x : xs) sum += x;
        // A row symmetric about x = 0 sums to zero: a pair 100 apart sits at -50 and 50. The check
        // does not stop the helper, so the counts are still returned and compared. It says nothing
        // about the spacing inside a row.
        EXPECT_NEAR(sum, 0.0f, 1e-3f) << "row at " << y << " is not centred";
        counts.push_back(static_cast<int>(xs.size()));
    }
    return counts;
}

TEST(RewardGridLayoutTest, RowsFromTheBottomAreCentred) {
    struct Case {
        int32_t count;
        int32_t maxRows;
        std::vector<int> rows;
    };
    // Each case gives the item count, the row limit and the expected rows from the bottom up. The
    // limits of 0 still yield several rows, so 0 does not mean none. Uneven counts show where the
    // spare item goes: 7 in three rows puts it in the middle (2, 3, 2), while 5 in two rows puts
    // it at the bottom (3, 2). With a limit of 2, 13 items become 7 and 6.
    const Case cases[] = {{7, 0, {2, 3, 2}}, {10, 0, {3, 4, 3}}, {5, 0, {3, 2}},
                          {2, 0, {2}},       {13, 2, {7, 6}},    {1, 0, {1}}};
    for (const Case& c : cases)
        EXPECT_EQ(Rows(RewardGridTestsUI::RewardGridPositions(c.count, c.maxRows, 100.0f, 100.0f)), c.rows) << c.count;
    EXPECT_TRUE(RewardGridTestsUI::RewardGridPositions(0, 0, 100.0f, 100.0f).empty());
    // Two rows of 100: the lower at -50, the upper at 50.
    auto two = RewardGridTestsUI::RewardGridPositions(5, 0, 100.0f, 100.0f);
    // The front position belongs to the lower row and the back one to the upper row, so this also
    // fixes the order in which positions are returned, bottom row first.
    EXPECT_FLOAT_EQ(two.front().y, -50.0f);
    EXPECT_FLOAT_EQ(two.back().y, 50.0f);
}

// GoogleTest builds a new fixture for each test, so the factory's records start empty every time.
// The grid needs its root assigned before SetRewards, which the constructor takes care of.
class RewardGridTest : public EngineTests::EngineTest {
protected:
    RewardGridTest() {
        grid = MakeWith<RewardGridTestsUI::RewardGrid>("Grid");
        root = Make("Root")->Transform();
        grid->m_rewardRoot = root;
    }
    // The amounts run from 1 to count, and a count of 0 gives an empty list.
    Rewards::RewardList Rewards(int count) {
        Rewards::RewardList list;
        for (int i = 0; i < count; ++i)
            list.push_back(std::make_shared<TestReward>(Kind::HardCurrency, i + 1, RewardData()));
        return list;
    }
    // Reads local positions in child order, so an index here matches the same index in the grid's
    // container list as long as the children were attached in that order.
    std::vector<Engine::Vector3> Placed() {
        std::vector<Engine::Vector3> positions;
        for (int32_t i = 0; i < root->ChildCount(); ++i) positions.push_back(root->GetChild(i)->LocalPosition());
        return positions;
    }

    RewardGridTestsUI::RewardGrid* grid = nullptr;
    Engine::Transform* root = nullptr;
    Containers factory;
    Brask::Tezra::Frameworks::Localization::Locale locale;
};

TEST_F(RewardGridTest, SetRewardsReplacesTheContainersAndLaysThemOut) {
    // The first call only leaves something to replace. If its four containers stayed under the
    // root, the child count after the second call would be 11 instead of 7.
    grid->SetRewards(Rewards(4), factory, 7, locale);
    grid->SetRewards(Rewards(7), factory, 7, locale);
    EXPECT_EQ(root->ChildCount(), 7);
    EXPECT_EQ(grid->RewardContainers().size(), 7u);
    for (int32_t i = 0; i < root->ChildCount(); ++i)
        EXPECT_EQ(root->GetChild(i), grid->RewardContainers()[static_cast<size_t>(i)]->Transform());
    EXPECT_EQ(Rows(Placed()), (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(factory.types.back(), Rewards::RewardContainerType::WithArtAndLowerHeaderNumberWhiteBackground);
    EXPECT_EQ(factory.sizes.back(), Rewards::Size::Medium);
    EXPECT_EQ(factory.queues.back(), 7);
}

TEST_F(RewardGridTest, AnOverrideAppliesToItsCountOnly) {
    // The entry matches a count of 3 and sets a scale of 2 and a horizontal step of 150. The step
    // is measured in the root's local space, so the scale does not double it to 300.
    grid->m_overridePerItemCount = {RewardGridTestsUI::SizeOverride{3, 2.0f, 150.0f, 100.0f}};
    grid->SetRewards(Rewards(3), factory, -1, locale);
    EXPECT_FLOAT_EQ(root->LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(Placed()[1].x - Placed()[0].x, 150.0f);
    // With two rewards no entry matches, so the scale must be put back to 1 and the step to 100.
    // Without that reset, the root would keep the scale from the previous call.
    grid->SetRewards(Rewards(2), factory, -1, locale);
    EXPECT_FLOAT_EQ(root->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Placed()[1].x - Placed()[0].x, 100.0f);
    // An empty list still has to clear what the previous call placed.
    grid->SetRewards({}, factory, -1, locale);
    EXPECT_EQ(root->ChildCount(), 0);
}

// Answers every map art with the template text it holds; none while empty.
class MapArts final : public Brask::Frameworks::Assets::IAssetLoader {
public:
    explicit MapArts(std::string text = {}) : m_text(std::move(text)) {}
    std::shared_ptr<Brask::Frameworks::Assets::Asset> LoadAsset(const std::string& key,
                                                                Brask::Frameworks::Assets::AssetType) override {
        // The key is recorded before the empty check, so failed lookups are listed as well.
        asked.push_back(key);
        if (m_text.empty()) return nullptr;
        return RewardGridTestsUI::GameObjectTemplateAsset::Create(key,
                                                                  std::vector<uint8_t>(m_text.begin(), m_text.end()));
    }
    Runtime::Task<std::shared_ptr<Brask::Frameworks::Assets::Asset>> LoadAssetAsync(
        std::string, Brask::Frameworks::Assets::AssetType) override {
        // An already completed task holding null; the art tests get their template through the
        // synchronous load.
        return Runtime::FromResult(std::shared_ptr<Brask::Frameworks::Assets::Asset>());
    }
    void ReleaseAsset(const std::shared_ptr<Brask::Frameworks::Assets::Asset>&) override {}
    std::vector<std::shared_ptr<Brask::Frameworks::Assets::Asset>> LoadAllAssets(
        const std::string&, Brask::Frameworks::Assets::AssetType) override {
        return {};
    }
    std::vector<std::string> asked;

private:
    std::string m_text;
};

TEST_F(RewardGridTest, MissingMapArtFails) {
    // A loader built without text returns null for every key, which the factory must turn into an
    // exception naming the kind of reward.
    RewardGridTestsUI::MapRewardArtFactory art(std::make_shared<MapArts>());
    try {
        art.Create(TestReward(Kind::HardCurrency, 1, RewardData()));
        FAIL() << "no failure";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Could not find MapRewardArt for HardCurrency");
    }
}

// Authors the sprite setter of the art it sits on when the art wakes, as a
// designer would have: its renderer, and a sprite for "DarEzid".
class AuthoredSprites final : public Engine::Behaviour {
public:
    // Static, so that the test can compare the shown sprite by pointer without reaching the
    // component instance.
    static inline std::shared_ptr<Engine::Sprite> red = std::make_shared<Engine::Sprite>("red");
    void Awake() override {
        // Both lookups are used unchecked, so the renderer and the setter must already be on the
        // object when this runs. The template lists them ahead of this component.
        auto* setter = GameObject()->GetComponent<RewardGridTestsUI::RewardWithIdentifierSpriteSetter>();
        setter->m_spriteRenderers.push_back(GameObject()->GetComponent<Engine::SpriteRenderer>());
        setter->m_sprites.push_back({"DarEzid", red});
    }
};

TEST_F(RewardGridTest, TheMapArtOfARewardWithAnIdentifierShowsItsSprite) {
    // The template refers to components by these strings, so the names must be registered before
    // the factory builds the art from it.
    Engine::ComponentRegistry::Register<Engine::SpriteRenderer>("SpriteRenderer");
    Engine::ComponentRegistry::Register<RewardGridTestsUI::RewardWithIdentifierSpriteSetter>(
        "RewardWithIdentifierSpriteSetter");
    Engine::ComponentRegistry::Register<AuthoredSprites>("AuthoredSprites");
    auto assets =
        std::make_shared<MapArts>(R"({"name":"Art","components":[{"type":"SpriteRenderer"},)"
                                  R"({"type":"RewardWithIdentifierSpriteSetter"},{"type":"AuthoredSprites"}]})");
    RewardGridTestsUI::MapRewardArtFactory art(assets);

    RewardData named;
    named.insert_or_assign("Identifier", Rewards::Box(std::string("DarEzid")));
    Engine::GameObject* shown = art.Create(IdentifiedReward(Kind::Spell, 1, named));
    // Stops the test on null, because the next line dereferences the result.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<Engine::SpriteRenderer>()->GetSprite(), AuthoredSprites::red);
    // Checked before the second Create, while the list can hold only the key of the first reward.
    EXPECT_EQ(assets->asked, (std::vector<std::string>{"MapRewardArt/RewardArt_art_Map"}));

    // A reward without an identifier leaves the art as authored.
    Engine::GameObject* plain = art.Create(TestReward(Kind::HardCurrency, 1, RewardData()));
    EXPECT_EQ(plain->GetComponent<Engine::SpriteRenderer>()->GetSprite(), nullptr);
}

class View final : public RewardGridTestsUI::IInfiniteHeartIconView {
public:
    void SetPresenter(RewardGridTestsUI::InfiniteHeartIconPresenter* p) override { presenter = p; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    bool IsVisible() const override { return visible; }
    RewardGridTestsUI::InfiniteHeartIconPresenter* presenter = nullptr;
    bool visible = false;
};

// StartTick and StopTick only move the flag, and Tick raises the event whatever the flag says.
// That lets a test tick after the presenter has stopped the ticker and so detect a handler that is
// still subscribed.
class Ticker final : public Brask::Tezra::Commons::Tick::ITimeTicker {
public:
    Runtime::EventSource<>& OnTick() override { return ticked; }
    bool IsTicking() const override { return ticking; }
    void StopTick() override { ticking = false; }
    void StartTick(float) override { ticking = true; }
    void Tick() { ticked.Raise(); }
    Runtime::Event<> ticked;
    bool ticking = false;
};

class RewardGridTestsHearts final : public Brask::Tezra::Progression::IReadOnlyInfiniteHeartController {
public:
    bool IsActive() override { return active; }
    // Returns a default duration even while active is true, so the visibility seen in these tests
    // follows IsActive and not the time left.
    Runtime::TimeSpan GetRemainingActivationDuration() override { return {}; }
    bool active = false;
};

class InfiniteHeartIconTest : public ::testing::Test {
protected:
    void DataChanged() { events->Send(Brask::Tezra::Commons::Persistence::EventArguments::PlayerDataChanged{}); }

    std::shared_ptr<View> view = std::make_shared<View>();
    std::shared_ptr<Ticker> ticker = std::make_shared<Ticker>();
    std::shared_ptr<RewardGridTestsHearts> hearts = std::make_shared<RewardGridTestsHearts>();
    std::shared_ptr<TestEventManager> events = std::make_shared<TestEventManager>();
    // Declared last because members are initialised in order and the presenter takes the four
    // fakes above in its constructor.
    RewardGridTestsUI::InfiniteHeartIconPresenter presenter{view, ticker, hearts, events};
};

TEST_F(InfiniteHeartIconTest, ShownWhileTheBoostRunsAndHiddenAtTheFirstTickAfter) {
    // Holds before Initialize, so the presenter hands itself to the view on construction.
    EXPECT_EQ(view->presenter, &presenter);
    presenter.Initialize();
    // With the boost inactive, initialising must not start the ticker; it starts once a data
    // change finds the boost running.
    EXPECT_FALSE(ticker->ticking);
    hearts->active = true;
    DataChanged();
    EXPECT_TRUE(view->visible);
    EXPECT_TRUE(ticker->ticking);
    ticker->Tick();
    EXPECT_TRUE(view->visible);
    // No data event is sent here, so the tick alone has to notice that the boost ended, hide the
    // icon and stop the ticker.
    hearts->active = false;
    ticker->Tick();
    EXPECT_FALSE(view->visible);
    EXPECT_FALSE(ticker->ticking);
    ticker->Tick();  // no longer subscribed
    EXPECT_FALSE(view->visible);
}

TEST_F(InfiniteHeartIconTest, ADisabledIconIsHiddenAndNeverShown) {
    presenter.Initialize();
    hearts->active = true;
    DataChanged();
    ASSERT_TRUE(view->visible);
    presenter.EnableIcon(false);
    EXPECT_FALSE(ticker->ticking);
    // The boost is still active, so both this refresh and the data change below would show the
    // icon if the disabled state were not respected.
    presenter.Refresh();
    EXPECT_FALSE(view->visible);
    DataChanged();
    EXPECT_FALSE(view->visible);
}

TEST_F(InfiniteHeartIconTest, TearDownReleasesTheTicksAndTheHandler) {
    presenter.Initialize();
    hearts->active = true;
    DataChanged();
    presenter.TearDown();
    EXPECT_FALSE(ticker->ticking);
    // Cleared by hand so that the last check does not depend on whether TearDown hides the view.
    // The boost stays active, so a data handler left behind would set the flag again.
    view->visible = false;
    DataChanged();
    ticker->Tick();
    EXPECT_FALSE(view->visible);
}

}  // namespace
