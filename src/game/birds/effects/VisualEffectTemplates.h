#pragma once
// Effect templates that birds, blocks and run data name by path: the template's prototype, built
// once and shared (Engine::Templates::Prototype), whose root carries the effect or the package.
// An empty path names none and answers none quietly. A template that is missing, malformed or
// lacks the component on its root answers none, with an error naming `what` and the path, so a
// caller falls back as it would without one.
//
// Main thread only.

#include <string>
#include <string_view>

namespace Brask::Tezra::Gameplay::VFX {

class VisualEffect;
class VisualEffectPackage;

// Under the resource root.
VisualEffect* LoadVisualEffectTemplate(const std::string& path, const std::string& what);
VisualEffectPackage* LoadVisualEffectPackageTemplate(const std::string& path, const std::string& what);
// From template text another loader read at `path`.
VisualEffectPackage* VisualEffectPackageTemplateFromText(std::string_view text, const std::string& path,
                                                         const std::string& what);

}  // namespace Brask::Tezra::Gameplay::VFX
