/*
 * Collects name and value pairs and encodes them as one form body, in the order they were added.
 */
#include "engine/net/WebForm.h"

#include "runtime/text/Url.h"

namespace Engine {

void WebForm::AddField(std::string name, std::string value) {
    m_fields.emplace_back(std::move(name), std::move(value));
}

void WebForm::AddField(std::string name, int32_t value) { AddField(std::move(name), std::to_string(value)); }

std::vector<uint8_t> WebForm::Data() const {
    std::string text;
    for (const auto& [name, value] : m_fields) {
        // Each pair adds at least '=', so text is empty only before the first: a=1&b=2.
        if (!text.empty()) text += '&';
        text += Runtime::UrlEncode(name);
        text += '=';
        text += Runtime::UrlEncode(value);
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace Engine
