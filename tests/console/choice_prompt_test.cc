// The choice field, driven through the console seam with scripted keys.
#include "console/choice_prompt.h"

#include <gtest/gtest.h>

#include "fake_console_io.h"

namespace brlform {
namespace {

constexpr char16_t kEnter = 13;
constexpr char16_t kEsc = 27;

// The overwrite question's call: "jn", a blank first shown, Esc gives 27.
TEST(ChoicePrompt, OverwriteQuestionAnswers) {
  struct Case {
    const char* name;
    std::u16string keys;
    char16_t answer;
    char16_t shown;  // the field's cell at the end
  };
  const Case cases[] = {
      {"j then Enter", {u'j', kEnter}, u'J', u'J'},
      {"J then Enter", {u'J', kEnter}, u'J', u'J'},
      {"last allowed key wins", {u'n', u'j', kEnter}, u'J', u'J'},
      {"j n Enter", {u'j', u'n', kEnter}, u'N', u'N'},
      {"Enter first does nothing", {kEnter, kEnter, u'n', kEnter}, u'N', u'N'},
      {"Esc at once", {kEsc}, kEsc, u' '},
      {"Esc after a choice keeps the field", {u'j', kEsc}, kEsc, u'J'},
      {"other keys ignored",
       {u'x', u'1', u' ', u'\t', 8, u'\u00e4', 0xFFFD, u'j', kEnter},
       u'J',
       u'J'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeConsoleIo io(c.keys);
    io.MoveTo(45, 7);
    EXPECT_EQ(AskChoice(io, u"jn", u' ', kEsc), c.answer);
    EXPECT_EQ(io.keys_left(), 0u);
    ASSERT_EQ(io.screen[7].size(), 45u);
    EXPECT_EQ(io.screen[7][44], c.shown);
    // The cursor stands on the field, and no line end was written.
    EXPECT_EQ(io.x(), 45);
    EXPECT_EQ(io.y(), 7);
    EXPECT_EQ(io.written.find(u'\n'), std::u16string::npos);
  }
}

TEST(ChoicePrompt, EnterAloneKeepsWaitingWithoutAnAllowedChoice) {
  FakeConsoleIo io(std::u16string(3, kEnter));
  EXPECT_THROW(AskChoice(io, u"jn", u' ', kEsc), OutOfKeys);
  EXPECT_EQ(io.written, u" ");  // only the blank first shown
}

TEST(ChoicePrompt, EmptyAllowedEndsOnlyWithEscape) {
  FakeConsoleIo waiting(std::u16string{u'j', kEnter});
  EXPECT_THROW(AskChoice(waiting, u"", u'j', kEsc), OutOfKeys);
  FakeConsoleIo escaped(std::u16string{kEnter, kEsc});
  EXPECT_EQ(AskChoice(escaped, u"", u'j', u'x'), u'X');
}

TEST(ChoicePrompt, AllowedDefaultIsAcceptedByEnterAndUpperCased) {
  FakeConsoleIo io(std::u16string{kEnter});
  EXPECT_EQ(AskChoice(io, u"jn", u'n', kEsc), u'N');
  EXPECT_EQ(io.written, u"N");
}

TEST(ChoicePrompt, UpperCasesLettersBeyondAscii) {
  FakeConsoleIo io(std::u16string{u'\u00f6', kEnter});
  EXPECT_EQ(AskChoice(io, u"\u00e4\u00f6", u' ', kEsc), u'\u00d6');
}

// Without a cursor position the echoes follow one another.
TEST(ChoicePrompt, WithoutWindowEchoesFollowEachOther) {
  FakeConsoleIo io(std::u16string{u'j', u'x', u'n', kEnter}, false);
  EXPECT_EQ(AskChoice(io, u"jn", u' ', kEsc), u'N');
  EXPECT_EQ(io.written, u" JN");
}

}  // namespace
}  // namespace brlform
