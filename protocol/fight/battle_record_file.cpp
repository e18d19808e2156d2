/*
 * Writes a fight's fighter and message records into one byte string and reads them back under
 * limits. Encoding appends counts, lengths and bodies in file order. Decoding runs a single Reader
 * over the same order: each read moves its offset forward, and each fault is stored in it as text
 * that the decoder returns as the error. Alongside, a running total of decoded bytes is charged
 * against a budget fixed from the file's size, so fighters and messages draw on the same
 * allowance.
 */
#include "protocol/fight/battle_record_file.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>

#include "protocol/core/decode_spending.h"

namespace pb {
namespace {

void AppendUint32(std::string& out, std::uint32_t value) {
  // Lowest byte first whatever the host's byte order: 300 is 0x12C and goes out as 2C 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendBody(std::string& out, const std::string& body) {
  AppendUint32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
}

// Reads the file front to back; the first fault stops it and keeps the offset where it was found.
class Reader {
 public:
  Reader(std::string_view bytes, const BattleRecordLimits& limits) : m_bytes(bytes), m_limits(limits) {}

  std::size_t offset() const { return m_offset; }
  const std::string& error() const { return m_error; }

  std::optional<std::uint32_t> Uint32(std::string_view what) {
    // The offset never passes the end of the bytes, so this subtraction cannot wrap; every step
    // forward must be checked first to keep it so.
    if (m_bytes.size() - m_offset < 4) {
      Fail(std::string(what) + ": the file ends inside it");
      return std::nullopt;
    }
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      // The unsigned char step stops a byte of 0x80 or more from being sign-extended and setting
      // all the higher bits.
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_offset + i])) << (8 * i);
    }
    m_offset += 4;
    return value;
  }

  // A count of records that each take at least recordBytes.
  std::optional<std::size_t> Count(std::string_view what, std::size_t recordBytes) {
    // Kept from before the read, so that a fault points at the count itself and not at the byte
    // after it.
    const std::size_t at = m_offset;
    const auto raw = Uint32(what);
    if (!raw) return std::nullopt;
    const auto count = static_cast<std::int32_t>(*raw);
    if (count < 0) return FailAt(at, std::string(what) + " is negative: " + std::to_string(count));
    const std::size_t left = m_bytes.size() - m_offset;
    // Dividing avoids the overflow that count times recordBytes could give. With 40 bytes left and
    // 12 per record, 40 / 12 is 3, so a count of 4 is refused. recordBytes must not be zero.
    if (static_cast<std::size_t>(count) > left / recordBytes) {
      return FailAt(at, std::string(what) + " of " + std::to_string(count) + " cannot fit in the " +
                            std::to_string(left) + " bytes left");
    }
    return static_cast<std::size_t>(count);
  }

  // A length, then that many bytes.
  std::optional<std::string_view> Body(const std::string& what) {
    const std::size_t at = m_offset;
    const auto raw = Uint32(what + ": length");
    if (!raw) return std::nullopt;
    const auto length = static_cast<std::int32_t>(*raw);
    if (length < 0) return FailAt(at, what + ": negative length " + std::to_string(length));
    const auto size = static_cast<std::size_t>(length);
    if (size > m_limits.maxBodyBytes) {
      return FailAt(at, what + ": its length of " + std::to_string(size) + " bytes exceeds the limit of " +
                            std::to_string(m_limits.maxBodyBytes));
    }
    const std::size_t left = m_bytes.size() - m_offset;
    if (size > left) {
      return FailAt(at, what + ": its length of " + std::to_string(size) + " bytes runs past the end (" +
                            std::to_string(left) + " left)");
    }
    // A view into the file's bytes, not a copy: whoever keeps the body longer than those bytes
    // must copy it.
    const std::string_view body = m_bytes.substr(m_offset, size);
    m_offset += size;
    return body;
  }

  // Returning nullopt_t lets Count and Body, whose optionals differ in type, both return this call
  // directly. It leaves the offset alone and replaces any earlier message, so callers must stop at
  // the first fault.
  std::nullopt_t FailAt(std::size_t at, std::string message) {
    m_error = "battle record at byte " + std::to_string(at) + ": " + std::move(message);
    return std::nullopt;
  }

 private:
  void Fail(std::string message) { FailAt(m_offset, std::move(message)); }

  std::string_view m_bytes;
  // Held by reference, so the limits must outlive the reader.
  const BattleRecordLimits& m_limits;
  std::size_t m_offset = 0;
  std::string m_error;
};

}  // namespace

std::string EncodeBattleRecord(const std::vector<std::shared_ptr<DFightHuman>>& humans,
                               const std::vector<BattleRecordMessage>& messages) {
  std::string out;
  AppendUint32(out, static_cast<std::uint32_t>(humans.size()));
  // A null fighter becomes a zero length with no bytes after it, which keeps the count and the
  // positions of the others right.
  for (const auto& human : humans) AppendBody(out, human ? human->Serialize() : std::string());
  AppendUint32(out, static_cast<std::uint32_t>(messages.size()));
  for (const auto& message : messages) {
    // The float's bits are stored unchanged, and decoding casts them back, so the time survives
    // exactly.
    AppendUint32(out, std::bit_cast<std::uint32_t>(message.time));
    AppendUint32(out, static_cast<std::uint32_t>(message.msgid));
    AppendBody(out, message.body);
  }
  return out;
}

