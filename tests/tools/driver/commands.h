// The driver's commands: each takes its arguments and returns a JSON value.
#pragma once

#include "args.h"
#include "process_table.h"

#include <string>

// Throws std::runtime_error for an unknown command or a failure.
std::string RunCommand(const std::wstring& name, const Args& args, ProcessTable& processes);
