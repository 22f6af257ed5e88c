#pragma once
// The data asset that maps window types to the templates windows are made
// from, and where it is read from. The asset is the JSON resource
// "WindowTemplateMapping":
//
//     {"metadata": [{"typeFullName": "Brask.Tezra.Home.UI.IHomeWindow",
//                    "templateReference": "Home/HomeWindow"}]}
//
// `typeFullName` is the namespace-qualified name of a window type (the type's
// full name in the type registry), compared exactly; `templateReference`
// names an object template under the resource root (Engine::Templates).

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/TypeRegistry.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::UI::Windows {

struct WindowTemplateMetadata {
    std::string typeFullName;
    std::string templateReference;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("typeFullName", s.typeFullName);
        v("templateReference", s.templateReference);
    }
};
TEZRA_JSON_RECORD(WindowTemplateMetadata);

struct WindowTemplateMapping {
    std::vector<WindowTemplateMetadata> metadata;

    // InvalidOperationException "Asset reference for type: windowType doesn't
    // exist." when no entry names the type.
    const std::string& GetAssetReference(const Runtime::TypeInfo& windowType) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("metadata", s.metadata);
    }
};
TEZRA_JSON_RECORD(WindowTemplateMapping);

class IWindowTemplateMappingProvider {
public:
    virtual ~IWindowTemplateMappingProvider() = default;
    // The mapping, or null when there is none.
    virtual std::shared_ptr<const WindowTemplateMapping> Get() = 0;
};

// Reads the mapping from the engine's resources. A missing or unreadable
// asset gives null, with the reason in the engine's error log.
class ResourceWindowTemplateMappingProvider final : public IWindowTemplateMappingProvider {
public:
    using Interfaces = std::tuple<IWindowTemplateMappingProvider>;
    static constexpr const char* AssetPath = "WindowTemplateMapping";

    std::shared_ptr<const WindowTemplateMapping> Get() override;
};

}  // namespace Brask::Tezra::UI::Windows
