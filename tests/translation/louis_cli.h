// liblouis's own command-line translator, the reference that brlform's
// translation is held to.
#ifndef BRLFORM_TESTS_TRANSLATION_LOUIS_CLI_H_
#define BRLFORM_TESTS_TRANSLATION_LOUIS_CLI_H_

#include <string>
#include <vector>

#include "test_util.h"

namespace brlform::testing {

// Why the translation tests cannot run (no liblouis, no lou_translate);
// empty when they can. A test skips with that reason, or fails where
// CiRun() is true: there both must be installed.
std::string MissingLouis();

// `lou_translate --forward TABLES` on `lines` (UTF-8, one call per line as
// the tool reads its input), its output lines in UTF-8.
// REQUIRES: no line holds a backslash, which the tool reads as an escape.
std::vector<std::string> LouTranslate(const std::string& tables,
                                      const std::vector<std::string>& lines);

}  // namespace brlform::testing

// Skips the test, or fails it in CI, when the translation cannot run.
#define BRLFORM_REQUIRE_LOUIS() \
  BRLFORM_SKIP_OR_FAIL_IF_MISSING(::brlform::testing::MissingLouis())

#endif  // BRLFORM_TESTS_TRANSLATION_LOUIS_CLI_H_
