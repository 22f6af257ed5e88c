#pragma once
// What the map's chapter lighting hears of the saga map (which
// will use the game module, so its declarations wait here until it takes them
// over): the map has loaded and set up every chapter, and while it scrolls
// the two chapters nearest the view with their blends.
//
// Main thread only.

namespace Brask::Tezra::Run {
class ThemeMaterialSettings;
}

namespace Brask::Tezra::Saga {

// A chapter of the map, as far as its lighting goes.
class IMapChapterLighting {
public:
    virtual ~IMapChapterLighting() = default;
    // The chapter's theme settings, or null.
    virtual Run::ThemeMaterialSettings* ThemeSettings() const = 0;
};

struct AllChaptersLoadedAndInitializedEvent {};

struct ChapterSceneryBlendEventArgs {
    IMapChapterLighting* ClosestChapter = nullptr;
    float ClosestBlend = 0.0f;
    IMapChapterLighting* OtherChapter = nullptr;
    float OtherBlend = 0.0f;
};

}  // namespace Brask::Tezra::Saga
