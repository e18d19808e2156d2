// configwriter: turns table sources into table assets.
//
//   configwriter <tables.schema> <output folder> <Name.json>...
//
// Each source is named after its table (or names it inside, see table_writer.h); its asset is written as
// <output folder>/<Name>.bytes, which a bundle names "Name".
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/configgen/table_schema.h"
#include "tools/configgen/table_writer.h"

int main(int argc, char** argv) {
  // Sources are optional: with only the schema and the folder, the run creates the folder and
  // succeeds. A wrong command line exits with 2, later failures with 1.
  if (argc < 3) {
    std::cerr << "usage: configwriter <tables.schema> <output folder> <Name.json>...\n";
    return 2;
  }
  auto schema = configgen::ReadSchemaFile(argv[1]);
  if (!schema) {
    std::cerr << "configwriter: " << schema.error() << "\n";
    return 1;
  }
  const std::filesystem::path output = argv[2];
  std::filesystem::create_directories(output);
  // The first failure ends the run, and assets already written for earlier sources stay in place.
  for (int i = 3; i < argc; ++i) {
    const std::filesystem::path source = argv[i];
    std::ifstream in(source, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the buffer directly and leave the stream's state alone, so this test
    // catches a file that did not open, while an empty one passes on to the steps below.
    if (!in) {
      std::cerr << "configwriter: " << source.string() << ": cannot be read\n";
      return 1;
    }
    const std::string tableName = configgen::SourceTableName(source.stem().string(), text);
    const configgen::Table* table = schema.value().FindTable(tableName);
    if (!table) {
      std::cerr << "configwriter: " << source.string() << ": the schema has no table " << tableName << "\n";
      return 1;
    }
    auto bytes = configgen::WriteTable(*table, text);
    if (!bytes) {
      std::cerr << "configwriter: " << source.string() << ": " << bytes.error() << "\n";
      return 1;
    }
    // Opened only after the conversion succeeded, so a bad source leaves an existing asset
    // untouched. The file is named after the table, not the source, so a second source for the
    // same table replaces the first one's asset.
    std::ofstream out(output / (table->name + ".bytes"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.value().data()),
              static_cast<std::streamsize>(bytes.value().size()));
    if (!out) {
      std::cerr << "configwriter: " << (output / (table->name + ".bytes")).string()
                << ": cannot be written\n";
      return 1;
    }
  }
  return 0;
}
