#pragma once
// A section of the master configuration (key "CommSiftConfiguration"): the languages the chat
// moderation service reads; a report in another language is tagged "en". A list in the document
// replaces the built-in one whole.

#include <string>
#include <vector>

namespace Brask::Tezra::Configuration {

struct CommSiftConfiguration {
    std::vector<std::string> SupportedLanguages = {
        "ar", "hy", "eu", "be", "bn", "bs", "bg", "ca", "zh", "hr", "cs", "da", "nl", "en", "eo",
        "et", "fa", "fi", "fr", "gl", "ka", "de", "el", "he", "hi", "hu", "is", "io", "id", "it",
        "ja", "ko", "ku", "la", "lv", "li", "lt", "mk", "mg", "ms", "mn", "no", "oc", "pl", "pt",
        "ro", "ru", "sr", "sk", "sl", "es", "sw", "sv", "tl", "th", "tr", "tw", "uk", "vi"};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SupportedLanguages", s.SupportedLanguages);
    }
};

}  // namespace Brask::Tezra::Configuration
