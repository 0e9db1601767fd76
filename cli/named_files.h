// SPDX-License-Identifier: MIT
// The files a batch run names, read in turn through POSIX descriptors: checked before any
// output, opened one at a time when their turn comes, and why one cannot be read said on
// standard error after the program's name.
#pragma once

#include <unistd.h>

#include <span>

#include "stream/batch.h"

namespace isles {

// Whether every file named can be read, each found and not a directory; otherwise says why
// of the first that cannot. A script gets a misspelt name as status 2 with no output at all,
// rather than the lines of the files before it. Nothing is opened here, so that a named
// pipe is opened once, when its turn comes. "-" names standard input.
bool filesReadable(const char* name, std::span<const char* const> files);

// The files named, read in turn, "-" standard input; standard input alone when none is.
// A stop signal while a file is being opened (a named pipe waiting for its writer) ends
// the input there, unsaid, for the run to end by that signal. The file opened last stays
// open until the next is asked for, or close(). (No destructor
// closes it: one would bring the exception runtime's start-up work into every program.)
class NamedFiles final : public BatchInput {
 public:
  NamedFiles(const char* name, std::span<const char* const> files) : name_(name), files_(files) {}

  int next() override;
  void close();

 private:
  const char* name_;
  std::span<const char* const> files_;
  int standardInputLeft_ = STDIN_FILENO;  // read when no file is named
  int opened_ = -1;
};

}  // namespace isles
