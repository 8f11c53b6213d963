#pragma once
// RunProcess: starts a program with its arguments (no shell, so nothing in them is
// interpreted), waits for it and returns its exit code; -1 when it could not run.
#include <string>
#include <vector>

namespace tg {

int RunProcess(const std::vector<std::string>& argv);

}  // namespace tg
