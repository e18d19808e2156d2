/*
 * Runs the full-screen loading screen and its question box. A screen comes from the built-in
 * template or from a bundle; on waking it finds its widgets by name and becomes the shared
 * instance. From then on Show sets the range of a stage, Update feeds a progress source into
 * SetProgress each frame, and the download and unzip calls swap the loading bar for a second one.
 * Hiding switches off only the canvas, so the object stays active and reachable. Widgets are
 * null-checked before use, since a template may lack them.
 */
#include "game/shell/updater/scene_loading.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_template.h"
#include "engine/ui/widgets.h"
#include "framework/assets/asset_loader.h"
#include "framework/l10n/string_tables.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_log.h"

namespace game {

namespace {

// Set by Awake and cleared by OnDestroy; null until a screen has woken.
SceneLoading* s_instance = nullptr;

// Sits above every panel layer.
constexpr int kSortingOrder = 1000;

// The screen built into the client; a screen delivered with the resources replaces it at preload.
constexpr const char* kBuiltInTemplate = R"(SceneLoading SceneLoading
  m_BGImg image sprite=loading_bg at=0,0,750,1334
  m_zhCNBGImg image sprite=loading_bg_cn at=0,0,750,1334
  m_progress slider fill=Fill at=40,1220,670,24
    Back image sprite=bar_back at=0,0,670,24
    Fill image sprite=bar_fill at=0,0,670,24
  m_tipsImg image sprite=loading_tips at=0,1150,750,56
    m_tipsLb text size=24 at=20,0,710,56
  m_restartBtn button at=650,40,80,80
  m_UpdateBG image sprite=loading_update inactive at=40,1210,670,44
    m_ProgressHead image sprite=loading_update_head at=0,0,24,44
    m_UpdateProgress slider fill=Fill at=0,10,670,24
      Back image sprite=bar_back at=0,0,670,24
      Fill image sprite=bar_fill at=0,0,670,24
  m_confirmBox LoadingConfirmBox inactive at=105,500,540,320
    m_confirmInfoLb text size=26 at=20,20,500,200
    m_BtnMid button at=170,230,200,70
      m_labMid text at=0,0,200,70
    m_confirmBtn button at=40,230,200,70
      m_labConfirm text at=0,0,200,70
    m_cancelBtn button at=300,230,200,70
      m_labCancel text at=0,0,200,70
)";

// The component T on the descendant of `root` with this name; null when absent.
template <class T>
T* Named(const engine::Component& owner, std::string_view name) {
  // The search goes depth first and tests a child's own name before its descendants. The first
  // match ends it, so of the two objects named Fill in the built-in template, the one under
  // m_progress would be found. If the matching object lacks T the result is null, even when a
  // later namesake has it.
  const std::function<engine::Transform*(engine::Transform*)> find =
      [&](engine::Transform* node) -> engine::Transform* {
    for (engine::Transform* child : node->children()) {
      if (child->gameObject()->name() == name) return child;
      if (engine::Transform* deeper = find(child)) return deeper;
    }
    return nullptr;
  };
  engine::Transform* found = find(owner.gameObject()->transform());
  return found ? found->gameObject()->GetComponent<T>() : nullptr;
}

void SetShown(engine::Component* widget, bool shown) {
  if (widget && widget->gameObject()->activeSelf() != shown) widget->gameObject()->SetActive(shown);
}

bool Shown(const engine::Component* widget) { return widget && widget->gameObject()->activeSelf(); }

void SetLabel(engine::ui::Text* label, std::string_view key) {
  if (label) label->setText(Quillon::GameStrings::Get(key));
}

}  // namespace

