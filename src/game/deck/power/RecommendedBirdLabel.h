#pragma once
// The "recommended" label under a card: built from its template under the card button's parent and
// placed at the lower edge of the card's frame, raised by the configured offset.
//
// Main thread only.

#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::Run {
class CardVisualBackgroundController;
}

namespace Brask::Tezra::Cards {

class RecommendedBirdLabel final : public KXBehaviour {
public:
    // The label sits at (0, -(half the current frame height - m_yOffset), 0) with no rotation. Errors
    // of the template (missing, malformed) are the templates' own.
    void ShowLabel(const Run::CardVisualBackgroundController& cardBackgroundController, Engine::Transform* parent);

    // A content path.
    std::string m_recommendedLabelTemplate;
    float m_yOffset = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_recommendedLabelTemplate", s.m_recommendedLabelTemplate);
        v("m_yOffset", s.m_yOffset);
    }
};

}  // namespace Brask::Tezra::Cards
