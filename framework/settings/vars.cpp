/*
 * Answers reads of client variables from a shared map that is loaded on first use. VarKey takes
 * the current instance from VarsInternal::Get and looks its key up there, while RefreshVars puts a
 * newly read instance in its place. The mutex in Current guards only the pointer, since a
 * published map is no longer changed.
 */
#include "framework/settings/vars.h"

#include <mutex>

#include "engine/singleton.h"
#include "framework/core/config_file.h"
#include "framework/core/general_utils.h"

namespace Quillon {
namespace {

// The variables as read last; a reset makes the next reader read the file again.
struct Current {
  std::mutex mutex;
  std::shared_ptr<const VarsInternal> instance;

  void Reset() {
    std::lock_guard lock(mutex);
    instance.reset();
  }
};

Current& GetCurrent() { return engine::Singleton<Current>::Instance(); }

std::shared_ptr<const VarsInternal> LoadInstance() {
  auto vars = std::make_shared<VarsInternal>();
  // A file that cannot be read still gives an instance, with no keys, so reads answer the caller's
  // default.
  vars->LoadConfig(Vars::GetClientConfigPath());
  return vars;
}

}  // namespace

std::shared_ptr<const VarsInternal> VarsInternal::Get() {
  Current& current = GetCurrent();
  std::lock_guard lock(current.mutex);
  if (!current.instance) current.instance = LoadInstance();
  return current.instance;
}

void VarsInternal::RefreshVars() {
  // Read before the lock is taken, so readers are not held up by the file access.
  auto fresh = LoadInstance();
  Current& current = GetCurrent();
  std::lock_guard lock(current.mutex);
  current.instance = std::move(fresh);
}

const std::string& VarsInternal::Value(std::string_view key) const {
  // Static, so the reference returned for an absent key stays valid.
  static const std::string kNone;
  const auto it = m_vars.find(key);
  return it == m_vars.end() ? kNone : it->second;
}

bool VarsInternal::LoadConfig(const std::string& path) {
  ConfigFile file;
  if (!file.LightLoad(path)) return false;
  std::map<std::string, std::string, std::less<>> vars;
  for (const ConfigFile::Line& line : file.GetLines()) {
    if (line.m_type == ConfigFile::LineType::ENTRY) vars[line.FullKey()] = line.m_value;
  }
  m_vars = std::move(vars);
  return true;
}

std::string VarKey::GetStr(std::string_view def) const {
  // Holding one instance keeps Contains and Value in agreement even when RefreshVars runs in
  // between.
  const auto vars = VarsInternal::Get();
  return vars->Contains(m_key) ? vars->Value(m_key) : std::string(def);
}

int VarKey::GetInt(int def) const {
  const auto vars = VarsInternal::Get();
  return vars->Contains(m_key) ? GeneralUtils::ForceInt(vars->Value(m_key)) : def;
}

float VarKey::GetFloat(float def) const {
  const auto vars = VarsInternal::Get();
  return vars->Contains(m_key) ? GeneralUtils::ForceFloat(vars->Value(m_key)) : def;
}

bool VarKey::GetBool(bool def) const {
  const auto vars = VarsInternal::Get();
  return vars->Contains(m_key) ? GeneralUtils::ForceBool(vars->Value(m_key)) : def;
}

}  // namespace Quillon
