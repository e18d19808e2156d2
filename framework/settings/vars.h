// The client variables: a read-only view of the shipped "client.config", addressed by full keys
// ("Application.Mode"), read once and again only on refresh.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Quillon {

// One full key of the client variables with typed reads; a missing key gives the caller's default.
class VarKey {
 public:
  explicit VarKey(std::string key) : m_key(std::move(key)) {}
  VarKey(std::string_view key, std::string_view subKey)
      : m_key(std::string(key) + "." + std::string(subKey)) {}

  VarKey Key(std::string_view subKey) const { return VarKey(m_key, subKey); }
  const std::string& FullKey() const { return m_key; }

  std::string GetStr(std::string_view def) const;
  // A present key whose value is no number reads 0, not the default.
  int GetInt(int def) const;
  float GetFloat(float def) const;
  bool GetBool(bool def) const;

 private:
  std::string m_key;
};

// The loaded variables: full key to value, exact letter case; a later entry of one key replaces an earlier
// one.
class VarsInternal {
 public:
  // The current instance, loaded on first use.
  static std::shared_ptr<const VarsInternal> Get();
  // Reads the file again into a new instance and makes it current; readers keep the instance they hold.
  static void RefreshVars();

  bool Contains(std::string_view key) const { return m_vars.find(key) != m_vars.end(); }
  // The value of a present key (the empty text for an absent one).
  const std::string& Value(std::string_view key) const;
  // Fills the map from an INI file; false, leaving the map empty, when it cannot be read.
  bool LoadConfig(const std::string& path);

 private:
  std::map<std::string, std::string, std::less<>> m_vars;
};

class Vars {
 public:
  static constexpr std::string_view CONFIG_FILE_NAME = "client.config";
  static constexpr std::string_view CONFIG_CN_FILE_NAME = "client-CN.config";
  // The build's platform number (below 1 is a development build) and whether it is the mainland build.
  static constexpr int Platform = 2;
  static constexpr bool IsMainland = Platform == 1;

  static VarKey Key(std::string_view key) { return VarKey(std::string(key)); }
  static void RefreshVars() { VarsInternal::RefreshVars(); }
  static std::string GetClientConfigPath() {
    return std::string(IsMainland ? CONFIG_CN_FILE_NAME : CONFIG_FILE_NAME);
  }
};

}  // namespace Quillon
