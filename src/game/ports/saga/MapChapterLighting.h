#pragma once
// What the map's chapter lighting hears of the saga map (which
// will use the game module, so its declarations wait here until it takes them
// over): the map has loaded and set up every chapter, and while it scrolls
// the two chapters nearest the view with their blends. The map's audio reads the
// chapters' definitions (their setting and menu music).
//
// Main thread only.

#include <memory>

#include "bootstrap/ports/level/ChapterDefinition.h"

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
    // The chapter's definition; empty when it has none.
    virtual const std::shared_ptr<const Level::ChapterDefinition>& GetChapterDefinition() const {
        static const std::shared_ptr<const Level::ChapterDefinition> none;
        return none;
    }
};

struct AllChaptersLoadedAndInitializedEvent {};

struct ChapterSceneryBlendEventArgs {
    IMapChapterLighting* ClosestChapter = nullptr;
    float ClosestBlend = 0.0f;
    IMapChapterLighting* OtherChapter = nullptr;
    float OtherBlend = 0.0f;
};

}  // namespace Brask::Tezra::Saga
