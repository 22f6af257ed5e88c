#pragma once
// The body of an unsuccessful answer, as far as the JSON client reads it.

#include <cstdint>
#include <string>

#include "runtime/json/JsonFwd.h"

namespace Brask::Commons::System::Net::Http {

struct ErrorResponse {
    int32_t StatusCode = 0;
    std::string Status;
    // The kind of error the server reports, e.g. "ArgumentNullException".
    std::string Exception;
    std::string Message;
    // The name of the offending parameter.
    std::string Parameter;

    // Message when it is set, else Status (either may be empty).
    const std::string& GetMessage() const noexcept { return Message.empty() ? Status : Message; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("StatusCode", s.StatusCode);
        v("Status", s.Status);
        v("Exception", s.Exception);
        v("Message", s.Message);
        v("Parameter", s.Parameter);
    }
};
TEZRA_JSON_RECORD(ErrorResponse);

}  // namespace Brask::Commons::System::Net::Http
