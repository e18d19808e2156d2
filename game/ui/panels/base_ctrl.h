// A screen's controller: the screen's logic, made and owned by its view, living exactly as long as it.
// Every server-message and game-event registration goes through EHandler, so DeInit drops them all.
#pragma once

#include <any>

#include "game/shell/core/event_handler.h"

namespace game {

class BasePanel;

class BaseCtrl {
 public:
  virtual ~BaseCtrl() = default;

  EventHandler EHandler;
  BasePanel* Panel = nullptr;  // the owning view, set right after construction

  virtual void Init() { RegMsgAndEvents(); }
  virtual void DeInit() { EHandler.Clear(); }
  virtual void RegMsgAndEvents() {}
  virtual void OnPanelShow(const std::any& data) { (void)data; }
  virtual void OnPanelHide() {}
  virtual void Update() {}
  // True when the controller asked the server for the screen's data; the screen shows once
  // IsPanelDataReady answers true.
  virtual bool RequestPanelData(const std::any& data) {
    (void)data;
    return false;
  }
  virtual bool IsPanelDataReady() { return true; }
  virtual void OnUISceneShow(bool visible) { (void)visible; }
  // The back key's action on the top-most screen.
  virtual void CancelPanel() { ClosePanel(); }

  // Closes the view's class with its close animation.
  void ClosePanel();
};

}  // namespace game
