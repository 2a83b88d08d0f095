/*
 * Sends the front end's output and errors to the C streams, then settles the exit status once
 * stdout is flushed.
 */
#include "cli/cli_stdio.h"

#include <cstdio>
#include <string_view>

namespace {

void Write(std::FILE* stream, std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

} // namespace

int RunCliOnStdio(const std::vector<std::string>& args, const CliPlatform& platform) {
    int status = RunCli(
        args, platform, [](std::string_view bytes) { Write(stdout, bytes); },
        [](std::string_view bytes) { Write(stderr, bytes); });
    // Buffered output may fail only at this flush; ferror also reports writes that failed earlier.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        Write(stderr, "fennora-cli: the output cannot be written\n");
        if (status == 0) status = 1;
    }
    return status;
}
