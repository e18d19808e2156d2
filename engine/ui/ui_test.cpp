/*
 * Exercises the UI layer end to end: widgets are mostly built from template text, driven by hand
 * through frames, clicks and drags, and then checked by their state, their rectangles or a
 * snapshot. The fixture supplies a loop and a manual clock, so time passes only when a test
 * advances it, and it clears the shared input state around each test. Rectangles are in pixels on
 * a 750 by 1334 reference screen with y growing downwards, which is where most expected numbers
 * come from. Picture tests go one step further: captured items are written as a PNG, read back and
 * probed at single pixels. Objects made by AddComponent get their pointers set afterwards, so
 * those assignments must come before the first event or frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/image/texture2d.h"
#include "engine/loop.h"
#include "engine/media/camera.h"
#include "engine/media/render.h"
#include "engine/media/renderer.h"
#include "engine/nav/nav_mesh.h"
#include "engine/singleton.h"
#include "engine/testing/loop_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_snapshot.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "engine/ui/widgets.h"

namespace engine::ui {
namespace {

// UiInput is static state shared by the whole process, so it is reset both before and after each
// test: a safe area or a released key set by one test would otherwise be seen by the next.
class UiTest : public ::testing::Test, public engine::testing::LoopFixture {
 protected:
  UiTest() { UiInput::Reset(); }
  ~UiTest() override { UiInput::Reset(); }

  // Steps first and advances the clock afterwards, so the time given here is seen by the next
  // frame's step, not by this one. After Frame(0.25), Frame(0.25) the second quarter is still
  // pending, which is why timed tests end with one more Frame().
  void Frame(double seconds = 1.0 / 60) {
    loop.Step();
    clock.Advance(seconds);
  }
  // Build leaves the root inactive, so it is activated here, once it hangs under its canvas. A
  // failed build is recorded as a test failure and gives nullptr; callers that use the result
  // straight away rely on their template being valid.
  GameObject* BuildOn(Canvas* canvas, std::string_view text) {
    auto built = UiTemplate::Build(text, canvas->gameObject());
    EXPECT_TRUE(built) << built.error();
    if (!built) return nullptr;
    built.value()->SetActive(true);
    return built.value();
  }
};

// Anchors are shares of the parent, the size delta is added to the span between them, and the
// pivot is the point of the rect that lands on the anchored position. Each row can be worked out
// by hand from the parent at 100,50 sized 400x200.
TEST(RectTransformTest, AnchorsPivotAndSizePlaceTheRectInItsParent) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  };
  const Rect parent{100, 50, 400, 200};
  // Centred: the anchor lies at 100 + 0.5 * 400 = 300, and half the width of 100 goes left of it,
  // giving x 250. Stretched: the width is the full span of 400 plus the delta of -20, so 380,
  // starting 10 in at x 110. Bottom right: 500 - 60 = 440.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
      {"top-left offset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {110, 70, 50, 30}},
      {"stretched with margins", {0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20}, {110, 60, 380, 180}},
      {"bottom-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {60, 60}, {440, 190, 60, 60}},
  };
  // A plain TEST has no fixture behind it, so the loop and its clock are made here, before the
  // first object is created.
  ManualClock clock;
  Loop loop(clock);
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    RectTransform* rect = RectTransform::Of(RectTransform::CreateObject("R"));
    rect->setAnchorMin(row.anchorMin);
    rect->setAnchorMax(row.anchorMax);
    rect->setPivot(row.pivot);
    rect->setAnchoredPosition(row.position);
    rect->setSizeDelta(row.size);
    EXPECT_EQ(rect->RectIn(parent), row.expected);
  }
}

TEST_F(UiTest, ATemplateBuildsItsTreeInactiveWithItsWidgets) {
  Canvas* canvas = Canvas::Create("CanvasWindow");
  auto built = UiTemplate::Build(
      "# a screen\n"
      "Login\n"
      "  Background image sprite=bg at=0,0,750,1334\n"
      "  Title text \"Log in\" size=40\n"
      "  Name input \"Your name\" limit=4\n"
      "  Options togglegroup\n"
      "    A toggle \"A\" on\n"
      "    B toggle \"B\"\n"
      "  \"Start button\" button \"Start\" inactive\n",
      canvas->gameObject());
  ASSERT_TRUE(built) << built.error();
  GameObject* root = built.value();
  EXPECT_FALSE(root->activeSelf());
  root->SetActive(true);
  // Background, Title, Name, Options and Start button; A and B are indented one level deeper and
  // count under Options.
  EXPECT_EQ(root->transform()->childCount(), 5);
  EXPECT_EQ(root->transform()->Find("Title")->gameObject()->GetComponent<Text>()->text(), "Log in");
  // Title has no at=, so it is stacked: 750 less 20 on each side is 710 wide, at the default
  // height of 60. It starts 10 from the top because Background, which has its own at=, takes no
  // place in the stack.
  EXPECT_EQ(RectTransform::Of(root->transform()->Find("Title")->gameObject())->WorldRect(),
            (Rect{20, 10, 710, 60}));
  // The inactive button must be reached from its parent's transform, and activating the root
  // leaves it inactive since it carries its own flag.
  GameObject* start = root->transform()->Find("Start button")->gameObject();
  EXPECT_FALSE(start->activeSelf());
  EXPECT_EQ(start->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(), "Start");

  InputField* name = root->transform()->Find("Name")->gameObject()->GetComponent<InputField>();
  // limit=4 cuts the typed text after its fourth character, and the placeholder object is switched
  // off as soon as there is text.
  name->Type("abcdef");
  EXPECT_EQ(name->text(), "abcd");
  EXPECT_FALSE(name->placeholder()->gameObject()->activeSelf());

  Toggle* a = root->transform()->Find("Options/A")->gameObject()->GetComponent<Toggle>();
  Toggle* b = root->transform()->Find("Options/B")->gameObject()->GetComponent<Toggle>();
  EXPECT_TRUE(a->isOn());
  // The path starts at the canvas object and runs through every named level. Turning B on must
  // turn A off, because both sit under the togglegroup node, although neither names the group.
  EXPECT_TRUE(UiInput::Click("CanvasWindow/Login/Options/B"));
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
}

TEST_F(UiTest, ATemplateMakesAnImageFilledWithTheShareItShows) {
  struct Case {
    const char* line;
    Image::Type type;
    float amount;
  };
  // A bare filled shows the whole, a share above 1 is held at 1, and a share of 0 stays 0 and is
  // not taken for an absent value. The last row shows that a button's own image obeys the
  // attribute too.
  const Case cases[] = {
      {"Bar image", Image::Type::Simple, 1},
      {"Bar image filled", Image::Type::Filled, 1},
      {"Bar image filled=0.25", Image::Type::Filled, 0.25f},
      {"Bar image filled=3", Image::Type::Filled, 1},
      {"Bar button filled=0", Image::Type::Filled, 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.line);
    auto built = UiTemplate::Build(std::string(row.line) + "\n");
    ASSERT_TRUE(built) << built.error();
    Image* image = built.value()->GetComponent<Image>();
    EXPECT_EQ(image->type(), row.type);
    EXPECT_FLOAT_EQ(image->fillAmount(), row.amount);
  }
  // A share that is no finite number fails the build instead of falling back to a default. Both
  // texts put the bad node on their second line, so that the line number in the error is checked
  // as well.
  for (const char* bad : {"A\n  Bar image filled=half\n", "A\n  Bar image filled=nan\n"}) {
    SCOPED_TRACE(bad);
    auto built = UiTemplate::Build(bad);
    ASSERT_FALSE(built);
    EXPECT_THAT(built.error(), ::testing::StartsWith("line 2: filled="));
  }
}

// The fill's width is the slider's width times (value - min) / (max - min); its height is left
// alone. With a width of 200, a value of 0.25 gives 50.
TEST_F(UiTest, ASliderWithAFillShowsItsValueAsTheFillsWidthInACopyToo) {
  auto built = UiTemplate::Build(
      "Bar slider fill=Fill at=0,0,200,20\n  Back image at=0,0,200,20\n"
      "  Fill image at=0,0,200,20\n");
  ASSERT_TRUE(built) << built.error();
  // The copy has to drive its own Fill. Were it still tied to the original's child, the second
  // round of the loop would read a width on the copy that never changed.
  GameObject* copy = Object::Instantiate(built.value());
  for (GameObject* bar : {built.value(), copy}) {
    Slider* slider = bar->GetComponent<Slider>();
    RectTransform* fill = RectTransform::Of(bar->transform()->Find("Fill")->gameObject());
    slider->setValue(0.25f);
    EXPECT_FLOAT_EQ(fill->sizeDelta().x, 50);
    EXPECT_FLOAT_EQ(fill->sizeDelta().y, 20);
    slider->setValue(7);  // held at the maximum
    EXPECT_FLOAT_EQ(fill->sizeDelta().x, 200);
    // Changing the range does not touch the fill by itself. The value is 1 after the clamp above,
    // so setting it again must redraw although it is unchanged: 1 / 4 of 200 is 50.
    slider->setMaxValue(4);  // the same value, a new range: shown at the next set
    slider->setValue(slider->value());
    EXPECT_FLOAT_EQ(fill->sizeDelta().x, 50);
    // With minimum and maximum both 4 the share would be 0 / 0, so this case needs an answer of
    // its own: a width of 0.
    slider->setMinValue(4);  // an empty range shows nothing
    slider->setValue(4);
    EXPECT_FLOAT_EQ(fill->sizeDelta().x, 0);
  }
  // Without a fill, or with one that names no child, a slider keeps its children as they are.
  auto plain = UiTemplate::Build("Bar slider fill=Missing at=0,0,200,20\n  Fill image at=0,0,200,20\n");
  ASSERT_TRUE(plain) << plain.error();
  // The width stays 200 where half would have been 100, which shows that a name without a match
  // never falls back to some other child.
  plain.value()->GetComponent<Slider>()->setValue(0.5f);
  EXPECT_FLOAT_EQ(RectTransform::Of(plain.value()->transform()->Find("Fill")->gameObject())->sizeDelta().x,
                  200);
  Object::DestroyImmediate(copy);
  Object::DestroyImmediate(built.value());
  Object::DestroyImmediate(plain.value());
}

// The fill found by name stays the one a search would find now, through each change of the hierarchy.
TEST_F(UiTest, ASliderFindsItsFillAgainOnceTheHierarchyChanges) {
  auto built = UiTemplate::Build("Bar slider fill=Fill at=0,0,200,20\n  Fill image at=0,0,200,20\n");
  ASSERT_TRUE(built) << built.error();
  GameObject* bar = built.value();
  Slider* slider = bar->GetComponent<Slider>();
  GameObject* first = bar->transform()->Find("Fill")->gameObject();
  // Reads the stored size delta, which equals the width here as the measured fills are not
  // stretched between anchors.
  auto width = [](GameObject* object) { return RectTransform::Of(object)->sizeDelta().x; };
  slider->setValue(0.25f);
  EXPECT_FLOAT_EQ(width(first), 50);

  // Two children now share the name. The new one is appended last and given a width of 1, so a
  // write to the wrong child would show at once.
  GameObject* second = RectTransform::CreateObject("Fill", bar);
  RectTransform::Of(second)->setSizeDelta({1, 1});
  slider->setValue(0.5f);  // the first of the name is still the fill
  EXPECT_FLOAT_EQ(width(first), 100);
  EXPECT_FLOAT_EQ(width(second), 1);
  // Sibling order decides between equal names, so moving the second to the front makes it the
  // fill: 0.75 * 200 = 150. The former fill keeps its last width of 100; nothing resets it.
  second->transform()->SetAsFirstSibling();
  slider->setValue(0.75f);
  EXPECT_FLOAT_EQ(width(second), 150);
  EXPECT_FLOAT_EQ(width(first), 100);
  // Renaming is enough to lose the role: the search falls through to the first child again, at 0.1
  // * 200 = 20, while the renamed one stays at 150.
  second->setName("Other");
  slider->setValue(0.1f);
  EXPECT_FLOAT_EQ(width(first), 20);
  EXPECT_FLOAT_EQ(width(second), 150);

  GameObject* elsewhere = RectTransform::CreateObject("Elsewhere");
  // Once moved out of the bar the object must no longer be written, even though it still exists
  // under its old name. A stale pointer would have set 0.2 * 200 = 40 here.
  first->transform()->SetParent(elsewhere->transform());
  slider->setValue(0.2f);  // no fill now
  EXPECT_FLOAT_EQ(width(first), 20);
  first->transform()->SetParent(bar->transform());
  slider->setValue(0.3f);
  EXPECT_FLOAT_EQ(width(first), 60);

  // Removes just the component; the object named Fill is still found. The next set must cope with
  // a match that has no rect, and the one after it must pick up the newly added rect: 0.6 * 200 =
  // 120.
  Object::DestroyImmediate(RectTransform::Of(first));
  slider->setValue(0.4f);  // a fill without a rect transform shows nothing
  first->AddComponent<RectTransform>()->setSizeDelta({1, 1});
  slider->setValue(0.6f);
  EXPECT_FLOAT_EQ(width(first), 120);

  // A path: each level may change.
  GameObject* inner = GameObject::Create("Inner", bar->transform());
  GameObject* deep = RectTransform::CreateObject("Fill", inner);
  RectTransform::Of(deep)->setSizeDelta({1, 1});
  slider->setFillName("Inner/Fill");
  slider->setValue(0.5f);
  EXPECT_FLOAT_EQ(width(deep), 100);
  // Renaming a level in the middle breaks the path although the fill itself did not change, so the
  // width stays 100 instead of going to 50. Giving the name back restores it.
  inner->setName("Renamed");
  slider->setValue(0.25f);
  EXPECT_FLOAT_EQ(width(deep), 100);
  inner->setName("Inner");
  // The full width is read from the bar at each set, not kept from the build: 0.5 * 400 = 200. The
  // bar's direct child Fill stays at 120, as the fill name is now the longer path.
  RectTransform::Of(bar)->setSizeDelta({400, 20});
  slider->setValue(0.5f);
  EXPECT_FLOAT_EQ(width(deep), 200);
  EXPECT_FLOAT_EQ(width(first), 120);
  Object::DestroyImmediate(bar);
  Object::DestroyImmediate(elsewhere);
}

// A rect measures against its nearest ancestor with a rect transform, whichever that is now.
TEST_F(UiTest, ARectFollowsTheNearestAncestorsRectThroughChangesOfTheHierarchy) {
  GameObject* left = RectTransform::CreateObject("Left");
  RectTransform::Of(left)->SetTopLeftRect({0, 0, 400, 400});
  GameObject* right = RectTransform::CreateObject("Right");
  RectTransform::Of(right)->SetTopLeftRect({1000, 0, 400, 400});
  // Middle has no rect transform, so Item skips it and measures against Left: 0 + 10 = 10.
  GameObject* middle = GameObject::Create("Middle", left->transform());
  GameObject* item = RectTransform::CreateObject("Item", middle);
  RectTransform* rect = RectTransform::Of(item);
  rect->SetTopLeftRect({10, 20, 50, 50});
  auto x = [&] { return rect->WorldRect().x; };
  EXPECT_FLOAT_EQ(x(), 10);
  // Adding a child elsewhere under Left changes the hierarchy but not Item's ancestors, so the
  // answer must stay the same.
  GameObject* sibling = RectTransform::CreateObject("Sibling", left);
  RectTransform::Of(sibling)->SetTopLeftRect({300, 0, 50, 50});
  EXPECT_FLOAT_EQ(x(), 10);
  // Sibling starts at 300, hence 310. The depth equals the one under Middle, so a check on depth
  // alone would miss this move.
  item->transform()->SetParent(sibling->transform());  // as deep as before, with a nearer rect
  EXPECT_FLOAT_EQ(x(), 310);
  item->transform()->SetParent(middle->transform());
  EXPECT_FLOAT_EQ(x(), 10);

  // Giving Middle a rect puts a nearer one between Item and Left without any change of parent: 100
  // + 10 = 110.
  RectTransform* between = middle->AddComponent<RectTransform>();
  between->SetTopLeftRect({100, 0, 200, 200});
  EXPECT_FLOAT_EQ(x(), 110);
  between->SetTopLeftRect({200, 0, 200, 200});  // the rect itself is read each time
  EXPECT_FLOAT_EQ(x(), 210);
  // Here the parent of Item's parent changes, not Item's own. The new sum runs over three levels:
  // 1000 + 200 + 10 = 1210.
  middle->transform()->SetParent(right->transform());
  EXPECT_FLOAT_EQ(x(), 1210);
  // With the component gone from Middle the next rect up is Right's, so 1000 + 10 = 1010.
  Object::DestroyImmediate(between);
  EXPECT_FLOAT_EQ(x(), 1010);
  item->transform()->SetParent(left->transform());
  EXPECT_FLOAT_EQ(x(), 10);
  // The copy must look for its own ancestor under Right. Had it kept what the original last found,
  // it would answer 10.
  GameObject* copy = Object::Instantiate(item, right->transform());
  EXPECT_FLOAT_EQ(RectTransform::Of(copy)->WorldRect().x, 1010);
  // Without a parent there is no rect to measure against, and the offset of 10 stands as it is.
  item->transform()->SetParent(nullptr);
  EXPECT_FLOAT_EQ(x(), 10);
  // Item now hangs under its own copy, which lies at 1010, so it comes to 1020. Middle and Item
  // are both below Right by now and go with it when it is destroyed.
  item->transform()->SetParent(copy->transform());
  EXPECT_FLOAT_EQ(x(), 1020);
  Object::DestroyImmediate(left);
  Object::DestroyImmediate(right);
}

// A template's numbers are outside input: each is held within what its widget can use, whatever the text.
TEST_F(UiTest, TemplateNumbersAreHeldWithinWhatTheirWidgetsCanUse) {
  struct Case {
    const char* value;
    int fontSize, limit, columns, order;
  };
  // The limits are 1 to 1000 for the font size, 0 to 100000 for the character limit, 0 to 1000 for
  // columns and the signed 16-bit range for the order. The first value fits a float but no int,
  // and 2147483648 is one above the largest int, so clamping must come before the conversion. A
  // fraction is cut, not rounded: 12.9 gives 12.
  const Case cases[] = {
      {"877777777777777777777777777777775", 1000, 100000, 1000, 32767},
      {"-877777777777777777777777777777775", 1, 0, 0, -32768},
      {"1e39", 28, 0, 0, 0},  // beyond a float: not a number, the default
      {"inf", 28, 0, 0, 0},
      {"nan", 28, 0, 0, 0},
      {"2147483648", 1000, 100000, 1000, 32767},
      {"12.9", 12, 12, 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string v = c.value;
    // One text feeds the same value to every numeric attribute at once. The rectangle gets it too,
    // though for at= the test asks no more than that the build succeeds.
    auto root =
        UiTemplate::Parse("A canvas order=" + v + "\n  T text \"t\" size=" + v + " at=" + v + "," + v + "," +
                          v + "," + v + "\n  I input limit=" + v + "\n  G grid columns=" + v +
                          "\n  W tween duration=" + v + " delay=" + v + "\n");
    ASSERT_TRUE(root) << root.error();
    auto built = UiTemplate::Build(root.value());
    ASSERT_TRUE(built) << built.error();
    Transform* a = built.value()->transform();
    EXPECT_EQ(a->gameObject()->GetComponent<Canvas>()->sortingOrder(), c.order);
    EXPECT_EQ(a->Find("T")->gameObject()->GetComponent<Text>()->fontSize(), c.fontSize);
    EXPECT_EQ(a->Find("I")->gameObject()->GetComponent<InputField>()->characterLimit(), c.limit);
    EXPECT_EQ(a->Find("G")->gameObject()->GetComponent<LayoutGroup>()->constraintCount(), c.columns);
    const auto* tween = a->Find("W")->gameObject()->GetComponent<TweenAnimation>();
    // The tween's times are checked only for being finite, since an infinite or NaN duration would
    // spoil every later progress computation.
    EXPECT_TRUE(std::isfinite(tween->duration()) && std::isfinite(tween->delay()));
    Object::Destroy(built.value());
  }
}

TEST_F(UiTest, BadTemplatesFailWithTheirLineAndLeaveNothing) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each bad line is the second one, so a wrong line count shows in the message. A text without
  // any object has no line to blame and its error carries none.
  const Case cases[] = {
      {"", "the template has no object"},
      {" \t\r\n\t\n", "the template has no object"},
      {"A\n   B\n", "line 2: the indentation is not a multiple of two"},
      {"A\n    B\n", "line 2: indented more than one level under its parent"},
      {"A\nB\n", "line 2: a template has one root"},
      {"A\n  B \"open\n", "line 2: a quotation is not closed"},
      {"A\n  B gizmo\n", "line 2: unknown kind \"gizmo\""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.text);
    // The unknown kind is found while building, when its parent may already exist, so the count
    // before and after shows that a failed build takes back what it made.
    const std::size_t before = loop.world().objectCount();
    auto built = UiTemplate::Build(row.text);
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error(), row.error);
    EXPECT_EQ(loop.world().objectCount(), before);
  }
  // The root is the first level and the loop adds kMaxDepth more, each two blanks deeper, so the
  // text is 33 levels deep: exactly one more than the 32 allowed.
  std::string deep = "A\n";
  for (int level = 1; level <= UiTemplate::kMaxDepth; ++level) deep += std::string(2 * level, ' ') + "B\n";
  EXPECT_THAT(UiTemplate::Parse(deep).error(), ::testing::HasSubstr("nested too deeply"));

  const auto blanks = UiTemplate::Parse("A\n\t \n  B\n\t\r\n");  // lines of blanks are skipped
  ASSERT_TRUE(blanks) << blanks.error();
  // B is still a child of A: a line of tabs and blanks neither ends the parent nor counts as
  // indentation.
  ASSERT_EQ(blanks.value().children.size(), 1u);
  EXPECT_EQ(blanks.value().children[0].name, "B");
}

TEST_F(UiTest, ClicksReachOnlyDrawnWidgetsAndTheTopmostTargetWins) {
  // The second argument is the sorting order: CanvasTop at 4 is drawn above CanvasWindow at 2 and
  // is asked first for a touch.
  Canvas* window = Canvas::Create("CanvasWindow", 2);
  Canvas* top = Canvas::Create("CanvasTop", 4);
  BuildOn(window, "Screen\n  Ok button \"OK\" at=100,100,200,80\n");
  int clicks = 0;
  Button* ok = GameObject::Find("CanvasWindow/Screen/Ok")->GetComponent<Button>();
  ok->onClick.Add(Callback<void()>::Bind(this, [&] { ++clicks; }));

  // Click names the widget by path, ClickAt goes by position. The point 150,120 lies within the
  // button, which spans 100 to 300 across and 100 to 180 down, so both reach the same handler.
  EXPECT_TRUE(UiInput::Click("CanvasWindow/Screen/Ok"));
  EXPECT_TRUE(UiInput::ClickAt({150, 120}));
  EXPECT_EQ(clicks, 2);

  // A mask over everything on a higher canvas takes the click.
  BuildOn(top, "Mask image sprite=mask at=0,0,750,1334\n");
  // The image has no click handler, yet the click stops there and is reported as unheard instead
  // of falling through to the button. RaycastTop confirms what was hit.
  EXPECT_FALSE(UiInput::ClickAt({150, 120}));
  EXPECT_EQ(UiInput::RaycastTop({150, 120})->gameObject()->name(), "Mask");
  // A disabled canvas is neither drawn nor hit, so the mask no longer blocks and the click counts
  // as the third.
  top->setEnabled(false);
  EXPECT_TRUE(UiInput::ClickAt({150, 120}));

  window->setEnabled(false);
  EXPECT_FALSE(UiInput::Click("CanvasWindow/Screen/Ok"));
  window->setEnabled(true);
  ok->setInteractable(false);
  EXPECT_TRUE(UiInput::Click("CanvasWindow/Screen/Ok"));  // heard, but a disabled button does nothing
  EXPECT_FALSE(UiInput::Click("CanvasWindow/Screen/Missing"));
  // Two clicks at first and one after the mask's canvas went off. The click on the disabled button
  // returned true but ran no callback, so it must not show here.
  EXPECT_EQ(clicks, 3);
}

TEST_F(UiTest, PressesAndDragsReachTheNearestObjectWithAHandlerOfTheirKind) {
  // Notes each event as object name, event and x cut to an int, so one list shows who heard what,
  // in which order and where. The list belongs to the test; heard must be set before an event
  // arrives.
  struct Recorder : Component {
    std::vector<std::string>* heard = nullptr;
    void Say(const char* what, const PointerEventData& data) {
      heard->push_back(gameObject()->name() + " " + what + " " +
                       std::to_string(static_cast<int>(data.position.x)));
    }
  };
  struct Presses : Recorder, IPointerDownHandler, IPointerUpHandler {
    void OnPointerDown(const PointerEventData& data) override { Say("down", data); }
    void OnPointerUp(const PointerEventData& data) override { Say("up", data); }
  };
  struct Drags : Recorder, IBeginDragHandler, IDragHandler, IEndDragHandler {
    void OnBeginDrag(const PointerEventData& data) override { Say("begin", data); }
    void OnDrag(const PointerEventData& data) override { Say("drag", data); }
    void OnEndDrag(const PointerEventData& data) override { Say("end", data); }
  };
  Canvas* window = Canvas::Create("CanvasWindow");
  BuildOn(window, "Group image at=0,0,400,400\n  Card image at=100,100,100,100\n");
  std::vector<std::string> heard;
  GameObject* group = GameObject::Find("CanvasWindow/Group");
  // The handlers are split on purpose: the group hears only drags and its card only presses, so
  // each event has to look for its own kind and not just take the topmost object.
  group->AddComponent<Drags>()->heard = &heard;
  group->transform()->Find("Card")->gameObject()->AddComponent<Presses>()->heard = &heard;

  EXPECT_TRUE(UiInput::PointerDown({150, 150}));
  EXPECT_TRUE(UiInput::PointerUp({300, 300}));   // released elsewhere: the pressed card hears it
  EXPECT_FALSE(UiInput::PointerDown({50, 50}));  // the group has no press handler
  // A press that nobody took leaves no one waiting for the release, so this one is unheard too.
  EXPECT_FALSE(UiInput::PointerUp({50, 50}));
  // The second argument is the point the drag ends at, not an offset: the drag and end events
  // report x 20, where an offset would have given 170.
  EXPECT_TRUE(UiInput::Drag({150, 150}, {20, 30}));  // the card has no drag handler: its group drags
  // The point 600,600 is outside the 400x400 group, so no drag begins and nothing is added to the
  // list.
  EXPECT_FALSE(UiInput::Drag({600, 600}, {20, 30}));
  EXPECT_THAT(heard, ::testing::ElementsAre("Card down 150", "Card up 300", "Group begin 150",
                                            "Group drag 20", "Group end 20"));
}

TEST_F(UiTest, TheBackKeyCountsInTheFrameItIsReleasedFor) {
  // The release is queued before any frame runs. The first step must show it to Update, and the
  // second must not, or one press of the key would act twice.
  UiInput::ReleaseKey(KeyCode::Escape);
  bool seen = false;
  int frames = 0;
  // Keeps pointers to the test's locals, set right after AddComponent; Update does not run until
  // the first Frame(), so they are in place by then.
  struct Probe : Component {
    bool* seen;
    int* frames;
    void Update() override {
      if (UiInput::GetKeyUp(KeyCode::Escape)) *seen = true;
      ++*frames;
    }
  };
  Probe* probe = GameObject::Create("Probe")->AddComponent<Probe>();
  probe->seen = &seen;
  probe->frames = &frames;
  Frame();
  EXPECT_TRUE(seen);
  seen = false;
  Frame();
  EXPECT_FALSE(seen);
}

TEST_F(UiTest, RichTextHidesItsTagsAndFindsItsLinks) {
  Canvas* canvas = Canvas::Create("CanvasWindow");
  GameObject* root = BuildOn(canvas, "Chat\n  Line text at=0,0,400,40 size=20\n");
  Text* line = root->transform()->Find("Line")->gameObject()->GetComponent<Text>();
  line->setText("Hi <color=#ff0000><a href=smile>:)</a></color> 你");
  EXPECT_EQ(line->VisibleText(), "Hi :) 你");
  EXPECT_EQ(line->GetLinkAt({35, 10}), "smile");  // the link's first character starts at 3 x 10 px
  // At x 5 the touch is on the H, which is drawn text but outside the link, so there is no link
  // rather than an empty one.
  EXPECT_EQ(line->GetLinkAt({5, 10}), std::nullopt);
  // At size 20 a narrow character is 10 wide and the Chinese one 20. The visible text has six
  // narrow characters, blanks included, so 60 + 20 = 80; the tags add nothing.
  EXPECT_FLOAT_EQ(line->preferredWidth(), 6 * 10 + 20);
}

TEST_F(UiTest, LayoutGroupsPlaceTheirActiveChildren) {
  Canvas* canvas = Canvas::Create("CanvasWindow");
  GameObject* root = BuildOn(canvas,
                             "List\n  Row hlayout spacing=10 at=0,0,750,100\n    A image at=0,0,100,50\n    "
                             "B image inactive\n    C image at=0,0,100,50\n");
  // Children are placed during a frame, not when the group is built, and that pass also clears the
  // dirty flag tested below.
  Frame();
  // A takes 100 and the spacing 10, which puts C at 110. B is inactive and takes neither a place
  // nor a gap; with it C would stand further right.
  EXPECT_EQ(RectTransform::Of(root->transform()->Find("Row/C")->gameObject())->WorldRect().x, 110);
  LayoutGroup* row = root->transform()->Find("Row")->gameObject()->GetComponent<LayoutGroup>();
  EXPECT_FALSE(row->dirty());
  // The mark is set on a child, and it is the group above it that has to become dirty.
  LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(root->transform()->Find("Row/A")->gameObject()));
  EXPECT_TRUE(row->dirty());
}

TEST_F(UiTest, AScrollViewMovesItsContentAndTheSafeAreaDefaultsToTheScreen) {
  Canvas* canvas = Canvas::Create("CanvasWindow");
  GameObject* root = BuildOn(canvas, "List\n  Items scroll at=0,0,400,300\n");
  auto* scroll = root->transform()->Find("Items")->gameObject()->GetComponent<ScrollRect>();
  // The content is 1300 high in a view of 300, so 1000 of it overflows; that is the distance the
  // normalized position covers, from 0 at the bottom to 1 at the top.
  scroll->content()->SetTopLeftRect(Rect{0, 0, 400, 1300});
  std::vector<Vector2> heard;
  scroll->onValueChanged.Add(Callback<void(Vector2)>::Bind(this, [&](Vector2 at) { heard.push_back(at); }));
  scroll->setNormalizedPosition({0, 0});  // the bottom: the content moves up by what overflows
  EXPECT_EQ(scroll->content()->WorldRect().y, -1000);
  scroll->setNormalizedPosition({0, 7});  // clamped to the top
  EXPECT_EQ(scroll->content()->WorldRect().y, 0);
  // Both sets moved the content and each told its listener once.
  EXPECT_EQ(heard.size(), 2u);
  scroll->setVelocity({0, 30});
  scroll->StopMovement();
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));

  // Until one is set the safe area is the whole screen. The one set below lasts until
  // UiInput::Reset, which the fixture calls at the end.
  EXPECT_EQ(UiInput::safeArea(), (Rect{0, 0, UiInput::screenSize().x, UiInput::screenSize().y}));
  UiInput::setSafeArea(Rect{0, 44, 1280, 650});
  EXPECT_EQ(UiInput::safeArea().y, 44);
}

TEST_F(UiTest, TweensRunForwardsAndBackwardsAndTellTheirEnd) {
  Canvas* canvas = Canvas::Create("CanvasWindow");
  GameObject* root = BuildOn(canvas, "Tip tween duration=0.5 delay=0.1\n");
  TweenAnimation* tween = root->GetComponent<TweenAnimation>();
  int completions = 0;
  tween->onComplete.Add(Callback<void()>::Bind(this, [&] { ++completions; }));
  tween->Restart();
  // Seven frames carry six tenths of a second, as the first step sees no time: 0.1 of delay and
  // 0.5 of run, just enough to finish.
  for (int i = 0; i < 7; ++i) Frame(0.1);  // the first frame's duration is 0
  EXPECT_FALSE(tween->isPlaying());
  EXPECT_EQ(completions, 1);
  tween->PlayBackwards();
  Frame(0.25);
  Frame(0.25);
  // This frame delivers the second quarter second to the tween; without it the run back would
  // still be short of its start. Arriving at the start counts as a completion too, hence 2 below.
  Frame();
  EXPECT_EQ(tween->progress(), 0);
  EXPECT_EQ(completions, 2);
}

TEST_F(UiTest, TheSnapshotListsWhatIsDrawnAndWritesAPicture) {
  Canvas* window = Canvas::Create("CanvasWindow", 2);
  Canvas* top = Canvas::Create("CanvasTop", 4);
  BuildOn(top, "Notice image sprite=frame at=100,500,550,300\n  Body text \"你好，世界\" size=30\n");
  // The window is built after the top canvas, yet it is listed first: items come in drawing order,
  // and order 2 lies below 4. The inactive text is left out altogether.
  BuildOn(window, "Home image sprite=bg at=0,0,750,1334\n  Hidden text \"gone\" inactive\n");
  const auto items = CanvasSnapshot::Capture();
  // Body is stacked inside Notice: 100 + 20 and 500 + 10 give its corner, and 550 less 40 its
  // width of 510.
  EXPECT_EQ(CanvasSnapshot::Describe(items),
            "image CanvasWindow/Home 0,0 750x1334 \"bg\"\n"
            "image CanvasTop/Notice 100,500 550x300 \"frame\"\n"
            "text CanvasTop/Notice/Body 120,510 510x60 \"你好，世界\"\n");
  // The process id in the name keeps test processes running at the same time from writing to each
  // other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("ui_test_snapshot-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(CanvasSnapshot::WritePng(items, Canvas::kReferenceSize, file.string()));
  std::ifstream png(file, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  // A PNG file starts with one non-text byte followed by the letters PNG, so the comparison skips
  // the first byte.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  std::filesystem::remove(file);
  // A folder that does not exist must be reported as false, not thrown or ignored.
  EXPECT_FALSE(CanvasSnapshot::WritePng(items, Canvas::kReferenceSize, "/no/such/folder/x.png"));
}

// The picture of the items as the snapshot writes it, read back.
Texture2D PictureOf(const std::vector<SnapshotItem>& items) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("ui_test_picture-" + std::to_string(::getpid()) + ".png");
  EXPECT_TRUE(CanvasSnapshot::WritePng(items, Canvas::kReferenceSize, file.string()));
  std::ifstream png(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(png),
                                        std::istreambuf_iterator<char>()};
  std::filesystem::remove(file);
  // The 1x1 size is only a start: loading takes the size from the file, and callers probe far
  // beyond the first pixel.
  Texture2D picture(1, 1);
  EXPECT_TRUE(picture.LoadImage(bytes));
  return picture;
}

// An image whose loaded sprite has pixels is drawn as them, stretched over its rectangle.
TEST_F(UiTest, TheSnapshotDrawsALoadedSpriteAsItsPixels) {
  Canvas* window = Canvas::Create("CanvasWindow", 2);
  GameObject* root = BuildOn(window, "Home\n  Icon image at=100,100,200,100\n");
  // Colours are packed as 0xrrggbbaa, so 0xff0000ff is opaque red. The 4x2 texture has the same
  // proportions as the 200x100 icon and is stretched fifty times each way.
  auto red = std::make_shared<Texture2D>(4, 2);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) red->SetPixel(x, y, 0xff0000ffu);
  root->transform()->Find("Icon")->gameObject()->GetComponent<Image>()->setSpriteAsset(
      Sprite::Create(red, Rect{0, 0, 4, 2}, {0.5f, 0.5f}));
  const Texture2D picture = PictureOf(CanvasSnapshot::Capture());
  // The point 200,150 is the icon's centre; 50,50 lies outside the icon and shows that the red
  // does not spill over.
  EXPECT_EQ(picture.GetPixel(200, 150), 0xff0000ffu);
  EXPECT_NE(picture.GetPixel(50, 50), 0xff0000ffu);
}

TEST_F(UiTest, ADropdownShowsItsChosenOptionAndTellsChanges) {
  Canvas* canvas = Canvas::Create("CanvasWindow");
  GameObject* root = BuildOn(canvas, "Screen\n  dd dropdown \"none\"\n");
  ASSERT_NE(root, nullptr);
  auto* dropdown = root->transform()->Find("dd")->gameObject()->GetComponent<Dropdown>();
  ASSERT_NE(dropdown, nullptr);
  ASSERT_NE(dropdown->captionText(), nullptr);
  EXPECT_EQ(dropdown->captionText()->text(), "none");
  std::vector<int> heard;
  // The connection ends with this object. It is declared after the list it writes to, so it is
  // destroyed first and no callback can reach a list that is gone.
  engine::ScopedConnection listening = dropdown->onValueChanged.Add(
      Callback<void(int)>::Bind(&heard, [&](int value) { heard.push_back(value); }));
  // New options show the first one as caption without telling the listener, since the value is
  // still 0.
  dropdown->setOptions({"Local", "Test"});
  EXPECT_EQ(dropdown->captionText()->text(), "Local");
  // Two options make 1 the last index, so 5 becomes 1 and is told once. The next call finds that
  // value already set and stays silent.
  dropdown->setValue(5);  // clamped to the last option
  dropdown->setValue(1);  // no change
  EXPECT_EQ(dropdown->captionText()->text(), "Test");
  // With no options left the value goes back to 0 and the caption is emptied. This is not told
  // either, so the list below holds the single 1.
  dropdown->setOptions({});
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(dropdown->captionText()->text(), "");
  EXPECT_EQ(heard, (std::vector<int>{1}));
}

// Refuses touches on its left half.
class LeftHalfFilter final : public Cloneable<LeftHalfFilter>, public ICanvasRaycastFilter {
 public:
  // The point is in screen pixels, not relative to the object. 375 is half of 750, so this is the
  // left half only for an object that spans the whole width, as the shade below does.
  bool IsRaycastLocationValid(Vector2 point) const override { return point.x >= 375; }
};

TEST_F(UiTest, FiltersPassTouchesBelowAndNestedCanvasesThatSortOnTheirOwnAreHitAtTheirOrder) {
  Canvas* window = Canvas::Create("CanvasWindow", 2);
  Canvas* guide = Canvas::Create("CanvasGuide", 6);
  BuildOn(window, "Screen\n  Ok button \"OK\" at=100,100,200,80\n");
  GameObject* shade = BuildOn(guide, "Shade image sprite=mask at=0,0,750,1334\n");
  EXPECT_EQ(UiInput::RaycastTop({150, 120})->gameObject()->name(), "Shade");
  // A filtered touch goes to the button below.
  shade->AddComponent<LeftHalfFilter>();
  // At x 150 the filter refuses and the search goes on to the lower canvas; at 500 it accepts and
  // the shade takes the touch.
  EXPECT_EQ(UiInput::RaycastTop({150, 120})->gameObject()->name(), "Ok");
  EXPECT_EQ(UiInput::RaycastTop({500, 120})->gameObject()->name(), "Shade");
  // The filter must go before the next steps, or the shade would let the point 150,120 through and
  // the canvas order would not be tested.
  Object::DestroyImmediate(shade->GetComponent<LeftHalfFilter>());

  // The button on a canvas of its own above the guide: drawn above, but touched only with its own ray caster.
  GameObject* ok = GameObject::Find("CanvasWindow/Screen/Ok");
  // The nested canvas sits on the button itself. Its order of 800 counts only while override
  // sorting is on; the guide is at 6.
  Canvas* raised = ok->AddComponent<Canvas>();
  raised->setOverrideSorting(true);
  raised->setSortingOrder(800);
  EXPECT_EQ(UiInput::RaycastTop({150, 120})->gameObject()->name(), "Shade");
  ok->AddComponent<GraphicRaycaster>();
  EXPECT_EQ(UiInput::RaycastTop({150, 120})->gameObject()->name(), "Ok");
  // Both the button and the shade are under the point; RaycastAll lists every target, not just the
  // one that wins.
  EXPECT_THAT(UiInput::RaycastAll({150, 120}).size(), 2u);
  // Without override sorting it sorts with its window again.
  raised->setOverrideSorting(false);
  EXPECT_EQ(UiInput::RaycastTop({150, 120})->gameObject()->name(), "Shade");
}

// A graphic of its own kind: the lower-left half of its rect.
class Wedge final : public Cloneable<Wedge, Graphic> {
 protected:
  // The corners are top left, bottom left and bottom right, as y grows downwards, so the diagonal
  // runs from top left to bottom right and the filled half lies below it.
  void OnPopulateMesh(VertexHelper& vh) override {
    const Rect r = GetPixelAdjustedRect();
    for (const Vector2& corner :
         {Vector2(r.xMin(), r.yMin()), Vector2(r.xMin(), r.yMax()), Vector2(r.xMax(), r.yMax())})
      vh.AddVert(UIVertex{{corner.x, corner.y, 0}, color(), {0, 0}});
    vh.AddTriangle(0, 1, 2);
  }
};

TEST_F(UiTest, TheSnapshotDrawsAGraphicsOwnMeshWhereItsObjectsScaleIt) {
  Canvas* window = Canvas::Create("CanvasWindow", 2);
  GameObject* root = BuildOn(window, "Home\n  Shape at=100,100,200,200\n  Badge image at=400,100,100,100\n");
  GameObject* shape = root->transform()->Find("Shape")->gameObject();
  shape->AddComponent<Wedge>()->setColor(Color(1, 0, 0, 1));
  Frame();  // the canvas update builds the mesh
  const Texture2D picture = PictureOf(CanvasSnapshot::Capture());
  // Measured from the corner at 100,100 this point is 20 right and 180 down, below the diagonal.
  // The other one is 180 right and 20 down: inside the rect but above the diagonal.
  EXPECT_EQ(picture.GetPixel(120, 280), 0xff0000ffu) << "inside the triangle";
  EXPECT_NE(picture.GetPixel(280, 120), 0xff0000ffu) << "the rest of its rect";

  // A scaled object scales itself and its children around its pivot (a template's top left, or the centre).
  Transform* badge = root->transform()->Find("Badge");
  badge->setLocalScale(Vector3(2, 2, 1));
  // The pivot moves to the centre, so the position has to move to 450,150 to keep the badge where
  // it was. Doubled around that point it covers 350 to 550 across and 50 to 250 down. The shape
  // keeps its top left pivot and shrinks towards 100,100.
  RectTransform::Of(badge->gameObject())->setPivot({0.5f, 0.5f});
  RectTransform::Of(badge->gameObject())->setAnchoredPosition({450, 150});
  shape->transform()->setLocalScale(Vector3(0.5f, 0.5f, 1));
  EXPECT_THAT(CanvasSnapshot::Describe(CanvasSnapshot::Capture()),
              ::testing::HasSubstr("graphic CanvasWindow/Home/Shape 100,100 100x100 \"\"\n"
                                   "image CanvasWindow/Home/Badge 350,50 200x200 \"\"\n"));
}

TEST_F(UiTest, TheSnapshotDrawsNestedCanvasesAtTheirOwnOrderAndWorldCanvasesWhereTheCameraSeesThem) {
  Canvas* window = Canvas::Create("CanvasWindow", 2);
  Canvas* guide = Canvas::Create("CanvasGuide", 6);
  BuildOn(window, "Screen\n  Ok button at=100,100,200,80\n");
  BuildOn(guide, "Shade image sprite=mask at=0,0,750,1334\n");
  Canvas* raised = GameObject::Find("CanvasWindow/Screen/Ok")->AddComponent<Canvas>();
  raised->setOverrideSorting(true);
  raised->setSortingOrder(800);
  EXPECT_EQ(CanvasSnapshot::Describe(CanvasSnapshot::Capture()),
            "image CanvasGuide/Shade 0,0 750x1334 \"mask\"\n"
            "image CanvasWindow/Screen/Ok 100,100 200x80 \"button\"\n");
  // Without the override the button falls back to its window's order of 2, below the guide at 6,
  // and the two lines change places.
  raised->setOverrideSorting(false);
  EXPECT_EQ(CanvasSnapshot::Describe(CanvasSnapshot::Capture()),
            "image CanvasWindow/Screen/Ok 100,100 200x80 \"button\"\n"
            "image CanvasGuide/Shade 0,0 750x1334 \"mask\"\n");
  // Clears the guide and the nested canvas, so that the window's button is the only screen item
  // left in the lists that follow.
  Object::DestroyImmediate(guide->gameObject());
  Object::DestroyImmediate(raised);

  // A plate of a world canvas stands at the screen point of its position: straight ahead is the middle.
  Canvas* world = Canvas::Create("Overhead");
  world->setRenderMode(Canvas::RenderMode::WorldSpace);
  // The plate reaches from -50 to 50 and from -20 to 20, so its middle is exactly the position
  // given to its root below.
  GameObject* ahead = BuildOn(world, "Ahead\n  Name image sprite=plate at=-50,-20,100,40\n");
  GameObject* behind = BuildOn(world, "Behind\n  Name image sprite=plate at=-50,-20,100,40\n");
  ahead->transform()->setPosition(Vector3(0, 0, 10));
  behind->transform()->setPosition(Vector3(0, 0, -10));
  EXPECT_EQ(CanvasSnapshot::Describe(CanvasSnapshot::Capture()),
            "image CanvasWindow/Screen/Ok 100,100 200x80 \"button\"\n")
      << "no camera, no world";
  GameObject* eye = GameObject::Create("Eye");
  // The snapshot finds its camera by this tag. The eye stands at the origin and looks along
  // positive z, so z 10 is ahead and z -10 behind it.
  eye->setTag("MainCamera");
  eye->AddComponent<Camera>();
  // The screen's middle is 375,667; less half the plate's size that is 325,647. The plate behind
  // the eye is not listed, and the world canvas comes before the window.
  EXPECT_EQ(CanvasSnapshot::Describe(CanvasSnapshot::Capture()),
            "image Overhead/Ahead/Name 325,647 100x40 \"plate\"\n"
            "image CanvasWindow/Screen/Ok 100,100 200x80 \"button\"\n");
  EXPECT_THAT(UiInput::RaycastAll({375, 667}), ::testing::IsEmpty()) << "touched through the camera only";
}

// What a picture shows of a widget: a filled image its share from the left, what lies under a mask or a
// scroll view within its rect.
TEST_F(UiTest, TheSnapshotClipsToFillMasksAndScrollViews) {
  Canvas* window = Canvas::Create("CanvasWindow");
  BuildOn(window,
          "Screen\n"
          "  Bar image sprite=bar_fill at=100,100,200,20\n"
          "  Frame image sprite=frame at=0,200,300,300\n"
          "    Inside image sprite=icon at=250,250,100,100\n"
          "  List scroll at=400,200,300,100\n");
  auto* bar = GameObject::Find("CanvasWindow/Screen/Bar")->GetComponent<Image>();
  bar->setType(Image::Type::Filled);
  // A quarter of 200 is 50, so the clip keeps the left 50 pixels at full height.
  bar->setFillAmount(0.25f);
  GameObject::Find("CanvasWindow/Screen/Frame")->AddComponent<Mask>();
  // The Viewport and Content objects are made by the scroll kind itself; the template text names
  // neither.
  GameObject* row =
      RectTransform::CreateObject("Row", GameObject::Find("CanvasWindow/Screen/List/Viewport/Content"));
  row->AddComponent<Image>()->setSprite("row");
  const std::vector<SnapshotItem> items = CanvasSnapshot::Capture();
  // An item without a clip and a path that is not drawn both come back as nullopt, so the second
  // also records a failure to tell them apart.
  const auto clipOf = [&items](const std::string& path) -> std::optional<Rect> {
    for (const SnapshotItem& item : items)
      if (item.path == path) return item.clip;
    ADD_FAILURE() << path << " is not drawn";
    return std::nullopt;
  };
  EXPECT_EQ(clipOf("CanvasWindow/Screen/Bar"), (Rect{100, 100, 50, 20}));
  EXPECT_EQ(clipOf("CanvasWindow/Screen/Frame"), std::nullopt) << "a mask draws itself whole";
  // Inside starts at 250,450 on the screen and reaches past the frame's corner at 300,500. Its
  // clip is the whole rect of the mask, not the overlap of the two.
  EXPECT_EQ(clipOf("CanvasWindow/Screen/Frame/Inside"), (Rect{0, 200, 300, 300}));
  EXPECT_EQ(clipOf("CanvasWindow/Screen/List/Viewport/Content/Row"), (Rect{400, 200, 300, 100}));
  bar->setFillAmount(1);
  // Screen has no graphic of its own, so the first item captured is the bar.
  EXPECT_EQ(CanvasSnapshot::Capture().front().clip, std::nullopt) << "a full bar is not clipped";
}

// What the picture shows of those widgets: a bar at its value (none at 0), a block without a picture in its
// own colour, opaque over what lies below, and nothing of a scroll view's row outside its viewport.
TEST_F(UiTest, ThePictureShowsBarsAtTheirValueOpaqueBlocksAndOnlyWhatAViewportShows) {
  // Siblings are drawn in the order of their lines, so Under lies at the bottom and the clear
  // Catcher covers all of it. Each probe point depends on that order.
  Canvas* window = Canvas::Create("CanvasWindow");
  BuildOn(window,
          "Screen\n"
          "  Under image at=0,0,750,400 color=#ffffffff\n"
          "  Frame image at=0,0,300,400 color=#203040ff\n"
          "  Empty image filled=0 at=400,0,200,100 color=#ff0000ff\n"
          "  Half image filled=0.5 at=400,200,200,100 color=#00ff00ff\n"
          "  Catcher image at=0,0,750,400 color=#ffffff00\n"
          "  List scroll at=0,500,300,100\n");
  GameObject* row =
      RectTransform::CreateObject("Row", GameObject::Find("CanvasWindow/Screen/List/Viewport/Content"));
  row->AddComponent<Image>()->setColor(Color{0, 0, 1, 1});
  RectTransform::Of(row)->setSizeDelta(Vector2(300, 300));
  const Texture2D picture = PictureOf(CanvasSnapshot::Capture());
  // The half bar runs from 400 to 600 and is filled up to 500, so 450 is green while 550 still
  // shows the white below it.
  const struct {
    int x, y;
    std::uint32_t pixel;
    const char* why;
  } kCases[] = {
      {150, 200, 0x203040ffu, "an opaque frame hides the white block below it"},
      {700, 200, 0xffffffffu, "a clear image that only catches touches shows nothing"},
      {500, 50, 0xffffffffu, "an empty bar draws nothing"},
      {450, 250, 0x00ff00ffu, "a half bar fills its left half"},
      {550, 250, 0xffffffffu, "and not its right"},
      {150, 550, 0x0000ffffu, "a row shows inside its viewport"},
  };
  for (const auto& point : kCases) EXPECT_EQ(picture.GetPixel(point.x, point.y), point.pixel) << point.why;
  // The row is 300 high in a viewport that ends at 600, so without clipping its blue could reach
  // down to 700.
  EXPECT_NE(picture.GetPixel(150, 700), 0x0000ffffu) << "a row does not show below its viewport";
}

// The world through the main camera: each figure of the pool's categories stands where the camera sees it,
// parts and all; a figure behind the camera is not drawn; the walkable ground is outlined under them, its
// edges cut where they pass behind the camera.
TEST_F(UiTest, TheWorldShowsEachFigureWhereTheCameraSeesItOverItsGround) {
  GameObject* pool = GameObject::Create("Pool");
  GameObject* players = GameObject::Create("Players", pool->transform());
  // Two figures 10 units ahead of the eye, one in the middle and one 3 units to the right. Each
  // has a renderer at its feet and a second one 2 units up as a child.
  for (const auto& [name, x] : {std::pair{"7-Hero", 0.0f}, std::pair{"8-Hero", 3.0f}}) {
    GameObject* figure = GameObject::Create(name, players->transform());
    figure->AddComponent<MeshRenderer>();
    GameObject::Create("Head", figure->transform())
        ->AddComponent<MeshRenderer>()
        ->transform()
        ->setLocalPosition(Vector3(0, 2, 0));
    figure->transform()->setPosition(Vector3(x, 0, 10));
  }
  GameObject::Create("Behind")->AddComponent<MeshRenderer>()->transform()->setPosition(Vector3(0, 0, -10));
  // An object without a renderer is no figure, even straight ahead of the camera.
  GameObject::Create("Empty")->transform()->setPosition(Vector3(0, 0, 10));
  GameObject* ground = GameObject::Create("Square");
  ground->transform()->setPosition(Vector3(0, -1, 10));
  // Centred on z 10, the 40x40 square runs from z -10 to 30, so it passes under the eye at the
  // origin and has to be cut.
  ground->AddComponent<NavMeshSurface>()->SetRectangle(40, 40);
  EXPECT_THAT(CanvasSnapshot::CaptureWorld(), ::testing::IsEmpty()) << "no camera, no world";
  GameObject* eye = GameObject::Create("Eye");
  eye->setTag("MainCamera");
  eye->AddComponent<Camera>();

  const std::vector<SnapshotItem> world = CanvasSnapshot::CaptureWorld();
  // The ground and the two heroes. Each hero is one item although it has two renderers, and
  // neither Behind nor Empty appears.
  ASSERT_EQ(world.size(), 3u) << CanvasSnapshot::Describe(world);
  EXPECT_EQ(world[0].kind, "ground");
  EXPECT_EQ(world[0].path, "world/Square");
  // The square's far edge and its two sides, cut at the camera; its near edge lies behind it.
  EXPECT_EQ(world[0].outline.size(), 6u);
  EXPECT_GT(world[0].rect.yMax(), 667) << "the ground lies below the eye";
  EXPECT_EQ(world[1].path, "world/7-Hero");
  EXPECT_EQ(world[2].path, "world/8-Hero");
  // x 0 is straight ahead, hence the middle column at 375. The feet are at y 0, level with the
  // eye, hence the middle row at 667.
  EXPECT_NEAR(world[1].rect.center().x, 375, 1);
  EXPECT_NEAR(world[1].rect.yMax(), 667, 1) << "it stands at the eye's height";
  EXPECT_LT(world[1].rect.y, 600) << "its head is part of it";
  // A figure whose parts all stand at its feet is still a person tall.
  GameObject* flat = GameObject::Create("9-Hero", players->transform());
  flat->AddComponent<MeshRenderer>();
  flat->transform()->setPosition(Vector3(0, 0, 10));
  const std::vector<SnapshotItem> withFlat = CanvasSnapshot::CaptureWorld();
  ASSERT_EQ(withFlat.size(), 4u);
  // The third hero has a single renderer at its feet, so its extent alone would be flat. It must
  // still come to over 0.8 of the height of a hero with a head at the same distance.
  EXPECT_GT(withFlat[3].rect.height, 0.8f * world[1].rect.height);
  EXPECT_GT(world[2].rect.x, world[1].rect.xMax());
}

// A raw image that shows a camera's render (a model area) holds what that camera sees, where its pixels
// fall on the image, clipped to it.
TEST_F(UiTest, AModelAreaShowsTheSilhouetteOfItsCamerasModel) {
  Canvas* window = Canvas::Create("CanvasWindow");
  GameObject* area = BuildOn(window, "Model at=100,100,200,400\n");
  auto* raw = area->AddComponent<RawImage>();
  GameObject* holder = GameObject::Create("camera", area->transform());
  auto* camera = holder->AddComponent<Camera>();
  camera->setOrthographic(true);
  // Half the view is 2 units high, so 4 units fill the 400 pixels of the area: 100 pixels to a
  // unit, and 2 units across its 200 pixels.
  camera->setOrthographicSize(2);
  auto texture = std::make_shared<RenderTexture>(200, 400, 0);
  camera->setTargetTexture(texture);
  // Camera and hero both sit below holder, and the culling root limits the camera to that subtree.
  camera->setCullingRoot(holder->transform());
  GameObject* hero = GameObject::Create("Hero", holder->transform());
  hero->transform()->setLocalPosition(Vector3(0, 0, 5));
  GameObject::Create("Body", hero->transform())
      ->AddComponent<MeshRenderer>()
      ->transform()
      ->setLocalPosition(Vector3(0, 2, 0));
  // Captures anew at each call, so the same helper shows the state before the texture is set,
  // after it, and once the camera is off.
  const auto models = [] {
    std::vector<SnapshotItem> found;
    for (SnapshotItem& item : CanvasSnapshot::Capture())
      if (item.kind == "model") found.push_back(item);
    return found;
  };
  EXPECT_THAT(models(), ::testing::IsEmpty()) << "a raw image of no render shows no model";
  // The shared texture is the only link between the two: the camera draws into it and the raw
  // image shows it.
  raw->setTextureAsset(texture);
  const std::vector<SnapshotItem> shown = models();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].path, "CanvasWindow/Model/Hero");
  // The hero stands on the camera's axis, so its feet fall on the area's centre: x 100 + 100 =
  // 200, y 100 + 200 = 300. The body 2 units higher is 200 pixels up, at 100.
  EXPECT_NEAR(shown[0].rect.center().x, 200, 1);
  EXPECT_NEAR(shown[0].rect.y, 100, 1) << "its top, two world units above its feet";
  EXPECT_NEAR(shown[0].rect.yMax(), 300, 1) << "its feet, in the middle of the area";
  EXPECT_EQ(shown[0].clip, (Rect{100, 100, 200, 400}));
  // The render itself is clear: the picture shows the silhouette on what lies below, not a white block.
  const Texture2D picture = PictureOf(CanvasSnapshot::Capture());
  // The point 110,110 is inside the area but beside the figure, and has to match 50,50, which is
  // outside the area altogether.
  EXPECT_EQ(picture.GetPixel(110, 110), picture.GetPixel(50, 50));
  EXPECT_NE(picture.GetPixel(200, 250), picture.GetPixel(50, 50));
  camera->setEnabled(false);
  EXPECT_THAT(models(), ::testing::IsEmpty()) << "a camera switched off renders nothing";
}

TEST_F(UiTest, ANodeCarriesSeveralTweensToldApartByTheirIds) {
  Canvas* canvas = Canvas::Create("CanvasWindow");
  // The fields are id, duration and delay; StartScale leaves out its delay. The bare word realtime
  // stands on the node, outside the list, and reaches the tweens in it.
  GameObject* icon = BuildOn(canvas, "Icon image tweens=StartScale:0.2,ScaleIcon:0.5:0.1 realtime\n");
  const std::vector<TweenAnimation*> tweens = icon->GetComponents<TweenAnimation>();
  ASSERT_EQ(tweens.size(), 2u);
  EXPECT_EQ(tweens[0]->id(), "StartScale");
  EXPECT_FLOAT_EQ(tweens[0]->duration(), 0.2f);
  EXPECT_EQ(tweens[1]->id(), "ScaleIcon");
  EXPECT_FLOAT_EQ(tweens[1]->duration(), 0.5f);
  EXPECT_FLOAT_EQ(tweens[1]->delay(), 0.1f);
  EXPECT_TRUE(tweens[1]->ignoreTimeScale());
  EXPECT_FALSE(tweens[0]->scale());

  // A tween may drive its object's scale over its run, from the restart on.
  GameObject* grower = BuildOn(canvas, "Grow image tweens=Pop:0.5:0:0.5>1.5,Bad:1:0:2\n");
  TweenAnimation* pop = grower->GetComponents<TweenAnimation>()[0];
  EXPECT_FALSE(grower->GetComponents<TweenAnimation>()[1]->scale()) << "no scale track";
  // The start scale is applied by the restart itself, before any frame has run.
  pop->Restart();
  EXPECT_FLOAT_EQ(grower->transform()->localScale().x, 0.5f);
  Frame(0.25);
  Frame(0.25);
  // The two steps bring 0 and 0.25 seconds, half of the 0.5 run, so the scale is halfway from 0.5
  // to 1.5. The next frame brings the other quarter and the end value.
  EXPECT_FLOAT_EQ(grower->transform()->localScale().y, 1.0f);
  Frame();
  EXPECT_FLOAT_EQ(grower->transform()->localScale().x, 1.5f);
  pop->Rewind();
  EXPECT_FLOAT_EQ(grower->transform()->localScale().x, 0.5f);
  // A tag adds to any kind, after the children.
  std::vector<std::string> tagged;
  // Tags are registered for the whole process and this maker holds a reference to a local list. It
  // has to be removed before the test ends, or a later template with mark= would write to a list
  // that is gone.
  UiTemplate::RegisterTag("mark", [&tagged](GameObject& object, const TemplateNode& node) {
    tagged.push_back(object.name() + " " + node.Get("mark") + " " +
                     std::to_string(object.transform()->childCount()));
  });
  BuildOn(canvas, "Ok button \"OK\" mark=first\n");
  // The 1 is the button's own label child, already there when the tag's maker runs.
  EXPECT_THAT(tagged, ::testing::ElementsAre("Ok first 1"));
  UiTemplate::RegisterTag("mark", nullptr);
}

}  // namespace
}  // namespace engine::ui
