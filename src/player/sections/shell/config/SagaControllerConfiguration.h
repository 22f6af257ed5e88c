#pragma once
// A section of the master configuration (key "SagaControllerConfiguration"). Its members and built-in defaults belong
// to its feature and are added there; until then the section reads as an empty record and
// ignores every key of the document.

namespace Brask::Tezra::StartScreen {

struct SagaControllerConfiguration {
    // The world map launcher shows the loading screen before it changes to the map.
    bool ShouldShowLoadingScreen = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ShouldShowLoadingScreen", s.ShouldShowLoadingScreen);
    }
};

}  // namespace Brask::Tezra::StartScreen
