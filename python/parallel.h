// SPDX-License-Identifier: MIT
// A call's points over threads: in chunks, the GIL released, the caller's own thread among
// those that convert, and Ctrl-C seen between chunks. Only the caller's thread takes the
// GIL, and only to look for a signal.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>

namespace isles::python {

namespace py = pybind11;

// The fewest points worth a thread of their own: below some tens of thousands, starting a
// thread costs more than it saves.
inline constexpr std::size_t kPointsPerThread = 32768;

// The threads a call over `points` runs on: `threads` (None: every CPU that the process
// may run on, counted once), but no more than those CPUs and no more than the points give
// work for, so that a small array starts no thread. ValueError below 1, TypeError for what
// is no whole number.
std::size_t threadsFor(const py::handle& threads, std::size_t points);

// Converts the points [begin, end) of a chunk and gives the first of them that failed, or
// `end`. Called on any of the threads, without the GIL; it must not throw. Held by
// reference, with no copy and no allocation: the work outlives the run.
class ChunkWork {
 public:
  template <typename Work>
  explicit ChunkWork(const Work& work)
      : work_(&work), call_([](const void* any, std::size_t begin, std::size_t end) {
          return (*static_cast<const Work*>(any))(begin, end);
        }) {}

  std::size_t operator()(std::size_t begin, std::size_t end) const {
    return call_(work_, begin, end);
  }

 private:
  const void* work_;
  std::size_t (*call_)(const void*, std::size_t, std::size_t);
};

// Runs `work` over [0, points) on `threads` threads, the caller's among them, and gives the
// first point that failed, or `points`. With `stopAtFailure`, chunks that lie wholly after
// a failure found are left undone (their results are not wanted). Ctrl-C (any signal whose
// Python handler raises) stops every thread after its chunk and raises the handler's
// exception; a thread that cannot start stops those started and raises RuntimeError.
std::size_t runInChunks(std::size_t points, std::size_t threads, bool stopAtFailure,
                        const ChunkWork& work);

}  // namespace isles::python
