// The intro pieces: the promised floor of the tutorial intro, the hat-event floor decoration and
// the jackpot egg's reward layouts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tests/EngineTestSupport.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruTutorialConfiguration.h"
#include "rewards/screens/RewardContainer.h"
#include "rewards/ui/RewardArtFactories.h"
#include "tower_of_fortune/glue/intro/TowerIntroPieces.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

// Tests four separate parts of the tower intro: the text that names a floor, the setup of the
// mannequins, a floor decoration that depends on a number of entries, and the widget that lays out
// the jackpot egg's rewards. The first two are called directly, while the others run as components
// in an engine fixture. For the egg, a fake factory records the art it makes, and the tests
// compare where the widget put it with the positions that the fixture built.
TEST(TofTutorialIntroTextTest, TheFirstBestRewardFloorOrTwenty) {
    RezidEdUrereruTutorialConfiguration configuration;
    // Only the first floor counts: with {7, 12} the text says 7 and ignores 12. An empty list
    // falls back to 20.
    configuration.GiveBestRewardOnFloors = {7, 12};
    EXPECT_EQ(TofTutorialIntroText::Format("Best reward on floor {0}!", configuration), "Best reward on floor 7!");
    configuration.GiveBestRewardOnFloors.clear();
    EXPECT_EQ(TofTutorialIntroText::Format("Best reward on floor {0}!", configuration), "Best reward on floor 20!");
}

TEST(TofIntroMannequinInitializerTest, AHatEventFigureWithoutAPlaceInTheLineUpIsLoggedAlone) {
    std::vector<std::string> asked;
    // The figures stand at positions 1, 2 and 3, but the lookup returns a line-up for 3 and 1
    // only. Position 2 is thus the one without a place, and the single error must name it while
    // the other two pass.
    TofIntroMannequinInitializer figures({{"red", "hats_a", 1}, {"chuck", "hats_a", 2}, {"bomb", "hats_a", 3}},
                                         [&](const std::string& hatSetId) {
                                             asked.push_back(hatSetId);
                                             return std::vector<int32_t>{3, 1};
                                         });
    figures.InitializeMannequins();
    // The setup without a hat event does not consult the line-up at all.
    EXPECT_TRUE(asked.empty());
    TestSupport::ExpectLoggedErrors missing(
        "Can't find line up configuration for mannequin at position 2 in ToF for hat-set hats_b.");
    figures.InitializeMannequinsForHatEvent("hats_b");
    // One lookup serves all three figures, and it uses the event's hat set, not the "hats_a" that
    // the figures were given.
    EXPECT_EQ(asked, std::vector<std::string>{"hats_b"});
    EXPECT_EQ(missing.Count(), 1u);
    // A missing lookup is refused on construction, even when there are no figures that would need
    // it.
    EXPECT_THROW(TofIntroMannequinInitializer({}, nullptr), Runtime::ArgumentNullException);
}

class TofIntroFloorDecorationTest : public EngineTests::EngineTest {};

TEST_F(TofIntroFloorDecorationTest, ShownUpToTheLimitOfDropEntries) {
    auto* decoration = Make("decoration");
    auto* floor = MakeWith<TofIntroFloorDecoration>("floor");
    floor->SetDecoration(decoration);
    // The limit is inclusive: 5 entries still show the decoration and 6 hide it. The case with 0
    // comes after the hidden one, so it also proves that the decoration is switched on again.
    for (auto [entries, shown] : {std::pair{5, true}, {6, false}, {0, true}}) {
        floor->UpdateDecorationActivation(entries);
        EXPECT_EQ(decoration->ActiveSelf(), shown) << entries;
    }
}

// Hands back, like the real factory, a wrapper around an art object that carries a reward
// container with a title.
class LayoutArt final : public Rewards::UI::IRewardArtFactory {
public:
    // Gives out the transform of the art and holds a plain pointer, so it does not keep the art
    // object alive.
    class Wrapper final : public Rewards::UI::IRewardContainer {
    public:
        explicit Wrapper(Engine::GameObject* art) : m_art(art) {}
        Engine::Transform* Transform() override { return m_art->Transform(); }

    private:
        Engine::GameObject* m_art;
    };

    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr& reward, Rewards::Size size,
                                                          Rewards::RewardContainerType type,
                                                          Frameworks::Localization::ILocale& locale, Engine::Transform*,
                                                          int32_t) override {
        // Drops the parent and the trailing number, so both overloads check and record alike. The
        // art starts without a parent, and the parent seen later in the tests can only come from
        // the widget.
        return Create(reward, size, type, locale);
    }
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr&, Rewards::Size size,
                                                          Rewards::RewardContainerType type,
                                                          Frameworks::Localization::ILocale&) override {
        // Checked on each creation, so a widget that asks for another size or container type fails
        // in whichever test is running.
        EXPECT_EQ(size, Rewards::Size::Medium);
        EXPECT_EQ(type, Rewards::RewardContainerType::WithArtAndSideNumber);
        Engine::GameObject* art = Engine::GameObject::Create("art");
        auto* container = art->AddComponent<Rewards::Screens::RewardContainer>();
        Engine::GameObject* title = Engine::GameObject::Create("title");
        // The title sits on a child object of its own, so hiding the number leaves the art itself
        // active.
        title->Transform()->SetParent(art->Transform(), false);
        container->m_title = Engine::Ref<Engine::Widgets::Label>(title->AddComponent<Engine::Widgets::Label>());
        // Kept in order of creation, because the tests match entry i with position i of the chosen
        // layout.
        made.push_back(container);
        return std::make_shared<Wrapper>(art);
    }
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::Mapping::RewardQuantity&,
                                                          GameServer::Common::Models::Rewards::RewardSource,
                                                          Rewards::Size, Rewards::RewardContainerType,
                                                          Frameworks::Localization::ILocale&,
                                                          Engine::Transform*) override {
        // Adds nothing to the made list, so a widget that took this overload would fall short of
        // the expected count.
        return nullptr;
    }
    std::vector<Rewards::Screens::RewardContainer*> made;
};

