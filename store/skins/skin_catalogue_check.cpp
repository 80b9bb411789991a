/*
 * Builds the preference key for a skin's unlock and looks through the catalogue for data that
 * would misbehave. It only reports: the result is one line per problem, in list order, empty when
 * nothing is found, and one skin can add several lines.
 */
#include "store/skins/skin_catalogue_check.h"

#include <map>
#include <utility>

namespace Velmora::Brimstall {

namespace {

std::string Name(const std::string& title, int index) { return "skin " + std::to_string(index) + " of \"" + title + "\""; }

} // namespace

std::string SkinUnlockKey(const std::string& title, int index) { return title + std::to_string(index) + "Unlocked"; }

std::vector<std::string> CheckSkinCatalogue(const std::vector<Data2>& categories) {
    std::vector<std::string> problems;
    std::map<std::string, std::pair<std::string, int>> keys;
    for (std::size_t c = 0; c < categories.size(); ++c) {
        const Data2& category = categories[c];
        for (const Data& skin : category.StoreMain_Data) {
            const std::string name = Name(category.Title, skin.Index);
            const std::string key = SkinUnlockKey(category.Title, skin.Index);
            // The first skin to make a key stays its owner, and later ones are reported against
            // it. Title "Wall1" with index 2 and title "Wall" with index 12 both give
            // "Wall12Unlocked".
            const auto [found, added] = keys.try_emplace(key, category.Title, skin.Index);
            if (!added) {
                problems.push_back(name + " and " + Name(found->second.first, found->second.second) +
                                   " share the unlock key \"" + key + "\": unlocking one unlocks both");
            }
            // ApplySkin looks for the skin in the category at arrayIndex, so a value other than
            // its real position makes it refuse.
            if (skin.arrayIndex != static_cast<int>(c)) {
                problems.push_back(name + " names category " + std::to_string(skin.arrayIndex) + " but is listed in category " +
                                   std::to_string(c) + ": it cannot be applied");
            }
            if (skin.IsTextureSkin() && !category.ObjMaterial) problems.push_back(name + " is a texture but \"" + category.Title + "\" has no material");
            if (!skin.IsTextureSkin() && !category.IconSprite) problems.push_back(name + " needs a sprite renderer that \"" + category.Title + "\" lacks");
        }
    }
    return problems;
}

} // namespace Velmora::Brimstall
