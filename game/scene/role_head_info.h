// The head card of a role on a hosting screen: icon in its frame, name coloured by honour rank, honour badge,
// level, combat value, union name, online mark and experience bar, each shown only where the host's template
// has the widget (found by name under the card when it is made). The template's `type` (None, Self, Bro)
// makes a card follow the player or the partner by itself.
//
//   kind   hears (on the bus, once each: adding always drops the kind's listeners first)   shows
//   Self   Player_LevelChange, Player_MoneyChange, Player_PropInfoChange, Player_IconChange   the player
//   Bro    Player_TeamInfoChange, Player_BroIconChange                                        the partner
//   Bro    Player_BroOnlineChange                                                   the online mark only
//
//   click on btnRole   nothing without a role (id below 1); a boot-camp record opens
//                      BootCampRecruitInfoPanel, a regular member of the player's union
//                      MemberInformationPanel (also a boss-door member found in the union), anything else
//                      RoleInfoPanel; the ids go as a std::vector<std::int64_t> {account id, role id}, the
//                      members as their record
//   each frame         a frame with an expiry falls back to the default frame once the server time reaches it
//
// Account-centre records carry times in seconds (× 1000 here); DICON's are already in ms.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

namespace pb {
class DArenaHuman;
class DBro;
class DChat;
class DFightHuman;
class DHuman;
class DHumanBase;
class DICON;
class DMember;
class DMemberInfo;
class DNewbieHumanBase;
class DRankHuman;
class DUnionBossDoorMember;
class DUnionMember;
}  // namespace pb

namespace game {

struct retFriend;
struct retRoleInfo;

class RoleHeadInfo final : public engine::Cloneable<RoleHeadInfo> {
 public:
  enum class InfoType { None = 0, Self = 1, Bro = 2 };

  RoleHeadInfo() = default;
  // A copy finds its own widgets and keeps the kind.
  RoleHeadInfo(const RoleHeadInfo& other) : Cloneable(other), m_type(other.m_type) {}

  // The template's kind, before the card wakes.
  void setType(InfoType type) { m_type = type; }
  InfoType type() const { return m_type; }
  // Drops the current kind's listeners and takes the new kind (its listeners come with ShowInfo()).
  void SetInfoType(InfoType type);
  // Listens again by kind, then shows the partner (Bro), the player (Self) or nothing (None).
  void ShowInfo();

  void ShowInfo(const pb::DHumanBase& base);
  // The player: honour rank from PlayerModule, never online, experience from the money's Exp.
  void ShowInfo(const pb::DHuman& human);
  // A partner: the live partner record when it is the player's; a system partner (id below 1) shows its
  // model's head and hides level, experience and combat.
  void ShowInfo(const pb::DBro& bro);
  // Kept for the click; nothing for none.
  void ShowInfo(const std::shared_ptr<pb::DUnionMember>& member);
  void ShowInfo(const std::shared_ptr<pb::DUnionBossDoorMember>& member);
  // A team member: the experience bar hidden.
  void ShowInfo(const pb::DMemberInfo& member);
  void ShowInfo(const pb::DMember& member);
  void ShowInfo(const pb::DFightHuman& human);
  void ShowInfo(const pb::DArenaHuman& human);
  void ShowInfo(const pb::DRankHuman& human);
  // A boot-camp record: the click opens the recruit screen.
  void ShowInfo(const pb::DNewbieHumanBase& newbie);
  // A chat line's sender; the boot-camp mark follows the line's channel.
  void ShowInfo(const pb::DChat& chat);
  void ShowInfo(const retFriend& entry);
  // The partner side of a friend entry.
  void ShowCPInfo(const retFriend& entry);
  // An account-centre role (its frame expiry in seconds).
  void ShowInfo(const retRoleInfo& roleInfo);
  void ShowInfo(std::int64_t accountId, std::int64_t roleId, std::int32_t icon, std::int32_t iconFrame,
                const std::string& name, std::int32_t honourAdvLv);
  // Icon, frame and expiry with the name in rank 0's colour; the ids stay.
  void ShowInfo(const pb::DICON& icon, const std::string& name);

  void setIcon(std::int32_t icon);
  void setIconFrame(std::int32_t iconFrame);
  void RefreshName(const std::string& name, std::int32_t honourAdvLv);
  // The rank's badge; unchanged without a ConfHonourPromote row.
  void setHonourAdvLv(std::int32_t honourAdvLv);
  void setLevel(std::int32_t level);
  void setCombat(std::int32_t combat);
  void setIsOnline(bool online);
  void setUnionName(const std::string& unionName);
  // The bar shows, filled to exp / expUpgrade of the level's row (left as it is without a row, full when the
  // row needs nothing).
  void RefreshExp(std::int32_t level, std::int64_t exp);
  // The share of the level's experience that a bar shows: full for a level that needs nothing (the top
  // one); none without the level's row.
  static std::optional<float> ExpShare(std::int32_t level, std::int64_t exp);

  std::int64_t humanId() const { return m_humanId; }
  std::int64_t accountId() const { return m_accountId; }
  std::int64_t frameExpiredTime() const { return m_frameExpiredTime; }
  bool isBootCamp() const { return m_isBootCamp; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnClickRole();
  // The widgets are looked up once, when the card first wakes or is first filled (a row filled before it
  // was shown).
  void FindWidgets();
  void AddListeners();
  void RemoveListeners();
  void ShowPlayer();
  void ShowPartner();
  void ShowBase(const std::shared_ptr<pb::DHumanBase>& base);
  struct FriendSide;
  void ShowFriendSide(const FriendSide& side);

  engine::WeakRef<engine::ui::Image> imgPlayerIcon;
  engine::WeakRef<engine::ui::Image> imgPlayerFrame;
  engine::WeakRef<engine::ui::Text> txtName;
  engine::WeakRef<engine::GameObject> m_lvGo;
  engine::WeakRef<engine::ui::Text> txtLv;
  engine::WeakRef<engine::ui::Text> txtFightVal;
  engine::WeakRef<engine::ui::Text> m_unionNameLb;
  engine::WeakRef<engine::ui::Image> proPlayerExp;
  engine::WeakRef<engine::GameObject> goOnline;
  engine::WeakRef<engine::GameObject> goExp;
  engine::WeakRef<engine::GameObject> goFightVal;
  engine::WeakRef<engine::ui::Image> imgHonour;
  engine::WeakRef<engine::ui::Button> btnRole;
  engine::ScopedConnection m_clickConnection;
  std::vector<engine::ScopedConnection> m_listeners;

  InfoType m_type = InfoType::None;
  std::int64_t m_humanId = 0;
  std::int64_t m_accountId = 0;
  bool m_isBootCamp = false;
  std::int64_t m_frameExpiredTime = 0;
  std::shared_ptr<pb::DUnionMember> m_unionMember;
  std::shared_ptr<pb::DUnionBossDoorMember> m_doorMember;
  bool m_widgetsFound = false;
};

}  // namespace game
