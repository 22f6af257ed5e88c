#pragma once
// A section of the master configuration (key "ChapterUnlockedPopupConfiguration"): the popup a chapter
// shows when the player first reaches it, with the entries (an icon and an optional line of text) it
// lists.

#include <cstdint>
#include <string>
#include <vector>

namespace Brask::Tezra::Saga {

// One entry of a chapter's popup.
struct UnlockItemData {
    // The icon asset's name inside the configuration's IconAssetPath.
    std::string Icon;
    // A localisation key; may be empty.
    std::string Text;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Icon", s.Icon);
        v("Text", s.Text);
    }
};

// The popup of one chapter.
struct ChapterUnlockedPopupData {
    // The 1-based chapter number.
    int32_t Chapter = 0;
    // In display order.
    std::vector<UnlockItemData> Unlocks;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Chapter", s.Chapter);
        v("Unlocks", s.Unlocks);
    }
};

struct ChapterUnlockedPopupConfiguration {
    // Whether the entries show their text.
    bool ShowText = true;
    std::vector<ChapterUnlockedPopupData> Chapters;
    // The asset folder of the entries' icons.
    std::string IconAssetPath = "ChapterScreen/ChapterUnlockedPopup/Prefabs";

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ShowText", s.ShowText);
        v("Chapters", s.Chapters);
        v("IconAssetPath", s.IconAssetPath);
    }
};

}  // namespace Brask::Tezra::Saga
