/*
 * Starts programs by splitting the command line into words and spawning the first with the
 * runtime's environment. Spawn serves three callers: one returns at once, one blocks until the
 * child ends, and ChildProcess keeps the process id and polls it.
 */
#include "sys/process.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include "sys/posix/command_words.h"

extern char** environ;

namespace kv::sys {

namespace {

// 0 when started, else errno.
int Spawn(const char* commandLine, pid_t* pid) {
  CommandWords words(commandLine);
  if (!words.argv()[0]) return ENOENT;
  // posix_spawnp returns its error number directly, so errno is not consulted.
  return posix_spawnp(pid, words.argv()[0], nullptr, nullptr, words.argv(), environ);
}

// WinExec's failure values.
uint32_t StartFailure(int error) {
  switch (error) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case ENOEXEC:
    case EACCES: return 11;
    default: return 0;
  }
}

}  // namespace

uint32_t StartProgram(const char* commandLine, int) {
  pid_t pid = 0;
  int error = Spawn(commandLine, &pid);
  return error == 0 ? 33 : StartFailure(error);
}

bool RunProgramAndWait(const char* commandLine, int) {
  pid_t pid = 0;
  if (Spawn(commandLine, &pid) != 0) return false;
  int status = 0;
  // A signal can interrupt the wait before the child ends, so EINTR waits again.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

ChildProcess::~ChildProcess() {
  // Collects a child that has already ended, so that it does not stay a zombie; WNOHANG keeps the
  // destructor from blocking on one still running.
  if (handle_ && !ended_) waitpid(static_cast<pid_t>(handle_), nullptr, WNOHANG);
}

bool ChildProcess::start(const char* commandLine, int) {
  pid_t pid = 0;
  if (Spawn(commandLine, &pid) != 0) return false;
  handle_ = pid;
  return true;
}

bool ChildProcess::waitForEnd(uint32_t milliseconds) {
  if (!handle_ || ended_) return true;
  // The child is polled before the time is checked, so 0 milliseconds still polls once; 12 polls
  // at 0, 5, 10 and 15.
  for (uint32_t waited = 0;; waited += 5) {
    int status = 0;
    pid_t done = waitpid(static_cast<pid_t>(handle_), &status, WNOHANG);
    if (done != 0) return ended_ = true;  // ended, or no longer our child
    if (waited >= milliseconds) return false;
    timespec pause = {0, 5 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace kv::sys
