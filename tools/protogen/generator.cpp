#include "tools/protogen/generator.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/zero_copy_stream.h>

#include <cstring>
#include <map>
#include <memory>

#include "tools/protogen/class_writer.h"
#include "tools/protogen/index_writer.h"
#include "tools/protogen/model.h"

namespace protogen {

namespace {

using google::protobuf::FileDescriptor;
using google::protobuf::compiler::GeneratorContext;

struct Parameters {
  std::string mode = "classes";
  OutputNames names{"protocol/"};
};

bool ParseParameters(const std::string& text, Parameters& parameters, std::string* error) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(start, end - start);
    const std::size_t equals = item.find('=');
    const std::string key = item.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : item.substr(equals + 1);
    if (key == "mode" && (value == "classes" || value == "index")) {
      parameters.mode = value;
    } else if (key == "include_prefix") {
      parameters.names.includePrefix = value;
    } else {
      *error = "unknown parameter \"" + item + "\" (mode=classes|index, include_prefix=<path/>)";
      return false;
    }
    start = end + 1;
  }
  return true;
}

void WriteFile(GeneratorContext* context, const std::string& name, const std::string& content) {
  std::unique_ptr<google::protobuf::io::ZeroCopyOutputStream> out(context->Open(name));
  std::size_t written = 0;
  while (written < content.size()) {
    void* buffer;
    int size;
    if (!out->Next(&buffer, &size)) return;
    const std::size_t chunk = std::min(static_cast<std::size_t>(size), content.size() - written);
    std::memcpy(buffer, content.data() + written, chunk);
    written += chunk;
    if (chunk < static_cast<std::size_t>(size)) out->BackUp(size - static_cast<int>(chunk));
  }
}

}  // namespace

bool CatalogueGenerator::Generate(const FileDescriptor* file, const std::string& parameter,
                                  GeneratorContext* context, std::string* error) const {
  return GenerateAll({file}, parameter, context, error);
}

bool CatalogueGenerator::GenerateAll(const std::vector<const FileDescriptor*>& files,
                                     const std::string& parameter, GeneratorContext* context,
                                     std::string* error) const {
  Parameters parameters;
  if (!ParseParameters(parameter, parameters, error)) return false;
  std::vector<File> models;
  for (const FileDescriptor* file : files) {
    auto model = BuildFile(*file, *error);
    if (!model) return false;
    models.push_back(std::move(*model));
  }
  if (parameters.mode == "index") {
    std::map<std::string, std::string> outputs;
    if (!WriteIndex(models, parameters.names, outputs, *error)) return false;
    for (const auto& [name, content] : outputs) WriteFile(context, name, content);
    return true;
  }
  for (const auto& model : models) {
    WriteFile(context, HeaderName(model.stem), WriteHeader(model, parameters.names));
    WriteFile(context, SourceName(model.stem), WriteSource(model, parameters.names));
  }
  return true;
}

}  // namespace protogen