std::size_t BattleRecordLimits::DecodedBudget(std::size_t fileBytes) const {
  // Tested by division so that the product cannot overflow; the max with 1 prevents dividing by
  // zero. With the defaults, files above 2 MiB (64 MiB / 32) get the full 64 MiB, while a 1 KiB
  // file scales to 32 KiB and is raised to 1 MiB.
  const std::size_t scaled = fileBytes > maxDecodedBytes / std::max<std::size_t>(decodedBytesPerFileByte, 1)
                                 ? maxDecodedBytes
                                 : fileBytes * decodedBytesPerFileByte;
  // The ceiling is applied last, so it wins if the minimum is set above it.
  return std::min(std::max(scaled, minDecodedBytes), maxDecodedBytes);
}

BattleRecordResult DecodeBattleRecord(std::string_view bytes, const BattleRecordLimits& limits) {
  if (bytes.size() > limits.maxFileBytes) {
    return BattleRecordResult::Error("battle record of " + std::to_string(bytes.size()) +
                                     " bytes exceeds the limit of " + std::to_string(limits.maxFileBytes));
  }
  Reader in(bytes, limits);
  BattleRecord record;
  const std::size_t budget = limits.DecodedBudget(bytes.size());
  // Charges what the next records take; false, with the fault at that offset, past the budget.
  const auto charge = [&](std::size_t at, std::size_t cost, const std::string& what) {
    // Compared with what remains, since adding the cost to the total first could overflow. This
    // relies on decodedBytes never exceeding the budget.
    if (cost > budget - record.decodedBytes) {
      in.FailAt(at, what + ": the file's records would take more than " + std::to_string(budget) +
                        " bytes decoded");
      return false;
    }
    record.decodedBytes += cost;
    return true;
  };

  const std::size_t humansAt = in.offset();
  // The smallest fighter record is 4 bytes: a length of zero and no body.
  const auto humans = in.Count("fighter record count", 4);
  if (!humans) return BattleRecordResult::Error(in.error());
  if (*humans > limits.maxFighters) {
    in.FailAt(humansAt, "fighter record count of " + std::to_string(*humans) + " exceeds the limit of " +
                            std::to_string(limits.maxFighters));
    return BattleRecordResult::Error(in.error());
  }
  // The count is still only a claim here, so no more room is reserved than the budget could pay
  // for.
  record.humans.reserve(std::min(*humans, budget / kBattleRecordFighterCost));
  for (std::size_t i = 0; i < *humans; ++i) {
    const std::string what = "fighter record " + std::to_string(i + 1) + " of " + std::to_string(*humans);
    const std::size_t at = in.offset();
    const auto body = in.Body(what);
    if (!body) return BattleRecordResult::Error(in.error());
    if (!charge(at, kBattleRecordFighterCost, what)) return BattleRecordResult::Error(in.error());
    auto human = std::make_shared<DFightHuman>();
    DecodeLimits fighterLimits = limits.fighter;
    // A fighter may use its own limit or what is left of the file's budget, whichever is smaller.
    fighterLimits.maxDecodedBytes = std::min(fighterLimits.maxDecodedBytes, budget - record.decodedBytes);
    // Must be created before Decode, as its Bytes() is added afterwards as what that decode took.
    const DecodeSpending spent;
    const DecodeStatus status = human->Decode(*body, fighterLimits);
    record.decodedBytes += spent.Bytes();
    if (!status.ok()) {
      in.FailAt(at, what + ": " + status.message());
      return BattleRecordResult::Error(in.error());
    }
    record.humans.push_back(std::move(human));
  }

  const std::size_t messagesAt = in.offset();
  // The smallest message record is 12 bytes: time, id and length at 4 each, with an empty body.
  const auto messages = in.Count("message record count", 12);
  if (!messages) return BattleRecordResult::Error(in.error());
  // The list entries are paid for together before the reserve below allocates them, so the loop
  // charges only the body bytes.
  if (!charge(messagesAt, *messages * kBattleRecordMessageCost,
              "message record count of " + std::to_string(*messages)))
    return BattleRecordResult::Error(in.error());
  record.messages.reserve(*messages);
  for (std::size_t i = 0; i < *messages; ++i) {
    const std::string what = "message record " + std::to_string(i + 1) + " of " + std::to_string(*messages);
    const std::size_t at = in.offset();
    BattleRecordMessage message;
    const auto time = in.Uint32(what + ": time");
    // Each field is read only if the one before it succeeded. A failed time therefore leaves body
    // empty too, and the single check below covers all three with the first error intact.
    const auto msgid = time ? in.Uint32(what + ": message id") : std::nullopt;
    const auto body = msgid ? in.Body(what) : std::nullopt;
    if (!body) return BattleRecordResult::Error(in.error());
    // Charged before the body is copied out of the file's bytes, so a refused body costs no
    // allocation.
    if (!charge(at, body->size(), what)) return BattleRecordResult::Error(in.error());
    message.time = std::bit_cast<float>(*time);
    message.msgid = static_cast<std::int32_t>(*msgid);
    message.body = std::string(*body);
    record.messages.push_back(std::move(message));
  }
  return BattleRecordResult::Ok(std::move(record));
}

}  // namespace pb
