// A walk over one record's columns in file order, for code that handles every table alike (a table's dump,
// the round trip of the tests) without knowing its record class. The generated classes call it for each
// column and, for a group, for each kept entry with the position it had among the group's repetitions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ConfVisitor {
 public:
  virtual ~ConfVisitor() = default;

  virtual void Int32(std::string_view column, std::int32_t value) = 0;
  virtual void Bool(std::string_view column, bool value) = 0;
  virtual void Float32(std::string_view column, float value) = 0;
  virtual void String(std::string_view column, const std::string& value) = 0;
  // A localised column: its text in the current language, then the key it was read as.
  virtual void LocString(std::string_view column, const std::string& text, const std::string& key) = 0;
  virtual void LocStringList(std::string_view column, const std::vector<std::string>& texts,
                             const std::string& key) = 0;
  virtual void Int32List(std::string_view column, const std::vector<std::int32_t>& values) = 0;
  virtual void StringList(std::string_view column, const std::vector<std::string>& values) = 0;

  // A group's kept entries, each one's columns between BeginEntry and EndEntry.
  virtual void BeginGroup(std::string_view group) = 0;
  virtual void BeginEntry(int position) = 0;
  virtual void EndEntry() = 0;
  virtual void EndGroup() = 0;
};

}  // namespace game
