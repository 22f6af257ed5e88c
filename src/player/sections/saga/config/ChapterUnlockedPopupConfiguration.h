#pragma once
// A section of the master configuration (key "ChapterUnlockedPopupConfiguration"): the popup a chapter
// shows when the player first reaches it. Only the members the map reads are declared so far; the
// popup's own feature adds the rest, and until then every other key of the document is ignored.

#include <cstdint>
#include <vector>

namespace Brask::Tezra::Saga {

// The popup of one chapter.
struct ChapterUnlockedPopupData {
    // The 1-based chapter number.
    int32_t Chapter = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Chapter", s.Chapter);
    }
};

struct ChapterUnlockedPopupConfiguration {
    std::vector<ChapterUnlockedPopupData> Chapters;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Chapters", s.Chapters);
    }
};

}  // namespace Brask::Tezra::Saga
