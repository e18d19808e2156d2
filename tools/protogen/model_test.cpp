// The catalogue's rules that protogen enforces on a schema, and its naming rules.
#include "tools/protogen/model.h"

#include <google/protobuf/compiler/parser.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <gtest/gtest.h>

#include "tools/protogen/index_writer.h"
#include "tools/protogen/names.h"

namespace protogen {
namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;

constexpr const char* kOptions = R"(
syntax = "proto2";
package pb;
import "google/protobuf/descriptor.proto";
extend google.protobuf.MessageOptions {
  optional int32 msgid = 50000;
  repeated string ctor = 50001;
}
)";

// Builds schema files in one pool, as protoc would hand them to the plugin.
class Schema {
 public:
  Schema() {
    FileDescriptorProto descriptor;
    google::protobuf::FileDescriptorProto::descriptor()->file()->CopyTo(&descriptor);
    m_pool.BuildFile(descriptor);
    Add("msg_options.proto", kOptions);
  }

  const FileDescriptor* Add(const std::string& name, const std::string& text) {
    google::protobuf::io::ArrayInputStream input(text.data(), static_cast<int>(text.size()));
    google::protobuf::io::Tokenizer tokenizer(&input, nullptr);
    google::protobuf::compiler::Parser parser;
    FileDescriptorProto proto;
    if (!parser.Parse(&tokenizer, &proto)) return nullptr;
    proto.set_name(name);
    return m_pool.BuildFile(proto);
  }

 private:
  DescriptorPool m_pool;
};

std::string Proto(const std::string& body, const std::string& package = "pb") {
  return "syntax = \"proto2\";\npackage " + package + ";\nimport \"msg_options.proto\";\n" + body;
}

struct Refused {
  const char* what;
  std::string proto;
  std::string error;
};