void LoadingConfirmBox::Bind() {
  if (m_bound) return;
  // Bind is reached from the screen's Awake, the box's own Awake and both forms of Show. Without
  // this flag the buttons would get their handlers again, and one press would run Finish twice.
  m_bound = true;
  m_confirmInfoLb = Named<engine::ui::Text>(*this, "m_confirmInfoLb");
  m_BtnMid = Named<engine::ui::Button>(*this, "m_BtnMid");
  m_confirmBtn = Named<engine::ui::Button>(*this, "m_confirmBtn");
  m_cancelBtn = Named<engine::ui::Button>(*this, "m_cancelBtn");
  m_labConfirm = Named<engine::ui::Text>(*this, "m_labConfirm");
  m_labMid = Named<engine::ui::Text>(*this, "m_labMid");
  m_labCancel = Named<engine::ui::Text>(*this, "m_labCancel");
  // The middle and confirm buttons share one handler, since each form of Show displays just one of
  // them.
  if (m_BtnMid) m_BtnMid->onClick.Add(engine::Callback<void()>(this, &LoadingConfirmBox::OnConfirm));
  if (m_confirmBtn) m_confirmBtn->onClick.Add(engine::Callback<void()>(this, &LoadingConfirmBox::OnConfirm));
  if (m_cancelBtn) m_cancelBtn->onClick.Add(engine::Callback<void()>(this, &LoadingConfirmBox::OnCancel));
}

void LoadingConfirmBox::Show(const std::string& text, Action confirmAction) {
  Bind();
  setVisible(true);
  if (m_confirmInfoLb) m_confirmInfoLb->setText(text);
  SetShown(m_BtnMid, true);
  SetShown(m_confirmBtn, false);
  SetShown(m_cancelBtn, false);
  m_confirmAction = std::move(confirmAction);
  m_cancelAction = nullptr;
  SetLabel(m_labConfirm, "UPDATE_BTN_UPDATE");
  SetLabel(m_labMid, "UPDATE_BTN_UPDATE");
  SetLabel(m_labCancel, "GLOBAL_MSGBOX_COMMON_NO");
}

void LoadingConfirmBox::Show(const std::string& text, Action confirmAction, Action cancelAction) {
  Bind();
  setVisible(true);
  if (m_confirmInfoLb) m_confirmInfoLb->setText(text);
  m_confirmAction = std::move(confirmAction);
  m_cancelAction = std::move(cancelAction);
  SetShown(m_BtnMid, false);
  SetShown(m_confirmBtn, true);
  SetShown(m_cancelBtn, true);
}

bool LoadingConfirmBox::Visible() const { return gameObject()->activeSelf(); }

void LoadingConfirmBox::setVisible(bool visible) {
  if (gameObject()->activeSelf() != visible) gameObject()->SetActive(visible);
}

void LoadingConfirmBox::OnConfirm() { Finish(m_confirmAction); }

void LoadingConfirmBox::OnCancel() { Finish(m_cancelAction); }

void LoadingConfirmBox::Finish(Action taken) {
  // `taken` is a copy: the action may open the box again and store new ones.
  m_confirmAction = nullptr;
  m_cancelAction = nullptr;
  setVisible(false);
  // An empty action is allowed: the button then only closes the box.
  if (taken) taken();
}

SceneLoading* SceneLoading::Instance() { return s_instance; }

void SceneLoading::RegisterKinds() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::ui::UiTemplate::RegisterKind(
        "SceneLoading", [](engine::GameObject& object, const engine::ui::TemplateNode& node) {
          auto* canvas = object.AddComponent<engine::ui::Canvas>();
          canvas->setSortingOrder(static_cast<int>(node.GetFloat("order", kSortingOrder)));
          // The built-in template has no "shown" attribute, so its screen starts with the canvas
          // off.
          canvas->setEnabled(node.Has("shown"));
          // The question box's buttons take the player's presses.
          object.AddComponent<engine::ui::GraphicRaycaster>();
          object.AddComponent<SceneLoading>();
        });
    engine::ui::UiTemplate::RegisterKind("LoadingConfirmBox",
                                         [](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                           object.AddComponent<LoadingConfirmBox>();
                                         });
  });
}

