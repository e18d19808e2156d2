/*
 * Parses a folder of .proto files at run time and turns a message name with JSON members into the
 * id and bytes of a frame. Load builds the descriptors once and hands out a const schema; Encode
 * takes the id from the generated factory and the layout from the parsed pool, so both must know
 * the name. The parser, its errors and the prototype cache share one Parts, whose lock guards the
 * cache alone.
 */
#include "tools/devpeer/message_schema.h"

#include <google/protobuf/compiler/importer.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/util/json_util.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/testing/build_paths.h"
#include "protocol/msg_factory.h"

namespace devpeer {

namespace {

namespace fs = std::filesystem;
namespace gp = google::protobuf;

class CollectErrors final : public gp::compiler::MultiFileErrorCollector {
 public:
  void AddError(const std::string& file, int line, int column, const std::string& message) override {
    if (m_errors.empty())
      m_errors = file + ":" + std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message;
  }
  const std::string& errors() const { return m_errors; }

 private:
  std::string m_errors;
};

}  // namespace

// Member order matters: the importer points at tree and errors, and the factory's prototypes use
// the importer's descriptors. Destruction runs in reverse, so each user goes before what it uses.
struct MessageSchema::Parts {
  gp::compiler::DiskSourceTree tree;
  CollectErrors errors;
  std::unique_ptr<gp::compiler::Importer> importer;
  gp::DynamicMessageFactory factory;
  std::mutex mutex;  // the factory makes prototypes lazily
};

MessageSchema::MessageSchema(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}
MessageSchema::~MessageSchema() = default;

const engine::Result<std::shared_ptr<const MessageSchema>>& MessageSchema::Shipped() {
  // A failed load is kept as well; later calls return the same error without reading the folder
  // again.
  static const engine::Result<std::shared_ptr<const MessageSchema>> shipped =
      Load(build_paths::kDevpeerSchemaDir, build_paths::kDevpeerProtobufIncludeDir);
  return shipped;
}

engine::Result<std::shared_ptr<const MessageSchema>> MessageSchema::Load(
    const std::string& schemaFolder, const std::string& protobufIncludeFolder) {
  auto parts = std::make_unique<Parts>();
  parts->tree.MapPath("", schemaFolder);
  // Both folders share the root, and the first mapping wins where both hold a file.
  parts->tree.MapPath("", protobufIncludeFolder);
  parts->importer = std::make_unique<gp::compiler::Importer>(&parts->tree, &parts->errors);
  std::error_code error;
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(schemaFolder, error), end; !error && it != end;
       it.increment(error)) {
    // Names are relative with forward slashes, as import statements write them, so a file reached
    // both ways is built once.
    if (it->path().extension() == ".proto")
      files.push_back(fs::relative(it->path(), schemaFolder).generic_string());
  }
  if (error || files.empty()) return engine::Error{"the message schema " + schemaFolder + " cannot be read"};
  for (const std::string& file : files) {
    if (parts->importer->Import(file) == nullptr)
      return engine::Error{"the message schema cannot be read: " + parts->errors.errors()};
  }
  return std::shared_ptr<const MessageSchema>(new MessageSchema(std::move(parts)));
}

std::int32_t MessageSchema::IdOf(const std::string& name) {
  const auto object = pb::MsgFactory::Create(name);
  return object ? object->_msgid() : 0;
}

engine::Result<MessageSchema::Encoded> MessageSchema::Encode(const std::string& name,
                                                             const nlohmann::json& members) const {
  const std::int32_t msgId = IdOf(name);
  const gp::Descriptor* descriptor = m_parts->importer->pool()->FindMessageTypeByName("pb." + name);
  if (msgId <= 0 || descriptor == nullptr) return engine::Error{"\"" + name + "\" is not a message"};
  std::unique_ptr<gp::Message> message;
  {
    // Only the shared factory needs the lock; the new message belongs to this call.
    std::lock_guard lock(m_parts->mutex);
    message.reset(m_parts->factory.GetPrototype(descriptor)->New());
  }
  gp::util::JsonParseOptions options;
  options.ignore_unknown_fields = false;
  const auto status =
      gp::util::JsonStringToMessage(members.is_null() ? "{}" : members.dump(), message.get(), options);
  if (!status.ok()) {
    std::string reason(status.message());
    if (reason.starts_with(": ")) reason.erase(0, 2);  // the parser's path of the message itself
    return engine::Error{name + ": " + reason};
  }
  if (!message->IsInitialized())
    return engine::Error{name + ": missing required members: " + message->InitializationErrorString()};
  return Encoded{msgId, message->SerializeAsString()};
}

}  // namespace devpeer
