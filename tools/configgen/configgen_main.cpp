// configgen: writes the record classes of the config tables from the schema.
//
//   configgen <tables.schema> <output folder> [--classes-only]
//
// With --classes-only it writes no list of the tables (a test's own tables, beside the game's).
// Files whose text is unchanged are left alone, so what includes them is not rebuilt.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/configgen/class_writer.h"
#include "tools/configgen/table_schema.h"

int main(int argc, char** argv) {
  const bool classesOnly = argc == 4 && std::string(argv[3]) == "--classes-only";
  if (argc != 3 && !classesOnly) {
    std::cerr << "usage: configgen <tables.schema> <output folder> [--classes-only]\n";
    return 2;
  }
  auto schema = configgen::ReadSchemaFile(argv[1]);
  if (!schema) {
    std::cerr << "configgen: " << schema.error() << "\n";
    return 1;
  }
  if (!classesOnly && !schema.value().FindTable("Languages")) {
    std::cerr << "configgen: " << argv[1]
              << ": the schema has no Languages table, which every table reads through\n";
    return 1;
  }
  const std::filesystem::path output = argv[2];
  for (const configgen::GeneratedFile& file : configgen::WriteClasses(schema.value(), !classesOnly)) {
    const std::filesystem::path path = output / file.path;
    std::ifstream in(path, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in && old == file.text) continue;
    in.close();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << file.text;
    if (!out) {
      std::cerr << "configgen: " << path.string() << ": cannot be written\n";
      return 1;
    }
  }
  return 0;
}
