// SPDX-License-Identifier: MIT
#include "child_session.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace isles::test {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

ChildSession::ChildSession(const std::string& path, const std::vector<std::string>& args) {
  Pipe in = makePipe();
  Pipe out = makePipe();
  Pipe err = makePipe();
  in_ = in.write;
  out_ = out.read;
  err_ = err.read;
  // This side must outlive a child that stops reading its input.
  signal(SIGPIPE, SIG_IGN);
  pid_ = spawnProgram(path, args, {in.read, out.write, err.write});
  // While this side held a copy of the write ends, its reads would never meet end of file, even
  // after the child had exited.
  closeFd(in.read);
  closeFd(out.write);
  closeFd(err.write);
}

ChildSession::~ChildSession() {
  closeFd(in_);
  closeFd(out_);
  closeFd(err_);
  // Still positive only when finish() has not run; waiting after the kill leaves no zombie.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ChildSession::pump(std::chrono::milliseconds timeout) {
  if (out_ < 0 && err_ < 0) {
    return false;
  }
  // poll skips a negative descriptor, so a stream already closed needs no special case.
  pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
  const int ready = poll(fds, 2, static_cast<int>(timeout.count()));
  if (ready > 0) {
    readReady(out_, fds[0].revents, result_.out);
    readReady(err_, fds[1].revents, result_.err);
  }
  // A timeout or an interrupting signal also gives true, so callers keep their own deadline.
  return ready >= 0 || errno == EINTR;
}

bool ChildSession::waitFor(std::string_view ending, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Text before the last answer does not count: when "\n> " ends two prompts running, the first
    // cannot satisfy the wait for the second.
    if (std::string_view(result_.out).substr(answered_).ends_with(ending)) {
      return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || out_ < 0 || !pump(left)) {
      return false;
    }
  }
}

void ChildSession::answer(std::string_view text) {
  answered_ = result_.out.size();
  while (!text.empty() && in_ >= 0) {
    const ssize_t n = write(in_, text.data(), text.size());
    if (n < 0 && errno != EINTR) {
      closeFd(in_);  // the child has stopped reading
    } else if (n > 0) {
      // A pipe may take only part of a long text; the loop sends the rest.
      text.remove_prefix(static_cast<std::size_t>(n));
    }
  }
}

void ChildSession::sendSignal(int signal) const { kill(pid_, signal); }

void ChildSession::stopReading() { closeFd(out_); }

RunResult ChildSession::finish(std::chrono::milliseconds timeout) {
  closeFd(in_);
  const auto deadline = Clock::now() + timeout;
  // Both streams are drained together, before the wait, since a child blocked on a full pipe would
  // never exit.
  while (out_ >= 0 || err_ >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      result_.timedOut = true;
      kill(pid_, SIGKILL);
      break;
    }
    pump(left);
  }
  waitForExit(pid_, result_);
  // Keeps the destructor from signalling a process already waited for, whose number may be reused.
  pid_ = -1;
  return result_;
}

}  // namespace isles::test
