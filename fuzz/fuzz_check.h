// The check of the fuzz targets: a broken invariant aborts the run, which
// libFuzzer and the replay main both report together with the input.
#ifndef BRLFORM_FUZZ_FUZZ_CHECK_H_
#define BRLFORM_FUZZ_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>

namespace brlform::fuzz {

[[noreturn]] inline void CheckFailed(const char* condition, const char* file,
                                     int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace brlform::fuzz

#define FUZZ_CHECK(condition)                                         \
  ((condition) ? static_cast<void>(0)                                 \
               : ::brlform::fuzz::CheckFailed(#condition, __FILE__, \
                                              __LINE__))

#endif  // BRLFORM_FUZZ_FUZZ_CHECK_H_
