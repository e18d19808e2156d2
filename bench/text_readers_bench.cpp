// The readers of outside text and message bodies, each at three sizes 4 and 16 times the smallest: an
// ordinary input and the crafted shapes that once made a reader grow faster than its input. The end of the
// report gives, per reader and shape, the cost per byte at the middle and at the largest size over the cost
// per byte at the smallest (goal: at most 1.5; linear work stays near 1, a re-scan grows about 4 times a
// step, what only leaves the caches steps up once and then stays). Those ratios are timed apart from the
// runs above, in rounds that read each size in turn for a few milliseconds, and are the medians of the
// rounds' ratios: on a shared machine a burst of load then falls on one round and not on one size.
#include <benchmark/benchmark.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <malloc.h>

#include <cstddef>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/pair_timing.h"
#include "bench/ratio_reporter.h"
#include "framework/core/config_file.h"
#include "framework/core/log.h"
#include "framework/data/data_table.h"
#include "framework/data/data_table_txt.h"
#include "framework/data/data_table_xml.h"
#include "framework/data/xml_reader.h"
#include "framework/l10n/string_table.h"
#include "framework/l10n/string_table_rules.h"
#include "protocol/core/sys_msg_text.h"
#include "protocol/core/system.msg.h"
#include "protocol/core/testing/random_message.h"
#include "protocol/msg_parser.h"

