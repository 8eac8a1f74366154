// A Win32 program that activates its own windows (SetForegroundWindow, SetFocus,
// SetActiveWindow, BringWindowToTop, as Win32 programs do after making their window), on
// desktops of the test's own: the window called for takes the keyboard (the next key typed
// reaches it), and the calls return what Win32's return. With VELVIK_E2E_WINE_RUN set the
// probe is the Windows build's, run under Wine: the same checks, with Windows' own answers.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

std::vector<std::string> ProbeCommand() {
  const char* program = std::getenv("VELVIK_ACTIVATE_PROBE");
  if (!program) return {};
  std::vector<std::string> command = {program};
  if (const char* wine = std::getenv("VELVIK_E2E_WINE_RUN")) command.insert(command.begin(), wine);
  return command;
}

std::string ScratchDir() {
  const std::string dir = ::testing::TempDir() + "velvik-activate-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  return dir;
}

// What the probe printed, its lines ended with "\n" (a Windows program ends them with "\r\n").
std::string Output(const DemoProcess& probe) {
  std::string log = probe.Log();
  log.erase(std::remove(log.begin(), log.end(), '\r'), log.end());
  return log;
}

TEST(Activation, TheWindowCalledForTakesTheKeyboard) {
  ASSERT_FALSE(ProbeCommand().empty()) << "VELVIK_ACTIVATE_PROBE is not set";
  for (const char* wm : {"", "openbox", "xfwm4"}) {
    SCOPED_TRACE(*wm ? wm : "no window manager");
    PrivateDesktop desktop(DesktopOptions(1024, 768, wm));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    DemoProcess probe(ProbeCommand(), ScratchDir(), desktop.display());
    const std::optional<WindowInfo> first = x.WaitClient("First", 60s);
    const std::optional<WindowInfo> second = x.WaitClient("Second", 60s);
    ASSERT_TRUE(first && second) << probe.Log();
    ASSERT_TRUE(WaitFor([&] { return Output(probe).find("shown\n") != std::string::npos; }, 30s, "both windows shown",
                        ScreenAndLog(x, &probe)));
    // The keyboard on Second, as after a click into it.
    x.Focus(second->id);
    ASSERT_TRUE(WaitFor([&] { return x.HasFocus(second->id); }, 30s, "Second with the keyboard"));

    // Each key goes to the window that has the keyboard and makes the probe call; the call's
    // window then has it, and the next key is typed into that one.
    struct Step {
      const char* key;
      const char* typedIn;
      const char* answer;
      const WindowInfo* focused;
    };
    const Step steps[] = {
        {"f", "key 46 in Second\n", "ok 1\n", &*first},
        // Activating Second gives it the keyboard before SetFocus reads who had it.
        {"s", "key 53 in First\n", "was Second\n", &*second},
        {"a", "key 41 in Second\n", "was Second\n", &*first},
        {"b", "key 42 in First\n", "ok 1\n", &*second},
        {"x", "key 58 in Second\n", "", &*second},
    };
    // Wine keeps X's focus where it was (with no window manager, or when openbox does not
    // take its request) and gives the keys to the Win32 foreground window itself: there the
    // keys typed are all the evidence.
    const bool xFocusFollows = !std::getenv("VELVIK_E2E_WINE_RUN");
    for (const Step& s : steps) {
      SCOPED_TRACE(s.key);
      const std::size_t from = Output(probe).size();
      x.Tap(s.key);
      const std::string expected = std::string(s.typedIn) + s.answer;
      ASSERT_TRUE(WaitFor([&] { return Output(probe).find(expected, from) != std::string::npos; }, 30s,
                          "the probe to print " + expected, ScreenAndLog(x, &probe)))
          << Output(probe).substr(from);
      if (xFocusFollows) {
        ASSERT_TRUE(WaitFor([&] { return x.HasFocus(s.focused->id); }, 30s, "the window called for with the keyboard",
                            ScreenAndLog(x, &probe)));
      }
    }
    x.Tap("Escape");
    const std::optional<int> status = probe.WaitExit(30s);
    ASSERT_TRUE(status) << probe.Log();
    EXPECT_EQ(*status, 0) << probe.Log();
  }
}

}  // namespace
