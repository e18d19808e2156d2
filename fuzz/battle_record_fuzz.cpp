// DecodeBattleRecord over any bytes: a file gives a record or a reason. A record read encodes to a file
// that reads back to the same record and encodes to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "protocol/fight/battle_record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Small limits, so that the bounds themselves are reached.
  const pb::BattleRecordLimits limits{.maxFileBytes = 1u << 20, .maxBodyBytes = 1u << 16};
  const pb::BattleRecordResult first = pb::DecodeBattleRecord(bytes, limits);
  if (!first.ok()) {
    if (first.error().empty() || !first.record().humans.empty() || !first.record().messages.empty())
      std::abort();
    return 0;
  }
  const std::string encoded = pb::EncodeBattleRecord(first.record().humans, first.record().messages);
  const pb::BattleRecordResult second = pb::DecodeBattleRecord(encoded);
  if (!second.ok() || second.record().humans.size() != first.record().humans.size() ||
      pb::EncodeBattleRecord(second.record().humans, second.record().messages) != encoded) {
    std::abort();
  }
  return 0;
}
