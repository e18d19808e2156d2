// Naming rules that turn the schema's names into the C++ names of the message classes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace protogen {

// The name with its first letter upper-cased: "mac" -> "Mac", "network_type" -> "Network_type".
std::string UpperFirst(std::string_view name);

// C++ keywords and the standard library's macro names, which no member function may be called.
bool IsReservedInCpp(std::string_view name);

bool IsIdentifier(std::string_view name);

// The read accessor of a member: its name, or the name and "_" when it is reserved ("new" -> "new_").
// Every other accessor is prefixed ("setNew", "newSpecified") and keeps the name as it stands.
std::string PropertyName(std::string_view memberName);

// The C++ name of an enumeration value written "<Enumeration>_<name>" in the schema; nothing when the
// prefix is missing or what is left is no identifier. Reserved names get a trailing "_" as well.
std::optional<std::string> EnumValueName(std::string_view enumName, std::string_view valueName);

}  // namespace protogen
