#include "tools/protogen/names.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace protogen {

namespace {

constexpr std::string_view kReserved[] = {
    // C++20 keywords and alternative tokens.
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
    "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default",
    "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false",
    "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
    "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
    "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
    "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "wchar_t", "while", "xor", "xor_eq",
    // Macros of the C and C++ libraries and the platform that a header may define.
    "NULL", "EOF", "errno", "assert", "major", "minor", "stdin", "stdout", "stderr", "linux", "unix"};

}  // namespace

std::string UpperFirst(std::string_view name) {
  std::string upper(name);
  if (!upper.empty()) upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
  return upper;
}

bool IsReservedInCpp(std::string_view name) {
  return std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved);
}

bool IsIdentifier(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string PropertyName(std::string_view memberName) {
  std::string name(memberName);
  if (IsReservedInCpp(name)) name += '_';
  return name;
}

std::optional<std::string> EnumValueName(std::string_view enumName, std::string_view valueName) {
  if (valueName.size() <= enumName.size() + 1 || valueName.substr(0, enumName.size()) != enumName ||
      valueName[enumName.size()] != '_') {
    return std::nullopt;
  }
  std::string name(valueName.substr(enumName.size() + 1));
  if (!IsIdentifier(name)) return std::nullopt;
  if (IsReservedInCpp(name)) name += '_';
  return name;
}

}  // namespace protogen
