#include <algorithm>

#include "ShapingFixture.h"

namespace tonewell::testing {
namespace {

// What both button families show around their sends: one effect and one temperament button
// with their number of driver calls and waits.
struct Sender {
  const char* button;
  std::size_t calls;
};
const Sender kSenders[] = {{"SpeedButton2", 5}, {"SpeedButton8", 4}};

using ExclusiveSendTest = ShapingFixture;

TEST_F(ExclusiveSendTest, SendingTextIsPaintedBeforeTheWaitsAndCompletionFollowsThem) {
  for (const Sender& sender : kSenders) {
    SCOPED_TRACE(sender.button);
    driver.ClearLog();
    written.clear();
    painted.clear();
    Click(sender.button);
    EXPECT_EQ(written, (std::vector<Moment>{{kSending, 0}, {kSent, sender.calls}}));
    // The window stands still during the waits, so the text must be on screen before them.
    const auto shown = std::ranges::find(painted, kSending, &Moment::text);
    ASSERT_NE(shown, painted.end());
    EXPECT_EQ(shown->calls, 0u);
  }
}

TEST_F(ExclusiveSendTest, ClickStartsTheCountOfSoundingNotesOver) {
  for (const Sender& sender : kSenders) {
    SCOPED_TRACE(sender.button);
    StartNote();
    StartNote();
    Click(sender.button);
    EXPECT_EQ(StatusText().toStdString(), kSent);
    StartNote();
    EXPECT_EQ(StatusText().toStdString(), "1 音　発音中");
  }
}

}  // namespace
}  // namespace tonewell::testing
