// Keys held down on a real X server with its key repeat on, while every core of the machine
// is busy: each hold sounds its note once and its release ends it. The server repeats a held
// key as fast as it is told to, so a hold of a few seconds gives it a hundred chances to
// sound again.
#include <algorithm>
#include <string>

#include "CpuLoad.h"
#include "DesktopFixture.h"

namespace tonewell::testing {
namespace {

constexpr int kHoldMilliseconds = 2500;
constexpr std::uint32_t kAllSoundOffMessage = 0x0078B0;

class HeldKeyTest : public DesktopFixture {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    input.SetAutoRepeat(true, 200, 20);
  }

  // Waits until `count` notes have come, then a little longer so that a stray one shows.
  void AwaitNotes(std::size_t count) {
    WaitFor([&] { return Played().size() >= count; });
    QTest::qWait(300);
  }

  CpuLoad load;
};

TEST_F(HeldKeyTest, AHeldLetterKeySoundsOnce) {
  input.KeyDown("a");
  QTest::qWait(kHoldMilliseconds);
  input.KeyUp("a");
  AwaitNotes(2);
  EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m4", "off 60"}));
  EXPECT_EQ(StatusText(), "発音停止中");
}

TEST_F(HeldKeyTest, EachKeyOfAHeldChordSoundsOnce) {
  input.KeyDown("a");
  QTest::qWait(500);
  input.KeyDown("s");
  QTest::qWait(kHoldMilliseconds);
  input.KeyUp("a");
  QTest::qWait(500);
  input.KeyUp("s");
  AwaitNotes(4);
  EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m4", "on 62 p1 b0 m4", "off 60", "off 62"}));
}

TEST_F(HeldKeyTest, SpaceHeldOnAFocusedPageButtonSoundsOnce) {
  Focus(Button(5));
  input.KeyDown("space");
  QTest::qWait(kHoldMilliseconds);
  input.KeyUp("space");
  AwaitNotes(2);
  EXPECT_EQ(Played(), (Notes{"on 60 p5 b0 m4", "off 60"}));
}

TEST_F(HeldKeyTest, AKeyHeldAcrossAllSoundOffStaysSilentAfterIt) {
  input.KeyDown("k");
  QTest::qWait(1000);
  ClickThroughServer(Find("Button257"));
  ASSERT_TRUE(WaitFor([&] {
    const auto sent = driver.ShortMessages();
    return std::count(sent.begin(), sent.end(), kAllSoundOffMessage) == 1;
  }));
  const std::size_t textsAtSilence = statusTexts.size();
  QTest::qWait(kHoldMilliseconds);
  input.KeyUp("k");
  AwaitNotes(2);
  EXPECT_EQ(Played(), (Notes{"on 72 p1 b0 m4", "off 72"}));
  std::string after;
  for (std::size_t i = textsAtSilence; i < statusTexts.size(); ++i) after += statusTexts[i] + "|";
  EXPECT_EQ(after, "発音停止中|") << "status texts after All Sound Off";
}

}  // namespace
}  // namespace tonewell::testing
