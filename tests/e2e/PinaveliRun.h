#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

namespace E2E {

// One run of the real executable, headless, its standard output and error kept in files beside it.
class PinaveliRun {
public:
    PinaveliRun(const std::filesystem::path& folder, std::vector<std::string> arguments)
        : out(folder / "stdout.txt"), err(folder / "stderr.txt") {
        std::filesystem::create_directories(folder);
        std::vector<std::string> args{PINAVELI_BINARY, "--headless"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        child = fork();
        if (child == 0) {
            const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o < 0 || e < 0 || dup2(o, STDOUT_FILENO) < 0 || dup2(e, STDERR_FILENO) < 0) _exit(126);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(PINAVELI_BINARY, argv.data());
            _exit(127);
        }
    }

    // The exit status, or -signal when a signal ended it.
    int Wait() {
        if (status == NOT_DONE) {
            int raw = 0;
            waitpid(child, &raw, 0);
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
        }
        return status;
    }
    // Whether it is still running (reaps it when it has ended).
    bool Running() {
        if (status != NOT_DONE) return false;
        int raw = 0;
        if (waitpid(child, &raw, WNOHANG) == 0) return true;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
        return false;
    }
    void Kill() {
        if (Running()) kill(child, SIGKILL);
        Wait();
    }

    std::string Output() const { return Testing::ReadFile(out); }
    std::string Errors() const { return Testing::ReadFile(err); }
    // The autoplayer's summary: the last line of the standard output, parsed (null when it is not JSON).
    nlohmann::json Summary() const {
        std::string text = Output();
        while (!text.empty() && text.back() == '\n') text.pop_back();
        const std::size_t cut = text.rfind('\n');
        return nlohmann::json::parse(cut == std::string::npos ? text : text.substr(cut + 1), nullptr, false);
    }
    std::string Report() const { return "stdout:\n" + Output() + "\nstderr (tail):\n" + Tail(Errors()); }

private:
    static constexpr int NOT_DONE = 1 << 20;
    static std::string Tail(const std::string& text) {
        return text.size() > 4000 ? "..." + text.substr(text.size() - 4000) : text;
    }
    std::filesystem::path out, err;
    pid_t child = -1;
    int status = NOT_DONE;
};

}  // namespace E2E
