/*
 * Tests the event leaderboard's panel, rows and closing overlays against fake identity, reward art
 * and profile services. The fixture registers the fakes and a small dictionary, and puts the old
 * dictionary back afterwards. Rows and overlays are built without a scene: a wire object goes
 * through SceneFields and creates a child for the object fields, named after the field. The checks
 * then find labels and groups by those field names, so renaming a field means changing the tests
 * that look it up.
 */
#include "events/content/leaderboards/GUIEventLeaderboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/UiTestSupport.h"
#include "engine/ui/widgets/Font.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Widget.h"
#include "player/account/ProfileHelpers.h"
#include "player/controller/SocialManager.h"
#include "rewards/core/IReward.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/tasks/Task.h"
#include "server/model/players/PublicPlayer.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::Content::Leaderboards::Testing {
namespace {

using ::Brask::Tezra::Events::Leaderboards::EventLeaderboardElementData;
using GUIEventLeaderboardTestsType = ::Brask::Tezra::Rewards::RewardModels::RewardType;

// The name matters beyond debugging, since LabelOf and ChildNamed find the object by it later.
Engine::GameObject* GUIEventLeaderboardTestsChild(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->Transform()->SetParent(parent, false);
    return object;
}

// The id "me" is what makes a row local: tests that want the local look build a row with the same
// id, and any other id gives an opponent row.
class GUIEventLeaderboardTestsIdentity final : public Player::ILocalPlayerIdentity {
public:
    std::string PlayerId() override { return "me"; }
    std::optional<std::string> GetName() override { return std::string("Me"); }
    int32_t AvatarId() override { return 1; }
};

// Builds an object named after the reward's type, holding one sprite, and records the sizes asked.
class GUIEventLeaderboardTestsArt final : public Rewards::Screens::IRewardArt {
public:
    // This shorter overload records nothing and returns null. Code that switched to it would leave
    // sizes empty and fail the checks that expect one recorded size.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size, Rewards::RewardContainerType,
                                                       int32_t, const std::string&) override {
        return nullptr;
    }
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr reward, Rewards::Size size,
                                                       Rewards::RewardContainerType type, bool, int32_t,
                                                       const std::string&, const Rewards::RewardDisplayContext&,
                                                       const std::string&, std::optional<int32_t>,
                                                       const std::string&) override {
        sizes.push_back(size);
        types.push_back(type);
        // The number is the reward type's enum value, so a test can tell which art a row holds:
        // gems give "Art0" and rainbow feathers "Art24".
        auto* object = Engine::GameObject::Create("Art" + std::to_string(static_cast<int32_t>(reward->RewardType())));
        // The art needs a real sprite below it because the reward overlay test reads the depth
        // that the overlay gave to that sprite.
        GUIEventLeaderboardTestsChild("Sprite", object->Transform())->AddComponent<Engine::Widgets::Sprite>();
        return object;
    }
    std::vector<Rewards::Size> sizes;
    std::vector<Rewards::RewardContainerType> types;
};

// Keeps each request for inspection and ends without waiting for anything, so a click that opens a
// profile has already finished when the test looks at its operation.
class GUIEventLeaderboardTestsProfiles final : public PlayerProfile::IPlayerProfilePopupLauncher {
public:
    Runtime::Task<void> ShowPlayerProfilePopup(PlayerProfile::PlayerProfilePopupRequest request) override {
        requests.push_back(request);
        co_return;
    }
    std::vector<PlayerProfile::PlayerProfilePopupRequest> requests;
};

