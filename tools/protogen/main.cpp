// protoc plugin that writes the message catalogue's C++ classes; see protocol/schema/README.md.
#include <google/protobuf/compiler/plugin.h>

#include "tools/protogen/generator.h"

int main(int argc, char* argv[]) {
  protogen::CatalogueGenerator generator;
  return google::protobuf::compiler::PluginMain(argc, argv, &generator);
}
