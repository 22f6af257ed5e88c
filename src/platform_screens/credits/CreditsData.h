#pragma once
// The credits content: sections in display order, each a heading and its
// lines (a name and a title, either possibly empty). The content ships as the
// text asset "Credits/CreditsContent" (JSON: {"Sections": [{"SectionName":
// ..., "NameAndTitles": [{"FullName": ..., "Title": ...}]}]}).
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::PlatformScreens {

struct CreditsNameAndTitle {
    std::string FullName;
    std::string Title;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("FullName", s.FullName);
        v("Title", s.Title);
    }
};
TEZRA_JSON_RECORD(CreditsNameAndTitle);

struct CreditsSection {
    std::string SectionName;
    std::vector<CreditsNameAndTitle> NameAndTitles;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SectionName", s.SectionName);
        v("NameAndTitles", s.NameAndTitles);
    }
};
TEZRA_JSON_RECORD(CreditsSection);

struct CreditsContent {
    std::vector<CreditsSection> Sections;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Sections", s.Sections);
    }
};
TEZRA_JSON_RECORD(CreditsContent);

class CreditsData {
public:
    static constexpr const char* ContentAsset = "Credits/CreditsContent";

    // The shipped sections; without a readable asset, an empty list and a
    // logged error.
    std::vector<CreditsSection> CreateData();
    void AddSection(std::string sectionName, std::vector<CreditsNameAndTitle> nameAndTitles);

    // The sections of a content text; Runtime::Exception when it is not one.
    static std::vector<CreditsSection> Parse(std::string_view text);

private:
    std::vector<CreditsSection> m_sections;
};

}  // namespace Brask::Tezra::PlatformScreens
