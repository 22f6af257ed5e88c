/*
 * Plays the pet and slingshot power-change sequences frame by frame and checks numbers, positions,
 * visibility and sounds at chosen moments. The fixture builds each animator's parts by hand and
 * swaps in fakes for the pet, the slingshot and the localization, which a test sets before it
 * starts the sequence. Sounds gather in one shared list, so their order can be compared across the
 * whole sequence. The moments lie slightly after the steps they check, so changing a duration in
 * an animator means changing the matching Run times here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "flock/ports/pet/HatchlingVisuals.h"
#include "flock/power/PowerChangeAnimators.h"
#include "flock/tests/FlockPowerChangeTestSupport.h"
#include "player/slingshot/SlingshotController.h"
#include "ui/ports/audio/SetCompletedAudioEvent.h"
#include "ui/tests/UIHelperFakes.h"
#include "ui/widgets/GUIFlairBanner.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::BuildYourDeck {
namespace {

using GameServer::Common::Models::Hatchlings::HatchlingState;

class Pet final : public Hatchlings::IHatchlingScoreMultiplierProvider {
public:
    int32_t HatchlingScoreMultiplier() override { return multiplier; }
    bool IsGettingFeverMultiplier() override { return fever; }
    // Fever doubles the score bonus; without it the factor is 1 and changes nothing.
    int32_t GetBonusScoreMultiplier() override { return fever ? 2 : 1; }
    int32_t multiplier = 0;
    bool fever = false;
};

class PetVisuals final : public KXBehaviour, public Hatchlings::IHatchlingVisualsHandler {
public:
    void SetVisuals(HatchlingState state, int32_t level, bool toggleStates, bool showFeverEffect) override {
        // Each call becomes one line of text, with a word added for each flag that is set: state
        // 6, level 4 and both flags give "6 4 toggle fever".
        calls.push_back(std::to_string(static_cast<int32_t>(state)) + " " + std::to_string(level) +
                        (toggleStates ? " toggle" : "") + (showFeverEffect ? " fever" : ""));
    }
    std::vector<std::string> calls;
};

class Slingshot final : public Player::ISlingshotController {
public:
    int32_t SlingshotLevel() override { return level; }
    int32_t level = 0;
};

class PowerChangeAnimatorTest : public Testing::FlockPowerChangeBench {
protected:
    PowerChangeAnimatorTest() {
        // The "set " prefix tells these events apart from the other sound names in the same list.
        events->RegisterHandler<Audio::SetCompletedAudioEventArgs>(
            [this](const Audio::SetCompletedAudioEventArgs& e) { audio.push_back("set " + e.EventName); });
        Own({"DarEzid", "RadirEvar"}, {});
        // Only the second bird has fever, so the tests expect its card to change by twice as much:
        // +2 on slot 0 goes with +4 on slot 1.
        fever->birds = {"RadirEvar"};
    }

    // The shared parts of both animators: the big number, its change label and the darkening.
    template <class T>
    void Dress(T* animator) {
        Engine::GameObject* labels = Make("Labels");
        labels->Transform()->SetParent(animator->Transform(), false);
        animator->m_levelNumber = Make("Number")->AddComponent<Engine::Widgets::Label>();
        animator->m_levelNumber->Transform()->SetParent(labels->Transform(), false);
        Engine::GameObject* change = Make("Change");
        change->Transform()->SetParent(labels->Transform(), false);
        animator->m_changeLabel = change->AddComponent<Engine::Widgets::Label>();
        // Starts hidden, so finding it active later proves that the sequence turned it on.
        change->SetActive(false);
        animator->m_darkenatorFade = Make("Darkenator")->AddComponent<Engine::PlayTween>();
        // Takes the services already set, replaces three of them and writes the whole set back.
        // Any other services must therefore be set before Dress is called.
        auto services = animator->Services();
        services.Hatchling = pet;
        services.Slingshot = slingshot;
        services.Localization = localization;
        animator->SetServices(services);
    }

    // The pet's visuals start 30 units up; the animator is woken once its parts are set.
    GUIHatchlingPowerChangeAnimator* MakePetAnimator() {
        Engine::GameObject* object = Make("PetAnimator");
        // Kept inactive while the parts are attached, so the animator does not wake up with half
        // of them missing.
        object->SetActive(false);
        auto* animator = object->AddComponent<GUIHatchlingPowerChangeAnimator>();
        animator->m_flockPrefab = rowTemplate;
        cracks = Make("Cracks");
        bigCracks = Make("BigCracks");
        animator->m_cracksParticle = cracks;
        animator->m_cracksParticleBig = bigCracks;
        // Has to come before Dress, which adds its fakes to the services set here; the other way
        // round this call would overwrite them.
        animator->SetServices(MakeServices());
        Dress(animator);
        Engine::GameObject* visuals = Make("PetVisuals");
        visuals->Transform()->SetParent(object->Transform(), false);
        // The tests read this height back as the start position and as the place where the visuals
        // land.
        visuals->Transform()->SetLocalPosition({0.0f, 30.0f, 0.0f});
        petVisuals = visuals->AddComponent<PetVisuals>();
        visuals->SetActive(false);
        animator->m_hatchlingVisuals = visuals;
        animator->m_powerSprite = Make("Power")->AddComponent<Engine::Widgets::Sprite>();
        animator->m_celebrateEffect = Make("Celebration")->AddComponent<UI::CelebrateEffect>();
        confetti = Make("Confetti");
        // Gives the effect an object to move, so a test can tell from its position where the
        // celebration took place.
        animator->m_celebrateEffect->objectsToMoveToTarget.push_back(confetti);
        object->SetActive(true);
        return animator;
    }

    // Adding 0.5 before the cast rounds to the nearest whole frame. Without it a quotient such as
    // 50.9999 would be cut to 50 and the run would end a frame early.
    void Run(double seconds) { loop.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    std::string CardChange(GUIFlockpowerChangeAnimator* animator, size_t slot) {
        return animator->Flock()->ChangeLabels()[slot]->Text();
    }

    std::shared_ptr<Pet> pet = std::make_shared<Pet>();
    std::shared_ptr<Slingshot> slingshot = std::make_shared<Slingshot>();
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    // Both pointers are null until MakePetAnimator fills them, so only tests that call it may use
    // them.
    PetVisuals* petVisuals = nullptr;
    Engine::GameObject* confetti = nullptr;
};

TEST_F(PowerChangeAnimatorTest, APetLevelUpShowsTheOldMultiplierThenTheNewWithConfettiAndRaisesTheFlock) {
    // This is the multiplier after the level-up. With a change of 2, the sequence first shows 6 -
    // 2 = 4.
    pet->multiplier = 6;
    auto* animator = MakePetAnimator();
    EXPECT_FLOAT_EQ(animator->HatchlingStartPosition().y, 30.0f);
    animator->StartCoroutine(animator->PlayHatchlingChangeSequence(2, 3));
    Engine::Transform* visuals = animator->m_hatchlingVisuals->Transform();
    EXPECT_EQ(animator->m_levelNumber->Text(), "4");
    // The visuals begin 700 units above their resting height: 30 + 700 = 730.
    EXPECT_FLOAT_EQ(visuals->LocalPosition().y, 730.0f);
    EXPECT_TRUE(visuals->GameObject()->ActiveSelf());
    EXPECT_EQ(petVisuals->calls, std::vector<std::string>{"5 3 toggle"});
    EXPECT_EQ(animator->m_powerSprite->SpriteName(), "BirdPower_Icon_Default");
    EXPECT_EQ(animator->Flock()->m_ChangeDescriptionLabel->Text(), "change 2 pet");

    // Just after the first second the visuals have landed and the new number and its change are
    // up, but no sound has played yet.
    Run(1.02);
    EXPECT_FLOAT_EQ(visuals->LocalPosition().y, 30.0f);
    EXPECT_EQ(animator->m_levelNumber->Text(), "6");
    EXPECT_EQ(animator->m_changeLabel->Text(), "+2");
    EXPECT_TRUE(animator->m_changeLabel->GameObject()->ActiveSelf());
    EXPECT_TRUE(audio.empty());

    Run(0.5);
    EXPECT_EQ(CardChange(animator, 0), "+2");
    // The fever bird gains double the pet's change: 2 x 2 = 4.
    EXPECT_EQ(CardChange(animator, 1), "+4");
    // The confetti has been moved to the height of the visuals.
    EXPECT_FLOAT_EQ(confetti->Transform()->Position().y, 30.0f);
    EXPECT_EQ(audio, (std::vector<std::string>{"CardLevelNumberIncrease", "CardLevelNumberIncrease", "Confetti"}));

    Run(1.5);
    EXPECT_EQ(audio.back(), "WhooshMid");
    // At the end the sequence hides both the pet and the flock again.
    EXPECT_FALSE(visuals->GameObject()->ActiveSelf());
    EXPECT_FALSE(animator->Flock()->GameObject()->ActiveSelf());
}

TEST_F(PowerChangeAnimatorTest, APetDeathUnderHatchlingFeverShowsTheLossFromZeroWithBigCracks) {
    pet->fever = true;
    auto* animator = MakePetAnimator();
    // The multiplier is still 0, so the old value shown first is 0 - (-12) = 12, and it then falls
    // to 0.
    animator->StartCoroutine(animator->PlayHatchlingChangeSequence(-12, 4));
    EXPECT_EQ(animator->m_levelNumber->Text(), "12");
    EXPECT_EQ(petVisuals->calls, std::vector<std::string>{"6 4 toggle fever"});
    EXPECT_EQ(animator->m_powerSprite->SpriteName(), "BirdPower_Icon_Boosted");

    Run(1.02);
    EXPECT_EQ(animator->m_levelNumber->Text(), "0");
    EXPECT_EQ(animator->m_changeLabel->Text(), "-12");
    // The big cracks belong to the pet's own number, while the small ones further down appear on
    // the flock's cards.
    EXPECT_EQ(CountNamed(animator->m_changeLabel->Transform()->Parent(), "BigCracks"), 1);

    Run(0.5);
    EXPECT_EQ(CardChange(animator, 0), "-12");
    EXPECT_EQ(CardChange(animator, 1), "-24");
    // Two copies, in line with the two birds owned.
    EXPECT_EQ(CountNamed(animator->Flock()->m_changeLabelParent.Get(), "Cracks"), 2);
    EXPECT_EQ(audio, (std::vector<std::string>{"CardLevelNumberDecrease", "CardLevelNumberDecrease",
                                               "CardLevelNumberDecrease", "Decrease"}));
}

TEST_F(PowerChangeAnimatorTest, ASlingshotLevelUpNamesTheNextTierAndRaisesEveryBirdByOne) {
    struct Case {
        SlingshotUpgradeType type;
        std::string banner;
    };
    for (const Case& c : {Case{SlingshotUpgradeType::SetCompleted, "Set-Completed-Title"},
                          Case{SlingshotUpgradeType::SetUpgraded, "Hat-Upgrade-Set-Upgraded"}}) {
        SCOPED_TRACE(c.banner);
        // The cases share one fixture, so sounds from the first would otherwise fail the second's
        // exact comparison.
        audio.clear();
        slingshot->level = 4;
        // The title key uses the level as the slingshot reports it: level 4 looks up "CardLevel4",
        // whose text then replaces {0}.
        localization->texts = {{"Slingshot-Level-Up", "{0} slingshot"}, {"CardLevel4", "Tier five"}};
        auto* animator = MakeAnimator<GUISlingshotLevelupAnimator>();
        Dress(animator);
        animator->m_levelUpLabel = Make("LevelUp")->AddComponent<Engine::Widgets::Label>();
        animator->m_flairBanner = Make("Banner")->AddComponent<Run::GUIFlairBanner>();
        animator->m_flairBanner->m_label = Make("BannerLabel")->AddComponent<Engine::Widgets::Label>();

        animator->StartCoroutine(animator->PlayUpgradeSequence(c.type));
        // Read before any frame has run, so the title must be set as soon as the sequence starts.
        EXPECT_EQ(animator->m_levelUpLabel->Text(), "Tier five slingshot");
        Run(0.06);
        EXPECT_EQ(animator->m_flairBanner->Message(), c.banner);
        EXPECT_EQ(audio, std::vector<std::string>{"set SetComplete"});

        // The banner's 2 s, then 2.4 s to the level punch.
        Run(4.4);
        EXPECT_EQ(animator->m_levelNumber->Text(), "4");
        EXPECT_EQ(animator->m_changeLabel->Text(), "+1");
        EXPECT_FALSE(animator->Flock()->GameObject()->ActiveSelf());

        // 2.6 s later the flock rises by one, and a second after that it punches.
        Run(3.62);
        EXPECT_TRUE(animator->Flock()->GameObject()->ActiveSelf());
        EXPECT_EQ(CardChange(animator, 0), "+1");
        // Raised by one like the other bird, but fever doubles it to two.
        EXPECT_EQ(CardChange(animator, 1), "+2");

        Run(1.6);
        EXPECT_EQ(audio.back(), "set Clear");
        EXPECT_FALSE(animator->Flock()->GameObject()->ActiveSelf());
        // Removes this case's animator, and the extra frame lets the removal take effect before
        // the next case builds its own.
        Engine::Object::Destroy(animator->GameObject());
        loop.RunFrames(1, kFrame);
    }
}

}  // namespace
}  // namespace Brask::Tezra::BuildYourDeck
