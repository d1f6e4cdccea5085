// The printer file LPT1 when it refuses the form: the program ends with the
// fault's code and its report, keeps what reached the printer before the
// fault, and two forms printed in one run are both kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/e2e/fault_support.h"
#include "tests/e2e/rootwise_app.h"

namespace {

const TypedDetails kAda = {"Ada", "Lovelace", "12 St James's Square", "London", "", "England"};
const TypedDetails kAlan = {"Alan", "Turing", "Hollymeade", "Wilmslow", "Cheshire", ""};

constexpr const char* kDate = "2024-05-06";
constexpr SystemDate kSystemDate{2024, 5, 6, 1};

std::string Report(int code) { return "Runtime error " + std::to_string(code) + " at PrinterWrite"; }

struct PrinterFault {
  const char* name;
  std::function<void(const TempDir&)> setUp;
  int code;
};
void PrintTo(const PrinterFault& fault, std::ostream* out) { *out << fault.name; }

const PrinterFault kFaults[] = {
    {"DeviceFull", [](const TempDir& d) { std::filesystem::create_symlink("/dev/full", d / "LPT1"); }, 159},
    {"Directory", [](const TempDir& d) { std::filesystem::create_directory(d / "LPT1"); }, 5},
    {"FifoNobodyReads", [](const TempDir& d) { ASSERT_EQ(mkfifo((d / "LPT1").c_str(), 0644), 0); }, 152},
    {"LinkIntoAMissingDirectory", [](const TempDir& d) { std::filesystem::create_symlink("missing/LPT1", d / "LPT1"); },
     2},
};

class PrinterRefuses : public RootwiseTest, public testing::WithParamInterface<PrinterFault> {};

TEST_P(PrinterRefuses, EndsWithItsCodeAndReportAndTheMenuDoesNotComeBack) {
  GetParam().setUp(dir);
  const auto printerType = std::filesystem::symlink_status(dir / "LPT1").type();
  ASSERT_TRUE(StartAtMenu());
  ASSERT_TRUE(RegisterOnTerminal(*session, kAda));
  ASSERT_TRUE(session->WaitForExit());
  EXPECT_TRUE(session->status().ExitedWith(GetParam().code)) << session->status();
  EXPECT_TRUE(session->screen().Contains(Report(GetParam().code))) << session->screen().Dump();
  EXPECT_FALSE(session->screen().Contains(kMenuPrompt)) << session->screen().Dump();
  EXPECT_TRUE(session->ModesRestored());
  EXPECT_TRUE(session->LeftReadyForTheShell());
  EXPECT_EQ(std::filesystem::symlink_status(dir / "LPT1").type(), printerType) << "LPT1 is left as it was";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "nothing else is created";
}

INSTANTIATE_TEST_SUITE_P(Faults, PrinterRefuses, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<PrinterFault>& info) { return info.param.name; });

class Printer : public RootwiseTest {};

// A printer file that takes the first few hundred bytes and refuses the
// rest: the program, in a shell that limits the size of the files it
// writes (and ignores the signal that limit would raise).
TEST_F(Printer, TheLinesBeforeAFaultStayPrinted) {
  LaunchOptions options = Options();
  options.program = "/bin/sh";
  options.args = {"-c", "ulimit -f 1 && trap '' XFSZ && exec \"$0\"", kRootwiseBinary};
  options.SetFakeDate(kDate);
  ASSERT_TRUE(StartAtMenu(options));
  ASSERT_TRUE(RegisterOnTerminal(*session, kAda));
  ASSERT_TRUE(session->WaitForExit());

  const ExitStatus status = session->status();
  ASSERT_EQ(status.kind, ExitStatus::Kind::Exited) << status;
  EXPECT_TRUE(status.code == 159 || status.code == 160) << "a printer fault: " << status;
  EXPECT_TRUE(session->screen().Contains(Report(status.code))) << session->screen().Dump();
  const std::string kept = dir.Read("LPT1");
  const std::string form = ExpectedForm(kAda, kSystemDate);
  ASSERT_GT(kept.size(), 0u);
  ASSERT_LT(kept.size(), form.size()) << "the limit cuts the form short";
  EXPECT_EQ(form.substr(0, kept.size()), kept) << "what was printed before the fault is kept as printed";
  EXPECT_GE(std::count(kept.begin(), kept.end(), '\n'), 8) << "whole lines are among it";
}

TEST_F(Printer, TwoFormsInOneRunAreBothKeptAfterWhatTheFileHeld) {
  const std::string earlier = "An earlier form\r\n\f\r\n";
  dir.Write("LPT1", earlier);
  ASSERT_TRUE(StartAtMenu(Options().SetFakeDate(kDate)));
  ASSERT_TRUE(RegisterOnTerminal(*session, kAda));
  ASSERT_TRUE(session->WaitForText(kMenuPrompt));
  ASSERT_TRUE(RegisterOnTerminal(*session, kAlan));
  ASSERT_TRUE(session->WaitForText(kMenuPrompt));
  ASSERT_TRUE(session->WaitForQuiet());
  session->Send("4");
  ASSERT_TRUE(session->WaitForExit());
  EXPECT_TRUE(session->status().ExitedWith(0)) << session->status();
  EXPECT_EQ(dir.Read("LPT1"), earlier + ExpectedForm(kAda, kSystemDate) + ExpectedForm(kAlan, kSystemDate));
}

}  // namespace
