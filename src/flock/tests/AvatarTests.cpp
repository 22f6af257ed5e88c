/*
 * Covers avatars from stored data to the screen: finding one by number, reading the number out of
 * a resource id, downloading the bundle, and playing the frames in a widget. Most tests take their
 * data from one small sample collection. The widget tests pass a configuration from it to the
 * widget and call Step with chosen times, so no real clock is involved. A subscription made in the
 * fixture records each sprite the widget announces.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/assets/IAssetDownloader.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/avatars/AvatarWidgets.h"
#include "flock/avatars/Avatars.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/BlueprintRewards.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Flock::Avatars {
namespace {

// An animated entry is the id, the framerate and a list of sprites with the number of frames each
// one stays. Avatar 5001 runs at 10 frames a second and holds "A" for two frames and "B" for one;
// 5002 has a framerate of 0 for the test of avatars that stand still.
AvatarsCollection Collection() {
    AvatarsCollection collection;
    collection.m_staticAvatars = {"portrait12", "portrait4999"};
    collection.m_animatedAvatars = {{5001, 10, {{"A", 2}, {"B", 1}}}, {5002, 0, {{"C", 1}, {"D", 1}}}};
    return collection;
}

TEST(AvatarTests, StillAvatarsAreNamedPortraitsAndAnimatedOnesComeFromTheList) {
    const AvatarsCollection collection = Collection();
    const auto still = collection.GetAvatar(4999);
    // Stops the test here if nothing was found, since the lines below dereference the optional.
    ASSERT_TRUE(still.has_value());
    // The collection stores only a name for a still avatar, so the framerate and the single entry
    // of one frame are filled in by the lookup.
    EXPECT_EQ(still->framerate, 30);
    ASSERT_EQ(still->avatarFrames.size(), 1u);
    EXPECT_EQ(still->avatarFrames[0].sprite, "portrait4999");
    EXPECT_EQ(still->avatarFrames[0].frames, 1);

    EXPECT_EQ(collection.GetAvatar(5001)->avatarFrames.size(), 2u);
    // 4999 and 5000 are neighbours on the two sides of the split between still and animated ids.
    EXPECT_FALSE(collection.GetAvatar(5000).has_value()) << "5000 is looked for among the animated avatars";
    EXPECT_EQ(collection.GetAllAnimatedAvatarIds(), (std::vector<int32_t>{5001, 5002}));

    // Must exist before the lookup, because it counts the errors logged while it is alive.
    TestSupport::ExpectLoggedErrors missing("portrait4998");
    EXPECT_FALSE(collection.GetAvatar(4998).has_value()) << "a still id without a portrait is none, not a crash";
    EXPECT_EQ(missing.Count(), 1);
}

TEST(AvatarTests, ResourceIdsNameTheAvatarAfterTheDash) {
    EXPECT_EQ(AvatarIdParser::Parse("Avatar-12"), 12);
    EXPECT_EQ(AvatarIdParser::Parse("Avatar-5003"), 5003);
    struct Case {
        const char* id;
        const char* message;
    };
    // A wrong prefix has its own message, and the other failures share one: no dash, no digits,
    // and a number too large, since 99999999999 is above the 32-bit limit of 2147483647.
    for (const Case& c : std::vector<Case>{
             {"Frame-12", "Cannot parse an avatar id from a non-avatar resource: Frame-12"},
             {"Avatar", "Error when parsing the avatar id from resource id: Avatar"},
             {"Avatar-x", "Error when parsing the avatar id from resource id: Avatar-x"},
             {"Avatar-99999999999", "Error when parsing the avatar id from resource id: Avatar-99999999999"}}) {
        try {
            AvatarIdParser::Parse(c.id);
            // Records the failure without leaving the loop, so the remaining ids are still tried.
            ADD_FAILURE() << c.id << " parsed";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(std::string(error.Message()), c.message);
        }
    }
}

TEST(AvatarTests, TheProviderAnswersFromTheStoredCollection) {
    AvatarAssetConfigurationProvider provider(nullptr);
    // Before a collection is stored the provider answers with nothing instead of failing, so
    // callers may ask early.
    EXPECT_FALSE(provider.Get(12).has_value());
    EXPECT_TRUE(provider.GetAnimatedAvatarIds().empty());
    provider.SetCollection(std::make_shared<const AvatarsCollection>(Collection()));
    // Get also takes a resource id: "Avatar-12" is read as 12, which finds "portrait12".
    EXPECT_EQ(provider.Get("Avatar-12")->avatarFrames[0].sprite, "portrait12");
    EXPECT_EQ(provider.GetAnimatedAvatarIds().size(), 2u);
}

// Answers every bundle download with `succeeds` and records the names asked.
class FakeDownloader final : public ::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader {
public:
    explicit FakeDownloader(bool succeeds) : m_succeeds(succeeds) {}
    Runtime::Task<bool> TryDownloadAssetAsync(std::string assetName) override {
        // The prefix tells the download methods apart in `asked`. Only the method for a single
        // bundle records a bare name, so a list of just "avatars" proves that this one was called,
        // and called once.
        asked.push_back("asset " + assetName);
        return Runtime::FromResult(m_succeeds);
    }
    Runtime::Task<bool> TryDownloadAssetBundlesAsync(std::vector<std::string> bundleNames) override {
        for (const auto& name : bundleNames) asked.push_back("bundles " + name);
        return Runtime::FromResult(m_succeeds);
    }
    Runtime::Task<bool> TryDownloadAssetBundleAsync(std::string bundleName) override {
        asked.push_back(bundleName);
        return Runtime::FromResult(m_succeeds);
    }
    std::vector<std::string> asked;

private:
    bool m_succeeds;
};

TEST(AvatarTests, TheBundleDownloadAsksForTheAvatarsBundleAndPassesOnItsSuccess) {
    for (const bool succeeds : {true, false}) {
        auto downloader = std::make_shared<FakeDownloader>(succeeds);
        // Result can be read with no loop running because the fake returns tasks that are already
        // finished.
        EXPECT_EQ(BundleDependenciesDownloader(downloader).DownloadAsync().Result(), succeeds);
        EXPECT_EQ(downloader->asked, std::vector<std::string>{"avatars"});
    }
    EXPECT_THROW(BundleDependenciesDownloader(nullptr), Runtime::ArgumentNullException);
}

TEST(AvatarTests, TheServerRecordsReadTheirKeysAndAnAvatarRewardReadsInLowerCase) {
    const auto blueprint = Runtime::Json::Deserialize<AvatarBlueprint>(
        R"({"Id": "crown", "CreatedAt": "2024-03-01T10:00:00", "Description": "The crown"})");
    EXPECT_EQ(blueprint.Id(), "crown");
    EXPECT_EQ(blueprint.Description, "The crown");
    // Writing the record and reading it back shows that both directions use the same keys.
    EXPECT_EQ(Runtime::Json::Deserialize<AvatarBlueprint>(Runtime::Json::Serialize(blueprint)).Description,
              "The crown");

    GameServer::Common::Models::Rewards::AvatarReward reward;
    reward.AvatarRewardType = "Avatar-Crown";
    EXPECT_EQ(reward.ToVerboseString(), "avatar-crown");
}

class AvatarWidgetTests : public ::testing::Test {
protected:
    void SetUp() override {
        m_object = Engine::GameObject::Create("avatar");
        widget = m_object->AddComponent<AvatarWidgetBase>();
        // The handler writes into `shown` through `this`. The fixture outlives the widget, which
        // TearDown destroys, so the list is still there for every announcement.
        m_connection =
            widget->AvatarFrameChanged().Subscribe([this](const std::string& sprite) { shown.push_back(sprite); });
    }
    void TearDown() override { Engine::Object::DestroyImmediate(m_object); }

    AvatarWidgetBase* widget = nullptr;
    std::vector<std::string> shown;

private:
    // Built before SetUp creates the object and destroyed after TearDown has removed it, so the
    // object lives entirely within the loop's life.
    Engine::EngineLoop m_loop;
    Engine::GameObject* m_object = nullptr;
    Runtime::Connection m_connection;
};

TEST_F(AvatarWidgetTests, FramesAdvanceOneEntryPerStepOfTheFramerate) {
    widget->SetConfiguration(*Collection().GetAvatar(5001));
    // Each entry is repeated for its number of frames: A twice and B once.
    EXPECT_EQ(widget->Frames(), (std::vector<std::string>{"A", "A", "B"}));
    // At 10 frames a second a step lasts 0.1 s. The slightly longer time keeps float rounding from
    // losing a step, and the excess of five calls, 0.0005 s, is far too small to add one. Five
    // calls therefore give five announcements, and the starting "A" is not among them.
    for (int i = 0; i < 5; ++i) widget->Step(0.1001f);
    // The first entry shows before any step: A, then A, B, A, A, B.
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "A", "A", "B"}));

    shown.clear();
    // Five seconds would be 50 steps at this framerate. Limited to one second it is 10, and the
    // bounds leave room for rounding to cost one.
    widget->Step(5.0f);
    EXPECT_LE(shown.size(), 10u) << "a long pause counts as one second";
    EXPECT_GE(shown.size(), 9u);
}

TEST_F(AvatarWidgetTests, TheAvatarWidgetShowsEachFrameOnItsImage) {
    Engine::GameObject* object = Engine::GameObject::Create("avatar image");
    auto* image = object->AddComponent<Engine::Widgets::Sprite>();
    auto* avatar = object->AddComponent<AvatarWidget>();
    // The image is assigned before the configuration so that it is there for the first frame. From
    // the first "A", one step leads to the second "A" and the next to "B".
    avatar->m_image = image;
    avatar->SetConfiguration(*Collection().GetAvatar(5001));
    avatar->Step(0.1001f);
    avatar->Step(0.1001f);
    EXPECT_EQ(image->SpriteName(), "B");
    // This object is not the fixture's, so TearDown would not remove it.
    Engine::Object::DestroyImmediate(object);
}

TEST_F(AvatarWidgetTests, AFramerateOfZeroOrBelowNeverAdvances) {
    widget->SetConfiguration(*Collection().GetAvatar(5002));
    // Ten seconds in all, so any advance would have shown up in the list.
    for (int i = 0; i < 20; ++i) widget->Step(0.5f);
    EXPECT_TRUE(shown.empty());

    // A downloaded collection may carry any number; a negative one must not hang the frame.
    widget->SetConfiguration(AvatarConfiguration{5003, -10, {{"E", 1}, {"F", 1}}});
    widget->Step(0.5f);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Flock::Avatars
