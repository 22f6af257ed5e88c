#pragma once
// Access to the gateway client's current client of one service. The gateway
// client may be made again (a new base address, a new session); holders of a
// provider ask it at every use instead of keeping a client.

#include <memory>

namespace Brask::Tezra::Online {

template <class TClient>
class IApiGatewayClientProvider {
public:
    virtual ~IApiGatewayClientProvider() = default;
    virtual std::shared_ptr<TClient> GetClient() = 0;
};

}  // namespace Brask::Tezra::Online
