// SPDX-License-Identifier: MIT
#include "parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace isles::python {

namespace {

// The points a thread takes at once: a few milliseconds of work, about the longest that a
// Ctrl-C waits for.
constexpr std::size_t kChunkPoints = 16384;

// How often the caller's thread looks for a signal: seldom enough that taking the GIL from
// a busy Python thread costs the call little, often enough that Ctrl-C is felt at once.
constexpr auto kSignalInterval = std::chrono::milliseconds(50);

// The CPUs that this process may run on, as os.sched_getaffinity counts them (under
// taskset, a container's quota of CPUs, a Dask worker pinned to some).
std::size_t countCpus() {
  for (int cpus = CPU_SETSIZE; cpus <= (1 << 16); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) {
      break;
    }
    const std::size_t size = CPU_ALLOC_SIZE(cpus);
    const bool got = sched_getaffinity(0, size, set) == 0;
    const int count = got ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (got) {
      return static_cast<std::size_t>(std::max(1, count));
    }
    if (errno != EINVAL) {  // EINVAL: more CPUs than the set holds
      break;
    }
  }
  return std::max(1U, std::thread::hardware_concurrency());
}

// Counted once: a call that asks costs no system call.
std::size_t availableCpus() {
  static const std::size_t cpus = countCpus();
  return cpus;
}

std::size_t requestedThreads(const py::handle& threads) {
  if (PyIndex_Check(threads.ptr()) == 0 || PyBool_Check(threads.ptr()) != 0) {
    throw py::type_error("threads must be a whole number, or None for every CPU available, not " +
                         std::string(Py_TYPE(threads.ptr())->tp_name));
  }
  const auto number = py::reinterpret_steal<py::object>(PyNumber_Index(threads.ptr()));
  int overflow = 0;
  const long long count = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
  if (overflow > 0) {
    return std::numeric_limits<std::size_t>::max();
  }
  if (overflow < 0 || count < 1) {
    throw py::value_error("threads must be at least 1, or None for every CPU available");
  }
  return static_cast<std::size_t>(count);
}

// The chunks of a run, taken in order by every thread.
class Chunks {
 public:
  Chunks(std::size_t points, bool stopAtFailure)
      : points_(points), stopAtFailure_(stopAtFailure), firstFailed_(points) {}

  // The next chunk to convert; false when none is left, or the run is stopped.
  bool take(std::size_t& begin, std::size_t& end) {
    if (stopped_.load(std::memory_order_relaxed)) {
      return false;
    }
    begin = next_.fetch_add(kChunkPoints, std::memory_order_relaxed);
    if (begin >= points_ || (stopAtFailure_ && begin > firstFailed())) {
      return false;
    }
    end = std::min(points_, begin + kChunkPoints);
    return true;
  }

  void convert(const ChunkWork& work, std::size_t begin, std::size_t end) {
    const std::size_t failed = work(begin, end);
    if (failed == end) {
      return;
    }
    std::size_t first = firstFailed();
    while (failed < first && !firstFailed_.compare_exchange_weak(first, failed)) {
    }
  }

  void convertAll(const ChunkWork& work) {
    std::size_t begin = 0;
    std::size_t end = 0;
    while (take(begin, end)) {
      convert(work, begin, end);
    }
  }

  void stop() { stopped_.store(true, std::memory_order_relaxed); }

  std::size_t firstFailed() const { return firstFailed_.load(std::memory_order_relaxed); }

 private:
  const std::size_t points_;
  const bool stopAtFailure_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> firstFailed_;
  std::atomic<bool> stopped_{false};
};

// Looks for a signal on the caller's thread, at most once an interval.
class SignalWatch {
 public:
  bool due() const { return std::chrono::steady_clock::now() - last_ >= kSignalInterval; }

  // Whether a signal's Python handler raised (KeyboardInterrupt): its exception is then set.
  bool interrupted() {
    last_ = std::chrono::steady_clock::now();
    const py::gil_scoped_acquire gil;
    return PyErr_CheckSignals() != 0;
  }

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// The threads beside the caller's; joined however the run ends, so that none is destroyed
// while it runs.
class Workers {
 public:
  Workers() = default;
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  ~Workers() {
    for (std::thread& thread : pool_) {
      thread.join();
    }
  }

  // Starts `count` threads converting chunks: empty, or why one could not start, after
  // which the run is stopped.
  std::string start(std::size_t count, Chunks& chunks, const ChunkWork& work) {
    pool_.reserve(count);
    for (std::size_t started = 0; started < count; ++started) {
      try {
        pool_.emplace_back([this, &chunks, &work] {
          chunks.convertAll(work);
          finished();
        });
      } catch (const std::exception& error) {
        chunks.stop();
        return error.what();
      }
    }
    return {};
  }

  // Waits for every thread to finish, looking for a signal between waits; true when one
  // interrupted the run, which is then stopped.
  bool waitWatching(Chunks& chunks, SignalWatch& watch) {
    std::unique_lock lock(mutex_);
    while (!done_.wait_for(lock, kSignalInterval, [this] { return finished_ == pool_.size(); })) {
      lock.unlock();
      const bool interrupted = watch.interrupted();
      lock.lock();
      if (interrupted) {
        chunks.stop();
        return true;
      }
    }
    return false;
  }

 private:
  void finished() {
    {
      const std::lock_guard lock(mutex_);
      ++finished_;
    }
    done_.notify_one();
  }

  std::vector<std::thread> pool_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::size_t finished_ = 0;
};

// The caller's share: chunks until none is left, looking for a signal between them; true
// when one interrupted the run, which is then stopped.
bool convertWatching(Chunks& chunks, const ChunkWork& work, SignalWatch& watch) {
  std::size_t begin = 0;
  std::size_t end = 0;
  while (chunks.take(begin, end)) {
    chunks.convert(work, begin, end);
    if (watch.due() && watch.interrupted()) {
      chunks.stop();
      return true;
    }
  }
  return false;
}

}  // namespace

std::size_t threadsFor(const py::handle& threads, std::size_t points) {
  const std::size_t wanted =
      threads.is_none() ? std::numeric_limits<std::size_t>::max() : requestedThreads(threads);
  const std::size_t useful = std::max<std::size_t>(1, points / kPointsPerThread);
  return useful == 1 ? 1 : std::min({wanted, useful, availableCpus()});
}

std::size_t runInChunks(std::size_t points, std::size_t threads, bool stopAtFailure,
                        const ChunkWork& work) {
  if (threads <= 1 && points <= kChunkPoints) {
    const py::gil_scoped_release released;
    return work(0, points);
  }
  Chunks chunks(points, stopAtFailure);
  std::string startFailure;
  bool interrupted = false;
  {
    const py::gil_scoped_release released;
    SignalWatch watch;
    Workers workers;
    startFailure = workers.start(threads - 1, chunks, work);
    if (startFailure.empty()) {
      interrupted = convertWatching(chunks, work, watch) || workers.waitWatching(chunks, watch);
    }
  }
  if (interrupted) {
    throw py::error_already_set();
  }
  if (!startFailure.empty()) {
    throw std::runtime_error("a thread could not start (" + startFailure +
                             "): give fewer threads=");
  }
  return chunks.firstFailed();
}

}  // namespace isles::python
