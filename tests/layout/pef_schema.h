// The PEF schema from Debian's libbrailleutils-java, and xmllint to check a
// PEF file against it.
#ifndef BRLFORM_TESTS_LAYOUT_PEF_SCHEMA_H_
#define BRLFORM_TESTS_LAYOUT_PEF_SCHEMA_H_

#include <string>

#include "test_util.h"

namespace brlform::testing {

// Why PEF files cannot be checked here (the jar, unzip or xmllint
// missing), or "" when they can.
std::string PefValidatorMissing();

// Checks `path` with xmllint against the Relax NG schema and the two
// Schematron rules; answers "" when it is valid, else xmllint's report.
// REQUIRES: PefValidatorMissing() is "".
std::string PefValidationErrors(const std::string& path);

}  // namespace brlform::testing

// Skips the test when the validator is missing; under CI=true it fails.
#define REQUIRE_PEF_VALIDATOR() \
  BRLFORM_SKIP_OR_FAIL_IF_MISSING(::brlform::testing::PefValidatorMissing())

#endif  // BRLFORM_TESTS_LAYOUT_PEF_SCHEMA_H_
