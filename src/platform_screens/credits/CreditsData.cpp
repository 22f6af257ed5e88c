/*
 * Turns the credits text asset into a list of sections: CreateData loads the text, Parse
 * deserializes it whole, and AddSection moves each result into the member list, which CreateData
 * returns as a copy.
 */
#include "platform_screens/credits/CreditsData.h"

#include <optional>
#include <utility>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::PlatformScreens {

TEZRA_JSON_RECORD_IMPL(CreditsNameAndTitle);
TEZRA_JSON_RECORD_IMPL(CreditsSection);
TEZRA_JSON_RECORD_IMPL(CreditsContent);

std::vector<CreditsSection> CreditsData::Parse(std::string_view text) {
    return Runtime::Json::Deserialize<CreditsContent>(text).Sections;
}

void CreditsData::AddSection(std::string sectionName, std::vector<CreditsNameAndTitle> nameAndTitles) {
    m_sections.push_back(CreditsSection{std::move(sectionName), std::move(nameAndTitles)});
}

std::vector<CreditsSection> CreditsData::CreateData() {
    // Each call starts afresh, so a second one does not double the list; sections put in earlier
    // through AddSection are dropped too.
    m_sections.clear();
    const std::optional<std::string> text = Engine::Resources::LoadText(ContentAsset);
    if (!text) {
        Engine::Debug::LogError(std::string("The credits content \"") + ContentAsset + "\" is missing.");
        return m_sections;
    }
    try {
        for (CreditsSection& section : Parse(*text)) {
            AddSection(std::move(section.SectionName), std::move(section.NameAndTitles));
        }
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string("The credits content \"") + ContentAsset +
                                "\" is unreadable: " + error.Message());
        // Drops whatever was added before the error, so that the caller gets no partial list.
        m_sections.clear();
    }
    return m_sections;
}

}  // namespace Brask::Tezra::PlatformScreens
