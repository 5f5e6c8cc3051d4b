// Faults for the host calls under a file layer: a call that fails once,
// keeps failing, is interrupted, is not ready or moves fewer bytes than
// asked.  A test's replacement for the host call asks `decide` what to do.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <vector>

namespace testing_support {

enum class Kind {
  kNone,
  kOnce,           // call N fails with the error
  kFrom,           // every call from N on fails
  kTransient,      // from call N on, every other call fails with the error
  kShort,          // from call N on, every call moves half of what it is asked
  kShortThenFail,  // call N moves half, call N + 1 fails
  kShortThenStop,  // call N moves half, every later call fails
};

struct Fault {
  const char* name;
  Kind kind;
  int call;
  int err;
};

// Faults the layer must hide: the caller never sees them.
inline bool transient(const Fault& f) { return f.kind == Kind::kTransient || f.kind == Kind::kShort; }

struct Injector {
  Fault fault{"none", Kind::kNone, 0, 0};
  int calls = 0;
  std::vector<size_t> asked;  // the count of every call

  // What the fault makes of the next call asking for COUNT bytes: -1 to
  // fail (errno set), otherwise the count to pass on.
  ssize_t decide(size_t count) {
    const int call = ++calls;
    asked.push_back(count);
    const Fault& f = fault;
    const size_t half = count > 1 ? count / 2 : count;
    auto fail = [&] {
      errno = f.err;
      return ssize_t{-1};
    };
    switch (f.kind) {
      case Kind::kNone: break;
      case Kind::kOnce: if (call == f.call) return fail(); break;
      case Kind::kFrom: if (call >= f.call) return fail(); break;
      case Kind::kTransient: if (call >= f.call && (call - f.call) % 2 == 0) return fail(); break;
      case Kind::kShort: if (call >= f.call) return static_cast<ssize_t>(half); break;
      case Kind::kShortThenFail:
        if (call == f.call) return static_cast<ssize_t>(half);
        if (call == f.call + 1) return fail();
        break;
      case Kind::kShortThenStop:
        if (call == f.call) return static_cast<ssize_t>(half);
        if (call > f.call) return fail();
        break;
    }
    return static_cast<ssize_t>(count);
  }
};

}  // namespace testing_support
