#include "bench/interaction_meter.h"

#include <stdexcept>

#include "bench/process_stats.h"

double Interaction::Ratio() const {
  return change.minimumBytes == 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(change.minimumBytes);
}

double Interaction::BytesPerChangedCell() const {
  return change.cells == 0 ? 0.0 : static_cast<double>(bytes) / change.cells;
}

InteractionMeter::InteractionMeter(PtySession& session, std::chrono::milliseconds quiet,
                                   std::chrono::milliseconds timeout)
    : session_(session), quiet_(quiet), timeout_(timeout), shown_(TakeSnapshot(session.screen())) {}

Interaction InteractionMeter::Await(std::string name, const Settled& settled) {
  Interaction record;
  record.name = std::move(name);
  TakeAnswer(record, settled);
  return record;
}

Interaction InteractionMeter::Measure(std::string name, const std::vector<std::string_view>& keystrokes,
                                      const Settled& settled) {
  Interaction record;
  record.name = std::move(name);
  for (std::size_t i = 0; i < keystrokes.size(); ++i) {
    session_.Send(keystrokes[i]);
    TakeAnswer(record, i + 1 == keystrokes.size() ? settled : nullptr);
  }
  return record;
}

InteractionMeter::Output InteractionMeter::OutputSoFar() {
  return {session_.outputBytes(), WriteCalls(session_.pid()).value_or(0)};
}

void InteractionMeter::TakeAnswer(Interaction& record, const Settled& settled) {
  if (settled) {
    const testing::AssertionResult came =
        session_.WaitUntil([&] { return settled(session_.screen()); }, "the answer to " + record.name, timeout_);
    if (!came) throw std::runtime_error(came.message());
  }
  const testing::AssertionResult quiet = session_.WaitForQuiet(quiet_, timeout_);
  if (!quiet) throw std::runtime_error(quiet.message());
  const ScreenSnapshot now = TakeSnapshot(session_.screen());
  const Output after = OutputSoFar();
  record.bytes += after.bytes - counted_.bytes;
  record.writes += after.writes - counted_.writes;
  counted_ = after;
  record.change += CompareScreens(shown_, now);
  record.fullRepaintBytes += FullRepaintBytes(now);
  shown_ = now;
}

Settled Shows(std::string text) {
  return [text = std::move(text)](const VtermScreen& screen) { return screen.Contains(text); };
}

Settled Hides(std::string text) {
  return [text = std::move(text)](const VtermScreen& screen) { return !screen.Contains(text); };
}
