#pragma once
// Shows a chosen sprite option on a toolkit sprite. Main thread only.

#include <string>

namespace Engine::Widgets {
class Sprite;
}

namespace Brask::Tezra::Commons::UI {

struct SpriteOptionCollection;

class UISpriteExtensions {
public:
    UISpriteExtensions() = delete;
    // Sets the atlas and sprite name of the option with that id, and its size when the option asks
    // for one. ArgumentException when the collection has no such option.
    static void SetSpriteFromOption(Engine::Widgets::Sprite& sprite, const SpriteOptionCollection& optionCollection,
                                    const std::string& optionId);
};

}  // namespace Brask::Tezra::Commons::UI
