#pragma once
// A section of the master configuration (key "ApiGatewaySecurityConfiguration"):
// RevokeAesKeyAfterDate, once the server clock has passed it, makes the
// client revoke the key of its encrypted blueprint copies and erase every
// copy, once per configured date. The zero date (the default) configures
// no revocation.

#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Online {

struct ApiGatewaySecurityConfiguration {
    Runtime::DateTime RevokeAesKeyAfterDate;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RevokeAesKeyAfterDate", s.RevokeAesKeyAfterDate);
    }
};

}  // namespace Brask::Tezra::Online
