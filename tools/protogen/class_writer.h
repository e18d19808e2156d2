// Writes the header and the source of one schema file's enumerations and classes.
#pragma once

#include <string>

#include "tools/protogen/model.h"

namespace protogen {

struct OutputNames {
  // Prefix of the include paths of generated headers ("protocol/").
  std::string includePrefix;
};

std::string HeaderName(const std::string& stem);  // "core/login" -> "core/login.msg.h"
std::string SourceName(const std::string& stem);

std::string WriteHeader(const File& file, const OutputNames& names);
std::string WriteSource(const File& file, const OutputNames& names);

}  // namespace protogen
