// The head card of a role on a hosting screen: icon in its frame, name coloured by honour rank, honour badge,
// level, combat value, union name and online mark, each shown only where the host's template has the widget
// (found by name under the card when it is made). A click shows the role's panel; a frame with an expiry
// time falls back to the default frame once the server time reaches it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct retRoleInfo;

class RoleHeadInfo final : public engine::Cloneable<RoleHeadInfo> {
 public:
  RoleHeadInfo() = default;
  // A copy finds its own widgets.
  RoleHeadInfo(const RoleHeadInfo& other) : Cloneable(other) {}

  // An account-centre role (its frame expiry in seconds).
  void ShowInfo(const retRoleInfo& roleInfo);
  void ShowInfo(std::int64_t accountId, std::int64_t roleId, std::int32_t icon, std::int32_t iconFrame,
                const std::string& name, std::int32_t honourAdvLv);

  void setIcon(std::int32_t icon);
  void setIconFrame(std::int32_t iconFrame);
  void RefreshName(const std::string& name, std::int32_t honourAdvLv);
  // The rank's badge; unchanged without a ConfHonourPromote row.
  void setHonourAdvLv(std::int32_t honourAdvLv);
  void setLevel(std::int32_t level);
  void setCombat(std::int32_t combat);
  void setIsOnline(bool online);
  void setUnionName(const std::string& unionName);

  std::int64_t humanId() const { return m_humanId; }
  std::int64_t accountId() const { return m_accountId; }
  std::int64_t frameExpiredTime() const { return m_frameExpiredTime; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void OnClickRole();
  // The widgets are looked up once, when the card first wakes or is first filled (a row filled before it
  // was shown).
  void FindWidgets();

  engine::WeakRef<engine::ui::Image> imgPlayerIcon;
  engine::WeakRef<engine::ui::Image> imgPlayerFrame;
  engine::WeakRef<engine::ui::Text> txtName;
  engine::WeakRef<engine::ui::Text> txtLv;
  engine::WeakRef<engine::ui::Text> txtFightVal;
  engine::WeakRef<engine::ui::Text> m_unionNameLb;
  engine::WeakRef<engine::GameObject> goOnline;
  engine::WeakRef<engine::ui::Image> imgHonour;
  engine::WeakRef<engine::ui::Button> btnRole;
  engine::ScopedConnection m_clickConnection;

  std::int64_t m_humanId = 0;
  std::int64_t m_accountId = 0;
  std::int64_t m_frameExpiredTime = 0;
  bool m_widgetsFound = false;
};

}  // namespace game
