#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/run_game.h"

namespace brimstall::testing {

// The game binary running in the background, its output going to a file, until a test stops it
// with a signal as a player's system would.
class RunningGame {
public:
    // `prefix` goes before the binary on the shell's line ("unshare -rm sh -c ...", "env X=1").
    RunningGame(const std::string& arguments, std::filesystem::path output, const std::string& prefix = "")
        : output_(std::move(output)) {
        const std::string line = "exec " + prefix + " " + std::string(BRIMSTALL_BINARY) + " " + arguments + " >" +
                                 output_.string() + " 2>&1";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~RunningGame() {
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    std::string output() const {
        std::ifstream in(output_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Whether `text` showed in the output before the time ran out or the game ended.
    bool WaitFor(std::string_view text, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (output().find(text) != std::string::npos) return true;
            if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
                finished_ = true;
                return output().find(text) != std::string::npos;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Sends the signal and waits for the game to end; the exit code, or -1 when the signal
    // killed it.
    RunResult Stop(int signal) {
        if (!finished_) {
            ::kill(pid_, signal);
            ::waitpid(pid_, &status_, 0);
            finished_ = true;
        }
        return {WIFEXITED(status_) ? WEXITSTATUS(status_) : -1, output()};
    }

private:
    std::filesystem::path output_;
    pid_t pid_ = -1;
    int status_ = 0;
    bool finished_ = false;
};

} // namespace brimstall::testing