TEST(Model, RefusesWhatTheCatalogueDoesNotUse) {
  const Refused cases[] = {
      {"value without prefix", Proto("enum EKind { none = 0; }"), "EKind.none: write every value with"},
      {"message without id", Proto("message CSPing {}"), "CSPing: a CS/SC message needs option (pb.msgid)"},
      {"record with id", Proto("message DRow { option (pb.msgid) = 5; }"),
       "DRow: a record (D...) carries no"},
      {"class of no kind", Proto("message Row {}"), "Row: class names begin with CS, SC"},
      {"double", Proto("message DRow { optional double x = 1; }"),
       "DRow.x: the catalogue has no members of type double"},
      {"bytes", Proto("message DRow { optional bytes x = 1; }"), "no members of type bytes"},
      {"packed", Proto("message DRow { repeated int32 x = 1 [packed = true]; }"),
       "DRow.x: no list of the catalogue"},
      {"nested", Proto("message DRow { message DInner {} }"), "DRow: nested declarations"},
      {"oneof", Proto("message DRow { oneof o { int32 x = 1; } }"), "DRow.x: the catalogue has no oneof"},
      {"text default", Proto("message DRow { optional string x = 1 [default = \"a\"]; }"),
       "texts take no default"},
      {"clashing accessors", Proto("message DRow { optional int32 mac = 1; optional int32 Mac = 2; }"),
       "DRow.Mac: its accessor getMac clashes with mac"},
      {"member named like a flag",
       Proto("message DRow { optional int32 x = 1; optional int32 xSpecified = 2; }"),
       "DRow.xSpecified: its accessor xSpecified clashes with x"},
      {"member named like the class", Proto("message DRow { optional int32 DRow = 1; }"),
       "clashes with the class itself"},
      {"member named like the base", Proto("message DRow { optional int32 Serialize = 1; }"),
       "clashes with the message base"},
      {"other package", Proto("message DRow {}", "game"), "the catalogue's package is pb"},
      {"constructor of no member", Proto("message DRow { option (pb.ctor) = \"y\"; optional int32 x = 1; }"),
       "DRow: (pb.ctor) names no member y"},
      {"constructor of a list", Proto("message DRow { option (pb.ctor) = \"x\"; repeated int32 x = 1; }"),
       "DRow: (pb.ctor) takes no list: x"},
      {"constructor member twice",
       Proto("message DRow { option (pb.ctor) = \"x\"; option (pb.ctor) = \"x\"; optional int32 x = 1; }"),
       "DRow: (pb.ctor) names x twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Schema schema;
    const FileDescriptor* file = schema.Add("core/x.proto", c.proto);
    ASSERT_NE(file, nullptr);
    std::string error;
    EXPECT_FALSE(BuildFile(*file, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(Model, ReadsIdsLabelsAndUnsetValues) {
  Schema schema;
  const FileDescriptor* file = schema.Add("core/x.proto", Proto(R"(
    enum ELang { ELang_zhCN = 1; ELang_new = 2; }
    message DRow { optional int32 new = 1; }
    message SCRow {
      option (pb.msgid) = 1002;
      option (pb.ctor) = "other";
      option (pb.ctor) = "language";
      required ELang language = 3;
      optional ELang other = 1 [default = ELang_new];
      repeated DRow rows = 2;
      optional ELang ELang = 4;
    }
  )"));
  ASSERT_NE(file, nullptr);
  std::string error;
  auto model = BuildFile(*file, error);
  ASSERT_TRUE(model) << error;
  ASSERT_EQ(model->classes.size(), 2u);
  EXPECT_EQ(model->enums[0].values[1].name, "new_");
  EXPECT_EQ(model->classes[0].members[0].property, "new_");
  EXPECT_EQ(model->classes[0].members[0].upper, "New");

  const Class& row = model->classes[1];
  EXPECT_EQ(row.msgid, 1002);
  EXPECT_TRUE(IsServerToClient(row));
  EXPECT_EQ(row.members[0].label, Label::Required);
  EXPECT_EQ(row.members[0].unsetValue, "ELang::zhCN");
  EXPECT_EQ(row.members[1].unsetValue, "ELang::new_");
  EXPECT_EQ(row.members[2].kind, Kind::Record);
  EXPECT_EQ(row.constructorArgs, (std::vector<std::size_t>{1, 0}));
  // The member ELang hides the type inside the class, so the type is qualified there.
  EXPECT_EQ(TypeInClass(row, "ELang"), "::pb::ELang");
  EXPECT_EQ(TypeInClass(row, "DRow"), "DRow");
}

TEST(Model, IndexRefusesTwoClassesWithOneId) {
  Schema schema;
  const FileDescriptor* a = schema.Add("core/a.proto", Proto("message SCA { option (pb.msgid) = 7; }"));
  const FileDescriptor* b = schema.Add("core/b.proto", Proto("message SCB { option (pb.msgid) = 7; }"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  std::string error;
  std::vector<File> files = {*BuildFile(*a, error), *BuildFile(*b, error)};
  std::map<std::string, std::string> out;
  EXPECT_FALSE(WriteIndex(files, {"protocol/"}, out, error));
  EXPECT_EQ(error, "SCB (core/b.proto) and SCA (core/a.proto) share the message id 7");
}

TEST(Names, KeepTheCataloguesNamesLegalInCpp) {
  EXPECT_EQ(UpperFirst("network_type"), "Network_type");
  EXPECT_EQ(UpperFirst("OrderIndex"), "OrderIndex");
  EXPECT_EQ(PropertyName("mac"), "mac");
  EXPECT_EQ(PropertyName("default"), "default_");
  EXPECT_EQ(PropertyName("NULL"), "NULL_");
  EXPECT_EQ(EnumValueName("ELanguage", "ELanguage_zhCN"), "zhCN");
  EXPECT_EQ(EnumValueName("ECardDeploy", "ECardDeploy_ECD_EMPTY"), "ECD_EMPTY");
  EXPECT_EQ(EnumValueName("EKind", "EKind_delete"), "delete_");
  EXPECT_EQ(EnumValueName("EKind", "EKindnone"), std::nullopt);
  EXPECT_EQ(EnumValueName("EKind", "EKind_"), std::nullopt);
  EXPECT_EQ(EnumValueName("EKind", "EKind_1st"), std::nullopt);
}

}  // namespace
}  // namespace protogen
