/*
 * Tests a widget that shows either an avatar or a downloaded photo, with an XP frame and a
 * progress bar around it. The fixture builds the scene objects, hands the widget lambdas and
 * recording fakes as its services, and drives it by direct calls and by events on a test bus. A
 * frame request returns a key and the frame arrives later as an event carrying that key, so a test
 * decides when and in which order answers come. The lambdas read fixture fields when they are
 * called, which lets a test change a value between two calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/config/PlatformHelpers.h"
#include "backend/tests/EventBusTestSupport.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "flock/avatars/AvatarWidgets.h"
#include "flock/avatars/Avatars.h"
#include "flock/ports/social/FrameLevels.h"
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"

namespace {

using namespace Brask::Tezra;
using Commons::Vantor::OnAssetRequestDoneArgs;
using Commons::Vantor::OnFacebookProfilePicDownloadArgs;
using Profile::GUIPhotoOrAvatarWidget;

// Keeps the ids looked up and finds no configuration for them, so a test can read which avatar the
// widget picked without needing an avatar asset.
class GUIPhotoOrAvatarWidgetTestsRecordingAvatars final : public Flock::Avatars::IAvatarAssetConfigurationProvider {
public:
    Runtime::Task<void> LoadAvatarBundleAsync() override { co_return; }
    std::optional<Flock::Avatars::AvatarConfiguration> Get(int32_t avatarId) override {
        asked.push_back(avatarId);
        return std::nullopt;
    }
    // Lookups by string are not recorded, so they would leave the asked list unchanged.
    std::optional<Flock::Avatars::AvatarConfiguration> Get(const std::string&) override { return std::nullopt; }
    std::vector<int32_t> GetAnimatedAvatarIds() override { return {}; }
    std::vector<int32_t> asked;
};

// Levels start at 0, 100 and 300 XP.
class ThreeFrames final : public Social::IFramesConfig {
public:
    // The limits are tried from the highest down: 150 XP fails 300, passes 100 and gives level 1.
    // Levels count from 0 here, and negative XP gives -1.
    int32_t GetFrameLevel(int32_t xp) const override { return xp >= 300 ? 2 : xp >= 100 ? 1 : xp >= 0 ? 0 : -1; }
    // -1 means there is no next limit, which holds from 300 XP on and for negative XP. For 150 XP
    // the answer is 300.
    int32_t GetNextFrameLevelXpRequirement(int32_t xp) const override {
        return xp >= 300 || xp < 0 ? -1 : xp >= 100 ? 300 : 100;
    }
    // Also -1 from 300 XP on, so the top level has no lower limit to measure from. For 150 XP it
    // gives 100, which with the next limit of 300 makes the range the bar is filled over.
    int32_t GetLastFrameLevelXpRequirement(int32_t xp) const override {
        return xp >= 300 || xp < 0 ? -1 : xp >= 100 ? 100 : 0;
    }
    int32_t GetMaxFrameLevel() const override { return 3; }
    // Takes levels counted from 1, unlike the result of GetFrameLevel, which counts from 0.
    int32_t GetXpReqByLevel(int32_t level) const override { return level == 1 ? 0 : level == 2 ? 100 : 300; }
    std::string GetLocaKeyForFrameLevel(int32_t level) const override {
        return "Player-Frame-" + std::to_string(level);
    }
};

class PhotoWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* root = Engine::GameObject::Create("picture");
        avatarWidget = Engine::GameObject::Create("avatar")->AddComponent<Flock::Avatars::AvatarWidget>();
        photo = Engine::GameObject::Create("photo")->AddComponent<Engine::Widgets::Texture>();
        bar = Engine::GameObject::Create("bar")->AddComponent<Engine::Widgets::ProgressBar>();
        container = Engine::GameObject::Create("frames")->Transform();
        widget = root->AddComponent<GUIPhotoOrAvatarWidget>();
        // The parts are assigned before SetServices, so the widget is complete by the time it
        // receives its services.
        widget->m_avatarWidget = Engine::Ref<Flock::Avatars::AvatarWidgetBase>(avatarWidget);
        widget->m_rawImage = Engine::Ref<Engine::Widgets::Texture>(photo);
        widget->m_frameProgressBar = Engine::Ref<Engine::Widgets::ProgressBar>(bar);
        widget->m_framesContainer = Engine::Ref<Engine::Transform>(container);
        widget->OnFrameSet = [this] { ++framesSet; };
        GUIPhotoOrAvatarWidget::Services services;
        services.Events = events;
        services.Avatars = avatars;
        services.RequestPicture = [this](const std::string& id) { pictureRequests.push_back(id); };
        // Hands out a pointer to the fixture's own config, so the fixture has to outlive the
        // widget's use of it.
        services.Frames = [this]() -> const Social::IFramesConfig* { return &frames; };
        // The running number makes two requests for the same level differ. Level 1 as the first
        // request gives "frames/frametier2#1".
        services.RequestFrame = [this](int32_t level) {
            return "frames/frametier" + std::to_string(level + 1) + "#" + std::to_string(++requests);
        };
        // Names the new object after its key, so a test can tell from the name which answer was
        // shown. The asset itself is ignored.
        services.InstantiateFrame = [](const std::shared_ptr<void>&, const std::string& key,
                                       Engine::Transform* parent) {
            Engine::GameObject* frame = Engine::GameObject::Create(key);
            frame->Transform()->SetParent(parent, false);
            return frame;
        };
        services.CurrentSeasonId = [this] { return season; };
        // 9 differs from the fallback 7 that other tests pass in, so the recorded id reveals which
        // source it came from.
        services.AvatarIdForPlayer = [](const std::string&) { return 9; };
        widget->SetServices(std::move(services));
    }

    // Plays the part of the asset loader. A dummy int stands for a loaded asset, and withAsset =
    // false sends the same key with a null asset, as for a failed load.
    void Answer(const std::string& key, bool withAsset = true) {
        events->Send(OnAssetRequestDoneArgs{withAsset ? std::make_shared<int>(1) : nullptr, key});
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Engine::EngineLoop loop;
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<GUIPhotoOrAvatarWidgetTestsRecordingAvatars> avatars =
        std::make_shared<GUIPhotoOrAvatarWidgetTestsRecordingAvatars>();
    ThreeFrames frames;
    std::optional<int32_t> season;
    std::vector<std::string> pictureRequests;
    int requests = 0;
    int framesSet = 0;
    Flock::Avatars::AvatarWidget* avatarWidget = nullptr;
    Engine::Widgets::Texture* photo = nullptr;
    Engine::Widgets::ProgressBar* bar = nullptr;
    Engine::Transform* container = nullptr;
    GUIPhotoOrAvatarWidget* widget = nullptr;
};

TEST_F(PhotoWidgetTest, ChoosesBetweenAvatarFallbackAndPhoto) {
    struct Case {
        const char* facebookId;
        int32_t avatarId;
        int32_t shownAvatar;
        bool asksForPhoto;
    };
    const Case cases[] = {
        {"", -1, 7, false},    // no photo id: the fallback
        {"", 0, 0, false},     // avatar 0 without a photo id
        {"fb1", 5, 5, false},  // a chosen avatar wins over the photo
        {"fb1", 0, 0, true},   // the photo slot: avatar 0 until the photo arrives
        {"fb1", -1, 0, true},
    };
    for (const Case& c : cases) {
        // One widget serves all cases, so the recordings are emptied first; otherwise the size
        // checks below would count earlier cases too.
        avatars->asked.clear();
        pictureRequests.clear();
        widget->SetUserImage(c.facebookId, c.avatarId, 7);
        // Stops the test when nothing was asked, because reading element 0 of an empty vector is
        // undefined.
        ASSERT_EQ(avatars->asked.size(), 1u) << c.facebookId << " " << c.avatarId;
        EXPECT_EQ(avatars->asked[0], c.shownAvatar) << c.facebookId << " " << c.avatarId;
        EXPECT_EQ(pictureRequests.size(), c.asksForPhoto ? 1u : 0u) << c.facebookId << " " << c.avatarId;
        EXPECT_TRUE(avatarWidget->GameObject()->ActiveSelf());
        // Holds for the photo cases too: asking for a picture does not switch the view, and no
        // download event is sent here.
        EXPECT_FALSE(photo->GameObject()->ActiveSelf());
    }
}

TEST_F(PhotoWidgetTest, ThePhotoOfTheAwaitedIdReplacesTheAvatarAndRefreshesOnlyWhenAllowed) {
    widget->SetUserImage("fb1", 0, 7);
    auto first = std::make_shared<Engine::Texture2D>(2, 2, "first");
    // Neither a picture for another id nor a null picture for the right id may replace the avatar.
    events->Send(OnFacebookProfilePicDownloadArgs{first, "someone-else"});
    events->Send(OnFacebookProfilePicDownloadArgs{nullptr, "fb1"});
    EXPECT_TRUE(avatarWidget->GameObject()->ActiveSelf());
    EXPECT_FALSE(widget->IsFacebookImageSetup());

    events->Send(OnFacebookProfilePicDownloadArgs{first, "fb1"});
    EXPECT_FALSE(avatarWidget->GameObject()->ActiveSelf());
    EXPECT_TRUE(photo->GameObject()->ActiveSelf());
    EXPECT_EQ(photo->MainTexture(), first);

    // With refreshing off, a later picture for the same id is dropped and the first texture stays.
    widget->SetFacebookAvatarRefreshAfterFirstSetup(false);
    events->Send(OnFacebookProfilePicDownloadArgs{std::make_shared<Engine::Texture2D>(2, 2, "second"), "fb1"});
    EXPECT_EQ(photo->MainTexture(), first);
}

TEST_F(PhotoWidgetTest, FrameXpOfAnotherSeasonCountsZeroUnlessPlaceholder) {
    struct Case {
        std::optional<int32_t> season;
        int32_t lastSeason;
        bool placeholder;
        int32_t level;
        float bar;
    };
    // The bar is the share of the current level: (150 - 100) / (300 - 100) = 0.25. With the XP
    // counted as 0 it is (0 - 0) / (100 - 0) = 0.
    const Case cases[] = {
        {4, 3, false, 0, 0.0f},              // earlier season: 0 XP
        {4, 4, false, 1, 0.25f},             // this season: 150 XP of the 100..300 level
        {4, 3, true, 1, 0.25f},              // a placeholder keeps its XP
        {std::nullopt, 3, false, 1, 0.25f},  // no season known
    };
    for (const Case& c : cases) {
        season = c.season;
        widget->SetFrame("ignored", 150, c.lastSeason, c.placeholder);
        EXPECT_EQ(widget->CurrentLevel(), c.level) << c.lastSeason << c.placeholder;
        EXPECT_FLOAT_EQ(bar->Value(), c.bar) << c.lastSeason << c.placeholder;
    }
    season = std::nullopt;
    // 400 XP lies past the last limit, where the config answers -1 for both ends. Used as a range,
    // they would divide by zero, so the full bar needs a case of its own.
    widget->SetFrame("", 400, 0, false);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);  // the top level is full
}

TEST_F(PhotoWidgetTest, OnlyTheAwaitedFrameAnswerIsShownAndOnlyWhileNoFrameIs) {
    widget->SetFrame("", 150, 0, false);
    // Copied, because the next SetFrameLevel replaces the awaited key.
    const std::string stale = widget->RequestedFrame();
    widget->SetFrameLevel(2);
    const std::string awaited = widget->RequestedFrame();
    ASSERT_NE(stale, awaited);

    // The stale answer carries a valid asset, so it can be turned down by its key alone.
    Answer(stale);
    EXPECT_EQ(widget->ShownFrame(), nullptr);
    EXPECT_EQ(framesSet, 0);

    Answer(awaited);
    ASSERT_NE(widget->ShownFrame(), nullptr);
    EXPECT_EQ(widget->ShownFrame()->Name(), awaited);
    EXPECT_EQ(widget->ShownFrame()->Transform()->Parent(), container);
    EXPECT_EQ(framesSet, 1);
    EXPECT_TRUE(widget->RequestedFrame().empty());

    Answer(awaited);  // a repeat changes nothing
    EXPECT_EQ(framesSet, 1);
    EXPECT_EQ(container->ChildCount(), 1);

    widget->SetFrameLevel(0);  // a missing asset still ends the wait
    // The key is read after SetFrameLevel(0), which started a new request; the earlier key would
    // no longer match.
    Answer(widget->RequestedFrame(), false);
    EXPECT_EQ(widget->ShownFrame(), nullptr);
    // OnFrameSet fires although no frame is shown, so it signals the end of a wait rather than a
    // visible frame.
    EXPECT_EQ(framesSet, 2);
}

TEST_F(PhotoWidgetTest, HoldsOneHandlerOfEachEventAndDropsThemWhenDestroyed) {
    // Repeated calls must not subscribe again, or the count below would grow with the loop.
    for (int i = 0; i < 3; ++i) widget->SetFrame("", 10, 0, false);
    EXPECT_EQ(events->HandlerCount(), 2u);
    // Destroys at once, so the count can be read on the next line without running a frame.
    Engine::Object::DestroyImmediate(widget->GameObject());
    EXPECT_EQ(events->HandlerCount(), 0u);
}

TEST_F(PhotoWidgetTest, PlayerAvatarDataSetsPictureAndFrame) {
    // Matches the last season in the data below, so the 150 XP count in full and give level 1.
    season = 2;
    // An empty photo id with avatar -1 leaves just the fallback, which here comes from
    // AvatarIdForPlayer.
    widget->SetPlayerAvatarData({"p1", "", -1, 150, 2});
    ASSERT_FALSE(avatars->asked.empty());
    EXPECT_EQ(avatars->asked.back(), 9);  // the player's own fallback
    EXPECT_EQ(widget->CurrentLevel(), 1);
}

}  // namespace
