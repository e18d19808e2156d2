// The protoc plugin: "mode=classes" writes each schema file's classes, "mode=index" the catalogue-wide
// MsgDef, MsgParser and MsgFactory over every file it is given.
#pragma once

#include <google/protobuf/compiler/code_generator.h>

#include <string>
#include <vector>

namespace protogen {

class CatalogueGenerator : public google::protobuf::compiler::CodeGenerator {
 public:
  bool Generate(const google::protobuf::FileDescriptor* file, const std::string& parameter,
                google::protobuf::compiler::GeneratorContext* context, std::string* error) const override;
  bool GenerateAll(const std::vector<const google::protobuf::FileDescriptor*>& files,
                   const std::string& parameter, google::protobuf::compiler::GeneratorContext* context,
                   std::string* error) const override;
};

}  // namespace protogen
