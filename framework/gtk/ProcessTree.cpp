/*
 * Walks /proc to list the processes below a process. ChildrenOf reads the children file of every
 * thread of one process. DescendantsOf applies it breadth first to each process found so far.
 */
#include "framework/gtk/ProcessTree.h"

#include <dirent.h>

#include <fstream>

namespace fxgtk {

namespace {

std::vector<pid_t> ChildrenOf(pid_t process) {
  std::vector<pid_t> children;
  const std::string tasks = "/proc/" + std::to_string(process) + "/task";
  DIR* listing = opendir(tasks.c_str());
  if (listing == nullptr) return children;
  // Any thread of a process may have started a child.
  while (const dirent* task = readdir(listing)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream file(tasks + "/" + task->d_name + "/children");
    for (pid_t child = 0; file >> child;) children.push_back(child);
  }
  closedir(listing);
  return children;
}

}  // namespace

std::vector<pid_t> DescendantsOf(pid_t process) {
  std::vector<pid_t> found = ChildrenOf(process);
  // found grows inside the loop, so it is indexed rather than iterated, which keeps working across
  // insert.
  for (size_t next = 0; next < found.size(); ++next) {
    const std::vector<pid_t> children = ChildrenOf(found[next]);
    found.insert(found.end(), children.begin(), children.end());
  }
  return found;
}

std::string CommandName(pid_t process) {
  std::ifstream file("/proc/" + std::to_string(process) + "/comm");
  std::string name;
  std::getline(file, name);
  return name;
}

}  // namespace fxgtk
