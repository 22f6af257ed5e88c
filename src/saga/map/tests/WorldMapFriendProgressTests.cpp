// A friend's marker on a pod: which picture it shows, a downloaded profile picture, the press that
// opens the friend's profile, and the marker made once from its template.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/config/PlatformHelpers.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "flock/avatars/Avatars.h"
#include "game/level/tests/LevelTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "player/account/ProfileHelpers.h"
#include "player/controller/SocialManager.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/SagaSceneComponents.h"
#include "saga/map/WorldMapFriendProgress.h"
#include "saga/map/WorldMapPod.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga {
namespace {

// Drives a friend's avatar display, the marker that takes the press and the pod that makes the
// marker, with recording fakes in place of the avatar, popup and picture services. SetUserImage
// asks the avatar provider for an id and may also hand the profile id to the request callback; a
// later download event on the shared event manager then swaps the avatar for the texture. The
// press test reuses the fixture's display as the marker's photo, and the pod test builds its
// marker from a JSON template instead.
class RecordingAvatars final : public Flock::Avatars::IAvatarAssetConfigurationProvider {
public:
    Runtime::Task<void> LoadAvatarBundleAsync() override { return Runtime::CompletedTask(); }
    // Having no configuration to return is enough here, as the tests check which id was asked for
    // and not what is drawn.
    std::optional<Flock::Avatars::AvatarConfiguration> Get(int32_t avatarId) override {
        asked.push_back(avatarId);
        return std::nullopt;
    }
    std::optional<Flock::Avatars::AvatarConfiguration> Get(const std::string&) override { return std::nullopt; }
    std::vector<int32_t> GetAnimatedAvatarIds() override { return {}; }
    std::vector<int32_t> asked;
};

class Profiles final : public PlayerProfile::IPlayerProfilePopupLauncher {
public:
    // The returned task stays pending until a test completes closed, so the popup counts as open
    // for as long as the test wants.
    Runtime::Task<void> ShowPlayerProfilePopup(PlayerProfile::PlayerProfilePopupRequest request) override {
        requests.push_back(std::move(request));
        return closed.Task();
    }
    std::vector<PlayerProfile::PlayerProfilePopupRequest> requests;
    Runtime::TaskCompletionSource<void> closed;
};

class WorldMapFriendProgressTest : public EngineTests::EngineTest {
protected:
    WorldMapFriendProgressTest() {
        RegisterSagaSceneComponents();
        Engine::GameObject* object = Make("Photo");
        // The object stays inactive while the services and both widgets are assigned, so whatever
        // the display does on activation finds them in place.
        object->SetActive(false);
        display = object->AddComponent<WorldMapAvatarDisplay>();
        // The callback just notes the profile id. No download follows from it; a test sends the
        // download event itself.
        display->SetServices({events, avatars, [this](const std::string& id) { requests.push_back(id); }});
        display->m_avatarWidget = MakeWith<Flock::Avatars::AvatarWidget>("AvatarWidget");
        display->m_rawTextureAvatar = MakeWith<Engine::Widgets::Texture>("RawTexture");
        object->SetActive(true);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<RecordingAvatars> avatars = std::make_shared<RecordingAvatars>();
    std::vector<std::string> requests;
    WorldMapAvatarDisplay* display = nullptr;
};

TEST_F(WorldMapFriendProgressTest, TheAvatarShowsWithAnAvatarIdOrWithoutAProfileIdElseThePictureIsAskedFor) {
    struct Case {
        std::string facebookId;
        int32_t avatarId;
        int32_t expectedAvatar;
        bool pictureAsked;
    };
    // The fallback avatar passed below is 9, and it is used only without a profile id: an empty id
    // with avatar -1 asks for 9. With a profile id, 0 and -1 both ask for avatar 0 and request the
    // picture, while 3 is shown as it is with no request.
    const Case cases[] = {
        {"", 5, 5, false}, {"", -1, 9, false}, {"fb", 3, 3, false}, {"fb", 0, 0, true}, {"fb", -1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facebookId + " " + std::to_string(c.avatarId));
        // One display serves all the cases, so the records are emptied to compare just the calls
        // of the current one.
        avatars->asked.clear();
        requests.clear();
        display->SetUserImage(c.facebookId, c.avatarId, 9);
        EXPECT_EQ(avatars->asked, std::vector<int32_t>{c.expectedAvatar});
        EXPECT_EQ(requests, c.pictureAsked ? std::vector<std::string>{c.facebookId} : std::vector<std::string>{});
        // The avatar is up even in the cases that ask for a picture, because it stands in until a
        // texture has arrived.
        EXPECT_TRUE(display->m_avatarWidget->GameObject()->ActiveSelf());
        EXPECT_FALSE(display->m_rawTextureAvatar->GameObject()->ActiveSelf());
    }
}

TEST_F(WorldMapFriendProgressTest, OnlyThePictureOfTheShownProfileReplacesTheAvatar) {
    display->SetUserImage("fb", 0, 9);
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    // The event reaches the display whoever the picture belongs to, so the display has to compare
    // the id with the profile it shows.
    events->Send(Commons::Vantor::OnFacebookProfilePicDownloadArgs{texture, "someone else"});
    EXPECT_TRUE(display->m_avatarWidget->GameObject()->ActiveSelf());
    // A matching id with a null texture must not hide the avatar, or the marker would be left with
    // nothing to show.
    events->Send(Commons::Vantor::OnFacebookProfilePicDownloadArgs{nullptr, "fb"});
    EXPECT_TRUE(display->m_avatarWidget->GameObject()->ActiveSelf()) << "no texture";
    events->Send(Commons::Vantor::OnFacebookProfilePicDownloadArgs{texture, "fb"});
    EXPECT_FALSE(display->m_avatarWidget->GameObject()->ActiveSelf());
    EXPECT_TRUE(display->m_rawTextureAvatar->GameObject()->ActiveSelf());
    EXPECT_EQ(display->m_rawTextureAvatar->MainTexture(), texture);
}

TEST_F(WorldMapFriendProgressTest, ThePressOpensTheFriendsProfileOnlyWithAFriendAndWhileTheUITakesInput) {
    auto* marker = MakeWith<WorldMapFriendProgress>("Marker");
    marker->m_friendPhotoIcon = display;
    auto profiles = std::make_shared<Profiles>();
    bool interaction = false;
    // The flag is captured by reference, so setting it later in the test takes effect without new
    // services.
    marker->SetServices(profiles, [&interaction] { return interaction; });
    // A press that opens nothing still returns an operation, already finished, so a caller can
    // wait on the result in the same way as on a real one.
    EXPECT_TRUE(marker->ButtonPressed()->HasFinished()) << "no friend yet";

    auto user = std::make_shared<Player::TEZRAUser>("friend-1");
    Engine::Transform* target = Make("FriendPoint")->Transform();
    target->SetPosition({4.0f, 5.0f, 0.0f});
    marker->Init(user, target, nullptr);
    EXPECT_EQ(marker->Transform()->Position(), Engine::Vector3(4.0f, 5.0f, 0.0f));
    // A second Init with another user does not replace the first friend, and its null target is
    // accepted.
    marker->Init(std::make_shared<Player::TEZRAUser>("friend-2"), nullptr, nullptr);
    EXPECT_EQ(marker->Friend(), user) << "the first friend stays";
    EXPECT_TRUE(marker->ButtonPressed()->HasFinished()) << "interaction off";
    // Covers both presses so far, the one without a friend and the one with interaction off.
    EXPECT_TRUE(profiles->requests.empty());

    interaction = true;
    std::shared_ptr<UI::UIOperation> pressed = marker->ButtonPressed();
    ASSERT_EQ(profiles->requests.size(), 1u);
    EXPECT_EQ(profiles->requests[0].PlayerId, "friend-1");
    EXPECT_EQ(profiles->requests[0].TezraUser, user);
    EXPECT_FALSE(profiles->requests[0].ShowClanButtons);
    EXPECT_TRUE(profiles->requests[0].HideAdvisoryBirdIfVisible);
    // The operation follows the popup's task: it is unfinished while the popup is open and
    // finishes as soon as the task gets its result.
    EXPECT_FALSE(pressed->HasFinished());
    profiles->closed.SetResult();
    EXPECT_TRUE(pressed->HasFinished());
}

TEST_F(WorldMapFriendProgressTest, APodMakesItsFriendMarkerOnceFromTheTemplate) {
    Level::Testing::TextAssetLoader assets;
    assets.Add(WorldMapFriendProgress::AssetPath,
               R"({"name": "Marker", "components": [{"type": "WorldMapFriendProgress"}]})");
    auto* pod = MakeWith<WorldMapPod>("Pod");
    // The marker is made even for a null user, so the later call with a friend finds it and must
    // reuse it.
    pod->AddFriendProgress(nullptr, nullptr, nullptr, &assets);
    WorldMapFriendProgress* marker = pod->FriendProgress();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Transform()->Parent(), pod->Transform());
    pod->AddFriendProgress(std::make_shared<Player::TEZRAUser>("friend"), nullptr, nullptr, &assets);
    EXPECT_EQ(pod->FriendProgress(), marker);
    // A second instance parented to the pod would make this 2, even if FriendProgress still
    // returned the first marker.
    EXPECT_EQ(pod->Transform()->ChildCount(), 1);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
