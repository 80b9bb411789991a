#pragma once

#include <string>
#include <vector>

#include "store/skins/skin_category_data.h"

namespace Velmora::Brimstall {

// The preference key that marks a skin unlocked: the title, the index in decimal, "Unlocked".
std::string SkinUnlockKey(const std::string& title, int index);

// What the catalogue gets wrong, one line each: skins whose unlock keys collide (the key has
// no separator), skins that name another category than the one holding them, and looks that
// have nothing to change.
std::vector<std::string> CheckSkinCatalogue(const std::vector<Data2>& categories);

} // namespace Velmora::Brimstall
