#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens web addresses in the host's own handler. The address is handed to a fixed program as
// one entry of its argument vector, never through a shell, and only an http or https address
// of printable characters without blanks is handed on at all.
class ExternalLink {
public:
    // Starts a program from its argument vector (the program first); true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr const char* kOpener = "xdg-open";

    // False, with the reason in the log, when the address is refused or the opener does not start.
    static bool Open(std::string_view url);
    static bool IsOpenable(std::string_view url);

    // The launcher in force; by default SystemLauncher. Headless tests record instead.
    static Launcher SetLauncher(Launcher launcher);
    // Spawns the program found on PATH and does not wait for it.
    static bool SystemLauncher(const std::vector<std::string>& argv);
};

} // namespace platform
