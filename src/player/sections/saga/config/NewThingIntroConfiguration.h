#pragma once
// A section of the master configuration (key "NewThingIntroConfiguration"): the intros of new things
// shown before a run, by total level number. Members not named here are ignored.

#include <cstdint>
#include <string>
#include <vector>

namespace Brask::Tezra::Saga {

struct NewThingData {
    // The total level number whose run start shows the intro.
    int32_t LevelNumber = 0;
    // Localisation key of the title.
    std::string Title;
    // Indexes into the intro asset's steps, in display order.
    std::vector<int32_t> StepsSelection;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LevelNumber", s.LevelNumber);
        v("Title", s.Title);
        v("StepsSelection", s.StepsSelection);
    }
};

struct NewThingIntroConfiguration {
    std::vector<NewThingData> NewThingsData;

    // The first entry, in list order, for the level; null when there is none. The pointer lives as
    // long as this record is unchanged.
    const NewThingData* TryGetNewThingIntroDataForLevel(int32_t levelNumber) const {
        for (const NewThingData& data : NewThingsData) {
            if (data.LevelNumber == levelNumber) return &data;
        }
        return nullptr;
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("NewThingsData", s.NewThingsData);
    }
};

}  // namespace Brask::Tezra::Saga
