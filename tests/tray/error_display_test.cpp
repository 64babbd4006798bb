/*
 * Checks how an error text is finished for display and how an exception leaving a handler turns
 * into a message box. The text cases call the formatter directly, while the box cases run through
 * a fixture whose hook answers in place of a real box and keeps each request for inspection.
 */
#include "tray/widgets/error_display.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tray/widgets/message_box.h"

namespace tagvale {
namespace {

// The last character is compared with the full stop (0x2E): "?" is 0x3F and gets one, while "!"
// (0x21), ")" (0x29) and "-" (0x2D) do not.
TEST(ErrorDisplayTextTest, AddsAFullStopAfterCharactersSortingAfterIt) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Disk full", "Disk full."},
      {"Why?", "Why?."},
      {"Done.", "Done."},
      {"Failed!", "Failed!"},
      {"(1)", "(1)"},
      {"x-", "x-"},
      {"", ""},
      {"Caf\u00e9", "Caf\u00e9."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorDisplayText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown))
        << c.message;
}

class RecordedBoxes : public testing::Test {
 protected:
  void SetUp() override {
    SetMessageBoxHook([this](const MessageBoxRequest& request) {
      shown.push_back(request);
      return QMessageBox::Ok;
    });
  }
  // The hook holds the fixture's address, so it must be gone before the fixture is.
  void TearDown() override { SetMessageBoxHook({}); }
  std::vector<MessageBoxRequest> shown;
};

TEST_F(RecordedBoxes, AnErrorEscapingAHandlerIsShownInAStopBoxAndSwallowed) {
  ShowErrors([] { throw std::runtime_error("Unable to load DI3DedUrizezi"); });
  // Not derived from std::exception, yet it must be caught as well.
  ShowErrors([] { throw 42; });
  ShowErrors([] {});

  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Tagvale");
  EXPECT_EQ(shown[0].text, "Unable to load DI3DedUrizezi.");
  EXPECT_EQ(shown[0].kind, MessageKind::Error);
  EXPECT_EQ(shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(shown[1].kind, MessageKind::Error);
}

}  // namespace
}  // namespace tagvale
