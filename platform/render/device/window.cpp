#include "platform/render/device/window.h"

#include "platform/base/text.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/screen.h"
#include "platform/render/device/sdl.h"

namespace tamrik::render {
namespace {

using engine::Input;
using engine::Screen;
using engine::TouchPhase;

void Close(SDL_Window* window) {
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::shared_ptr<SDL_Window> Open(int width, int height) {
  // Signals are the host's business.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  sdl::Check(SDL_InitSubSystem(SDL_INIT_VIDEO), "open a window");
  const std::shared_ptr<SDL_Window> window(
      SDL_CreateWindow("Tamrik", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                       SDL_WINDOW_RESIZABLE),
      Close);
  sdl::Check(window.get(), "open a window");
  SDL_StartTextInput();
  return window;
}

void FeedMouse(TouchPhase phase, int x, int y) {
  Input::FeedTouch(0, phase, {x + 0.5f, Screen::Height() - y - 0.5f});
}

void HandleWindowEvent(Uint8 kind) {
  switch (kind) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      return engine::SetPaused(kind == SDL_WINDOWEVENT_MINIMIZED);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return engine::SetFocus(kind == SDL_WINDOWEVENT_FOCUS_GAINED);
    case SDL_WINDOWEVENT_CLOSE:
      return engine::RequestUnload();
  }
}

}  // namespace

Window::Window()
    : _handle(Open(Screen::Width(), Screen::Height())),
      _width(Screen::Width()),
      _height(Screen::Height()) {
  replacement = this;
}

Window::~Window() { replacement = nullptr; }

void Window::PollEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) Dispatch(event);
}

void Window::MatchScreen() {
  if (Screen::Width() != _width || Screen::Height() != _height) {
    SDL_SetWindowSize(Handle(), _width = Screen::Width(), _height = Screen::Height());
    return;
  }
  SDL_GetWindowSize(Handle(), &_width, &_height);
  if (Screen::Width() != _width || Screen::Height() != _height) Screen::Reset(_width, _height);
}

std::string Window::Text() {
  const sdl::Owned<char> text(SDL_GetClipboardText());
  return text ? text.get() : "";
}

void Window::SetText(const std::string& text) {
  RefuseZeroBytes(text, "the clipboard's text");
  sdl::Check(SDL_SetClipboardText(text.c_str()), "write to the clipboard");
}

void Window::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      return FeedMouse(event.button.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended,
                       event.button.x, event.button.y);
    case SDL_MOUSEMOTION:
      if (!(event.motion.state & SDL_BUTTON_LMASK)) return;
      return FeedMouse(TouchPhase::Moved, event.motion.x, event.motion.y);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return Input::FeedKey(ToLowerAscii(SDL_GetKeyName(event.key.keysym.sym)),
                            event.key.state == SDL_PRESSED);
    case SDL_TEXTINPUT:
      return Input::FeedText(event.text.text);
    case SDL_WINDOWEVENT:
      return HandleWindowEvent(event.window.event);
  }
}

}  // namespace tamrik::render
