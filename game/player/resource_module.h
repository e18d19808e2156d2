// Follows a where-to-get-it link (a ConfResourceGet row): refuses while the player cannot leave what it does
// or the place is locked, closes the windows, switches the main screen to the link's tab and opens the
// link's target there, at once or when the tab's scene has loaded.
//
//   Goto(link)              refused with a tip, closing nothing: in a challenge fight
//   ("UI_ResourceModule_1"),
//                           in the treasure hunt (41024), a locked function (its unlock condition), a bounty
//                           of a stage not passed ("Code_ResourceItem_1"); else the Window screens close, the
//                           link is remembered and: the union list instead without a union (tab 3), the
//                           target now when the main screen shows the link's tab, else the main screen opened
//                           on that tab (switched, or forced when it is not open)
//   Goto(sn, index)         the same for the row of that key; a key without a row is refused and logged
//   Scene_WillHideLoading   the remembered link's target opens (8)
//
// Opening a target forgets the link, whether anything opened or not. The remembered link and GuideBountySn
// survive a relogin and go with another role (ForgetRole). Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/singleton.h"
#include "game/config/conf_resource_get.h"
#include "game/shell/core/base_module.h"
#include "protocol/core/attributes.msg.h"

namespace game {

// Where one kind of link leads: the main-screen tab it needs, the function that gates it, what opens.
struct ResourceLink {
  static constexpr std::int32_t kCurrentTab = -1;  // the tab already selected
  enum class Target { Nothing, Screen, Bounty, Walk, UnionContest, PayOffer };
  // SceneItem.ItemType of the places a home link walks to.
  enum class SceneItem : std::int32_t {
    HomeActivity = 4,
    HomeShop = 6,
    HomeNormalOrder = 7,
    HomeCommerceOrder = 8,
    CpDaily = 24
  };

  std::int32_t tab = 0;
  std::optional<pb::EMod> mod;
  Target target = Target::Nothing;
  std::string_view screen;               // Screen and Bounty: the declared class opened
  std::any data;                         // Screen: what it is opened with
  SceneItem item = SceneItem::HomeShop;  // Walk

  // The row of the link table for a type and typePar; an unlisted type goes to tab 0 and opens nothing.
  static ResourceLink Of(std::int32_t type, std::int32_t typePar);
};

class ResourceModule final : public BaseModule {
 public:
  using Link = std::shared_ptr<const ConfResourceGet>;
  static constexpr std::string_view kName = "ResourceModule";
  static constexpr int kInTreasureHuntMsg = 41024;
  static ResourceModule& Instance() { return engine::Singleton<ResourceModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void ResetSingleton();
  void ForgetRole();

  void Goto(const Link& cfgResource);
  void Goto(std::int32_t sn, std::int32_t index);
  // The function that gates a link; none when nothing does (or for a key without a row).
  static std::optional<pb::EMod> GetRelatedMod(const ConfResourceGet& cfgResource);
  static std::optional<pb::EMod> GetRelatedMod(std::int32_t sn, std::int32_t index);

  // The bounty the bounty map points the player to; the map sets it back to 0 once used.
  std::int32_t GuideBountySn() const { return m_guideBountySn; }
  void setGuideBountySn(std::int32_t sn) { m_guideBountySn = sn; }
  // The link being followed until its target opens; none when none is.
  const Link& cfgResource() const { return m_cfgResource; }

 private:
  // The refusals of a link, each with its tip; true when it may be followed.
  static bool CanFollow(const ConfResourceGet& cfgResource);
  void OpenTarget();

  Link m_cfgResource;
  std::int32_t m_guideBountySn = 0;
};

}  // namespace game
