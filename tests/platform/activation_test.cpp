// A Win32 program that activates its own windows (SetForegroundWindow, SetFocus,
// SetActiveWindow, BringWindowToTop, as Win32 programs do after making their window), on
// desktops of the test's own: the window called for takes the keyboard (the next key typed
// reaches it), and the calls return what Win32's return. With VELVIK_E2E_WINE_RUN set the
// probe is the Windows build's, run under Wine: the same checks, with Windows' own answers,
// Wine's services started anew on each desktop (they keep the display they started on).
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

TEST(Activation, TheWindowCalledForTakesTheKeyboard) {
  ASSERT_FALSE(ProbeCommand("VELVIK_ACTIVATE_PROBE").empty()) << "VELVIK_ACTIVATE_PROBE is not set";
  for (const char* wm : {"", "openbox", "xfwm4"}) {
    SCOPED_TRACE(*wm ? wm : "no window manager");
    PrivateDesktop desktop(DesktopOptions(1024, 768, wm));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    DemoProcess probe(ProbeCommand("VELVIK_ACTIVATE_PROBE"), ScratchDir("velvik-activate"), desktop.display(),
                      {"VELVIK_WINE_RESTART=1"});
    const std::optional<WindowInfo> first = x.WaitClient("First", 60s);
    const std::optional<WindowInfo> second = x.WaitClient("Second", 60s);
    ASSERT_TRUE(first && second) << probe.Log();
    ASSERT_TRUE(WaitFor([&] { return UnixLines(probe.Log()).find("shown\n") != std::string::npos; }, 30s,
                        "both windows shown", ScreenAndLog(x, &probe)));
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
      const std::size_t from = UnixLines(probe.Log()).size();
      x.Tap(s.key);
      const std::string expected = std::string(s.typedIn) + s.answer;
      ASSERT_TRUE(WaitFor([&] { return UnixLines(probe.Log()).find(expected, from) != std::string::npos; }, 30s,
                          "the probe to print " + expected, ScreenAndLog(x, &probe)))
          << UnixLines(probe.Log()).substr(from);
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
