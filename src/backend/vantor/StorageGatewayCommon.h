#pragma once
// The storage gateway's shared records (declared beside the game-server REST services, which send
// the public-data query) and the two service contracts of the gateway. Nothing in the client
// implements the contracts: the client asks through its storage-gateway REST service.

#include "runtime/tasks/Fwd.h"
#include "server/client/rest/StorageGatewayRecords.h"

namespace Brask::Tezra::StorageGateway::Common {

class [[deprecated("use IStorageServiceV2")]] IStorageService {
public:
    virtual ~IStorageService() = default;
    virtual Runtime::Task<Http::GetPublicPlayerDataResponse> GetPublicPlayerDataAsync(
        Http::GetPublicPlayerDataRequest request) = 0;
};

class IStorageServiceV2 {
public:
    virtual ~IStorageServiceV2() = default;
    virtual Runtime::Task<Http::GetPublicPlayerDataResponse> GetPublicPlayerDataV2Async(
        Http::GetPublicPlayerDataRequest request) = 0;
};

}  // namespace Brask::Tezra::StorageGateway::Common
