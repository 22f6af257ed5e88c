#pragma once
// WebForm: the engine's form object, fields sent URL-encoded as a request
// body. Fields keep the order they were added in; a name may repeat.
//
//     Engine::WebForm form;
//     form.AddField("name", "Korrin");
//     request->SetUploadData(form.Data());
//     request->SetRequestHeader("Content-Type", Engine::WebForm::ContentType);
//
// Data() is "name=value" pairs joined with "&", names and values in the form
// encoding of Runtime::UrlEncode (a space becomes "+", every byte outside
// A-Z a-z 0-9 and "-_.!*()" becomes %XX).
//
// Threads: a plain value.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class WebForm {
public:
    static constexpr const char* ContentType = "application/x-www-form-urlencoded";

    void AddField(std::string name, std::string value);
    void AddField(std::string name, int32_t value);

    const std::vector<std::pair<std::string, std::string>>& Fields() const noexcept { return m_fields; }
    std::vector<uint8_t> Data() const;

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

}  // namespace Engine
