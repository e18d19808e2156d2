// The data-table readers and the XML reader beneath them. The first byte picks the reader, the rest is its
// input. Any bytes give a table or a logged error; a text table writes the text it reads back as (or says why
// it cannot), an XML table writes a document that reads back, and a read XML tree writes a document that
// reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/core/log_capture.h"
#include "framework/data/data_table_txt.h"
#include "framework/data/data_table_xml.h"
#include "framework/data/xml_reader.h"
#include "framework/data/xml_writer.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

void TextForm(std::string_view input) {
  Quillon::DataTable table("fuzz");
  if (!Quillon::TxtParser::LoadTable(table, input)) return;
  // A table the text form cannot hold (a record that would write as an empty line, a cell with a line
  // break) is refused with its reason; every other one writes a text that reads back the same.
  const auto written = Quillon::TxtParser::SaveTable(table);
  if (!written) {
    Check(!written.error().empty());
    return;
  }
  Quillon::DataTable reread("fuzz");
  Check(Quillon::TxtParser::LoadTable(reread, written.value()));
  const auto rewritten = Quillon::TxtParser::SaveTable(reread);
  Check(rewritten.ok() && rewritten.value() == written.value());
}

void XmlForm(std::string_view input) {
  Quillon::DataTable table("fuzz");
  if (!Quillon::XmlParser::Load(table, input)) return;
  Quillon::DataTable reread("fuzz");
  Check(Quillon::XmlParser::Load(reread, Quillon::XmlParser::SaveDbf(table)));
}

void XmlTree(std::string_view input) {
  const Quillon::XmlReadResult read = Quillon::ReadXml(input);
  if (!read.ok()) return;
  Check(Quillon::ReadXml(Quillon::WriteXmlDocument(*read.root)).ok());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Quillon::LogCapture quiet;  // the readers log what they refuse
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      TextForm(input);
      break;
    case 1:
      XmlForm(input);
      break;
    default:
      XmlTree(input);
      break;
  }
  return 0;
}
