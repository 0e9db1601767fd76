// SPDX-License-Identifier: MIT
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace isles::test {

Pipe makePipe() {
  int fds[2];
  // Close-on-exec keeps the child from inheriting the parent's ends; holding the write end of its
  // own input pipe, it would never see end of file.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  return {fds[0], fds[1]};
}

void closeFd(int& fd) {
  if (fd >= 0) {
    close(fd);
    fd = -1;
  }
}

namespace {

// Where the child's standard output goes: the pipe, the file asked for, or nowhere.
int childStdout(const Pipe& out, const RunOptions& options) {
  // Closing wins over `stdoutPath` when both are set; spawnProgram turns the -1 into a close
  // action.
  if (options.closeStdout) {
    return -1;
  }
  if (options.stdoutPath.empty()) {
    return out.write;
  }
  // There is no O_CREAT, so the file must exist already.
  const int fd = open(options.stdoutPath.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    throw std::runtime_error("cannot open " + options.stdoutPath);
  }
  return fd;
}

// Writes what the pipe takes of the rest of `input`; closes it once all is written or the
// child has stopped reading.
void writeSome(int& fd, std::string_view input, std::size_t& written) {
  // `written` carries the position between calls: if the pipe takes 4096 of 10000 bytes, the next
  // call offers the remaining 5904.
  const ssize_t n = write(fd, input.data() + written, input.size() - written);
  if (n > 0) {
    written += static_cast<std::size_t>(n);
  }
  if (n < 0 || written == input.size()) {
    closeFd(fd);
  }
}

}  // namespace

void readReady(int& fd, short revents, std::string& text) {
  // A hang-up can be reported without POLLIN, and it still needs a read: the 0 it returns is what
  // closes `fd`.
  if (fd < 0 || (revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
    return;
  }
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) {
    text.append(buffer, static_cast<std::size_t>(n));
  } else if (n == 0 || errno != EINTR) {
    // An interrupted read leaves `fd` open, so the next poll tries it again.
    closeFd(fd);
  }
}

void waitForExit(pid_t pid, RunResult& result) {
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by SIGKILL gets signal 9 and keeps exitStatus at -1.
  if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
}

pid_t spawnProgram(const std::string& path, const std::vector<std::string>& args,
                   const ChildStreams& streams) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int fds[3] = {streams.in, streams.out, streams.err};
  for (int target = 0; target < 3; ++target) {
    if (fds[target] < 0) {
      posix_spawn_file_actions_addclose(&actions, target);
    } else {
      // The copy made by dup2 lacks the close-on-exec flag, so it outlives the exec while the
      // original closes.
      posix_spawn_file_actions_adddup2(&actions, fds[target], target);
    }
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, and runProgram leaves SIGPIPE ignored in this
  // process, so later children would inherit that.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& arg : args) {
    // These pointers borrow from `path` and `args`, which outlive the spawn call.
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    throw std::runtime_error("cannot start " + path);
  }
  return pid;
}

std::string findOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path == nullptr ? "" : path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty entry means the current directory: "/bin::/usr/bin" tries /bin, then ".", then
    // /usr/bin.
    std::string candidate = (dir.empty() ? "." : dir) + "/" + std::string(name);
    if (access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return {};
}

RunResult runProgram(const std::string& path, const std::vector<std::string>& args,
                     std::string_view input, const RunOptions& options) {
  Pipe in = makePipe();
  Pipe out = makePipe();
  Pipe err = makePipe();
  int stdoutFd = childStdout(out, options);
  const pid_t pid = spawnProgram(path, args, {in.read, stdoutFd, err.write});
  if (stdoutFd != out.write) {
    closeFd(stdoutFd);
  }
  // While this process holds a write end, the matching read never reaches end of file and the loop
  // below would run to its deadline.
  closeFd(in.read);
  closeFd(out.write);
  closeFd(err.write);
  // A child that stops reading must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  // A blocking write could stall on a full pipe while the child itself waits for its output to be
  // read.
  fcntl(in.write, F_SETFL, O_NONBLOCK);
  if (input.empty()) {
    closeFd(in.write);
  }

  RunResult result;
  std::size_t written = 0;
  const auto deadline = std::chrono::steady_clock::now() + options.timeout;
  while (out.read >= 0 || err.read >= 0) {
    // Recomputed each turn so the limit covers the whole loop: 1200 ms into a 5000 ms timeout,
    // poll waits at most 3800.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    // poll skips negative descriptors and gives them zero `revents`, so closed streams drop out.
    pollfd fds[3] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}, {in.write, POLLOUT, 0}};
    if (poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) {
      break;
    }
    if ((fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      writeSome(in.write, input, written);
    }
    readReady(out.read, fds[0].revents, result.out);
    readReady(err.read, fds[1].revents, result.err);
  }
  // The loop ends with the two outputs, so input the child never took may still be pending here
  // and is dropped.
  closeFd(in.write);
  closeFd(out.read);
  closeFd(err.read);
  waitForExit(pid, result);
  return result;
}

}  // namespace isles::test
