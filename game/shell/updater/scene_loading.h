// The full-screen loading screen, on its own canvas so that it exists before any panel can load: a background
// (the mainland's or the other), a loading bar that only moves forward inside a sequence of stages, a tips
// line, the download view (its own background and bar) and the updater's question box. One screen at a time,
// reached through Instance().
//
//   Show(show, ceiling)   opens a stage: the bar runs from the value last shown up to `ceiling` (from 0 again
//                         when the ceiling is below it); showing or hiding empties the tips line, resets the
//                         bar to the stage's start and, on showing, hides the question box
//   SetProgress(p)        the bar at start + (ceiling - start) * p, p clamped to 0..1; never backwards
//   each frame, shown     SetProgress(CurrentProgress()), the asset loader's progress unless replaced
//   LoadNewLoading(b)     the screen is replaced by the template "SceneLoading" of bundle b, when it has one
//
// The widgets are found by name below the screen's object when it wakes (a template may leave any out).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Canvas;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The question box: one button, or a confirm and cancel pair. A button hides the box, forgets both actions
// and then runs its own, so that an action may open the box again with a new question.
class LoadingConfirmBox final : public engine::Cloneable<LoadingConfirmBox> {
 public:
  using Action = std::function<void()>;

  LoadingConfirmBox() = default;
  LoadingConfirmBox(const LoadingConfirmBox& other) : Cloneable(other) {}

  // Finds the widgets once (the screen asks before the box itself wakes).
  void Bind();
  void Awake() override { Bind(); }

  // One button; every label back to its default ("UPDATE_BTN_UPDATE", "GLOBAL_MSGBOX_COMMON_NO"): a caller
  // that wants another sets it afterwards.
  void Show(const std::string& text, Action confirmAction);
  // Two buttons; the labels stay as they are.
  void Show(const std::string& text, Action confirmAction, Action cancelAction);
  bool Visible() const;
  void setVisible(bool visible);

  engine::ui::Text* m_labConfirm = nullptr;
  engine::ui::Text* m_labMid = nullptr;
  engine::ui::Text* m_labCancel = nullptr;

 private:
  void OnConfirm();
  void OnCancel();
  void Finish(Action taken);

  engine::ui::Text* m_confirmInfoLb = nullptr;
  engine::ui::Button* m_BtnMid = nullptr;
  engine::ui::Button* m_confirmBtn = nullptr;
  engine::ui::Button* m_cancelBtn = nullptr;
  Action m_confirmAction;
  Action m_cancelAction;
  bool m_bound = false;
};

class SceneLoading final : public engine::Cloneable<SceneLoading> {
 public:
  static constexpr const char* kAssetName = "SceneLoading";

  SceneLoading() = default;
  SceneLoading(const SceneLoading& other) : Cloneable(other) {}

  static SceneLoading* Instance();
  // The screen built into the client, shown or hidden as its template says (hidden), under no parent.
  static SceneLoading* CreateBuiltIn();
  static void LoadNewLoading(const std::string& panelBundleName);
  // The template kinds "SceneLoading" and "LoadingConfirmBox"; needed before a screen's template is built.
  static void RegisterKinds();

  bool Visible() const { return m_visible; }
  void Show(bool show, float maxProgress);
  void SetProgress(float progress);
  const std::function<float()>& CurrentProgress() const { return m_currentProgress; }
  void setCurrentProgress(std::function<float()> source) { m_currentProgress = std::move(source); }
  std::string TipsText() const;
  void setTipsText(const std::string& text);

  // The download view: the bar at pro / 100 and "UPDATE_PROGRESS" with the sizes, pro rounded up and speed.
  void DownloadProgress(float pro, const std::string& curSize, const std::string& totalSize,
                        const std::string& strSpeed);
  // The download view: the bar at cur / total (empty for a total of 0) and "DECOMPRESS_PROGRESS".
  void UnzipProgress(std::int64_t cur, std::int64_t total);
  void SetUpdateProgress(float progress);
  void VersionCompareFailedTip();
  void ShowConfirmBox(const std::string& text, LoadingConfirmBox::Action confirmAction);
  void ShowConfirmBox(const std::string& text, LoadingConfirmBox::Action confirmAction,
                      LoadingConfirmBox::Action cancelAction);
  LoadingConfirmBox* confirmBox() const { return m_confirmBox; }
  void OnClick();
  bool needRestart() const { return m_needRestart; }
  float lastProgress() const { return m_lastProgress; }
  // The download view shows in place of the loading bar.
  bool DownloadViewShown() const;
  // The bars as shown (0 without one).
  float ProgressValue() const;
  float UpdateProgressValue() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowDownloadView();

  engine::ui::Image* m_BGImg = nullptr;
  engine::ui::Image* m_zhCNBGImg = nullptr;
  engine::ui::Slider* m_progress = nullptr;
  engine::ui::Image* m_tipsImg = nullptr;
  engine::ui::Text* m_tipsLb = nullptr;
  engine::ui::Button* m_restartBtn = nullptr;
  LoadingConfirmBox* m_confirmBox = nullptr;
  engine::ui::Image* m_UpdateBG = nullptr;
  engine::ui::Slider* m_UpdateProgress = nullptr;
  engine::ui::Canvas* m_canvas = nullptr;
  bool m_visible = false;
  float m_minProgress = 0;
  float m_maxProgress = 1;
  float m_lastProgress = 0;
  bool m_needRestart = false;
  std::function<float()> m_currentProgress;
};

}  // namespace game
