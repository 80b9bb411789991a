#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brimstall {

struct Options {
    bool headless = false;
    long frames = 0;  // 0: until the window closes
    int scene = 0;
    std::filesystem::path dataDir;  // empty: the default persistent data folder
    std::filesystem::path screenshot;
    std::filesystem::path play;        // a play-through script to play in the window
    std::filesystem::path playOutput;  // its screenshots; empty: beside the build's binary
    // Set by a play-through's restart: the line to go on from and the screenshots kept so far.
    std::optional<std::pair<long, int>> playResume;
    bool help = false;
    bool version = false;
};

// Parses the command line; on a bad option returns nothing and says why in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

} // namespace brimstall
