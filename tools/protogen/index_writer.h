// Writes the catalogue-wide files: MsgDef (the ids), MsgParser (id to class) and MsgFactory (every class).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/protogen/class_writer.h"
#include "tools/protogen/model.h"

namespace protogen {

// File name (relative to the output folder) to content; nothing, with error set, when two classes share
// an id.
bool WriteIndex(const std::vector<File>& files, const OutputNames& names,
                std::map<std::string, std::string>& out, std::string& error);

}  // namespace protogen
