/*
 * Finds one option by its id and puts its atlas, sprite name and, if asked for, its size on a
 * sprite.
 */
#include "bootstrap/commons/helpers/UISpriteExtensions.h"

#include <algorithm>

#include "bootstrap/commons/helpers/SpriteOptionCollection.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::UI {

void UISpriteExtensions::SetSpriteFromOption(Engine::Widgets::Sprite& sprite,
                                             const SpriteOptionCollection& optionCollection,
                                             const std::string& optionId) {
    const auto& options = optionCollection.Options;
    // The search stops at the first match, so with duplicate ids the later options are never
    // applied.
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&optionId](const SpriteOption& o) { return o.UniqueId == optionId; });
    // Checked before the first setter, so an unknown id throws with the sprite untouched.
    if (option == options.end())
        throw Runtime::ArgumentException("Can't find option with id " + optionId + " in optionCollection");
    sprite.SetAtlas(option->Atlas);
    sprite.SetSpriteName(option->SpriteName);
    // Without the flag this method leaves width and height alone.
    if (option->UseCustomSize) {
        sprite.SetWidth(option->CustomSize.x);
        sprite.SetHeight(option->CustomSize.y);
    }
}

}  // namespace Brask::Tezra::Commons::UI
