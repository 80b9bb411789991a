#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace brimstall::testing {

struct RunResult {
    int status;
    std::string output;
};

// Runs the game binary with its output (standard error included) captured; `environment`
// goes before it on the shell's line ("env -u DISPLAY").
inline RunResult RunGame(const std::string& arguments, const std::string& environment = "") {
    const std::string command = environment + " " + std::string(BRIMSTALL_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    RunResult result{-1, ""};
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace brimstall::testing