// Wires every label, sprite, object and transform field of a row or overlay to a new object.
struct GUIEventLeaderboardTestsWire {
    // SceneFields calls this object once per field, and the field's type picks the overload. The
    // new objects become children of parent, which is the row's or overlay's own transform, so
    // searches from its root reach them.
    Engine::Transform* parent;
    std::shared_ptr<Engine::Widgets::Font> localFont;
    std::shared_ptr<Engine::Widgets::Font> opponentFont;
    void operator()(const char* name, Engine::Ref<Engine::Widgets::Label>& field) {
        field = GUIEventLeaderboardTestsChild(name, parent)->AddComponent<Engine::Widgets::Label>();
    }
    void operator()(const char* name, Engine::Ref<Engine::Widgets::Sprite>& field) {
        field = GUIEventLeaderboardTestsChild(name, parent)->AddComponent<Engine::Widgets::Sprite>();
    }
    void operator()(const char* name, Engine::Ref<Engine::GameObject>& field) {
        field = GUIEventLeaderboardTestsChild(name, parent);
    }
    void operator()(const char* name, Engine::Ref<Engine::Transform>& field) {
        field = GUIEventLeaderboardTestsChild(name, parent)->Transform();
    }
    void operator()(const char* name, std::vector<Engine::Ref<Engine::GameObject>>& field) {
        // All six objects share the field's name, so they can only be told apart by order. The
        // icon test counts on this: the fourth one created is index 3.
        for (int i = 0; i < 6; ++i) field.emplace_back(GUIEventLeaderboardTestsChild(name, parent));
    }
    // Red marks the local look and blue the opponent look, so a label's colour alone shows which
    // was applied. Colour fields with other prefixes keep their defaults.
    void operator()(const char* name, Engine::Color& field) {
        const std::string n = name;
        if (n.starts_with("m_localPlayer")) field = Engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        if (n.starts_with("m_opponentPlayer")) field = Engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
    }
    void operator()(const char* name, std::shared_ptr<Engine::Widgets::Font>& field) {
        // Each font field except m_localPlayerFont receives the opponent font. Overlays are wired
        // with null for both.
        field = std::string(name) == "m_localPlayerFont" ? localFont : opponentFont;
    }
    // Takes the field types that have no overload above and leaves them at their defaults. For a
    // type that has one, the compiler prefers the non-template overload, so this does not shadow
    // it.
    template <class T>
    void operator()(const char*, T&) {}
};

// Ranks count from 0 and the score follows from the rank: rank 0 scores 1000 and is shown as place
// 1, rank 4 scores 1004. Player is left unset, which the profile test relies on for its first
// click. Without a reward argument the row has none.
std::shared_ptr<EventLeaderboardElementData> GUIEventLeaderboardTestsRow(const std::string& playerId, int32_t rank,
                                                                         Rewards::RewardPtr reward = nullptr) {
    auto row = std::make_shared<EventLeaderboardElementData>();
    GameServer::Common::Models::Events::RankedLeaderboardEntry entry;
    entry.SetPlayerId(playerId);
    entry.SetRank(rank);
    entry.SetScore(1000 + rank);
    row->SetEntry(entry);
    row->User = std::make_shared<Player::TEZRAUser>(playerId);
    // The icon test expects exactly the goal object at this field's index to be active.
    row->TrackedField = GameServer::Common::Models::Events::LeaderboardField::FeathersCollected;
    row->Reward = std::move(reward);
    return row;
}

// The fixed name "Prize" turns up in the overlay's amount text, where an amount of 3 reads "3
// Prize".
Rewards::RewardPtr GUIEventLeaderboardTestsReward(GUIEventLeaderboardTestsType type, int32_t amount) {
    return std::make_shared<Rewards::BaseReward>(type, amount, "Prize", "", "");
}

// The service locator and the localization are global, so whatever the constructor installs would
// leak into later tests unless the destructor took it back. The fakes are members with
// initializers, which run before the constructor body, so they exist by the time they are
// registered.
class GUIEventLeaderboardTest : public UiTests::UiTest {
protected:
    GUIEventLeaderboardTest() {
        ::ServiceLocator<Player::ILocalPlayerIdentity>::SetService(identity);
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(art);
        ::ServiceLocator<PlayerProfile::IPlayerProfilePopupLauncher>::SetService(profiles);
        // Both values must be read before the next calls replace them, as the destructor restores
        // from these copies.
        m_savedDictionary = Engine::Widgets::Localization::GetDictionary();
        m_savedLanguage = Engine::Widgets::Localization::Language();
        // Each key maps to a list of texts, one per language, and the "KEY" entry names the
        // languages; here there is only English. The placeholders are filled by the code under
        // test: "Place {0}" becomes "Place #1" for rank 0, and "{0} {1}" becomes "3 Prize".
        Engine::Widgets::Localization::SetDictionary({{"KEY", {"English"}},
                                                      {"Mini-Meta-Overlay2", {"Place {0}"}},
                                                      {"Mini-Meta-Well-Done", {"Well done"}},
                                                      {"Mini-Meta-So-Close", {"So close"}},
                                                      {"Mini-Meta-Overlay3", {"No reward"}},
                                                      {"Shop-Bonus-System-Earned", {"{0} {1}"}}});
        Engine::Widgets::Localization::SetLanguage("English");
        // The overlay tests ask the coordinator whether this layer may be used, so it is pushed
        // before any test body runs.
        coordinator->PushLayer(layer);
    }
    ~GUIEventLeaderboardTest() override {
        ::ServiceLocator<Player::ILocalPlayerIdentity>::SetService(nullptr);
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(nullptr);
        ::ServiceLocator<PlayerProfile::IPlayerProfilePopupLauncher>::SetService(nullptr);
        // Dictionary first, then language, in the same order as the constructor sets them, so the
        // language is chosen from the restored dictionary.
        Engine::Widgets::Localization::SetDictionary(m_savedDictionary);
        Engine::Widgets::Localization::SetLanguage(m_savedLanguage);
    }

