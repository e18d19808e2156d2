// The battle record file: the fighter records of one fight and the timed stream of its server messages,
// so that the fight can be replayed without a server. All numbers little-endian:
//
//   n            int32    number of fighter records
//   n times      int32 L, then L bytes: one DFightHuman body
//   m            int32    number of message records
//   m times      float32 time in seconds, int32 message id, int32 L, then L bytes: the body as received
//
// Bytes after the m-th message record are not read. The file comes from disk and is outside input: every
// count and length is checked against what is left of the file and against the limits before anything
// is read or allocated, the whole file's decoded records share one budget that grows with the file's size,
// and a fault names its byte offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/core/decode_result.h"
#include "protocol/fight/fight_summary.msg.h"

namespace pb {

// One recorded server message. Its body stays as received; the replay turns it into its class by id.
struct BattleRecordMessage {
  static BattleRecordMessage Of(float time, const msg_base& message) {
    return {time, message._msgid(), message.Serialize()};
  }

  // Seconds since the fight was entered, counting only the time of its waves.
  float time = 0;
  std::int32_t msgid = 0;
  std::string body;

  bool operator==(const BattleRecordMessage&) const = default;
};

struct BattleRecord {
  std::vector<std::shared_ptr<DFightHuman>> humans;
  std::vector<BattleRecordMessage> messages;
  // What reading them was charged against the file's decoded budget.
  std::size_t decodedBytes = 0;
};

struct BattleRecordLimits {
  // Larger files are refused unread.
  std::size_t maxFileBytes = 64u << 20;
  // One fighter or message body.
  std::size_t maxBodyBytes = 16u << 20;
  // Fighter records of one file: a fight has six players' slots.
  std::size_t maxFighters = 64;
  // What the whole file's records may take once read and decoded: so many bytes per byte of the file,
  // at least minDecodedBytes and at most maxDecodedBytes (DecodedBudget).
  std::size_t decodedBytesPerFileByte = 32;
  std::size_t minDecodedBytes = 1u << 20;
  std::size_t maxDecodedBytes = 64u << 20;
  // Decoding one fighter record (within what is left of the file's budget).
  DecodeLimits fighter = {};

  std::size_t DecodedBudget(std::size_t fileBytes) const;
};

// What one read record costs besides what its decode charged: the object and its share of the list.
inline constexpr std::size_t kBattleRecordFighterCost = sizeof(DFightHuman) + 64;
inline constexpr std::size_t kBattleRecordMessageCost = sizeof(BattleRecordMessage);

// The record read from a file, or why it could not be read.
class BattleRecordResult {
 public:
  static BattleRecordResult Ok(BattleRecord record) { return BattleRecordResult(std::move(record), {}); }
  static BattleRecordResult Error(std::string error) { return BattleRecordResult({}, std::move(error)); }

  bool ok() const { return m_error.empty(); }
  // Empty when the file could not be read.
  const BattleRecord& record() const { return m_record; }
  BattleRecord& record() { return m_record; }
  const std::string& error() const { return m_error; }

 private:
  BattleRecordResult(BattleRecord record, std::string error)
      : m_record(std::move(record)), m_error(std::move(error)) {}

  BattleRecord m_record;
  std::string m_error;
};

// The file's bytes. A missing fighter record is written as an empty body.
std::string EncodeBattleRecord(const std::vector<std::shared_ptr<DFightHuman>>& humans,
                               const std::vector<BattleRecordMessage>& messages);

[[nodiscard]] BattleRecordResult DecodeBattleRecord(std::string_view bytes,
                                                    const BattleRecordLimits& limits = {});

}  // namespace pb
