// The random texts and layout values that the differential tests of the
// write stage run on.
#ifndef BRLFORM_TESTS_LAYOUT_RANDOM_INPUTS_H_
#define BRLFORM_TESTS_LAYOUT_RANDOM_INPUTS_H_

#include <random>
#include <string>

#include "layout/layout_settings.h"

namespace brlform::testing {

// Mostly words of letters a to z, now and then one of `others` (a
// surrogate pair among them stays whole); blanks, tabs, line ends of every
// kind, form feeds; `long_lines` adds lines far longer than a piece.
std::u16string RandomText(std::mt19937& random, const std::u16string& others,
                          bool long_lines);

// Layout values across their ranges, narrow ones more often; page numbers
// off now and then.
LayoutSettings RandomSettings(std::mt19937& random);

}  // namespace brlform::testing

#endif  // BRLFORM_TESTS_LAYOUT_RANDOM_INPUTS_H_
