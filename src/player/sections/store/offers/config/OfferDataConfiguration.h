#pragma once
// A section of the master configuration (key "OfferData"). Its members and built-in defaults belong
// to its feature and are added there; until then the section reads as an empty record and
// ignores every key of the document.

namespace Brask::Tezra::Offers {

struct OfferDataConfiguration {
    // One multi-offer button on the start screen in place of the promoted and the regular one.
    bool UseMultiOfferPopup = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("UseMultiOfferPopup", s.UseMultiOfferPopup);
    }
};

}  // namespace Brask::Tezra::Offers
