// The bracket screens' avatar: the player it shows, its slot marks and the darkening of the tree's
// avatars.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "competitive/bracket/BracketTournamentAvatar.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/ports/competitive/BracketTournamentAvatar.h"
#include "server/model/players/PlayerProfile.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

// Two states are enough to tell stars at rest from spinning ones. The dizzy state's name must hash
// to StarDizzyState(), or the comparisons through StarsState fail.
constexpr const char* kStarsController = R"({
  "parameters": [],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "StarDizzyIdle"}]}]
})";

// The name is derived from the id, so a label check also proves which player is shown.
GameServer::Common::Models::Players::PublicPlayer BracketTournamentAvatarTestsPlayer(const std::string& id,
                                                                                     const std::string& facebookId) {
    GameServer::Common::Models::Players::PublicPlayer player;
    player.PlayerId = id;
    player.Name = "Name of " + id;
    player.FacebookId = facebookId;
    player.ClientSettings = GameServer::Common::Models::Players::ClientSettings{0, 0};
    return player;
}

// The fields point at the parts of the avatar made last, so a test makes one avatar and then
// checks through them.
class BracketTournamentAvatarTest : public EngineTests::EngineTest {
protected:
    // A template, so that the plain avatar and the one used in the bracket get the same parts and
    // services. It assigns the widget references by hand, as there is no scene to load them from.
    template <class Avatar>
    Avatar* MakeAvatar(Engine::GameObject* root) {
        Engine::GameObject* photoObject = Child(root, "Photo");
        photo = photoObject->AddComponent<Profile::GUIPhotoOrAvatarWidget>();
        Profile::GUIPhotoOrAvatarWidget::Services photoServices;
        // Records the photo id instead of loading a picture, so the length of the list tells how
        // often the avatar set one.
        photoServices.RequestPicture = [this](const std::string& id) { pictureRequests.push_back(id); };
        photoServices.AvatarIdForPlayer = [](const std::string&) { return 3; };
        photo->SetServices(std::move(photoServices));
        auto* avatar = root->AddComponent<Avatar>();
        avatar->m_avatar = photo;
        avatar->m_nameLabel = Child(root, "Name")->template AddComponent<Engine::Widgets::Label>();
        avatar->m_scoreLabel = Child(root, "Score")->template AddComponent<Engine::Widgets::Label>();
        unknown = Child(root, "Unknown");
        cross = Child(root, "Cross");
        avatar->m_unknownAvatar = unknown;
        avatar->m_defeatCross = cross;
        stars = Child(root, "Stars")->template AddComponent<Engine::Animator>();
        stars->SetController(Engine::RuntimeAnimatorController::Parse(kStarsController, "stars"));
        avatar->m_dizzyStars = stars;
        BracketTournamentAvatar::Services services;
        services.LocalPlayerId = [] { return std::string("me"); };
        // Differs from the photo ids in the tests' player records, so a request shows whether the
        // record or this service was used.
        services.LocalSocialId = [] { return std::string("my-own-photo"); };
        services.AvatarIdForPlayer = [](const std::string&) { return 3; };
        // Returns an operation that has already finished, so a click can be checked without
        // running frames.
        services.ShowProfile = [this](const std::string& id, Engine::Transform* origin) {
            profileOpens.push_back(id);
            profileOrigin = origin;
            return std::make_shared<UI::FinishedOperation>();
        };
        avatar->SetServices(std::move(services));
        return avatar;
    }

    Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* child = Make(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child;
    }

    // Reads layer 0, the single layer of the test controller, as a name hash that can be compared
    // with StarDizzyState().
    int32_t StarsState() const { return stars->GetCurrentAnimatorStateInfo(0).shortNameHash; }

    Profile::GUIPhotoOrAvatarWidget* photo = nullptr;
    Engine::GameObject* unknown = nullptr;
    Engine::GameObject* cross = nullptr;
    Engine::Animator* stars = nullptr;
    std::vector<std::string> pictureRequests;
    std::vector<std::string> profileOpens;
    Engine::Transform* profileOrigin = nullptr;
};

TEST_F(BracketTournamentAvatarTest, ThePictureIsSetOncePerPlayerAndTheLocalPlayerShowsTheOwnPhoto) {
    Engine::GameObject* root = Make("Avatar");
    auto* avatar = MakeAvatar<BracketTournamentAvatar>(root);
    avatar->SetPlayer(BracketTournamentAvatarTestsPlayer("rival", "rival-photo"), "120");
    avatar->SetAsDefeated();
    avatar->SetPlayer(BracketTournamentAvatarTestsPlayer("rival", "rival-photo"), "130");
    // Two SetPlayer calls with one id lead to one picture request. Without that check on the id, a
    // score update would load the photo again.
    EXPECT_EQ(pictureRequests, (std::vector<std::string>{"rival-photo"}));
    // The same player keeps its marks; the score and name still follow.
    EXPECT_TRUE(cross->ActiveSelf());
    EXPECT_EQ(avatar->m_scoreLabel->Text(), "130");
    EXPECT_EQ(avatar->m_nameLabel->Text(), "Name of rival");
    EXPECT_FALSE(unknown->ActiveSelf());

    // A new id takes the other path: the defeat cross of the previous player is cleared and a
    // picture is requested. For the local player the request carries the social id from the
    // services, not the one in the record.
    avatar->SetPlayer(BracketTournamentAvatarTestsPlayer("me", "stale-record-photo"), "5");
    EXPECT_EQ(pictureRequests.back(), "my-own-photo");
    EXPECT_FALSE(cross->ActiveSelf());

    // After the unknown face the same player is shown again.
    avatar->SetAsUnknown();
    EXPECT_TRUE(unknown->ActiveSelf());
    EXPECT_FALSE(avatar->m_nameLabel->GameObject()->ActiveSelf());
    // The id is the same as before the unknown face, so the shortcut for an unchanged player must
    // not apply here; otherwise the unknown face would stay and the name would remain hidden.
    avatar->SetPlayer(BracketTournamentAvatarTestsPlayer("me", ""), "5");
    EXPECT_FALSE(unknown->ActiveSelf());
    EXPECT_TRUE(avatar->m_nameLabel->GameObject()->ActiveSelf());

    ASSERT_TRUE(avatar->OnAvatarClicked()->HasFinished());
    EXPECT_EQ(profileOpens, (std::vector<std::string>{"me"}));
    // The profile opens from the avatar's own transform, not from that of the photo or another
    // child.
    EXPECT_EQ(profileOrigin, root->Transform());
}

