// SPDX-License-Identifier: MIT
// Stop signals in batch and CSV mode through the built programs: SIGINT, SIGTERM and SIGHUP
// end a run between lines, with the lines converted written whole and the run ended by that
// signal, whether it waits for input, writes to a slow reader, is blocked on a reader
// that stops reading, or waits to open a named pipe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "child_session.h"
#include "programs.h"
#include "run_program.h"
#include "text_lines.h"

namespace {

using namespace std::chrono_literals;
using isles::test::ChildSession;
using isles::test::linesOf;
using isles::test::RunResult;
using isles::test::runProgram;

// A run ended by a signal, in batch or CSV mode: the header (CSV) and the record to repeat,
// and what a run without a signal writes for each.
struct SignalledRun {
  const char* path;
  std::vector<std::string> args;
  std::string header;  // empty for plain lines
  std::string record;
};

std::vector<SignalledRun> signalledRuns() {
  return {{GEOALBION_PATH, {"--batch"}, "", "56.7969 -5.0036\n"},
          {ALBIONGEO_PATH, {"--csv"}, "ref\n", "TG51411318\n"}};
}

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Checks that `output` is the header's line and then whole records' lines only, as many as
// `minimum` at least, and that the run ended by `signal`.
void expectWholeLinesAndTheSignal(const SignalledRun& run, const RunResult& end, int signal,
                                  std::size_t minimum) {
  const RunResult plain = runProgram(run.path, run.args, run.header + run.record);
  std::string_view rest = end.out;
  if (!run.header.empty()) {
    const std::string headerLine = plain.out.substr(0, plain.out.find('\n') + 1);
    ASSERT_TRUE(rest.starts_with(headerLine)) << end.out.substr(0, 200);
    rest.remove_prefix(headerLine.size());
  }
  const std::string_view lastLine = std::string_view(plain.out).substr(
      run.header.empty() ? 0 : plain.out.find('\n') + 1);
  ASSERT_FALSE(lastLine.empty());
  std::size_t lines = 0;
  for (; rest.starts_with(lastLine); rest.remove_prefix(lastLine.size())) {
    ++lines;
  }
  EXPECT_TRUE(rest.empty()) << "after " << lines << " whole lines: " << rest.substr(0, 200);
  EXPECT_GE(lines, minimum);
  EXPECT_EQ(end.signal, signal) << "exit status " << end.exitStatus;
  EXPECT_FALSE(end.timedOut);
}

TEST(BatchSignals, WaitingForInputTheRunWritesItsLinesAndEndsByTheSignal) {
  for (const SignalledRun& run : signalledRuns()) {
    for (const int signal : kStopSignals) {
      SCOPED_TRACE(run.path + std::string(" signal ") + std::to_string(signal));
      ChildSession session(run.path, run.args);
      session.answer(run.header + run.record + run.record);
      ASSERT_TRUE(session.waitFor("\n", 2s));
      // Both records answered: the run is now blocked reading its input.
      for (int i = 0; i < 20 && linesOf(session.output()).size() < (run.header.empty() ? 2U : 3U);
           ++i) {
        session.waitFor("\n", 100ms);
      }
      session.sendSignal(signal);
      const RunResult end = session.finish(5s);
      expectWholeLinesAndTheSignal(run, end, signal, 2);
      EXPECT_EQ(linesOf(end.out).size(), run.header.empty() ? 2U : 3U) << end.out;
    }
  }
}

TEST(BatchSignals, WithASlowReaderTheLinesConvertedAreWrittenWholeThenTheSignalEndsTheRun) {
  for (const SignalledRun& run : signalledRuns()) {
    for (const int signal : kStopSignals) {
      SCOPED_TRACE(run.path + std::string(" signal ") + std::to_string(signal));
      ChildSession session(run.path, run.args);
      // Some 48 KB in, twice what a pipe holds out: with nothing read, the run is left
      // blocked part-way through writing its output.
      std::string input = run.header;
      while (input.size() < std::size_t{48} * 1024) {
        input += run.record;
      }
      session.answer(input);
      std::this_thread::sleep_for(300ms);
      session.sendSignal(signal);
      const RunResult end = session.finish(5s);
      expectWholeLinesAndTheSignal(run, end, signal, 1);
    }
  }
}

// A run whose input is a file of many records and whose standard output is a pipe that
// this side reads only when told, so that the run blocks on its output once the pipe is
// full: in a write, or with `nonBlocking` (a pipe that whoever shares it set so) in a wait
// for room. With `prefilled` the pipe is filled before the run starts, with lines of 4096
// bytes, so that its first write finds no room before it writes a byte.
class BlockedOutputRun {
 public:
  BlockedOutputRun(const SignalledRun& run, bool prefilled, bool nonBlocking = false) {
    std::string input = run.header;
    for (int i = 0; i < 20000; ++i) {
      input += run.record;
    }
    std::string path = testing::TempDir() + "isles-grid-blocked-XXXXXX";
    const int file = mkstemp(path.data());
    EXPECT_GE(file, 0);
    EXPECT_EQ(write(file, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    lseek(file, 0, SEEK_SET);
    unlink(path.c_str());
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    isles::test::Pipe out = isles::test::makePipe();
    if (prefilled) {
      fcntl(out.write, F_SETFL, O_NONBLOCK);
      const std::string filler = std::string(4095, 'f') + "\n";
      while (write(out.write, filler.data(), filler.size()) > 0) {
        filled_ += filler;
      }
    }
    fcntl(out.write, F_SETFL, nonBlocking ? O_NONBLOCK : 0);
    pid_ = isles::test::spawnProgram(run.path, run.args, {file, out.write, nowhere});
    close(file);
    close(nowhere);
    isles::test::closeFd(out.write);
    out_ = out.read;
  }
  ~BlockedOutputRun() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    isles::test::closeFd(out_);
  }
  BlockedOutputRun(const BlockedOutputRun&) = delete;
  BlockedOutputRun& operator=(const BlockedOutputRun&) = delete;

  // Waits, at most five seconds, until the run sleeps with output in the pipe: with its
  // input a file, it sleeps only for room in the full pipe.
  bool waitUntilBlocked() const {
    for (int i = 0; i < 500; ++i) {
      int queued = 0;
      ioctl(out_, FIONREAD, &queued);
      if (queued > 0 && stateOf(pid_) == 'S') {
        return true;
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  // Sends `signal` and waits, at most five seconds, until the run has taken it: it is no
  // longer pending, so its handler has run and the flag is set, however loaded the machine.
  bool sendSignal(int signal) const {
    kill(pid_, signal);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{5};
    while (pending(pid_, signal)) {
      if (std::chrono::steady_clock::now() >= deadline) {
        return false;
      }
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  // Takes `bytes` of the output, waiting at most five seconds for them.
  void take(std::size_t bytes) {
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{5};
    while (bytes > 0 && std::chrono::steady_clock::now() < deadline) {
      pollfd p{out_, POLLIN, 0};
      const ssize_t n = poll(&p, 1, 100) > 0 ? read(out_, buffer, std::min(bytes, sizeof buffer)) : 0;
      if (n > 0) {
        taken_.append(buffer, static_cast<std::size_t>(n));
        bytes -= static_cast<std::size_t>(n);
      }
    }
  }

  // Reads the output to its end, then waits for the run's end; what the pipe held before
  // the run began is left out.
  RunResult readToTheEnd() {
    RunResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    while (out_ >= 0 && std::chrono::steady_clock::now() < deadline) {
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, 100) > 0) {
        isles::test::readReady(out_, p.revents, result.out);
      }
    }
    end(result);
    return result;
  }

  // Waits for the run's end, at most ten seconds, reading nothing; then reads what the
  // pipe holds.
  RunResult endWithoutReading() {
    RunResult result;
    result.out = taken_;
    for (int i = 0; i < 1000 && !ended(); ++i) {
      std::this_thread::sleep_for(10ms);
    }
    end(result);
    fcntl(out_, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t n; (n = read(out_, buffer, sizeof buffer)) > 0;) {
      result.out.append(buffer, static_cast<std::size_t>(n));
    }
    return result;
  }

 private:
  // Whether `signal` is pending for process `pid`, for its thread or the whole process:
  // the bit signal - 1 of the masks SigPnd and ShdPnd of /proc/PID/status.
  static bool pending(pid_t pid, int signal) {
    std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (status == nullptr) {
      return false;  // the run has ended, so nothing is pending
    }
    bool found = false;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      const std::string_view text(line);
      if (text.starts_with("SigPnd:") || text.starts_with("ShdPnd:")) {
        const unsigned long long mask = std::strtoull(line + 7, nullptr, 16);
        found = found || ((mask >> static_cast<unsigned>(signal - 1)) & 1ULL) != 0;
      }
    }
    std::fclose(status);
    return found;
  }

  // The state letter of process `pid` (R running, S sleeping, ...), from /proc: the
  // field after its name, which the last parenthesis ends.
  static char stateOf(pid_t pid) {
    std::FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    char line[512] = {};
    if (stat != nullptr) {
      std::fgets(line, sizeof line, stat);
      std::fclose(stat);
    }
    const std::string_view fields(line);
    const std::size_t nameEnd = fields.rfind(')');
    return nameEnd != std::string_view::npos && nameEnd + 2 < fields.size() ? fields[nameEnd + 2]
                                                                             : '?';
  }

  bool ended() {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) {
      return false;
    }
    status_ = status;
    return true;
  }

  // Records how the run ended; one still running after ten seconds is killed and said to
  // have timed out. Its output's end can come before its exit: a process closes its
  // descriptors as it ends, and is reaped a moment later, which a loaded machine makes long.
  void end(RunResult& result) {
    for (int i = 0; i < 1000 && status_ < 0 && !ended(); ++i) {
      std::this_thread::sleep_for(10ms);
    }
    if (status_ < 0 && !ended()) {
      result.timedOut = true;
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
    }
    pid_ = -1;
    if (WIFSIGNALED(status_)) {
      result.signal = WTERMSIG(status_);
    } else if (WIFEXITED(status_)) {
      result.exitStatus = WEXITSTATUS(status_);
    }
    ASSERT_TRUE(std::string_view(result.out).starts_with(filled_));
    result.out.erase(0, filled_.size());
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = -1;
  std::string filled_;  // what the pipe held before the run began
  std::string taken_;   // what take() read
};

TEST(BatchSignals, AWriteBlockedOnAFullPipeGoesOnForAReaderThatComesBackThenTheSignalEndsTheRun) {
  for (const SignalledRun& run : signalledRuns()) {
    for (const int signal : kStopSignals) {
      SCOPED_TRACE(run.path + std::string(" signal ") + std::to_string(signal));
      BlockedOutputRun blocked(run, true);
      ASSERT_TRUE(blocked.waitUntilBlocked());
      // The write that the signal interrupts has written nothing; the reader comes back once
      // the signal has been handled, and then takes every line converted.
      ASSERT_TRUE(blocked.sendSignal(signal));
      expectWholeLinesAndTheSignal(run, blocked.readToTheEnd(), signal, 1);
    }
  }
}

TEST(BatchSignals, AReaderThatStopsReadingLeavesTheRunToEndByTheSignal) {
  // Each signal on a blocking pipe; on one set non-blocking; and on a blocking pipe whose
  // reader, once the signal has come, takes a page and stops again, so that the room it
  // makes is less than the run holds.
  const char* const ways[] = {"", " non-blocking", " a page taken after the signal"};
  constexpr std::size_t kSignals = std::size(kStopSignals);
  for (const SignalledRun& run : signalledRuns()) {
    // The nine runs at once: each waits its second for the reader in the same second.
    std::vector<std::unique_ptr<BlockedOutputRun>> runs;
    for (std::size_t i = 0; i < std::size(ways) * kSignals; ++i) {
      runs.push_back(std::make_unique<BlockedOutputRun>(run, false, i / kSignals == 1));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
      ASSERT_TRUE(runs[i]->waitUntilBlocked());
      ASSERT_TRUE(runs[i]->sendSignal(kStopSignals[i % kSignals]));  // handled before the page
    }
    for (std::size_t i = 2 * kSignals; i < runs.size(); ++i) {
      runs[i]->take(4096);
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(run.path + std::string(ways[i / kSignals]) + " signal " +
                   std::to_string(kStopSignals[i % kSignals]));
      RunResult end = runs[i]->endWithoutReading();
      // The pipe holds the lines written whole, and may end inside the line that the
      // interrupted write had begun, whose rest found no room.
      end.out.erase(end.out.rfind('\n') + 1);
      expectWholeLinesAndTheSignal(run, end, kStopSignals[i % kSignals], 1);
    }
  }
}

// Sends `signal` to `pid` until it ends (one sent just before it began to wait is noted
// and answered at the next), and waits for it: its wait status, or -1 after 5 s.
int signalUntilItEnds(pid_t pid, int signal) {
  for (int tries = 0; tries < 500; ++tries) {
    kill(pid, signal);
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return status;
    }
    std::this_thread::sleep_for(10ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// Everything read from `fd` up to its end, or up to the first line feed with `oneLine`.
std::string readFrom(int fd, bool oneLine) {
  std::string text;
  for (char c = 0; (!oneLine || !text.ends_with('\n')) && read(fd, &c, 1) == 1;) {
    text += c;
  }
  return text;
}

TEST(BatchSignals, WhileANamedPipeIsOpenedTheSignalEndsTheRun) {
  std::string directory = testing::TempDir() + "fifo-XXXXXX";
  ASSERT_NE(mkdtemp(directory.data()), nullptr);
  const std::string fifo = directory + "/points";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const char* mode : {"--batch", "--csv"}) {
    for (const int signal : kStopSignals) {
      SCOPED_TRACE(mode + std::string(" signal ") + std::to_string(signal));
      isles::test::Pipe out = isles::test::makePipe();
      isles::test::Pipe err = isles::test::makePipe();
      const pid_t pid =
          isles::test::spawnProgram(GEOALBION_PATH, {mode, fifo}, {-1, out.write, err.write});
      isles::test::closeFd(out.write);
      isles::test::closeFd(err.write);
      // The datum notice comes once the signals are caught, just before the pipe is
      // opened, which waits for a writer that never comes.
      const std::string notice = readFrom(err.read, true);
      EXPECT_TRUE(notice.starts_with("geoalbion: latitude and longitude on OSGB36")) << notice;
      const int status = signalUntilItEnds(pid, signal);
      const std::string said = readFrom(out.read, false) + readFrom(err.read, false);
      isles::test::closeFd(out.read);
      isles::test::closeFd(err.read);
      ASSERT_NE(status, -1) << "still waiting";
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
      EXPECT_EQ(said, "") << "nothing written, nor any word of an interrupted call";
    }
  }
  unlink(fifo.c_str());
  rmdir(directory.c_str());
}

}  // namespace
