/*
 * Turns a constant table into the default achievement list. A row has no id of its own: its
 * position gives the number, so inserting or moving a row renumbers the ones after it.
 */
#include "player/sections/progression/config/AchievementsConfiguration.h"

namespace Brask::Tezra::Progression {

std::vector<AchievementSpecification> BuiltInAchievementSpecs() {
    // (reward points, amount) of achievements 01 to 42.
    static constexpr int32_t kRows[42][2] = {
        {5, 30},  {10, 300}, {5, 5},  {5, 3},  {5, 50}, {10, 500}, {20, 1000}, {20, 5}, {5, 1}, {5, 1},  {5, 1},
        {10, 50}, {5, 3},    {5, 50}, {5, 3},  {5, 1},  {5, 1},    {5, 5},     {5, 3},  {5, 1}, {5, 10}, {10, 1},
        {20, 9},  {5, 1},    {5, 2},  {5, 3},  {5, 4},  {5, 5},    {5, 6},     {5, 7},  {5, 8}, {5, 9},  {5, 3},
        {10, 1},  {10, 1},   {10, 1}, {15, 7}, {15, 7}, {5, 1},    {5, 10},    {5, 1},  {5, 1}};
    std::vector<AchievementSpecification> specs;
    for (int i = 0; i < 42; ++i) {
        // Rows count from 0 and ids from 1, so i = 8 gives "09" and i = 9 gives "10" without
        // padding.
        const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
        specs.push_back({"tezra_achievement_" + number, kRows[i][0], kRows[i][1]});
    }
    return specs;
}

}  // namespace Brask::Tezra::Progression
