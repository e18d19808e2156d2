/*
 * Draws one piece of clothing, or a suit of pieces, into list rows and turns clicks on them into
 * screens and packets. A datum comes in through UpdateData; for a piece, Show then joins the
 * config row, the character's sub-row and the player's record from FashionModule and sets the
 * widgets from them. Of the piece a row keeps only the sn, so the click methods look the record up
 * again and act on its present state. Wearing is only requested here: the row looks different once
 * Show runs again. Both row types bind their widgets once, on waking or at the first datum,
 * whichever comes first.
 */
#include "game/gear/screens/clothing_item.h"

#include <memory>
#include <string>

#include "engine/ui/ui_template.h"
#include "game/config/conf_clothing.h"
#include "game/gear/fashion_module.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/clothing.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// The tint of a piece the player does not own.
constexpr engine::Color kNotOwned{0, 0, 1, 1};

void Tint(engine::ui::Image* image, const engine::Color& color) {
  if (image) image->setColor(color);
}

}  // namespace

namespace clothing {

void ShowStarText(engine::ui::Text* text, const ConfClothing& row, std::int32_t index,
                  const std::string& suffix) {
  if (!text) return;
  // A negative index is caught before the cast, which would turn -1 into a huge position.
  const auto* star = index >= 0 ? row.confClothingsubStar().Get(static_cast<std::size_t>(index)) : nullptr;
  if (!star) {
    text->setText("");
    return;
  }
  text->setText(star->desc() + suffix);
  // Only this line sets the colour, so an emptied text keeps the colour of the star shown before.
  if (const auto color = CommonUtils::ParseHtmlColor(star->color())) text->setColor(*color);
}

void SendSeen(std::int32_t sn) {
  auto seen = std::make_shared<pb::CSClothingSetNew>();
  seen->sn().push_back(sn);
  ConnectAPI::QueuePacket(seen);
}

}  // namespace clothing

void ClothingItem::RegisterTemplateKinds() {
  engine::ui::UiTemplate::RegisterKind(kKind,
                                       [](engine::GameObject& object, const engine::ui::TemplateNode& node) {
                                         auto* row = object.AddComponent<ClothingItem>();
                                         // Both flags follow from the attribute being present; its
                                         // value is not read.
                                         row->isSimple = node.Has("simple");
                                         row->canClick = !node.Has("noclick");
                                       });
  engine::ui::UiTemplate::RegisterKind(ClothingSuitItem::kKind,
                                       [](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                         object.AddComponent<ClothingSuitItem>();
                                       });
}

void ClothingItem::Awake() {
  UIListItem::Awake();
  Bind();
}

void ClothingItem::Bind() {
  // A second pass would look up every widget again and replace both click connections.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  goIsNew = FindNamed(root, "goIsNew");
  goIsMax = FindNamed(root, "goIsMax");
  goNotUse = FindNamed(root, "goNotUse");
  goAllInfo = FindNamed(root, "goAllInfo");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  btnEquip = FindNamedWidget<engine::ui::Button>(root, "btnEquip");
  goStar = FindNamed(root, "goStar");
  txtStar = FindNamedWidget<engine::ui::Text>(root, "txtStar");
  txtLv = FindNamedWidget<engine::ui::Text>(root, "txtLv");
  goTips = FindNamed(root, "goTips");
  goInfo = FindNamed(root, "goInfo");
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  imgBG = FindNamedWidget<engine::ui::Image>(root, "imgBG");
  txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
  // Bound always; the click asks canClick, which the template may set after the row wakes.
  m_itemClick = BindClick(btnItem, this, [this] { OnItemClick(); });
  m_equipClick = BindClick(btnEquip, this, [this] { OnEquipClick(); });
}

void ClothingItem::RegisterEvent() {
  // Only sysMsg is read: 0 is passed over, and the reply's sn and worn state change nothing in the
  // row.
  EHandler().RegMsg(pb::MsgDef::SCClothingUse, On<pb::SCClothingUse>(this, [](const auto& reply) {
                      if (reply->sysMsg() != 0) PopupManager::ShowTips(reply->sysMsg());
                    }));
}

void ClothingItem::UpdateData(const std::any& data) {
  // The pointer form of any_cast gives null for another type instead of throwing, so the row then
  // keeps its last drawing.
  if (const auto* sn = std::any_cast<std::int32_t>(&data)) Show(*sn);
}

