#pragma once
// Tween shortcuts of the canvas UI (see engine/tween/Tween.h for how tweens
// run): a rectangle's anchored position, a canvas group's alpha and a
// graphic's colour alpha. Each starts from the value it finds when it starts
// and is linked to the object of its target, so it ends with that object.
//
// Threads: main thread only.

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace Engine::UI {

class CanvasGroup;
class Graphic;
class RectTransform;

class CanvasTweens {
public:
    static Tweening::Tween AnchorPos(RectTransform* rect, Vector2 endValue, float duration);
    static Tweening::Tween Fade(CanvasGroup* group, float endValue, float duration);
    // The colour's alpha channel; the other channels stay.
    static Tweening::Tween Fade(Graphic* graphic, float endValue, float duration);
};

}  // namespace Engine::UI