SceneLoading* SceneLoading::CreateBuiltIn() {
  RegisterKinds();
  auto built = engine::ui::UiTemplate::Build(kBuiltInTemplate);
  if (!built) {
    GameLog::Logic().Error("The built-in loading screen: {0}", built.error());
    return nullptr;
  }
  engine::Object::DontDestroyOnLoad(built.value());
  built.value()->SetActive(true);
  return built.value()->GetComponent<SceneLoading>();
}

void SceneLoading::LoadNewLoading(const std::string& panelBundleName) {
  RegisterKinds();
  const auto asset = Quillon::AssetLoader::LoadAsset(panelBundleName, kAssetName, false);
  // The asset is checked before the old screen is touched, so a failed load leaves that screen in
  // place.
  if (!asset || !asset->gameObject() || !asset->gameObject()->GetComponent<SceneLoading>()) {
    GameLog::Logic().Error("LoadNewLoading Failed");
    return;
  }
  SceneLoading* old = s_instance;
  engine::Transform* parent = old ? old->transform()->parent() : nullptr;
  // SceneLoading's copy constructor passes on only its base, so the copy starts with default
  // fields: no widgets, progress 0 and no custom progress source.
  engine::GameObject* copy = engine::Object::Instantiate(asset->gameObject(), parent, false);
  // Under a parent the copy shares the parent's lifetime; only a root object needs marking.
  if (!parent) engine::Object::DontDestroyOnLoad(copy);
  if (old) engine::Object::Destroy(old->gameObject());
  copy->SetActive(true);  // wakes the copy, which becomes the Instance
}

void SceneLoading::Awake() {
  s_instance = this;
  m_BGImg = Named<engine::ui::Image>(*this, "m_BGImg");
  m_zhCNBGImg = Named<engine::ui::Image>(*this, "m_zhCNBGImg");
  m_progress = Named<engine::ui::Slider>(*this, "m_progress");
  m_tipsImg = Named<engine::ui::Image>(*this, "m_tipsImg");
  m_tipsLb = Named<engine::ui::Text>(*this, "m_tipsLb");
  m_restartBtn = Named<engine::ui::Button>(*this, "m_restartBtn");
  m_confirmBox = Named<LoadingConfirmBox>(*this, "m_confirmBox");
  m_UpdateBG = Named<engine::ui::Image>(*this, "m_UpdateBG");
  m_UpdateProgress = Named<engine::ui::Slider>(*this, "m_UpdateProgress");
  m_canvas = gameObject()->GetComponent<engine::ui::Canvas>();
  // Taken from the canvas, so that the first Show compares against the state the template set.
  m_visible = m_canvas && m_canvas->enabled();
  // The box is inactive in the built-in template and would not wake until first shown, so it is
  // bound here.
  if (m_confirmBox) m_confirmBox->Bind();
  if (m_restartBtn) m_restartBtn->onClick.Add(engine::Callback<void()>(this, &SceneLoading::OnClick));
  const bool mainland = PlatformModel::Instance().IsMainland();
  SetShown(m_zhCNBGImg, mainland);
  SetShown(m_BGImg, !mainland);
}

void SceneLoading::OnDestroy() {
  // When a screen is replaced, the copy may already be the instance by the time the old one is
  // destroyed; the test keeps the old one from clearing it.
  if (s_instance == this) s_instance = nullptr;
}

void SceneLoading::Show(bool show, float maxProgress) {
  SetShown(m_UpdateBG, false);
  SetShown(m_progress, true);
  // A ceiling below the last value starts the bar over: after 0.8, a ceiling of 0.3 gives the
  // range 0 to 0.3. Otherwise the stage continues from the last value.
  if (maxProgress < m_lastProgress) m_lastProgress = 0;
  m_minProgress = m_lastProgress;
  m_maxProgress = maxProgress;
  // A stage that follows while the screen is already up only changes the range; the tips line and
  // question box stay as they are.
  if (show == m_visible) return;
  m_visible = show;
  if (m_canvas) m_canvas->setEnabled(show);
  if (show && m_confirmBox) m_confirmBox->setVisible(false);
  setTipsText("");
  // This maps to the stage's start, which equals the last value, so it passes the backward test
  // and the bar is set.
  SetProgress(0);
}

