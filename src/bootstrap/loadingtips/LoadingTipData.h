#pragma once
// The loading tips of the downloadable asset "LoadingTips.txt": a JSON object
// whose member "LoadingTips" lists the tips, each a localisation key that may
// be limited to players below or above a level.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::LoadingTips {

struct LoadingTipData {
    // The tip's localisation key.
    std::string LoadingTipId;
    // Only for players whose highest unlocked level is above LevelNummer.
    bool GreaterThan = false;
    // Only for players whose highest unlocked level is below LevelNummer.
    bool LessThan = false;
    int32_t LevelNummer = 0;
    // 1: the text has one number placeholder ({0}).
    int32_t PreformatingID = 0;

    LoadingTipData() = default;
    LoadingTipData(std::string loadingTipId, bool greaterThan, bool lessThan, int32_t levelNummer,
                   int32_t preformatingId)
        : LoadingTipId(std::move(loadingTipId)),
          GreaterThan(greaterThan),
          LessThan(lessThan),
          LevelNummer(levelNummer),
          PreformatingID(preformatingId) {}

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LoadingTipId", s.LoadingTipId);
        v("GreaterThan", s.GreaterThan);
        v("LessThan", s.LessThan);
        v("LevelNummer", s.LevelNummer);
        v("PreformatingID", s.PreformatingID);
    }
};
TEZRA_JSON_RECORD(LoadingTipData);

struct LoadingTipList {
    std::vector<LoadingTipData> LoadingTips;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LoadingTips", s.LoadingTips);
    }
};
TEZRA_JSON_RECORD(LoadingTipList);

}  // namespace Brask::Tezra::LoadingTips
