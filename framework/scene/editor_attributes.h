// Labels the act editor reads: a field's label and the selector values for which it shows (ShowAttribute),
// and an act-event class's label or menu path (EventMenuAttribute). Objects name their public fields through
// IFieldReader, which stands for the platform's reflection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace Quillon {

using AttributeValue = std::variant<bool, std::int64_t, double, std::string>;

class IFieldReader {
 public:
  // The public field's current value, or none when the object has no field of that name.
  virtual std::optional<AttributeValue> ReadField(std::string_view name) const = 0;

 protected:
  ~IFieldReader() = default;
};

class ShowAttribute {
 public:
  explicit ShowAttribute(std::string name) : m_name(std::move(name)) {}
  explicit ShowAttribute(std::type_index type) : m_type(type) {}
  ShowAttribute(std::string name, std::type_index type) : m_name(std::move(name)), m_type(type) {}
  ShowAttribute(std::string name, std::string visibleField, std::vector<AttributeValue> visibleValue)
      : m_name(std::move(name)),
        m_visibleField(std::move(visibleField)),
        m_visibleValue(std::move(visibleValue)) {}

  const std::string& name() const { return m_name; }
  const std::optional<std::type_index>& type() const { return m_type; }

  // Visible without a selector; otherwise while the selector field holds one of the listed values (hidden
  // when the object has no such field).
  bool IsVisible(const IFieldReader& obj) const;

 private:
  std::string m_name;
  std::optional<std::type_index> m_type;
  std::string m_visibleField;
  std::optional<std::vector<AttributeValue>> m_visibleValue;
};

class EventMenuAttribute {
 public:
  EventMenuAttribute(std::string path, bool hideInMenu) : m_path(std::move(path)), m_hideInMenu(hideInMenu) {}
  const std::string& path() const { return m_path; }
  bool HideInMenu() const { return m_hideInMenu; }

 private:
  std::string m_path;
  bool m_hideInMenu;
};

}  // namespace Quillon
