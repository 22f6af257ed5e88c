#pragma once
// A section of the master configuration (key "CallToActionConfiguration"). Its members and built-in defaults belong
// to its feature and are added there; so far only the switch of the event popups' go-to button, and
// the section ignores every other key of the document.

namespace Brask::Tezra::Costumes {

struct CallToActionConfiguration {
    bool IsEnabled = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
    }
};

}  // namespace Brask::Tezra::Costumes
