#include <gtest/gtest.h>

#include "engine/tests/EngineTestSupport.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/RewardDisplay.h"

namespace {

using namespace RewardTesting;
namespace UI = Brask::Tezra::Rewards::UI;

class VariantReward final : public TestReward, public UI::IRewardWithVisualVariant {
public:
    VariantReward(std::string id) : TestReward(Kind::BirdKey, 1, RewardData()), m_id(std::move(id)) {}
    std::string GetVariantId() const override { return m_id; }

private:
    std::string m_id;
};

class RewardDisplayTest : public EngineTests::EngineTest {
protected:
    RewardDisplayTest() {
        setter = MakeWith<UI::RewardVariantDisplaySetter>("Setter");
        for (const char* id : {"plain", "cage"}) setter->m_variants.push_back({Make(id), id});
    }
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        for (const auto& variant : setter->m_variants) shown.push_back(variant.gameObject->ActiveSelf());
        return shown;
    }
    UI::RewardVariantDisplaySetter* setter = nullptr;
    Rewards::RewardDisplayContext context{std::nullopt, false, false, "", RewardSource::Empty};
};

TEST_F(RewardDisplayTest, TheRewardsVariantShowsAndAnUnknownOneShowsTheFirst) {
    setter->Init(VariantReward("cage"), -1, context);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true}));
    setter->Init(VariantReward("gold"), -1, context);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
    setter->Init(VariantReward("cage"), -1, context);
    setter->Init(TestReward(Kind::BirdKey, 1, RewardData()), -1, context);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
}

class NamedReward final : public Brask::Tezra::Rewards::IRewardWithIdentifier {
public:
    explicit NamedReward(std::string id) : m_id(std::move(id)) {}
    std::string Identifier() const override { return m_id; }

private:
    std::string m_id;
};

class SpriteSetterTest : public EngineTests::EngineTest {
protected:
    SpriteSetterTest() {
        setter = MakeWith<UI::RewardWithIdentifierSpriteSetter>("Setter");
        for (const char* name : {"front", "back"})
            setter->m_spriteRenderers.push_back(MakeWith<Engine::SpriteRenderer>(name));
        setter->m_sprites = {{"DarEzid", red}, {"VudariZizu", yellow}, {"DarEzid", other}};
    }
    std::vector<std::shared_ptr<Engine::Sprite>> Shown() const {
        std::vector<std::shared_ptr<Engine::Sprite>> shown;
        for (const auto& renderer : setter->m_spriteRenderers) shown.push_back(renderer->GetSprite());
        return shown;
    }
    std::shared_ptr<Engine::Sprite> red = std::make_shared<Engine::Sprite>("red");
    std::shared_ptr<Engine::Sprite> yellow = std::make_shared<Engine::Sprite>("yellow");
    std::shared_ptr<Engine::Sprite> other = std::make_shared<Engine::Sprite>("other");
    UI::RewardWithIdentifierSpriteSetter* setter = nullptr;
};

TEST_F(SpriteSetterTest, TheFirstSpriteOfTheIdentifierGoesOnEveryRendererAndAnUnknownOneChangesNothing) {
    setter->Initialize(NamedReward("DarEzid"));
    EXPECT_EQ(Shown(), (std::vector<std::shared_ptr<Engine::Sprite>>{red, red}));
    setter->Initialize(NamedReward("VudariZizu"));
    EXPECT_EQ(Shown(), (std::vector<std::shared_ptr<Engine::Sprite>>{yellow, yellow}));
    for (const char* unknown : {"darezid", "Ghost", ""}) {
        setter->Initialize(NamedReward(unknown));
        EXPECT_EQ(Shown(), (std::vector<std::shared_ptr<Engine::Sprite>>{yellow, yellow})) << unknown;
    }
}

TEST_F(SpriteSetterTest, ARendererThatIsGoneIsSkipped) {
    Engine::Object::DestroyImmediate(setter->m_spriteRenderers[0]->GameObject());
    setter->Initialize(NamedReward("DarEzid"));
    EXPECT_EQ(setter->m_spriteRenderers[1]->GetSprite(), red);
}

}  // namespace
