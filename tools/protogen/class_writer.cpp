/*
 * Turns a parsed schema file into the text of a C++ header and its source, built line by line in a
 * CodeWriter. WriteHeader emits forward declarations, enumerations and classes; WriteSource emits
 * the bodies of the merge, measure, bound, write and decode functions that those classes declare.
 * Both lean on the same choices: ValueType and StorageDeclaration fix how a member is held, and
 * the accessors, CodingOf and WriteDecode must all treat it in that form. Declarations and merges
 * follow schema order, while the coding passes and the decoder follow field numbers through
 * ByNumber.
 */
#include "tools/protogen/class_writer.h"

#include <algorithm>

#include "tools/protogen/code_writer.h"

namespace protogen {

namespace {

const char* LabelText(Label label) {
  switch (label) {
    case Label::Required:
      return "required";
    case Label::Optional:
      return "optional";
    case Label::Repeated:
      return "repeated";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new label is not handled.
  return "";
}

// The schema's word for the type, used only in the comment above a member's accessors; ValueType
// gives the C++ type.
std::string KindText(const Member& m) {
  switch (m.kind) {
    case Kind::Int32:
      return "int32";
    case Kind::Int64:
      return "int64";
    case Kind::Bool:
      return "bool";
    case Kind::Float:
      return "float";
    case Kind::String:
      return "string";
    case Kind::Enum:
    case Kind::Record:
      return m.typeName;
  }
  return "";
}

// The C++ type of one value of the member (one element, for a list).
std::string ValueType(const Class& c, const Member& m) {
  switch (m.kind) {
    case Kind::Int32:
      return "std::int32_t";
    case Kind::Int64:
      return "std::int64_t";
    case Kind::Bool:
      return "bool";
    case Kind::Float:
      return "float";
    case Kind::String:
      return "std::string";
    case Kind::Enum:
      return TypeInClass(c, m.typeName);
    case Kind::Record:
      // A shared pointer works with a class that is only forward declared, so records can refer to
      // each other, or to themselves, in any order.
      return "std::shared_ptr<" + TypeInClass(c, m.typeName) + ">";
  }
  return "";
}

// The value an enumeration, number or bool member holds at construction.
std::string InitialValue(const Class& c, const Member& m) {
  switch (m.kind) {
    case Kind::Bool:
      return "false";
    case Kind::Float:
      return "0.0f";
    case Kind::Enum:
      // Empty braces give the enumeration's zero value even when no enumerator is named for zero.
      return TypeInClass(c, m.typeName) + "{}";
    // Only the two integer kinds get here: StorageDeclaration, the one caller, deals with texts
    // and records before it asks for an initial value.
    default:
      return "0";
  }
}

// What an optional number, bool or enumeration reads as while unset. An enumeration's value goes
// through TypeInClass like its type name; other values are pasted in as they are, so unsetValue
// must already be a valid C++ expression.
std::string UnsetValue(const Class& c, const Member& m) {
  return m.kind == Kind::Enum ? TypeInClass(c, m.unsetValue) : m.unsetValue;
}

bool IsText(const Member& m) { return m.kind == Kind::String; }
bool IsRecord(const Member& m) { return m.kind == Kind::Record; }

// Members declared with numbers 3, 1, 2 come back as 1, 2, 3, and equal numbers keep their schema
// order. The pointers lead into c.members, so the class must outlive the result and its member
// list must not change meanwhile.
std::vector<const Member*> ByNumber(const Class& c) {
  std::vector<const Member*> members;
  for (const auto& m : c.members) members.push_back(&m);
  std::stable_sort(members.begin(), members.end(),
                   [](const Member* a, const Member* b) { return a->number < b->number; });
  return members;
}

// The branches mirror StorageDeclaration: a list is a bare vector, a record a pointer, a text or
// optional value a std::optional, and a required number a plain value. A change to the storage of
// one shape needs the matching change here, in WriteUpdate, in CodingOf and in WriteDecode.
void WriteAccessors(CodeWriter& w, const Class& c, const Member& m) {
  w.Line("// " + std::to_string(m.number) + " " + m.name + ": " + LabelText(m.label) + " " + KindText(m) +
         ".");
  if (!m.comment.empty()) w.Comment(m.comment);
  const std::string type = ValueType(c, m);
  const std::string& p = m.property;
  const std::string& s = m.storage;

  // A list gets no setter and no set flag: callers edit it through the non-const reference, and an
  // empty list stands for an absent one.
  if (m.label == Label::Repeated) {
    w.Line("std::vector<" + type + ">& " + p + "() { return " + s + "; }");
    w.Line("const std::vector<" + type + ">& " + p + "() const { return " + s + "; }");
    return;
  }
  if (IsRecord(m)) {
    if (m.label == Label::Optional)
      w.Line("// Null when unset; an optional record has no set flag and is never merged.");
    w.Line("const " + type + "& " + p + "() const { return " + s + "; }");
    w.Line("const " + type + "& get" + m.upper + "() const { return " + s + "; }");
    w.Line("void set" + m.upper + "(" + type + " value) { " + s + " = std::move(value); }");
    return;
  }
  if (IsText(m)) {
    if (m.label == Label::Required) w.Line("// Empty while never set; a text never set is not written.");
    // The getter hands out a reference, so the unset case names EmptyText() where a string built
    // in the expression would dangle.
    w.Line("const std::string& " + p + "() const { return " + s + " ? *" + s + " : EmptyText(); }");
    w.Line("const std::string& get" + m.upper + "() const { return " + p + "(); }");
    w.Line("void set" + m.upper + "(std::string value) { " + s + " = std::move(value); }");
  } else if (m.label == Label::Required) {
    // A required number has no unset state: before any set call it reads as its initial value, and
    // it is written like that too.
    w.Line(type + " " + p + "() const { return " + s + "; }");
    w.Line(type + " get" + m.upper + "() const { return " + s + "; }");
    w.Line("void set" + m.upper + "(" + type + " value) { " + s + " = value; }");
    return;
  } else {
    w.Line(type + " " + p + "() const { return " + s + ".value_or(" + UnsetValue(c, m) + "); }");
    w.Line(type + " get" + m.upper + "() const { return " + p + "(); }");
    w.Line("void set" + m.upper + "(" + type + " value) { " + s + " = value; }");
  }
  // Only texts and optional numbers, bools and enumerations come this far, and a required text is
  // stopped here: it is held in a std::optional as well but offers no set flag.
  if (m.label == Label::Optional) {
    w.Line("bool " + m.name + "Specified() const { return " + s + ".has_value(); }");
    w.Line("void set" + m.upper + "Specified(bool specified) { SetSpecified(" + s + ", specified, " +
           UnsetValue(c, m) + "); }");
    w.Line("bool ShouldSerialize" + m.name + "() const { return " + s + ".has_value(); }");
    w.Line("void Reset" + m.name + "() { " + s + ".reset(); }");
  }
}

// The order of the tests matters. Records come before the optional test, since a null pointer
// already means unset and a std::optional around it would add a second empty state. Texts are
// optional under either label, so that one never set can be told from one set to the empty string.
std::string StorageDeclaration(const Class& c, const Member& m) {
  const std::string type = ValueType(c, m);
  if (m.label == Label::Repeated) return "std::vector<" + type + "> " + m.storage + ";";
  if (IsRecord(m)) return type + " " + m.storage + ";";
  if (IsText(m) || m.label == Label::Optional) return "std::optional<" + type + "> " + m.storage + ";";
  // The initialiser is needed because the generated default constructor is user-provided:
  // std::make_shared does not zero the object first, and a bare number would hold an indeterminate
  // value.
  return type + " " + m.storage + " = " + InitialValue(c, m) + ";";
}

// The constructor that sets the members named by (pb.ctor), for an object that the client builds.
void WriteConstructor(CodeWriter& w, const Class& c) {
  if (c.constructorArgs.empty()) return;
  std::string parameters;
  std::string body;
  // The indexes point into c.members and must be in range; their order becomes the parameter
  // order.
  for (const std::size_t index : c.constructorArgs) {
    const Member& m = c.members[index];
    const bool moves = IsText(m) || IsRecord(m);
    if (!parameters.empty()) parameters += ", ";
    parameters += ValueType(c, m) + " " + m.property;
    // Going through the setters marks an optional argument as set, even when the value passed
    // equals its unset value.
    body += " set" + m.upper + "(" + (moves ? "std::move(" + m.property + ")" : m.property) + ");";
  }
  w.Line("// Sets what a sender names; every other member stays unset.");
  // A single argument makes the constructor explicit, so that a plain value does not convert
  // silently into a message. One int32 member with property id and upper Id in class Foo gives:
  // explicit Foo(std::int32_t id) { setId(id); }
  w.Line(std::string(c.constructorArgs.size() == 1 ? "explicit " : "") + c.name + "(" + parameters + ") {" +
         body + " }");
}

void WriteClassDeclaration(CodeWriter& w, const Class& c) {
  if (!c.comment.empty()) w.Comment(c.comment);
  // A class without a message id is a plain record and gets no _msgid override below.
  if (c.msgid) {
    w.Comment(c.name + ": message " + std::to_string(*c.msgid) +
              (IsServerToClient(c) ? ", server to client." : ", client to server."));
  } else {
    w.Comment(c.name + ": record.");
  }
  w.Line("class " + c.name + " final : public msg_base {");
  w.Line(" public:");
  w.Indent();
  w.Line("// Written out, so that a value-initialised object (std::make_shared) is not zeroed first.");
  w.Line(c.name + "() {}");
  WriteConstructor(w, c);
  w.Line();
  if (c.msgid) {
    w.Line("std::int32_t _msgid() const override { return " + std::to_string(*c.msgid) + "; }");
    w.Line();
  }
  for (const auto& m : c.members) {
    WriteAccessors(w, c, m);
    w.Line();
  }
  w.Line("// Merges target into this object, member by member.");
  w.Line("void Update" + c.name + "(const " + c.name + "& target);");
  w.Outdent();
  w.Line();
  w.Line(" private:");
  w.Indent();
  w.Line("friend struct wire::Access;");
  w.Line();
  // These four signatures must match the definitions from WriteSizePass, WriteWrite and
  // WriteDecode; a change on one side alone stops the generated code from compiling.
  w.Line("std::size_t MeasureFields(wire::SizeCache& sizes) const override;");
  w.Line("std::size_t BoundFields() const override;");
  w.Line("std::uint8_t* WriteFields(std::uint8_t* out) const override;");
  w.Line("bool DecodeFields(wire::Decoder& in) override;");
  if (!c.members.empty()) w.Line();
  for (const auto& m : c.members) w.Line(StorageDeclaration(c, m));
  w.Outdent();
  w.Line("};");
}

void WriteUpdate(CodeWriter& w, const Class& c) {
  // False for a class with no members or with optional records only. The generated body then never
  // reads its parameter, which is left unnamed to avoid an unused-parameter warning.
  const bool merges = std::any_of(c.members.begin(), c.members.end(), [](const Member& m) {
    return !(IsRecord(m) && m.label == Label::Optional);
  });
  const std::string target = merges ? " target" : "";
  w.Line("void " + c.name + "::Update" + c.name + "(const " + c.name + "&" + target + ") {");
  w.Indent();
  for (const auto& m : c.members) {
    const std::string& s = m.storage;
    if (m.label == Label::Repeated) {
      // A non-empty list replaces the old one as a whole: [1, 2] merged with [3] gives [3]. An
      // empty list in the target changes nothing, so a merge cannot clear a list. In a list of
      // records the pointers are copied, so both objects share the records afterwards.
      w.Line("if (!target." + s + ".empty()) " + s + " = target." + s + ";");
    } else if (IsRecord(m) && m.label == Label::Required) {
      w.Line("if (target." + s + ") {");
      w.Indent();
      // A missing record is created and then merged into, not taken over by pointer, so the two
      // objects do not share this record.
      w.Line("if (!" + s + ") " + s + " = std::make_shared<" + TypeInClass(c, m.typeName) + ">();");
      w.Line(s + "->Update" + m.typeName + "(*target." + s + ");");
      w.Outdent();
      w.Line("}");
    } else if (IsRecord(m)) {
      w.Line("// " + m.name + ": an optional record is not merged.");
    } else if (m.label == Label::Required) {
      // Nothing tells whether a required number was ever set, so the target's value wins even when
      // it is just the initial 0.
      w.Line(s + " = target." + s + ";");
    } else {
      w.Line("if (target." + s + ") " + s + " = target." + s + ";");
    }
  }
  w.Outdent();
  w.Line("}");
}

// Counts lists of records too, as CodingOf does for takesSizes: the sizes parameter must have a
// name exactly when some measure statement passes it on.
bool HasRecords(const Class& c) { return std::any_of(c.members.begin(), c.members.end(), IsRecord); }

// How the size pass and the write pass treat one member: the wire helper's stem, its arguments after
// the field number, and the guard that leaves an absent member out.
struct Coding {
  std::string guard;  // empty: always written
  // The stem "Field" becomes FieldSize, FieldBound or WriteField, depending on the pass.
  std::string helper;
  // The C++ expression handed to the helper, dereferenced or unwrapped where the guard has shown
  // that a value is there.
  std::string value;
  bool takesSizes = false;
};

// For storage v: a required number gives v with no guard, so 0 is still written; an optional
// number or a text gives *v guarded by v; a record gives v.get() guarded by v, so a null record is
// left out even when it is required. Lists have no guard, and their helper is also called for an
// empty list.
Coding CodingOf(const Member& m) {
  const std::string& s = m.storage;
  if (m.label == Label::Repeated) return {"", IsRecord(m) ? "RecordList" : "List", s, IsRecord(m)};
  if (IsRecord(m)) return {s, "RecordField", s + ".get()", true};
  if (IsText(m) || m.label == Label::Optional) return {s, "Field", "*" + s, false};
  return {"", "Field", s, false};
}

enum class Pass { Measure, Bound, Write };

// One pass over the members in field order: "size += wire::<Helper>Size(...)",
// "size += wire::<Helper>Bound(...)" or "out = wire::Write<Helper>(out, ...)".
void WritePass(CodeWriter& w, const Class& c, Pass pass) {
  // Measure and Write take the same members in the same order under the same guards, so the size
  // measured covers the fields that are then written.
  for (const Member* m : ByNumber(c)) {
    const Coding coding = CodingOf(*m);
    const bool takesSizes = coding.takesSizes && pass == Pass::Measure;
    // Ends the call as well, so each case below supplies only the opening part. An optional int32
    // numbered 3 in storage v gives, when measuring: if (v) size += wire::FieldSize(3, *v);
    const std::string arguments =
        std::to_string(m->number) + ", " + coding.value + (takesSizes ? ", sizes" : "") + ");";
    std::string statement;
    switch (pass) {
      case Pass::Measure:
        statement = "size += wire::" + coding.helper + "Size(" + arguments;
        break;
      case Pass::Bound:
        statement = "size += wire::" + coding.helper + "Bound(" + arguments;
        break;
      case Pass::Write:
        statement = "out = wire::Write" + coding.helper + "(out, " + arguments;
        break;
    }
    // An optional number's bound is taken whether it is set or not: a constant, where a test per member
    // would cost more than the few bytes of room it saves.
    if (pass == Pass::Bound && m->label == Label::Optional && !IsText(*m) && !IsRecord(*m)) {
      // Passes the std::optional itself, not its value: without the guard, dereferencing it would
      // be undefined while it is unset.
      w.Line("size += wire::FieldBound(" + std::to_string(m->number) + ", " + m->storage + ");");
      continue;
    }
    w.Line(coding.guard.empty() ? statement : "if (" + coding.guard + ") " + statement);
  }
}

// A size pass: MeasureFields (exact, recording the records' sizes) or BoundFields (at least the size).
void WriteSizePass(CodeWriter& w, const Class& c, Pass pass) {
  if (pass == Pass::Measure) {
    // Without records the parameter stays unnamed, since no statement would use it; the
    // declaration in the class may still name it.
    w.Line("std::size_t " + c.name + "::MeasureFields(wire::SizeCache&" +
           std::string(HasRecords(c) ? " sizes" : "") + ") const {");
  } else {
    w.Line("std::size_t " + c.name + "::BoundFields() const {");
  }
  w.Indent();
  if (c.members.empty()) {
    w.Line("return 0;");
  } else {
    w.Line("std::size_t size = 0;");
    WritePass(w, c, pass);
    w.Line("return size;");
  }
  w.Outdent();
  w.Line("}");
}

// The generated function gets no end of the buffer, so the room for the whole message must be
// there before the call. A class without members returns out unchanged.
void WriteWrite(CodeWriter& w, const Class& c) {
  w.Line("std::uint8_t* " + c.name + "::WriteFields(std::uint8_t* out) const {");
  w.Indent();
  WritePass(w, c, Pass::Write);
  w.Line("return out;");
  w.Outdent();
  w.Line("}");
}

// Integers, bools and enumerations share the default. For a list this is the type of a single
// element; WriteDecode adds the packed form itself.
const char* WireTypeOf(const Member& m) {
  switch (m.kind) {
    case Kind::Float:
      return "wire::kFixed32";
    case Kind::String:
    case Kind::Record:
      return "wire::kLength";
    default:
      return "wire::kVarint";
  }
}

// One loop over the fields, a case per tag that the class reads; a case continues the loop when its
// read succeeded (the read returns the position after the field) and breaks out to the failure otherwise.
void WriteDecode(CodeWriter& w, const Class& c) {
  w.Line("bool " + c.name + "::DecodeFields(wire::Decoder& in) {");
  w.Indent();
  // With no members the switch would hold only its default, so the whole input is handed over in
  // one call.
  if (c.members.empty()) {
    w.Line("return in.SkipAllUndeclared(*this);");
    w.Outdent();
    w.Line("}");
    return;
  }
  std::string declared;
  // Becomes the braced list in the default case, such as "1, 2, 5".
  for (const Member* m : ByNumber(c)) declared += (declared.empty() ? "" : ", ") + std::to_string(m->number);
  w.Line("const std::uint8_t* p = in.Start();");
  w.Line("const std::uint8_t* const end = in.End();");
  w.Line("while (p < end) {");
  w.Indent();
  w.Line("const std::uint32_t tag = in.ReadTag(p);");
  w.Line("switch (tag) {");
  w.Indent();
  // In the generated code, continue goes on with the while loop, whereas break leaves only the
  // switch and lands on the FailedIn line. A failed read has already set p to null, so p must not
  // be used after the break.
  const auto readCase = [&w](const std::string& tag, const std::string& read) {
    w.Line("case " + tag + ":");
    w.Line("  if ((p = " + read + ") != nullptr) continue;");
    w.Line("  break;");
  };
  for (const Member* m : ByNumber(c)) {
    const std::string n = std::to_string(m->number);
    const std::string& s = m->storage;
    const std::string tag = "wire::Tag(" + n + ", " + WireTypeOf(*m) + ")";
    if (m->label == Label::Repeated) {
      // The tag serves both as a case label and as a template argument, so wire::Tag has to be a
      // constant expression.
      readCase(tag, "in.Append<" + tag + ">(p, " + s + ")");
      // A list of numbers is read both one element per tag and packed: a list of int32 numbered 4
      // gets a case for Tag(4, kVarint) and one for Tag(4, kLength). Texts and records already use
      // kLength, and a second case with the same label would not compile.
      if (!IsText(*m) && !IsRecord(*m))
        readCase("wire::Tag(" + n + ", wire::kLength)", "in.AppendPacked(p, " + s + ")");
    } else if (IsRecord(*m) || (m->label == Label::Required && !IsText(*m))) {
      readCase(tag, "in.Read(p, " + s + ")");
    } else {
      // emplace() makes the member set and gives the read a fresh value to fill, so a field that
      // occurs twice keeps its last value.
      readCase(tag, "in.Read(p, " + s + ".emplace())");
    }
  }
  // Labels include the wire type, so a declared number that arrives with another wire type ends up
  // here too.
  w.Line("default:");
  w.Line("  if ((p = in.SkipUndeclared(p, tag, *this, {" + declared + "})) != nullptr) continue;");
  w.Line("  break;");
  w.Outdent();
  w.Line("}");
  // Inside the loop but after the switch, so only a break gets here.
  w.Line("return in.FailedIn(tag);");
  w.Outdent();
  w.Line("}");
  // Empty input skips the loop and succeeds, with the members left as they were.
  w.Line("return true;");
  w.Outdent();
  w.Line("}");
}

std::string Banner(const File& file) {
  return "// Generated by protogen from " + file.protoName + "; edit the schema, not this file.";
}

}  // namespace

// Also builds the include lines for imports and for the source's own header, so the header must be
// saved under this name.
std::string HeaderName(const std::string& stem) { return stem + ".msg.h"; }
std::string SourceName(const std::string& stem) { return stem + ".msg.cpp"; }

std::string WriteHeader(const File& file, const OutputNames& names) {
  CodeWriter w;
  w.Line(Banner(file));
  if (!file.comment.empty()) w.Comment(file.comment);
  w.Line("#pragma once");
  w.Line();
  for (const char* system : {"cstddef", "cstdint", "memory", "optional", "string", "utility", "vector"}) {
    w.Line(std::string("#include <") + system + ">");
  }
  w.Line();
  w.Line("#include \"" + names.includePrefix + "core/msg_base.h\"");
  for (const auto& import : file.importStems)
    w.Line("#include \"" + names.includePrefix + HeaderName(import) + "\"");
  w.Line();
  w.Line("namespace pb {");
  w.Line();
  // Together with the shared pointers in ValueType, these let the classes below name each other
  // whatever their order in the schema.
  for (const auto& c : file.classes) w.Line("class " + c.name + ";");
  if (!file.classes.empty()) w.Line();
  // Enumerations come before the classes, whose inline accessors and initialisers use the types
  // and their values; unlike the classes they are not declared ahead.
  for (const auto& e : file.enums) {
    if (!e.comment.empty()) w.Comment(e.comment);
    w.Line("enum class " + e.name + " : std::int32_t {");
    w.Indent();
    for (const auto& value : e.values) {
      if (!value.comment.empty()) w.Comment(value.comment);
      w.Line(value.name + " = " + std::to_string(value.number) + ",");
    }
    w.Outdent();
    w.Line("};");
    w.Line();
  }
  for (const auto& c : file.classes) {
    WriteClassDeclaration(w, c);
    w.Line();
  }
  w.Line("}  // namespace pb");
  return w.text();
}

std::string WriteSource(const File& file, const OutputNames& names) {
  CodeWriter w;
  w.Line(Banner(file));
  w.Line("#include \"" + names.includePrefix + HeaderName(file.stem) + "\"");
  w.Line();
  w.Line("#include \"" + names.includePrefix + "core/wire.h\"");
  w.Line();
  w.Line("namespace pb {");
  // Each class gets the five definitions its declaration promises, with or without members.
  for (const auto& c : file.classes) {
    w.Line();
    w.Line("// " + c.name);
    w.Line();
    WriteUpdate(w, c);
    w.Line();
    WriteSizePass(w, c, Pass::Measure);
    w.Line();
    WriteSizePass(w, c, Pass::Bound);
    w.Line();
    WriteWrite(w, c);
    w.Line();
    WriteDecode(w, c);
  }
  w.Line();
  w.Line("}  // namespace pb");
  return w.text();
}

}  // namespace protogen
