#pragma once
// The request and response of the game's authentication.

#include <memory>
#include <string>

#include "backend/vantor/ServiceRecords.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Game::Commons::Authentication {

struct AuthRequest {
    // An access token of the backend session.
    std::string AccessToken;
    std::shared_ptr<::Brask::Commons::Vantor::Session::LoginPlayer::AppEnv> AppEnv;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AccessToken", s.AccessToken);
        v("AppEnv", s.AppEnv);
    }
};
TEZRA_JSON_RECORD(AuthRequest);

struct AuthResponse {
    std::string Bearer;
    // A refresh token of the backend session.
    std::string VantorRefreshToken;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Bearer", s.Bearer);
        v("VantorRefreshToken", s.VantorRefreshToken);
    }
};
TEZRA_JSON_RECORD(AuthResponse);

}  // namespace Brask::Game::Commons::Authentication