void SceneLoading::SetProgress(float progress) {
  // With a start of 0.2 and a ceiling of 0.8, a progress of 0.5 gives 0.2 + 0.6 * 0.5 = 0.5.
  const float value = m_minProgress + (m_maxProgress - m_minProgress) * std::clamp(progress, 0.0f, 1.0f);
  if (value < m_lastProgress) return;
  m_lastProgress = value;
  if (m_progress) m_progress->setValue(value);
}

void SceneLoading::Update() {
  // A hidden screen is still an active object with only its canvas off, so this test keeps the
  // progress source from being asked and the bar from moving.
  if (!m_visible) return;
  SetProgress(m_currentProgress ? m_currentProgress() : Quillon::AssetLoader::CurrentProgress());
}

std::string SceneLoading::TipsText() const { return m_tipsLb ? m_tipsLb->text() : std::string(); }

void SceneLoading::setTipsText(const std::string& text) {
  if (m_tipsLb) m_tipsLb->setText(text);
  // The tips background goes with its text, so an empty line leaves no bare strip.
  SetShown(m_tipsImg, !text.empty());
}

bool SceneLoading::DownloadViewShown() const { return Shown(m_UpdateBG); }

float SceneLoading::ProgressValue() const { return m_progress ? m_progress->value() : 0; }

float SceneLoading::UpdateProgressValue() const { return m_UpdateProgress ? m_UpdateProgress->value() : 0; }

// The swap lasts until the next Show call, which brings the loading bar back.
void SceneLoading::ShowDownloadView() {
  SetShown(m_UpdateBG, true);
  SetShown(m_progress, false);
}

void SceneLoading::DownloadProgress(float pro, const std::string& curSize, const std::string& totalSize,
                                    const std::string& strSpeed) {
  ShowDownloadView();
  // pro is a percentage: 41.2 puts the bar at 0.412 and, rounded up, 42 in the text, so the text
  // can read 100 slightly before the bar is full.
  SetUpdateProgress(pro / 100.0f);
  setTipsText(Quillon::GameStrings::Format("UPDATE_PROGRESS", curSize, totalSize,
                                           static_cast<std::int64_t>(std::ceil(pro)), strSpeed));
}

// With 3 of 12 entries the bar stands at 0.25. The casts to float are needed because integer
// division would give 0 until the last entry.
void SceneLoading::UnzipProgress(std::int64_t cur, std::int64_t total) {
  ShowDownloadView();
  // An archive of no entries has nothing to show.
  SetUpdateProgress(total > 0 ? static_cast<float>(cur) / static_cast<float>(total) : 0.0f);
  setTipsText(Quillon::GameStrings::Format("DECOMPRESS_PROGRESS", cur, total));
}

void SceneLoading::SetUpdateProgress(float progress) {
  if (m_UpdateProgress) m_UpdateProgress->setValue(progress);
}

void SceneLoading::VersionCompareFailedTip() {
  setTipsText(Quillon::GameStrings::Get("UPDATA_COMPARE_FAILED"));
  // Stays set until OnClick, the restart button's handler, clears it.
  m_needRestart = true;
}

// On a screen without a box the question is dropped and its action does not run.
void SceneLoading::ShowConfirmBox(const std::string& text, LoadingConfirmBox::Action confirmAction) {
  if (m_confirmBox) m_confirmBox->Show(text, std::move(confirmAction));
}

void SceneLoading::ShowConfirmBox(const std::string& text, LoadingConfirmBox::Action confirmAction,
                                  LoadingConfirmBox::Action cancelAction) {
  if (m_confirmBox) m_confirmBox->Show(text, std::move(confirmAction), std::move(cancelAction));
}

void SceneLoading::OnClick() { m_needRestart = false; }

}  // namespace game
