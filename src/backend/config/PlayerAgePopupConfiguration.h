#pragma once
// The age popup's section of the master configuration (key "AgePopupConfiguration"): whether
// the age is asked with the slider popup or with the scrolling list.

namespace Brask::Tezra::Backend {

struct PlayerAgePopupConfiguration {
    bool UseSliderPopup = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("UseSliderPopup", s.UseSliderPopup);
    }
};

}  // namespace Brask::Tezra::Backend
