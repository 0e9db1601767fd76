// SPDX-License-Identifier: MIT
// A program started with pipes on its three standard streams and driven as a person at a
// console drives it: wait until a prompt can be read, only then type the answer.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "run_program.h"

namespace isles::test {

class ChildSession {
 public:
  ChildSession(const std::string& path, const std::vector<std::string>& args);
  ~ChildSession();
  ChildSession(const ChildSession&) = delete;
  ChildSession& operator=(const ChildSession&) = delete;

  // Reads standard output until what the program has printed since the last answer ends
  // with `ending`; false when it does not within `timeout`.
  bool waitFor(std::string_view ending, std::chrono::milliseconds timeout);

  // Types `text` on standard input.
  void answer(std::string_view text);

  // Sends `signal` to the program.
  void sendSignal(int signal) const;

  // Goes away as a reader of standard output, as a closed pipe does.
  void stopReading();

  // Ends standard input, reads both outputs to their end and waits for the exit; a
  // program still running after `timeout` is killed and reported as timed out.
  RunResult finish(std::chrono::milliseconds timeout);

  // Everything read from standard output so far.
  const std::string& output() const { return result_.out; }

 private:
  // Reads what is ready on standard output and error within `timeout`; false once both
  // have ended.
  bool pump(std::chrono::milliseconds timeout);

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::size_t answered_ = 0;  // length of the output when the last answer was typed
  RunResult result_;
};

}  // namespace isles::test
