/*
 * Checks the zero and identity defaults, the rounding and edge rules of the value types, and that
 * device facts can be replaced and restored. The device test changes shared state, so it ends by
 * putting the host's facts back.
 */
#include "engine/value_types.h"

#include <gtest/gtest.h>

#include "engine/device.h"

namespace engine {
namespace {

TEST(ValueTypesTest, DefaultsAreZeroAndIdentity) {
  EXPECT_EQ(Vector3(), Vector3(0, 0, 0));
  EXPECT_EQ(Quaternion(), Quaternion(1, 0, 0, 0));
  EXPECT_EQ(Matrix4x4(), Matrix4x4(1.0f));
}

TEST(ValueTypesTest, Color32RoundsAndClamps) {
  // 0.5 gives 127.5 + 0.5 = 128; -1 clamps to 0 and 2 to 1.
  EXPECT_EQ(Color32::FromColor({1.0f, 0.5f, -1.0f, 2.0f}), Color32(255, 128, 0, 255));
  for (int byte : {0, 1, 127, 128, 254, 255}) {
    SCOPED_TRACE(byte);
    Color32 c(byte, byte, byte, byte);
    EXPECT_EQ(Color32::FromColor(c.ToColor()), c);
  }
}

TEST(ValueTypesTest, RectEdges) {
  Rect r{10, 20, 30, 40};
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_FALSE(r.Contains({40, 30}));  // the maximum edge is outside
  // r spans x 10..40 and y 20..60, so 39, 59 lies just within both maximum edges.
  EXPECT_TRUE(r.Overlaps({39, 59, 5, 5}));
  EXPECT_FALSE(r.Overlaps({40, 20, 5, 5}));
  EXPECT_EQ(r.center(), Vector2(25, 40));
}

TEST(ValueTypesTest, BoundsGrowToHoldPointsAndBoxes) {
  Bounds b(Vector3(0, 0, 0), Vector3(2, 2, 2));
  EXPECT_TRUE(b.Contains({1, 1, 1}));  // faces are inside
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  // This box spans y 4..6, so the maximum y rises from 1 to 6 while x stays 3.
  b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(2, 2, 2)));
  EXPECT_EQ(b.max(), Vector3(3, 6, 1));
  // This box starts at x = 3 and merely touches b; the next starts at 4.
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2, 2, 2))));
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(5, 0, 0), Vector3(2, 2, 2))));
}

TEST(DeviceTest, TestsReplaceTheHostFacts) {
  DeviceFacts host = Device::Facts();
  EXPECT_EQ(host.deviceUniqueIdentifier.size(), 16u);
  EXPECT_EQ(Device::Examine().deviceUniqueIdentifier, host.deviceUniqueIdentifier);  // stable

  DeviceFacts phone = host;
  phone.platform = RuntimePlatform::Android;
  phone.screenWidth = 1080;
  phone.screenHeight = 1920;
  phone.screenDpi = 480;
  phone.touchSupported = true;
  Device::Set(phone);
  EXPECT_EQ(Device::Facts().screenDpi, 480);
  EXPECT_TRUE(Device::IsMobilePlatform(Device::Facts().platform));
  Device::Reset();
  EXPECT_EQ(Device::Facts().platform, host.platform);
}

}  // namespace
}  // namespace engine
