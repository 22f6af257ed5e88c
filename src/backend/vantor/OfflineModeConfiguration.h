#pragma once
// The offline-mode section of the master configuration (key "OfflineModeConfiguration"). The
// record is declared beside the gateway, which reads its time-outs.

#include "server/client/http/OfflineModeConfiguration.h"
