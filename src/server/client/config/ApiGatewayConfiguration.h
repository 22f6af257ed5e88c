#pragma once
// A section of the master configuration (key "ApiGatewayConfiguration"): the gateway's switches
// for reading costumes and client configurations from blueprints, erasing the blueprint copies at
// start-up, the blueprint update-download optimisation, and the announced maintenance window.
// A new record has every switch false, both durations 0 and no maintenance time (the zero date),
// so no maintenance notice shows and the session answers keep the server's costumes and
// configurations.

#include "runtime/time/DateTime.h"
#include "server/model/blueprints/BlueprintLastUpdateTimes.h"

namespace Brask::Tezra::Online {

struct ApiGatewayConfiguration final : GameServer::Common::Blueprints::IBlueprintConfiguration {
    // Erase every blueprint copy in the background right after the gateway client is made (it is
    // also done on the first start of a new client version).
    bool EraseBlueprintCacheOnBoot = false;
    // The session answers carry the costumes of the costume blueprints instead of the server's.
    bool LoadCostumesFromBlueprints = false;
    // The start-up answer's client configuration is assembled from blueprints, and the start-up
    // request asks the server to leave it out.
    bool LoadConfigsFromBlueprints = false;
    // Start of the next announced maintenance; the zero date announces none.
    Runtime::DateTime ExpectedMaintenanceTime;
    // How long before ExpectedMaintenanceTime the notice shows; 0 or less: never.
    float MaintenanceNotificationDurationSeconds = 0.0f;
    // The announced length of the maintenance, shown in the notice.
    float MaintenanceDurationSeconds = 0.0f;
    bool EnableBlueprintUpdateDownloadOptimisationValue = false;

    bool EnableBlueprintUpdateDownloadOptimisation() const override {
        return EnableBlueprintUpdateDownloadOptimisationValue;
    }
    void SetEnableBlueprintUpdateDownloadOptimisation(bool value) override {
        EnableBlueprintUpdateDownloadOptimisationValue = value;
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EraseBlueprintCacheOnBoot", s.EraseBlueprintCacheOnBoot);
        v("LoadCostumesFromBlueprints", s.LoadCostumesFromBlueprints);
        v("LoadConfigsFromBlueprints", s.LoadConfigsFromBlueprints);
        v("ExpectedMaintenanceTime", s.ExpectedMaintenanceTime);
        v("MaintenanceNotificationDurationSeconds", s.MaintenanceNotificationDurationSeconds);
        v("MaintenanceDurationSeconds", s.MaintenanceDurationSeconds);
        v("EnableBlueprintUpdateDownloadOptimisation", s.EnableBlueprintUpdateDownloadOptimisationValue);
    }
};

}  // namespace Brask::Tezra::Online
