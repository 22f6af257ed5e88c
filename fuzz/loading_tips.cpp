// The loading tips a cached download brings ("LoadingTips.txt"): reading the
// list and picking and formatting a tip for a few levels never crashes,
// whatever the text. The tips' keys are looked up in an empty table.

#include <memory>
#include <string>

#include "FuzzInput.h"
#include "QuietLog.h"
#include "bootstrap/loadingtips/LoadingTipController.h"
#include "bootstrap/loadingtips/LoadingTipData.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Tips = Brask::Tezra::LoadingTips;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    Tips::LoadingTipList tips;
    try {
        tips = Runtime::Json::Deserialize<Tips::LoadingTipList>(std::string(input.Rest()));
    } catch (const Runtime::Exception&) {
        return 0;
    }
    Tips::LoadingTipController controller(
        std::make_shared<Brask::Tezra::Frameworks::Localization::LocalizationAdapter>());
    controller.Init(tips);
    for (int32_t level : {0, 1, 10, 1000, -1}) {
        try {
            (void)controller.GetLocalizedLoadingTip(level);
        } catch (const Runtime::InvalidOperationException&) {
            // No tip is meant for that level.
        }
    }
    return 0;
}
