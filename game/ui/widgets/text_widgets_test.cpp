/*
 * Runs the text widgets on real game objects built from small templates, with time advanced by
 * RunFrames and the results read back from the labels. The fixture registers the template kinds,
 * loads a language table with one key and makes the canvas under which the tests build their
 * objects. Language tests switch the locale and then broadcast UI_ChangeLanguage, since the labels
 * renew their text on that message. Timing tests pick frame lengths that match the widgets'
 * durations, so the expected text of each frame can be worked out by hand.
 */
#include "game/ui/widgets/text_widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "framework/input/canvas_space.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_languages.h"
#include "game/config/testing/load_table.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/testing/game_test.h"
#include "game/ui/panels/ui_services.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;

class TextWidgetsTest : public testing::GameTest {
 protected:
  // The kinds have to be registered before Build meets them in a template. isGaming answers true
  // because TextEx::Awake otherwise returns before it sets the font and the text.
  TextWidgetsTest() {
    RegisterTextWidgetKinds();
    Services().isGaming = [] { return true; };
    testing::LoadTable<ConfLanguages>(
        "Languages", R"([{"sn": "UI_Sample_Start", "zhCN": "开始", "zhTW": "開始", "enUS": "Start"}])");
    m_canvas = engine::ui::Canvas::Create("CanvasWindow");
  }

  engine::GameObject* Build(std::string_view text) {
    auto built = engine::ui::UiTemplate::Build(text, m_canvas->gameObject());
    EXPECT_TRUE(built) << built.error();
    // Activated last, when the template's fields are filled in: Awake reads the key, font and
    // times, and NumberScroll starts counting in OnEnable.
    built.value()->SetActive(true);
    return built.value();
  }
  template <class T>
  static T* On(engine::GameObject* root, const char* path) {
    // The path has to exist, since the result of Find is used unchecked. A missing component gives
    // null, which some tests expect.
    return root->transform()->Find(path)->gameObject()->GetComponent<T>();
  }

  engine::ui::Canvas* m_canvas;
};

// Start has a key with a row and the shared font. Plain has neither: its key finds no row, so the
// template's text stays, and without uifont it logs the error with its object name.
TEST_F(TextWidgetsTest, TextExFollowsTheLanguage) {
  ASSERT_TRUE(Quillon::Localization::SetLocaleName("koKR"));
  engine::GameObject* root =
      Build("Screen\n  Start textex \"?\" key=UI_Sample_Start uifont\n  Plain textex \"kept\" key=Missing\n");
  auto* start = On<TextEx>(root, "Start");
  EXPECT_EQ(start->text(), "Start");  // every other locale reads the English text
  EXPECT_EQ(start->font(), UIFont::kDefaultFont);
  EXPECT_EQ(On<TextEx>(root, "Plain")->text(), "kept");
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "TextEx没有设置字体:Plain"));

  ASSERT_TRUE(Quillon::Localization::SetLocaleName("zhTW"));
  Messenger::Broadcast(GameEvent::UI_ChangeLanguage);
  EXPECT_EQ(start->text(), "開始");
  // OnDestroy disconnects the listener, so the broadcast that follows must not reach the destroyed
  // label.
  engine::Object::DestroyImmediate(root);
  Messenger::Broadcast(GameEvent::UI_ChangeLanguage);  // a destroyed label no longer listens
}

// A key on an engine kind makes its label a TextEx: a text, a button's label and an input's placeholder
// (not its typed text); a label without a key stays the engine's plain text.
TEST_F(TextWidgetsTest, KeyedLabelsOfTheEngineKindsFollowTheLanguage) {
  ASSERT_TRUE(Quillon::Localization::SetLocaleName("enUS"));
  engine::GameObject* root = Build(
      "Screen\n"
      "  Title text \"?\" key=UI_Sample_Start size=40\n"
      "  btnGo button \"?\" key=UI_Sample_Start\n"
      "  ifName input \"?\" key=UI_Sample_Start\n"
      "  btnPlain button \"As it is\"\n");
  // The button keeps its label in a child named Text; the input has a Placeholder child for the
  // hint beside the Text child for what is typed.
  const char* keyed[] = {"Title", "btnGo/Text", "ifName/Placeholder"};
  for (const char* path : keyed) {
    SCOPED_TRACE(path);
    ASSERT_NE(On<TextEx>(root, path), nullptr);
    EXPECT_EQ(On<TextEx>(root, path)->text(), "Start");
  }
  EXPECT_EQ(On<TextEx>(root, "Title")->fontSize(), 40);
  EXPECT_EQ(On<TextEx>(root, "ifName/Text"), nullptr);
  EXPECT_EQ(On<TextEx>(root, "btnPlain/Text"), nullptr);
  EXPECT_EQ(On<engine::ui::Text>(root, "btnPlain/Text")->text(), "As it is");
  // None of these nodes asks for uifont, yet no error appears, because the keyed label maker
  // assigns the shared font itself.
  EXPECT_FALSE(m_log.Contains(LogLevel::Error, "TextEx没有设置字体"));

  ASSERT_TRUE(Quillon::Localization::SetLocaleName("zhCN"));
  Messenger::Broadcast(GameEvent::UI_ChangeLanguage);
  for (const char* path : keyed) EXPECT_EQ(On<TextEx>(root, path)->text(), "开始") << path;
}

