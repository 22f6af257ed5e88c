#pragma once
// What every request to the game server takes in, on both of its stacks (the gateway's,
// HttpClientFactory, and the REST stack's, StagebindWebRequestFactory):
//
// - no redirect is followed: a 3xx answer is a failed request, retried as any other, so the
//   client secret, the app environment and the access token the requests carry reach the game
//   server's own address only;
// - an answer's body holds at most MaxAnswerBytes: a longer one is a failed request, and the
//   transport stops reading at the bound. The biggest answers the client reads (the master
//   configuration, about 0.3 MB with the shipped catalogues) stay far below it.

#include <cstddef>

#include "runtime/net/HttpMessage.h"

namespace Brask::Tezra::Online {

struct GameServerTransferLimits {
    static constexpr size_t MaxAnswerBytes = size_t{16} * 1024 * 1024;

    static constexpr Runtime::Net::HttpTransferLimits Limits() {
        return Runtime::Net::HttpTransferLimits{false, MaxAnswerBytes};
    }
};

}  // namespace Brask::Tezra::Online
