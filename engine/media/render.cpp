/*
 * Records rendering state without drawing anything: a pool of temporary render textures, the
 * shaders loaded by name, the global shader values and a log of blits, all held in one singleton.
 * A temporary moves from the free list to the used list when it is taken and back when it is
 * released, so callers must release it for it to be reused. The getters for global and material
 * values answer an unset name with a default instead of failing.
 */
#include "engine/media/render.h"

#include <algorithm>

#include "engine/singleton.h"

namespace engine {

namespace {

struct RenderState {
  std::vector<std::shared_ptr<RenderTexture>> freeTemporaries;
  // A pooled texture sits in exactly one of the two lists. Both own it, so it stays alive after
  // the caller drops its pointer.
  std::vector<std::shared_ptr<RenderTexture>> usedTemporaries;
  std::vector<std::shared_ptr<Shader>> shaders;
  int globalMaximumLOD = -1;
  std::map<std::string, Color> globalColors;
  std::map<std::string, float> globalFloats;
  std::map<std::string, std::shared_ptr<Texture>> globalTextures;
  std::vector<Graphics::BlitRecord> blits;
};

RenderState& SharedRenderState() { return Singleton<RenderState>::Instance(); }

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : m_width(width), m_height(height), m_depth(depth), m_format(format) {}

// Takes the first free texture that matches in size, depth and format, and makes a new one when
// none does; a free 256 by 256 texture does not serve a request for 128 by 128. A reused texture
// is the same object as before, and nothing is reset on it here.
std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
  RenderState& state = SharedRenderState();
  auto match =
      std::find_if(state.freeTemporaries.begin(), state.freeTemporaries.end(), [&](const auto& texture) {
        return texture->width() == width && texture->height() == height && texture->depth() == depth &&
               texture->format() == format;
      });
  std::shared_ptr<RenderTexture> texture;
  if (match != state.freeTemporaries.end()) {
    // The pointer is copied out first because the erase invalidates the iterator.
    texture = *match;
    state.freeTemporaries.erase(match);
  } else {
    texture = std::make_shared<RenderTexture>(width, height, depth, format);
  }
  state.usedTemporaries.push_back(texture);
  return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  RenderState& state = SharedRenderState();
  auto used = std::find(state.usedTemporaries.begin(), state.usedTemporaries.end(), texture);
  // Ignores null, a texture that did not come from the pool, and a second release, which would
  // otherwise list the texture as free twice and hand it to two callers.
  if (used == state.usedTemporaries.end()) return;
  state.usedTemporaries.erase(used);
  state.freeTemporaries.push_back(texture);
}

int RenderTexture::temporariesInUse() { return static_cast<int>(SharedRenderState().usedTemporaries.size()); }

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  for (const auto& shader : SharedRenderState().shaders) {
    if (shader->name() == name) return shader;
  }
  return nullptr;
}

std::shared_ptr<Shader> Shader::Load(std::string name) {
  // Keeps one shader per name, so everyone who loads that name shares the same object.
  if (auto loaded = Find(name)) return loaded;
  SharedRenderState().shaders.push_back(std::make_shared<Shader>(std::move(name)));
  return SharedRenderState().shaders.back();
}

std::vector<std::shared_ptr<Shader>> Shader::AllLoaded() { return SharedRenderState().shaders; }
int Shader::globalMaximumLOD() { return SharedRenderState().globalMaximumLOD; }
void Shader::setGlobalMaximumLOD(int lod) { SharedRenderState().globalMaximumLOD = lod; }

void Shader::SetGlobalColor(const std::string& name, Color color) {
  SharedRenderState().globalColors[name] = color;
}

Color Shader::GetGlobalColor(const std::string& name) {
  auto found = SharedRenderState().globalColors.find(name);
  // Uses find because operator[] would add an entry for each unset name that is read.
  return found == SharedRenderState().globalColors.end() ? Color() : found->second;
}

void Shader::SetGlobalFloat(const std::string& name, float value) {
  SharedRenderState().globalFloats[name] = value;
}

float Shader::GetGlobalFloat(const std::string& name) {
  auto found = SharedRenderState().globalFloats.find(name);
  return found == SharedRenderState().globalFloats.end() ? 0.0f : found->second;
}

void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  // A null texture is stored like any other and then reads the same as a name never set.
  SharedRenderState().globalTextures[name] = std::move(texture);
}

std::shared_ptr<Texture> Shader::GetGlobalTexture(const std::string& name) {
  auto found = SharedRenderState().globalTextures.find(name);
  return found == SharedRenderState().globalTextures.end() ? nullptr : found->second;
}

float Material::GetFloat(const std::string& name) const {
  auto found = m_floats.find(name);
  return found == m_floats.end() ? 0.0f : found->second;
}

Color Material::GetColor(const std::string& name) const {
  auto found = m_colors.find(name);
  return found == m_colors.end() ? Color() : found->second;
}

// Looks among the ints alone; a float or colour stored under the same name is not considered.
int Material::GetInt(const std::string& name) const {
  auto found = m_ints.find(name);
  return found == m_ints.end() ? 0 : found->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  auto found = m_textures.find(name);
  return found == m_textures.end() ? nullptr : found->second;
}

void Graphics::Blit(std::shared_ptr<RenderTexture> source, std::shared_ptr<RenderTexture> destination,
                    const Material* material, int pass) {
  // The record shares ownership of both textures, keeping them alive until the log is cleared.
  // Without a material, the shader name, floats and textures stay empty.
  BlitRecord blit{std::move(source), std::move(destination), {}, pass, {}, {}};
  if (material) {
    // A material may have no shader, which is recorded as an empty name. Its colours and ints are
    // not recorded.
    blit.shader = material->shader() ? material->shader()->name() : std::string();
    blit.floats = material->floats();
    blit.textures = material->m_textures;
  }
  SharedRenderState().blits.push_back(std::move(blit));
}

// Refers to the live log: a later Blit can reallocate it and ClearBlits empties it, so references
// to single records should not be kept across either call.
const std::vector<Graphics::BlitRecord>& Graphics::blits() { return SharedRenderState().blits; }
void Graphics::ClearBlits() { SharedRenderState().blits.clear(); }

}  // namespace engine
