/*
 * Checks how a row of avatar icons fills itself from its row data: which ids it gives its four
 * icons, which icons show or can be pressed, and which text appears. The fixture builds a row by
 * hand with recording callbacks, and each test changes the data or the connection flag, calls
 * Refresh and reads the widgets and the recorded ids.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"
#include "profile/profile_popup/AvatarRows.h"
#include "ui/core/UICoordinator.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile;

class AvatarRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The row, its two labels and the icons are separate scene objects, linked only through
        // the Ref fields that a scene would otherwise fill.
        row = Engine::GameObject::Create("row")->AddComponent<GUIChapterIconsRow>();
        row->m_chapterLockedText = Engine::Ref<Engine::Widgets::Label>(
            Engine::GameObject::Create("locked")->AddComponent<Engine::Widgets::Label>());
        row->m_uniqueAvatarText = Engine::Ref<Engine::Widgets::Label>(
            Engine::GameObject::Create("unique")->AddComponent<Engine::Widgets::Label>());
        // One object carries the icon together with its picture, buttons and collider, so
        // switching that object off hides the whole slot.
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject* object = Engine::GameObject::Create("icon" + std::to_string(i));
            auto* icon = object->AddComponent<GUIChapterIcon>();
            auto* picture = object->AddComponent<GUIPhotoOrAvatarWidget>();
            GUIPhotoOrAvatarWidget::Services pictureServices;
            // The picture gets no avatar source and a request that does nothing, so no test loads
            // an image.
            pictureServices.Avatars = nullptr;
            pictureServices.RequestPicture = [](const std::string&) {};
            picture->SetServices(std::move(pictureServices));
            icon->m_photoOrAvatar = Engine::Ref<GUIPhotoOrAvatarWidget>(picture);
            icon->m_avatarButton = Engine::Ref<GUIAvatarButton>(object->AddComponent<GUIAvatarButton>());
            icon->m_button = Engine::Ref<UI::GUI::AnimatedButton>(object->AddComponent<UI::GUI::AnimatedButton>());
            icon->m_collider = Engine::Ref<Engine::BoxCollider>(object->AddComponent<Engine::BoxCollider>());
            row->m_icons.emplace_back(icon);
        }
        GUIChapterIconsRow::Services services;
        // Localised text is the key in angle brackets, which lets a test read from a label exactly
        // which keys were used and in what order.
        services.Localize = [](const std::string& key) { return "<" + key + ">"; };
        // Reads the fixture's flag at each call, so a test can change the connection between two
        // refreshes.
        services.IsConnectedToFacebook = [this] { return facebook; };
        services.Coordinator = std::make_shared<UI::UICoordinator>();
        row->SetServices(std::move(services));
    }

    std::shared_ptr<ChapterIconsRowElementData> Data() {
        auto data = std::make_shared<ChapterIconsRowElementData>();
        data->Layer = layer;
        data->SelectionCallback = [this](int32_t id, Engine::Transform*) { selected.push_back(id); };
        data->OnRefresh = [this](int32_t id, Engine::Transform*) {
            refreshed.push_back(id);
            // The answer tells the row whether this id is the selected one; the row then calls the
            // selection callback for that icon.
            return id == selectedId;
        };
        return data;
    }
    GUIChapterIcon* Icon(size_t i) { return row->m_icons[i].Get(); }

    Engine::EngineLoop loop;
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Avatars");
    GUIChapterIconsRow* row = nullptr;
    bool facebook = true;
    // Matches none of the ids used here, so no icon counts as selected until a test sets it.
    int32_t selectedId = -100;
    std::vector<int32_t> selected;
    std::vector<int32_t> refreshed;
};

TEST_F(AvatarRowTest, ChapterRowShowsItsFourAvatarsAndTheLockText) {
    auto data = Data();
    // The list index counts from 0 and the chapter names from 1, so index 2 asks for
    // "Chapter-Name-3".
    data->DataListIndex = 2;
    // The four icons take consecutive ids from here: 8, 9, 10 and 11.
    data->IconStartIndex = 8;
    data->Locked = true;
    selectedId = 10;
    row->Refresh(data);
    EXPECT_EQ(refreshed, (std::vector<int32_t>{8, 9, 10, 11}));
    EXPECT_EQ(selected, (std::vector<int32_t>{10}));  // the selected avatar reselects its icon
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Icon(i)->m_avatarButton.Get()->Id(), 8 + static_cast<int32_t>(i));
        EXPECT_FALSE(Icon(i)->m_button.Get()->IsEnabled());
        EXPECT_TRUE(Icon(i)->GameObject()->ActiveSelf());
    }
    EXPECT_TRUE(row->m_chapterLockedText.Get()->GameObject()->ActiveSelf());
    EXPECT_EQ(row->m_chapterLockedText.Get()->Text(), "<Avatar-Unlock-Chapter-Text> <Chapter-Name-3>");
    EXPECT_FALSE(row->m_uniqueAvatarText.Get()->GameObject()->ActiveSelf());
}

TEST_F(AvatarRowTest, SpecialRowShowsItsIdsAndHidesFillers) {
    auto data = Data();
    // Explicit ids replace the consecutive ones. Only the first is a real entry; the three 1s pad
    // the row to four icons, and VisibleIcons hides them although they are still refreshed.
    data->AnimatedAvatarIds = std::vector<int32_t>{5004, 1, 1, 1};
    data->VisibleIcons = 1;
    row->Refresh(data);
    EXPECT_EQ(refreshed, (std::vector<int32_t>{5004, 1, 1, 1}));
    EXPECT_TRUE(Icon(0)->GameObject()->ActiveSelf());
    for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(Icon(i)->GameObject()->ActiveSelf()) << i;
    EXPECT_TRUE(Icon(0)->m_button.Get()->IsEnabled());
    EXPECT_FALSE(row->m_chapterLockedText.Get()->GameObject()->ActiveSelf());
    EXPECT_EQ(row->m_uniqueAvatarText.Get()->Text(), "<Unique-Avatar-Generic>");
}

TEST_F(AvatarRowTest, ThePhotoSlotCannotBePickedWithoutASocialConnection) {
    facebook = false;
    // The data keeps its defaults, under which the first icon is the photo slot. Only its collider
    // depends on the connection; its neighbour stays clickable.
    row->Refresh(Data());
    EXPECT_FALSE(Icon(0)->m_collider.Get()->Enabled());
    EXPECT_TRUE(Icon(1)->m_collider.Get()->Enabled());

    facebook = true;  // a reused row gets its collider back
    row->Refresh(Data());
    EXPECT_TRUE(Icon(0)->m_collider.Get()->Enabled());
}

}  // namespace
