// Message boxes: the layer's own window, drawn in software (no OpenGL, no X core fonts),
// with Win32's buttons and keyboard rules (message_box_layout.h), modal for the thread:
// while it waits, the program's other windows take no input (their key and button releases
// still reach them, so no key stays down). A responder hook lets tests answer instead.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi32/canvas.h"
#include "platform/gdi32/code_page.h"
#include "platform/gdi32/objects.h"
#include "platform/testing.h"
#include "platform/user32.h"
#include "platform/user32/message_box_layout.h"
#include "platform/user32/message_box_paint.h"
#include "platform/user32/window_object.h"
#include "platform/user32/x11.h"

namespace platform {
namespace {

MessageBoxResponder& responder() {
  static auto* r = new MessageBoxResponder;
  return *r;
}

// While a box waits the program draws nothing: its windows are painted with their class
// background where they need it, as Win32's box has them erased. Set when a box opens, so
// that until then a window's first showing and its frames are as they always were.
void PaintBackgroundsMeanwhile() {
  for (HWND h : TopLevelWindows()) {
    Window* w = FindWindow(h);
    COLORREF colour;
    if (w && w->sdl && w->visible && BrushColour(w->cls.background, &colour))
      x11::Background(w->sdl.get(), colour, !w->drawn);  // never drawn: nothing worth keeping
  }
}

// The window a box is kept above: its owner's top-level window, or for a box without an
// owner the program's newest visible top-level window (a full-screen window would hide it).
SDL_Window* Above(HWND owner) {
  if (Window* w = TopLevelOf(FindWindow(owner)); w && w->sdl) return w->sdl.get();
  const auto& tops = TopLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (Window* w = FindWindow(*it); w && w->sdl && w->visible && (w->style & WS_VISIBLE)) return w->sdl.get();
  return nullptr;
}

msgbox::Key BoxKey(SDL_Keycode sym) {
  using msgbox::Key;
  switch (sym) {
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    default: return Key::Other;
  }
}

// Input meant for the program's other windows while a box waits: presses, moves and close
// requests are dropped; releases and everything else go on to the queue.
bool DroppedWhileModal(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_CLOSE;
    default:
      return false;
  }
}

Uint32 EventWindow(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: case SDL_KEYUP: return e.key.windowID;
    case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    default: return 0;
  }
}

class Box {
 public:
  Box(const msgbox::BoxKind& kind, std::string_view text) : kind_(kind), text_(text), state_(kind) {}
  ~Box() { Destroy(); }

  // Makes and shows the window; false when it cannot be made.
  bool Open(const char* caption, SDL_Window* above) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool onX11 = driver && std::strcmp(driver, "x11") == 0;
    if (onX11) {
      // The screen's dpi sets the box's sizes; it is read through a first, unshown window.
      SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
      if (!probe) return false;
      metrics_.scale = x11::ScreenDpi(probe) / 96.0;
      SDL_DestroyWindow(probe);
    } else if (!RendererBoxesWork()) {
      return false;
    }
    font_ = std::make_unique<PixelFont>(metrics_.Px(12));
    iconFont_ = std::make_unique<PixelFont>(metrics_.Px(24), true);
    const msgbox::TextMeasure measure{[this](unsigned char c) { return font_->Advance(c); }, font_->LineHeight()};

