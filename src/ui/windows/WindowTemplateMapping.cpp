/*
 * Loads the table of window types and template names from a JSON resource and looks templates up
 * in it. Nothing is cached: each Get reads and parses the resource again and returns a new
 * mapping.
 */
#include "ui/windows/WindowTemplateMapping.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::UI::Windows {

TEZRA_JSON_RECORD_IMPL(WindowTemplateMetadata)
TEZRA_JSON_RECORD_IMPL(WindowTemplateMapping)

const std::string& WindowTemplateMapping::GetAssetReference(const Runtime::TypeInfo& windowType) const {
    // Linear search in file order, so the first of two entries with the same typeFullName wins.
    // The returned reference points into metadata and is valid only while the mapping lives
    // unchanged.
    for (const WindowTemplateMetadata& entry : metadata) {
        if (entry.typeFullName == windowType.FullName()) return entry.templateReference;
    }
    throw Runtime::InvalidOperationException("Asset reference for type: windowType doesn't exist.");
}

std::shared_ptr<const WindowTemplateMapping> ResourceWindowTemplateMappingProvider::Get() {
    std::optional<std::string> text = Engine::Resources::LoadText(AssetPath);
    if (!text) {
        Engine::Debug::LogError(std::string("The window template mapping \"") + AssetPath + "\" is missing.");
        return nullptr;
    }
    // A parse failure is logged and becomes null, so callers must check the result for both a
    // missing and a malformed asset.
    try {
        return std::make_shared<const WindowTemplateMapping>(Runtime::Json::Deserialize<WindowTemplateMapping>(*text));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The window template mapping \"") + AssetPath +
                                "\" cannot be read: " + Runtime::MessageOf(error));
        return nullptr;
    }
}

}  // namespace Brask::Tezra::UI::Windows
