/*
 * Checks a web address and hands it to a replaceable launcher, which by default spawns the opener
 * as a separate process. Open first validates, then builds the argument vector, so a launcher put
 * in by SetLauncher sees only addresses that passed. Success means that the opener started; its
 * exit status is not looked at.
 */
#include "platform/services/external_link.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/log.h"

extern char** environ;

namespace platform {

namespace {
constexpr std::size_t kMaxLength = 2048;

// Handed out by reference so that SetLauncher can replace it in place.
ExternalLink::Launcher& Current() {
    static ExternalLink::Launcher launcher = &ExternalLink::SystemLauncher;
    return launcher;
}

// Only `text` is folded to lower case, and only A to Z, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}
} // namespace

bool ExternalLink::IsOpenable(std::string_view url) {
    if (url.size() > kMaxLength) return false;
    const std::size_t schemeLength = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    for (const char c : url) {
        // Bytes above 0x7F are refused whether char is signed or not: 0xC3 is either -61, caught
        // by the first test, or 195, caught by the second.
        if (c <= 0x20 || c >= 0x7F) return false;
    }
    return true;
}

bool ExternalLink::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        Debug::LogError("Not opening the link: only http and https addresses of printable characters open");
        return false;
    }
    const Launcher launcher = Current();
    // Calling an empty std::function would throw, hence the test before the call.
    if (!launcher || !launcher({kOpener, std::string(url)})) {
        Debug::LogError(std::string("Could not start ") + kOpener + " for " + std::string(url));
        return false;
    }
    Debug::Log("Opened " + std::string(url));
    return true;
}

ExternalLink::Launcher ExternalLink::SetLauncher(Launcher launcher) {
    Launcher previous = std::move(Current());
    Current() = std::move(launcher);
    return previous;
}

bool ExternalLink::SystemLauncher(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number rather than setting errno.
    const int error = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        Debug::LogWarning(argv[0] + ": " + std::strerror(error));
        return false;
    }
    // Reaped aside, so that the game never waits on the browser.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace platform
