#pragma once
// A section of the master configuration (key "CallToActionConfiguration"): the switch of the go-to
// button of the event popups. The section ignores every other key of the document.

namespace Brask::Tezra::Costumes {

struct CallToActionConfiguration {
    bool IsEnabled = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
    }
};

}  // namespace Brask::Tezra::Costumes
