#pragma once
// Media types the commons library names.

namespace Brask::Commons::System::Net::Http {

class MimeTypes {
public:
    static constexpr const char* ApplicationJson = "application/json";
};

}  // namespace Brask::Commons::System::Net::Http
