#include "platform/render/world/renderer.h"

#include "platform/render/display.h"

namespace tamrik::render {

void Renderer::OnEnable() { Display::Get().AddRenderer(*this); }

void Renderer::OnDisable() { Display::Get().RemoveRenderer(*this); }

}  // namespace tamrik::render
