// Textures: what materials, sprites and raw images show, with a size in pixels. The 2D texture of pixels is
// in engine/image, the render texture a camera draws into in render.h.
#pragma once

#include <string>
#include <utility>

#include "engine/resource.h"

namespace engine {

class Texture : public Resource {
 public:
  virtual int width() const = 0;
  virtual int height() const = 0;

 protected:
  Texture() = default;
  Texture(const Texture&) = default;
  Texture& operator=(const Texture&) = default;
};

// A texture known by its name and size only, such as the page of a sprite atlas: the headless engine keeps
// no pixels of it.
class SizedTexture final : public Texture {
 public:
  SizedTexture(std::string name, int width, int height) : m_width(width), m_height(height) {
    setName(std::move(name));
  }
  int width() const override { return m_width; }
  int height() const override { return m_height; }

 private:
  int m_width;
  int m_height;
};

}  // namespace engine
