// Two full-screen shows: a card just obtained, and the pairing with a partner player.
//
//   CardMergeResultPanel    opened with an SCCardMerge (the server's merge reply, or one a reward screen
//                           builds with the card sn alone): the card's name, frames, badges and cool-down
//                           from its card row and star-1 row (without either nothing is drawn); the new mark
//                           from isNew; imgSeries asks for the series icon, then the sect icon, which it
//                           keeps (the later request wins). Each show reveals anew: the reveal image alone
//                           fills over 0.5 s of game time, then it hides and the details and effect show
//                           together.
//   SynthesizedSuccessPanel each show closes the chat box, clears the player's owed pairing show and sends
//                           CSBroCPOk; hiding broadcasts Player_SynthesizedSuccessPanelClosed.
#pragma once

#include <any>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class CardMergeResultPanel final : public engine::Cloneable<CardMergeResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "CardMergeResultPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgType = nullptr;
  engine::ui::Image* imgSeries = nullptr;
  engine::ui::Image* imgSeriesBG = nullptr;
  engine::GameObject* goIsNew = nullptr;
  engine::GameObject* goInfo = nullptr;
  engine::GameObject* goEffect = nullptr;
  engine::ui::Image* imgAni = nullptr;
  engine::ui::Text* txtCardSkillCD = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_connections;
};

class CardMergeResultCtrl final : public BaseCtrl {
 public:
  static constexpr float kRevealSeconds = 0.5f;

  ~CardMergeResultCtrl() override { StopReveal(); }

  void Init() override;
  void DeInit() override;
  // Data: a std::shared_ptr<pb::SCCardMerge>; anything else draws nothing.
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override { StopReveal(); }

 private:
  void Reveal();
  void StopReveal();

  CardMergeResultPanel* m_panel = nullptr;
  int m_revealTween = 0;
};

class SynthesizedSuccessPanel final : public engine::Cloneable<SynthesizedSuccessPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "SynthesizedSuccessPanel";

  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_connections;
};

class SynthesizedSuccessCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

 private:
  SynthesizedSuccessPanel* m_panel = nullptr;
};

}  // namespace game
