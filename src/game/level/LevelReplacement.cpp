/*
 * Hands downloaded level definitions to the catalogue's level proxies. The free function works on
 * its own copy of the list: the saga levels pick first, then level zero chooses from what is left,
 * and a definition leaves the list once it is taken. The class only keeps the collections and
 * level zero so that the launch can run the swap through an interface.
 */
#include "game/level/LevelReplacement.h"

#include <algorithm>
#include <list>

namespace Brask::Tezra::Level {

namespace {

// Gives the proxy the first definition of its id and takes it off the list.
void TakeMatching(std::list<LevelDefinition>& working, LevelProxy& level) {
    const std::string id = level.LevelIdentifier();
    auto match = std::find_if(working.begin(), working.end(),
                              [&id](const LevelDefinition& definition) { return definition.ID == id; });
    if (match == working.end()) return;
    // Moving empties the list's element, so it has to be erased right after, or a later proxy
    // could match a hollow definition.
    level.SetOverride(std::make_shared<LevelDefinition>(std::move(*match)));
    working.erase(match);
}

}  // namespace

void ReplaceLevels(const std::vector<LevelProxyCollection>& collections, LevelProxy* levelZero,
                   const std::vector<LevelDefinition>* levels) {
    if (levels == nullptr) return;
    std::list<LevelDefinition> working(levels->begin(), levels->end());
    for (const LevelProxyCollection& collection : collections) {
        for (const std::shared_ptr<LevelProxy>& level : collection.Levels) {
            // Once every definition is taken no level can match, level zero included, so the whole
            // pass ends here.
            if (working.empty()) return;
            if (level) TakeMatching(working, *level);
        }
    }
    if (levelZero != nullptr && !working.empty()) TakeMatching(working, *levelZero);
}

CatalogueLevelOverrides::CatalogueLevelOverrides(std::shared_ptr<const std::vector<LevelProxyCollection>> collections,
                                                 std::shared_ptr<LevelProxy> levelZero)
    : m_collections(std::move(collections)), m_levelZero(std::move(levelZero)) {}

void CatalogueLevelOverrides::ReplaceLevels(const std::vector<LevelDefinition>& levels) {
    // Stands in for null collections, so level zero still gets its turn.
    static const std::vector<LevelProxyCollection> kNone;
    Level::ReplaceLevels(m_collections ? *m_collections : kNone, m_levelZero.get(), &levels);
}

}  // namespace Brask::Tezra::Level
