#include "tools/protogen/model.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "tools/protogen/names.h"

namespace protogen {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::SourceLocation;
using google::protobuf::UnknownField;

// The numbers of the message options (pb.msgid) and (pb.ctor) in msg_options.proto.
constexpr int kMsgIdOption = 50000;
constexpr int kCtorOption = 50001;
constexpr const char* kPackage = "pb";

// Names the runtime base class and every generated class declare themselves.
const std::set<std::string> kBaseNames = {
    "_msgid", "GetExtensionObject", "extensionObject", "Serialize",     "AppendTo",    "ByteSize",
    "Decode", "EmptyText",          "SetSpecified",    "MeasureFields", "WriteFields", "DecodeField"};

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return text.substr(start);
}

template <class D>
std::string CommentOf(const D& descriptor) {
  SourceLocation location;
  if (!descriptor.GetSourceLocation(&location)) return {};
  std::string comment = Trim(location.leading_comments);
  if (comment.empty()) comment = Trim(location.trailing_comments);
  return comment;
}

// Custom options reach a plugin as unknown fields of the options message, since the plugin does not
// link the option's own descriptor.
struct ClassOptions {
  std::optional<std::int32_t> msgid;
  std::vector<std::string> ctor;
};

ClassOptions OptionsOf(const Descriptor& message) {
  const auto& options = message.options();
  const auto& unknown = options.GetReflection()->GetUnknownFields(options);
  ClassOptions read;
  for (int i = 0; i < unknown.field_count(); ++i) {
    const UnknownField& field = unknown.field(i);
    if (field.number() == kMsgIdOption && field.type() == UnknownField::TYPE_VARINT) {
      read.msgid = static_cast<std::int32_t>(field.varint());
    } else if (field.number() == kCtorOption && field.type() == UnknownField::TYPE_LENGTH_DELIMITED) {
      read.ctor.push_back(field.length_delimited());
    }
  }
  return read;
}