TEST_F(BracketTournamentAvatarTest, TheRunHudFindsItThroughItsPortAndShowsTheOpponent) {
    Engine::GameObject* root = Make("Opponent");
    auto* avatar = MakeAvatar<BracketTournamentAvatar>(root);
    // As the HUD looks for it: any component of the object that implements the port.
    auto* port = dynamic_cast<Competitive::IBracketTournamentAvatar*>(static_cast<Engine::Component*>(avatar));
    // The cast starts from the component base class, so it succeeds only if the avatar's class
    // really implements the port.
    ASSERT_NE(port, nullptr);
    auto profile = std::make_shared<GameServer::Common::Models::Players::PlayerProfile>();
    profile->Player = BracketTournamentAvatarTestsPlayer("rival", "rival-photo");
    // The score arrives as finished text and is shown unchanged, separator included.
    port->SetPlayer(profile, "1,200");
    EXPECT_EQ(pictureRequests, (std::vector<std::string>{"rival-photo"}));
    EXPECT_EQ(avatar->m_scoreLabel->Text(), "1,200");
    EXPECT_EQ(avatar->m_nameLabel->Text(), "Name of rival");
    EXPECT_FALSE(unknown->ActiveSelf());

    // An empty profile after a real one must also drop the stored player, which is why IsPlayerSet
    // is checked besides the face.
    port->SetPlayer(std::make_shared<GameServer::Common::Models::Players::PlayerProfile>(), "0");
    EXPECT_TRUE(unknown->ActiveSelf()) << "a profile without a player shows the unknown face";
    EXPECT_FALSE(avatar->IsPlayerSet());
}

TEST_F(BracketTournamentAvatarTest, DizzyStarsReturnWhenTheAvatarIsEnabledAgain) {
    Engine::GameObject* root = Make("Avatar");
    auto* avatar = MakeAvatar<BracketTournamentAvatar>(root);
    avatar->SetDizzyStarsAnimationActivation(true);
    EXPECT_EQ(StarsState(), BracketTournamentAvatar::StarDizzyState());
    // Moves the animator off the dizzy state by hand. Otherwise the check after enabling could
    // pass on the old state, without the avatar having played it again.
    stars->Play("Idle");
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(stars->GameObject()->ActiveSelf());
    EXPECT_EQ(StarsState(), BracketTournamentAvatar::StarDizzyState());

    // Clearing must also forget that the stars were on; merely hiding them would let the next
    // enable bring them back.
    avatar->ClearExtras();
    EXPECT_FALSE(stars->GameObject()->ActiveSelf());
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(stars->GameObject()->ActiveSelf());
}

TEST_F(BracketTournamentAvatarTest, DarkeningCoversTheFrameAndTheAvatarOnly) {
    // Built inactive, as a loaded scene is: the parts are set before the avatar wakes.
    Engine::GameObject* root = Make("Avatar");
    root->SetActive(false);
    // Added before the avatar and while the root is inactive, so the darkener is already there
    // when the avatar wakes.
    root->AddComponent<UI::Toolkit::UIWidgetsDarkener>();
    auto* avatar = MakeAvatar<BracketTournamentAvatarInBracket>(root);
    Engine::GameObject* frame = Child(root, "Frame");
    Engine::GameObject* face = Child(root, "Face");
    avatar->m_frameContainer = frame;
    avatar->m_avatarContainer = face;
    // Sits under the root but in neither container; it catches a darkening that takes in the whole
    // root.
    auto* outside = Child(root, "Badge")->AddComponent<Engine::Widgets::Sprite>();
    root->SetActive(true);
    // The frame art arrives later, under the frame container.
    auto* frameArt = Child(frame, "Art")->AddComponent<Engine::Widgets::Sprite>();
    // Both art sprites are added after the root woke, so a list of sprites gathered at that moment
    // would lack them.
    auto* faceArt = Child(face, "Art")->AddComponent<Engine::Widgets::Sprite>();

    ASSERT_TRUE(photo->OnFrameSet) << "the avatar follows the frame of its picture";
    // Called by hand in place of the photo widget, after the art exists, so the avatar can take
    // the new sprites into account before it darkens.
    photo->OnFrameSet();
    avatar->ActivateDarkeningEffect();
    // The art drops to 0.6 while the badge below keeps its 1.0. One sprite is checked in red and
    // the other in green.
    EXPECT_NEAR(frameArt->Color().r, 0.6F, 1e-5F);
    EXPECT_NEAR(faceArt->Color().g, 0.6F, 1e-5F);
    EXPECT_NEAR(outside->Color().r, 1.0F, 1e-5F);
}

}  // namespace
}  // namespace Brask::Tezra::Competitive::Bracket
