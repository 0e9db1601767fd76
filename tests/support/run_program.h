// SPDX-License-Identifier: MIT
// Runs a built program as a child process, as a user or a script would: given arguments
// and standard input, it captures standard output and standard error and the way the
// process ended.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace isles::test {

struct RunOptions {
  std::chrono::milliseconds timeout{5000};  // the child is killed after this
  // Where standard output goes: captured through a pipe when empty, otherwise this file
  // is opened for writing as the child's standard output (for instance /dev/full).
  std::string stdoutPath;
  bool closeStdout = false;  // start the child with standard output closed
};

struct RunResult {
  std::string out;
  std::string err;
  int exitStatus = -1;  // the status of a normal exit, else -1
  int signal = 0;       // the signal that ended the child, else 0
  bool timedOut = false;
};

// The two ends of a pipe, both closed on exec: a child gets its end through dup2.
struct Pipe {
  int read = -1;
  int write = -1;
};

Pipe makePipe();

// Closes `fd` unless it is closed already (-1), and marks it closed.
void closeFd(int& fd);

// The descriptors of this process that become a child's standard input, output and
// error; -1 starts the child with that stream closed.
struct ChildStreams {
  int in;
  int out;
  int err;
};

// Starts `path` with `args` (not including the program name) on `streams`, with SIGPIPE
// at its default action whatever this process does with it, and returns its process id.
// Spawning without a copy of this process keeps starting cheap in a sanitizer build.
pid_t spawnProgram(const std::string& path, const std::vector<std::string>& args,
                   const ChildStreams& streams);

// Appends to `text` what descriptor `fd` has ready after a poll that gave `revents`, and
// closes it (setting it to -1) at its end.
void readReady(int& fd, short revents, std::string& text);

// Waits for child `pid` to end and records how it ended in `result`.
void waitForExit(pid_t pid, RunResult& result);

// The first executable `name` on PATH, as a shell finds an outside program; empty when
// there is none.
std::string findOnPath(std::string_view name);

// Starts `path` with `args` (not including the program name), writes `input` to its
// standard input and then closes it, and waits for the end. Never blocks past the timeout.
RunResult runProgram(const std::string& path, const std::vector<std::string>& args,
                     std::string_view input, const RunOptions& options = {});

}  // namespace isles::test