void ClothingItem::Show(std::int32_t sn) {
  Bind();
  // Recorded before the early returns: a row cleared with 0 takes no clicks, as both click methods
  // test for it. The widgets keep their last drawing, so whoever clears a row hides it, as the
  // wardrobe does with goAllInfo.
  m_clothingSn = sn;
  if (sn == 0) return;
  const auto row = ConfClothing::Get(sn);
  if (!row) return;
  const FashionModule& store = FashionModule::Instance();
  const auto* sub = store.PlayerSubRow(*row);
  // Without a sub-row for the character, name and icon are emptied; otherwise a row shown again
  // would keep those of the piece before.
  SetText(txtName, sub ? sub->name() : std::string());
  if (sub) {
    widgets::LoadSprite(imgIcon, sub->icon());
  } else if (imgIcon) {
    imgIcon->setSprite("");
  }
  // The quality is appended as a number: quality 3 gives "item_quality03" for a simple row and
  // "Fashion_bg3" for the others.
  widgets::LoadSprite(imgBG, (isSimple ? "item_quality0" : "Fashion_bg") + std::to_string(row->quality()));

  const auto record = store.GetClothingInfo(sn);
  SetShown(goNotUse, record && record->isUse());
  SetShown(goInfo, record != nullptr);
  bool full = false;
  if (record) {
    // White undoes the tint left when the same row showed a piece not held.
    Tint(imgIcon, engine::Color::white());
    Tint(imgBG, engine::Color::white());
    const std::int32_t star = record->starLv();
    SetText(txtStar, std::to_string(star));
    // The top level is raised by one for display: level 1 at a star whose top level is 2 reads
    // "1/3".
    SetText(txtLv, std::to_string(record->level()) + "/" + std::to_string(store.GetMaxLv(star) + 1));
    full = store.IsFull(*record, *row);
  } else {
    Tint(imgIcon, kNotOwned);
    Tint(imgBG, kNotOwned);
  }
  // With a top star of 0 the level text, star group, full mark and dot stay hidden, though the
  // texts above are still written.
  const bool grows = row->maxStarLv() > 0;
  SetShown(goIsNew, record && record->isNew());
  SetShown(goIsMax, full && grows);
  SetShown(txtLv, !full && grows);
  SetShown(goStar, grows);
  // Reads goIsNew after it was set above, so the order matters: a new piece shows the new mark and
  // no dot, even when it can grow.
  if (goTips && goIsNew)
    SetShown(goTips, !goIsNew->activeSelf() && store.ClothingCanUp(record.get()) && grows);
}

void ClothingItem::OnItemClick() {
  if (!canClick || m_clothingSn == 0) return;
  const auto row = ConfClothing::Get(m_clothingSn);
  if (!row) return;
  // A growing piece that is not held ignores the click, while one that does not grow opens its
  // tips held or not.
  if (row->maxStarLv() > 0) {
    if (FashionModule::Instance().GetClothingInfo(m_clothingSn))
      widgets::OpenScreen("FashionUpgeradPanel", m_clothingSn);
  } else {
    widgets::OpenScreen("ClothesTipsPanel", m_clothingSn);
  }
}

void ClothingItem::OnEquipClick() {
  if (m_clothingSn == 0) return;
  const auto record = FashionModule::Instance().GetClothingInfo(m_clothingSn);
  if (!record) return;
  // Without canClick the button can only take off, so an unworn piece sends nothing.
  if (!canClick && !record->isUse()) return;
  auto request = std::make_shared<pb::CSClothingUse>();
  request->setSn(m_clothingSn);
  // Asks for the opposite of the present state: a worn piece goes out with false. The record
  // itself is not touched here.
  request->setIsUse(!record->isUse());
  ConnectAPI::QueuePacket(request);
}

void ClothingSuitItem::Awake() {
  UIListItem::Awake();
  Bind();
}

void ClothingSuitItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  txtSuitName = FindNamedWidget<engine::ui::Text>(transform(), "txtSuitName");
  if (engine::GameObject* list = FindNamed(transform(), "lstAllClothings")) {
    lstAllClothings = list->GetComponent<UIList>();
    if (!lstAllClothings) lstAllClothings = list->AddComponent<UIList>();
    // The row type has to be known before UpdateData hands rows to the list.
    lstAllClothings->InitTemplete<ClothingItem>();
  }
}

void ClothingSuitItem::UpdateData(const std::any& data) {
  Bind();
  const auto* suit = std::any_cast<ClothingSuit>(&data);
  if (!suit) return;
  // An empty suit has no first piece to name it, so the name text stays as it was.
  if (!suit->second.empty()) {
    const auto first = ConfClothing::Get(suit->second.front());
    SetText(txtSuitName, first ? first->titleName() : std::string());
  }
  std::vector<std::any> rows;
  // Boxed as std::int32_t, the one type ClothingItem::UpdateData accepts.
  for (const std::int32_t sn : suit->second) rows.emplace_back(sn);
  ShowRows(lstAllClothings, rows);
}

}  // namespace game
