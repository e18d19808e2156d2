/*
 * Turns each table of a schema into the text of a C++ record class, built in string streams and
 * handed back to the caller, who does the writing to disk. WriteClasses calls Header and Source
 * for every table and, if asked, TableList once for the whole schema. Small functions that map a
 * column's encoding to a type, a reader call or a visitor call are shared by Header and Source,
 * which keeps declarations and definitions in agreement. A new encoding therefore has to be
 * handled in all of them together. Fields are walked in schema order, and the generated reader
 * depends on that order.
 */
#include "tools/configgen/class_writer.h"

#include <sstream>

namespace configgen {

namespace {

constexpr std::string_view kBanner =
    "// Written by tools/configgen from game/config/tables.schema at build time.\n";

// A localised column becomes two members: m_<name> for the resolved text and m_loc_<name> for the
// key that was in the file.
bool IsLocalised(Encoding e) { return e == Encoding::LocString || e == Encoding::LocStringList; }

// The type a caller of the record sees. A LocString is a plain string here although MemberType
// stores it behind a pointer.
std::string ValueType(Encoding e) {
  switch (e) {
    case Encoding::Int32:
      return "std::int32_t";
    case Encoding::Bool:
      return "bool";
    case Encoding::Float32:
      return "float";
    case Encoding::String:
    case Encoding::LocString:
      return "std::string";
    case Encoding::LocStringList:
    case Encoding::StringList:
      return "std::vector<std::string>";
    case Encoding::Int32List:
      return "std::vector<std::int32_t>";
  }
  // Reached only by a value outside the listed encodings; the "?" then stops the generated class
  // from compiling.
  return "?";
}

// The member behind a column's accessor: a localised text is shared with its Languages row, and null when
// the key is its own text.
std::string MemberType(Encoding e) {
  return e == Encoding::LocString ? "std::shared_ptr<const std::string>" : ValueType(e);
}

bool ByValue(Encoding e) { return e == Encoding::Int32 || e == Encoding::Bool || e == Encoding::Float32; }

// Numbers and bools are returned by copy, the rest by reference into the record, so such a
// reference lives no longer than the record. An Int32List gives "const
// std::vector<std::int32_t>&".
std::string ReturnType(Encoding e) { return ByValue(e) ? ValueType(e) : "const " + ValueType(e) + "&"; }

std::string KindOf(Encoding e) {
  switch (e) {
    case Encoding::Int32:
      return "ConfValueKind::Int32";
    case Encoding::Bool:
      return "ConfValueKind::Bool";
    case Encoding::Float32:
      return "ConfValueKind::Float32";
    case Encoding::String:
    case Encoding::LocString:
      return "ConfValueKind::String";
    // The list encodings, localised or not, share one kind, and WriteProperty gives that kind no
    // getter.
    default:
      return "ConfValueKind::Array";
  }
}

// The reader call of a column's file encoding (a localised column reads its key as a string).
std::string ReadCall(Encoding e, const std::string& label) {
  // The label is the column's name, or "group.column" when Source reads a column inside a group.
  const std::string arg = "(\"" + label + "\")";
  switch (e) {
    case Encoding::Int32:
      return "reader.ReadInt32" + arg;
    case Encoding::Bool:
      return "reader.ReadBool" + arg;
    case Encoding::Float32:
      return "reader.ReadFloat32" + arg;
    case Encoding::String:
    case Encoding::LocString:
    case Encoding::LocStringList:
      return "reader.ReadString" + arg;
    case Encoding::Int32List:
      return "reader.ReadInt32List" + arg;
    case Encoding::StringList:
      return "reader.ReadStringList" + arg;
  }
  return "?";
}

// Call this only for encodings that pass IsLocalised: whatever is not a LocString is taken for a
// list of texts.
std::string Resolve(Encoding e, const std::string& key) {
  return e == Encoding::LocString ? "LocText::ShareLocString(" + key + ")"
                                  : "LocText::GetLocStringArray(" + key + ")";
}

// The keep rule's test of one column of a repetition; a bool never counts.
std::string SetTest(const Column& c) {
  switch (c.encoding) {
    case Encoding::Int32:
      return c.name + " != 0";
    case Encoding::Bool:
      // The empty test tells Source to leave this column out of the condition it joins with "||".
      return "";
    case Encoding::LocString:
      // The key is tested, not the text, because Source resolves the text only after the entry has
      // been kept.
      return "!loc_" + c.name + ".empty()";
    default:
      return "!" + c.name + ".empty()";
  }
}

// The accessors (and their loc_ twins) of a set of columns, and the members behind them.
void WriteAccessors(std::ostringstream& out, const std::vector<Column>& columns, const std::string& indent) {
  for (const Column& c : columns) {
    out << indent << ReturnType(c.encoding) << " " << c.name << "() const { return ";
    if (c.encoding == Encoding::LocString) {
      // A null pointer means the key is its own text, so the accessor falls back to the key. Both
      // branches are const strings held by the record, so the returned reference never refers to a
      // temporary.
      out << "m_" << c.name << " ? *m_" << c.name << " : m_loc_" << c.name << "; }\n";
    } else {
      out << "m_" << c.name << "; }\n";
    }
    if (IsLocalised(c.encoding))
      out << indent << "const std::string& loc_" << c.name << "() const { return m_loc_" << c.name << "; }\n";
  }
}

void WriteMembers(std::ostringstream& out, const std::vector<Column>& columns, const std::string& indent) {
  for (const Column& c : columns) {
    // The braces zero the numbers and bools of a default-constructed record, as in "std::int32_t
    // m_id{};". Strings, lists and pointers start out empty by themselves.
    out << indent << MemberType(c.encoding) << " m_" << c.name << (ByValue(c.encoding) ? "{}" : "") << ";\n";
    if (IsLocalised(c.encoding)) out << indent << "std::string m_loc_" << c.name << ";\n";
  }
}

// An entry of localised texts made by hand (outside a table's reading) gets them as plain text.
void WriteTextConstructor(std::ostringstream& out, const std::string& name,
                          const std::vector<Column>& columns) {
  bool anyText = false;
  for (const Column& c : columns) anyText = anyText || c.encoding == Encoding::LocString;
  // Without a LocString column this constructor would have the same parameter types as the main
  // one, and the class would declare the same constructor twice.
  if (!anyText) return;
  out << "    " << name << "(";
  bool first = true;
  for (const Column& c : columns) {
    out << (first ? "" : ", ") << ValueType(c.encoding) << " " << c.name;
    if (IsLocalised(c.encoding)) out << ", std::string loc_" << c.name;
    first = false;
  }
  // Delegates to the main constructor, so the members are initialised in one place.
  out << ")\n        : " << name << "(";
  first = true;
  for (const Column& c : columns) {
    out << (first ? "" : ", ");
    if (c.encoding == Encoding::LocString) {
      // The pointer made here is never null, so the accessor returns exactly the text given and
      // does not fall back to the key.
      out << "std::make_shared<const std::string>(std::move(" << c.name << "))";
    } else {
      out << (ByValue(c.encoding) ? c.name : "std::move(" + c.name + ")");
    }
    if (IsLocalised(c.encoding)) out << ", std::move(loc_" << c.name << ")";
    first = false;
  }
  out << ") {}\n";
}

void WriteSubClass(std::ostringstream& out, const Group& group) {
  // The class is named with UpperCamel while the accessor and member keep the group's own name.
  // Header, Source and WriteVisit apply the same conversion and must go on doing so.
  const std::string name = UpperCamel(group.name);
  out << "  class " << name << " {\n   public:\n    " << name << "(";
  bool first = true;
  // The parameter order is each column's text followed by its key. Source passes its arguments in
  // this order when it adds an entry, so change both together.
  for (const Column& c : group.columns) {
    out << (first ? "" : ", ") << MemberType(c.encoding) << " " << c.name;
    if (IsLocalised(c.encoding)) out << ", std::string loc_" << c.name;
    first = false;
  }
  out << ")\n        : ";
  first = true;
  for (const Column& c : group.columns) {
    // Initialisers come out in the order in which WriteMembers declares the members, m_<name> and
    // then m_loc_<name>, which is the order C++ initialises them in.
    const auto init = [&](const std::string& member) {
      out << (first ? "" : ", ") << "m_" << member << "("
          << (ByValue(c.encoding) ? member : "std::move(" + member + ")") << ")";
      first = false;
    };
    init(c.name);
    if (IsLocalised(c.encoding)) init("loc_" + c.name);
  }
  out << " {}\n";
  WriteTextConstructor(out, name, group.columns);
  out << "\n";
  WriteAccessors(out, group.columns, "    ");
  out << "\n   private:\n";
  WriteMembers(out, group.columns, "    ");
  out << "  };\n\n";
}

// Columns outside any group; Header declares the ConfGroup members separately after these.
std::vector<Column> TopColumns(const Table& table) {
  std::vector<Column> columns;
  for (const Field& f : table.fields) {
    if (!f.group) columns.push_back(f.column);
  }
  return columns;
}

std::string KeyType(const Table& table) {
  switch (table.keyKind) {
    case KeyKind::Int:
      return "std::int32_t";
    case KeyKind::String:
      return "std::string";
    case KeyKind::Composite:
      // The key holds one 32-bit integer per key column, so two key columns give
      // "std::array<std::int32_t, 2>".
      return "std::array<std::int32_t, " + std::to_string(table.keyColumns.size()) + ">";
  }
  return "?";
}

std::string Header(const Table& table) {
  const std::string cls = "Conf" + table.name;
  std::ostringstream out;
  out << kBanner << "// The records of the config table \"" << table.name << "\".\n#pragma once\n\n"
      << "#include <array>\n#include <cstdint>\n#include <memory>\n#include <span>\n#include <string>\n"
      << "#include <string_view>\n#include <vector>\n\n"
      << "#include \"engine/result.h\"\n#include \"game/config/conf_group.h\"\n"
      << "#include \"game/config/conf_table.h\"\n#include \"game/config/conf_visitor.h\"\n\n"
      << "namespace game {\n\n";
  out << "class " << cls << " {\n public:\n";
  out << "  using Key = " << KeyType(table) << ";\n";
  out << "  static constexpr std::string_view ASSET_NAME = \"" << table.name << "\";\n";
  out << "  static constexpr std::array<std::string_view, " << table.keyColumns.size() << "> KEY_COLUMNS = {";
  for (std::size_t i = 0; i < table.keyColumns.size(); ++i)
    out << (i ? ", " : "") << '"' << table.keyColumns[i] << '"';
  out << "};\n\n";
  // The nested classes go first because the group accessors below name them in their return types,
  // which C++ looks up at the point of declaration.
  for (const Field& f : table.fields) {
    if (f.group) WriteSubClass(out, *f.group);
  }
  out << "  " << cls << "() = default;\n\n";
  for (const Field& f : table.fields) {
    if (f.group) {
      out << "  const ConfGroup<" << UpperCamel(f.group->name) << ">& " << f.group->name
          << "() const { return m_" << f.group->name << "; }\n";
    } else {
      // Passing one column at a time keeps plain accessors and group accessors in the schema's
      // field order.
      WriteAccessors(out, {f.column}, "  ");
    }
  }
  out << "\n  // One row's columns, in file order.\n  void Read(ConfigReader& reader);\n"
      << "  // Every column's value in file order, and each group's kept entries.\n"
      << "  void Visit(ConfVisitor& visitor) const;\n";
  // A text key is handed out by reference, so that looking a key up copies no text.
  out << (table.keyKind == KeyKind::String ? "  const Key& key() const { return "
                                           : "  Key key() const { return ");
  // A composite key is put together on each call from its members, for example "{m_a, m_b}" for
  // key columns a and b. The other two kinds use only the first key column, so the table needs at
  // least one.
  if (table.keyKind == KeyKind::Composite) {
    out << "{";
    for (std::size_t i = 0; i < table.keyColumns.size(); ++i)
      out << (i ? ", " : "") << "m_" << table.keyColumns[i];
    out << "}";
  } else {
    out << "m_" << table.keyColumns[0];
  }
  out << "; }\n\n";

  const std::string ptr = "std::shared_ptr<const " + cls + ">";
  // These statics forward to ConfTable through the alias Table, which is declared further down as
  // private. That compiles because member function bodies are processed once the class is
  // complete.
  out << "  static void LoadAsset() { Table::LoadAsset(); }\n"
      << "  static void LoadAssetAsync() { Table::LoadAssetAsync(); }\n"
      << "  static void OnLoadObject(const std::string& name, const Quillon::AssetRef& obj,\n"
      << "                           const Quillon::CallbackData& callbackData) {\n"
      << "    Table::OnLoadObject(name, obj, callbackData);\n  }\n"
      << "  static engine::Result<> ReadBytes(std::span<const std::uint8_t> bytes) { return "
         "Table::ReadBytes(bytes); }\n";
  switch (table.keyKind) {
    case KeyKind::Int:
      out << "  static " << ptr << " Get(std::int32_t " << table.keyColumns[0] << ") { return Table::Get("
          << table.keyColumns[0] << "); }\n";
      break;
    case KeyKind::String:
      out << "  static " << ptr << " Get(std::string_view " << table.keyColumns[0] << ") { return Table::Get("
          << table.keyColumns[0] << "); }\n";
      break;
    // Callers pass the parts separately and the generated body builds the Key. Key columns a and b
    // give "Get(std::int32_t a, std::int32_t b)" returning "Table::Get(Key{a, b})", so the order
    // of keyColumns is part of the interface.
    case KeyKind::Composite:
      out << "  static " << ptr << " Get(";
      for (std::size_t i = 0; i < table.keyColumns.size(); ++i)
        out << (i ? ", " : "") << "std::int32_t " << table.keyColumns[i];
      out << ") {\n    return Table::Get(Key{";
      for (std::size_t i = 0; i < table.keyColumns.size(); ++i) out << (i ? ", " : "") << table.keyColumns[i];
      out << "});\n  }\n";
      break;
  }
  out << "  static engine::Result<" << ptr
      << "> Get(std::string_view propertyName, const ConfValue& propertyValue) {\n"
      << "    return Table::Get(propertyName, propertyValue);\n  }\n"
      << "  static const std::vector<" << ptr << ">& array() { return Table::array(); }\n"
      << "  // Every property by name, for the search by property.\n"
      << "  static const std::vector<ConfProperty<" << cls << ">>& Properties();\n\n"
      << " private:\n  using Table = ConfTable<" << cls << ">;\n\n";
  WriteMembers(out, TopColumns(table), "  ");
  for (const Field& f : table.fields) {
    if (f.group) out << "  ConfGroup<" << UpperCamel(f.group->name) << "> m_" << f.group->name << ";\n";
  }
  out << "};\n\n}  // namespace game\n";
  return out.str();
}

void WriteProperty(std::ostringstream& out, const std::string& cls, const std::string& name, Encoding e) {
  out << "      {\"" << name << "\", " << KindOf(e) << ", ";
  if (KindOf(e) == "ConfValueKind::Array") {
    // A list or group is listed by name and kind but has no getter, so code that uses the property
    // table must not call the getter of an Array.
    out << "nullptr},\n";
  } else {
    out << "[](const " << cls << "& r) -> ConfValue { return r." << name << "(); }},\n";
  }
}

// The visitor's call for one column, read through `owner` ("" for the record itself, "entry." for a
// group's entry).
std::string VisitCall(const Column& c, const std::string& owner) {
  // Values are read through the accessors rather than the members, so a LocString arrives as text
  // even when its pointer is null. With owner "entry.", a LocString column title gives
  // visitor.LocString("title", entry.title(), entry.loc_title()).
  const auto value = [&](const std::string& name) { return owner + name + "()"; };
  const std::string label = "\"" + c.name + "\", ";
  switch (c.encoding) {
    case Encoding::Int32:
      return "visitor.Int32(" + label + value(c.name) + ")";
    case Encoding::Bool:
      return "visitor.Bool(" + label + value(c.name) + ")";
    case Encoding::Float32:
      return "visitor.Float32(" + label + value(c.name) + ")";
    case Encoding::String:
      return "visitor.String(" + label + value(c.name) + ")";
    case Encoding::LocString:
      return "visitor.LocString(" + label + value(c.name) + ", " + value("loc_" + c.name) + ")";
    case Encoding::LocStringList:
      return "visitor.LocStringList(" + label + value(c.name) + ", " + value("loc_" + c.name) + ")";
    case Encoding::Int32List:
      return "visitor.Int32List(" + label + value(c.name) + ")";
    case Encoding::StringList:
      return "visitor.StringList(" + label + value(c.name) + ")";
  }
  return "?";
}

void WriteVisit(std::ostringstream& out, const Table& table) {
  out << "void Conf" << table.name << "::Visit(ConfVisitor& visitor) const {\n";
  for (const Field& f : table.fields) {
    if (!f.group) {
      out << "  " << VisitCall(f.column, "") << ";\n";
      continue;
    }
    const Group& g = *f.group;
    const std::string member = "m_" + g.name;
    // The index runs over the kept entries only, while the visitor is given PositionOf(index),
    // because Read may have skipped repetitions in between.
    out << "  visitor.BeginGroup(\"" << g.name << "\");\n"
        << "  for (std::size_t index = 0; index < " << member << ".size(); ++index) {\n"
        << "    const " << UpperCamel(g.name) << "& entry = *" << member << ".Get(index);\n"
        << "    visitor.BeginEntry(" << member << ".PositionOf(index));\n";
    for (const Column& c : g.columns) out << "    " << VisitCall(c, "entry.") << ";\n";
    out << "    visitor.EndEntry();\n  }\n  visitor.EndGroup();\n";
  }
  out << "}\n\n";
}

std::string Source(const Table& table) {
  const std::string cls = "Conf" + table.name;
  std::ostringstream out;
  out << kBanner << "#include \"game/config/" << FileStem(table.name) << ".h\"\n\n"
      << "#include \"game/config/loc_text.h\"\n\nnamespace game {\n\n";
  out << "void " << cls << "::Read(ConfigReader& reader) {\n";
  // The generated statements run in field order, and the reader takes its values one after
  // another, so reordering fields here would make a column receive another column's bytes.
  for (const Field& f : table.fields) {
    if (!f.group) {
      const Column& c = f.column;
      if (IsLocalised(c.encoding)) {
        // The key is stored first because the next generated line resolves the text from that
        // member. The file holds one value for the two members.
        out << "  m_loc_" << c.name << " = " << ReadCall(c.encoding, c.name) << ";\n";
        out << "  m_" << c.name << " = " << Resolve(c.encoding, "m_loc_" + c.name) << ";\n";
      } else {
        out << "  m_" << c.name << " = " << ReadCall(c.encoding, c.name) << ";\n";
      }
      continue;
    }
    const Group& g = *f.group;
    // Each repetition is read in full, kept or not, since its values stand in the file either way.
    // With 3 repetitions of 2 columns there are always 6 reads, and stopping early would leave the
    // next field reading from the wrong place.
    out << "  for (int repetition = 0; repetition < " << g.repetitions << "; ++repetition) {\n";
    std::string keep;
    for (const Column& c : g.columns) {
      const std::string label = g.name + "." + c.name;
      const std::string variable = IsLocalised(c.encoding) ? "loc_" + c.name : c.name;
      out << "    " << ValueType(c.encoding) << " " << variable << " = " << ReadCall(c.encoding, label)
          << ";\n";
      const std::string test = SetTest(c);
      if (!test.empty()) keep += (keep.empty() ? "" : " || ") + test;
    }
    // No column gave a test, as in a group made only of bools. Its values are still read, but no
    // entry is kept.
    if (keep.empty()) keep = "false";
    out << "    if (" << keep << ") {\n";
    // Texts are resolved inside the generated "if", so a skipped repetition costs no lookup.
    for (const Column& c : g.columns) {
      if (IsLocalised(c.encoding))
        out << "      " << MemberType(c.encoding) << " " << c.name << " = "
            << Resolve(c.encoding, "loc_" + c.name) << ";\n";
    }
    // The repetition number is stored with the entry. If only repetitions 0 and 2 are kept, the
    // second entry is added with 2, not 1.
    out << "      m_" << g.name << ".Add(repetition, " << UpperCamel(g.name) << "(";
    bool first = true;
    for (const Column& c : g.columns) {
      out << (first ? "" : ", ");
      if (IsLocalised(c.encoding)) {
        out << "std::move(" << c.name << "), std::move(loc_" << c.name << ")";
      } else {
        out << (ByValue(c.encoding) ? c.name : "std::move(" + c.name + ")");
      }
      first = false;
    }
    out << "));\n    }\n  }\n";
  }
  out << "}\n\n";
  WriteVisit(out, table);
  // The table is a static inside the function, built on the first call and shared by later ones,
  // so it does not depend on the start-up order of other globals.
  out << "const std::vector<ConfProperty<" << cls << ">>& " << cls << "::Properties() {\n"
      << "  static const std::vector<ConfProperty<" << cls << ">> properties = {\n";
  for (const Field& f : table.fields) {
    if (f.group) {
      out << "      {\"" << f.group->name << "\", ConfValueKind::Array, nullptr},\n";
      continue;
    }
    WriteProperty(out, cls, f.column.name, f.column.encoding);
    // A localised column yields two properties, its own name and the loc_ name. The key is a
    // single string even for a LocStringList, so it can be searched although the list itself has
    // no getter.
    if (IsLocalised(f.column.encoding)) WriteProperty(out, cls, "loc_" + f.column.name, Encoding::String);
  }
  out << "  };\n  return properties;\n}\n\n}  // namespace game\n";
  return out.str();
}

std::string TableList(const Schema& schema) {
  std::ostringstream out;
  out << kBanner << "#include \"game/config/config_tables.h\"\n\n";
  // The schema decides the order, and the generated vector keeps it, so whoever walks
  // ConfigTables() meets the tables in load order.
  const std::vector<const Table*> order = schema.LoadOrder();
  for (const Table* t : order) out << "#include \"game/config/" << FileStem(t->name) << ".h\"\n";
  // One template serves all tables: Entry<Record> gathers the record's static functions and two
  // lambdas without captures. The visiting lambda checks the index against the rows loaded at that
  // moment and does nothing when it is out of range.
  out << "\nnamespace game {\n\nnamespace {\n\ntemplate <class Record>\nConfigTable Entry() {\n"
      << "  return {Record::ASSET_NAME, &Record::LoadAsset, &Record::LoadAssetAsync, &Record::ReadBytes,\n"
      << "          [] { return Record::array().size(); },\n"
      << "          [](std::size_t index, ConfVisitor& visitor) {\n"
      << "            if (index < Record::array().size()) Record::array()[index]->Visit(visitor);\n"
      << "          }};\n}\n\n}  // namespace\n\n"
      << "const std::vector<ConfigTable>& ConfigTables() {\n  static const std::vector<ConfigTable> tables = "
         "{\n";
  for (const Table* t : order) out << "      Entry<Conf" << t->name << ">(),\n";
  out << "  };\n  return tables;\n}\n\n}  // namespace game\n";
  return out.str();
}

}  // namespace

std::vector<GeneratedFile> WriteClasses(const Schema& schema, bool withTableList) {
  std::vector<GeneratedFile> files;
  for (const Table& table : schema.tables) {
    // Source and TableList build their include lines from the same folder and FileStem, so a
    // change to the path here has to be made there too.
    const std::string stem = "game/config/" + FileStem(table.name);
    files.push_back({stem + ".h", Header(table)});
    files.push_back({stem + ".cpp", Source(table)});
  }
  // The list has one fixed path whatever the schema, so two schemas generated into the same folder
  // can have only one list between them.
  if (withTableList) files.push_back({"game/config/config_tables.cpp", TableList(schema)});
  return files;
}

}  // namespace configgen
