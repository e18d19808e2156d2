/*
 * Walks a message's descriptor and sets its fields to random values through protobuf reflection.
 * Fill decides which fields get a value, Put picks a generator by the field's C++ type, and a
 * record field leads back into Fill one level deeper until maxDepth ends the recursion. The draws
 * all come from the caller's generator in field order, so adding, dropping or reordering a draw
 * changes the values that follow it for a given seed. Nothing is cleared first: lists are appended
 * to, and optional fields that are passed over keep what they held.
 */
#include "protocol/core/testing/random_message.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>

#include <bit>
#include <limits>
#include <string>

namespace pb::testing {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Keeps references to the generator and the options, so both must outlive it; FillRandom uses it
// within a single expression.
class Filler {
 public:
  Filler(std::mt19937& random, const RandomOptions& options) : m_random(random), m_options(options) {}

  // The outermost message has depth 0. With maxDepth 3, records at depths 1 to 3 are filled, and
  // those at depth 3 get no filled records of their own, which also ends types that contain
  // themselves.
  void Fill(Message& message, int depth) {
    const Descriptor& type = *message.GetDescriptor();
    const Reflection& reflection = *message.GetReflection();
    for (int i = 0; i < type.field_count(); ++i) {
      const FieldDescriptor& field = *type.field(i);
      const bool record = field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
      if (field.is_repeated()) {
        if (record && depth >= m_options.maxDepth) continue;
        const int count = Between(0, m_options.maxListSize);
        for (int n = 0; n < count; ++n) Put(message, reflection, field, depth, true);
      } else if (field.is_required() || Chance()) {
        if (record && depth >= m_options.maxDepth) {
          // Merely asking for the mutable record marks it present. Its own required members stay
          // unset.
          if (field.is_required()) reflection.MutableMessage(&message, &field);
          continue;
        }
        Put(message, reflection, field, depth, false);
      }
    }
    // Drawn for nested records too, since each goes through Fill.
    if (m_options.undeclaredFields && Chance(4)) AddUndeclared(message, reflection);
  }

 private:
  // Both ends are included, hence the "- 1" where a count becomes an index.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  bool Chance(int oneIn = 2) { return Between(1, oneIn) == 1; }

  std::int64_t Number64() {
    if (!m_options.edgeNumbers) {
      if (Chance(8))
        return std::uniform_int_distribution<std::int64_t>(1'600'000'000'000, 1'900'000'000'000)(m_random);
      return Between(0, Chance(4) ? 100'000 : 200);
    }
    // Small values take one varint byte and negative ones ten. The default distribution runs from
    // 0 to the largest int64, so negative numbers come from the two middle cases alone.
    switch (Between(0, 3)) {
      case 0:
        return Between(0, 127);
      case 1:
        return -Between(1, 1000);
      case 2:
        return std::numeric_limits<std::int64_t>::min() + Between(0, 5);
      default:
        return std::uniform_int_distribution<std::int64_t>()(m_random);
    }
  }
  // Keeps the low 32 bits: the int64 minimum plus 3 becomes 3. A large 64-bit draw can turn
  // negative here, even without edgeNumbers.
  std::int32_t Number32() { return static_cast<std::int32_t>(Number64()); }
  float Float() { return std::uniform_real_distribution<float>(-1e6f, 1e6f)(m_random); }

  std::string Text() {
    // Multi-byte characters are whole pieces, so any joining stays valid UTF-8. The index range in
    // Text must follow the number of pieces.
    static const std::string kPieces[] = {"a", "Zz", " ", "é", "名前", "{b1}", "0", ""};
    std::string text;
    const int pieces = Between(0, 4);
    for (int i = 0; i < pieces; ++i) text += kPieces[Between(0, 7)];
    return text;
  }

  // Draws an index rather than a number, because enumeration numbers may have gaps and an
  // undeclared one would not round-trip as a field value.
  int EnumValue(const FieldDescriptor& field) {
    const auto& type = *field.enum_type();
    return type.value(Between(0, type.value_count() - 1))->number();
  }

  // Sets a singular field, or appends to a list when add.
  void Put(Message& message, const Reflection& r, const FieldDescriptor& field, int depth, bool add) {
    switch (field.cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        return add ? r.AddInt32(&message, &field, Number32()) : r.SetInt32(&message, &field, Number32());
      case FieldDescriptor::CPPTYPE_INT64:
        return add ? r.AddInt64(&message, &field, Number64()) : r.SetInt64(&message, &field, Number64());
      case FieldDescriptor::CPPTYPE_BOOL:
        return add ? r.AddBool(&message, &field, Chance()) : r.SetBool(&message, &field, Chance());
      case FieldDescriptor::CPPTYPE_FLOAT:
        return add ? r.AddFloat(&message, &field, Float()) : r.SetFloat(&message, &field, Float());
      case FieldDescriptor::CPPTYPE_STRING:
        return add ? r.AddString(&message, &field, Text()) : r.SetString(&message, &field, Text());
      case FieldDescriptor::CPPTYPE_ENUM:
        return add ? r.AddEnumValue(&message, &field, EnumValue(field))
                   : r.SetEnumValue(&message, &field, EnumValue(field));
      case FieldDescriptor::CPPTYPE_MESSAGE:
        return Fill(add ? *r.AddMessage(&message, &field) : *r.MutableMessage(&message, &field), depth + 1);
      // Unsigned and double fields end up here and stay unset, even when required.
      default:
        return;
    }
  }

  void AddUndeclared(Message& message, const Reflection& r) {
    const Descriptor& type = *message.GetDescriptor();
    auto& fields = *r.MutableUnknownFields(&message);
    const int count = Between(1, 3);
    for (int i = 0; i < count; ++i) {
      // Steps up to the first free number: with 5 and 6 declared, a draw of 5 gives 7. The result
      // can pass 60, and two rounds may choose the same number.
      int number = Between(1, 60);
      while (type.FindFieldByNumber(number) != nullptr) ++number;
      switch (Between(0, 3)) {
        case 0:
          fields.AddVarint(number, static_cast<std::uint64_t>(Number64()));
          break;
        case 1:
          fields.AddFixed32(number, std::bit_cast<std::uint32_t>(Float()));
          break;
        case 2:
          fields.AddFixed64(number, static_cast<std::uint64_t>(Number64()));
          break;
        default:
          fields.AddLengthDelimited(number, Text());
          break;
      }
    }
  }

  // A reference, so that draws advance the caller's generator; with a copy, successive calls would
  // repeat the same values.
  std::mt19937& m_random;
  const RandomOptions& m_options;
};

}  // namespace

void FillRandom(Message& message, std::mt19937& random, const RandomOptions& options) {
  Filler(random, options).Fill(message, 0);
}

}  // namespace pb::testing