    // The fields have to be wired before the first Refresh, which writes to the labels. The
    // fixture's two fonts are passed along so that a test can compare a label's font by pointer.
    GUIEventLeaderboardEntry* MakeEntry() {
        auto* entry = MakeWith<GUIEventLeaderboardEntry>("Row");
        GUIEventLeaderboardTestsWire wire{entry->Transform(), localFont, opponentFont};
        GUIEventLeaderboardEntry::SceneFields(wire, *entry);
        return entry;
    }
    static Engine::Widgets::Label* LabelOf(Engine::GameObject* root, const std::string& name) {
        // The true argument includes inactive children, as a row may switch off a group whose
        // contents are still of interest.
        for (auto* label : root->GetComponentsInChildren<Engine::Widgets::Label>(true)) {
            if (label->GameObject()->Name() == name) return label;
        }
        return nullptr;
    }
    // Returns the first match or null. Null is a useful answer here: the recycling test expects it
    // once the old art has been destroyed.
    static Engine::GameObject* ChildNamed(Engine::GameObject* root, const std::string& name) {
        for (auto* transform : root->GetComponentsInChildren<Engine::Transform>(true)) {
            if (transform->GameObject()->Name() == name) return transform->GameObject();
        }
        return nullptr;
    }

    std::shared_ptr<GUIEventLeaderboardTestsIdentity> identity = std::make_shared<GUIEventLeaderboardTestsIdentity>();
    std::shared_ptr<GUIEventLeaderboardTestsArt> art = std::make_shared<GUIEventLeaderboardTestsArt>();
    std::shared_ptr<GUIEventLeaderboardTestsProfiles> profiles = std::make_shared<GUIEventLeaderboardTestsProfiles>();
    std::shared_ptr<Engine::Widgets::Font> localFont = std::make_shared<Engine::Widgets::Font>("Local");
    std::shared_ptr<Engine::Widgets::Font> opponentFont = std::make_shared<Engine::Widgets::Font>("Opponent");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Popup");

private:
    Engine::Widgets::Localization::Dictionary m_savedDictionary;
    std::string m_savedLanguage;
};