class JackpotEggRewardsLayoutWidgetTest : public EngineTests::EngineTest {
protected:
    // A widget with one text and `layouts` layouts, layout k having k + 1 positions.
    JackpotEggRewardsLayoutWidget* Widget(int layouts) {
        auto* widget = MakeWith<JackpotEggRewardsLayoutWidget>("widget");
        // The factory and locale are handed over before any content is set, since placing rewards
        // needs them.
        widget->SetArtServices(art, std::make_shared<::Brask::Tezra::UI::Tests::PlainLocale>());
        widget->jackpotRewardTextColor = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        // The field is overwritten by each call, so it refers to the text of the widget built
        // last.
        text = MakeWith<Engine::Widgets::Label>("text");
        widget->jackpotRewardLayoutTexts.emplace_back(text);
        // Throws away the positions of an earlier widget, so a test that builds several compares
        // against the current one only.
        positions.assign(static_cast<size_t>(layouts), {});
        for (int k = 0; k < layouts; ++k) {
            JackpotEggRewardsLayoutWidget::Layout layout;
            // The bound includes k, so layout 0 gets one position and layout 2 gets three. A
            // widget with 5 layouts has 1 + 2 + 3 + 4 + 5 = 15 positions in all.
            for (int p = 0; p <= k; ++p) {
                Engine::Transform* position = Make("position")->Transform();
                positions[static_cast<size_t>(k)].push_back(position);
                layout.positions.emplace_back(position);
            }
            widget->jackpotRewardLayouts.push_back(std::move(layout));
        }
        return widget;
    }
    // The default amount is above one on purpose for the checks, because an amount of one hides
    // the number.
    static std::vector<Rewards::RewardPtr> MakeRewards(int count, int32_t amount = 3) {
        std::vector<Rewards::RewardPtr> rewards;
        for (int i = 0; i < count; ++i)
            rewards.push_back(
                Testing::MakeReward(GameServer::Common::Models::Rewards::RewardType::HardCurrency, amount));
        return rewards;
    }

    std::shared_ptr<LayoutArt> art = std::make_shared<LayoutArt>();
    Engine::Widgets::Label* text = nullptr;
    std::vector<std::vector<Engine::Transform*>> positions;
};

TEST_F(JackpotEggRewardsLayoutWidgetTest, TheRewardCountPicksTheLayoutAndTheTexts) {
    struct Case {
        int rewards;
        int layouts;
        int layout;
        bool textsShown;
    };
    // The layout index is the smaller of the two counts minus one: 3 rewards with 5 layouts give
    // index 2, and 7 rewards with 5 layouts stop at index 4. The texts are shown for 3 and 4
    // rewards but not for 5 or 7, and the case of 5 rewards with 6 layouts shows that this hangs
    // on the reward count and not on running out of layouts.
    for (const Case& c : {Case{7, 5, 4, false}, Case{3, 5, 2, true}, Case{4, 6, 3, true}, Case{5, 6, 4, false}}) {
        art->made.clear();
        JackpotEggRewardsLayoutWidget* widget = Widget(c.layouts);
        widget->SetJackpotEggContent(MakeRewards(c.rewards));
        EXPECT_EQ(text->GameObject()->ActiveSelf(), c.textsShown) << c.rewards;
        const auto& used = positions[static_cast<size_t>(c.layout)];
        // For 7 rewards the last layout has 5 positions, so min(5, 7) = 5 are placed and two are
        // left out. This must stop the test on a mismatch, because the loop below uses the same
        // index for the positions.
        ASSERT_EQ(art->made.size(), std::min(used.size(), static_cast<size_t>(c.rewards))) << c.rewards;
        for (size_t i = 0; i < art->made.size(); ++i) {
            Engine::Transform* placed = art->made[i]->GameObject()->Transform();
            EXPECT_EQ(placed->Parent(), used[i]) << c.rewards << " " << i;
            // A zero local position means that the reward sits exactly on its parent position,
            // with no offset carried over from its creation.
            EXPECT_EQ(placed->LocalPosition(), Engine::Vector3::Zero());
            EXPECT_EQ(art->made[i]->m_title->Color(), widget->jackpotRewardTextColor);
            EXPECT_TRUE(art->made[i]->m_title->GameObject()->ActiveSelf());
        }
    }
}

TEST_F(JackpotEggRewardsLayoutWidgetTest, AnAmountOfOneShowsNoNumberAndNoRewardsPlaceNothing) {
    JackpotEggRewardsLayoutWidget* widget = Widget(3);
    // Two rewards of amount 1 are still placed as art; only their number is hidden.
    widget->SetJackpotEggContent(MakeRewards(2, 1));
    ASSERT_EQ(art->made.size(), 2u);
    for (auto* container : art->made) EXPECT_FALSE(container->m_title->GameObject()->ActiveSelf());

    // Cleared so that the last count covers the empty widget alone.
    art->made.clear();
    JackpotEggRewardsLayoutWidget* empty = Widget(3);
    // An empty list has no layout to pick, as the count minus one would be -1. Nothing is made,
    // and the text is hidden although the count is low.
    empty->SetJackpotEggContent({});
    EXPECT_TRUE(art->made.empty());
    EXPECT_FALSE(text->GameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
