// Outside text on a printed line: every control (C0, DEL, C1), every escape sequence and
// every byte that is not valid UTF-8 is written out as \xNN; Japanese stays readable. The
// runner's lines, the window's event lines and the error lines all go through it.
#include <gtest/gtest.h>
#include <string>

#include "app/event_echo.h"
#include "platform/system/printable.h"

namespace tp {
namespace {

TEST(PrintedText, EscapesControlsAndBrokenUtf8AndKeepsTheRest) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"clear_countにゃ〜1", "clear_countにゃ〜1"},
      {"two\nlines\r", "two\\nlines\\r"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},  // OSC: retitles a terminal
      {"\x1b[2J\x7f\t", "\\x1b[2J\\x7f\\x09"},
      {"\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J"},  // CSI as a C1 control
      {"\xc2\x9d"
       "0;x\xc2\x9c",
       "\\xc2\\x9d0;x\\xc2\\x9c"},               // OSC ... ST
      {"\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},  // no-break space and é are characters
      {"\xff\xfe", "\\xff\\xfe"},
      {"a\x80z", "a\\x80z"},                         // a stray continuation byte
      {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xe3\x81", "\\xe3\\x81"},                    // cut short at the end
      {"\xe3\x81z", "\\xe3\\x81z"},                  // cut short before another character
      {"\xf0\x9f\x9a\x83", "\xf0\x9f\x9a\x83"},      // a four-byte character (a train)
  };
  for (const Case& c : cases) EXPECT_EQ(escaped(c.in), c.out) << c.in;
  // Error lines write line breaks as bytes too.
  EXPECT_EQ(printable("a\nb\xc2\x85"), "a\\x0ab\\xc2\\x85");
}

TEST(PrintedText, ErrorLinesAreCutAtACharacterBoundary) {
  EXPECT_EQ(printable(std::string(300, 'x')), std::string(300, 'x'));
  EXPECT_EQ(printable(std::string(301, 'x')), std::string(300, 'x') + "... (301 bytes)");
  // 299 bytes, then a three-byte character that is kept whole.
  const std::string japanese = std::string(299, 'x') + "に" + "ゃ";
  EXPECT_EQ(printable(japanese), std::string(299, 'x') + "に... (305 bytes)");
  // Escapes count as what they print.
  std::string escapes;
  for (int i = 0; i < 75; ++i) escapes += "\\x1b";
  EXPECT_EQ(printable(std::string(200, '\x1b')), escapes + "... (200 bytes)");
}

TEST(PrintedText, TheWindowsEventLinesAreEscapedAsTheRunnersAre) {
  EXPECT_EQ(app::event_line(1.5, Event{EventKind::Save, "\x1b]0;owned\x07 int 2"}),
            "1.500 save: \\x1b]0;owned\\x07 int 2\n");
  EXPECT_EQ(app::event_line(0, Event{EventKind::Url, "https://example.com/\xc2\x9b\n"}),
            "0.000 url: https://example.com/\\xc2\\x9b\\n\n");
}

}  // namespace
}  // namespace tp