// Init has to scroll the list so that the local player's row is in view, and start at the top when
// that player has no row. The list is a real one with a clipped view, since the start index
// depends on how many rows fit.
TEST_F(GUIEventLeaderboardTest, ThePanelOpensCentredOnTheLocalPlayerAndGivesEveryRowTheLayer) {
    // A view 300 high with rows of 30: ten rows in sight.
    Engine::GameObject* viewObject = MakeChild("View");
    auto* clip = viewObject->AddComponent<Engine::Widgets::Panel>();
    clip->SetClipping(Engine::Widgets::Clipping::SoftClip);
    clip->SetBaseClipRegion({0.0f, 0.0f, 200.0f, 300.0f});
    auto* view = viewObject->AddComponent<Engine::Widgets::ScrollView>();
    view->SetMovement(Engine::Widgets::Movement::Vertical);
    // The clip region is centred on the view and 300 high, so 150 puts the grid's origin on its
    // top edge.
    auto* grid = MakeChild("Grid", view->Transform(), {0.0f, 150.0f, 0.0f})->AddComponent<Engine::Widgets::Grid>();
    grid->SetArrangement(Engine::Widgets::Arrangement::Vertical);
    grid->SetCellHeight(30.0f);
    Engine::GameObject* rowTemplate = Make("RowTemplate");
    rowTemplate->SetActive(false);
    auto* widget = rowTemplate->AddComponent<Engine::Widgets::Widget>();
    // The height matches the grid's cell height of 30, which gives 300 / 30 = 10 rows in sight.
    widget->SetDimensions(200, 30);
    rowTemplate->AddComponent<UI::Widgets::InfiniteItemBehavior>()->SetElementWidget(widget);
    auto* list = MakeChild("List")->AddComponent<UI::Widgets::InfiniteListPopulator>();
    list->Grid = Engine::Ref<Engine::Widgets::Grid>(grid);
    list->DraggablePanel = Engine::Ref<Engine::Widgets::ScrollView>(view);
    list->EnableLog = false;
    list->SetItemTemplate(rowTemplate);
    // The list and the rows container both start inactive, so the ActiveSelf checks in the first
    // case show that Init switched them on.
    list->GameObject()->SetActive(false);

    auto* panel = MakeWith<GUIEventLeaderboard>("Leaderboard");
    Engine::GameObject* container = Make("Rows");
    container->SetActive(false);
    // A struct declared inside a function cannot have member templates, so this one has no
    // catch-all like the shared wire. If SceneFields gains a field of another type, it needs an
    // overload here.
    struct {
        UI::Widgets::InfiniteListPopulator* list;
        Engine::GameObject* container;
        void operator()(const char*, Engine::Ref<UI::Widgets::InfiniteListPopulator>& field) { field = list; }
        void operator()(const char*, Engine::Ref<Engine::GameObject>& field) { field = container; }
    } wire{list, container};
    GUIEventLeaderboard::SceneFields(wire, *panel);

    struct Case {
        int32_t localIndex;  // −1: the local player has no row
        int32_t display;     // the first row in sight: the local row stands fifth of ten
    };
    // With ten rows in sight, half of them is 5, so index 37 gives 37 - 5 = 32 and rows 32 to 36
    // stand above the local one. With -1 no index matches, no row gets the id "me", and the list
    // starts at 0.
    for (const Case c : {Case{37, 32}, Case{-1, 0}}) {
        EventLeaderboardRows rows;
        for (int32_t i = 0; i < 50; ++i) {
            rows.push_back(GUIEventLeaderboardTestsRow(i == c.localIndex ? "me" : "p" + std::to_string(i), i));
        }
        panel->Init(rows, layer);
        EXPECT_EQ(list->DisplayStartIndex(), c.display) << c.localIndex;
        EXPECT_TRUE(panel->IsPopulated());
        EXPECT_TRUE(container->ActiveSelf());
        EXPECT_TRUE(list->GameObject()->ActiveSelf());
        // The rows are shared pointers, so the layer that Init stores in them can be read back
        // from the test's own list.
        for (const auto& row : rows) EXPECT_EQ(row->Layer, layer);
        // Both cases use the same panel and list, so the first fifty rows are cleared before the
        // next Init.
        panel->ClearLeaderboard();
    }
}

// The same entry is refreshed as local and then as opponent. The second pass thereby shows that a
// recycled row replaces the whole local look, colours and fonts, and does not keep parts of it.
TEST_F(GUIEventLeaderboardTest, ARowShowsItsPlaceInTheLocalOrOpponentLookWithTheTrackedIcon) {
    GUIEventLeaderboardEntry* entry = MakeEntry();
    for (const bool local : {true, false}) {
        entry->Refresh(GUIEventLeaderboardTestsRow(local ? "me" : "other", 0));
        EXPECT_EQ(LabelOf(entry->GameObject(), "m_playerRankLabel")->Text(), "1");
        EXPECT_EQ(LabelOf(entry->GameObject(), "m_playerScoreLabel")->Text(), "1000");
        const Engine::Color expected =
            local ? Engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : Engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
        for (const char* name : {"m_playerRankLabel", "m_playerScoreLabel", "m_playerNameLabel"}) {
            Engine::Widgets::Label* label = LabelOf(entry->GameObject(), name);
            EXPECT_EQ(label->Color(), expected) << name << " local " << local;
            EXPECT_EQ(label->GetFont(), local ? localFont : opponentFont) << name;
        }
        // The goal objects were created in order under the entry, so counting them as they come
        // back gives their index in the field's vector.
        auto goals = entry->GameObject()->GetComponentsInChildren<Engine::Transform>(true);
        int32_t goalIndex = 0;
        for (auto* transform : goals) {
            if (transform->GameObject()->Name() != "m_goalObjects") continue;
            // FeathersCollected is 3.
            EXPECT_EQ(transform->GameObject()->ActiveSelf(), goalIndex == 3) << goalIndex;
            ++goalIndex;
        }
        // Guards the loop above, which would pass without checking anything if no object had the
        // expected name.
        EXPECT_EQ(goalIndex, 6);
        EXPECT_FALSE(ChildNamed(entry->GameObject(), "m_rewardDisplay")->ActiveSelf()) << "no reward, no group";
    }
}