TEST_F(TextWidgetsTest, AniTextRevealsOneCharacterAStepWithItsTagsWhole) {
  struct Case {
    const char* name;
    const char* text;
    float oneTime;
    std::vector<std::string> steps;
  };
  // Each row lists the label's text after each frame until the widget is over. The coloured case
  // has six characters but seven entries: "abc" appears twice because moving from the coloured
  // item to the plain one takes a step without a new character.
  const Case cases[] = {
      {"plain", "ab", 0.05f, {"a", "ab"}},
      {"a coloured run, then plain text",
       "<color=#ff0000>abc</color>def",
       0.05f,
       {"<color=#ff0000>a</color>", "<color=#ff0000>ab</color>", "<color=#ff0000>abc</color>",
        "<color=#ff0000>abc</color>", "<color=#ff0000>abc</color>d", "<color=#ff0000>abc</color>de",
        "<color=#ff0000>abc</color>def"}},
      {"nested tags around one text", "<b><i>xy</i></b>", 0.05f, {"<b><i>x</i></b>", "<b><i>xy</i></b>"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    engine::GameObject* object = engine::ui::RectTransform::CreateObject("Typing", m_canvas->gameObject());
    // Kept inactive while the text and oneTime are set, since Awake parses the text and fixes the
    // pace when the object is activated.
    object->SetActive(false);
    object->AddComponent<engine::ui::Text>()->setText(row.text);
    AniText* typing = object->AddComponent<AniText>();
    typing->oneTime = row.oneTime;
    object->SetActive(true);
    auto* label = object->GetComponent<engine::ui::Text>();
    std::vector<std::string> seen;
    // A frame lasts as long as one character, so each brings one step. The limit of 60 ends the
    // loop if the widget never finishes.
    for (int frame = 0; frame < 60 && !typing->isOver(); ++frame) {
      RunFrames(1, 0.05);
      // The finishing frame is left out because it adds no character; the full text is checked
      // after the loop.
      if (!typing->isOver()) seen.push_back(label->text());
    }
    EXPECT_TRUE(typing->isOver());
    EXPECT_EQ(label->text(), row.text);
    EXPECT_EQ(seen, row.steps);
    engine::Object::DestroyImmediate(object);
  }
}

TEST_F(TextWidgetsTest, AniTextTimingAndTextsWithNothingToReveal) {
  engine::GameObject* root =
      Build("Talk\n  Line anitext \"abc\" oneTime=0.05\n  Empty anitext \"<b></b>\" ttlTime=2\n");
  auto* line = On<engine::ui::Text>(root, "Line");
  auto* typing = On<AniText>(root, "Line");
  RunFrames(1, 0.05);
  EXPECT_EQ(line->text(), "a");
  RunFrames(1, 0.5);  // half a second still adds one character
  EXPECT_EQ(line->text(), "ab");
  RunFrames(1, 0.05);
  EXPECT_EQ(line->text(), "abc");
  // The three characters are out, but the widget is over only at the next step, when Update finds
  // neither a character nor an item left.
  EXPECT_FALSE(typing->isOver());
  RunFrames(1, 0.05);
  EXPECT_TRUE(typing->isOver());
  EXPECT_TRUE(On<AniText>(root, "Empty")->isOver());  // no characters: no division, finished at once
  EXPECT_EQ(On<engine::ui::Text>(root, "Empty")->text(), "<b></b>");
}

TEST_F(TextWidgetsTest, NumberScrollCountsToItsTarget) {
  engine::GameObject* root = Build("Score\n  Count numberscroll from=0 to=100\n");
  auto* count = On<NumberScroll>(root, "Count");
  auto* label = On<engine::ui::Text>(root, "Count");
  EXPECT_EQ(label->text(), "0");  // enabling played it
  // Half of the default duration of one second on a linear curve from 0 to 100 gives 50.
  RunFrames(1, 0.5);
  EXPECT_EQ(label->text(), "50");
  count->m_startValue = 10;
  count->m_endValue = 20;
  std::vector<std::string> shown;
  engine::ui::Text* probe = label;
  // Play first completes the old count, which writes 100, and then writes the new start value, so
  // 10 is what remains on the label. The -1 keeps the duration of one second.
  count->Play(-1);  // the running count ends first, then the new one starts
  shown.push_back(probe->text());
  EXPECT_THAT(shown, ElementsAre("10"));
  RunFrames(1, 1.0);
  EXPECT_EQ(label->text(), "20");
  // The frame of one second reached the end, and Update dropped the tween.
  EXPECT_FALSE(count->playing());
  count->SetVal(7);
  EXPECT_EQ(label->text(), "7");
}

// At this size a character is 10 wide, so 50 of them want 500 and 20 want 200. With a maximum of
// 300 the first is cut to 300 and the second stays 200. The constraint asks the Text at each call,
// so a new text counts at once.
TEST_F(TextWidgetsTest, LayoutElementConstraintCapsThePreferredSize) {
  engine::GameObject* root = Build("Box\n  Label text \"\" size=20 at=0,0,100,30\n");
  engine::GameObject* label = root->transform()->Find("Label")->gameObject();
  auto* constraint = label->AddComponent<LayoutElementConstraint>();
  label->GetComponent<engine::ui::Text>()->setText(std::string(50, 'x'));  // wants 500
  EXPECT_EQ(constraint->preferredWidth(), -1);                             // no maximum set
  constraint->m_maxWidth = 300;
  EXPECT_EQ(constraint->preferredWidth(), 300);
  EXPECT_EQ(engine::ui::LayoutUtility::GetPreferredWidth(*label), 300);    // its priority wins
  label->GetComponent<engine::ui::Text>()->setText(std::string(20, 'x'));  // wants 200
  EXPECT_EQ(constraint->preferredWidth(), 200);
}

TEST_F(TextWidgetsTest, AClickTellsTheLinkUnderThePointerAndNothingBesideALink) {
  engine::GameObject* root = Build("Chat\n  Line text at=0,0,400,40 size=20 clickable\n");
  engine::GameObject* line = root->transform()->Find("Line")->gameObject();
  line->GetComponent<engine::ui::Text>()->setText("Hi <a href=smile>:)</a>");
  auto* selector = line->AddComponent<RichTextLinkSelector>();
  std::vector<std::string> picked;
  selector->Init([&](const std::string& id) { picked.push_back(id); });
  // The platform moves the pointer and the click follows at the point under it; the selector asks the
  // pointer, so a click delivered elsewhere still picks what the pointer is over.
  // The screen point (origin lower left) of a point of the canvas, which is fitted into the screen.
  const auto pointAt = [&](engine::Vector2 canvasPoint) {
    // Scales the canvas point and adds half of the space left over on each axis, as the canvas
    // sits centred in the screen. With a canvas of 800x600 at the origin, scale 1 and a screen of
    // 1000x600, the point (35, 10) becomes (135, 10) from the top left.
    const engine::Rect rect = engine::ui::RectTransform::Of(m_canvas->gameObject())->WorldRect();
    const float scale = Quillon::input::CanvasScaleFactor(m_canvas);
    const engine::Vector2 screen = engine::ui::UiInput::screenSize();
    const engine::Vector2 fromTopLeft =
        (canvasPoint - rect.position()) * scale + (screen - rect.size() * scale) * 0.5f;
    // Canvas points count downwards from the top and the mouse position upwards from the bottom,
    // so y is flipped: 10 from the top of a screen 600 high is 590.
    engine::Input::SetMousePosition({fromTopLeft.x, screen.y - fromTopLeft.y});
    // Converts the point back the way the selector does, so an error in this helper shows up here
    // and not as a wrong link.
    const engine::Vector2 seen =
        Quillon::input::ScreenToCanvasPoint(*m_canvas, engine::Input::mousePosition());
    EXPECT_NEAR(seen.x, canvasPoint.x, 0.01f);
    EXPECT_NEAR(seen.y, canvasPoint.y, 0.01f);
  };
  // "Hi " covers x from 0 to 30 and the link follows, so 35 is on the link and 5 is on the "H".
  // The first click picks the link, the second nothing, and the third picks it again because the
  // pointer is on it although the click lands at 5.
  pointAt({35, 10});
  EXPECT_TRUE(engine::ui::UiInput::ClickAt({35, 10}));
  pointAt({5, 10});
  EXPECT_TRUE(engine::ui::UiInput::ClickAt({5, 10}));
  pointAt({35, 10});
  EXPECT_TRUE(engine::ui::UiInput::ClickAt({5, 10}));
  EXPECT_THAT(picked, ElementsAre("smile", "smile"));
}

}  // namespace
}  // namespace game
