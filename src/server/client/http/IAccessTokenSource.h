#pragma once
// What the gateway reads of the backend session's access token: its text and
// whether it has expired. The backend services implement it over their
// current session. The text is a secret: never written to a log.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Online {

struct AccessTokenState {
    std::string Token;
    int64_t ExpiredTime = 0;
    bool IsExpired = false;
};

class IAccessTokenSource {
public:
    virtual ~IAccessTokenSource() = default;
    virtual AccessTokenState GetAccessToken() = 0;
};

}  // namespace Brask::Tezra::Online
