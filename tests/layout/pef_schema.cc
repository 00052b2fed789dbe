// The schema files are taken out of the jar once per test run, into a
// folder of their own.
#include "layout/pef_schema.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <memory>

#include "test_util.h"

namespace brlform::testing {
namespace {

constexpr const char* kJar = "/usr/share/java/brailleUtils-core.jar";
constexpr const char* kSchemaInJar =
    "org/daisy/braille/pef/resource-files/pef-2008-1-full.rng";

// Runs `command` through the shell; answers its exit status and output.
int Run(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    return -1;
  }
  char buffer[4096];
  size_t count;
  while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    output.append(buffer, count);
  }
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quote(const std::string& path) {
  return "'" + path + "'";
}

struct Schema {
  std::unique_ptr<ScopedTempDir> dir;
  std::string rng;
  std::string sch;
  std::string missing;
};

// The Schematron rules stand inside the Relax NG schema. Rule 1 is written
// in XPath 2, which xmllint cannot compile; the schema carries its XPath 1
// form beside it, the same test where every rowgap is 0, as in brlform's
// files (checked by the writer's tests).
std::string SchematronOf(const std::string& rng) {
  const size_t start = rng.find("<sch:pattern");
  const size_t end = rng.rfind("</sch:pattern>");
  if (start == std::string::npos || end == std::string::npos) {
    return "";
  }
  std::string patterns = rng.substr(start, end + 14 - start);
  const std::string rule = "test=\"(ceiling";
  const std::string xpath1 =
      "test=\"count(pef:row)&lt;=(ancestor::pef:*[@rows][1])/@rows\"";
  for (size_t at = patterns.find(rule); at != std::string::npos;
       at = patterns.find(rule, at + xpath1.size())) {
    const size_t quote = patterns.find('"', at + rule.size());
    if (quote == std::string::npos) {
      break;
    }
    patterns.replace(at, quote + 1 - at, xpath1);
  }
  return "<?xml version=\"1.0\"?>\n"
         "<sch:schema xmlns:sch=\"http://www.ascc.net/xml/schematron\">\n"
         "<sch:ns prefix=\"pef\" uri=\"http://www.daisy.org/ns/2008/pef\"/>\n" +
         patterns + "\n</sch:schema>\n";
}

Schema MakeSchema() {
  Schema schema;
  Schema* s = &schema;
  {
    std::string output;
    if (Run("xmllint --version", output) != 0) {
      s->missing = "xmllint is missing (package libxml2-utils)";
      return schema;
    }
    s->dir = std::make_unique<ScopedTempDir>();
    s->rng = s->dir->File("pef-2008-1-full.rng");
    if (Run("unzip -p " + Quote(kJar) + " " + kSchemaInJar + " > " +
                Quote(s->rng),
            output) != 0) {
      s->missing = std::string("the PEF schema cannot be taken from ") + kJar +
                   " (packages libbrailleutils-java, unzip): " + output;
      return schema;
    }
    const std::string schematron = SchematronOf(ReadFile(s->rng));
    if (schematron.empty()) {
      s->missing = "the PEF schema holds no Schematron rules";
      return schema;
    }
    s->sch = s->dir->File("pef.sch");
    WriteFile(s->sch, schematron);
  }
  return schema;
}

const Schema& TheSchema() {
  static const Schema schema = MakeSchema();
  return schema;
}

}  // namespace

std::string PefValidatorMissing() {
  return TheSchema().missing;
}

std::string PefValidationErrors(const std::string& path) {
  const Schema& schema = TheSchema();
  std::string report;
  std::string output;
  if (Run("xmllint --noout --relaxng " + Quote(schema.rng) + " " + Quote(path),
          output) != 0) {
    report += output;
  }
  if (Run("xmllint --noout --schematron " + Quote(schema.sch) + " " +
              Quote(path),
          output) != 0) {
    report += output;
  }
  return report;
}

}  // namespace brlform::testing
