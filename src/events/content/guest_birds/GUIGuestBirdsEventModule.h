#pragma once
// The guest-bird event's module: one card front per guest bird in the display slots, in order;
// a bird the player has not unlocked is drawn with the locked shader and colour. At most one
// bird per slot; a bird id given twice is shown once.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "events/content/popups/EventContent.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Saga {
class IGuestBirdCollection;
}

namespace Brask::Tezra::Events::Content {

class GUIGuestBirdsEventModule : public GUIEventModule {
public:
    static constexpr const char* kLockedBirdShader =
        "Ehczn Wxobyx/Deprecated/Transparent Texture UV Scroll Belly Tint Color";

    // Builds a bird's card front under the slot (width and render queue of the slot); the default
    // is the shared card-front helper.
    using CardFrontMaker = std::function<Engine::GameObject*(const std::string& birdId, float width,
                                                             Engine::Transform* parent, int32_t renderQueue)>;

    void SetReferences(std::shared_ptr<Saga::IGuestBirdCollection> guestBirdCollectionController);
    void SetCardFrontMaker(CardFrontMaker maker) { m_makeCardFront = std::move(maker); }
    void ShowBirdsGraphically(const std::vector<std::string>& birdIds);

    // The card shown for the bird, or null.
    Engine::GameObject* CardOf(const std::string& birdId) const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_slotParents", s.m_slotParents);
        v("m_cardWidths", s.m_cardWidths);
        v("m_renderQueues", s.m_renderQueues);
        v("m_lockedColor", s.m_lockedColor);
    }

protected:
    std::vector<Engine::Ref<Engine::GameObject>> m_slotParents;
    std::vector<float> m_cardWidths;
    std::vector<int32_t> m_renderQueues;
    Engine::Color m_lockedColor;

private:
    std::shared_ptr<Saga::IGuestBirdCollection> m_guestBirdCollectionController;
    std::unordered_map<std::string, Engine::Ref<Engine::GameObject>> m_cards;
    CardFrontMaker m_makeCardFront;
};

}  // namespace Brask::Tezra::Events::Content
