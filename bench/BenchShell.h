// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The peers' commands of the benchmarks, run through the shell.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace benchshell {

// text as one word of the shell, whatever it holds.
inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs command; says so on standard error when it fails.
inline void Shell(const std::string& command)
{
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "failed: %s\n", command.c_str());
}

}  // namespace benchshell
