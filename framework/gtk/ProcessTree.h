// The engine's processes, found below the program in /proc: the engine
// reports none of their process ids.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace fxgtk {

// Every process below process, children before their own children.
std::vector<pid_t> DescendantsOf(pid_t process);

// The process's command name as the kernel keeps it (15 characters at most).
std::string CommandName(pid_t process);

}  // namespace fxgtk
