#pragma once
// A section of the master configuration (key "UnhandledExceptionServiceConfiguration"). Its members and built-in
// defaults belong to its feature and are added there; until then the section reads as an empty record and ignores every
// key of the document.

namespace Brask::Tezra::StartScreen {

struct UnhandledExceptionServiceConfiguration {
    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};

}  // namespace Brask::Tezra::StartScreen
