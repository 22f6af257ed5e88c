/*
 * Builds tweens from a getter, a setter, an end value and a duration, then links each to its
 * target's object. The callbacks hold the target as a raw pointer, so the link matters: it ends
 * the tween with the object. A null target throws before any tween is made.
 */
#include "engine/ui/canvas/CanvasTweens.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"
#include "runtime/Exception.h"

namespace Engine::UI {

Tweening::Tween CanvasTweens::AnchorPos(RectTransform* rect, Vector2 endValue, float duration) {
    if (rect == nullptr) throw Runtime::ArgumentNullException("rect");
    Tweening::Tween tween = Tweening::Tweens::To(
        [rect] {
            const Vector2 at = rect->AnchoredPosition();
            // The tween runs on Vector3, so the position is widened with a z of 0, which the
            // setter drops again.
            return Vector3{at.x, at.y, 0.0f};
        },
        [rect](Vector3 value) {
            rect->SetAnchoredPosition({value.x, value.y});
        },
        Vector3{endValue.x, endValue.y, 0.0f}, duration);
    tween.SetLink(rect->GameObject());
    return tween;
}

Tweening::Tween CanvasTweens::Fade(CanvasGroup* group, float endValue, float duration) {
    if (group == nullptr) throw Runtime::ArgumentNullException("group");
    // Steps go through SetAlpha, so values outside 0..1 are clamped there.
    Tweening::Tween tween = Tweening::Tweens::To([group] { return group->Alpha(); },
                                                 [group](float value) { group->SetAlpha(value); }, endValue, duration);
    tween.SetLink(group->GameObject());
    return tween;
}

Tweening::Tween CanvasTweens::Fade(Graphic* graphic, float endValue, float duration) {
    if (graphic == nullptr) throw Runtime::ArgumentNullException("graphic");
    Tweening::Tween tween = Tweening::Tweens::To([graphic] { return graphic->Color().a; },
                                                 [graphic](float value) {
                                                     // The colour is read afresh at each step, so a
                                                     // change to red, green or blue made while the fade
                                                     // runs is kept.
                                                     Engine::Color color = graphic->Color();
                                                     color.a = value;
                                                     graphic->SetColor(color);
                                                 },
                                                 endValue, duration);
    tween.SetLink(graphic->GameObject());
    return tween;
}

}  // namespace Engine::UI