// Walks one entry through four rows: 50 gems, no reward, 20 gems, then 5 feathers. Art is costly
// to replace only when the reward type changes, so a new amount must update the label and leave
// the art object alone.
TEST_F(GUIEventLeaderboardTest, ARecycledRowKeepsItsArtForTheSameRewardAndRebuildsItForAnother) {
    GUIEventLeaderboardEntry* entry = MakeEntry();
    Engine::GameObject* group = ChildNamed(entry->GameObject(), "m_rewardDisplay");
    Engine::Widgets::Label* amount = LabelOf(entry->GameObject(), "m_rewardAmount");

    entry->Refresh(GUIEventLeaderboardTestsRow(
        "a", 0, GUIEventLeaderboardTestsReward(GUIEventLeaderboardTestsType::HardCurrency, 50)));
    Engine::GameObject* gems = entry->RewardContainer();
    ASSERT_NE(gems, nullptr);
    EXPECT_TRUE(group->ActiveSelf());
    EXPECT_EQ(gems->Transform()->Parent(), ChildNamed(entry->GameObject(), "m_rewardContainerParent")->Transform());
    // Comparing the whole vector checks the size and also that art was requested exactly once.
    EXPECT_EQ(art->sizes, std::vector<Rewards::Size>{Rewards::Size::Medium});
    EXPECT_EQ(art->types, std::vector<Rewards::RewardContainerType>{Rewards::RewardContainerType::WithArt});

    // A row without a reward only hides the group. The next Refresh shows that the gem art
    // survived being hidden.
    entry->Refresh(GUIEventLeaderboardTestsRow("b", 1));
    EXPECT_FALSE(group->ActiveSelf());

    entry->Refresh(GUIEventLeaderboardTestsRow(
        "c", 2, GUIEventLeaderboardTestsReward(GUIEventLeaderboardTestsType::HardCurrency, 20)));
    EXPECT_TRUE(group->ActiveSelf());
    EXPECT_EQ(entry->RewardContainer(), gems) << "the same kind of reward keeps its art";
    EXPECT_EQ(amount->Text(), "20");
    // Still one request after three rows, so the 20 gems reused the art made for the 50.
    EXPECT_EQ(art->sizes.size(), 1u);

    entry->Refresh(GUIEventLeaderboardTestsRow(
        "d", 3, GUIEventLeaderboardTestsReward(GUIEventLeaderboardTestsType::RainbowFeathers, 5)));
    ASSERT_NE(entry->RewardContainer(), nullptr);
    EXPECT_EQ(entry->RewardContainer()->Name(), "Art24") << "the row now shows feather art";
    EXPECT_EQ(amount->Text(), "5");
    // Lets a frame pass before looking for the old art, so that an object whose destruction waits
    // for the end of the frame is gone by then.
    loop.Step(kFrame);
    EXPECT_EQ(ChildNamed(entry->GameObject(), "Art0"), nullptr) << "the gem art is gone";
}

// A click must finish its operation in both cases: at once when the row has no Player, and after
// the profile popup's task when it has one.
TEST_F(GUIEventLeaderboardTest, TappingARowOpensItsPlayersProfileOnlyWhenThereIsOne) {
    GUIEventLeaderboardEntry* entry = MakeEntry();
    auto row = GUIEventLeaderboardTestsRow("other", 4);
    entry->Refresh(row);
    EXPECT_TRUE(entry->OnUserClicked()->HasFinished());
    EXPECT_TRUE(profiles->requests.empty());

    // The row is changed after Refresh and not refreshed again. The entry shares the row object,
    // so the next click sees the new Player.
    row->Player = std::make_shared<GameServer::Common::Models::Players::PublicPlayer>();
    row->Player->PlayerId = "other";
    auto operation = entry->OnUserClicked();
    ASSERT_EQ(profiles->requests.size(), 1u);
    const auto& request = profiles->requests.front();
    EXPECT_EQ(request.PlayerId, "other");
    EXPECT_EQ(request.Origin, entry->Transform());
    // The row does carry a User, but the request leaves this null and identifies the player by
    // PlayerId alone.
    EXPECT_EQ(request.TezraUser, nullptr);
    EXPECT_FALSE(request.ShowConnectingPopupOnFetchingData);
    EXPECT_TRUE(request.ShowClanButtons);
    EXPECT_TRUE(request.HideAdvisoryBirdIfVisible);
    EXPECT_TRUE(operation->HasFinished()) << "the popup's routine ended and finished the click";
}