std::string FloatLiteral(float value) {
  if (std::isnan(value)) return "std::numeric_limits<float>::quiet_NaN()";
  if (std::isinf(value)) {
    return value > 0 ? "std::numeric_limits<float>::infinity()" : "-std::numeric_limits<float>::infinity()";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  std::string literal = text;
  if (literal.find_first_of(".e") == std::string::npos) literal += ".0";
  return literal + "f";
}

std::string Int64Literal(std::int64_t value) {
  if (value == std::numeric_limits<std::int64_t>::min()) return "std::numeric_limits<std::int64_t>::min()";
  return std::to_string(value);
}

std::string Int32Literal(std::int32_t value) {
  if (value == std::numeric_limits<std::int32_t>::min()) return "std::numeric_limits<std::int32_t>::min()";
  return std::to_string(value);
}

bool Fail(std::string& error, const std::string& where, const std::string& what) {
  error = where + ": " + what;
  return false;
}

bool BuildMember(const FieldDescriptor& field, const std::string& className, Member& member,
                 std::string& error) {
  const std::string where = className + "." + field.name();
  member.name = field.name();
  member.number = field.number();
  member.comment = CommentOf(field);
  member.property = PropertyName(member.name);
  member.upper = UpperFirst(member.name);
  member.storage = "m_" + member.name;
  if (!IsIdentifier(member.name)) return Fail(error, where, "the name is no C++ identifier");
  if (field.real_containing_oneof() != nullptr) return Fail(error, where, "the catalogue has no oneof");
  if (field.is_packed()) return Fail(error, where, "no list of the catalogue is packed");

  member.label = field.is_repeated()   ? Label::Repeated
                 : field.is_required() ? Label::Required
                                       : Label::Optional;
  switch (field.type()) {
    case FieldDescriptor::TYPE_INT32:
      member.kind = Kind::Int32;
      member.unsetValue = Int32Literal(field.default_value_int32());
      break;
    case FieldDescriptor::TYPE_INT64:
      member.kind = Kind::Int64;
      member.unsetValue = Int64Literal(field.default_value_int64());
      break;
    case FieldDescriptor::TYPE_BOOL:
      member.kind = Kind::Bool;
      member.unsetValue = field.default_value_bool() ? "true" : "false";
      break;
    case FieldDescriptor::TYPE_FLOAT:
      member.kind = Kind::Float;
      member.unsetValue = FloatLiteral(field.default_value_float());
      break;
    case FieldDescriptor::TYPE_STRING:
      member.kind = Kind::String;
      if (field.has_default_value()) return Fail(error, where, "texts take no default value");
      member.unsetValue = "std::string()";
      break;
    case FieldDescriptor::TYPE_ENUM: {
      member.kind = Kind::Enum;
      const EnumDescriptor& type = *field.enum_type();
      member.typeName = type.name();
      // proto2's default is the first declared value unless the field names another.
      const auto* unset = field.default_value_enum();
      auto valueName = EnumValueName(type.name(), unset->name());
      if (!valueName)
        return Fail(error, where, "its enumeration's values lack the prefix " + type.name() + "_");
      member.unsetValue = type.name() + "::" + *valueName;
      break;
    }
    case FieldDescriptor::TYPE_MESSAGE:
      member.kind = Kind::Record;
      member.typeName = field.message_type()->name();
      member.unsetValue = "nullptr";
      break;
    default:
      return Fail(error, where,
                  std::string("the catalogue has no members of type ") + field.type_name() +
                      "; it uses int32, int64, bool, float, string, enumerations and records");
  }
  return true;
}

// Every member function a member brings, so that two members cannot bring the same one.
std::vector<std::string> AccessorNames(const Member& member) {
  std::vector<std::string> names = {member.property, member.storage};
  if (member.label == Label::Repeated) return names;
  names.push_back("get" + member.upper);
  names.push_back("set" + member.upper);
  const bool hasFlag = member.label == Label::Optional && member.kind != Kind::Record;
  if (hasFlag) {
    names.push_back(member.name + "Specified");
    names.push_back("set" + member.upper + "Specified");
    names.push_back("ShouldSerialize" + member.name);
    names.push_back("Reset" + member.name);
  }
  return names;
}

bool BuildClass(const Descriptor& message, Class& model, std::string& error) {
  model.name = message.name();
  model.comment = CommentOf(message);
  const ClassOptions options = OptionsOf(message);
  model.msgid = options.msgid;
  const std::string& name = model.name;
  if (message.nested_type_count() > 0 || message.enum_type_count() > 0) {
    return Fail(error, name, "nested declarations are not used; declare them at file level");
  }
  if (message.extension_range_count() > 0 || message.extension_count() > 0) {
    return Fail(error, name, "the catalogue has no extensions");
  }
  const bool isMessage = name.rfind("CS", 0) == 0 || name.rfind("SC", 0) == 0;
  if (isMessage && !model.msgid) return Fail(error, name, "a CS/SC message needs option (pb.msgid)");
  if (isMessage && *model.msgid <= 0) return Fail(error, name, "message ids are positive");
  if (!isMessage && name.rfind("D", 0) != 0) {
    return Fail(error, name, "class names begin with CS, SC (messages) or D (records)");
  }
  if (!isMessage && model.msgid) return Fail(error, name, "a record (D...) carries no message id");

  std::map<std::string, std::string> owners;  // member function -> who brings it
  for (const auto& base : kBaseNames) owners[base] = "the message base";
  owners[name] = "the class itself";
  owners["Update" + name] = "the merge method";
  for (int i = 0; i < message.field_count(); ++i) {
    Member member;
    if (!BuildMember(*message.field(i), name, member, error)) return false;
    for (const auto& accessor : AccessorNames(member)) {
      auto [it, inserted] = owners.emplace(accessor, member.name);
      if (!inserted) {
        return Fail(error, name + "." + member.name,
                    "its accessor " + accessor + " clashes with " + it->second);
      }
    }
    model.members.push_back(std::move(member));
  }
  for (const auto& [declared, owner] : owners) model.declaredNames.insert(declared);
  for (const auto& argument : options.ctor) {
    const auto it = std::find_if(model.members.begin(), model.members.end(),
                                 [&](const Member& m) { return m.name == argument; });
    if (it == model.members.end()) return Fail(error, name, "(pb.ctor) names no member " + argument);
    if (it->label == Label::Repeated) return Fail(error, name, "(pb.ctor) takes no list: " + argument);
    const auto index = static_cast<std::size_t>(it - model.members.begin());
    if (std::find(model.constructorArgs.begin(), model.constructorArgs.end(), index) !=
        model.constructorArgs.end()) {
      return Fail(error, name, "(pb.ctor) names " + argument + " twice");
    }
    model.constructorArgs.push_back(index);
  }
  return true;
}

bool BuildEnum(const EnumDescriptor& descriptor, Enum& model, std::string& error) {
  model.name = descriptor.name();
  model.comment = CommentOf(descriptor);
  if (model.name.rfind("E", 0) != 0) return Fail(error, model.name, "enumeration names begin with E");
  for (int i = 0; i < descriptor.value_count(); ++i) {
    const auto& value = *descriptor.value(i);
    auto name = EnumValueName(model.name, value.name());
    if (!name) {
      return Fail(error, model.name + "." + value.name(),
                  "write every value with its enumeration's name as prefix: " + model.name + "_<name>");
    }
    model.values.push_back({*name, value.number(), CommentOf(value)});
  }
  return true;
}

std::string StemOf(const std::string& protoName) {
  const std::string suffix = ".proto";
  if (protoName.size() > suffix.size() &&
      protoName.compare(protoName.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return protoName.substr(0, protoName.size() - suffix.size());
  }
  return protoName;
}

}  // namespace

std::optional<File> BuildFile(const FileDescriptor& file, std::string& error) {
  File model;
  model.protoName = file.name();
  model.stem = StemOf(file.name());
  if (file.syntax() != FileDescriptor::SYNTAX_PROTO2) {
    Fail(error, file.name(), "the catalogue is proto2");
    return std::nullopt;
  }
  if (file.package() != kPackage) {
    Fail(error, file.name(), "the catalogue's package is pb");
    return std::nullopt;
  }
  if (file.extension_count() > 0 || file.service_count() > 0) {
    Fail(error, file.name(), "schema files declare enumerations and messages only");
    return std::nullopt;
  }
  SourceLocation location;
  // The file's own comment is the one in front of its syntax statement.
  if (file.GetSourceLocation(std::vector<int>{12}, &location))
    model.comment = Trim(location.leading_comments);
  for (int i = 0; i < file.dependency_count(); ++i) {
    const FileDescriptor& import = *file.dependency(i);
    if (import.message_type_count() > 0 || import.enum_type_count() > 0)
      model.importStems.push_back(StemOf(import.name()));
  }
  for (int i = 0; i < file.enum_type_count(); ++i) {
    Enum e;
    if (!BuildEnum(*file.enum_type(i), e, error)) return std::nullopt;
    model.enums.push_back(std::move(e));
  }
  for (int i = 0; i < file.message_type_count(); ++i) {
    Class c;
    if (!BuildClass(*file.message_type(i), c, error)) return std::nullopt;
    model.classes.push_back(std::move(c));
  }
  return model;
}

std::string TypeInClass(const Class& owner, const std::string& typeName) {
  // The class's own name inside it is the class itself.
  if (typeName == owner.name) return typeName;
  return owner.declaredNames.count(typeName) ? "::pb::" + typeName : typeName;
}

bool IsServerToClient(const Class& c) { return c.msgid && c.name.rfind("SC", 0) == 0; }
bool IsClientToServer(const Class& c) { return c.msgid && c.name.rfind("CS", 0) == 0; }

}  // namespace protogen
