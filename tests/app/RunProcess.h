#pragma once
// Runs one of the project's executables as a child process and collects what it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

struct Run {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

inline std::string ShellQuote(const std::string& s) {
    std::string quoted = "'";
    for (const char c : s)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Every argument is quoted, so nothing in it is read by the shell.
inline Run RunProgram(const std::string& program, const std::vector<std::string>& args) {
    std::string command = ShellQuote(program);
    for (const auto& arg : args)
        command += " " + ShellQuote(arg);
    command += " 2>&1";
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace TestSupport
