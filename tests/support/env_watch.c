/* Preloaded into the program by the tests: logs every change of the
 * environment (setenv, unsetenv, putenv) with the names of the threads alive
 * at that moment, to the file ENV_WATCH_LOG names, one line each:
 *
 *   CALL NAME THREAD,THREAD,...
 *
 * setenv is not safe while another thread reads the environment; the log
 * shows which threads could have been reading. */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void thread_names(char* out, size_t size) {
  out[0] = '\0';
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == NULL) return;
  struct dirent* task;
  while ((task = readdir(tasks)) != NULL) {
    if (task->d_name[0] == '.') continue;
    char path[64], name[32] = "";
    snprintf(path, sizeof path, "/proc/self/task/%s/comm", task->d_name);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    ssize_t n = read(fd, name, sizeof name - 1);
    close(fd);
    if (n <= 0) continue;
    name[strcspn(name, "\n")] = '\0';
    if (out[0] != '\0') strncat(out, ",", size - strlen(out) - 1);
    strncat(out, name, size - strlen(out) - 1);
  }
  closedir(tasks);
}

/* Written with write(2) on a file opened each time: nothing here reads the
 * environment except the one getenv below, before the change is made. */
static void log_change(const char* call, const char* name) {
  const char* log = getenv("ENV_WATCH_LOG");
  if (log == NULL) return;
  char threads[1024];
  thread_names(threads, sizeof threads);
  char line[1400];
  const int length = snprintf(line, sizeof line, "%s %.*s %s\n", call, (int)strcspn(name, "="), name, threads);
  int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (length > 0) (void)!write(fd, line, (size_t)length < sizeof line ? (size_t)length : sizeof line - 1);
  close(fd);
}

int setenv(const char* name, const char* value, int overwrite) {
  log_change("setenv", name);
  int (*real)(const char*, const char*, int) = (int (*)(const char*, const char*, int))dlsym(RTLD_NEXT, "setenv");
  return real(name, value, overwrite);
}

int unsetenv(const char* name) {
  log_change("unsetenv", name);
  int (*real)(const char*) = (int (*)(const char*))dlsym(RTLD_NEXT, "unsetenv");
  return real(name);
}

int putenv(char* text) {
  log_change("putenv", text);
  int (*real)(char*) = (int (*)(char*))dlsym(RTLD_NEXT, "putenv");
  return real(text);
}
