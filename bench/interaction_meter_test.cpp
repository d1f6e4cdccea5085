#include "bench/interaction_meter.h"

#include <gtest/gtest.h>

namespace {

// A shell on the pseudo-terminal that writes a word, waits for a line,
// then writes two letters elsewhere; its terminal does not echo.
LaunchOptions TwoAnswers() {
  LaunchOptions options;
  options.program = "/bin/sh";
  options.args = {"-c", "stty -echo; printf abc; read line; printf '\\033[2;5Hxy'; exec sleep 10"};
  return options;
}

TEST(InteractionMeter, WeighsWhatTheProgramWroteAgainstWhatChanged) {
  PtySession session(TwoAnswers());
  InteractionMeter meter(session);

  const Interaction first = meter.Await("first screen", Shows("abc"));
  EXPECT_EQ(first.bytes, 3u);
  EXPECT_EQ(first.writes, 1);
  EXPECT_EQ(first.change.cells, 3);
  EXPECT_EQ(first.change.runs, 1);
  EXPECT_EQ(first.change.minimumBytes, 3u + CursorAddressBytes(1, 1));
  // Home, one SGR, 2000 cells, 24 line ends, the cursor put back.
  EXPECT_EQ(first.fullRepaintBytes, 3u + 4u + 2000u + 48u + CursorAddressBytes(4, 1));

  const Interaction answer = meter.Measure("Enter", {"\n"}, Shows("xy"));
  EXPECT_EQ(answer.bytes, 8u);  // ESC [ 2 ; 5 H x y
  EXPECT_EQ(answer.change.cells, 2);
  EXPECT_EQ(answer.change.minimumBytes, 8u);
  EXPECT_DOUBLE_EQ(answer.Ratio(), 1.0);
  EXPECT_DOUBLE_EQ(answer.BytesPerChangedCell(), 4.0);
}

TEST(InteractionMeter, AnAnswerThatNeverComesIsAnError) {
  PtySession session(TwoAnswers());
  InteractionMeter meter(session, std::chrono::milliseconds{150}, std::chrono::milliseconds{500});
  meter.Await("first screen", Shows("abc"));
  EXPECT_THROW(meter.Measure("a key the program ignores", {"x"}, Shows("never")), std::runtime_error);
}

}  // namespace
