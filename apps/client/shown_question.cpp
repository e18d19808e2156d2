/*
 * Finds what the client is asking or telling the player by looking through the live UI objects by
 * name. Panels are first checked for being really on screen, then their texts and buttons are
 * picked out below their root object. Nothing is cached: a result describes the moment of the
 * call, and its button pointers are borrowed from the UI, so they are good only while those
 * objects live.
 */
#include "apps/client/shown_question.h"

#include <string_view>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/widgets.h"
#include "game/shell/updater/scene_loading.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/panel_manager.h"

namespace client {

namespace {

// Depth first, and the root's own name is not tested. With children A and "m_title", where A also
// holds an "m_title", the one inside A is returned, since A's subtree is searched before its next
// sibling.
engine::GameObject* FindBelow(engine::GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  for (engine::Transform* child : root->transform()->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
    if (engine::GameObject* found = FindBelow(child->gameObject(), name)) return found;
  }
  return nullptr;
}

// Accepts null, so a FindBelow that found nothing can be passed straight in and yields an empty
// text.
std::string TextOf(engine::GameObject* object) {
  auto* text = object ? object->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
  return text ? text->text() : std::string();
}

// The buttons of `names` that a player could press now, in that order.
std::vector<ShownQuestion::Choice> Choices(engine::GameObject* root,
                                           std::initializer_list<const char*> names) {
  std::vector<ShownQuestion::Choice> choices;
  for (const char* name : names) {
    engine::GameObject* button = FindBelow(root, name);
    if (button && button->activeInHierarchy() && button->GetComponent<engine::ui::Button>())
      choices.push_back({TextOf(button), button});
  }
  return choices;
}

// Being open is not enough: a panel that is hidden or sits under an inactive parent counts as not
// shown, and callers get null for it.
game::BasePanel* ShownPanel(std::string_view className) {
  game::BasePanel* panel = game::PanelManager::Instance().FindOpenedPanel(className);
  return panel && panel->Visible() && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
}

}  // namespace

// For example, title "Notice", text "Try again?" and two choices give "Notice | Try again? [OK]
// [Cancel]".
std::string ShownQuestion::Describe() const {
  std::string line = title.empty() ? text : title + " | " + text;
  for (const Choice& choice : choices) line += " [" + choice.label + "]";
  return line;
}

std::optional<ShownQuestion> FindShownQuestion() {
  // The dialog is tested first and returns at once, so the loading screen's box is reported only
  // when no dialog is shown.
  if (game::BasePanel* dialog = ShownPanel("DialogPanel")) {
    engine::GameObject* root = dialog->gameObject();
    return ShownQuestion{TextOf(FindBelow(root, "m_title")), TextOf(FindBelow(root, "m_message")),
                         Choices(root, {"m_okBtn", "m_confirmBtn", "m_cancelBtn"})};
  }
  // Either the loading screen or its box may not exist, so both pointers are tested before use.
  const game::SceneLoading* loading = game::SceneLoading::Instance();
  game::LoadingConfirmBox* box = loading ? loading->confirmBox() : nullptr;
  if (loading && loading->Visible() && box && box->Visible() && box->gameObject()->activeInHierarchy()) {
    engine::GameObject* root = box->gameObject();
    return ShownQuestion{"", TextOf(FindBelow(root, "m_confirmInfoLb")),
                         Choices(root, {"m_BtnMid", "m_confirmBtn", "m_cancelBtn"})};
  }
  return std::nullopt;
}

// A shown tip whose text object is not found gives an empty string; no value means that no tip is
// shown.
std::optional<std::string> FindShownTip() {
  game::BasePanel* tips = ShownPanel("TipsPanel");
  if (!tips) return std::nullopt;
  return TextOf(FindBelow(tips->gameObject(), "m_txt"));
}

}  // namespace client
