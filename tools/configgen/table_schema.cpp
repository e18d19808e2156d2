#include "tools/configgen/table_schema.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace configgen {

namespace {

struct EncodingWord {
  std::string_view words;
  Encoding encoding;
};

constexpr EncodingWord kEncodings[] = {
    {"int32", Encoding::Int32},          {"bool", Encoding::Bool},
    {"float32", Encoding::Float32},      {"string", Encoding::String},
    {"loc string", Encoding::LocString}, {"loc string list", Encoding::LocStringList},
    {"int32 list", Encoding::Int32List}, {"string list", Encoding::StringList},
};

// Whether a word begins one of the encodings' names.
bool IsEncodingStart(std::string_view word) {
  return std::any_of(std::begin(kEncodings), std::end(kEncodings),
                     [&](const EncodingWord& e) { return e.words.substr(0, e.words.find(' ')) == word; });
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool IsIdentifier(std::string_view name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The members every record class has besides its columns.
bool IsReserved(std::string_view name) {
  static constexpr std::string_view kReserved[] = {
      "Key",          "ASSET_NAME", "KEY_COLUMNS", "Read",  "key",        "LoadAsset", "LoadAssetAsync",
      "OnLoadObject", "ReadBytes",  "Get",         "array", "Properties", "Table",     "Visit"};
  return std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved) ||
         name.starts_with("loc_");
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

class Parser {
 public:
  explicit Parser(std::string_view sourceName) : m_sourceName(sourceName) {}

  engine::Result<Schema> Parse(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && m_fault.empty()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      ++m_line;
      std::string_view line = text.substr(start, end - start);
      if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
      Line(Words(line));
      start = end + 1;
    }
    if (m_fault.empty() && m_group) Fault("group " + m_group->name + " has no end");
    if (m_fault.empty()) FinishTable();
    if (!m_fault.empty()) return engine::Error{m_fault};
    return std::move(m_schema);
  }

 private:
  void Line(const std::vector<std::string>& words) {
    if (words.empty()) return;
    if (words[0] == "table") return StartTable(words);
    if (!m_table) return Fault("a column before the first table");
    // "group <name> <repetitions>" opens a group; "group <encoding>" is a column named "group".
    if (words[0] == "group" && !(words.size() >= 2 && IsEncodingStart(words[1]))) return StartGroup(words);
    if (words[0] == "end") return EndGroup(words);
    AddColumn(words);
  }

  void StartTable(const std::vector<std::string>& words) {
    if (m_group)
      return Fault("table " + (words.size() > 1 ? words[1] : "") + " inside group " + m_group->name);
    FinishTable();
    if (!m_fault.empty()) return;
    if (words.size() < 4 || words[2] != "key")
      return Fault("expected: table <Name> key <column>[, <column>]");
    if (!IsIdentifier(words[1])) return Fault("\"" + words[1] + "\" is no table name");
    if (m_schema.FindTable(words[1])) return Fault("table " + words[1] + " is declared twice");
    Table table;
    table.name = words[1];
    std::string keys;
    for (std::size_t i = 3; i < words.size(); ++i) keys += words[i];
    std::size_t start = 0;
    while (start <= keys.size()) {
      std::size_t comma = keys.find(',', start);
      if (comma == std::string::npos) comma = keys.size();
      table.keyColumns.push_back(keys.substr(start, comma - start));
      start = comma + 1;
    }
    m_table = std::move(table);
    m_tableLine = m_line;
  }

  void StartGroup(const std::vector<std::string>& words) {
    if (m_group) return Fault("group " + m_group->name + " has no end before the next group");
    int repetitions = 0;
    if (words.size() != 3 || !IsIdentifier(words[1]) || !ReadCount(words[2], repetitions) || repetitions < 1)
      return Fault("expected: group <name> <repetitions, at least 1>");
    if (!NewName(words[1])) return;
    m_group = Group{words[1], repetitions, {}};
  }

  void EndGroup(const std::vector<std::string>& words) {
    if (words.size() != 1 || !m_group) return Fault("an end without a group");
    if (m_group->columns.empty()) return Fault("group " + m_group->name + " has no columns");
    Field field;
    field.column.name = m_group->name;
    field.group = std::move(m_group);
    m_group.reset();
    m_groupNames.clear();
    m_table->fields.push_back(std::move(field));
  }

  void AddColumn(const std::vector<std::string>& words) {
    if (!IsIdentifier(words[0])) return Fault("\"" + words[0] + "\" is no column name");
    std::string encodingWords;
    for (std::size_t i = 1; i < words.size(); ++i) encodingWords += (i > 1 ? " " : "") + words[i];
    const auto found = std::find_if(std::begin(kEncodings), std::end(kEncodings),
                                    [&](const EncodingWord& e) { return e.words == encodingWords; });
    if (found == std::end(kEncodings))
      return Fault("column " + words[0] + ": unknown encoding \"" + encodingWords + "\"");
    Column column{words[0], found->encoding};
    if (m_group) {
      if (column.name == "reader" || column.name == "repetition" || column.name.starts_with("loc_"))
        return Fault("\"" + column.name + "\" is a name the row reader uses itself");
      if (column.encoding == Encoding::Float32 || column.encoding == Encoding::LocStringList)
        return Fault("column " + column.name + ": a group holds no " + encodingWords + " column");
      if (!m_groupNames.insert(column.name).second)
        return Fault("column " + column.name + " is declared twice in group " + m_group->name);
      m_group->columns.push_back(std::move(column));
      return;
    }
    if (!NewName(column.name)) return;
    m_table->fields.push_back({std::move(column), std::nullopt});
  }

  // Names of a record's properties: columns, their loc_ twins and groups.
  bool NewName(const std::string& name) {
    if (IsReserved(name)) {
      Fault("\"" + name + "\" is the name of a member every record class has");
      return false;
    }
    if (!m_names.insert(name).second) {
      Fault("\"" + name + "\" is declared twice in table " + m_table->name);
      return false;
    }
    return true;
  }

  void FinishTable() {
    if (!m_table) return;
    Table& table = *m_table;
    const int line = m_line;
    m_line = m_tableLine;
    std::vector<Encoding> keyEncodings;
    for (const std::string& key : table.keyColumns) {
      const Column* column = table.FindColumn(key);
      if (!column) return Fault("table " + table.name + ": key column \"" + key + "\" is not a column");
      keyEncodings.push_back(column->encoding);
    }
    const bool allInt = std::all_of(keyEncodings.begin(), keyEncodings.end(),
                                    [](Encoding e) { return e == Encoding::Int32; });
    if (keyEncodings.size() == 1 && keyEncodings[0] == Encoding::String) {
      table.keyKind = KeyKind::String;
    } else if (keyEncodings.size() == 1 && allInt) {
      table.keyKind = KeyKind::Int;
    } else if ((keyEncodings.size() == 2 || keyEncodings.size() == 3) && allInt) {
      table.keyKind = KeyKind::Composite;
    } else {
      return Fault("table " + table.name +
                   ": a key is one int32 or string column, or two or three int32 columns");
    }
    m_line = line;
    m_schema.tables.push_back(std::move(table));
    m_table.reset();
    m_names.clear();
  }

  static bool ReadCount(const std::string& word, int& count) {
    if (word.empty() || word.size() > 4 || !std::all_of(word.begin(), word.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c));
        }))
      return false;
    count = std::stoi(word);
    return true;
  }

  void Fault(const std::string& problem) {
    if (m_fault.empty()) m_fault = std::string(m_sourceName) + ":" + std::to_string(m_line) + ": " + problem;
  }

  std::string_view m_sourceName;
  int m_line = 0;
  int m_tableLine = 0;
  std::string m_fault;
  Schema m_schema;
  std::optional<Table> m_table;
  std::optional<Group> m_group;
  std::set<std::string> m_names;
  std::set<std::string> m_groupNames;
};

}  // namespace

