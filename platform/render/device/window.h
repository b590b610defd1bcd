#pragma once

#include <memory>

#include "platform/engine/clipboard.h"

struct SDL_Window;
union SDL_Event;

namespace tamrik::render {

/// The desktop window. It feeds the engine its mouse (as finger 0), keys and text, its pause (while
/// minimised) and focus, and the desktop's clipboard. Closing it unloads the engine.
class Window final : private engine::Clipboard {
 public:
  /// Of the screen's size. Fails where there is no display.
  Window();
  Window(const Window&) = delete;
  ~Window() override;

  SDL_Window* Handle() const { return _handle.get(); }

  void PollEvents();

  /// The window follows the screen when a game turns it, and the screen follows a resized window.
  void MatchScreen();

 private:
  std::string Text() override;
  void SetText(const std::string& text) override;

  void Dispatch(const SDL_Event& event);

  std::shared_ptr<SDL_Window> _handle;
  int _width, _height;
};

}  // namespace tamrik::render