namespace {

constexpr std::size_t kSmall = 64000;
constexpr std::size_t kMiddle = 4 * kSmall;
constexpr std::size_t kLarge = 16 * kSmall;  // within the INI reader's 1 MiB

// `head`, then `unit(i)` for i = 0, 1, ... until the text holds at least `size` bytes.
std::string Repeat(std::size_t size, const std::string& head, const std::function<std::string(int)>& unit) {
  std::string text = head;
  for (int i = 0; text.size() < size; ++i) text += unit(i);
  return text;
}

std::string Ini(std::size_t size) {
  return Repeat(size, "", [](int i) {
    std::string text = i % 20 == 0 ? "[Section" + std::to_string(i / 20) + "]\n" : "";
    return text + "key" + std::to_string(i) + " = value " + std::to_string(i) + " ; note\n";
  });
}

// One long section name over every entry.
std::string IniLongSection(std::size_t size) {
  return Repeat(size, "[" + std::string(8000, 's') + "]\n",
                [](int i) { return "k" + std::to_string(i) + " = v\n"; });
}

std::string StringTable(std::size_t size) {
  return Repeat(size, "# generated\nTAG\tTEXT\n", [](int i) {
    return "TAG_" + std::to_string(i) + "\t{0} won |4(a fight,fights) against {1}\\n\n";
  });
}

// Texts made of whitespace escapes.
std::string StringTableEscapes(std::size_t size) {
  return Repeat(size, "TAG\tTEXT\n", [](int i) {
    std::string text = "E" + std::to_string(i) + "\t";
    for (int j = 0; j < 100; ++j) text += "\\n\\t";
    return text + "\n";
  });
}

// Plural rules that cannot apply, over one long list of forms: half the bytes rules, half the list.
std::string FailingRules(std::size_t size) {
  std::string text;
  while (text.size() < size / 2) text += "|4";
  return text + "(" + std::string(size / 2, 'a') + ")";
}

std::string TxtTable(std::size_t size) {
  return Repeat(size,
                "INT\tSTRING\tINT\tBOOL\tFLOAT\tINT_"
                "ARRAY\tSTRING\tINT\nID\tName\tStars\tRare\tScale\tSkills\tNote\tLevel\n",
                [](int i) {
                  return std::to_string(i) + "\tHero " + std::to_string(i) +
                         "\t5\tTrue\t1.25\t1|2|3\tnone\t" + std::to_string(i % 90) + "\n";
                });
}

std::string TxtLineEnds(std::size_t size) { return "INT\nID\n" + std::string(size, '\n'); }

// Long column names over rows of small cells: half the bytes names, half rows, so that a cell whose cost
// followed its column's name would grow with the size.
std::string TxtLongNames(std::size_t size) {
  std::string types, names, row;
  for (int i = 0; i < 64; ++i) {
    types += std::string(i ? "\t" : "") + "INT";
    names += std::string(i ? "\t" : "") + std::string(size / 128, static_cast<char>('a' + i % 26)) +
             std::to_string(i);
    row += std::string(i ? "\t" : "") + "1";
  }
  return Repeat(size, types + "\n" + names + "\n", [&](int) { return row + "\n"; });
}

// Rows of empty cells only, as wide as the reader allows: a cell costs one byte of text.
std::string TxtEmptyCells(std::size_t size) {
  const std::size_t columns = Quillon::TxtParser::MAX_COLUMNS;
  std::string types, names;
  for (std::size_t i = 0; i < columns; ++i) {
    types += std::string(i ? "\t" : "") + "STRING";
    names += std::string(i ? "\t" : "") + "c" + std::to_string(i);
  }
  return Repeat(size, types + "\n" + names + "\n",
                [&](int) { return std::string(columns - 1, '\t') + "\n"; });
}

std::string XmlColumns(int count) {
  std::string xml = "<Dbf>";
  for (int i = 0; i < count; ++i) xml += "<Column name=\"c" + std::to_string(i) + "\" type=\"INT\"/>";
  return xml;
}

std::string XmlTable(std::size_t size) {
  return Repeat(size, XmlColumns(8),
                [](int i) {
                  std::string record = "<Record>";
                  for (int c = 0; c < 8; ++c)
                    record +=
                        "<Field column=\"c" + std::to_string(c) + "\">" + std::to_string(i + c) + "</Field>";
                  return record + "</Record>";
                }) +
         "</Dbf>";
}

// One record of as many fields as the table has columns.
std::string XmlWideRecord(std::size_t size) {
  const int fields = static_cast<int>(size / 70);  // a column and a field take about 70 bytes
  std::string xml = XmlColumns(fields) + "<Record>";
  for (int i = 0; i < fields; ++i) xml += "<Field column=\"c" + std::to_string(i) + "\">1</Field>";
  return xml + "</Record></Dbf>";
}

// Elements with attributes, entities, character references and CDATA, a few levels deep.
std::string XmlDocument(std::size_t size) {
  return Repeat(size, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>",
                [](int i) {
                  return "<item id=\"" + std::to_string(i) + "\" kind='a &amp; b'><name>Item &lt;" +
                         std::to_string(i) +
                         "&gt; &#x263A;</name><!-- note --><![CDATA[raw <text>]]></item>\n";
                }) +
         "</root>";
}

// One text of entities and character references.
std::string XmlEntities(std::size_t size) {
  return Repeat(size, "<root>", [](int) { return std::string("&amp;&lt;&#65;&#x42;"); }) + "</root>";
}

constexpr std::int32_t kHumanList = 7104;  // SCNewbieHumanInfo: a list of camp members

// List elements of random camp members, each as the body's field 1.
std::string MessageList(std::size_t size) {
  const auto* type =
      google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("pbref.DNewbieHuman");
  const google::protobuf::Message* prototype =
      google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
  std::mt19937 random(7);
  return Repeat(size, "", [&](int) {
    std::unique_ptr<google::protobuf::Message> member(prototype->New());
    pb::testing::FillRandom(
        *member, random, {.maxDepth = 4, .maxListSize = 6, .undeclaredFields = false, .edgeNumbers = false});
    const std::string bytes = member->SerializeAsString();
    std::string element = "\x0A";
    for (std::size_t length = bytes.size();; length >>= 7) {
      element += static_cast<char>(length < 0x80 ? length : (length & 0x7F) | 0x80);
      if (length < 0x80) break;
    }
    return element + bytes;
  });
}

// Empty groups inside one group, all undeclared, under an id the catalogue does not have.
std::string MessageNestedGroups(std::size_t size) {
  std::string body = "\x0B";
  while (body.size() + 1 < size) body += "\x0B\x0C";
  return body + "\x0C";
}

// A system message's text of opening braces before letters, none of them closed.
std::string SysMsgOpenBraces(std::size_t size) {
  return Repeat(size, "", [](int i) { return std::string("{") + "abcdefg"[i % 7]; });
}

struct Reader {
  std::string name;  // "reader/shape"
  std::function<std::string(std::size_t)> make;
  std::function<void(const std::string&)> read;
};

void ReadIni(const std::string& text) {
  std::istringstream in(text);
  Quillon::ConfigFile file;
  benchmark::DoNotOptimize(file.Load(in, false));
}

void ParseStringTable(const std::string& text) {
  benchmark::DoNotOptimize(Quillon::GameStringTable::Parse(text, "Strings/enUS/BENCH.txt"));
}

void ApplyRules(const std::string& text) {
  benchmark::DoNotOptimize(Quillon::ApplyLanguageRules(text, Quillon::Locale::enUS, {}));
}

void ReadTxt(const std::string& text) {
  Quillon::DataTable table("Bench");
  benchmark::DoNotOptimize(Quillon::TxtParser::LoadTable(table, text));
}

void ReadXmlTable(const std::string& text) {
  Quillon::DataTable table("Bench");
  benchmark::DoNotOptimize(Quillon::XmlParser::Load(table, text));
}

void ReadXmlDocument(const std::string& text) {
  const Quillon::XmlReadResult read = Quillon::ReadXml(text);
  if (!read.ok()) std::abort();  // every document here reads
  benchmark::DoNotOptimize(read.root);
}

void FillSysMsg(const std::string& text) {
  static const pb::SCSysMsg message;
  benchmark::DoNotOptimize(pb::SysMsgText::Fill(text, message, nullptr));
}

std::function<void(const std::string&)> Decode(std::int32_t msgid) {
  return [msgid](const std::string& body) {
    const pb::ParseResult result = pb::MsgParser::Parse(msgid, body);
    if (!result) std::abort();  // every body here decodes
    benchmark::DoNotOptimize(result.message());
  };
}

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = {
      {"Ini/entries", Ini, ReadIni},
      {"Ini/long_section", IniLongSection, ReadIni},
      {"StringTable/rows", StringTable, ParseStringTable},
      {"StringTable/escapes", StringTableEscapes, ParseStringTable},
      {"StringRules/failing", FailingRules, ApplyRules},
      {"TxtTable/rows", TxtTable, ReadTxt},
      {"TxtTable/line_ends", TxtLineEnds, ReadTxt},
      {"TxtTable/long_names", TxtLongNames, ReadTxt},
      {"TxtTable/empty_cells", TxtEmptyCells, ReadTxt},
      {"Xml/document", XmlDocument, ReadXmlDocument},
      {"Xml/entities", XmlEntities, ReadXmlDocument},
      {"XmlTable/records", XmlTable, ReadXmlTable},
      {"XmlTable/wide_record", XmlWideRecord, ReadXmlTable},
      {"Message/list", MessageList, Decode(kHumanList)},
      {"Message/nested_groups", MessageNestedGroups, Decode(5000)},
      {"SysMsg/open_braces", SysMsgOpenBraces, FillSysMsg},
  };
  return readers;
}