const Column* Table::FindColumn(std::string_view columnName) const {
  for (const Field& field : fields) {
    if (!field.group && field.column.name == columnName) return &field.column;
  }
  return nullptr;
}

const Table* Schema::FindTable(std::string_view tableName) const {
  for (const Table& table : tables) {
    if (table.name == tableName) return &table;
  }
  return nullptr;
}

std::vector<const Table*> Schema::LoadOrder() const {
  std::vector<const Table*> order;
  for (const Table& table : tables) order.push_back(&table);
  std::stable_sort(order.begin(), order.end(), [](const Table* a, const Table* b) {
    const bool aFirst = a->name == "Languages";
    const bool bFirst = b->name == "Languages";
    if (aFirst != bFirst) return aFirst;
    return Lower(a->name) < Lower(b->name);
  });
  return order;
}

engine::Result<Schema> ParseSchema(std::string_view text, std::string_view sourceName) {
  return Parser(sourceName).Parse(text);
}

engine::Result<Schema> ReadSchemaFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return engine::Error{path + ": cannot be read"};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseSchema(text, path);
}

std::string_view EncodingName(Encoding encoding) {
  for (const EncodingWord& e : kEncodings) {
    if (e.encoding == encoding) return e.words;
  }
  return "?";
}

std::string UpperCamel(std::string_view name) {
  std::string upper(name);
  if (!upper.empty()) upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
  return upper;
}

std::string FileStem(std::string_view tableName) {
  std::string stem = "conf_";
  for (std::size_t i = 0; i < tableName.size(); ++i) {
    const auto at = [&](std::size_t j) { return static_cast<unsigned char>(tableName[j]); };
    const bool upper = std::isupper(at(i));
    if (upper && i > 0) {
      const bool afterLowerOrDigit = std::islower(at(i - 1)) || std::isdigit(at(i - 1));
      const bool endsAnAcronym =
          std::isupper(at(i - 1)) && i + 1 < tableName.size() && std::islower(at(i + 1));
      if (afterLowerOrDigit || endsAnAcronym) stem += '_';
    }
    stem += static_cast<char>(std::tolower(at(i)));
  }
  return stem;
}

}  // namespace configgen
