// What protogen writes, read from the schema's descriptors and checked against the catalogue's rules.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace google::protobuf {
class FileDescriptor;
}

namespace protogen {

enum class Label { Required, Optional, Repeated };
enum class Kind { Int32, Int64, Bool, Float, String, Enum, Record };

struct Member {
  std::string name;  // the catalogue's name, also every accessor's stem
  int number = 0;
  Label label = Label::Optional;
  Kind kind = Kind::Int32;
  std::string typeName;  // the enumeration or record class
  std::string property;  // the read accessor
  std::string upper;     // the name with its first letter upper-cased
  std::string storage;   // the data member
  // What an unset optional member reads (C++ expression); for a record or list, unused.
  std::string unsetValue;
  std::string comment;
};

struct Class {
  std::string name;
  std::optional<std::int32_t> msgid;
  std::vector<Member> members;  // in declaration order
  // Indexes into members of what the further constructor takes (option (pb.ctor)); empty: none.
  std::vector<std::size_t> constructorArgs;
  std::string comment;
  // Every name the class declares, against which type names are qualified.
  std::set<std::string> declaredNames;
};

struct EnumValue {
  std::string name;
  std::int32_t number = 0;
  std::string comment;
};

struct Enum {
  std::string name;
  std::vector<EnumValue> values;  // in declaration order; the first is what an unset member reads
  std::string comment;
};

struct File {
  std::string protoName;                 // "core/login.proto"
  std::string stem;                      // "core/login"
  std::vector<std::string> importStems;  // of the imports that declare classes or enumerations
  std::string comment;
  std::vector<Enum> enums;
  std::vector<Class> classes;
};

// The model of one schema file; nothing, with error set, when the file breaks a rule of the catalogue.
std::optional<File> BuildFile(const google::protobuf::FileDescriptor& file, std::string& error);

// A type name as written inside a class: qualified where a member function of the class has its name.
std::string TypeInClass(const Class& owner, const std::string& typeName);

bool IsServerToClient(const Class& c);
bool IsClientToServer(const Class& c);

}  // namespace protogen
