// Loaded data that is no object of the world (textures, sprites, materials, animator controllers): a name,
// and its kind told by its class. Held by shared pointers; it lives as long as someone holds it.
#pragma once

#include <string>
#include <utility>

namespace engine {

class Resource {
 public:
  virtual ~Resource() = default;

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }

 protected:
  Resource() = default;
  explicit Resource(std::string name) : m_name(std::move(name)) {}
  Resource(const Resource&) = default;
  Resource& operator=(const Resource&) = default;

 private:
  std::string m_name;
};

}  // namespace engine
