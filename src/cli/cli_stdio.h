#pragma once
#include <string>
#include <vector>

#include "cli/cli_run.h"

// RunCli on the process's standard output and error; a failed write of the
// output turns success into status 1.
int RunCliOnStdio(const std::vector<std::string>& args, const CliPlatform& platform);
