// Running a shell command from a test: its standard output and exit code.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace inlay::testing {

// The command's standard output; `code` (when given) gets its exit code, or -1
// when it did not exit normally.
inline std::string Shell(const std::string& command, int* code = nullptr) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int status = ::pclose(pipe);
    if (code) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

}  // namespace inlay::testing
