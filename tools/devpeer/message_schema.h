// The game's messages by name, read from the message catalogue's schema (protocol/schema) when first asked
// for, so that scripted replies can give a message's members as JSON (the schema's member names) and the
// peer writes them as the message's body. Unknown names and members, values of the wrong type and missing
// required members are refused with the reason.
//
//   auto body = MessageSchema::Shipped().value()->Encode("SCSysMsg", {{"sysMsgId", 34}});
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/result.h"

namespace devpeer {

class MessageSchema {
 public:
  struct Encoded {
    std::int32_t msgId = 0;
    std::string body;
  };

  // The schema of the build's catalogue, read once.
  static const engine::Result<std::shared_ptr<const MessageSchema>>& Shipped();
  static engine::Result<std::shared_ptr<const MessageSchema>> Load(const std::string& schemaFolder,
                                                                   const std::string& protobufIncludeFolder);
  ~MessageSchema();

  // The message's id; 0 for a record or a name that is not in the catalogue.
  static std::int32_t IdOf(const std::string& name);
  engine::Result<Encoded> Encode(const std::string& name, const nlohmann::json& members) const;

 private:
  struct Parts;
  explicit MessageSchema(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> m_parts;
};

}  // namespace devpeer
