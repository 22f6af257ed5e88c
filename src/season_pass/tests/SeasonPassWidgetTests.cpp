/*
 * Drives the reward and milestone widgets inside a real engine loop and checks their texts,
 * sprites, colours, positions and active objects. The rigs build small object trees by hand and
 * fill the references that the widgets expect. Localization, sprite maps and costume evolutions
 * reach the widgets through the global ServiceLocator, so whoever registers a fake must remove it
 * before the next test. Sprite loading is held open by a completion source, which lets a test
 * finish it before or after the widget is destroyed. Expected errors are read through a replaced
 * debug sink that has to be put back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/animation/Animator.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "rewards/core/IReward.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ui/RewardDisplay.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/assets/SpriteMaps.h"
#include "season_pass/ui/MilestoneWidgets.h"
#include "season_pass/ui/RewardWidgets.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace Rewards::UI::Widgets;
using namespace Rewards::UI::Widgets::MilestoneRewards;
using RewardType = GameServer::Common::Models::Rewards::RewardType;
using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

// A reward with an identifier, the case in which the sprite key is made of the type and the
// identifier. The amount is fixed at 1.
class IdentifiedReward final : public Tezra::Rewards::BaseReward, public Tezra::Rewards::IRewardWithIdentifier {
public:
    IdentifiedReward(GameServer::Common::Models::Rewards::RewardType type, std::string id)
        : BaseReward(type, 1, "", "", ""), m_id(std::move(id)) {}
    std::string Identifier() const override { return m_id; }

private:
    std::string m_id;
};

// The rewards sprite map once the test completes its loading.
class PendingSpriteMaps final : public Assets::SpriteMapProvider {
public:
    // The base class needs a template source to be built, but the map request below is overridden
    // and does not load through it.
    PendingSpriteMaps() : SpriteMapProvider(std::make_shared<Assets::EngineAddressableTemplates>()) {}
    Runtime::Task<Assets::SpriteMapper*> GetRewardsSpriteMapAsync() override {
        ++requests;
        return pending.Task();
    }
    Runtime::TaskCompletionSource<Assets::SpriteMapper*> pending;
    int requests = 0;
};

// The loop is declared first because the member initializers below already create game objects,
// which need a running engine. Members are destroyed in reverse order, so the loop also goes last.
struct WidgetRig {
    Engine::EngineLoop loop;
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<PendingSpriteMaps> maps = std::make_shared<PendingSpriteMaps>();
    std::vector<std::string> errors;
    Engine::Debug::Sink previousSink;
    Engine::GameObject* root = Engine::GameObject::Create("Reward");
    RewardWidget* widget = root->AddComponent<RewardWidget>();
    Engine::UI::Text* amount = nullptr;
    Engine::GameObject* spriteTemplate = Engine::GameObject::Create("SpriteTemplate");
    Assets::SpriteMapper* map = Engine::GameObject::Create("Map")->AddComponent<Assets::SpriteMapper>();

    WidgetRig() {
        localization->texts[RewardWidget::BOOST_MINUTES_KEY] = "min";
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(localization);
        ::ServiceLocator<Frameworks::Localization::ILocale>::SetService(std::make_shared<UI::Tests::PlainLocale>());
        ::ServiceLocator<Assets::SpriteMapProvider>::SetService(maps);
        // Keeps errors and exceptions and drops warnings and plain messages, so an empty list
        // means that nothing failed. The lambda captures this, which ties the sink to the life of
        // the rig.
        previousSink = Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view) {
            if (type == Engine::LogType::Error || type == Engine::LogType::Exception) errors.emplace_back(message);
        });
        Engine::GameObject* label = Engine::GameObject::Create("Amount");
        label->Transform()->SetParent(root->Transform());
        amount = label->AddComponent<Engine::UI::Text>();
        widget->rewardAmountLabel = amount;
        Engine::GameObject* image = Engine::GameObject::Create("Image");
        image->Transform()->SetParent(spriteTemplate->Transform());
        auto* sprite = spriteTemplate->AddComponent<SpriteRewardWidget>();
        sprite->image = image->AddComponent<Engine::UI::Image>();
        // The template stays outside root's tree. Whatever Presentation finds below root was
        // therefore put there by the widget and is not the template itself.
        widget->spriteRewardWidgetTemplate = spriteTemplate;
        // The one mapping in the map. Its key has to match what GetSpriteMapKey returns for a
        // Feathers reward with identifier X.
        map->AddSpriteMapping({"Feathers-X", "feather-sprite", false});
    }
    ~WidgetRig() {
        // Restored before the members go away, since the rig's sink writes into errors. The
        // services are cleared as well, so the next test does not see this rig's fakes.
        Engine::Debug::SetSink(previousSink);
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
        ::ServiceLocator<Frameworks::Localization::ILocale>::SetService(nullptr);
        ::ServiceLocator<Assets::SpriteMapProvider>::SetService(nullptr);
    }
    // Copying is ruled out because the sink points at this object and the destructor undoes global
    // registrations, which must happen once.
    WidgetRig(const WidgetRig&) = delete;
    WidgetRig& operator=(const WidgetRig&) = delete;

    // Gives the first sprite widget below root, or null when SetReward has not created one.
    SpriteRewardWidget* Presentation() const {
        for (SpriteRewardWidget* sprite : root->GetComponentsInChildren<SpriteRewardWidget>(true)) return sprite;
        return nullptr;
    }
};

TEST(SeasonPassRewardWidgetTest, TheAmountTheBoostMinutesAndTheSpriteKeyFollowTheReward) {
    {
        WidgetRig rig;
        rig.widget->SetReward(
            std::make_shared<Tezra::Rewards::BaseReward>(RewardType::ArenaCoinBoost, 1, "", "15", ""));
        // The label takes the reward's text 15 and not its amount of 1, and appends the localized
        // minutes unit.
        EXPECT_EQ(rig.amount->GetText(), "15min");
        ASSERT_NE(rig.Presentation(), nullptr) << "a boost is shown with a sprite";
        EXPECT_EQ(rig.maps->requests, 1);
        // Ends the held loading while the rig's widget still exists; the destroyed case has its
        // own test below.
        rig.maps->pending.SetResult(rig.map);
    }
    // With an identifier the key is the type name, a dash and the identifier; without one it is
    // the type name alone.
    EXPECT_EQ(RewardWidget::GetSpriteMapKey(IdentifiedReward(RewardType::Feathers, "X")), "Feathers-X");
    EXPECT_EQ(RewardWidget::GetSpriteMapKey(Tezra::Rewards::BaseReward(RewardType::HardCurrency, 3, "", "", "")),
              "HardCurrency");

    WidgetRig gems;
    gems.widget->SetReward(std::make_shared<Tezra::Rewards::BaseReward>(RewardType::HardCurrency, 1250, "", "", ""));
    // Without a boost the amount itself is shown, and the plain locale adds no separator to 1250.
    EXPECT_EQ(gems.amount->GetText(), "1250");
    gems.maps->pending.SetResult(gems.map);
}

TEST(SeasonPassRewardWidgetTest, TheSpriteLoadsShowsTheKeysSpriteAndStopsQuietlyWhenTheWidgetIsGone) {
    {
        WidgetRig rig;
        rig.widget->SetReward(std::make_shared<IdentifiedReward>(RewardType::Feathers, "X"));
        SpriteRewardWidget* sprite = rig.Presentation();
        ASSERT_NE(sprite, nullptr);
        // The waiting widget continues inside SetResult, so the sprite can be checked on the next
        // line without stepping the loop.
        rig.maps->pending.SetResult(rig.map);
        EXPECT_EQ(sprite->image->Sprite(), "feather-sprite");
        EXPECT_TRUE(rig.errors.empty());
    }
    {
        WidgetRig rig;
        rig.widget->SetReward(std::make_shared<IdentifiedReward>(RewardType::Feathers, "X"));
        // Destroyed while the loading is still pending. The continuation runs afterwards and has
        // to notice that its widget is gone before it touches the image.
        Engine::Object::DestroyImmediate(rig.root);
        rig.maps->pending.SetResult(rig.map);
        EXPECT_TRUE(rig.errors.empty()) << "a destroyed widget's loading ends without touching it";
    }
    {
        WidgetRig rig;
        ::ServiceLocator<Assets::SpriteMapProvider>::SetService(nullptr);
        // The rig registered a provider and the line above removed it again. SetReward must not
        // throw; the failure shows up as one logged error that names the missing service.
        rig.widget->SetReward(std::make_shared<IdentifiedReward>(RewardType::Feathers, "X"));
        ASSERT_EQ(rig.errors.size(), 1u) << "a failed loading is logged";
        EXPECT_NE(rig.errors[0].find("SpriteMapProvider"), std::string::npos) << rig.errors[0];
    }
}

// A costume reward whose set id the test chooses, and through it the evolution tier that the fake
// controller reports. The name Crown is what ends up in the label and in the setter's record.
class HatReward final : public Tezra::Rewards::BaseReward, public Tezra::Rewards::ICostumeReward {
public:
    HatReward(GameServer::Common::Models::Rewards::RewardType type, std::string set)
        : BaseReward(type, 1, "Crown", "", ""), m_set(std::move(set)) {}
    Costumes::CostumePartId CostumePartId() const override { return {m_set, "Red"}; }
    Tezra::Rewards::RewardPtr ReplacementReward() const override { return nullptr; }

private:
    std::string m_set;
};

// The "evolving" set evolves to Final; every other stays Basic.
class Evolutions final : public Costumes::IEvolutionController {
public:
    CostumeEvolutionTier GetMaxEvolutionTier(const Costumes::CostumePartId& part) override {
        return part.SetId == "evolving" ? CostumeEvolutionTier::Final : CostumeEvolutionTier::Basic;
    }
    // The remaining answers are fixed: nothing is owned, there is no next tier, and every tier
    // counts as released.
    bool IsMaxEvolutionOwned(const Costumes::CostumePartId&) override { return false; }
    bool TryGetOwnedEvolution(const Costumes::CostumePartId&, CostumeEvolutionTier&) override { return false; }
    bool TryGetNextEvolution(const Costumes::CostumePartId&, CostumeEvolutionTier&) override { return false; }
    CostumeEvolutionTier UpgradeCostumeEvolution(const Costumes::CostumePartId&) override {
        return CostumeEvolutionTier::Basic;
    }
    bool IsEvolutionReleased(const std::string&, CostumeEvolutionTier) override { return true; }
};

// Records each call as name and render queue. The test passes no reference to it, so the widget
// has to find it as a component on its own object.
class DisplaySetter final : public Engine::Behaviour, public Tezra::Rewards::UI::IRewardDisplaySetter {
public:
    void Init(const Tezra::Rewards::IReward& reward, int32_t renderQueue,
              const Tezra::Rewards::RewardDisplayContext&) override {
        shown.push_back(reward.RewardName() + "@" + std::to_string(renderQueue));
    }
    std::vector<std::string> shown;
};

TEST(SeasonPassRewardWidgetTest, ACostumeSetsItsDisplayAndRaisesTheBirdOnlyForAnEvolvingHat) {
    Engine::EngineLoop loop;
    ::ServiceLocator<Costumes::IEvolutionController>::SetService(std::make_shared<Evolutions>());
    Engine::GameObject* root = Engine::GameObject::Create("Costume");
    auto* costume = root->AddComponent<CostumeRewardWidget>();
    auto* setter = root->AddComponent<DisplaySetter>();
    Engine::GameObject* bird = Engine::GameObject::Create("Bird");
    bird->Transform()->SetParent(root->Transform());
    costume->birdParent = bird->AddComponent<Engine::UI::RectTransform>();
    costume->hatName = root->AddComponent<Engine::UI::Text>();
    // Set before the first Initialize, because the shift is applied during that call.
    costume->birdOffsetEvolutionHat = 12.5f;
    costume->birdParent->SetAnchoredPosition({3.0f, 10.0f});

    // The plain set reaches no further than Basic, so the bird keeps its height of 10.
    costume->Initialize(HatReward(RewardType::Costume, "plain"));
    EXPECT_FLOAT_EQ(costume->birdParent->AnchoredPosition().y, 10.0f) << "a hat without evolutions stays";
    costume->Initialize(HatReward(RewardType::CostumeEvolution, "evolving"));
    // Each of the two evolving calls adds 12.5 to the current height: 10 + 12.5 + 12.5 = 35. The
    // shift starts from where the bird is, so initializing the same widget again moves it again.
    costume->Initialize(HatReward(RewardType::Costume, "evolving"));
    EXPECT_FLOAT_EQ(costume->birdParent->AnchoredPosition().y, 35.0f) << "the shift adds up";
    EXPECT_FLOAT_EQ(costume->birdParent->AnchoredPosition().x, 3.0f);
    EXPECT_EQ(costume->hatName->GetText(), "Crown");
    // All three calls pass render queue 0 to the setter, whether or not the hat evolves.
    EXPECT_EQ(setter->shown, (std::vector<std::string>{"Crown@0", "Crown@0", "Crown@0"}));

    try {
        costume->Initialize(Tezra::Rewards::BaseReward(RewardType::HardCurrency, 1, "", "", ""));
        // ADD_FAILURE records the failure and carries on, so the service is still unregistered at
        // the end of the test. FAIL would return before that.
        ADD_FAILURE() << "a gem reward is not a costume";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Invalid reward type HardCurrency");
    }
    ::ServiceLocator<Costumes::IEvolutionController>::SetService(nullptr);
}

// A reward widget and its state controller on one object, with a white icon beneath it to make the
// tint measurable. The two marks stand outside that tree and are reached through the container
// list alone.
struct SeasonPassWidgetTestsStateRig {
    Engine::EngineLoop loop;
    Engine::GameObject* root = Engine::GameObject::Create("Milestone");
    RewardWidget* widget = root->AddComponent<RewardWidget>();
    RewardWidgetStateController* controller = root->AddComponent<RewardWidgetStateController>();
    Engine::UI::Image* icon = nullptr;
    Engine::GameObject* claimedMark = Engine::GameObject::Create("ClaimedMark");
    Engine::GameObject* claimableMark = Engine::GameObject::Create("ClaimableMark");

    SeasonPassWidgetTestsStateRig() {
        Engine::GameObject* image = Engine::GameObject::Create("Icon");
        image->Transform()->SetParent(root->Transform());
        icon = image->AddComponent<Engine::UI::Image>();
        icon->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        // MilestoneNotReached has an entry with a null object and Locked has no entry at all. The
        // error test depends on both gaps.
        controller->m_stateContainers = {{RewardWidgetState::Claimable, {claimableMark}},
                                         {RewardWidgetState::Claimed, {claimedMark}},
                                         {RewardWidgetState::MilestoneNotReached, {nullptr}}};
    }
};

TEST(SeasonPassRewardWidgetStateTest, ClaimedTintsOnceAndOtherStatesSwapTheirObjects) {
    SeasonPassWidgetTestsStateRig rig;
    rig.controller->SetRewardState(RewardWidgetState::Claimable, *rig.widget);
    EXPECT_TRUE(rig.claimableMark->ActiveSelf());
    rig.controller->SetRewardState(RewardWidgetState::Claimed, *rig.widget);
    // Entering a state switches off the objects of the state it leaves.
    EXPECT_FALSE(rig.claimableMark->ActiveSelf());
    EXPECT_TRUE(rig.claimedMark->ActiveSelf());
    // White multiplied by the tint gives 0.55. A second tint would give about 0.30, which the
    // repeated call below rules out.
    EXPECT_FLOAT_EQ(rig.icon->Color().r, 0.55f);
    rig.controller->SetRewardState(RewardWidgetState::Claimed, *rig.widget);
    EXPECT_FLOAT_EQ(rig.icon->Color().r, 0.55f) << "Claimed twice tints once";
    EXPECT_FLOAT_EQ(rig.icon->Color().a, 1.0f);
    rig.controller->SetRewardState(RewardWidgetState::Claimable, *rig.widget);
    EXPECT_FALSE(rig.claimedMark->ActiveSelf());
    // Going back to Claimable swaps the marks but leaves the icon dark, so a widget that is reused
    // after Claimed keeps its tint.
    EXPECT_FLOAT_EQ(rig.icon->Color().r, 0.55f) << "the tint is not undone";
}

TEST(SeasonPassRewardWidgetStateTest, AStateAboveClaimedOrWithoutAnEntryRaisesAndAMissingObjectIsLogged) {
    SeasonPassWidgetTestsStateRig rig;
    // Two different refusals: 7 lies above the known states and is an argument out of range, while
    // Locked is a valid state that this controller has no containers for.
    EXPECT_THROW(rig.controller->SetRewardState(static_cast<RewardWidgetState>(7), *rig.widget),
                 Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(rig.controller->SetRewardState(RewardWidgetState::Locked, *rig.widget),
                 Runtime::InvalidOperationException);
    std::vector<std::string> errors;
    // Installed after the two throwing calls, so the list holds the messages of the next call
    // alone. Unlike the rig's sink above, it keeps every log type.
    auto previous = Engine::Debug::SetSink(
        [&errors](Engine::LogType, std::string_view message, std::string_view) { errors.emplace_back(message); });
    rig.controller->SetRewardState(RewardWidgetState::MilestoneNotReached, *rig.widget);
    // Put back before the assertions, because a failing ASSERT returns from the test and would
    // leave a sink that refers to a destroyed local.
    Engine::Debug::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "One or more references to components of the state: MilestoneNotReached are not set, have you checked "
              "on the inspector?");
    // The missing object is reported, but the state change still goes through.
    EXPECT_EQ(rig.controller->CurrentState(), RewardWidgetState::MilestoneNotReached);
}

// Needs the test's engine loop.
struct BarRig {
    Engine::GameObject* root = Engine::GameObject::Create("MiniBar");
    MilestoneTierProgressBarWidget* bar = root->AddComponent<MilestoneTierProgressBarWidget>();
    MilestoneRewardTierWidget* tier = Engine::GameObject::Create("Tier")->AddComponent<MilestoneRewardTierWidget>();
    Engine::UI::Text* label = Engine::GameObject::Create("Label")->AddComponent<Engine::UI::Text>();
    Engine::UI::Text* notReached = Engine::GameObject::Create("NotReached")->AddComponent<Engine::UI::Text>();
    Engine::UI::Text* reached = Engine::GameObject::Create("Reached")->AddComponent<Engine::UI::Text>();

    BarRig() {
        // The objects of this rig have no parents in common, so the widgets depend on these
        // assigned references and not on the hierarchy.
        bar->progressBarLabel = label;
        bar->targetTierLabel = tier;
        tier->m_milestoneNotReachedContainer = notReached->GameObject();
        tier->m_milestoneNotReachedLabel = notReached;
        tier->m_milestoneReachedContainer = reached->GameObject();
        tier->m_milestoneReachedLabel = reached;
        // Starts with the unreached look, so a visible reached container must come from Refresh.
        reached->GameObject()->SetActive(false);
    }
    bool ShowsReached() const { return reached->GameObject()->ActiveSelf(); }
};

TEST(SeasonPassMilestoneBarTest, TheMiniBarShowsThePointsWithinTheTierAndPlaysAReachedTierOnce) {
    Engine::EngineLoop loop;
    BarRig rig;
    // The two tiers before index 2 take 200 of the 250 points, which leaves 50 of 100. The label
    // counts from one, so index 2 reads 3.
    rig.bar->Refresh({100, 100, 100}, 250, 2);
    EXPECT_EQ(rig.label->GetText(), "50 / 100");
    EXPECT_EQ(rig.notReached->GetText(), "3");

    // A new rig is used because the bar remembers which tier it has already played. All rigs here
    // share the test's loop.
    BarRig exact;
    exact.bar->Refresh({100, 100, 100}, 200, 2);
    EXPECT_TRUE(exact.ShowsReached()) << "points exactly at the tier play its reached animation";
    EXPECT_EQ(exact.reached->GetText(), "3");
    // 70 frames of 1/60 second are about 1.17 seconds, enough for the reached animation to end and
    // the unreached look to return.
    for (int frame = 0; frame < 70; ++frame) loop.Step(1.0 / 60.0);
    EXPECT_FALSE(exact.ShowsReached()) << "then tier 3 shows as unreached";
    EXPECT_EQ(exact.notReached->GetText(), "3");
    // Same numbers as before on the same bar: the tier was already played, so this time the
    // reached look is skipped.
    exact.bar->Refresh({100, 100, 100}, 200, 2);
    EXPECT_FALSE(exact.ShowsReached()) << "a second refresh shows it as unreached at once";

    BarRig start;
    // A marker text that the widget would not write, so an untouched label can be told from a
    // rewritten one.
    start.notReached->SetText("as it was");
    start.bar->Refresh({100, 100, 100}, 0, 0);
    EXPECT_EQ(start.notReached->GetText(), "as it was") << "index 0 with 0 points changes nothing";

    BarRig end;
    // Index 3 lies past the last of the three tiers, and 400 points exceed their total of 300. The
    // bar then shows the last tier as full and reached, and the number stays at 3 instead of
    // moving on to 4.
    end.bar->Refresh({100, 100, 100}, 400, 3);
    EXPECT_EQ(end.label->GetText(), "100 / 100");
    EXPECT_TRUE(end.ShowsReached());
    EXPECT_EQ(end.reached->GetText(), "3");
}

TEST(SeasonPassMilestoneBarTest, WithoutTheEndChestTheLongBarEndsAtTheFixedOffset) {
    Engine::EngineLoop loop;
    auto* bar = Engine::GameObject::Create("Bar")->AddComponent<MilestoneProgressBarWidget>();
    auto* rect = Engine::GameObject::Create("Rect")->AddComponent<Engine::UI::RectTransform>();
    bar->rectTransform = rect;
    // Taken before the first call, so the check does not depend on the default offset of a new
    // rect.
    const float before = rect->OffsetMax().x;
    bar->UpdateSize(true);
    EXPECT_FLOAT_EQ(rect->OffsetMax().x, before) << "with the end chest nothing changes";
    bar->UpdateSize(false);
    // The repeated call shows that the offset is set and not added to: the right edge stays at
    // -115 where adding would have moved it further.
    bar->UpdateSize(false);
    EXPECT_FLOAT_EQ(rect->OffsetMax().x, -115.0f);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
