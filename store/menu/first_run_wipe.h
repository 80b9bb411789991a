#pragma once

#include <filesystem>

namespace Velmora::Brimstall {

// Deletes every file directly in `folder`, in name order, each after a "delete file: " line
// with its full path in the debug log. Sub-folders and what they hold stay, as does the
// preference file (the preferences are kept through the wipe). A link is removed as a link:
// what it points to, inside the folder or outside it, is never touched. A file that cannot be
// deleted is logged and the wipe goes on; a missing folder is not an error.
void DeleteTopLevelFiles(const std::filesystem::path& folder);

} // namespace Velmora::Brimstall
