/*
 * Shows and hides a press highlight purely through the image's alpha, without deactivating its
 * view.
 */
#include "ui/btn_click_event.h"

#include "engine/image.h"

void BtnClickEvent::BtnPointerDown(engine::Image* img) {
  if (img) img->color = engine::Color::white();
}

void BtnClickEvent::BtnPointerUp(engine::Image* img) {
  if (img) img->color = engine::Color::white().withAlpha(0);
}