std::string RunName(const Reader& reader, std::size_t size) {
  return reader.name + "/" + std::to_string(size);
}

constexpr int kRounds = 15;
constexpr double kSliceSeconds = 0.002;

// Seconds a byte of one input costs, over reads repeated for at least a slice.
double SecondsPerByte(const Reader& reader, const std::string& input) {
  return bench::SecondsPerRun([&] { reader.read(input); }, kSliceSeconds) / static_cast<double>(input.size());
}

// The middle's and the largest's cost per byte over the smallest's, each the median over rounds that time
// the three sizes one after the other, the order turning from round to round.
struct Growth {
  double middle = 0;
  double large = 0;
  double perByte[3] = {};  // medians, for the report
};

Growth PairedGrowth(const Reader& reader, const std::shared_ptr<const std::string> (&inputs)[3]) {
  std::vector<double> middle, large, perByte[3];
  for (int round = 0; round < kRounds; ++round) {
    double cost[3];
    for (int step = 0; step < 3; ++step) {
      const int size = (round + step) % 3;
      cost[size] = SecondsPerByte(reader, *inputs[size]);
    }
    middle.push_back(cost[1] / cost[0]);
    large.push_back(cost[2] / cost[0]);
    for (int size = 0; size < 3; ++size) perByte[size].push_back(cost[size]);
  }
  Growth growth{bench::Median(middle), bench::Median(large), {}};
  for (int size = 0; size < 3; ++size) growth.perByte[size] = bench::Median(perByte[size]);
  return growth;
}

}  // namespace

int main(int argc, char** argv) {
  // The allocator keeps what it was given back, so that every run costs the reader's work and not the
  // kernel's page faults for megabytes returned after one run and taken again by the next.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  // What the readers log (a warning for every failing rule) is made as in the client and then dropped, so
  // that neither printing nor keeping it is counted.
  Quillon::Log::SetConsoleSink([](Quillon::LogLevel, const std::string&) {});
  Quillon::Log::SetScreenConsole(nullptr);
  std::map<std::string, std::shared_ptr<const std::string>[3]> inputs;  // by reader
  constexpr std::size_t kSizes[3] = {kSmall, kMiddle, kLarge};
  for (const Reader& reader : Readers()) {
    for (int size = 0; size < 3; ++size) {
      auto input = std::make_shared<const std::string>(reader.make(kSizes[size]));
      inputs[reader.name][size] = input;
      benchmark::RegisterBenchmark(RunName(reader, kSizes[size]).c_str(), [&reader,
                                                                           input](benchmark::State& state) {
        for (auto _ : state) reader.read(*input);
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                static_cast<std::int64_t>(input->size()));
      })->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  // The readers whose smallest run the filter kept get their growth measured.
  bench::RatioReporter reporter([&inputs](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    out << "\ncost per byte at " << kMiddle << " and " << kLarge << " bytes over " << kSmall
        << " bytes (goal: at most 1.5), medians of " << kRounds << " rounds\n";
    for (const Reader& reader : Readers()) {
      if (!seconds.count(RunName(reader, kSmall))) continue;
      const Growth growth = PairedGrowth(reader, inputs[reader.name]);
      out << "  " << std::left << std::setw(24) << reader.name << std::fixed << std::setprecision(2)
          << growth.middle << "  " << growth.large << "  (" << std::setprecision(3) << growth.perByte[0] * 1e9
          << ", " << growth.perByte[1] * 1e9 << " and " << growth.perByte[2] * 1e9 << " ns a byte)\n";
    }
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
