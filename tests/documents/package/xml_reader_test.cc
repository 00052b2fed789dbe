/*
 * Checks XmlReader, which takes XML in pieces through Feed, ends with Finish and calls an
 * XmlHandler for each start tag, end tag and run of text, naming elements and attributes by
 * namespace URI rather than by prefix. Recorder turns those calls into one log string, and
 * ReadWhole feeds a document whole or in pieces of a given size so logs can be compared. Malformed
 * or refused input is expected to throw EXmlError. An exception from a handler is expected to
 * leave Feed as it is, and Stop to end reading with no error. Cases where Wine's XmlLite behaves
 * otherwise are skipped under Wine.
 */
#include "documents/package/xml_reader.h"

#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_util.h"

namespace brlform {
namespace {

// Writes what it is told as "<ns|local a=v>" "text" "</local>", and
// "<!end ns>" where an end tag's namespace is not its start tag's.
class Recorder : public XmlHandler {
 public:
  // Text runs are appended as they come, so text split over several calls reads the same as text
  // delivered in one.
  std::string log;
  // Current nesting depth, with the root at 1. Only events at depths 1 to 3 are logged, which
  // keeps the log of deeply nested input short.
  int depth = 0;
  int max_depth = 0;
  // Namespace URI of each open element, innermost last, used to check every end tag against its
  // start.
  std::vector<std::string> open;
  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes& attributes) override {
    open.emplace_back(ns);
    // Raised before the check, so an element at depth 4 or deeper is counted but not logged.
    max_depth = std::max(max_depth, ++depth);
    if (depth > 3)
      return;
    log.append("<").append(ns).append("|").append(local);
    // Attributes are logged as namespace|local=value with the value already unescaped; an
    // unprefixed attribute has an empty namespace, as in |plain.
    for (const XmlAttribute& a : attributes.list()) {
      log.append(" ").append(a.ns).append("|").append(a.local).append("=");
      log.append(a.value);
    }
    log += ">";
  }
  void EndElement(std::string_view ns, std::string_view local) override {
    // An end tag arriving with nothing open is marked too, instead of popping an empty stack.
    if (open.empty() || ns != open.back()) {
      log += "<!end " + std::string(ns) + ">";
    }
    if (!open.empty()) {
      open.pop_back();
    }
    // Compares before decrementing, so an end tag is skipped exactly when its start was: an
    // element at depth 4 ends with 4 > 3.
    if (depth-- > 3)
      return;
    log += "</" + std::string(local) + ">";
  }
  void Text(std::string_view utf8) override {
    if (depth <= 3)
      log += utf8;
  }
};

// piece 0 feeds everything at once; otherwise pieces of `piece` bytes are fed, the last one
// shorter when the size does not divide evenly, because substr clamps its length.
std::string ReadWhole(std::string_view xml, size_t piece = 0) {
  Recorder recorder;
  XmlReader reader(recorder);
  if (piece == 0) {
    reader.Feed(xml);
  } else {
    for (size_t at = 0; at < xml.size(); at += piece) {
      reader.Feed(xml.substr(at, piece));
    }
  }
  reader.Finish();
  return recorder.log;
}

// True, after saying so, where a case is left out under Wine for `why`:
// Wine's XmlLite reads some XML otherwise than Windows' does.
bool SkippedUnderWine(bool applies, std::string_view why) {
  // `why` is printed straight after the fixed words, so callers begin it with ": " or ", ".
  if (!applies || !testing::UnderWine()) {
    return false;
  }
  std::cout << "  skipped under Wine" << why << "\n";
  return true;
}

TEST(XmlReader, NamesByNamespaceUriWhateverThePrefix) {
  // &amp;amp; in text is unescaped once, to &amp;, and the CDATA content arrives as plain text
  // after it.
  const std::string expected =
      "<urn:a|doc><urn:a|p urn:a|val=1 |plain=&<>>Text &amp; more</p></doc>";
  // Three prefixes bound to one URI must give the same log.
  for (std::string_view prefix : {"w", "ns0", "x"}) {
    SCOPED_TRACE(prefix);
    const std::string p(prefix);
    const std::string xml = "<?xml version=\"1.0\"?><" + p + ":doc xmlns:" + p +
                            "=\"urn:a\"><" + p + ":p " + p +
                            ":val=\"1\" plain=\"&amp;&lt;&gt;\">Text &amp;amp; "
                            "<![CDATA[more]]></" +
                            p + ":p></" + p + ":doc>";
    EXPECT_EQ(ReadWhole(xml), expected);
    // Wine's XmlLite fails on input that comes a byte at a time: it reads
    // a CDATA section cut by its reads over and over, or stops on an
    // assertion of its own (reader.c, "len"). The program gives it pieces
    // of kilobytes; Windows' own XmlLite reads any.
    if (SkippedUnderWine(true, ": one byte at a time")) {
      continue;
    }
    // One byte per Feed cuts names, entity references and the CDATA section apart, so the reader
    // must carry partial input from one call to the next.
    EXPECT_EQ(ReadWhole(xml, 1), expected);  // fed one byte at a time
  }
}

// Trace of the second case: xmlns='' undeclares the default namespace for p and q, which log an
// empty namespace, and s after p is back in urn:d.
TEST(XmlReader, NamespacesHoldWhereTheyAreDeclared) {
  struct Case {
    const char* name;
    const char* xml;
    const char* expected;
    // Wine's XmlLite resolves a prefix bound again on the element itself to
    // the binding outside it (Windows' follows the declaration): skipped there.
    bool wine_differs = false;
  } cases[] = {
      {"default namespace and unprefixed attributes",
       "<r xmlns='urn:d' v='1'><p/></r>", "<urn:d|r |v=1><urn:d|p></p></r>"},
      {"default namespace undeclared inside",
       "<r xmlns='urn:d'><p xmlns=''><q/></p><s/></r>",
       "<urn:d|r><|p><|q></q></p><urn:d|s></s></r>"},
      {"prefix bound again inside, and back after it",
       "<a:r xmlns:a='urn:1'><a:p xmlns:a='urn:2' a:v='x'/><a:q a:v='y'/>"
       "</a:r>",
       "<urn:1|r><urn:2|p urn:2|v=x></p><urn:1|q urn:1|v=y></q></r>", true},
      {"prefix bound again further in, and back at the end tags",
       "<a:r xmlns:a='urn:1'><a:p><a:q xmlns:a='urn:2'/></a:p></a:r>",
       "<urn:1|r><urn:1|p><urn:2|q></q></p></r>", true},
      {"prefix bound again twice further in",
       "<a:r xmlns:a='urn:1'><a:p xmlns:a='urn:2'><a:q xmlns:a='urn:3'/>"
       "<a:s/></a:p><a:t/></a:r>",
       "<urn:1|r><urn:2|p><urn:3|q></q><urn:2|s></s></p><urn:1|t></t></r>",
       true},
      {"the xml prefix needs no declaration",
       "<r xml:space='preserve'/>",
       "<|r http://www.w3.org/XML/1998/namespace|space=preserve></r>"},
      {"two prefixes of one namespace",
       "<a:r xmlns:a='urn:x' xmlns:b='urn:x'><b:p a:v='1'/></a:r>",
       "<urn:x|r><urn:x|p urn:x|v=1></p></r>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases run everywhere unless they set wine_differs, which defaults to false.
    if (SkippedUnderWine(c.wine_differs,
                         std::string(", whose XmlLite differs: ") + c.name)) {
      continue;
    }
    EXPECT_EQ(ReadWhole(c.xml), c.expected);
  }
}

// Many attributes are checked for one named twice by its namespace too.
TEST(XmlReader, ManyAttributesOfOneTag) {
  // Both prefixes map to urn:x; the last check of the test relies on this to make a duplicate.
  std::string tag = "<r xmlns:a='urn:x' xmlns:b='urn:x'";
  for (int i = 0; i < 1000; ++i) {
    tag += " a:v" + std::to_string(i) + "='" + std::to_string(i) + "'";
  }
  struct Count : XmlHandler {
    size_t attributes = 0;
    std::string_view last;
    void StartElement(std::string_view, std::string_view,
                      const XmlAttributes& a) override {
      // 1001 is expected: the 1000 a: attributes and plain. The two xmlns declarations are not
      // listed.
      attributes = a.list().size();
      // Looked up by URI and local name, so the prefix used in the tag does not matter.
      last = a.Value("urn:x", "v999");
      EXPECT_EQ(last, "999");
    }
    void EndElement(std::string_view, std::string_view) override {}
    void Text(std::string_view) override {}
  } count;
  XmlReader reader(count);
  reader.Feed(tag + " plain='p'/>");
  reader.Finish();
  EXPECT_EQ(count.attributes, 1001u);

  if (SkippedUnderWine(true, ", whose XmlLite accepts it: one attribute "
                             "twice by its namespace")) {
    return;
  }
  // b:v500 names the same attribute as a:v500, since both prefixes are bound to urn:x.
  EXPECT_THROW(ReadWhole(tag + " b:v500='again'/>"), EXmlError);
}

// NamespaceOf, asked inside the StartElement of inner, must use the bindings in force there. a is
// back to urn:outer because x's rebinding ended with x, and an unbound prefix gives an empty
// string, hence the trailing blank in the expectation.
TEST(XmlReader, PrefixesOfTheElementJustStarted) {
  struct Probe : XmlHandler {
    XmlReader* reader = nullptr;
    std::string seen;
    void StartElement(std::string_view, std::string_view local,
                      const XmlAttributes&) override {
      if (local == "inner") {
        seen = std::string(reader->NamespaceOf("a")) + " " +
               std::string(reader->NamespaceOf("b")) + " " +
               std::string(reader->NamespaceOf("none"));
      }
    }
    void EndElement(std::string_view, std::string_view) override {}
    void Text(std::string_view) override {}
  } probe;
  XmlReader reader(probe);
  probe.reader = &reader;
  reader.Feed(
      "<r xmlns:a='urn:outer' xmlns:b='urn:b'><x xmlns:a='urn:inner'/>"
      "<inner/></r>");
  reader.Finish();
  EXPECT_EQ(probe.seen, "urn:outer urn:b ");
}

TEST(XmlReader, HostileOrBrokenXmlThrows) {
  // &d; expands to 10 × 10 × 10 × 10 = 10000 characters, 30000 for all three. The case list
  // expects any DOCTYPE to throw, even one that declares nothing.
  const std::string bomb =
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><r>&d;&d;&d;</r>";
  struct Case {
    const char* name;
    std::string xml;
    // Wine's XmlLite lets this pass (Windows' refuses it): skipped there.
    bool wine_accepts = false;
  } cases[] = {
      {"entity bomb", bomb},
      {"external entity",
       "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>"},
      {"external DTD", "<!DOCTYPE r SYSTEM \"http://example.org/r.dtd\"><r/>"},
      {"plain DOCTYPE", "<!DOCTYPE r><r/>"},
      {"undefined entity", "<r>&nbsp;</r>", true},
      {"invalid UTF-8", "<r>a\xC3\x28</r>"},
      {"overlong UTF-8", "<r>\xC0\xAF</r>"},
      {"surrogate in UTF-8", "<r>\xED\xA0\x80</r>"},
      {"cut short", "<r><p>text</p>", true},
      {"mismatched tags", "<r><p></r></p>"},
      {"unbound prefix", "<w:r/>", true},
      {"unbound attribute prefix", "<r xmlns:a='urn:a' b:v='1'/>", true},
      {"prefix used outside its element",
       "<r><x xmlns:a='urn:a'/><a:y/></r>", true},
      {"prefix undeclared", "<r xmlns:a='urn:a'><x xmlns:a=''/></r>", true},
      {"name with two colons", "<a:b:c xmlns:a='urn:a'/>"},
      {"one attribute twice by its namespace",
       "<r xmlns:a='urn:x' xmlns:b='urn:x' a:v='1' b:v='2'/>", true},
      {"two roots", "<r/><r/>"},
      {"nothing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (SkippedUnderWine(c.wine_accepts,
                         std::string(", whose XmlLite accepts it: ") +
                             c.name)) {
      continue;
    }
    // Each case is fed whole and must throw EXmlError, from Feed or from Finish; cut-short and
    // empty input can only fail at Finish.
    EXPECT_THROW(ReadWhole(c.xml), EXmlError);
  }
}

TEST(XmlReader, DeepNestingIsNoProblem) {
  // Recorder logs only the top three levels, so the log stays short. depth returning to 0 shows
  // that every end tag was reported.
  constexpr int kDepth = 100000;
  std::string xml;
  for (int i = 0; i < kDepth; ++i)
    xml += "<e>";
  xml += "x";
  for (int i = 0; i < kDepth; ++i)
    xml += "</e>";
  Recorder recorder;
  XmlReader reader(recorder);
  reader.Feed(xml);
  reader.Finish();
  EXPECT_EQ(recorder.max_depth, kDepth);
  EXPECT_EQ(recorder.depth, 0);
}

TEST(XmlReader, HandlerFailuresPassThroughAndStopEndsQuietly) {
  struct Throws : XmlHandler {
    void StartElement(std::string_view, std::string_view local,
                      const XmlAttributes&) override {
      if (local == "bad")
        throw std::length_error("bad");
    }
    void EndElement(std::string_view, std::string_view) override {}
    void Text(std::string_view) override {}
  } throws;
  XmlReader reader(throws);
  // The handler's std::length_error leaves Feed as it is, not turned into EXmlError.
  EXPECT_THROW(reader.Feed("<r><ok/><bad/><after/></r>"), std::length_error);

  struct Stops : XmlHandler {
    XmlReader* reader = nullptr;
    int starts = 0;
    void StartElement(std::string_view, std::string_view,
                      const XmlAttributes&) override {
      ++starts;
      // Stop is called from the first start tag. The later Feed calls, even of text that is not
      // XML, and Finish on unfinished input are then expected to return quietly and call the
      // handler no more.
      reader->Stop();
    }
    void EndElement(std::string_view, std::string_view) override {}
    void Text(std::string_view) override {}
  } stops;
  XmlReader stopping(stops);
  stops.reader = &stopping;
  stopping.Feed("<r><a/><b/>");
  stopping.Feed("not even XML <<<");
  stopping.Finish();
  EXPECT_EQ(stops.starts, 1);
  EXPECT_TRUE(stopping.stopped());
}

}  // namespace
}  // namespace brlform