    // Centred on the monitor of the window it stays above (the one holding the window's
    // middle), else on the primary monitor.
    SDL_Rect bounds = {0, 0, 1024, 768};
    {
      const POINT o = SystemOrigin();
      const std::vector<RECT> monitors = MonitorRects();
      int x = 0, y = 0, w = 0, h = 0;
      if (above) {
        SDL_GetWindowPosition(above, &x, &y);
        SDL_GetWindowSize(above, &w, &h);
      }
      const POINT middle = {x + w / 2 - o.x, y + h / 2 - o.y};
      const RECT* on = monitors.empty() ? nullptr : &monitors.front();
      for (const RECT& m : monitors)
        if (above && middle.x >= m.left && middle.x < m.right && middle.y >= m.top && middle.y < m.bottom) on = &m;
      if (on) bounds = {on->left + o.x, on->top + o.y, on->right - on->left, on->bottom - on->top};
    }
    layout_ = msgbox::LayOut(kind_, text_, measure, [this](std::string_view s) { return font_->Width(s); }, metrics_,
                             bounds.w);
    const std::string title = Cp1252ToUtf8(caption);
    SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
    window_ = SDL_CreateWindow(title.c_str(), bounds.x + (bounds.w - layout_.width) / 2,
                               bounds.y + (bounds.h - layout_.height) / 2, layout_.width, layout_.height,
                               SDL_WINDOW_HIDDEN);
    SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_NORMAL");
    if (!window_) return false;
    if (onX11) {
      // The window's own pixels, not a renderer's texture: SDL would make a new window for that.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      if (!SDL_GetWindowSurface(window_)) return false;
    } else {
      // Wayland gives no window pixels of its own: the box is drawn through a renderer
      // (the compositor scales it on a high-density output).
      renderer_ = SDL_CreateRenderer(window_, -1, 0);
      if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, layout_.width,
                                     layout_.height);
      if (!texture_) return false;
    }
    x11::DialogHints(window_, above, kind_.escapeId != 0);
    x11::BeforeFirstShow(window_);
    SDL_ShowWindow(window_);
    x11::AfterFirstShow(window_, false);
    // Over a full-screen window the window manager is not asked to activate the box: some
    // (i3) take the window out of full screen for good when another is activated over it.
    // The box, a dialog of that window's, gets the keyboard all the same.
    const bool overFullScreen = above && (SDL_GetWindowFlags(above) & SDL_WINDOW_FULLSCREEN) != 0;
    focus_ = x11::TakeFocus(window_, !overFullScreen);
    Paint();
    return true;
  }

  // Waits for the answer.
  int Run() {
    const Uint32 id = SDL_GetWindowID(window_);
    while (!state_.result()) {
      if (const int sig = PendingSignal()) {
        Destroy();
        EndBySignal(sig);
      }
      SDL_Event e;
      if (!SDL_WaitEventTimeout(&e, 50)) continue;
      bool dirty = false;
      do {
        EndIfDisplayLost(e, window_);
        if (e.type == SDL_SYSWMEVENT) {
          x11::NoteEvent(e.syswm.msg);
        } else if (EventWindow(e) == id) {
          dirty |= Handle(e);
        } else if (!DroppedWhileModal(e)) {
          TranslateSdlEvent(e);
        }
      } while (!state_.result() && SDL_PollEvent(&e));
      if (dirty && !state_.result()) Paint();
    }
    return state_.result();
  }

  void Close(SDL_Window* next) {
    Destroy();
    x11::GiveFocusBack(focus_, next);
  }

 private:
  bool Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_KEYDOWN: {
        const x11::LayoutKey typed = x11::KeyInLayout(e.key, window_);
        SDL_Keycode sym = typed.known ? typed.sym : e.key.keysym.sym;
        if (e.key.keysym.sym == SDLK_F4 && (e.key.keysym.mod & KMOD_ALT)) {
          state_.Close();  // the close command, as Alt+F4 gives it
          return true;
        }
        const char ch = sym >= 'a' && sym <= 'z' ? static_cast<char>(sym) : 0;
        state_.KeyDown(BoxKey(e.key.keysym.sym), (e.key.keysym.mod & KMOD_SHIFT) != 0, ch);
        return true;
      }
      case SDL_KEYUP:
        x11::KeyInLayout(e.key, window_);
        state_.KeyUp(BoxKey(e.key.keysym.sym));
        return true;
      case SDL_MOUSEMOTION:
        state_.PointerMove(msgbox::ButtonAt(layout_, kind_.count, e.motion.x, e.motion.y));
        return true;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        state_.PointerDown(msgbox::ButtonAt(layout_, kind_.count, e.button.x, e.button.y));
        return true;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        state_.PointerUp(msgbox::ButtonAt(layout_, kind_.count, e.button.x, e.button.y));
        return true;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) state_.Close();
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) state_.PointerMove(-1);
        return true;
      default:
        return false;
    }
  }

  // SDL before 2.28 leaves a destroyed Wayland window's decoration frame behind, whose next
  // callback writes into the freed window: there a box is not shown at all.
  static bool RendererBoxesWork() {
    SDL_version v;
    SDL_GetVersion(&v);
    return v.major > 2 || (v.major == 2 && v.minor >= 28);
  }

  void Destroy() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  void Paint() {
    pixels_.assign(static_cast<std::size_t>(layout_.width) * layout_.height, 0xFF000000u);
    Canvas canvas{pixels_.data(), layout_.width, layout_.height};
    msgbox::PaintBox(canvas, kind_, state_, layout_, text_, *font_, *iconFont_, metrics_);
    if (texture_) {
      SDL_UpdateTexture(texture_, nullptr, pixels_.data(), layout_.width * 4);
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_RenderPresent(renderer_);
      return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const int w = std::min(layout_.width, surface->w), h = std::min(layout_.height, surface->h);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), layout_.width * 4, surface->format->format,
                      surface->pixels, surface->pitch);
    SDL_UpdateWindowSurface(window_);
  }

  const msgbox::BoxKind& kind_;
  std::string_view text_;
  msgbox::BoxState state_;
  msgbox::Metrics metrics_;
  msgbox::Layout layout_;
  std::unique_ptr<PixelFont> font_, iconFont_;
  std::vector<std::uint32_t> pixels_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // with texture_, where the window has no pixels of its own
  SDL_Texture* texture_ = nullptr;
  x11::FocusMemo focus_;
};

}  // namespace

MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder r) {
  MessageBoxResponder previous = std::move(responder());
  responder() = std::move(r);
  return previous;
}

std::string Cp1252ToUtf8(const char* text) {
  std::string out;
  if (!text) return out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    std::uint32_t cp = Cp1252ToUnicode(*p);
    if (cp >= 0x80 && cp < 0xA0) cp = 0xFFFD;  // a byte the code page leaves unassigned
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace platform

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (!caption) caption = "Error";  // as Win32 titles a box without a caption
  if (!text) text = "";
  // Every box leaves a trace on standard error, also where none can be shown.
  std::fprintf(stderr, "[%s] %s\n", platform::Cp1252ToUtf8(caption).c_str(), platform::Cp1252ToUtf8(text).c_str());
  std::fflush(stderr);

  if (platform::responder()) return platform::responder()(text, caption, type);

  // With WM_QUIT waiting, the box is not shown: it returns IDOK at once, whatever its
  // buttons, and the WM_QUIT stays for the program's loop, as the Windows build does.
  if (platform::QuitPending()) return IDOK;

  platform::msgbox::BoxKind kind;
  if (!platform::msgbox::KindFromType(type, &kind)) return 0;  // no such button set
  if (!platform::EnsureVideo() || !platform::VideoShowsWindows()) return 0;  // no one to answer
  platform::PaintBackgroundsMeanwhile();
  SDL_Window* above = platform::Above(owner);
  platform::Box box(kind, text);
  if (!box.Open(caption, above)) return 0;
  const int answer = box.Run();
  box.Close(above);
  return answer;
}