// Feather art is requested at Medium and scaled up 2.5 times, while gem art is requested at Large
// and left at scale 1. Scale applies to x and y only, and z stays 1.
TEST_F(GUIEventLeaderboardTest, TheRewardOverlaySizesTheArtByTypeAndNamesThePlace) {
    struct Case {
        GUIEventLeaderboardTestsType type;
        Rewards::Size size;
        float scale;
    };
    for (const Case c : {Case{GUIEventLeaderboardTestsType::RainbowFeathers, Rewards::Size::Medium, 2.5f},
                         Case{GUIEventLeaderboardTestsType::HardCurrency, Rewards::Size::Large, 1.0f}}) {
        // Each case gets its own overlay, so labels and art from the first cannot satisfy the
        // checks of the second.
        auto* overlay = MakeWith<GUIEventLeaderboardRewardOverlay>("Overlay");
        GUIEventLeaderboardTestsWire wire{overlay->Transform(), nullptr, nullptr};
        GUIEventLeaderboardRewardOverlay::SceneFields(wire, *overlay);
        // The art fake is shared by both cases, so its record is emptied to leave just this
        // overlay's request.
        art->sizes.clear();
        // The place is passed as a rank from 0 and displayed from 1, hence "Place #1". The
        // completion callback may be null.
        overlay->Init(GUIEventLeaderboardTestsReward(c.type, 3), 0, *layer, *coordinator, nullptr);
        EXPECT_EQ(art->sizes, std::vector<Rewards::Size>{c.size});
        Engine::GameObject* container = overlay->RewardContainer();
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->Transform()->LocalScale(), (Engine::Vector3{c.scale, c.scale, 1.0f}));
        EXPECT_EQ(container->GetComponentInChildren<Engine::Widgets::Sprite>(true)->Depth(), 1000);
        EXPECT_EQ(LabelOf(overlay->GameObject(), "m_header")->Text(), "Well done");
        EXPECT_EQ(LabelOf(overlay->GameObject(), "m_rewardTitle")->Text(), "Place #1");
        EXPECT_EQ(LabelOf(overlay->GameObject(), "m_rewardAmount")->Text(), "3 Prize");
    }
}

// The layer has to stay blocked until the overlay has faded out, and the callback must run once at
// that point, not when the fade begins.
TEST_F(GUIEventLeaderboardTest, AnOverlayBlocksItsLayerForTheDelayAndTheFadeThenReportsOnce) {
    auto* overlay = MakeWith<GUIEventLeaderboardFinishedOverlay>("Overlay");
    GUIEventLeaderboardTestsWire wire{overlay->Transform(), nullptr, nullptr};
    GUIEventLeaderboardFinishedOverlay::SceneFields(wire, *overlay);
    int shown = 0;
    // Rank 4 is displayed as "Place #5". The counter is captured by reference, so it has to
    // outlive the frames run below.
    overlay->Init(4, *layer, *coordinator, [&shown] { ++shown; });
    EXPECT_EQ(LabelOf(overlay->GameObject(), "m_header")->Text(), "So close");
    EXPECT_EQ(LabelOf(overlay->GameObject(), "m_rewardTitle")->Text(), "No reward");
    EXPECT_EQ(LabelOf(overlay->GameObject(), "m_leaderboardPosition")->Text(), "Place #5");

    EXPECT_FALSE(coordinator->IsInteractionAllowed(layer.get()));
    loop.RunFrames(200, 0.02);  // 4 s
    EXPECT_FALSE(coordinator->IsInteractionAllowed(layer.get())) << "still fading";
    EXPECT_TRUE(overlay->GameObject()->ActiveSelf());
    EXPECT_EQ(shown, 0);
    // Another 20 frames of 0.02 s bring the total to 4.4 s. The delay and fade together must
    // therefore end after 4 s and by 4.4 s; changing either duration may mean changing these frame
    // counts.
    loop.RunFrames(20, 0.02);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(layer.get()));
    EXPECT_FALSE(overlay->GameObject()->ActiveSelf());
    EXPECT_EQ(shown, 1);
    // Runs on past the end to show that the callback does not fire again on later frames.
    loop.RunFrames(20, 0.02);
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Content::Leaderboards::Testing
